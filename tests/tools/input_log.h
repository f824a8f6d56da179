// InputLog: the input the demo programs run on. It passes every call on to
// the input that was in use (Allegro's) and logs what the program's polls
// have taken, so that a test can hold a button exactly until the program
// has seen it and knows when two presses are too far apart to pair:
//
//   dclick wait     a press waits for a second one to make a double click
//   dclick idle     no press waits any more: the double click came, or the
//                   wait ran out
//   mouse B X Y     a button change has been handled: the buttons after it
//                   (1 left, 2 right, 4 middle) and where it happened
//   at X Y          a poll found the pointer somewhere else than the last
//                   one: the moves a demo has seen
//   close button    the window's close button was pressed (the window
//                   manager's close request); the run loop acts on it in
//                   its next turn
//
// A poll hands a change on to the widgets before it asks for the next one,
// so a change is logged at the input's next call, once it has been handled.
// The double-click line of that moment comes first: once a test sees the
// line of a press, the wait that press started is in the log already.
#ifndef CARSETUP_TESTS_TOOLS_INPUT_LOG_H
#define CARSETUP_TESTS_TOOLS_INPUT_LOG_H

#include "tests/tools/demo_log.h"
#include "toolkit/core/dialog.h"
#include "toolkit/platform/input.h"

#include <atomic>
#include <cstdio>

namespace demo {

class InputLog : public VNX::Input
{
public:
    explicit InputLog(VNX::Input& inner) : inner(inner) {}

    void PollMouse() override
    {
        Flush();
        inner.PollMouse();
    }
    bool ReadMouseChange(VNX::MouseState& change) override
    {
        Flush();
        if (!inner.ReadMouseChange(change))
            return false;
        std::snprintf(pending, sizeof pending, "mouse %d %d %d", change.buttons, change.x,
                      change.y);
        return true;
    }
    VNX::MouseState ReadMouse() override
    {
        Flush();
        const VNX::MouseState now = inner.ReadMouse();
        if (now.x != at.x || now.y != at.y) {
            at = now;
            Log("at %d %d", now.x, now.y);
        }
        return now;
    }
    bool KeyPressed() override
    {
        Flush();
        return inner.KeyPressed();
    }
    VNX::KeyEvent ReadKey() override { return inner.ReadKey(); }
    int LiveKeyShifts() override { return inner.LiveKeyShifts(); }
    void ClearKeys() override { inner.ClearKeys(); }
    void PollJoystick() override { inner.PollJoystick(); }
    int ReadJoystick() override { return inner.ReadJoystick(); }
    int GetDisplaySwitchMode() override { return inner.GetDisplaySwitchMode(); }
    void SetDisplaySwitchInCallback(VNX::InputCallback cb) override
    {
        inner.SetDisplaySwitchInCallback(cb);
    }
    void RemoveDisplaySwitchCallback(VNX::InputCallback cb) override
    {
        inner.RemoveDisplaySwitchCallback(cb);
    }
    // The callback runs on Allegro's thread, where no line is written: it
    // only raises a flag, and the next call on the program's thread logs.
    void SetCloseButtonCallback(VNX::InputCallback cb) override
    {
        closeCallback = cb;
        inner.SetCloseButtonCallback(cb ? OnCloseButton : nullptr);
    }

private:
    // "mouse -2147483648 -2147483648 -2147483648" and its terminator.
    static const int LINE_SIZE = 48;

    static VNX::InputCallback closeCallback;
    static std::atomic<bool> closePressed;

    static void OnCloseButton()
    {
        closePressed.store(true);
        if (closeCallback)
            closeCallback();
    }

    VNX::Input& inner;
    char pending[LINE_SIZE] = "";
    // Where the last poll found the pointer; no poll has yet.
    VNX::MouseState at = {-1, -1, 0, 0};
    bool waiting = false;

    void Flush()
    {
        if (closePressed.exchange(false))
            Log("close button");
        const bool now = VNX::doubleClickState != VNX::DCLICK_IDLE;
        if (now != waiting) {
            waiting = now;
            Log(now ? "dclick wait" : "dclick idle");
        }
        if (pending[0]) {
            Log("%s", pending);
            pending[0] = '\0';
        }
    }
};

inline VNX::InputCallback InputLog::closeCallback = nullptr;
inline std::atomic<bool> InputLog::closePressed{false};

} // namespace demo

#endif
