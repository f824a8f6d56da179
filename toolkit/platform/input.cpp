// The Allegro input, its key and mouse queues, and the choice of the input
// in use.
#include "toolkit/platform/input.h"
#include "toolkit/platform/eventring.h"
#include "toolkit/platform/seam.h"

#include <allegro.h>

#include <atomic>

namespace VNX {

namespace {

EventRing<KeyEvent, KEY_QUEUE_SIZE> keyRing;

// Allegro's Unicode keyboard callback. Answering 0 with the scancode set to
// 0 keeps the key out of Allegro's own buffer (measured on X11), so every
// key is in exactly one of the two queues.
int QueueKey(int key, int* scancode)
{
    KeyEvent k;
    k.ch = key;
    k.scancode = *scancode;
    k.shifts = key_shifts;
    keyRing.Push(k);
    *scancode = 0;
    return 0;
}

EventRing<MouseState, MOUSE_QUEUE_SIZE> mouseRing;
// Set by the callback when a change found the ring full; taken by the
// reading side.
std::atomic<bool> mouseChangesDropped{false};
// The buttons after the last change read (reading side only).
int readButtons = 0;

const int BUTTON_FLAGS = MOUSE_FLAG_LEFT_DOWN | MOUSE_FLAG_LEFT_UP | MOUSE_FLAG_RIGHT_DOWN |
                         MOUSE_FLAG_RIGHT_UP | MOUSE_FLAG_MIDDLE_DOWN | MOUSE_FLAG_MIDDLE_UP;

// Allegro's mouse callback, called on every change once mouse_x, mouse_y,
// mouse_b and mouse_z hold the new state. Moves and the wheel are not
// queued: the poll reads where the pointer is and how far the wheel went.
void QueueMouseChange(int flags)
{
    if (!(flags & BUTTON_FLAGS))
        return;
    MouseState s;
    s.x = mouse_x;
    s.y = mouse_y;
    s.buttons = mouse_b;
    s.wheel = mouse_z;
    if (!mouseRing.Push(s))
        mouseChangesDropped.store(true, std::memory_order_release);
}

// No key is being dispatched.
const int NO_DISPATCHED_SHIFTS = -1;
int dispatchedShifts = NO_DISPATCHED_SHIFTS;

AllegroInput allegroInput;
Seam<Input> current(allegroInput);

} // namespace

void AllegroInput::PollMouse()
{
    if (mouse_driver && mouse_needs_poll())
        poll_mouse();
}

bool AllegroInput::ReadMouseChange(MouseState& change)
{
    if (!mouseRing.Pop(change))
        return false;
    readButtons = change.buttons;
    return true;
}

// After a drop, a change the callback queues between the exchange and the
// read of mouse_b is read again at the next poll, behind the newer state;
// only a flood of clicks during a stall of the loop comes to that.
MouseState AllegroInput::ReadMouse()
{
    MouseState s;
    s.x = mouse_x;
    s.y = mouse_y;
    s.wheel = mouse_z;
    if (mouse_callback != QueueMouseChange ||
        mouseChangesDropped.exchange(false, std::memory_order_acq_rel))
        readButtons = mouse_b;
    s.buttons = readButtons;
    return s;
}

bool AllegroInput::KeyPressed()
{
    if (!keyRing.Empty())
        return true;
    return keyboard_driver && keypressed();
}

KeyEvent AllegroInput::ReadKey()
{
    KeyEvent k;
    // Keys Allegro buffered before the queue was installed came first.
    if (keyboard_driver && keypressed()) {
        k.ch = ureadkey(&k.scancode);
        k.shifts = key_shifts;
        return k;
    }
    keyRing.Pop(k);
    return k;
}

int AllegroInput::LiveKeyShifts()
{
    return key_shifts;
}

void AllegroInput::ClearKeys()
{
    if (keyboard_driver)
        clear_keybuf();
    keyRing.Clear();
}

void AllegroInput::PollJoystick()
{
    if (!joystickTried) {
        joystickTried = true;
        joystickReady = install_joystick(JOY_TYPE_AUTODETECT) == 0 && num_joysticks > 0;
    }
    if (joystickReady)
        poll_joystick();
}

int AllegroInput::ReadJoystick()
{
    if (!joystickReady)
        return 0;
    const JOYSTICK_INFO& j = joy[0];
    int bits = 0;
    if (j.num_sticks > 0 && j.stick[0].num_axis > 1) {
        if (j.stick[0].axis[0].d1)
            bits |= JoystickInput::Left;
        if (j.stick[0].axis[0].d2)
            bits |= JoystickInput::Right;
        if (j.stick[0].axis[1].d1)
            bits |= JoystickInput::Up;
        if (j.stick[0].axis[1].d2)
            bits |= JoystickInput::Down;
    }
    if (j.num_buttons > 0 && j.button[0].b)
        bits |= JoystickInput::Button0;
    if (j.num_buttons > 1 && j.button[1].b)
        bits |= JoystickInput::Button1;
    return bits;
}

int AllegroInput::GetDisplaySwitchMode()
{
    return get_display_switch_mode();
}

void AllegroInput::SetDisplaySwitchInCallback(InputCallback cb)
{
    set_display_switch_callback(SWITCH_IN, cb);
}

void AllegroInput::RemoveDisplaySwitchCallback(InputCallback cb)
{
    remove_display_switch_callback(cb);
}

void AllegroInput::SetCloseButtonCallback(InputCallback cb)
{
    set_close_button_callback(cb);
}

Input& GetInput()
{
    return current.Get();
}

void SetInput(Input* input)
{
    current.Set(input);
}

void InstallKeyQueue()
{
    keyboard_ucallback = QueueKey;
}

void RemoveKeyQueue()
{
    if (keyboard_ucallback == QueueKey)
        keyboard_ucallback = nullptr;
}

// From here on the buttons come from the queued changes, starting from the
// state of this moment.
void InstallMouseQueue()
{
    mouseRing.Clear();
    mouseChangesDropped.store(false);
    readButtons = mouse_b;
    mouse_callback = QueueMouseChange;
}

void RemoveMouseQueue()
{
    if (mouse_callback == QueueMouseChange)
        mouse_callback = nullptr;
}

int KeyShifts()
{
    if (dispatchedShifts != NO_DISPATCHED_SHIFTS)
        return dispatchedShifts;
    return GetInput().LiveKeyShifts();
}

KeyShiftsScope::KeyShiftsScope(int shifts) : previous(dispatchedShifts)
{
    dispatchedShifts = shifts;
}

KeyShiftsScope::~KeyShiftsScope()
{
    dispatchedShifts = previous;
}

} // namespace VNX
