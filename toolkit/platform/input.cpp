// The Allegro input, its key queue, and the choice of the input in use.
#include "toolkit/platform/input.h"
#include "toolkit/platform/seam.h"

#include <allegro.h>

#include <atomic>

namespace VNX {

namespace {

// A ring of KEY_QUEUE_SIZE slots, one free, written only by Allegro's
// keyboard callback and read only by the program's thread. Each side moves
// its own index after touching the slot, so neither ever sees a half-made
// entry.
KeyEvent keyRing[KEY_QUEUE_SIZE];
std::atomic<int> ringHead{0};
std::atomic<int> ringTail{0};

int NextSlot(int i)
{
    return (i + 1) % KEY_QUEUE_SIZE;
}

bool RingEmpty()
{
    return ringHead.load(std::memory_order_acquire) == ringTail.load(std::memory_order_acquire);
}

// Allegro's Unicode keyboard callback. Answering 0 with the scancode set to
// 0 keeps the key out of Allegro's own buffer (measured on X11), so every
// key is in exactly one of the two queues.
int QueueKey(int key, int* scancode)
{
    const int head = ringHead.load(std::memory_order_relaxed);
    const int next = NextSlot(head);
    if (next != ringTail.load(std::memory_order_acquire)) {
        keyRing[head].ch = key;
        keyRing[head].scancode = *scancode;
        keyRing[head].shifts = key_shifts;
        ringHead.store(next, std::memory_order_release);
    }
    *scancode = 0;
    return 0;
}

// No key is being dispatched.
const int NO_DISPATCHED_SHIFTS = -1;
int dispatchedShifts = NO_DISPATCHED_SHIFTS;

AllegroInput allegroInput;
Seam<Input> current(allegroInput);

} // namespace

void AllegroInput::PollMouse()
{
    if (mouse_driver)
        poll_mouse();
}

MouseState AllegroInput::ReadMouse()
{
    MouseState s;
    s.x = mouse_x;
    s.y = mouse_y;
    s.buttons = mouse_b;
    s.wheel = mouse_z;
    return s;
}

bool AllegroInput::KeyPressed()
{
    if (!RingEmpty())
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
    if (RingEmpty())
        return k;
    const int tail = ringTail.load(std::memory_order_relaxed);
    k = keyRing[tail];
    ringTail.store(NextSlot(tail), std::memory_order_release);
    return k;
}

int AllegroInput::LiveKeyShifts()
{
    return key_shifts;
}

// Only the reading side moves the tail, so emptying the ring is setting the
// tail to the head; a key the callback adds meanwhile is either dropped with
// the others or stays whole.
void AllegroInput::ClearKeys()
{
    if (keyboard_driver)
        clear_keybuf();
    ringTail.store(ringHead.load(std::memory_order_acquire), std::memory_order_release);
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
