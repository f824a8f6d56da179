#include "toolkit/core/mouse.h"

#include "toolkit/core/cursor.h"
#include "toolkit/core/screenupdate.h"
#include "toolkit/core/settings.h"
#include "toolkit/platform/input.h"

#include <allegro.h>

namespace VNX {

namespace {

// Where the pointer is before the first ReadState: far off any canvas.
const int OFF_CANVAS = -10000;

} // namespace

Mouse* theMouse = nullptr;

Mouse::Mouse()
    : cursor(nullptr), screenUpdate(nullptr), hidden(true), position(OFF_CANVAS, OFF_CANVAS),
      buttons(0), wheel(0)
{
}

Mouse::~Mouse()
{
    if (showMouse && Canvas())
        Restore();
    FreeBackground();
}

BITMAP* Mouse::Canvas() const
{
    return screenUpdate ? screenUpdate->GetCanvas() : nullptr;
}

void Mouse::FreeBackground()
{
    background.Destroy();
}

void Mouse::ReadState()
{
    const MouseState s = GetInput().ReadMouse();
    position = Point(s.x, s.y);
    buttons = s.buttons;
    wheel = s.wheel;
}

bool Mouse::ReadChange()
{
    MouseState s;
    if (!GetInput().ReadMouseChange(s))
        return false;
    position = Point(s.x, s.y);
    buttons = s.buttons;
    return true;
}

void Mouse::CalcRects()
{
    Point focus = cursor ? cursor->GetFocus() : Point();
    cursorPos = Point(position.x - focus.x, position.y - focus.y);
    shadowPos = Point(cursorPos.x + Cursor::shadowOffset.x - Cursor::shadowSize,
                      cursorPos.y + Cursor::shadowOffset.y - Cursor::shadowSize);
    backgroundPos = Point(cursorPos.x < shadowPos.x ? cursorPos.x : shadowPos.x,
                          cursorPos.y < shadowPos.y ? cursorPos.y : shadowPos.y);
}

// The frame box and the shadow box, which is the frame grown by the shadow
// size on every side. A shadow made under other settings than the current
// ones can be larger than that: its own size is then used, so that nothing
// is drawn outside the saved area.
Size Mouse::BackgroundSize() const
{
    Bitmap* frame = cursor ? cursor->GetFrame() : nullptr;
    if (!frame || !frame->bmp)
        return Size();
    const int w = frame->bmp->w, h = frame->bmp->h;
    int sw = w + 2 * Cursor::shadowSize, sh = h + 2 * Cursor::shadowSize;
    Bitmap* shadow = cursor->GetShadow();
    if (shadow && shadow->bmp) {
        if (shadow->bmp->w > sw)
            sw = shadow->bmp->w;
        if (shadow->bmp->h > sh)
            sh = shadow->bmp->h;
    }
    int right = cursorPos.x + w, bottom = cursorPos.y + h;
    if (shadowPos.x + sw > right)
        right = shadowPos.x + sw;
    if (shadowPos.y + sh > bottom)
        bottom = shadowPos.y + sh;
    return Size(right - backgroundPos.x, bottom - backgroundPos.y);
}

void Mouse::MakeBackground()
{
    FreeBackground();
    Size size = BackgroundSize();
    if (size.w > 0 && size.h > 0)
        background.Create(size.w, size.h);
}

void Mouse::SetCursor(Cursor* c)
{
    bool shown = !hidden;
    if (shown)
        Hide();
    cursor = c;
    FreeBackground();
    CalcRects();
    MakeBackground();
    BITMAP* canvas = Canvas();
    if (canvas && background.bmp)
        blit(canvas, background.bmp, backgroundPos.x, backgroundPos.y, 0, 0, background.bmp->w,
             background.bmp->h);
    if (shown)
        Show();
}

// The background is made again whenever its size no longer fits: the skin
// rebuilds its cursors in place, so the pointer may have grown since
// SetCursor.
void Mouse::Show()
{
    BITMAP* canvas = Canvas();
    if (!showMouse || !canvas)
        return;
    Bitmap* frame = cursor ? cursor->GetFrame() : nullptr;
    if (!frame || !frame->bmp)
        return;
    CalcRects();
    Size size = BackgroundSize();
    if (!background.bmp || background.bmp->w != size.w || background.bmp->h != size.h)
        MakeBackground();
    if (!background.bmp)
        return;
    blit(canvas, background.bmp, backgroundPos.x, backgroundPos.y, 0, 0, size.w, size.h);
    Bitmap* shadow = cursor->GetShadow();
    // Shadows carry their alpha in 32 bits; 8-bit canvases cannot blend.
    if (mouseShadow && shadow && shadow->bmp && bitmap_color_depth(shadow->bmp) == SHADOW_DEPTH &&
        bitmap_color_depth(canvas) > 8) {
        set_alpha_blender();
        draw_trans_sprite(canvas, shadow->bmp, shadowPos.x, shadowPos.y);
    }
    draw_sprite(canvas, frame->bmp, cursorPos.x, cursorPos.y);
    screenUpdate->AddDirtyRect(backgroundPos.x, backgroundPos.y, size.w, size.h);
    hidden = false;
}

void Mouse::Restore()
{
    BITMAP* canvas = Canvas();
    if (canvas && background.bmp) {
        blit(background.bmp, canvas, 0, 0, backgroundPos.x, backgroundPos.y, background.bmp->w,
             background.bmp->h);
        screenUpdate->AddDirtyRect(backgroundPos.x, backgroundPos.y, background.bmp->w,
                                   background.bmp->h);
    }
    hidden = true;
}

void Mouse::Hide()
{
    if (!showMouse || !Canvas())
        return;
    Restore();
}

void Mouse::Update()
{
    if (cursor)
        cursor->Animate();
    ReadState();
}

} // namespace VNX
