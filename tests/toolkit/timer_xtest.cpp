// The logic timers on Allegro's real timer module (X11 system driver):
// the Allegro clock refuses timers until the module is installed, then
// the callbacks deliver ticks that the loop's Check and Consume take.
// Waits are bounded; no rate or time is asserted.
#include "toolkit/core/settings.h"
#include "toolkit/core/timer.h"

#include <allegro.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

namespace {

using VNX::Timer;

// Upper bound of every wait for ticks, in 1 ms sleeps.
const int kMaxWaitMs = 5000;

class TimerX : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr);
        ASSERT_EQ(install_allegro(SYSTEM_AUTODETECT, &errno, atexit), 0);
    }
};

// Runs turns of the loop (Check, Consume, ResetSkips, sleeping while
// nothing is pending) until `wanted` ticks of slot were handled or the
// wait is over; the number handled.
int HandleTicks(int slot, int wanted)
{
    int handled = 0;
    for (int waited = 0; handled < wanted && waited < kMaxWaitMs;) {
        int s;
        while ((s = Timer::Check()) >= 0) {
            if (s == slot)
                handled++;
            Timer::Consume(s);
        }
        Timer::ResetSkips();
        VNX::GetClock().Sleep(1);
        waited++;
    }
    return handled;
}

// Without the module install_int would install it itself; the toolkit
// installs it at start-up, and nothing may be timed before that.
TEST_F(TimerX, TimersAreRefusedUntilTheTimerModuleIsInstalled)
{
    ASSERT_EQ(timer_driver, nullptr);
    EXPECT_EQ(Timer::InstallEx(100), -1);
    EXPECT_EQ(Timer::Install(10), -1);
    EXPECT_FALSE(Timer::inUse[0]);

    ASSERT_EQ(install_timer(), 0);
    Timer::Init();
    int slot = Timer::InstallEx(100);
    EXPECT_EQ(slot, 0);
    Timer::Remove(slot);
}

TEST_F(TimerX, RealTicksReachTheLoopUntilTheTimerIsRemoved)
{
    ASSERT_EQ(install_timer(), 0);
    int logic = Timer::InstallEx(VNX::logicFrameRate);
    int other = Timer::Install(10);
    ASSERT_GE(logic, 0);
    ASSERT_GE(other, 0);
    ASSERT_NE(logic, other);

    EXPECT_GE(HandleTicks(logic, 3), 3);
    EXPECT_GE(HandleTicks(other, 3), 3);

    Timer::Remove(logic);
    Timer::Remove(other);
    EXPECT_FALSE(Timer::inUse[logic]);
    EXPECT_FALSE(Timer::inUse[other]);
    // Removed: the callbacks are not called again.
    int before = Timer::counter[logic].load();
    rest(50);
    EXPECT_EQ(Timer::counter[logic].load(), before);
}

} // namespace
