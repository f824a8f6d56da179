/*
 * Feeds the toolkit input from queues and plain fields that a test fills. Key and SetButtons
 * append at the back, ReadKey and ReadMouseChange take from the front, and registered callbacks
 * run only when the test calls PressCloseButton or SwitchIn.
 */
#include "tests/support/scripted_input.h"

#include <allegro.h>

#include <algorithm>

namespace inputtest {

ScriptedInput::ScriptedInput() : switchMode(SWITCH_BACKGROUND)
{
    VNX::SetInput(this);
}

ScriptedInput::~ScriptedInput()
{
    VNX::SetInput(nullptr);
}

VNX::KeyEvent ScriptedInput::ReadKey()
{
    VNX::KeyEvent k;
    // An empty queue gives a default event at once instead of waiting for a key.
    if (keys.empty())
        return k;
    k = keys.front();
    keys.pop_front();
    return k;
}

void ScriptedInput::SetDisplaySwitchInCallback(VNX::InputCallback cb)
{
    switchInCallbacks.push_back(cb);
}

void ScriptedInput::RemoveDisplaySwitchCallback(VNX::InputCallback cb)
{
    switchInCallbacks.erase(std::remove(switchInCallbacks.begin(), switchInCallbacks.end(), cb),
                            switchInCallbacks.end());
}

void ScriptedInput::Key(int ch, int scancode, int shifts)
{
    VNX::KeyEvent k;
    k.ch = ch;
    k.scancode = scancode;
    k.shifts = shifts;
    keys.push_back(k);
}

bool ScriptedInput::ReadMouseChange(VNX::MouseState& change)
{
    if (mouseChanges.empty())
        return false;
    change = mouseChanges.front();
    mouseChanges.pop_front();
    return true;
}

void ScriptedInput::SetButtons(int buttons)
{
    mouse.buttons = buttons;
    // Queues a copy, so a later MoveMouse does not alter it: a press at (10, 20) keeps that
    // position after a move to (30, 40).
    mouseChanges.push_back(mouse);
}

void ScriptedInput::MoveMouse(int x, int y)
{
    mouse.x = x;
    mouse.y = y;
}

void ScriptedInput::PressCloseButton()
{
    if (closeCallback)
        closeCallback();
}

void ScriptedInput::SwitchIn()
{
    for (VNX::InputCallback cb : switchInCallbacks)
        cb();
}

} // namespace inputtest
