// Panel and its kinds, and the background clearer.
#include "toolkit/widgets/panel.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/skin.h"

#include <allegro.h>

namespace VNX {

Panel::Panel() : masked(true) {}

Panel::~Panel() {}

void Panel::SetMasked(bool m)
{
    masked = m;
    Redraw();
}

void Panel::Draw(Bitmap& canvas)
{
    Bitmap& bmp = GetBitmap();
    if (masked)
        bmp.MaskedTiledBlit(canvas, 0, 0, 0, 0, W(), H(), 1, 1);
    else
        bmp.TiledBlit(canvas, 0, 0, 0, 0, W(), H(), 1, 1, false);
}

void Panel::InitSkinWithDefault(int defaultBitmap)
{
    if (GetBitmapIndex() == -1)
        Widget::SetBitmap(defaultBitmap);
    Widget::MsgInitSkin();
}

void Panel::MsgInitSkin()
{
    InitSkinWithDefault(PANEL_RAISED);
}

PanelRaised::~PanelRaised() {}
void PanelRaised::MsgInitSkin()
{
    InitSkinWithDefault(PANEL_RAISED);
}

PanelSunken::~PanelSunken() {}
void PanelSunken::MsgInitSkin()
{
    InitSkinWithDefault(PANEL_SUNKEN);
}

PanelRidge::~PanelRidge() {}
void PanelRidge::MsgInitSkin()
{
    InitSkinWithDefault(PANEL_RIDGE);
}

PanelGroove::~PanelGroove() {}
void PanelGroove::MsgInitSkin()
{
    InitSkinWithDefault(PANEL_GROOVE);
}

BoxShadow::~BoxShadow() {}
void BoxShadow::MsgInitSkin()
{
    InitSkinWithDefault(BOX_SHADDOW);
}

ClearScreen::ClearScreen() : color(-1) {}

ClearScreen::~ClearScreen() {}

void ClearScreen::MsgStart()
{
    Shape(0, 0, 100, 100, true);
    Widget::MsgStart();
}

void ClearScreen::Draw(Bitmap& canvas)
{
    // Without a skin set-up and without a colour of its own there is no
    // colour to clear to; -1 packed as a pixel would be a stray white.
    if (canvas.bmp && color.value != -1)
        clear_to_color(canvas.bmp, color.value);
}

void ClearScreen::MsgInitSkin()
{
    if (color.value == -1 && GetSkin())
        color = GetSkin()->color[COLOR_BACK];
    Widget::MsgInitSkin();
}

} // namespace VNX
