// The Allegro clock and the choice of the clock in use.
#include "toolkit/platform/clock.h"
#include "toolkit/platform/seam.h"

#include <allegro.h>

namespace VNX {

namespace {

AllegroClock allegroClock;
// Declared after allegroClock, which it is built from: objects in one file are constructed in the
// order written.
Seam<Clock> current(allegroClock);

} // namespace

bool AllegroClock::InstallInt(TimerProc proc, long ms)
{
    if (!timer_driver || !proc)
        return false;
    // Allegro returns 0 on success and a negative value when no timer slot is free.
    return install_int(proc, ms) >= 0;
}

bool AllegroClock::InstallIntEx(TimerProc proc, long counts)
{
    if (!timer_driver || !proc)
        return false;
    return install_int_ex(proc, counts) >= 0;
}

void AllegroClock::RemoveInt(TimerProc proc)
{
    if (timer_driver && proc)
        remove_int(proc);
}

void AllegroClock::Sleep(int ms)
{
    // Zero or a negative ms returns at once, without calling rest.
    if (ms > 0)
        rest(ms);
}

Clock& GetClock()
{
    return current.Get();
}

void SetClock(Clock* clock)
{
    current.Set(clock);
}

} // namespace VNX
