// Dialog focus and mouse object: setting, releasing and moving the two
// pointers, and following their chains into nested dialogs. A refused
// focus or mouse object climbs to the nearest enclosing widget that takes
// it, or is dropped at this dialog.
#include "toolkit/core/dialog.h"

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

void Dialog::SetFocus(Widget* w)
{
    if (!w)
        return;
    if (w != this && w->MsgWantFocus() && !w->Hidden() && !w->Disabled()) {
        w->MsgGotFocus();
        focus = w;
        if (w->IsWindow())
            BringToTop(w);
    } else if (Dialog* up = ClimbTarget(this, w)) {
        SetFocus(up);
    }
}

void Dialog::ReleaseFocus(Widget* w)
{
    if (!w || w->TestFlag(WidgetFlag::InPopup))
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

Widget* Dialog::DeepFocus()
{
    return ChainEnd(this, &Dialog::focus);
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

} // namespace VNX
