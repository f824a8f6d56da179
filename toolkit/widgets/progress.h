// Progress: a separator that is also a value range and draws a bar for the
// value. Its skin bitmap (PROGRESSH when horizontal, PROGRESSV otherwise)
// holds two frames, the track (0) and the bar (1): one above the other for
// PROGRESSH, side by side for PROGRESSV. The thickness is the whole bitmap's
// height or width, both frames together.
#ifndef VORNIX_WIDGETS_PROGRESS_H
#define VORNIX_WIDGETS_PROGRESS_H

#include "toolkit/widgets/scrollobject.h"
#include "toolkit/widgets/separator.h"

namespace VNX {

class Progress : public Separator, public ScrollObject
{
public:
    // Vertical, 0 to 100, position 0, step 1.
    Progress();
    ~Progress() override;

    void Draw(Bitmap& canvas) override;
    void MsgInitSkin() override;
    void SetOrientation(int orientation) override;
    // The value range's step up, then a redraw. A step down does not
    // redraw.
    void Increment() override;

    using ScrollObject::SetPosition;
    // The position setter of the owners and of the slider's handlers:
    // clamped to the range, redrawn, never reported.
    void SetPosition(int value);

    using ScrollObject::Setup;
    using Separator::Setup;
    // Separator::Setup, then the value range 0 to 100 at 0 with step 1; the
    // seventh argument is not used.
    void Setup(int x, int y, int w, int h, int key, int flags, int unused, int orientation);

protected:
    // The bar's length in pixels for an extent along the axis, within
    // 0 .. extent: the range's ends may be changed without moving the
    // position, and an empty range shows no bar.
    int BarLength(int extent) const;
};

} // namespace VNX

#endif
