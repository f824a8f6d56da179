// The eight logic timer slots: install and remove through the clock, and
// the frame-skip limit of Check.
#include "toolkit/core/timer.h"

#include "toolkit/core/settings.h"

namespace VNX {

// A callback must be a plain increment: no call into a lock or the
// allocator may hide behind the atomic.
static_assert(std::atomic<int>::is_always_lock_free, "tick counters must be lock-free");

std::atomic<int> Timer::counter[TIMER_SLOTS];
int Timer::skipped[TIMER_SLOTS];
int Timer::rate[TIMER_SLOTS];
bool Timer::inUse[TIMER_SLOTS];

const TimerProc Timer::callbacks[TIMER_SLOTS] = {Tick0, Tick1, Tick2, Tick3,
                                                 Tick4, Tick5, Tick6, Tick7};

namespace {

bool ValidSlot(int slot)
{
    return slot >= 0 && slot < TIMER_SLOTS;
}

// The period in timer counts for hz ticks a second; 0 when there is no
// such period (a rate above the counter's resolution would give 0, which
// Allegro cannot time).
long CountsFor(int hz)
{
    if (hz < 1 || hz > TIMER_COUNTS_PER_SECOND)
        return 0;
    return TIMER_COUNTS_PER_SECOND / hz;
}

int FreeSlot()
{
    for (int slot = 0; slot < TIMER_SLOTS; slot++)
        if (!Timer::inUse[slot])
            return slot;
    return -1;
}

int Take(int slot, bool installed, int period)
{
    if (!installed)
        return -1;
    Timer::inUse[slot] = true;
    Timer::rate[slot] = period;
    return slot;
}

} // namespace

void Timer::Init() {}

int Timer::Install(int ms)
{
    int slot = FreeSlot();
    if (slot < 0 || ms < 1)
        return -1;
    return Take(slot, GetClock().InstallInt(callbacks[slot], ms), ms);
}

int Timer::InstallEx(int hz)
{
    int slot = FreeSlot();
    long counts = CountsFor(hz);
    if (slot < 0 || counts == 0)
        return -1;
    return Take(slot, GetClock().InstallIntEx(callbacks[slot], counts), static_cast<int>(counts));
}

int Timer::InstallAt(int slot, int ms)
{
    if (!ValidSlot(slot) || ms < 1)
        return -1;
    return Take(slot, GetClock().InstallInt(callbacks[slot], ms), ms);
}

int Timer::InstallExAt(int slot, int hz)
{
    long counts = CountsFor(hz);
    if (!ValidSlot(slot) || counts == 0)
        return -1;
    return Take(slot, GetClock().InstallIntEx(callbacks[slot], counts), hz);
}

void Timer::Remove(int slot)
{
    if (!ValidSlot(slot))
        return;
    if (inUse[slot])
        GetClock().RemoveInt(callbacks[slot]);
    inUse[slot] = false;
    rate[slot] = 0;
}

// Once a slot has handed out its limit in a turn, every later tick of that
// turn is dropped, and the count stays at the limit until ResetSkips:
// starting it again would serve the ticks that a slow handler lets pile up
// during the turn, and the turn might never end.
int Timer::Check()
{
    int limit = maxFrameSkip < MIN_FRAME_SKIP ? MIN_FRAME_SKIP : maxFrameSkip;
    for (int slot = 0; slot < TIMER_SLOTS; slot++) {
        if (counter[slot].load() <= 0)
            continue;
        if (skipped[slot] < limit) {
            skipped[slot]++;
            return slot;
        }
        counter[slot].store(0);
    }
    return -1;
}

void Timer::Consume(int slot)
{
    if (!ValidSlot(slot))
        return;
    // Only the timer thread adds, concurrently; the exchange keeps its
    // increments and never takes the counter below 0.
    int ticks = counter[slot].load();
    while (ticks > 0 && !counter[slot].compare_exchange_weak(ticks, ticks - 1)) {
    }
}

void Timer::ResetSkips()
{
    for (int slot = 0; slot < TIMER_SLOTS; slot++)
        skipped[slot] = 0;
}

void Timer::Tick0()
{
    counter[0].fetch_add(1);
}
void Timer::Tick1()
{
    counter[1].fetch_add(1);
}
void Timer::Tick2()
{
    counter[2].fetch_add(1);
}
void Timer::Tick3()
{
    counter[3].fetch_add(1);
}
void Timer::Tick4()
{
    counter[4].fetch_add(1);
}
void Timer::Tick5()
{
    counter[5].fetch_add(1);
}
void Timer::Tick6()
{
    counter[6].fetch_add(1);
}
void Timer::Tick7()
{
    counter[7].fetch_add(1);
}

} // namespace VNX
