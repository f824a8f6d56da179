// The logic timers through a scripted clock: slot allocation, the install
// variants and their refusals, and Check/Consume/ResetSkips driven by the
// tick callbacks as the run loop drives them.
#include "toolkit/core/settings.h"
#include "toolkit/core/timer.h"

#include "tests/support/scripted_clock.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <thread>
#include <vector>

namespace {

using clocktest::ScriptedClock;
using VNX::Timer;
using VNX::TIMER_SLOTS;

// Each test starts with every slot free, no ticks and the default limit.
class TimerTest : public testing::Test
{
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }

    static void Clear()
    {
        for (int slot = 0; slot < TIMER_SLOTS; slot++) {
            Timer::counter[slot].store(0);
            Timer::skipped[slot] = 0;
            Timer::rate[slot] = 0;
            Timer::inUse[slot] = false;
        }
        VNX::maxFrameSkip = 5;
    }

    static void Tick(int slot, int times)
    {
        for (int i = 0; i < times; i++)
            Timer::callbacks[slot]();
    }

    // One idle turn of the run loop: handle and consume every slot Check
    // gives, then reset the skips. `handler` runs for each handled tick. A
    // turn that does not end is cut at `guard` ticks.
    static std::vector<int> Turn(const std::function<void(int)>& handler = nullptr,
                                 int guard = 1000)
    {
        std::vector<int> handled;
        int slot;
        while ((slot = Timer::Check()) >= 0 && static_cast<int>(handled.size()) < guard) {
            handled.push_back(slot);
            if (handler)
                handler(slot);
            Timer::Consume(slot);
        }
        Timer::ResetSkips();
        return handled;
    }

    ScriptedClock clock;
};

TEST_F(TimerTest, InstallTakesTheLowestFreeSlotUntilAllEightAreTaken)
{
    for (int i = 0; i < TIMER_SLOTS; i++)
        EXPECT_EQ(Timer::Install(10 + i), i);
    EXPECT_EQ(Timer::Install(10), -1);
    EXPECT_EQ(Timer::InstallEx(50), -1);
    EXPECT_EQ(clock.calls.size(), 8u);

    Timer::Remove(3);
    EXPECT_EQ(Timer::InstallEx(50), 3);
    ASSERT_EQ(clock.calls.size(), 10u);
    EXPECT_EQ(clock.calls[8].kind, ScriptedClock::REMOVE_INT);
    EXPECT_EQ(clock.calls[8].proc, Timer::callbacks[3]);
    EXPECT_EQ(clock.calls[9].kind, ScriptedClock::INSTALL_INT_EX);
    EXPECT_EQ(clock.calls[9].proc, Timer::callbacks[3]);
}

TEST_F(TimerTest, InstallVariantsHandAllegroTheirPeriodsAndRecordTheRate)
{
    struct Case
    {
        std::function<int()> install;
        int slot;
        ScriptedClock::Kind kind;
        long period;
        int rate;
    };
    const Case cases[] = {
        {[] { return Timer::Install(20); }, 0, ScriptedClock::INSTALL_INT, 20, 20},
        {[] { return Timer::InstallEx(50); }, 1, ScriptedClock::INSTALL_INT_EX, 23863, 23863},
        {[] { return Timer::InstallEx(7); }, 2, ScriptedClock::INSTALL_INT_EX, 170454, 170454},
        {[] { return Timer::InstallAt(6, 15); }, 6, ScriptedClock::INSTALL_INT, 15, 15},
        {[] { return Timer::InstallExAt(5, 60); }, 5, ScriptedClock::INSTALL_INT_EX, 19886, 60},
        {[] { return Timer::InstallEx(1193181); }, 3, ScriptedClock::INSTALL_INT_EX, 1, 1},
    };
    for (const Case& c : cases) {
        size_t before = clock.calls.size();
        EXPECT_EQ(c.install(), c.slot);
        ASSERT_EQ(clock.calls.size(), before + 1);
        EXPECT_EQ(clock.calls.back().kind, c.kind) << "slot " << c.slot;
        EXPECT_EQ(clock.calls.back().proc, Timer::callbacks[c.slot]);
        EXPECT_EQ(clock.calls.back().period, c.period) << "slot " << c.slot;
        EXPECT_EQ(Timer::rate[c.slot], c.rate);
        EXPECT_TRUE(Timer::inUse[c.slot]);
    }
}

// A rate of 0 or less has no period, and one above the counter's
// resolution a period of 0: neither may install anything or take a slot,
// and no slot may be installed twice afterwards.
TEST_F(TimerTest, ImpossibleRatesAreRefusedAndLeaveTheSlotsFree)
{
    const std::function<int()> refused[] = {
        [] { return Timer::InstallEx(0); },
        [] { return Timer::InstallEx(-50); },
        [] { return Timer::InstallEx(1193182); },
        [] { return Timer::InstallEx(INT_MAX); },
        [] { return Timer::InstallEx(INT_MIN); },
        [] { return Timer::Install(0); },
        [] { return Timer::Install(-1); },
        [] { return Timer::InstallExAt(0, 0); },
        [] { return Timer::InstallExAt(0, 2000000); },
        [] { return Timer::InstallAt(0, 0); },
        [] { return Timer::InstallAt(-1, 10); },
        [] { return Timer::InstallAt(8, 10); },
        [] { return Timer::InstallExAt(8, 50); },
    };
    for (const auto& install : refused)
        EXPECT_EQ(install(), -1);
    EXPECT_TRUE(clock.calls.empty());
    for (int slot = 0; slot < TIMER_SLOTS; slot++)
        EXPECT_FALSE(Timer::inUse[slot]);

    EXPECT_EQ(Timer::InstallEx(50), 0);
    EXPECT_EQ(Timer::InstallEx(50), 1);
    EXPECT_EQ(clock.installed.size(), 2u);
}

TEST_F(TimerTest, ARefusedTimerLeavesItsSlotAsItWas)
{
    clock.refuse = true;
    EXPECT_EQ(Timer::Install(10), -1);
    EXPECT_EQ(Timer::InstallEx(50), -1);
    EXPECT_FALSE(Timer::inUse[0]);
    EXPECT_EQ(Timer::rate[0], 0);

    clock.refuse = false;
    ASSERT_EQ(Timer::InstallEx(50), 0);
    clock.refuse = true;
    EXPECT_EQ(Timer::InstallExAt(0, 100), -1);
    EXPECT_TRUE(Timer::inUse[0]);
    EXPECT_EQ(Timer::rate[0], 23863);
}

TEST_F(TimerTest, EachSlotsCallbackCountsOnlyItsOwnTicks)
{
    for (int i = 0; i < TIMER_SLOTS; i++)
        ASSERT_EQ(Timer::InstallEx(10 * (i + 1)), i);
    for (int slot = 0; slot < TIMER_SLOTS; slot++)
        Tick(slot, slot + 1);
    for (int slot = 0; slot < TIMER_SLOTS; slot++)
        EXPECT_EQ(Timer::counter[slot].load(), slot + 1) << "slot " << slot;
}

TEST_F(TimerTest, RemoveStopsTheTimerButKeepsTheTicksCounted)
{
    ASSERT_EQ(Timer::InstallEx(50), 0);
    clock.FireAll(3);
    Timer::Remove(0);
    EXPECT_FALSE(clock.Installed(Timer::callbacks[0]));
    EXPECT_FALSE(Timer::inUse[0]);
    EXPECT_EQ(Timer::rate[0], 0);
    clock.FireAll(5);
    EXPECT_EQ(Turn(), std::vector<int>({0, 0, 0}));

    size_t calls = clock.calls.size();
    Timer::Remove(-1);
    Timer::Remove(8);
    Timer::Remove(0); // already free: Allegro is not asked again
    EXPECT_EQ(clock.calls.size(), calls);
}

TEST_F(TimerTest, ATurnHandsOutAtMostTheLimitAndDropsTheRestOfTheBacklog)
{
    struct Case
    {
        int limit;
        int backlog;
        size_t handled;
    };
    // A limit below 1 would drop every backlog and never run a tick: it
    // counts as 1.
    const Case cases[] = {{5, 8, 5}, {5, 3, 3}, {5, 5, 5}, {1, 4, 1}, {0, 4, 1}, {-3, 2, 1}};
    for (const Case& c : cases) {
        VNX::maxFrameSkip = c.limit;
        Tick(0, c.backlog);
        std::vector<int> handled = Turn();
        EXPECT_EQ(handled.size(), c.handled) << "limit " << c.limit << " backlog " << c.backlog;
        EXPECT_EQ(Timer::counter[0].load(), 0);
        EXPECT_EQ(Timer::Check(), -1);
        Timer::ResetSkips();
    }
}

TEST_F(TimerTest, LowerSlotsAreServedFirstAndEachHasItsOwnLimit)
{
    Tick(4, 2);
    Tick(1, 7);
    EXPECT_EQ(Turn(), std::vector<int>({1, 1, 1, 1, 1, 4, 4}));
    EXPECT_EQ(Timer::counter[1].load(), 0);
    EXPECT_EQ(Timer::counter[4].load(), 0);
}

// Handlers slow enough that both timers tick again while each runs: the
// turn still ends after each slot's limit, because a slot that reached it
// stays there (its later ticks are dropped) until ResetSkips.
TEST_F(TimerTest, TicksArrivingDuringAFullTurnAreDroppedUntilResetSkips)
{
    Tick(0, 1);
    Tick(1, 1);
    std::vector<int> handled = Turn([](int) {
        Timer::Tick0();
        Timer::Tick1();
    });
    EXPECT_EQ(handled, std::vector<int>({0, 0, 0, 0, 0, 1, 1, 1, 1, 1}));

    Tick(0, 1);
    for (int i = 0; i < 5; i++) {
        ASSERT_EQ(Timer::Check(), 0);
        Timer::Consume(0);
        Tick(0, 1);
    }
    EXPECT_EQ(Timer::Check(), -1);
    EXPECT_EQ(Timer::skipped[0], 5);
    Tick(0, 2);
    EXPECT_EQ(Timer::Check(), -1);
    EXPECT_EQ(Timer::counter[0].load(), 0);

    Timer::ResetSkips();
    Tick(0, 1);
    EXPECT_EQ(Timer::Check(), 0);
}

// The yielding loop's wait: the check that finds the next tick counts
// toward that turn's limit.
TEST_F(TimerTest, TheCheckThatEndsAWaitCountsTowardTheNextTurn)
{
    clock.onSleep = [] { Tick(2, 1); };
    while (Timer::Check() < 0)
        VNX::GetClock().Sleep(1);
    EXPECT_EQ(clock.sleeps, 1);
    EXPECT_EQ(Timer::skipped[2], 1);
    Timer::Consume(2);
    Tick(2, 9);
    EXPECT_EQ(Turn().size(), 4u);
}

TEST_F(TimerTest, ConsumeTakesOneTickAndNeverGoesBelowZero)
{
    Tick(3, 2);
    for (int slot : {-1, 8, INT_MIN, INT_MAX, 0})
        Timer::Consume(slot);
    EXPECT_EQ(Timer::counter[3].load(), 2);
    EXPECT_EQ(Timer::counter[0].load(), 0);
    Timer::Consume(3);
    EXPECT_EQ(Timer::counter[3].load(), 1);
    Timer::Consume(3);
    Timer::Consume(3);
    EXPECT_EQ(Timer::counter[3].load(), 0);
}

// Ticks from another thread while the loop consumes: none is lost or
// counted twice.
TEST_F(TimerTest, NoTickIsLostBetweenTheTimerThreadAndTheLoop)
{
    const int kTicks = 200000;
    VNX::maxFrameSkip = INT_MAX;
    std::atomic<bool> done(false);
    std::thread timerThread([&] {
        for (int i = 0; i < kTicks; i++)
            Timer::Tick6();
        done.store(true);
    });
    long handled = 0;
    while (!done.load() || Timer::counter[6].load() > 0) {
        int slot = Timer::Check();
        if (slot < 0)
            continue;
        handled++;
        Timer::Consume(slot);
        Timer::ResetSkips();
    }
    timerThread.join();
    EXPECT_EQ(handled, kTicks);
}

} // namespace
