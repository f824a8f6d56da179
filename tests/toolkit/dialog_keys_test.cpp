// Key dispatch headless: the order of the steps (focus, shortcuts, extra
// characters, activation, Esc, focus keys), shortcut matching and where
// shortcuts are searched, Esc closing the root, the shift state a queued
// key carries, a poll's keys typed faster than the ticks, the joystick's
// keys, and the chain of reports by which an exit widget closes the
// dialogs above it.
#include "toolkit/core/dialog.h"

#include "tests/support/loop_fixtures.h"
#include "tests/support/widget_fixtures.h"

#include "toolkit/core/settings.h"
#include "toolkit/platform/input.h"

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

struct KeyDialog
{
    widgettest::TestScreen screen;
    EventLog log;
    Dialog root;
    LoopProbe left{"left", &log}, right{"right", &log};

    KeyDialog()
    {
        Place(root, left, 10, 10, 50, 20);
        Place(root, right, 200, 10, 50, 20);
    }
};

TEST(DialogKeys, ShortcutsMatchCharactersWithoutCaseAndScancodeKeysOnlyWithoutOne)
{
    struct Case
    {
        const char* what;
        int shortcut;
        int ch;
        int scancode;
        bool taken;
    };
    const Case cases[] = {
        {"same letter", 'a', 'a', KEY_A, true},
        {"upper-case key, lower-case shortcut", 'a', 'A', KEY_A, true},
        {"lower-case key, upper-case shortcut", 'S', 's', KEY_S, true},
        {"another letter", 'a', 'b', KEY_B, false},
        {"a scancode shortcut and no character", KEY_F1 * 256, 0, KEY_F1, true},
        {"a scancode shortcut and a character", KEY_F1 * 256, 'p', KEY_F1, false},
        {"a scancode shortcut and another key", KEY_F1 * 256, 0, KEY_F2, false},
        {"no shortcut and a key without character", 0, 0, 0, false},
        {"Ctrl+H on a control-code shortcut", 8, 8, KEY_H, true},
        {"Backspace, the same code with its own scancode", 8, 8, KEY_BACKSPACE, false},
        {"Enter is Ctrl+M's code", 13, 13, KEY_ENTER, false},
        {"Ctrl+L", 12, 12, KEY_L, true},
        {"Ctrl+X", 24, 24, KEY_X, true},
        {"the letter itself is no Ctrl+letter", 12, 'l', KEY_L, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyDialog k;
        k.right.wantsFocus = false;
        k.right.SetKey(c.shortcut);
        EXPECT_EQ(k.root.HandleKey(c.ch, c.scancode), c.taken);
        EXPECT_EQ(Has(EventsOf(k.log, "right:"), "key"), c.taken);
    }
}

// Shortcuts are searched in list order among the children and inside the
// child dialogs that are no focus scope of their own (group boxes, window
// client areas); a dialog that decides its own focus is left alone.
TEST(DialogKeys, ShortcutsSkipHiddenAndDisabledWidgetsAndReachIntoPlainContainers)
{
    widgettest::TestScreen screen;
    EventLog log;
    Dialog root, group, scope;
    group.ClearFlag(WF::FocusScope);
    LoopProbe hidden("hidden", &log), disabled("disabled", &log), inGroup("inGroup", &log),
        inScope("inScope", &log), last("last", &log);
    for (LoopProbe* p : {&hidden, &disabled, &inGroup, &last})
        p->SetKey('x');
    inScope.SetKey('y');
    hidden.Hide();
    disabled.Disable();
    root.Add(&hidden);
    root.Add(&disabled);
    group.Add(&inGroup);
    root.Add(&group);
    scope.Add(&inScope);
    root.Add(&scope);
    root.Add(&last);

    EXPECT_TRUE(root.HandleKey('X', KEY_X));
    EXPECT_TRUE(Has(EventsOf(log, "inGroup:"), "key"));
    EXPECT_TRUE(EventsOf(log, "hidden:").empty());
    EXPECT_TRUE(EventsOf(log, "disabled:").empty());
    EXPECT_FALSE(Has(EventsOf(log, "last:"), "key"));
    EXPECT_FALSE(root.HandleKey('y', KEY_Y));
    EXPECT_FALSE(Has(EventsOf(log, "inScope:"), "key"));
}

TEST(DialogKeys, TheFocusTakesKeysBeforeShortcutsAndShortcutsBeforeExtraCharacters)
{
    struct Case
    {
        const char* what;
        bool focusEats;
        bool shortcut;
        bool xcharEats;
        const char* takenBy;
    };
    const Case cases[] = {
        {"the focus's character handler", true, true, true, "left:char"},
        {"a shortcut", false, true, true, "right:key"},
        {"an extra-character handler", false, false, true, "right:xchar"},
        {"nothing", false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyDialog k;
        k.root.SetFocus(&k.left);
        k.left.eatsChars = c.focusEats;
        k.right.SetKey(c.shortcut ? 'q' : 0);
        k.right.eatsXChars = c.xcharEats;
        k.log.clear();
        const bool taken = k.root.HandleKey('q', KEY_Q);
        EXPECT_EQ(taken, *c.takenBy != 0);
        Events seen;
        for (const std::string& e : k.log)
            if (e.find(":char") != std::string::npos || e.find(":key") != std::string::npos ||
                e.find(":xchar") != std::string::npos)
                seen.push_back(e.substr(0, e.find(':', e.find(':') + 1)));
        if (*c.takenBy)
            EXPECT_EQ(seen, Events{c.takenBy});
        else
            EXPECT_TRUE(seen.empty());
    }
}

TEST(DialogKeys, ActivationKeysNeedAFocusAndFocusKeysNeedTheMouseFree)
{
    KeyDialog k;
    for (int ch : {10, 13, 32})
        EXPECT_FALSE(k.root.HandleKey(ch, ch == 32 ? KEY_SPACE : KEY_ENTER)) << ch;
    k.root.SetFocus(&k.left);
    EXPECT_TRUE(k.root.HandleKey(13, KEY_ENTER));
    EXPECT_TRUE(Has(EventsOf(k.log, "left:"), "key"));

    VNX::mouseCaptured = true;
    EXPECT_FALSE(k.root.HandleKey('\t', KEY_TAB));
    EXPECT_FALSE(k.root.HandleKey(0, KEY_RIGHT));
    EXPECT_EQ(k.root.focus, &k.left);
    VNX::mouseCaptured = false;
    EXPECT_TRUE(k.root.HandleKey('\t', KEY_TAB));
    EXPECT_EQ(k.root.focus, &k.right);
    EXPECT_FALSE(k.root.HandleKey(0, KEY_F5));
}

// A nested dialog that is neither root nor window passes Esc and the
// focus keys up: the root closes.
TEST(DialogKeys, EscClosesTheRootAndReleasesItsFocus)
{
    struct Case
    {
        const char* what;
        bool nestedFocus;
        bool escapeCloses;
    };
    const Case cases[] = {
        {"focus on a child", false, true},
        {"focus inside a nested dialog", true, true},
        {"escapeCloses off", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopRun run;
        EventLog log;
        Dialog root;
        FocusDialog nested;
        LoopProbe a("a", &log), inner("inner", &log);
        a.Setup(10, 10, 50, 20, 0, 0);
        nested.Setup(100, 100, 200, 100, 0, 0);
        inner.Setup(10, 10, 50, 20, 0, 0);
        root.escapeCloses = c.escapeCloses;
        root.Add(&a);
        nested.Add(&inner);
        root.Add(&nested);
        if (c.nestedFocus)
            nested.SetFocus(&inner);
        Widget* focus = c.nestedFocus ? static_cast<Widget*>(&nested) : &a;
        run.script = [&](int tick) {
            if (tick == 2)
                run.input.Key(27, KEY_ESC);
            if (tick == 8)
                root.Close();
        };
        Widget* result = run.Execute(root, focus);
        EXPECT_FALSE(run.timedOut);
        if (c.escapeCloses) {
            EXPECT_EQ(result, nullptr);
            EXPECT_EQ(run.tick, 3);
            EXPECT_FALSE(focus->HasFocus());
        } else {
            EXPECT_EQ(result, focus);
            EXPECT_EQ(run.tick, 8);
        }
    }
}

// The loop reads a key up to a tick after it was pressed: Shift is taken
// from the moment the key was queued, not from the keyboard now.
TEST(DialogKeys, TabUsesTheShiftStateQueuedWithTheKey)
{
    struct Case
    {
        const char* what;
        int queuedShifts;
        int liveShifts;
        bool toLeft;
    };
    const Case cases[] = {
        {"Shift+Tab, Shift let go since", KB_SHIFT_FLAG, 0, true},
        {"Tab, Shift pressed since", 0, KB_SHIFT_FLAG, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopRun run;
        EventLog log;
        Dialog root;
        LoopProbe left("left", &log), middle("middle", &log), right("right", &log);
        Place(root, left, 10, 10, 50, 20);
        Place(root, middle, 100, 10, 50, 20);
        Place(root, right, 200, 10, 50, 20);
        int shiftsSeen = -1;
        middle.after = [&](const std::string& e) {
            if (e == "lostfocus")
                shiftsSeen = VNX::KeyShifts();
        };
        run.script = [&](int tick) {
            if (tick == 2) {
                // X11 gives Shift+Tab as character 0 with the Tab scancode.
                run.input.Key(c.queuedShifts ? 0 : '\t', KEY_TAB, c.queuedShifts);
                run.input.liveShifts = c.liveShifts;
            }
            if (tick == 4)
                root.Close();
        };
        Widget* result = run.Execute(root, &middle);
        EXPECT_EQ(result, c.toLeft ? &left : &right);
        EXPECT_EQ(shiftsSeen, c.queuedShifts);
    }
}

// Keys typed faster than the ticks (automation, a text expander) all wait
// for the same poll: it hands out each one in order, and stops at a key
// whose handler closes the dialog; the keys behind it stay queued.
TEST(DialogKeys, APollHandsOutEveryWaitingKeyUntilOneClosesTheDialog)
{
    LoopRun run;
    EventLog log;
    Dialog root;
    LoopProbe box("box", &log);
    box.Setup(10, 10, 50, 20, 0, 0);
    box.eatsChars = true;
    root.Add(&box);
    std::string typed;
    std::vector<int> ticks;
    const int CLOSES = '!';
    box.after = [&](const std::string& e) {
        if (e.compare(0, 5, "char:") != 0)
            return;
        const char ch = static_cast<char>(std::stoi(e.substr(5)) % 256);
        typed += ch;
        ticks.push_back(run.tick);
        if (ch == CLOSES)
            root.Close();
    };
    const std::string word = "automatically";
    run.script = [&](int tick) {
        if (tick == 2)
            for (char ch : word)
                run.input.Key(ch, KEY_A + (ch - 'a'));
        if (tick == 4)
            for (int ch : {int('x'), CLOSES, int('y'), int('z')})
                run.input.Key(ch, ch == CLOSES ? KEY_1 : KEY_A + (ch - 'a'));
        if (tick == 20)
            root.Close();
    };
    run.Execute(root, &box);
    EXPECT_EQ(typed, word + "x!");
    std::vector<int> wantTicks(word.size(), 2);
    wantTicks.insert(wantTicks.end(), {4, 4});
    EXPECT_EQ(ticks, wantTicks);
    EXPECT_EQ(run.tick, 5);
    EXPECT_EQ(run.input.keys.size(), 2u);
}

// One key per push of the stick or a button, however long it is held.
TEST(DialogKeys, TheJoystickGivesOneArrowOrSpacePerPush)
{
    LoopRun run;
    VNX::useJoystick = true;
    EventLog log;
    Dialog root;
    LoopProbe left("left", &log), right("right", &log);
    Place(root, left, 10, 10, 50, 20);
    Place(root, right, 200, 10, 50, 20);
    run.script = [&](int tick) {
        if (tick == 2)
            run.input.joystick = VNX::JoystickInput::Left;
        if (tick == 6)
            run.input.joystick = 0;
        if (tick == 8)
            run.input.joystick = VNX::JoystickInput::Button1;
        if (tick == 12)
            run.input.joystick = 0;
        if (tick == 14)
            root.Close();
    };
    Widget* result = run.Execute(root, &right);
    EXPECT_EQ(result, &left);
    const Events events = EventsOf(log, "left:");
    EXPECT_EQ(std::count(events.begin(), events.end(), "gotfocus"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "key"), 1);
    EXPECT_EQ(run.input.joystickPolls, 13);
    // A pause of one tick (20 ms) at each poll while held (four), and one
    // more when let go, for each of the two pushes.
    EXPECT_EQ(run.clock.sleptMs - run.clock.sleeps, (4 + 1) * 2 * 19);
}

// An exit widget's activation closes its dialog: a nested dialog reports
// MSG_CLOSE upward and passes the activation on, so the dialogs above close
// in turn up to the root; a window (not running as a popup) reports its own
// MSG_CLOSE but keeps the activation to itself, so the root stays open.
TEST(DialogKeys, AnExitActivationClosesUpToTheRootOrTheFirstWindow)
{
    for (bool windowBetween : {false, true}) {
        SCOPED_TRACE(windowBetween);
        widgettest::TestScreen screen;
        RecordingDialog root, outer, inner;
        root.Add(&outer);
        outer.Add(&inner);
        if (windowBetween)
            outer.SetFlag(WF::IsWindow);
        LoopProbe ok("ok", nullptr);
        ok.MakeExit();
        inner.Add(&ok);
        inner.HandleEvent(&ok, VNX::MSG_ACTIVATE, 0, 0);

        EXPECT_FALSE(inner.closeRequested);
        EXPECT_EQ(outer.MessagesFrom(&inner), std::vector<int>{VNX::MSG_CLOSE});
        EXPECT_EQ(outer.MessagesFrom(&ok), std::vector<int>{VNX::MSG_ACTIVATE});
        EXPECT_EQ(root.MessagesFrom(&outer), std::vector<int>{VNX::MSG_CLOSE});
        if (windowBetween) {
            EXPECT_TRUE(root.MessagesFrom(&ok).empty());
            EXPECT_FALSE(root.closeRequested);
        } else {
            EXPECT_EQ(root.MessagesFrom(&ok), std::vector<int>{VNX::MSG_ACTIVATE});
            EXPECT_TRUE(root.closeRequested);
        }
    }
}

} // namespace
