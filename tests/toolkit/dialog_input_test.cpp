// The root's mouse poll headless, through Execute with scripted input: the
// double-click detector, clicks between two polls (in order, where they
// happened), where presses, releases and clicks go, the release
// a press left behind on a nested dialog, and a modal loop run from inside
// the poll (snapshot of the state, the rest of the poll abandoned, the
// detector reset). Key dispatch is in dialog_keys_test.cpp.
#include "toolkit/core/dialog.h"

#include "tests/support/loop_fixtures.h"
#include "tests/support/widget_fixtures.h"

#include "toolkit/core/settings.h"

#include <allegro.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace looptest;
using VNX::Dialog;
using VNX::Widget;
using widgettest::RecordingDialog;
namespace WF = VNX::WidgetFlag;

namespace {

typedef std::vector<std::string> Events;

// Only the mouse-button events of a probe's log.
Events Buttons(const EventLog& log, const std::string& prefix)
{
    Events out;
    for (const std::string& e : EventsOf(log, prefix))
        if (e == "click" || e == "dclick" || e.find("press") != std::string::npos ||
            e.find("release") != std::string::npos)
            out.push_back(e);
    return out;
}

// The pointer rests on probe "a" from tick 1; buttons[n] are the button
// states set one after the other before tick n (the last one held until
// the next entry), so {1, 0} is a click between two polls.
struct ClickScript
{
    std::vector<std::pair<int, std::vector<int>>> buttons;
    int closeAt;
};

struct ClickResult
{
    Events events;
    int dclickTick = -1;
};

ClickResult RunClicks(const ClickScript& s)
{
    LoopRun run;
    EventLog log;
    Dialog root;
    LoopProbe a("a", &log);
    Place(root, a, 10, 10, 100, 40);
    ClickResult r;
    a.after = [&](const std::string& e) {
        if (e == "dclick")
            r.dclickTick = run.tick;
    };
    run.input.MoveMouse(20, 20);
    run.script = [&](int tick) {
        for (const auto& step : s.buttons)
            if (step.first == tick)
                for (int b : step.second)
                    run.input.SetButtons(b);
        if (tick == s.closeAt)
            root.Close();
    };
    run.Execute(root);
    EXPECT_FALSE(run.timedOut);
    r.events = Buttons(log, "a:");
    return r;
}

// 200 ms at 50 ticks a second: a timeout of 10 ticks. The double click
// comes one tick after the second press, after that press's own click and
// press handlers.
TEST(DialogMouse, DoubleClicksNeedTheSecondPressOfTheSameButtonWithinTheTimeout)
{
    struct Case
    {
        const char* what;
        ClickScript script;
        int dclickTick;
    };
    const Case cases[] = {
        {"3 ticks apart", {{{2, {1}}, {3, {0}}, {5, {1}}, {8, {0}}}, 20}, 6},
        {"10 ticks apart", {{{2, {1}}, {3, {0}}, {12, {1}}, {15, {0}}}, 20}, 13},
        {"11 ticks apart", {{{2, {1}}, {3, {0}}, {13, {1}}, {15, {0}}}, 20}, -1},
        {"a right press between",
         {{{2, {1}}, {3, {0}}, {4, {2}}, {5, {0}}, {7, {1}}, {9, {0}}}, 20},
         8},
        {"a right press does not restart the wait",
         {{{2, {1}}, {3, {0}}, {8, {2}}, {9, {0}}, {13, {1}}, {15, {0}}}, 20},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClickResult r = RunClicks(c.script);
        EXPECT_EQ(r.dclickTick, c.dclickTick);
        EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "dclick"), c.dclickTick < 0 ? 0 : 1);
    }
    ClickResult r = RunClicks(cases[0].script);
    EXPECT_EQ(r.events,
              (Events{"click", "lpress", "lrelease", "click", "lpress", "dclick", "lrelease"}));
}

// A touchpad tap or a quick finger presses and releases between two polls:
// every change still reaches the widget, in order, and two such clicks
// within the double-click time are a double click, also when both fall
// between the same two polls.
TEST(DialogMouse, ClicksBetweenTwoPollsArePressesAndReleasesInOrder)
{
    const Events click = {"click", "lpress", "lrelease"};
    const Events doubleClick = {"click", "lpress", "lrelease", "click", "lpress", "lrelease"};
    struct Case
    {
        const char* what;
        ClickScript script;
        Events events;
        int dclickTick;
    };
    const Case cases[] = {
        {"one click", {{{2, {1, 0}}}, 10}, click, -1},
        {"two clicks", {{{2, {1, 0, 1, 0}}}, 10}, doubleClick, 3},
        {"two clicks in two ticks", {{{2, {1, 0}}, {3, {1, 0}}}, 10}, doubleClick, 4},
        {"a quick click, then a held one", {{{2, {1, 0}}, {4, {1}}, {6, {0}}}, 10}, doubleClick, 5},
        {"a right click between two left ones",
         {{{2, {1, 0, 2, 0, 1, 0}}}, 10},
         {"click", "lpress", "lrelease", "click", "rpress", "rrelease", "click", "lpress",
          "lrelease"},
         3},
        {"the second one 11 ticks later", {{{2, {1, 0}}, {13, {1, 0}}}, 20}, doubleClick, -1},
        {"a press and release of two buttons at once",
         {{{2, {3, 0}}}, 10},
         {"click", "lpress", "click", "rpress", "lrelease", "rrelease"},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClickResult r = RunClicks(c.script);
        Events withoutDClick;
        for (const std::string& e : r.events)
            if (e != "dclick")
                withoutDClick.push_back(e);
        EXPECT_EQ(withoutDClick, c.events);
        EXPECT_EQ(r.dclickTick, c.dclickTick);
        EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "dclick"), c.dclickTick < 0 ? 0 : 1);
    }
    // The double click comes one tick after the second press: after its
    // release when that came in the same tick, before it when it is held.
    const Events quick = RunClicks(cases[1].script).events;
    ASSERT_FALSE(quick.empty());
    EXPECT_EQ(quick.back(), "dclick");
    const Events held = RunClicks(cases[3].script).events;
    ASSERT_GE(held.size(), 2u);
    EXPECT_EQ(Events(held.end() - 2, held.end()), (Events{"dclick", "lrelease"}));
}

// A press and its release between two polls, each where it happened: the
// press goes to the widget under the pointer at the press, the release to
// the one under it at the release, and the widget the pointer rests on at
// the poll then holds the mouse.
TEST(DialogMouse, AQuickClickIsDeliveredWhereItHappened)
{
    LoopRun run;
    EventLog log;
    Dialog root;
    LoopProbe a("a", &log), b("b", &log), c("c", &log);
    Place(root, a, 10, 10, 50, 20);
    Place(root, b, 100, 10, 50, 20);
    Place(root, c, 200, 10, 50, 20);
    Widget* mouseAfter = nullptr;
    run.script = [&](int tick) {
        if (tick == 1)
            run.input.MoveMouse(20, 20);
        if (tick == 2) {
            run.input.MoveMouse(110, 20);
            run.input.SetButtons(1);
            run.input.MoveMouse(20, 15);
            run.input.SetButtons(0);
            run.input.MoveMouse(210, 20);
        }
        if (tick == 3) {
            mouseAfter = root.mouseObject;
            root.Close();
        }
    };
    run.Execute(root);
    EXPECT_EQ(Buttons(log, "b:"), (Events{"click", "lpress"}));
    EXPECT_EQ(Buttons(log, "a:"), (Events{"lrelease"}));
    EXPECT_TRUE(Buttons(log, "c:").empty());
    EXPECT_EQ(mouseAfter, &c);
    EXPECT_EQ(root.focus, &b);
}

// A click gives the focus to the mouse object when it wants it, and the
// click, press and release reach the mouse object's parent dialog too.
TEST(DialogMouse, ClicksMoveTheFocusAndReachTheMouseObjectsParent)
{
    LoopRun run;
    EventLog log;
    RecordingDialog root, group;
    group.ClearFlag(WF::FocusScope);
    group.Setup(0, 0, 300, 200, 0, 0);
    LoopProbe a("a", &log), b("b", &log), label("label", &log);
    a.Setup(10, 10, 50, 20, 0, 0);
    b.Setup(100, 10, 50, 20, 0, 0);
    label.Setup(10, 100, 50, 20, 0, 0);
    label.wantsFocus = false;
    group.Add(&a);
    group.Add(&b);
    group.Add(&label);
    root.Add(&group);

    Widget* focusAfterLabel = nullptr;
    run.script = [&](int tick) {
        switch (tick) {
        case 1:
            run.input.MoveMouse(20, 20);
            break;
        case 2:
            run.input.SetButtons(1);
            break;
        case 3:
            run.input.SetButtons(0);
            break;
        case 4:
            run.input.MoveMouse(20, 110);
            break;
        // Past the double-click timeout of the first press.
        case 15:
            run.input.SetButtons(1);
            break;
        case 16:
            run.input.SetButtons(0);
            break;
        case 17:
            focusAfterLabel = root.focus;
            root.Close();
            break;
        }
    };
    run.Execute(root);

    EXPECT_EQ(focusAfterLabel, &a);
    EXPECT_EQ(Buttons(log, "a:"), (Events{"click", "lpress", "lrelease"}));
    EXPECT_EQ(Buttons(log, "label:"), (Events{"click", "lpress", "lrelease"}));
    // The group got each of them as a dialog: its own reports reach the root.
    const std::vector<int> fromGroup = root.MessagesFrom(&group);
    for (int msg : {VNX::MSG_CLICK, VNX::MSG_LPRESS, VNX::MSG_LRELEASE})
        EXPECT_EQ(std::count(fromGroup.begin(), fromGroup.end(), msg), 2) << msg;
    EXPECT_FALSE(group.TestFlag(WF::Pressed));
}

// A press on a group box's empty frame presses the group box; released
// over another widget, the release goes to that widget. The group box must
// still get its release, or the capture flag stays set and Tab stops
// working. A widget a key holds down is no business of the mouse.
TEST(DialogMouse, APressLeftOnANestedDialogIsReleasedWhenTheButtonGoesUp)
{
    LoopRun run;
    EventLog log;
    Dialog root, group;
    group.ClearFlag(WF::FocusScope);
    Place(root, group, 0, 0, 200, 100);
    LoopProbe b("b", &log), c("c", &log), held("held", &log);
    b.Setup(300, 10, 50, 20, 0, 0);
    c.Setup(400, 10, 50, 20, 0, 0);
    held.Setup(300, 300, 50, 20, 0, 0);
    held.pressable = true;
    root.Add(&b);
    root.Add(&c);
    root.Add(&held);
    held.SetFlag(WF::Pressed);

    bool groupPressed = false, groupPressedAfter = true;
    Widget* focusAfterTab = nullptr;
    run.script = [&](int tick) {
        switch (tick) {
        case 1:
            run.input.MoveMouse(50, 50);
            break;
        case 2:
            run.input.SetButtons(1);
            break;
        case 3:
            groupPressed = group.TestFlag(WF::Pressed);
            run.input.MoveMouse(310, 15);
            break;
        case 4:
            run.input.SetButtons(0);
            break;
        case 5:
            groupPressedAfter = group.TestFlag(WF::Pressed);
            // The held widget would capture the mouse on its own.
            held.ClearFlag(WF::Pressed);
            run.input.Key('\t', KEY_TAB);
            break;
        case 7:
            focusAfterTab = root.focus;
            root.Close();
            break;
        }
    };
    held.after = [&](const std::string& e) {
        if (e == "lrelease")
            ADD_FAILURE() << "the key-held widget got the mouse release";
    };
    run.Execute(root, &b);

    EXPECT_TRUE(groupPressed);
    EXPECT_FALSE(groupPressedAfter);
    EXPECT_EQ(focusAfterTab, &c);
    EXPECT_FALSE(run.timedOut);
}

// m in the root, and n at the same place in a dialog that m's first
// release runs modally; the pointer rests on both.
struct ModalScene
{
    LoopRun run;
    EventLog log;
    Dialog root, modal;
    LoopProbe m{"m", &log}, n{"n", &log};
    bool ran = false;

    ModalScene()
    {
        m.Setup(10, 10, 100, 40, 0, 0);
        n.Setup(10, 10, 100, 40, 0, 0);
        root.Add(&m);
        modal.Add(&n);
        m.after = [this](const std::string& e) {
            if (e == "lrelease" && !ran) {
                ran = true;
                run.Execute(modal);
            }
        };
        run.input.MoveMouse(20, 20);
    }
};

// A release that activates something modal (a popup, a message dialog)
// runs a whole loop inside the mouse poll. That loop polls the mouse
// itself: afterwards the outer poll must not replay what it saw (the wheel,
// a button it pressed), nor finish a double click the inner loop began.
TEST(DialogMouse, AModalLoopRunFromThePollLeavesNothingForTheOuterPoll)
{
    ModalScene s;
    s.m.pressable = true;
    s.run.script = [&](int tick) {
        switch (tick) {
        case 2: // m pressed
            s.run.input.SetButtons(1);
            break;
        case 3: // m released: the modal loop runs
            s.run.input.SetButtons(0);
            break;
        case 5:
            s.run.input.mouse.wheel = 3;
            break;
        case 12: // n pressed: the modal's detector waits for a second press
            s.run.input.SetButtons(1);
            break;
        case 13:
            s.run.input.SetButtons(2);
            break;
        case 15:
            s.modal.Close();
            break;
        // Right released, left pressed (handled first): m's second press,
        // 14 ticks after its first but 4 after the modal's.
        case 16:
            s.run.input.SetButtons(1);
            break;
        case 17:
            s.run.input.SetButtons(0);
            break;
        case 25:
            s.root.Close();
            break;
        }
    };
    s.run.Execute(s.root);

    EXPECT_TRUE(s.ran);
    EXPECT_FALSE(s.run.timedOut);
    const Events mEvents = EventsOf(s.log, "m:");
    for (const std::string& e : mEvents) {
        EXPECT_NE(e, "dclick");
        EXPECT_NE(e, "rpress");
        EXPECT_EQ(e.find("wheel"), std::string::npos) << e;
    }
    EXPECT_EQ(Buttons(s.log, "m:"),
              (Events{"click", "lpress", "lrelease", "click", "lpress", "rrelease", "lrelease"}));
    const Events nEvents = EventsOf(s.log, "n:");
    EXPECT_NE(std::find(nEvents.begin(), nEvents.end(), "wheel:3"), nEvents.end());
    EXPECT_NE(std::find(nEvents.begin(), nEvents.end(), "rpress"), nEvents.end());
}

// Clicks queued while no dialog ran (the program starting up) are no
// dialog's; a button held then is pressed at the first poll.
TEST(DialogMouse, ARootThatMakesThePointerTakesNoClickQueuedBeforeItRan)
{
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "let go");
        LoopRun run;
        EventLog log;
        Dialog root;
        LoopProbe a("a", &log);
        Place(root, a, 10, 10, 100, 40);
        run.input.MoveMouse(20, 20);
        for (int b : {1, 0, 1, 0})
            run.input.SetButtons(b);
        if (held)
            run.input.SetButtons(1);
        run.script = [&](int tick) {
            if (tick == 4)
                root.Close();
        };
        run.Execute(root);
        EXPECT_EQ(Buttons(log, "a:"), held ? (Events{"click", "lpress"}) : Events());
    }
}

// A release that runs a modal loop with a second click queued behind it
// between the same two polls: that click is the modal loop's input, and the
// outer poll does not replay it afterwards.
TEST(DialogMouse, ClicksQueuedBehindOneThatRunsAModalLoopAreThatLoops)
{
    ModalScene s;
    s.run.script = [&](int tick) {
        if (tick == 2)
            for (int b : {1, 0, 1, 0})
                s.run.input.SetButtons(b);
        if (tick == 6)
            s.modal.Close();
        if (tick == 12)
            s.root.Close();
    };
    s.run.Execute(s.root);
    EXPECT_TRUE(s.ran);
    EXPECT_FALSE(s.run.timedOut);
    EXPECT_EQ(Buttons(s.log, "m:"), (Events{"click", "lpress", "lrelease"}));
    EXPECT_EQ(Buttons(s.log, "n:"), (Events{"click", "lpress", "lrelease"}));
}

} // namespace

// A dialog of its own focus (a list box) hands a click to the widget under
// the pointer, which is also the mouse object of the dialogs above it: that
// widget gets each click once, not once from each level.
TEST(DialogMouse, AWidgetInANestedFocusScopeGetsOneDoubleClick)
{
    LoopRun run;
    EventLog log;
    RecordingDialog root;
    Dialog box;
    box.Setup(0, 0, 300, 200, 0, 0);
    LoopProbe p("p", &log);
    Place(box, p, 10, 10, 50, 20);
    root.Add(&box);
    run.script = [&](int tick) {
        const int buttons[] = {-1, -1, 1, 0, 0, 1, 0, 0};
        if (tick == 1)
            run.input.MoveMouse(20, 20);
        else if (tick < 8 && buttons[tick] >= 0)
            run.input.SetButtons(buttons[tick]);
        else if (tick >= 10)
            root.Close();
    };
    run.Execute(root);
    EXPECT_EQ(Buttons(log, "p:"),
              (Events{"click", "lpress", "lrelease", "click", "lpress", "lrelease", "dclick"}));
}
