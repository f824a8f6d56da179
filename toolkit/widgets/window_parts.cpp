// The window's parts: frame strips, the title background, the built-in
// client area and the title-bar icons.
#include "toolkit/widgets/window.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/skin.h"

namespace VNX {

namespace {

// Each strip bitmap holds a focused and an unfocused frame.
const int STRIP_FRAMES = 2;
const int FRAME_FOCUSED = 0;
const int FRAME_UNFOCUSED = 1;

const int stripBitmaps[] = {WINLEFT, WINRIGHT, WINTOP, WINBOTTOM, WINGRIP};
const int STRIP_TYPES = sizeof(stripBitmaps) / sizeof(stripBitmaps[0]);

int StripFrame(const Widget& w)
{
    return w.HasFocus() ? FRAME_FOCUSED : FRAME_UNFOCUSED;
}

} // namespace

FrameBorder::FrameBorder() : type(-1) {}

FrameBorder::~FrameBorder() {}

void FrameBorder::SetType(int t)
{
    type = t;
    if (type >= 0 && type < STRIP_TYPES)
        SetBitmap(stripBitmaps[type]);
}

void FrameBorder::Draw(Bitmap& canvas)
{
    Bitmap& bmp = GetBitmap();
    const int f = StripFrame(*this);
    switch (type) {
    case LEFT:
    case RIGHT:
        bmp.MaskedVerticalTile(canvas, f, 0, 0, H(), STRIP_FRAMES);
        break;
    case TOP:
    case BOTTOM:
    case GRIP:
        bmp.MaskedHorizontalTile(canvas, f, 0, 0, W(), STRIP_FRAMES);
        break;
    default:
        break;
    }
}

void FrameBorder::MsgInitSkin()
{
    if (type >= 0 && type < STRIP_TYPES)
        SetBitmap(stripBitmaps[type]);
    Widget::MsgInitSkin();
}

// The end zones are as long as the bitmap's end pieces (bitmap minus its
// middle piece, halved); an unset thickness of -1 makes them half the
// bitmap plus a half.
int FrameBorder::GetResizeZone()
{
    const Bitmap& bmp = GetBitmap();
    if (!bmp.bmp)
        return ZONE_START;
    const Point m = GetMousePos();
    int pos, length, e;
    if (type == LEFT || type == RIGHT) {
        pos = m.y;
        length = H();
        e = (bmp.bmp->h - bmp.GetThickY()) / 2;
    } else if (type == TOP || type == BOTTOM) {
        pos = m.x;
        length = W();
        e = (bmp.bmp->w - bmp.GetThickX()) / 2;
    } else {
        return ZONE_START;
    }
    if (pos < e)
        return ZONE_START;
    if (pos >= length - e)
        return ZONE_END;
    return ZONE_MIDDLE;
}

TextBack::TextBack()
{
    SetBitmap(WINTEXT);
}

TextBack::~TextBack() {}

void TextBack::Draw(Bitmap& canvas)
{
    GetBitmap().MaskedHorizontalTile(canvas, StripFrame(*this), 0, 0, W(), STRIP_FRAMES);
}

WinClientArea::WinClientArea()
{
    background.Shape(0, 0, 100, 100, true);
    Add(&background);
}

WinClientArea::~WinClientArea() {}

void WinClientArea::MsgInitSkin()
{
    Dialog::MsgInitSkin();
    background.SetBitmap(WINDOW);
}

void WinClientArea::HandleEvent(Widget* sender, int msg, int a, int b)
{
    if (parent && parent != this)
        parent->HandleEvent(sender, msg, a, b);
}

WinIcon::~WinIcon() {}

bool WinIcon::MsgWantTab()
{
    return false;
}

} // namespace VNX
