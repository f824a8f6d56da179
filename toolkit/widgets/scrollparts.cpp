// The scroller's parts: the track that pages while held, the arrows that
// never take the focus, and the grip that is dragged and takes the keys.
// Each reports to the scroller (its parent), which acts on the reports.
#include "toolkit/widgets/scroller.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/mouse.h"
#include "toolkit/platform/input.h"

#include <allegro.h>

namespace VNX {

namespace {

const int PART_FRAMES = 4;
// The grip's keys: KEY_HOME, KEY_END, KEY_PGUP, KEY_PGDN, then the arrows.
const int FIRST_GRIP_KEY = KEY_HOME;
const int LAST_GRIP_KEY = KEY_DOWN;

void DrawFrames(const Widget& w, Bitmap& canvas)
{
    Bitmap& bmp = w.GetBitmap();
    if (bmp.bmp && canvas.bmp)
        bmp.MaskedTiledBlit(canvas, 0, DrawingStateOf(w), 0, 0, w.W(), w.H(), 1, PART_FRAMES);
}

} // namespace

ScrollBack::ScrollBack() : orientation(Orientation::Vertical) {}

ScrollBack::~ScrollBack() {}

void ScrollBack::Draw(Bitmap& canvas)
{
    DrawFrames(*this, canvas);
}

void ScrollBack::MsgLostMouse()
{
    Widget::MsgLostMouse();
    ClearFlag(WidgetFlag::Pressed);
}

void ScrollBack::MsgLPress()
{
    Widget::MsgLPress();
    SetFlag(WidgetFlag::Pressed);
}

void ScrollBack::MsgLRelease()
{
    Widget::MsgLRelease();
    ClearFlag(WidgetFlag::Pressed);
}

void ScrollBack::MsgTick()
{
    Widget::MsgTick();
    if (!TestFlag(WidgetFlag::Pressed))
        return;
    Redraw();
    if (theMouse && theMouse->position.IsInside(*this) && parent)
        parent->HandleEvent(this, MSG_ACTIVATE, 0, 0);
}

ArrowButton::~ArrowButton() {}

bool ArrowButton::MsgWantFocus()
{
    Widget::MsgWantFocus();
    return false;
}

bool ArrowButton::MsgWantTab()
{
    return false;
}

ScrollButton::ScrollButton() : overlayBitmap(-1), dragging(false), dragPointer(0, 0) {}

ScrollButton::~ScrollButton() {}

void ScrollButton::MsgEnd()
{
    dragging = false;
    Button::MsgEnd();
}

void ScrollButton::Draw(Bitmap& canvas)
{
    DrawFrames(*this, canvas);
    Skin* s = GetSkin();
    if (!s || overlayBitmap < 0 || !canvas.bmp)
        return;
    BITMAP* overlay = s->GetBitmap(static_cast<unsigned>(overlayBitmap)).bmp;
    if (!overlay || bitmap_color_depth(overlay) != bitmap_color_depth(canvas.bmp))
        return;
    const int ow = overlay->w, oh = overlay->h / PART_FRAMES;
    if (ow > W() || oh > H())
        return;
    const int state = DrawingStateOf(*this);
    masked_blit(overlay, canvas.bmp, 0, overlay->h * state / PART_FRAMES, (W() - ow) / 2,
                (H() - oh) / 2, ow, oh);
}

bool ScrollButton::MsgChar(int key)
{
    const int scancode = key / 256;
    if (scancode < FIRST_GRIP_KEY || scancode > LAST_GRIP_KEY) {
        Button::MsgChar(key);
        return false;
    }
    if (parent)
        parent->HandleEvent(this, MSG_SCROLL, scancode, 0);
    // Keys typed ahead are dropped, so a held key stops when it is let go;
    // they wait in the toolkit's own queue, which clear_keybuf misses.
    GetInput().ClearKeys();
    Button::MsgChar(key);
    return true;
}

bool ScrollButton::MsgWantFocus()
{
    Button::MsgWantFocus();
    const Scroller* owner = dynamic_cast<const Scroller*>(parent);
    return !owner || owner->takesFocus;
}

void ScrollButton::MsgLPress()
{
    Button::MsgLPress();
    dragging = true;
    if (theMouse)
        dragPointer = theMouse->position;
    const Point m = GetMousePos();
    if (parent)
        parent->HandleEvent(this, MSG_LPRESS, m.x - W() / 2, m.y - H() / 2);
}

void ScrollButton::MsgLRelease()
{
    Button::MsgLRelease();
    dragging = false;
}

void ScrollButton::DragStep()
{
    if (theMouse)
        dragPointer = theMouse->position;
    if (parent)
        parent->HandleEvent(this, MSG_SCROLL, GRIP_DRAG_STEP, 0);
}

void ScrollButton::MsgMouseMove(const Point& delta)
{
    if (dragging)
        DragStep();
    Button::MsgMouseMove(delta);
}

// Once the pointer is off the grip, the grip gets no mouse moves unless it
// has the focus, which a list box's grip never has; the drag goes on here,
// once a tick, until the left button is let go.
void ScrollButton::MsgTick()
{
    Button::MsgTick();
    if (!dragging || !theMouse)
        return;
    if (!(theMouse->buttons & MOUSE_LEFT))
        dragging = false;
    else if (!(theMouse->position == dragPointer))
        DragStep();
}

bool ScrollButton::MsgWantTab()
{
    return false;
}

} // namespace VNX
