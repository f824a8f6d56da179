// Scroller events: what the reports of the arrows, the track and the grip
// and the wheel do to the position. Every report, acted on or not, goes on
// to the scroller's parent afterwards.
#include "toolkit/widgets/scroller.h"

#include "toolkit/core/mouse.h"
#include "toolkit/platform/input.h"

#include <allegro.h>

#include <algorithm>

namespace VNX {

void Scroller::ReportPosition()
{
    PlaySample(SAMPLE_SCROLL);
    Dialog::HandleEvent(this, MSG_SCROLL, static_cast<int>(position), 0);
}

void Scroller::Apply(double v)
{
    if (v < min)
        v = min;
    if (!(v < max))
        v = max;
    const int n = static_cast<int>(v);
    if (n == static_cast<int>(position))
        return;
    ScrollObject::SetPosition(static_cast<double>(n));
    PlaceGrip();
    Redraw();
    ReportPosition();
}

// A held track pages toward the pointer, by a hundredth of the range and at
// least by 1.
void Scroller::TrackPage()
{
    if (!theMouse)
        return;
    const Point m = theMouse->position;
    const double d = std::max(GetRange() * SCROLLER_PAGE_SHARE, 1.0);
    double step = 0;
    if (Horizontal()) {
        if (m.x < grip.X())
            step = -d;
        else if (m.x > grip.X2())
            step = d;
    } else {
        if (m.y < grip.Y())
            step = -d;
        else if (m.y > grip.Y2())
            step = d;
    }
    Apply(position + step);
}

// A click gives the focus only to a mouse object that wants it, and the
// arrows and the track want none: the pointer's arrival usually gave it to
// the scroller already, but not when the focus was held by a pressed
// widget then, nor when the skin lets the focus follow clicks only. The
// focus goes where it climbs from the scroller (the owner, for one that
// takes none), unless it is there already.
void Scroller::TakeFocusOnClick()
{
    Dialog* scope = parent;
    while (scope && !scope->IsRoot() && !scope->TestFlag(WidgetFlag::FocusScope))
        scope = scope->parent;
    if (!scope)
        return;
    Widget* target = this;
    while (target != scope && !target->MsgWantFocus())
        target = target->parent;
    if (target != scope && !target->HasFocus())
        scope->MoveFocus(scope->focus, target);
}

// A drag step: the position that puts the grip where the pointer holds it.
void Scroller::FollowDrag()
{
    // No travel or an empty range: the grip cannot say where it is.
    const int travel = Travel();
    if (travel <= 0 || GetRange() <= 0)
        return;
    const Point m = GetMousePos();
    const int along = Horizontal() ? m.x : m.y;
    if (along == pressAlong) {
        Apply(pressValue);
        return;
    }
    const int offset = Horizontal() ? grabOffset.x : grabOffset.y;
    const int nearEdge = along - offset - GripLength() / 2 - DecLen();
    Apply(min + static_cast<double>(nearEdge) * GetRange() / travel);
}

void Scroller::GripScroll(int a)
{
    if (a == GRIP_DRAG_STEP) {
        FollowDrag();
        return;
    }
    const bool shift = (KeyShifts() & KB_SHIFT_FLAG) != 0;
    const double step = shift ? pageSize : 1;
    switch (a) {
    case KEY_HOME:
        Apply(min);
        return;
    case KEY_END:
        Apply(max);
        return;
    case KEY_PGUP:
        Apply(position - pageSize);
        return;
    case KEY_PGDN:
        Apply(position + pageSize);
        return;
    case KEY_LEFT:
    case KEY_RIGHT:
        if (orientation == Orientation::Horizontal)
            Apply(position + (a == KEY_LEFT ? -step : step));
        return;
    case KEY_UP:
    case KEY_DOWN:
        if (orientation == Orientation::Vertical)
            Apply(position + (a == KEY_UP ? -step : step));
        return;
    default:
        return;
    }
}

void Scroller::HandleEvent(Widget* sender, int msg, int a, int b)
{
    // A part held when the owner hid the scroller (a list box whose entries
    // now all fit) goes on reporting, against the range of the scroller's
    // last set-up: a hidden scroller is moved by no part.
    if (Hidden() && msg != MSG_WHEEL) {
        Dialog::HandleEvent(sender, msg, a, b);
        return;
    }
    if (msg == MSG_ACTIVATE && (sender == &decrementArrow || sender == &incrementArrow)) {
        const int old = static_cast<int>(position);
        if (sender == &decrementArrow)
            Decrement();
        else
            Increment();
        if (static_cast<int>(position) != old)
            ReportPosition();
    } else if (msg == MSG_CLICK && sender != &grip) {
        TakeFocusOnClick();
    } else if (msg == MSG_ACTIVATE && sender == &back) {
        if (!grip.HasMouse())
            TrackPage();
    } else if (msg == MSG_LPRESS && sender == &grip) {
        grabOffset = Point(a, b);
        const Point m = GetMousePos();
        pressAlong = Horizontal() ? m.x : m.y;
        pressValue = position;
    } else if (msg == MSG_SCROLL && sender == &grip) {
        GripScroll(a);
    } else if (msg == MSG_WHEEL) {
        const double old = position;
        const double moved = Horizontal() ? old + a : old - a;
        ScrollObject::SetPosition(static_cast<double>(static_cast<int>(moved)));
        PlaceGrip();
        Redraw();
        if (position != old)
            ReportPosition();
    }
    Dialog::HandleEvent(sender, msg, a, b);
}

} // namespace VNX
