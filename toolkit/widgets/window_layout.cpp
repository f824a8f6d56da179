// Window layout: the frame strips, icons, title and its background, the
// minimum size and the client area; and the drag hit test that chooses
// between moving, resizing and nothing.
#include "toolkit/widgets/window.h"

#include "toolkit/core/skin.h"

#include <algorithm>

namespace VNX {

void Window::UpdateChildGeometry()
{
    Dialog::UpdateChildGeometry();
    // Without a left strip bitmap the skin gives no frame to lay out.
    if (!borders[BORDER_LEFT].GetBitmap().bmp)
        return;

    const int w = W(), h = H();
    FrameBorder& left = borders[BORDER_LEFT];
    FrameBorder& right = borders[BORDER_RIGHT];
    FrameBorder& top = borders[BORDER_TOP];
    FrameBorder& bottom = borders[BORDER_BOTTOM];
    FrameBorder& grip = borders[BORDER_GRIP];
    left.Shape(0, 0, LeftWidth(), h);
    right.Shape(w - RightWidth(), 0, RightWidth(), h);
    const int lw = left.W(), rw = right.W();
    top.Shape(lw, 0, w - lw - rw, TopHeight());
    bottom.Shape(lw, h - BottomHeight(), w - lw - rw, BottomHeight());
    grip.Shape(lw, top.H(), w - lw - rw, GripHeight());

    Skin* s = GetSkin();
    if (s) {
        iconMin.Place(s->winMinPos);
        iconMax.Place(s->winMaxPos);
        iconExit.Place(s->winExitPos);
        const int tx = s->winTextPos.x, ty = s->winTextPos.y;
        // A title wider than the window starts at its left edge: a negative
        // x would count from the right edge and put it outside.
        switch (s->winTextAlignment) {
        case ALIGN_LEFT:
            title.Place(tx, ty);
            break;
        case ALIGN_RIGHT:
            title.Place(std::max(0, w - title.W() - tx), ty);
            break;
        case ALIGN_CENTRE:
            title.Place(std::max(0, (w - title.W()) / 2), ty);
            break;
        default:
            break;
        }
    }

    if (!textBack.Hidden()) {
        const Bitmap& back = textBack.GetBitmap();
        if (back.bmp) {
            // The stored thickness may be -1 (unset); it is used as it is.
            const int bw = back.bmp->w, tx2 = back.GetThickX();
            const int x = (title.X() - X()) - (bw - tx2) / 2;
            textBack.Shape(std::max(x, 0), 0, title.W() + bw - tx2, back.bmp->h / 2);
        }
    }

    minimumSize.w = std::max(minimumSize.w, textBack.W() + WINDOW_TITLE_MARGIN);
    minimumSize.h = std::max(minimumSize.h, top.H() + grip.H() + bottom.H());

    if (clientArea)
        clientArea->Shape(lw, top.H() + grip.H(), w - lw - rw, h - top.H() - grip.H() - bottom.H());

    Dialog* root = GetRoot();
    for (FrameBorder& b : borders)
        root->Redraw(Rect(b.X(), b.Y(), b.W(), b.H()));
}

void Window::MsgMouseMove(const Point& delta)
{
    Dialog::MsgMouseMove(delta);
    if (!TestFlag(WidgetFlag::Pressed))
        SetDragMode(GetDragMode());
}

int Window::GetDragMode()
{
    if (iconMin.HasMouse() || iconMax.HasMouse() || iconExit.HasMouse())
        return DRAG_NONE;
    const Point mouse = GetMousePos();
    const Point p(mouse.x + X(), mouse.y + Y());
    int strip = -1;
    for (int i = 0; i < BORDER_COUNT && strip < 0; ++i) {
        const FrameBorder& b = borders[i];
        if (p.IsInside(Rect(b.X(), b.Y(), b.W(), b.H())))
            strip = i;
    }

    if (TestFlag(WidgetFlag::Movable) && !IsMaximized() && strip == BORDER_GRIP)
        return DRAG_MOVE;
    if (!TestFlag(WidgetFlag::Resizable) || IsMaximized() || IsRolledUp())
        return DRAG_NONE;

    static const int modes[4][3] = {
        {DRAG_TOP_LEFT, DRAG_LEFT, DRAG_BOTTOM_LEFT},
        {DRAG_TOP_RIGHT, DRAG_RIGHT, DRAG_BOTTOM_RIGHT},
        {DRAG_TOP_LEFT, DRAG_TOP, DRAG_TOP_RIGHT},
        {DRAG_BOTTOM_LEFT, DRAG_BOTTOM, DRAG_BOTTOM_RIGHT},
    };
    if (strip < BORDER_LEFT || strip > BORDER_BOTTOM)
        return DRAG_NONE;
    const int zone = borders[strip].GetResizeZone();
    if (zone < FrameBorder::ZONE_START || zone > FrameBorder::ZONE_END)
        return DRAG_NONE;
    return modes[strip][zone];
}

} // namespace VNX
