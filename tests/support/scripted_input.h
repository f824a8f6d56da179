// Input for headless tests: the mouse, keys and joystick a test sets, the
// button changes and keys queued in order as Allegro's callbacks queue
// them, and the window callbacks the loop registers, recorded so the test
// can call them as Allegro's thread would. While one exists it is the input in use
// (VNX::SetInput); its destructor puts the Allegro input back.
#ifndef CARSETUP_TESTS_SUPPORT_SCRIPTED_INPUT_H
#define CARSETUP_TESTS_SUPPORT_SCRIPTED_INPUT_H
#include "toolkit/platform/input.h"

#include <deque>
#include <vector>

namespace inputtest {

class ScriptedInput : public VNX::Input
{
public:
    ScriptedInput();
    ~ScriptedInput() override;
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    void PollMouse() override { ++mousePolls; }
    bool ReadMouseChange(VNX::MouseState& change) override;
    VNX::MouseState ReadMouse() override { return mouse; }
    bool KeyPressed() override { return !keys.empty(); }
    VNX::KeyEvent ReadKey() override;
    int LiveKeyShifts() override { return liveShifts; }
    void ClearKeys() override
    {
        keys.clear();
        ++keyClears;
    }
    void PollJoystick() override { ++joystickPolls; }
    int ReadJoystick() override { return joystick; }
    int GetDisplaySwitchMode() override { return switchMode; }
    void SetDisplaySwitchInCallback(VNX::InputCallback cb) override;
    void RemoveDisplaySwitchCallback(VNX::InputCallback cb) override;
    void SetCloseButtonCallback(VNX::InputCallback cb) override { closeCallback = cb; }

    // Queues a key as the keyboard callback would, shifts taken now.
    void Key(int ch, int scancode, int shifts = 0);
    void MoveMouse(int x, int y);
    // Queues the change where the pointer is, as Allegro's mouse callback
    // does, and sets the state: several calls before one tick make a press
    // and its release between two polls.
    void SetButtons(int buttons);
    // What Allegro does when the window's close button is pressed or the
    // display comes back: calls what the loop registered, if anything.
    void PressCloseButton();
    void SwitchIn();

    // The state now; the changes not read yet, oldest first.
    VNX::MouseState mouse;
    std::deque<VNX::MouseState> mouseChanges;
    std::deque<VNX::KeyEvent> keys;
    int liveShifts = 0;
    // JoystickInput bits.
    int joystick = 0;
    int switchMode;
    VNX::InputCallback closeCallback = nullptr;
    std::vector<VNX::InputCallback> switchInCallbacks;
    int mousePolls = 0;
    int keyClears = 0;
    int joystickPolls = 0;
};

} // namespace inputtest

#endif
