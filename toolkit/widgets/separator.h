// Separator: a line drawn from one skin bitmap, SEPARATORH when horizontal,
// SEPARATORV otherwise. Its thickness (height when horizontal, width
// otherwise) is that of the bitmap; its length is the owner's.
#ifndef VORNIX_WIDGETS_SEPARATOR_H
#define VORNIX_WIDGETS_SEPARATOR_H

#include "toolkit/core/widget.h"
#include "toolkit/widgets/scrollobject.h"

namespace VNX {

class Separator : public Widget
{
public:
    // An Orientation value.
    int orientation;

    // Vertical; no bitmap chosen until SetOrientation or the skin set-up.
    Separator();
    ~Separator() override;

    // Chooses the bitmap by orientation, replacing any chosen before, and
    // takes its thickness.
    virtual void SetOrientation(int orientation);
    virtual int GetOrientation() const { return orientation; }

    void Draw(Bitmap& canvas) override;
    // The bitmap by orientation only when none is chosen, then the
    // thickness of whatever bitmap the widget has.
    void MsgInitSkin() override;

    using Widget::Setup;
    // Widget::Setup, then SetOrientation.
    void Setup(int x, int y, int w, int h, int key, int flags, int orientation);
    // The thickness from the widget's bitmap: its height when horizontal,
    // its width otherwise. A skin without the bitmap changes nothing.
    void SizeFromBitmap();

protected:
    bool IsHorizontal() const { return orientation == Orientation::Horizontal; }
    // The orientation's steps with the bitmap pair of a class: store it,
    // choose the bitmap, take the thickness.
    void OrientWithBitmaps(int orientation, int horizontalBitmap, int verticalBitmap);
    // The skin set-up with the bitmap pair of a class.
    void InitSkinWithBitmaps(int horizontalBitmap, int verticalBitmap);
};

} // namespace VNX

#endif
