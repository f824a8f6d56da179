/*
 * Drives a dialog's run loop from its own sleeps. Execute and Popup keep the running dialogs on a
 * stack; when the loop sleeps for 1 ms, the hook LoopRun puts on the clock calls the test's script
 * and then fires the timer callbacks, so input is ready before the ticks arrive. Probe handlers
 * call the Widget version first and report through Note, whose log EventsOf and Has search.
 */
#include "tests/support/loop_fixtures.h"

#include "toolkit/core/settings.h"

#include <algorithm>

namespace looptest {

// The initializers copy the globals before the body overwrites them. Members and globals share
// names, so the VNX:: prefix is what tells them apart.
LoopSettings::LoopSettings()
    : yield(VNX::yield), showMouse(VNX::showMouse), useKeyboard(VNX::useKeyboard),
      useJoystick(VNX::useJoystick), unlimitedFrameRate(VNX::unlimitedFrameRate),
      useVideoMemory(VNX::useVideoMemory), guiSound(VNX::guiSound),
      logicFrameRate(VNX::logicFrameRate), doubleClickDelay(VNX::doubleClickDelay),
      maxFrameSkip(VNX::maxFrameSkip)
{
    VNX::yield = true;
    VNX::showMouse = true;
    VNX::useKeyboard = true;
    VNX::useJoystick = false;
    VNX::unlimitedFrameRate = false;
    VNX::useVideoMemory = false;
    VNX::guiSound = false;
    VNX::logicFrameRate = 50;
    VNX::doubleClickDelay = 200;
    VNX::maxFrameSkip = 5;
}

LoopSettings::~LoopSettings()
{
    VNX::yield = yield;
    VNX::showMouse = showMouse;
    VNX::useKeyboard = useKeyboard;
    VNX::useJoystick = useJoystick;
    VNX::unlimitedFrameRate = unlimitedFrameRate;
    VNX::useVideoMemory = useVideoMemory;
    VNX::guiSound = guiSound;
    VNX::logicFrameRate = logicFrameRate;
    VNX::doubleClickDelay = doubleClickDelay;
    VNX::maxFrameSkip = maxFrameSkip;
}

LoopRun::LoopRun()
{
    clock.onSleep = [this]() { OnSleep(); };
}

LoopRun::~LoopRun()
{
    // script and runs are destroyed before clock, so the hook is cleared while they still exist.
    clock.onSleep = nullptr;
}

// The yield wait sleeps 1 ms at a time until a tick is pending: each such
// sleep gives the next tick (the next burst). Longer sleeps (the
// joystick's pause) give none.
void LoopRun::OnSleep()
{
    // sleptMs is a running total: going from 40 to 41 gives 1 and leads to ticks, going from 40 to
    // 60 gives 20 and does not.
    const int ms = clock.sleptMs - sleptBefore;
    sleptBefore = clock.sleptMs;
    if (ms != 1)
        return;
    for (int i = 0; i < burst; ++i) {
        ++tick;
        if (tick > tickLimit) {
            timedOut = true;
            // The whole stack is closed, since ending only a popup would leave its parent running.
            for (VNX::Dialog* d : runs)
                d->closeRequested = true;
            break;
        }
        if (script)
            script(tick);
    }
    // Fired after the scripts, and on a timeout too, so that the waiting loop wakes and can see
    // closeRequested. With burst 3 and tick 0, script gets 1, 2 and 3 before the callbacks run
    // three times.
    clock.FireAll(burst);
}

VNX::Widget* LoopRun::Execute(VNX::Dialog& d, VNX::Widget* focus)
{
    runs.push_back(&d);
    VNX::Widget* result = d.Execute(focus);
    // Nested runs have popped their own entries by now, so the last one is d.
    runs.pop_back();
    return result;
}

VNX::Widget* LoopRun::Popup(VNX::Dialog& d, VNX::Dialog* parent, int x, int y, VNX::Widget* focus)
{
    runs.push_back(&d);
    VNX::Widget* result = d.Popup(parent, x, y, focus);
    runs.pop_back();
    return result;
}

LoopProbe::LoopProbe(const std::string& name, EventLog* log) : name(name), log(log) {}

// For a probe named "a", "click" is logged as "a:click" while after gets plain "click", even when
// log is null.
void LoopProbe::Note(const std::string& event)
{
    if (log)
        log->push_back(name + ":" + event);
    if (after)
        after(event);
}

void LoopProbe::MsgStart()
{
    Widget::MsgStart();
    Note("start");
}

void LoopProbe::MsgEnd()
{
    Widget::MsgEnd();
    Note("end");
}

void LoopProbe::MsgClick()
{
    Widget::MsgClick();
    Note("click");
}

void LoopProbe::MsgDClick()
{
    Widget::MsgDClick();
    Note("dclick");
}

void LoopProbe::MsgKey()
{
    Widget::MsgKey();
    Note("key");
}

bool LoopProbe::MsgChar(int key)
{
    // The base result is dropped: eatsChars alone decides, and a key not consumed leaves no entry.
    Widget::MsgChar(key);
    if (eatsChars)
        Note("char:" + std::to_string(key));
    return eatsChars;
}

bool LoopProbe::MsgXChar(int key)
{
    Widget::MsgXChar(key);
    if (eatsXChars)
        Note("xchar:" + std::to_string(key));
    return eatsXChars;
}

bool LoopProbe::MsgWantFocus()
{
    Widget::MsgWantFocus();
    return wantsFocus;
}

void LoopProbe::MsgGotFocus()
{
    Widget::MsgGotFocus();
    Note("gotfocus");
}

void LoopProbe::MsgLostFocus()
{
    Widget::MsgLostFocus();
    Note("lostfocus");
}

bool LoopProbe::MsgWantMouse()
{
    Widget::MsgWantMouse();
    return wantsMouse;
}

void LoopProbe::MsgGotMouse()
{
    Widget::MsgGotMouse();
    Note("gotmouse");
}

void LoopProbe::MsgLostMouse()
{
    Widget::MsgLostMouse();
    Note("lostmouse");
}

void LoopProbe::MsgWheel(int dz)
{
    Widget::MsgWheel(dz);
    Note("wheel:" + std::to_string(dz));
}

void LoopProbe::MsgLPress()
{
    Widget::MsgLPress();
    // Set before Note, so that after already sees the probe pressed.
    if (pressable)
        SetFlag(VNX::WidgetFlag::Pressed);
    Note("lpress");
}

void LoopProbe::MsgMPress()
{
    Widget::MsgMPress();
    Note("mpress");
}

void LoopProbe::MsgRPress()
{
    Widget::MsgRPress();
    Note("rpress");
}

void LoopProbe::MsgLRelease()
{
    Widget::MsgLRelease();
    if (pressable)
        ClearFlag(VNX::WidgetFlag::Pressed);
    Note("lrelease");
}

void LoopProbe::MsgMRelease()
{
    Widget::MsgMRelease();
    Note("mrelease");
}

void LoopProbe::MsgRRelease()
{
    Widget::MsgRRelease();
    Note("rrelease");
}

void LoopProbe::MsgTimer(int id)
{
    Widget::MsgTimer(id);
    Note("timer:" + std::to_string(id));
}

void LoopProbe::MsgMouseMove(const VNX::Point& delta)
{
    Widget::MsgMouseMove(delta);
    Note("move");
}

std::vector<std::string> EventsOf(const EventLog& log, const std::string& prefix)
{
    std::vector<std::string> out;
    // An entry shorter than prefix does not match; one equal to it gives an empty string.
    for (const std::string& e : log)
        if (e.compare(0, prefix.size(), prefix) == 0)
            out.push_back(e.substr(prefix.size()));
    return out;
}

bool Has(const std::vector<std::string>& events, const std::string& e)
{
    return std::find(events.begin(), events.end(), e) != events.end();
}

void Place(VNX::Dialog& parent, VNX::Widget& w, int x, int y, int width, int height)
{
    w.Setup(x, y, width, height, 0, 0);
    parent.Add(&w);
}

} // namespace looptest
