// Dialog mouse poll: every button change since the last poll in order, the
// double-click detector, the releases of widgets a press left behind, and
// the capture check.
#include "toolkit/core/dialog.h"

#include "toolkit/core/mouse.h"
#include "toolkit/platform/input.h"

#include <algorithm>

namespace VNX {

namespace {

int ButtonIndex(int button)
{
    return button == MOUSE_LEFT ? 0 : button == MOUSE_RIGHT ? 1 : 2;
}

bool ListHas(const std::vector<Widget*>& list, const Widget* w)
{
    return std::find(list.begin(), list.end(), w) != list.end();
}

} // namespace

// Every button change since the last poll is handled in order, each at the
// position where it happened, and then the state of this moment: a press
// released before this poll still reaches the widgets as a press and a
// release. The cursor is animated, the double-click detector stepped and
// the wheel read once per poll.
void Dialog::PollMouse()
{
    if (Dialog* popup = RunningPopup()) {
        popup->PollMouse();
        return;
    }
    if (!theMouse)
        return;
    const int oldWheel = theMouse->wheel;
    mousePressMask = 0;
    GetInput().PollMouse();
    const unsigned runs = modalRuns;
    bool now = false;
    int dz = 0;
    while (!now) {
        const Point oldPos = theMouse->position;
        const int oldButtons = theMouse->buttons;
        if (!theMouse->ReadChange()) {
            theMouse->Update();
            now = true;
            dz = theMouse->wheel - oldWheel;
        }
        if (!MouseStep(oldPos, oldButtons, runs))
            return;
    }
    StepDoubleClick();
    if (ModalRan(runs))
        return;
    UpdateCaptureFlag();
    if (dz != 0) {
        MsgWheel(dz);
        ModalRan(runs);
    }
}

// A handler that ran a modal loop (a popup, a message dialog) has had that
// loop's polls take the input that followed, and theMouse moved on with
// it: the poll that called the handler stops there. The modal loop saw the
// clicks in between, so a press after it is a first press again.
bool Dialog::ModalRan(unsigned runs)
{
    if (modalRuns == runs)
        return false;
    ResetDoubleClick();
    return true;
}

// One step of the poll, from the state before it to theMouse's: the move,
// then the buttons (left, right, middle). What the step acts on is read
// before any handler runs. False when a handler ran a modal loop.
bool Dialog::MouseStep(const Point& oldPos, int oldButtons, unsigned runs)
{
    const Point newPos = theMouse->position;
    const int newButtons = theMouse->buttons;
    if (newPos != oldPos) {
        MsgMouseMove(Point(newPos.x - oldPos.x, newPos.y - oldPos.y));
        if (ModalRan(runs))
            return false;
    }
    for (int button : {MOUSE_LEFT, MOUSE_RIGHT, MOUSE_MIDDLE}) {
        const bool was = (oldButtons & button) != 0;
        const bool is = (newButtons & button) != 0;
        if (is && !was) {
            std::vector<Widget*> before;
            CollectPressed(before);
            MsgClick();
            if (ModalRan(runs))
                return false;
            Press(button);
            if (ModalRan(runs))
                return false;
            mousePressMask |= button;
            CountPress(button);
            std::vector<Widget*> after;
            CollectPressed(after);
            std::vector<Widget*>& byMouse = pressedByMouse[ButtonIndex(button)];
            byMouse.clear();
            for (Widget* w : after)
                if (!ListHas(before, w))
                    byMouse.push_back(w);
        } else if (was && !is) {
            Release(button);
            ReleaseLeftovers(button);
        } else if (!is) {
            // A modal loop that took the release leaves what the press
            // pressed here still pressed.
            ReleaseLeftovers(button);
            if (button == MOUSE_LEFT)
                ClearFlag(WidgetFlag::Pressed);
        }
        if (ModalRan(runs))
            return false;
    }
    return true;
}

void Dialog::Press(int button)
{
    if (button == MOUSE_LEFT)
        MsgLPress();
    else if (button == MOUSE_RIGHT)
        MsgRPress();
    else
        MsgMPress();
}

void Dialog::Release(int button)
{
    if (button == MOUSE_LEFT)
        MsgLRelease();
    else if (button == MOUSE_RIGHT)
        MsgRRelease();
    else
        MsgMRelease();
}

// A press reaches the mouse object's parent dialog too, which then stays
// pressed when the release goes to another widget (the pointer moved on):
// the capture flag would stay set and Tab and the arrows would stop
// working. Widgets pressed by a key are not in the list: their own key
// timer releases them.
void Dialog::ReleaseLeftovers(int button)
{
    std::vector<Widget*> recorded;
    recorded.swap(pressedByMouse[ButtonIndex(button)]);
    for (Widget* w : recorded) {
        // Only widgets still in the tree are touched: one removed since the
        // press may be gone.
        if (!LiesInTree(w) || !w->TestFlag(WidgetFlag::Pressed))
            continue;
        if (button == MOUSE_LEFT)
            w->MsgLRelease();
        else if (button == MOUSE_RIGHT)
            w->MsgRRelease();
        else
            w->MsgMRelease();
    }
}

void Dialog::CollectPressed(std::vector<Widget*>& out)
{
    for (Widget* c : children) {
        if (c->TestFlag(WidgetFlag::Pressed))
            out.push_back(c);
        if (c->IsDialog())
            static_cast<Dialog*>(c)->CollectPressed(out);
    }
}

void Dialog::ResetDoubleClick()
{
    doubleClickState = DCLICK_IDLE;
    doubleClickTicks = 0;
    doubleClickPressed = false;
}

namespace {

int ButtonOfState(int state)
{
    return state == DCLICK_LEFT ? MOUSE_LEFT : state == DCLICK_RIGHT ? MOUSE_RIGHT : MOUSE_MIDDLE;
}

} // namespace

// Each press in the order it came, so two clicks between two polls are two
// presses. A press of another button while waiting neither counts nor
// restarts the wait.
void Dialog::CountPress(int button)
{
    if (doubleClickState == DCLICK_IDLE) {
        doubleClickState = button == MOUSE_LEFT    ? DCLICK_LEFT
                           : button == MOUSE_RIGHT ? DCLICK_RIGHT
                                                   : DCLICK_MIDDLE;
        doubleClickPressed = true;
    } else if (doubleClickState != DCLICK_SECOND && button == ButtonOfState(doubleClickState)) {
        doubleClickState = DCLICK_SECOND;
        doubleClickPressed = true;
    }
}

// Once per poll, after its presses. The second press must come within
// doubleClickTimeout ticks of the first; the presses are counted before the
// ticks, so a press in the tick where the count reaches the timeout still
// counts. The double click comes one tick after the second press, after
// that press's own handlers (and its release, when it came in the same
// tick).
void Dialog::StepDoubleClick()
{
    if (doubleClickPressed) {
        doubleClickPressed = false;
        return;
    }
    switch (doubleClickState) {
    case DCLICK_IDLE:
        break;
    case DCLICK_LEFT:
    case DCLICK_RIGHT:
    case DCLICK_MIDDLE:
        if (++doubleClickTicks >= doubleClickTimeout)
            ResetDoubleClick();
        break;
    case DCLICK_SECOND:
        ResetDoubleClick();
        MsgDClick();
        break;
    default:
        ResetDoubleClick();
        break;
    }
}

void Dialog::UpdateCaptureFlag()
{
    for (Widget* c : children) {
        if (c->TestFlag(WidgetFlag::Pressed)) {
            mouseCaptured = true;
            return;
        }
        if (c->IsDialog()) {
            static_cast<Dialog*>(c)->UpdateCaptureFlag();
            if (mouseCaptured)
                return;
        }
    }
}

} // namespace VNX
