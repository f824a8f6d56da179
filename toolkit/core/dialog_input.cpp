// Dialog input: the mouse poll with its double-click detector and the
// releases of widgets a press left behind, the keyboard poll with the
// joystick, the key dispatch and shortcut search, the capture check, and
// the mouse handlers that pass events on to the mouse object and the focus.
#include "toolkit/core/dialog.h"

#include "toolkit/core/mouse.h"
#include "toolkit/core/settings.h"
#include "toolkit/platform/clock.h"
#include "toolkit/platform/input.h"

#include <algorithm>

namespace VNX {

namespace {

// Characters that activate the focus: line feed, carriage return, space.
const int CHAR_LINE_FEED = 10;
const int CHAR_RETURN = 13;
const int CHAR_SPACE = 32;
const int CHAR_ESCAPE = 27;
// Stands for a character that does not fit the key code's low byte.
const int CHAR_WIDE = '^';
const int CHAR_MAX_IN_KEY = 255;

// A running popup is its root's focus and takes the root's polling.
Dialog* RunningPopup(Widget* focus)
{
    if (focus && focus->IsDialog() && focus->TestFlag(WidgetFlag::InPopup))
        return static_cast<Dialog*>(focus);
    return nullptr;
}

int ButtonIndex(int button)
{
    return button == MOUSE_LEFT ? 0 : button == MOUSE_RIGHT ? 1 : 2;
}

bool ListHas(const std::vector<Widget*>& list, const Widget* w)
{
    return std::find(list.begin(), list.end(), w) != list.end();
}

// Control codes of Ctrl+A .. Ctrl+Z.
const int CTRL_LETTER_FIRST = 1;
const int CTRL_LETTER_LAST = 26;

// A shortcut is a character compared without regard to case, or
// scancode * 256 for a key without a character. Key 0 is no shortcut.
// Backspace, Tab and Enter arrive as the control codes of Ctrl+H, I and M
// (8, 9, 13) with their own scancodes, so a control-code shortcut 1 .. 26
// (Ctrl with a letter) needs that letter's scancode too.
bool ShortcutMatches(int shortcut, int ch, int scancode)
{
    if (shortcut == 0)
        return false;
    if (shortcut >= CTRL_LETTER_FIRST && shortcut <= CTRL_LETTER_LAST)
        return ch == shortcut && scancode == KEY_A + shortcut - CTRL_LETTER_FIRST;
    if (ch >= 1 && ch <= CHAR_MAX_IN_KEY)
        return utolower(shortcut) == utolower(ch);
    return ch == 0 && shortcut == scancode * 256;
}

} // namespace

// Every button change since the last poll is handled in order, each at the
// position where it happened, and then the state of this moment: a press
// released before this poll still reaches the widgets as a press and a
// release. The cursor is animated, the double-click detector stepped and
// the wheel read once per poll.
void Dialog::PollMouse()
{
    if (Dialog* popup = RunningPopup(focus)) {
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

void Dialog::PollKeyboard()
{
    if (Dialog* popup = RunningPopup(focus)) {
        popup->PollKeyboard();
        return;
    }
    // Entered again from a key's handler, by a popup that polls before it
    // opens: the keys after that one are the popup's, which its own polls
    // take.
    if (drainingKeys)
        return;
    if (useJoystick)
        PollJoystickKey();
    // Every waiting key, one at a time: keys typed faster than the ticks
    // would pile up in the queue until it drops them. The rest waits when
    // a key closed this dialog or ran a modal loop (which took the keys
    // typed while it ran).
    Input& input = GetInput();
    const unsigned runs = modalRuns;
    drainingKeys = true;
    while (!closeRequested && modalRuns == runs && input.KeyPressed()) {
        const KeyEvent k = input.ReadKey();
        KeyShiftsScope shifts(k.shifts);
        HandleKey(k.ch, k.scancode);
    }
    drainingKeys = false;
}

// One key per press of a direction or button: the stick's left, right, up
// and down give the arrow keys, its buttons the space bar.
void Dialog::PollJoystickKey()
{
    Clock& clock = GetClock();
    const int pauseMs = 1000 / std::max(logicFrameRate, MIN_LOGIC_FRAME_RATE);
    if (joystickHeld)
        clock.Sleep(pauseMs);
    Input& input = GetInput();
    input.PollJoystick();
    const int active = input.ReadJoystick();
    if (!joystickHeld) {
        int scancode = 0;
        if (active & JoystickInput::Left)
            scancode = KEY_LEFT;
        else if (active & JoystickInput::Right)
            scancode = KEY_RIGHT;
        else if (active & JoystickInput::Up)
            scancode = KEY_UP;
        else if (active & JoystickInput::Down)
            scancode = KEY_DOWN;
        else if (active & (JoystickInput::Button0 | JoystickInput::Button1))
            scancode = KEY_SPACE;
        if (scancode) {
            joystickHeld = true;
            KeyShiftsScope noShifts(0);
            HandleKey(scancode == KEY_SPACE ? CHAR_SPACE : 0, scancode);
        }
    } else if (!active) {
        joystickHeld = false;
        clock.Sleep(pauseMs);
    }
}

Widget* Dialog::FindShortcut(int ch, int scancode)
{
    for (Widget* c : children) {
        if (c->Hidden() || c->Disabled())
            continue;
        if (ShortcutMatches(c->GetKey(), ch, scancode))
            return c;
        if (c->IsDialog() && !c->TestFlag(WidgetFlag::FocusScope))
            if (Widget* w = static_cast<Dialog*>(c)->FindShortcut(ch, scancode))
                return w;
    }
    return nullptr;
}

bool Dialog::HandleKey(int ch, int scancode)
{
    const int key = scancode * 256 + (ch > CHAR_MAX_IN_KEY ? CHAR_WIDE : ch);

    // The focus is read again before each step: a handler may move it.
    if (focus && focus->IsDialog() && static_cast<Dialog*>(focus)->HandleKey(ch, scancode))
        return true;
    if (focus && focus->MsgChar(key))
        return true;
    if (focus && focus->MsgUChar(ch))
        return true;

    if (Widget* w = FindShortcut(ch, scancode)) {
        w->MsgKey();
        return true;
    }

    const std::vector<Widget*> snapshot = children;
    const unsigned long long changes = childChanges;
    for (Widget* c : snapshot)
        if (StillChild(c, changes) && !c->Hidden() && !c->Disabled() && c->MsgXChar(key))
            return true;

    if ((ch == CHAR_LINE_FEED || ch == CHAR_RETURN || ch == CHAR_SPACE) && focus) {
        focus->MsgKey();
        return true;
    }
    const bool topLevel = IsRoot() || IsWindow();
    if (ch == CHAR_ESCAPE && escapeCloses && topLevel) {
        Close();
        if (closeRequested)
            ReleaseFocus(focus);
        return true;
    }
    if (!topLevel || mouseCaptured)
        return false;
    int direction;
    switch (scancode) {
    case KEY_TAB:
        direction = (KeyShifts() & KB_SHIFT_FLAG) ? FOCUS_PREVIOUS : FOCUS_NEXT;
        break;
    case KEY_LEFT:
        direction = FOCUS_LEFT;
        break;
    case KEY_RIGHT:
        direction = FOCUS_RIGHT;
        break;
    case KEY_UP:
        direction = FOCUS_UP;
        break;
    case KEY_DOWN:
        direction = FOCUS_DOWN;
        break;
    default:
        return false;
    }
    MoveFocusDirection(direction);
    return true;
}

void Dialog::ToMouseObject(void (Widget::*handler)())
{
    Widget* m = mouseObject;
    if (!m)
        return;
    // Read first: the handler may take m out of its dialog.
    Dialog* up = m->parent;
    // A parent that hands the event to m itself (a list box whose list view
    // is under the pointer) would give m a second double click.
    const bool upForwardsToM = up && up->mouseObject == m;
    (m->*handler)();
    if (up && up != this && up != m && !upForwardsToM)
        (up->*handler)();
}

// A window learns where the pointer is from the moves it is given, and a
// window that held neither the focus nor the mouse is given none on the
// pointer's way onto it: when the pointer jumps there (a touch screen, a
// remote desktop, a quick flick), its mouse object and drag mode are still
// the ones from where it last saw the pointer when the button goes down.
// So a press works them out again first; a dialog already pressed keeps
// both, as a drag keeps its mode.
void Dialog::CatchUpWithPointer()
{
    if (TestFlag(WidgetFlag::Pressed))
        return;
    if (IsWindow() && !IsRoot())
        FollowPointer();
    SetDragMode(GetDragMode());
}

void Dialog::MsgClick()
{
    Widget::MsgClick();
    CatchUpWithPointer();
    Widget* m = mouseObject;
    if (!m)
        return;
    if (m != focus && m->MsgWantFocus())
        MoveFocus(focus, m);
    ToMouseObject(&Widget::MsgClick);
}

void Dialog::MsgDClick()
{
    Widget::MsgDClick();
    ToMouseObject(&Widget::MsgDClick);
}

void Dialog::MsgWheel(int dz)
{
    Widget::MsgWheel(dz);
    Widget* m = mouseObject;
    if (m) {
        Dialog* up = m->parent;
        m->MsgWheel(dz);
        if (up && up != this && up != m)
            up->MsgWheel(dz);
    }
    if (focus && focus != m && focus->TestFlag(WidgetFlag::Pressed))
        focus->MsgWheel(dz);
}

namespace {

// The focus gets a press or release first when it holds a press of its own
// (a slider being dragged) and is not the mouse object.
bool FocusHoldsPress(Widget* focus, Widget* mouseObject)
{
    return focus && focus != mouseObject && focus->TestFlag(WidgetFlag::Pressed);
}

} // namespace

void Dialog::MsgLPress()
{
    Widget::MsgLPress();
    CatchUpWithPointer();
    if (FocusHoldsPress(focus, mouseObject))
        focus->MsgLPress();
    ToMouseObject(&Widget::MsgLPress);
    dragOrigin = GetMousePos();
    SetFlag(WidgetFlag::Pressed);
}

void Dialog::MsgMPress()
{
    Widget::MsgMPress();
    if (FocusHoldsPress(focus, mouseObject))
        focus->MsgMPress();
    ToMouseObject(&Widget::MsgMPress);
}

void Dialog::MsgRPress()
{
    Widget::MsgRPress();
    if (FocusHoldsPress(focus, mouseObject))
        focus->MsgRPress();
    ToMouseObject(&Widget::MsgRPress);
}

void Dialog::MsgLRelease()
{
    Widget::MsgLRelease();
    if (FocusHoldsPress(focus, mouseObject))
        focus->MsgLRelease();
    ToMouseObject(&Widget::MsgLRelease);
    ClearFlag(WidgetFlag::Pressed);
}

void Dialog::MsgMRelease()
{
    Widget::MsgMRelease();
    if (FocusHoldsPress(focus, mouseObject))
        focus->MsgMRelease();
    ToMouseObject(&Widget::MsgMRelease);
}

void Dialog::MsgRRelease()
{
    Widget::MsgRRelease();
    if (FocusHoldsPress(focus, mouseObject))
        focus->MsgRRelease();
    ToMouseObject(&Widget::MsgRRelease);
}

} // namespace VNX
