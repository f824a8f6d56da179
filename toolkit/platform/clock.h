// The clock: the calls the logic timers make into Allegro's timer module
// (periodic callbacks) and the short sleep of a yielding run loop, behind
// one small interface. The Allegro clock is the default; tests put a
// scripted one in its place, because Allegro's timer cannot be installed
// without a system driver.
#ifndef VORNIX_PLATFORM_CLOCK_H
#define VORNIX_PLATFORM_CLOCK_H

namespace VNX {

// Allegro's timer counts per second: install_int_ex takes its period in
// these.
const long TIMER_COUNTS_PER_SECOND = 1193181L;

// A timer callback: called on the timer's own thread.
typedef void (*TimerProc)();

class Clock
{
public:
    virtual ~Clock() = default;

    // Calls proc every ms milliseconds (install_int); a proc already
    // installed only gets the new period. False when the timer is refused.
    virtual bool InstallInt(TimerProc proc, long ms) = 0;
    // The same with the period in timer counts (install_int_ex).
    virtual bool InstallIntEx(TimerProc proc, long counts) = 0;
    // After this returns, proc is not called again (remove_int).
    virtual void RemoveInt(TimerProc proc) = 0;
    // Blocks the program's thread for about ms milliseconds.
    virtual void Sleep(int ms) = 0;
};

// Allegro's timer module. It refuses every timer until install_timer has
// run: install_int would otherwise install the module itself, which
// crashes without a system driver.
class AllegroClock : public Clock
{
public:
    bool InstallInt(TimerProc proc, long ms) override;
    bool InstallIntEx(TimerProc proc, long counts) override;
    void RemoveInt(TimerProc proc) override;
    void Sleep(int ms) override;
};

// The clock in use: the Allegro clock unless SetClock gave another.
Clock& GetClock();
// clock is not owned and must outlive its use; NULL restores the Allegro
// clock.
void SetClock(Clock* clock);

} // namespace VNX

#endif
