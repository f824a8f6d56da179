// Dialog input: the keyboard poll with the joystick, the key dispatch and
// shortcut search, and the mouse handlers that pass events on to the mouse
// object and the focus. The mouse poll is in dialog_mouse.cpp.
#include "toolkit/core/dialog.h"

#include "toolkit/core/settings.h"
#include "toolkit/platform/clock.h"
#include "toolkit/platform/input.h"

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

Dialog* Dialog::RunningPopup() const
{
    if (focus && focus->IsDialog() && focus->TestFlag(WidgetFlag::InPopup))
        return static_cast<Dialog*>(focus);
    return nullptr;
}

void Dialog::PollKeyboard()
{
    if (Dialog* popup = RunningPopup()) {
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
