// Backgrounds and frames drawn from the skin.
//
//   Panel ............. one skin bitmap tiled 9-slice over the whole widget;
//                       its kinds differ only in the bitmap they take when
//                       the owner chose none (panel.cpp)
//   GroupBox .......... a dialog showing a titled frame: a frame panel and a
//                       title label placed on its upper edge by the skin's
//                       group-box settings (groupbox.cpp)
//   ClearScreen ....... fills its parent with one colour (panel.cpp)
//
// None of them takes input.
#ifndef VORNIX_WIDGETS_PANEL_H
#define VORNIX_WIDGETS_PANEL_H

#include "toolkit/core/dialog.h"
#include "toolkit/core/widget.h"
#include "toolkit/widgets/label.h"

namespace VNX {

class Panel : public Widget
{
public:
    // The bitmap's mask colour stays transparent.
    bool masked;

    Panel();
    ~Panel() override;

    void Draw(Bitmap& canvas) override;
    // PANEL_RAISED unless the owner chose a bitmap.
    void MsgInitSkin() override;

    void SetMasked(bool masked);
    bool IsMasked() const { return masked; }

protected:
    // The skin set-up of every kind: the default bitmap while none is
    // chosen, then the Widget handler.
    void InitSkinWithDefault(int defaultBitmap);
};

class PanelRaised : public Panel
{
public:
    ~PanelRaised() override;
    void MsgInitSkin() override;
};

class PanelSunken : public Panel
{
public:
    ~PanelSunken() override;
    void MsgInitSkin() override;
};

class PanelRidge : public Panel
{
public:
    ~PanelRidge() override;
    void MsgInitSkin() override;
};

class PanelGroove : public Panel
{
public:
    ~PanelGroove() override;
    void MsgInitSkin() override;
};

class BoxShadow : public Panel
{
public:
    ~BoxShadow() override;
    void MsgInitSkin() override;
};

// A frame with a title. The enclosing dialog keeps the focus and mouse
// decisions: the group box is no focus scope. Widgets shown "inside" it are
// usually children of the enclosing dialog placed over the box.
class GroupBox : public Dialog
{
public:
    // Children in this order, so the title is drawn over the frame.
    Panel frame;
    Label title;

    GroupBox();
    ~GroupBox() override;

    // Places the title for its new width at once.
    void SetTitle(const char* text);
    const char* GetTitle();
    // For the box and its frame; the next skin set-up puts BOX back on the
    // frame.
    void SetBitmap(int bitmapIndex);

    // The frame and the title style come from the skin at every set-up,
    // whatever they were.
    void MsgInitSkin() override;
    // The frame covers the box; the title goes where the skin's box offset
    // and alignment put it.
    void UpdateChildGeometry() override;
};

class ClearScreen : public Widget
{
public:
    // -1 until set or taken from the skin.
    Color color;

    ClearScreen();
    ~ClearScreen() override;

    // Covers the parent (100 per cent of its size from its corner).
    void MsgStart() override;
    void Draw(Bitmap& canvas) override;
    // The skin's back colour while none is set.
    void MsgInitSkin() override;

    // No redraw.
    void SetColor(const Color& c) { color = c; }
    Color& GetColor() { return color; }
};

} // namespace VNX

#endif
