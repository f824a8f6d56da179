// The Allegro clock and the choice of the clock in use.
#include "toolkit/platform/clock.h"

#include <allegro.h>

namespace VNX {

namespace {

AllegroClock allegroClock;
Clock* current = &allegroClock;

} // namespace

bool AllegroClock::InstallInt(TimerProc proc, long ms)
{
    if (!timer_driver || !proc)
        return false;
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
    if (ms > 0)
        rest(ms);
}

Clock& GetClock()
{
    return *current;
}

void SetClock(Clock* clock)
{
    current = clock ? clock : &allegroClock;
}

} // namespace VNX
