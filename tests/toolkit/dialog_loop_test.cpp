// The run loop headless, with a scripted clock (one logic tick per idle
// turn) and scripted input: what a root's start installs and its end takes
// away, also for a root run inside another's loop; Execute's refusals; the
// close button; timer events and the frame-skip limit; the display switch;
// the mouse poll switched off.
#include "toolkit/core/dialog.h"

#include "tests/support/loop_fixtures.h"
#include "tests/support/widget_fixtures.h"

#include "toolkit/core/mouse.h"
#include "toolkit/core/screenupdate.h"
#include "toolkit/core/settings.h"
#include "toolkit/core/timer.h"

#include <allegro.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace looptest;
using clocktest::ScriptedClock;
using VNX::Dialog;
using VNX::Timer;
using VNX::Widget;

namespace {

bool Has(const std::vector<std::string>& events, const std::string& e)
{
    return std::find(events.begin(), events.end(), e) != events.end();
}

int Count(const std::vector<std::string>& events, const std::string& e)
{
    return static_cast<int>(std::count(events.begin(), events.end(), e));
}

TEST(DialogLoop, ExecuteRunsTheRootAndItsEndTakesBackWhatItsStartInstalled)
{
    LoopRun run;
    EventLog log;
    Dialog root;
    LoopProbe a("a", &log);
    Place(root, a, 10, 10, 50, 20);

    bool tooltipAdded = false, timerInstalled = false, closeCallback = false;
    VNX::Mouse* pointer = nullptr;
    int framesBeforeTheFirstTick = -1;
    run.script = [&](int tick) {
        if (tick == 1)
            framesBeforeTheFirstTick = run.screen.update->acquired;
        if (tick == 2) {
            tooltipAdded = root.HasChild(root.tooltipObject);
            timerInstalled =
                VNX::logicTimerId >= 0 && run.clock.Installed(Timer::callbacks[VNX::logicTimerId]);
            closeCallback = run.input.closeCallback == &Dialog::OnCloseButton;
            pointer = VNX::theMouse;
        }
        // Closed before tick 4 is given: three ticks run.
        if (tick == 4)
            root.Close();
    };
    Widget* result = run.Execute(root, &a);

    EXPECT_EQ(result, &a);
    EXPECT_FALSE(run.timedOut);
    EXPECT_FALSE(root.TimerRefused());
    EXPECT_TRUE(tooltipAdded);
    EXPECT_TRUE(timerInstalled);
    EXPECT_TRUE(closeCallback);
    EXPECT_NE(pointer, nullptr);
    ASSERT_FALSE(run.clock.calls.empty());
    const ScriptedClock::Call install = run.clock.calls.front();
    EXPECT_EQ(install.kind, ScriptedClock::INSTALL_INT_EX);
    EXPECT_EQ(install.period, VNX::TIMER_COUNTS_PER_SECOND / 50);
    EXPECT_EQ(run.clock.calls.back().kind, ScriptedClock::REMOVE_INT);
    EXPECT_EQ(run.clock.calls.back().proc, install.proc);
    EXPECT_TRUE(run.clock.installed.empty());

    EXPECT_EQ(VNX::logicTimerId, -2);
    EXPECT_EQ(run.input.closeCallback, nullptr);
    EXPECT_FALSE(root.running);
    EXPECT_FALSE(root.HasChild(root.tooltipObject));
    // The pointer was made by the start, so the end deleted it; the
    // screen-update method came from the test and stays.
    EXPECT_EQ(VNX::theMouse, nullptr);
    EXPECT_EQ(VNX::theScreenUpdate, run.screen.update);
    // One mouse poll per tick; the first frame as soon as the root has
    // started, then one per turn that ticked.
    EXPECT_EQ(run.input.mousePolls, 3);
    EXPECT_EQ(framesBeforeTheFirstTick, 1);
    EXPECT_EQ(run.screen.update->acquired, 4);
    const std::vector<std::string> events = EventsOf(log, "a:");
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0], "gotfocus");
    EXPECT_EQ(events[1], "start");
    EXPECT_EQ(events.back(), "end");
}

TEST(DialogLoop, ExecuteRefusesADialogThatIsNoRootOrRunsAlready)
{
    LoopRun run;
    EventLog log;
    Dialog root, nested;
    LoopProbe a("a", &log);
    nested.Add(&a);
    root.Add(&nested);

    EXPECT_EQ(nested.Execute(), nullptr);
    EXPECT_FALSE(nested.running);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(run.clock.calls.empty());

    Widget* again = &a;
    run.script = [&](int tick) {
        if (tick == 2) {
            again = root.Execute();
            root.Close();
        }
    };
    run.Execute(root);
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(Count(EventsOf(log, "a:"), "start"), 1);
    EXPECT_FALSE(run.timedOut);
}

TEST(DialogLoop, ARefusedLogicTimerEndsTheRunAtOnce)
{
    LoopRun run;
    run.clock.refuse = true;
    EventLog log;
    Dialog root;
    LoopProbe a("a", &log);
    root.Add(&a);

    EXPECT_EQ(run.Execute(root, &a), nullptr);
    EXPECT_TRUE(root.TimerRefused()) << "the caller can say why";
    EXPECT_EQ(run.tick, 0);
    EXPECT_FALSE(root.running);
    const std::vector<std::string> events = EventsOf(log, "a:");
    EXPECT_TRUE(Has(events, "start"));
    EXPECT_EQ(events.back(), "end");
    EXPECT_EQ(VNX::logicTimerId, -2);
    EXPECT_EQ(run.input.closeCallback, nullptr);
    EXPECT_EQ(VNX::theMouse, nullptr);
}

// A root run from inside another root's loop (a handler calling Execute)
// must leave the outer one its timer, its callbacks, its screen-update
// method and its pointer, and give none of the outer logic ticks to its
// own widgets as timer events.
TEST(DialogLoop, ARootRunInsideAnotherLeavesTheOuterRunWhole)
{
    LoopRun run;
    // The outer start makes the method this time.
    VNX::theScreenUpdate = nullptr;
    EventLog log;
    Dialog outer, inner;
    LoopProbe a("a", &log), b("b", &log);
    outer.Add(&a);
    inner.Add(&b);

    int outerTimer = -3, innerTimer = -3, timerAfter = -3;
    VNX::Mouse* outerMouse = nullptr;
    VNX::ScreenUpdate* outerMethod = nullptr;
    bool sameMouse = false, sameMethod = false, mouseAfter = false, methodAfter = false;
    bool callbackAfter = false;
    int outerPollsAfter = -1;
    run.script = [&](int tick) {
        if (tick == 2) {
            outerTimer = VNX::logicTimerId;
            outerMouse = VNX::theMouse;
            outerMethod = VNX::theScreenUpdate;
            run.Execute(inner);
            timerAfter = VNX::logicTimerId;
            mouseAfter = VNX::theMouse == outerMouse;
            methodAfter = VNX::theScreenUpdate == outerMethod;
            callbackAfter = run.input.closeCallback == &Dialog::OnCloseButton;
            outerPollsAfter = run.input.mousePolls;
        }
        if (tick == 4) {
            innerTimer = VNX::logicTimerId;
            sameMouse = VNX::theMouse == outerMouse;
            sameMethod = VNX::theScreenUpdate == outerMethod;
        }
        if (tick == 6)
            inner.Close();
        if (tick == 9)
            outer.Close();
    };
    run.Execute(outer);

    EXPECT_FALSE(run.timedOut);
    EXPECT_GE(outerTimer, 0);
    EXPECT_GE(innerTimer, 0);
    EXPECT_NE(innerTimer, outerTimer);
    EXPECT_EQ(timerAfter, outerTimer);
    EXPECT_TRUE(sameMouse);
    EXPECT_TRUE(sameMethod);
    EXPECT_TRUE(mouseAfter);
    EXPECT_TRUE(methodAfter);
    EXPECT_TRUE(callbackAfter);
    // The outer loop went on ticking after the inner one ended.
    EXPECT_GT(run.input.mousePolls, outerPollsAfter);
    for (const std::string& e : EventsOf(log, "b:"))
        EXPECT_EQ(e.find("timer"), std::string::npos) << e;
    // Both made by the outer start, both gone with its end.
    EXPECT_EQ(VNX::theMouse, nullptr);
    EXPECT_EQ(VNX::theScreenUpdate, nullptr);
    EXPECT_EQ(VNX::logicTimerId, -2);
    EXPECT_EQ(run.input.closeCallback, nullptr);
}

class GuardedDialog : public Dialog
{
public:
    bool allow = false;
    bool MsgClose() override { return allow; }
};

TEST(DialogLoop, TheCloseButtonClosesTheRootWhenItsCloseHandlerAllows)
{
    LoopRun run;
    GuardedDialog root;
    bool openAfterRefusal = false;
    run.script = [&](int tick) {
        if (tick == 3)
            run.input.PressCloseButton();
        if (tick == 6) {
            openAfterRefusal = !root.closeRequested && root.running;
            root.allow = true;
            run.input.PressCloseButton();
        }
    };
    run.Execute(root);
    EXPECT_FALSE(run.timedOut);
    EXPECT_TRUE(openAfterRefusal);
    // Closed in the turn that took the request: tick 6 never ran.
    EXPECT_EQ(run.input.mousePolls, 5);
    EXPECT_FALSE(VNX::closeButtonPressed.load());
}

TEST(DialogLoop, OtherTimersReachTheWidgetsAsTimerEvents)
{
    LoopRun run;
    EventLog log;
    Dialog root;
    LoopProbe a("a", &log);
    root.Add(&a);
    const int slot = Timer::Install(100);
    ASSERT_GE(slot, 0);
    run.script = [&](int tick) {
        if (tick == 4)
            root.Close();
    };
    run.Execute(root);
    Timer::Remove(slot);
    Timer::counter[slot].store(0);

    const std::vector<std::string> events = EventsOf(log, "a:");
    EXPECT_EQ(Count(events, "timer:" + std::to_string(slot)), 3);
    EXPECT_EQ(run.input.mousePolls, 3);
}

// The wait that ends a turn finds the next tick with a check; that check
// must not use up the next turn's frame-skip allowance, or with a limit of
// one tick no tick would ever run.
TEST(DialogLoop, FrameSkipLimitsTheTicksOfATurnAndDropsTheRest)
{
    struct Case
    {
        const char* what;
        int maxFrameSkip;
        int backlog;
        int polls;
    };
    const Case cases[] = {
        {"one tick a turn at the smallest limit", 1, 0, 5},
        {"a backlog of ten at limit three", 3, 10, 3 + 4},
        {"a backlog within the limit", 5, 4, 4 + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopRun run;
        VNX::maxFrameSkip = c.maxFrameSkip;
        Dialog root;
        run.script = [&](int tick) {
            // The harness gives one more tick after the script.
            if (tick == 3 && c.backlog > 1)
                run.clock.FireAll(c.backlog - 1);
            if (tick == 6)
                root.Close();
        };
        run.Execute(root);
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.input.mousePolls, c.polls);
    }
}

TEST(DialogLoop, TheSwitchInCallbackIsInstalledOnlyWhereTheScreenIsLost)
{
    struct Case
    {
        int mode;
        bool installed;
    };
    const Case cases[] = {
        {SWITCH_AMNESIA, true},
        {SWITCH_BACKAMNESIA, true},
        {SWITCH_BACKGROUND, false},
        {SWITCH_PAUSE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        LoopRun run;
        run.input.switchMode = c.mode;
        Dialog root;
        bool installed = false;
        run.script = [&](int tick) {
            installed = run.input.switchInCallbacks.size() == 1;
            if (tick == 2)
                root.Close();
        };
        run.Execute(root);
        EXPECT_EQ(installed, c.installed);
        EXPECT_TRUE(run.input.switchInCallbacks.empty());
    }
}

TEST(DialogLoop, ASwitchBackInRedrawsTheWholeDialog)
{
    LoopRun run;
    run.input.switchMode = SWITCH_AMNESIA;
    widgettest::DrawLog draws;
    Dialog root;
    widgettest::PaintWidget p(makecol(1, 2, 3), "p", &draws);
    Place(root, p, 10, 10, 40, 20);
    size_t drawnBefore = 0, drawnAfterQuiet = 0;
    run.script = [&](int tick) {
        if (tick == 3)
            drawnBefore = draws.size();
        if (tick == 5) {
            drawnAfterQuiet = draws.size();
            run.input.SwitchIn();
        }
        if (tick == 8)
            root.Close();
    };
    run.Execute(root);
    EXPECT_EQ(drawnBefore, 1u);
    EXPECT_EQ(drawnAfterQuiet, 1u);
    EXPECT_EQ(draws.size(), 2u);
    EXPECT_FALSE(VNX::displaySwitchedIn.load());
}

TEST(DialogLoop, WithShowMouseOffTheMouseIsNeitherPolledNorChosenAtStart)
{
    for (bool show : {true, false}) {
        SCOPED_TRACE(show);
        LoopRun run;
        VNX::showMouse = show;
        widgettest::TestMouse pointer(20, 20);
        run.input.MoveMouse(20, 20);
        EventLog log;
        Dialog root;
        LoopProbe a("a", &log);
        Place(root, a, 10, 10, 50, 20);
        Widget* objectAtStart = nullptr;
        run.script = [&](int tick) {
            if (tick == 1)
                objectAtStart = root.mouseObject;
            if (tick == 4)
                root.Close();
        };
        run.Execute(root);
        EXPECT_EQ(objectAtStart, show ? &a : nullptr);
        EXPECT_EQ(run.input.mousePolls, show ? 3 : 0);
        EXPECT_EQ(Has(EventsOf(log, "a:"), "gotmouse"), show);
        // A pointer made elsewhere outlives the run.
        EXPECT_EQ(VNX::theMouse, pointer.mouse);
    }
}

// A new pointer takes over the old one's state; a new tooltip object is a
// child only while the dialog runs.
TEST(DialogLoop, SetMouseAndSetTooltipObjectReplaceWhatTheyHold)
{
    LoopRun run;
    VNX::theMouse = new VNX::Mouse;
    VNX::theMouse->position = VNX::Point(12, 34);
    VNX::theMouse->buttons = 2;
    VNX::theMouse->wheel = -5;
    Dialog root;
    VNX::Mouse* replacement = new VNX::Mouse;
    root.SetMouse(replacement);
    EXPECT_EQ(VNX::theMouse, replacement);
    EXPECT_EQ(replacement->position, VNX::Point(12, 34));
    EXPECT_EQ(replacement->buttons, 2);
    EXPECT_EQ(replacement->wheel, -5);
    EXPECT_EQ(replacement->screenUpdate, run.screen.update);
    root.SetMouse(nullptr);
    EXPECT_EQ(VNX::theMouse, replacement);
    delete VNX::theMouse;
    VNX::theMouse = nullptr;

    VNX::Tooltip own;
    root.SetTooltipObject(&own);
    EXPECT_FALSE(root.HasChild(&own));
    bool ownAdded = false, defaultAdded = true, defaultBack = false;
    run.script = [&](int tick) {
        if (tick == 2) {
            ownAdded = root.HasChild(&own);
            defaultAdded = root.HasChild(&root.defaultTooltip);
            root.SetTooltipObject(nullptr);
            defaultBack = root.HasChild(&root.defaultTooltip) && !root.HasChild(&own);
            root.Close();
        }
    };
    run.Execute(root);
    EXPECT_TRUE(ownAdded);
    EXPECT_FALSE(defaultAdded);
    EXPECT_TRUE(defaultBack);
    EXPECT_FALSE(root.HasChild(&root.defaultTooltip));
}

} // namespace
