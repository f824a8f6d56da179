// Timer: eight logic timer slots. Each slot's callback (Tick0-Tick7) only
// counts ticks; the root dialog's run loop polls the counts with Check,
// handles each tick it is given and takes it away with Consume, and ends
// its turn with ResetSkips. Check hands out at most maxFrameSkip ticks of a
// slot per turn and drops the rest of a longer backlog, so a slow machine
// skips frames instead of falling behind.
//
// The callbacks run on Allegro's timer thread: the counters are atomic and
// are the only state that thread touches. Everything else belongs to the
// program's thread.
#ifndef VORNIX_CORE_TIMER_H
#define VORNIX_CORE_TIMER_H

#include "toolkit/platform/clock.h"

#include <atomic>

namespace VNX {

const int TIMER_SLOTS = 8;

class Timer
{
public:
    // Ticks that arrived and are not yet consumed.
    static std::atomic<int> counter[TIMER_SLOTS];
    // Ticks handed out by Check since the last ResetSkips; it stops at the
    // frame-skip limit.
    static int skipped[TIMER_SLOTS];
    // The period asked for at the last install (ms, timer counts, or Hz
    // for InstallExAt); 0 once removed. Only inUse says whether the slot
    // is taken.
    static int rate[TIMER_SLOTS];
    static bool inUse[TIMER_SLOTS];

    Timer() = delete;

    // Called once after Allegro's timer module is installed. Timer
    // callbacks need no locked memory here, so there is nothing to do.
    static void Init();

    // Install a timer on the lowest free slot: every ms milliseconds, or
    // hz times a second (period TIMER_COUNTS_PER_SECOND / hz counts). The
    // slot, or -1 when all slots are taken, the rate is impossible (ms or hz
    // below 1, hz above TIMER_COUNTS_PER_SECOND) or the clock refuses.
    static int Install(int ms);
    static int InstallEx(int hz);
    // Install (or re-time) the given slot whether or not it is taken. The
    // slot, or -1 for a slot outside 0-7, an impossible rate or a refusal;
    // a refused slot keeps its state.
    static int InstallAt(int slot, int ms);
    static int InstallExAt(int slot, int hz);
    // Stops the slot's ticks and frees it; ticks already counted stay and
    // are still handed out. A slot outside 0-7 is ignored.
    static void Remove(int slot);

    // The lowest slot with a tick to handle, or -1.
    static int Check();
    // Takes one tick of the slot away; -1, another slot outside 0-7 or a
    // slot without ticks is left alone.
    static void Consume(int slot);
    static void ResetSkips();

    static void Tick0();
    static void Tick1();
    static void Tick2();
    static void Tick3();
    static void Tick4();
    static void Tick5();
    static void Tick6();
    static void Tick7();

    // The callback of each slot.
    static const TimerProc callbacks[TIMER_SLOTS];
};

} // namespace VNX

#endif
