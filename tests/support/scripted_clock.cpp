/*
 * Replaces the toolkit's clock for as long as the object lives, logging timer calls and adding up
 * sleeps without waiting. Installed callbacks run only when FireAll is called, whatever their
 * interval.
 */
#include "tests/support/scripted_clock.h"

namespace clocktest {

ScriptedClock::ScriptedClock()
{
    VNX::SetClock(this);
}

ScriptedClock::~ScriptedClock()
{
    VNX::SetClock(nullptr);
}

bool ScriptedClock::InstallInt(VNX::TimerProc proc, long ms)
{
    // Logged before the refusal, so failed attempts show up too.
    calls.push_back({INSTALL_INT, proc, ms});
    if (refuse)
        return false;
    // Installing a callback again replaces its interval; it still fires once per round.
    installed[proc] = ms;
    return true;
}

bool ScriptedClock::InstallIntEx(VNX::TimerProc proc, long counts)
{
    calls.push_back({INSTALL_INT_EX, proc, counts});
    if (refuse)
        return false;
    installed[proc] = counts;
    return true;
}

void ScriptedClock::RemoveInt(VNX::TimerProc proc)
{
    calls.push_back({REMOVE_INT, proc, 0});
    installed.erase(proc);
}

void ScriptedClock::Sleep(int ms)
{
    sleeps++;
    // Added before the hook runs, so that the hook sees a total including this sleep.
    sleptMs += ms;
    if (onSleep)
        onSleep();
}

void ScriptedClock::FireAll(int times)
{
    // A copy: a callback may not change the map, but a test's hook might.
    std::map<VNX::TimerProc, long> now = installed;
    for (int i = 0; i < times; i++)
        for (const auto& entry : now)
            entry.first();
}

} // namespace clocktest
