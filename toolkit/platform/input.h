// Input: what the run loop reads from the keyboard, the mouse and the
// joystick, and the two window callbacks it registers (display switched
// back in, window close button), behind one small interface. The Allegro
// input is the default; headless tests put a scripted one in its place,
// since Allegro's keyboard and mouse cannot be installed without a display.
// Timers and the 1 ms sleep of the yielding loop are the clock's
// (toolkit/platform/clock.h).
//
// Keys: Allegro's key_shifts is live, while the loop reads the key queue
// once per logic tick, up to a tick after the key was pressed. The Allegro
// input therefore keeps a queue of its own, filled from Allegro's keyboard
// callback on Allegro's input thread, in which every key carries the shift
// state of the moment it was queued. KeyShifts() gives widgets that state
// while the key is being dispatched.
//
// Mouse buttons: mouse_b is a state, and a press released before the next
// poll never shows in it. Allegro's mouse callback sees every change, so
// the Allegro input queues the state after each button change, with the
// position where it happened, and the poll takes the changes in order
// before the state of the moment.
#ifndef VORNIX_PLATFORM_INPUT_H
#define VORNIX_PLATFORM_INPUT_H

namespace VNX {

// Keys the queue holds; a key pressed while it is full is dropped, as
// Allegro's own buffer does.
const int KEY_QUEUE_SIZE = 64;

// Button changes the queue holds between two polls; see
// AllegroInput::ReadMouse for what happens when it is full.
const int MOUSE_QUEUE_SIZE = 64;

struct MouseState
{
    int x = 0;
    int y = 0;
    // 1 left, 2 right, 4 middle.
    int buttons = 0;
    int wheel = 0;
};

struct KeyEvent
{
    // The character (0 for a key without one), Allegro's scancode and
    // key_shifts as they were when the key was queued.
    int ch = 0;
    int scancode = 0;
    int shifts = 0;
};

// The joystick inputs the keyboard poll turns into keys: stick 0 of
// joystick 0 and its first two buttons.
namespace JoystickInput {
enum : int { Left = 0x1, Right = 0x2, Up = 0x4, Down = 0x8, Button0 = 0x10, Button1 = 0x20 };
} // namespace JoystickInput

// A callback without arguments, called on Allegro's own thread.
typedef void (*InputCallback)();

class Input
{
public:
    virtual ~Input() = default;

    // Brings the mouse state up to date where the driver needs polling.
    virtual void PollMouse() = 0;
    // The oldest button change not read yet: the state right after a
    // button went down or up, at the position where it did. False when
    // none waits.
    virtual bool ReadMouseChange(MouseState& change) = 0;
    // The position and wheel now, and the buttons as the last change read
    // left them.
    virtual MouseState ReadMouse() = 0;
    // A key is waiting.
    virtual bool KeyPressed() = 0;
    // The oldest waiting key, taken from the queue; all zero when none.
    virtual KeyEvent ReadKey() = 0;
    // key_shifts now.
    virtual int LiveKeyShifts() = 0;
    // Drops every waiting key. Allegro's clear_keybuf cannot do it here:
    // the keys wait in this queue, not in Allegro's buffer.
    virtual void ClearKeys() = 0;
    virtual void PollJoystick() = 0;
    // The JoystickInput bits active at the last poll; 0 without a joystick.
    virtual int ReadJoystick() = 0;
    virtual int GetDisplaySwitchMode() = 0;
    // Called when the program's display is switched back in.
    virtual void SetDisplaySwitchInCallback(InputCallback cb) = 0;
    virtual void RemoveDisplaySwitchCallback(InputCallback cb) = 0;
    // NULL removes it.
    virtual void SetCloseButtonCallback(InputCallback cb) = 0;
};

// Allegro's keyboard, mouse and joystick. Each call does nothing (and reads
// nothing) while its module is not installed. The joystick is installed on
// its first poll, since only the loop's joystick option needs it.
class AllegroInput : public Input
{
public:
    // Only a driver that needs it is polled: poll_mouse switches Allegro
    // into polling mode for good, after which the mouse state and the
    // callback change only inside poll_mouse, and a press released before
    // the next poll is lost (measured on X11).
    void PollMouse() override;
    bool ReadMouseChange(MouseState& change) override;
    // A change that finds the queue full is dropped (and so is every one
    // after it until the poll makes room); the next ReadMouse then takes
    // the buttons from mouse_b, so the latest state still wins. Without
    // the queue installed, the buttons are mouse_b.
    MouseState ReadMouse() override;
    bool KeyPressed() override;
    KeyEvent ReadKey() override;
    int LiveKeyShifts() override;
    // Allegro's own buffer too: clear_keybuf alone leaves the queue.
    void ClearKeys() override;
    void PollJoystick() override;
    int ReadJoystick() override;
    int GetDisplaySwitchMode() override;
    void SetDisplaySwitchInCallback(InputCallback cb) override;
    void RemoveDisplaySwitchCallback(InputCallback cb) override;
    void SetCloseButtonCallback(InputCallback cb) override;

private:
    bool joystickTried = false;
    bool joystickReady = false;
};

// The input in use: the Allegro input unless SetInput gave another.
Input& GetInput();
// input is not owned and must outlive its use; NULL restores Allegro's.
void SetInput(Input* input);

// Routes Allegro's keyboard into the queue of the Allegro input. Called
// once the keyboard is installed; keys Allegro buffered before are still
// read, with the shift state of the moment they are read.
void InstallKeyQueue();
// Gives the keyboard back to Allegro's own buffer.
void RemoveKeyQueue();
// Routes Allegro's mouse callback into the change queue of the Allegro
// input. Called once the mouse is installed.
void InstallMouseQueue();
void RemoveMouseQueue();

// The shift state that belongs to the key being dispatched (see
// KeyShiftsScope), else the live one. Widgets read Shift here, not from
// key_shifts.
int KeyShifts();

// While it exists, KeyShifts() answers shifts: the loop holds one around
// the dispatch of each key.
class KeyShiftsScope
{
public:
    explicit KeyShiftsScope(int shifts);
    ~KeyShiftsScope();
    KeyShiftsScope(const KeyShiftsScope&) = delete;
    KeyShiftsScope& operator=(const KeyShiftsScope&) = delete;

private:
    int previous;
};

} // namespace VNX

#endif
