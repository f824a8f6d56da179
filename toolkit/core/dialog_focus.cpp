// Dialog focus and mouse object: setting, releasing and moving the two
// pointers, following their chains into nested dialogs, finding the widget
// under the pointer, a dialog's own focus and mouse handlers, and the drag
// mode with its cursor. A refused focus or mouse object climbs to the
// nearest enclosing widget that takes it, or is dropped at this dialog.
#include "toolkit/core/dialog.h"

#include "toolkit/core/mouse.h"
#include "toolkit/core/skin.h"

namespace VNX {

namespace {

// The end of a chain of dialogs linked by field: NULL when a dialog on the
// way holds nothing.
Widget* ChainEnd(Dialog* d, Widget* Dialog::*field)
{
    for (;;) {
        Widget* w = d->*field;
        if (!w || !w->IsDialog())
            return w;
        d = static_cast<Dialog*>(w);
    }
}

// The dialog an unwanted w passes on to, or NULL where the climb stops: at
// this dialog, and at a root (its own parent), which has no one above.
Dialog* ClimbTarget(const Dialog* self, const Widget* w)
{
    Dialog* up = w->parent;
    if (!up || up == self || up == static_cast<const Widget*>(w))
        return nullptr;
    return up;
}

} // namespace

// A running popup takes the focus whatever it answers: a plain dialog
// wants none, and without the focus it would get none of the root's input
// while its loop waits for it to close.
void Dialog::SetFocus(Widget* w)
{
    if (!w)
        return;
    const bool popup = w->TestFlag(WidgetFlag::InPopup);
    if (w != this && (popup || (w->MsgWantFocus() && !w->Hidden() && !w->Disabled()))) {
        w->MsgGotFocus();
        focus = w;
        if (w->IsWindow())
            BringToTop(w);
    } else if (Dialog* up = ClimbTarget(this, w)) {
        SetFocus(up);
    }
}

// Only a widget that holds the focus loses it: the end of a focus chain may
// lie deeper than this dialog's own focus and must still be told, while a
// widget that never had the focus must neither be told nor clear it.
void Dialog::ReleaseFocus(Widget* w)
{
    if (!w || w->TestFlag(WidgetFlag::InPopup) || !w->TestFlag(WidgetFlag::GotFocus))
        return;
    w->MsgLostFocus();
    focus = nullptr;
}

void Dialog::MoveFocus(Widget* from, Widget* to)
{
    if (IsRoot() || TestFlag(WidgetFlag::FocusScope) || !parent) {
        ReleaseFocus(from);
        SetFocus(to);
    } else {
        parent->MoveFocus(from, to);
    }
}

void Dialog::FocusTo(Widget* w)
{
    MoveFocus(focus, w);
}

void Dialog::SetMouseObject(Widget* w)
{
    if (!w)
        return;
    if (w != this && w->MsgWantMouse() && !w->Hidden() && !w->Disabled()) {
        w->MsgGotMouse();
        mouseObject = w;
    } else if (Dialog* up = ClimbTarget(this, w)) {
        SetMouseObject(up);
    }
}

void Dialog::ReleaseMouseObject(Widget* w)
{
    if (!w)
        return;
    mouseObject = nullptr;
    w->MsgLostMouse();
}

void Dialog::MoveMouseObject(Widget* from, Widget* to)
{
    if (IsRoot() || TestFlag(WidgetFlag::FocusScope) || !parent) {
        ReleaseMouseObject(from);
        SetMouseObject(to);
    } else {
        parent->MoveMouseObject(from, to);
    }
}

// A focused dialog without a focus of its own (a compound widget whose
// part has none) ends the chain itself: it is what holds the keyboard.
Widget* Dialog::DeepFocus()
{
    Widget* w = focus;
    if (!w)
        return nullptr;
    while (w->IsDialog()) {
        Widget* inner = static_cast<Dialog*>(w)->focus;
        if (!inner)
            break;
        w = inner;
    }
    return w;
}

Widget* Dialog::DeepMouseObject()
{
    return ChainEnd(this, &Dialog::mouseObject);
}

int Dialog::GetDragMode()
{
    if (IsRoot() || focus == mouseObject)
        return DRAG_NONE;
    return DRAG_MOVE;
}

void Dialog::SetDragMode(int mode)
{
    if (mode == dragMode)
        return;
    dragMode = mode;
    switch (mode) {
    case DRAG_NONE:
    case DRAG_MOVE:
        SetCursor(MOUSE_NORMAL);
        break;
    case DRAG_TOP_LEFT:
    case DRAG_BOTTOM_RIGHT:
        SetCursor(MOUSE_SIZE_DIAGONAL1);
        break;
    case DRAG_TOP_RIGHT:
    case DRAG_BOTTOM_LEFT:
        SetCursor(MOUSE_SIZE_DIAGONAL2);
        break;
    case DRAG_TOP:
    case DRAG_BOTTOM:
        SetCursor(MOUSE_SIZE_VERTICAL);
        break;
    case DRAG_LEFT:
    case DRAG_RIGHT:
        SetCursor(MOUSE_SIZE_HORIZONTAL);
        break;
    default:
        break;
    }
}

// Topmost first. A window is tested as a whole: its inside is its own
// business.
Widget* Dialog::FindMouseObject()
{
    if (!theMouse)
        return nullptr;
    const Point p = theMouse->position;
    const std::vector<Widget*> snapshot = children;
    const unsigned long long changes = childChanges;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        Widget* c = *it;
        if (!StillChild(c, changes) || c->Hidden() || c->Disabled())
            continue;
        if (c->IsDialog() && !c->IsWindow())
            if (Widget* inner = static_cast<Dialog*>(c)->FindMouseObject())
                return inner;
        if (p.IsInside(*c) && c->MsgWantMouse())
            return c;
    }
    return nullptr;
}

bool Dialog::MsgWantFocus()
{
    Widget::MsgWantFocus();
    return false;
}

bool Dialog::MsgWantTab()
{
    return false;
}

void Dialog::MsgGotFocus()
{
    SetFlag(WidgetFlag::GotFocus);
    Report(MSG_GOTFOCUS);
    if (savedFocus)
        SetFocus(savedFocus);
}

void Dialog::MsgLostFocus()
{
    ClearFlag(WidgetFlag::GotFocus);
    Report(MSG_LOSTFOCUS);
    savedFocus = focus;
}

void Dialog::MsgGotMouse()
{
    Widget::MsgGotMouse();
}

// While a press holds the dialog its drag keeps the mode it began with.
void Dialog::MsgLostMouse()
{
    Widget::MsgLostMouse();
    if (!TestFlag(WidgetFlag::Pressed))
        SetDragMode(GetDragMode());
}

} // namespace VNX
