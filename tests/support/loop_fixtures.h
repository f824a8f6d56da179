// Fixtures for the run-loop, input and focus tests, headless:
//   LoopSettings  the settings the loop reads, set to known values for one
//                 scope and put back after
//   LoopRun       runs root dialogs with Execute (and popups) on a TestScreen, a scripted
//                 clock that gives one logic tick per idle turn, and scripted
//                 input; a script prepares the input of each tick
//   LoopProbe     a widget that logs the handlers the loop calls
#ifndef CARSETUP_TESTS_SUPPORT_LOOP_FIXTURES_H
#define CARSETUP_TESTS_SUPPORT_LOOP_FIXTURES_H

#include "tests/support/scripted_clock.h"
#include "tests/support/scripted_input.h"
#include "tests/support/widget_fixtures.h"

#include "toolkit/core/dialog.h"

#include <functional>
#include <string>
#include <vector>

namespace looptest {

class LoopSettings
{
public:
    // yield on, showMouse on, useKeyboard on, useJoystick off, 50 ticks a
    // second, doubleClickDelay 200 ms (10 ticks), maxFrameSkip 5,
    // unlimitedFrameRate and useVideoMemory off, guiSound off.
    LoopSettings();
    ~LoopSettings();
    LoopSettings(const LoopSettings&) = delete;
    LoopSettings& operator=(const LoopSettings&) = delete;

private:
    bool yield, showMouse, useKeyboard, useJoystick, unlimitedFrameRate, useVideoMemory, guiSound;
    int logicFrameRate, doubleClickDelay, maxFrameSkip;
};

class LoopRun
{
public:
    LoopRun();
    ~LoopRun();
    LoopRun(const LoopRun&) = delete;
    LoopRun& operator=(const LoopRun&) = delete;

    LoopSettings settings;
    widgettest::TestScreen screen;
    clocktest::ScriptedClock clock;
    inputtest::ScriptedInput input;

    // Called with n before logic tick n (1, 2, ...) is given: sets up what
    // that tick reads, or closes the dialog.
    std::function<void(int tick)> script;
    // Ticks given at each wait, all at once, as on a machine too busy to
    // run the loop in time: the loop runs them in one turn (at most
    // maxFrameSkip, dropping the rest), and all of them read the input the
    // script set for the last.
    int burst = 1;
    // Ticks given so far, over every dialog run.
    int tick = 0;
    // After this many ticks every dialog being run is closed and timedOut
    // set, so a test that fails to close cannot hang.
    int tickLimit = 1000;
    bool timedOut = false;

    // d.Execute(focus); may be called again from inside a run.
    VNX::Widget* Execute(VNX::Dialog& d, VNX::Widget* focus = nullptr);
    // d.Popup(parent, x, y, focus), closed like a run at the tick limit.
    VNX::Widget* Popup(VNX::Dialog& d, VNX::Dialog* parent, int x, int y,
                       VNX::Widget* focus = nullptr);

private:
    std::vector<VNX::Dialog*> runs;
    int sleptBefore = 0;
    void OnSleep();
};

typedef std::vector<std::string> EventLog;

class LoopProbe : public VNX::Widget
{
public:
    std::string name;
    EventLog* log;
    bool wantsFocus = true;
    bool wantsMouse = true;
    // A left press sets Pressed and a left release clears it, as a button.
    bool pressable = false;
    // The character handler consumes every key.
    bool eatsChars = false;
    // The extra-character handler consumes every key.
    bool eatsXChars = false;
    // Run after the handler named by the event has logged it.
    std::function<void(const std::string& event)> after;

    LoopProbe(const std::string& name, EventLog* log);

    void MsgStart() override;
    void MsgEnd() override;
    void MsgClick() override;
    void MsgDClick() override;
    void MsgKey() override;
    bool MsgChar(int key) override;
    bool MsgXChar(int key) override;
    bool MsgWantFocus() override;
    void MsgGotFocus() override;
    void MsgLostFocus() override;
    bool MsgWantMouse() override;
    void MsgGotMouse() override;
    void MsgLostMouse() override;
    void MsgWheel(int dz) override;
    void MsgLPress() override;
    void MsgMPress() override;
    void MsgRPress() override;
    void MsgLRelease() override;
    void MsgMRelease() override;
    void MsgRRelease() override;
    void MsgTimer(int id) override;
    void MsgMouseMove(const VNX::Point& delta) override;

private:
    void Note(const std::string& event);
};

// The entries of log that begin with prefix (such as "a:"), prefix removed.
std::vector<std::string> EventsOf(const EventLog& log, const std::string& prefix);

// Whether events holds e.
bool Has(const std::vector<std::string>& events, const std::string& e);

// w.Setup(x, y, width, height, 0, 0), then parent.Add(&w).
void Place(VNX::Dialog& parent, VNX::Widget& w, int x, int y, int width, int height);

// A dialog that takes the focus itself, as a window or a compound widget
// does, without being either.
class FocusDialog : public VNX::Dialog
{
public:
    bool MsgWantFocus() override
    {
        VNX::Dialog::MsgWantFocus();
        return true;
    }
};

} // namespace looptest

#endif
