// The dialog's mouse-move handler: a dialog held by a left press moves or
// resizes with the pointer (by the drag mode its press began with),
// the strips it uncovers are redrawn, the move goes on to the focus and the
// mouse object, and a root or window then finds the widget under the
// pointer and lets the focus follow it by the skin's focus policy.
#include "toolkit/core/dialog.h"

#include "toolkit/core/screenupdate.h"
#include "toolkit/core/skin.h"

#include <algorithm>

namespace VNX {

namespace {

// The skin's focus policies; any other value: clicks and keys only.
const int FOCUS_FOLLOWS_ANY = 0;
const int FOCUS_FOLLOWS_WANTING = 1;
// Without a skin there is no policy to follow.
const int FOCUS_BY_CLICKS = 2;

} // namespace

void Dialog::MsgMouseMove(const Point& delta)
{
    Widget::MsgMouseMove(delta);
    if (!TestFlag(WidgetFlag::Pressed)) {
        SetDragMode(GetDragMode());
    } else {
        const Rect old(X(), Y(), W(), H());
        if (DragGeometry())
            RedrawUncovered(old);
    }

    if (focus)
        focus->MsgMouseMove(delta);
    Widget* m = mouseObject;
    if (m && m != focus) {
        Dialog* up = m->parent;
        m->MsgMouseMove(delta);
        if (up && up != this && up != m)
            up->MsgMouseMove(delta);
    }

    if (!IsRoot() && !IsWindow())
        return;
    // A running popup finds its own mouse object.
    if (mouseObject && mouseObject->TestFlag(WidgetFlag::InPopup))
        return;
    FollowPointer();
}

// Moves or resizes a pressed dialog; true when its geometry was set. A
// movable dialog stops at its parent's left and top edges, a resized one
// at minimumSize, and the edge opposite the dragged one stays put as long
// as those allow. A dragged right or bottom edge takes dragOrigin along,
// so the grab point stays on the edge.
//
// A resizable dialog that is not movable and is pressed in DRAG_MOVE (or
// in a mode outside DRAG_NONE to DRAG_RIGHT) is treated as one that cannot
// change: it stays where it is and the move goes on as for any other.
bool Dialog::DragGeometry()
{
    const int x = X(), y = Y(), w = W(), h = H();
    const int x2 = x + w, y2 = y + h;
    const Point offset = IsRoot() || !parent ? Point(0, 0) : parent->GetOffset();
    const int px = offset.x, py = offset.y;
    const Point mouse = GetMousePos();
    const int dx = mouse.x - dragOrigin.x, dy = mouse.y - dragOrigin.y;
    int nx = x - px + dx, ny = y - py + dy;
    if (nx < 1)
        nx = 0;
    if (ny < 1)
        ny = 0;
    const int minW = minimumSize.w, minH = minimumSize.h;

    if (dragMode == DRAG_MOVE && TestFlag(WidgetFlag::Movable)) {
        Place(nx, ny, false);
        MsgMove();
        return true;
    }
    if (!TestFlag(WidgetFlag::Resizable) || dragMode < DRAG_TOP_LEFT || dragMode > DRAG_RIGHT)
        return false;

    // Sizes for an edge that follows the pointer (left, top) and one that
    // is dragged by the pointer's travel (right, bottom).
    const int leftW = std::max(minW, x2 - px - nx), topH = std::max(minH, y2 - py - ny);
    const int rightW = std::max(minW, w + dx), bottomH = std::max(minH, h + dy);
    bool moved = true;
    switch (dragMode) {
    case DRAG_TOP_LEFT:
        Resize(leftW, topH, false);
        Place(std::max(0, x2 - px - leftW), std::max(0, y2 - py - topH), false);
        break;
    case DRAG_TOP_RIGHT:
        Resize(rightW, topH, false);
        SetY(std::max(0, y2 - py - topH), false);
        dragOrigin.x += rightW - w;
        break;
    case DRAG_BOTTOM_LEFT:
        Resize(leftW, bottomH, false);
        SetX(std::max(0, x2 - px - leftW), false);
        dragOrigin.y += bottomH - h;
        break;
    case DRAG_BOTTOM_RIGHT:
        Resize(rightW, bottomH, false);
        dragOrigin.x += rightW - w;
        dragOrigin.y += bottomH - h;
        moved = false;
        break;
    case DRAG_TOP:
        SetH(topH, false);
        SetY(std::max(0, y2 - py - topH), false);
        break;
    case DRAG_BOTTOM:
        SetH(bottomH, false);
        dragOrigin.y += bottomH - h;
        moved = false;
        break;
    case DRAG_LEFT:
        SetW(leftW, false);
        SetX(std::max(0, x2 - px - leftW), false);
        break;
    case DRAG_RIGHT:
        SetW(rightW, false);
        dragOrigin.x += rightW - w;
        moved = false;
        break;
    }
    // Called directly, so the children are placed again at once.
    if (moved)
        MsgMove();
    MsgResize();
    MsgShape();
    return true;
}

// The parts of old the dialog no longer covers, on the whole root; they
// may overlap at the corners, which the dirty lists split. A method that
// composes whole frames redraws everything anyway.
void Dialog::RedrawUncovered(const Rect& old)
{
    if (theScreenUpdate && theScreenUpdate->NeedsFullRedraw())
        return;
    Dialog* root = GetRoot();
    const int ox = old.origin.x, oy = old.origin.y, ow = old.size.w, oh = old.size.h;
    const int nx = X(), ny = Y(), nx2 = X2(), ny2 = Y2();
    if (ox < nx)
        root->Redraw(Rect(ox, oy, nx - ox, oh));
    if (ox + ow > nx2)
        root->Redraw(Rect(nx2, oy, ox + ow - nx2, oh));
    if (oy < ny)
        root->Redraw(Rect(ox, oy, ow, ny - oy));
    if (oy + oh > ny2)
        root->Redraw(Rect(ox, ny2, ow, oy + oh - ny2));
}

void Dialog::FollowPointer()
{
    Widget* n = FindMouseObject();
    if (n != mouseObject)
        MoveMouseObject(mouseObject, n);
    if (n == focus)
        return;
    // A pressed focus (a slider being dragged) keeps the keyboard while the
    // pointer passes over other widgets.
    if (focus && focus->TestFlag(WidgetFlag::Pressed))
        return;
    Widget* m = mouseObject;
    Widget* f = focus;
    const int policy = skin ? skin->focusPolicy : FOCUS_BY_CLICKS;
    if (policy == FOCUS_FOLLOWS_WANTING) {
        if (m && m != f && m->MsgWantFocus())
            MoveFocus(f, m);
    } else if (policy == FOCUS_FOLLOWS_ANY) {
        if (m != f)
            MoveFocus(f, m);
    }
}

} // namespace VNX
