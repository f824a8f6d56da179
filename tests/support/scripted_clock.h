// A clock for headless tests: it records every timer install and removal
// instead of calling Allegro (whose timer cannot run without a system
// driver), can refuse installs, and fires the installed callbacks when a
// test says so, on the test's own thread. While one exists it is the clock
// in use (VNX::SetClock); its destructor puts the Allegro clock back.
#ifndef CARSETUP_TESTS_SUPPORT_SCRIPTED_CLOCK_H
#define CARSETUP_TESTS_SUPPORT_SCRIPTED_CLOCK_H
#include "toolkit/platform/clock.h"

#include <functional>
#include <map>
#include <vector>

namespace clocktest {

class ScriptedClock : public VNX::Clock
{
public:
    enum Kind { INSTALL_INT, INSTALL_INT_EX, REMOVE_INT };
    struct Call
    {
        Kind kind;
        VNX::TimerProc proc;
        long period; // ms or timer counts; 0 for a removal
    };

    ScriptedClock();
    ~ScriptedClock() override;
    ScriptedClock(const ScriptedClock&) = delete;
    ScriptedClock& operator=(const ScriptedClock&) = delete;

    bool InstallInt(VNX::TimerProc proc, long ms) override;
    bool InstallIntEx(VNX::TimerProc proc, long counts) override;
    void RemoveInt(VNX::TimerProc proc) override;
    // Counts the call and runs onSleep (if set) instead of sleeping.
    void Sleep(int ms) override;

    // Calls every installed callback `times` times, lowest address first.
    void FireAll(int times = 1);
    bool Installed(VNX::TimerProc proc) const { return installed.count(proc) != 0; }

    std::vector<Call> calls;
    // Installed callbacks and their periods as the last install gave them.
    std::map<VNX::TimerProc, long> installed;
    // Installs fail while this is set (Allegro refusing a timer).
    bool refuse = false;
    int sleeps = 0;
    int sleptMs = 0;
    std::function<void()> onSleep;
};

} // namespace clocktest

#endif
