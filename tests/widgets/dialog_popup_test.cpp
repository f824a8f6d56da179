// Popups headless, over a running root with the scripted clock and input:
// the input a popup takes, the focus and mouse object it is given and gives
// back, its result, its placement, nesting, the close button meanwhile,
// the refusals, a popup opened by a click, and the temporary host of a
// popup without a parent (its copy of the screen, what its start made and
// its end takes away, also inside a running root, and without a screen).
#include "toolkit/core/dialog.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/loop_fixtures.h"
#include "tests/support/scripted_pages.h"
#include "tests/support/widget_fixtures.h"

#include "toolkit/core/dummydlg.h"
#include "toolkit/core/mouse.h"
#include "toolkit/core/screenupdate.h"
#include "toolkit/core/settings.h"
#include "toolkit/core/timer.h"
#include "toolkit/platform/pages.h"
#include "toolkit/widgets/button.h"

#include <allegro.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace looptest;
using VNX::Dialog;
using VNX::KEEP_POSITION;
using VNX::Widget;
namespace WF = VNX::WidgetFlag;

namespace {

typedef std::vector<std::string> Events;

const int CH_ENTER = 13;
const int CH_ESC = 27;

std::string CharOf(int ch, int scancode)
{
    return "char:" + std::to_string(scancode * 256 + ch);
}

// Takes every key but Esc and 'x', as a text field would (Esc closes the
// popup, 'x' is a shortcut in it).
struct Typist : LoopProbe
{
    Typist(const std::string& name, EventLog* log) : LoopProbe(name, log) { eatsChars = true; }

    bool MsgChar(int key) override
    {
        const int ch = key & 0xff;
        if (ch == CH_ESC || ch == 'x')
            return false;
        return LoopProbe::MsgChar(key);
    }
};

// Runs `open` when it is typed 'o'.
struct Opener : Typist
{
    std::function<void()> open;

    Opener(const std::string& name, EventLog* log) : Typist(name, log)
    {
        after = [this](const std::string& e) {
            if (e == CharOf('o', KEY_O) && open)
                open();
        };
    }
};

// A root with a field and an opener (which has the focus and lies under
// the pointer), and a plain dialog to pop up at (100, 100), 200 x 150,
// holding b, which takes the keys a text field takes, and c, whose
// shortcut is 'x'.
struct PopupScene
{
    LoopRun run;
    EventLog log;
    Dialog root;
    LoopProbe field{"field", &log};
    Opener opener{"opener", &log};
    Dialog popup;
    Typist b{"b", &log};
    LoopProbe c{"c", &log};

    PopupScene()
    {
        Place(root, field, 10, 10, 100, 20);
        Place(root, opener, 10, 40, 100, 20);
        popup.Shape(100, 100, 200, 150, false);
        b.Setup(10, 10, 50, 20, 0, 0);
        c.Setup(10, 40, 50, 20, 'x', 0);
        popup.Add(&b);
        popup.Add(&c);
        run.input.MoveMouse(20, 45);
    }

    void Key(int ch, int scancode) { run.input.Key(ch, scancode); }
    // Runs the root with the opener focused; keys[n] is typed before tick
    // n, the root closes before tick closeAt.
    void Run(const std::vector<std::pair<int, int>>& keys, int closeAt)
    {
        run.script = [this, keys, closeAt](int tick) {
            for (const std::pair<int, int>& k : keys)
                if (k.first == tick)
                    Key(k.second, k.second == CH_ESC ? KEY_ESC : KEY_A + (k.second - 'a'));
            if (tick == closeAt)
                root.Close();
        };
        run.Execute(root, &opener);
    }
};

// A plain dialog wants no focus of its own: still it must take the root's,
// or its keys would reach the widgets below it and Esc would close the
// root while the popup's loop waits for ever.
TEST(DialogPopup, APlainDialogTakesAllInputAndTheOpenerGetsItsFocusBack)
{
    PopupScene s;
    Widget* result = &s.field;
    bool focusHeld = false, mouseHeld = false, tooltipIn = false, flagged = false;
    bool focusBack = false, mouseBack = false;
    s.opener.open = [&]() {
        result = s.run.Popup(s.popup, &s.root, 120, 130, &s.b);
        focusBack = s.root.focus == &s.opener && s.opener.HasFocus();
        mouseBack = s.root.mouseObject == &s.opener && s.opener.HasMouse();
    };
    s.b.after = [&](const std::string& e) {
        if (e == CharOf('a', KEY_A)) {
            focusHeld = s.root.focus == &s.popup && s.popup.focus == &s.b;
            mouseHeld = s.root.mouseObject == &s.popup && s.popup.mouseObject == &s.b;
            tooltipIn = s.popup.HasChild(s.popup.tooltipObject);
            flagged = s.popup.TestFlag(WF::InPopup | WF::IsWindow);
        }
    };
    // 'q' waits behind the opening key: typed ahead, it is the popup's.
    s.Run({{2, 'o'}, {2, 'q'}, {4, 'a'}, {5, 'x'}, {6, CH_ESC}, {8, 'z'}}, 10);

    EXPECT_FALSE(s.run.timedOut);
    // Esc took the focus inside before the popup ended: no choice.
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(focusHeld);
    EXPECT_TRUE(mouseHeld);
    EXPECT_TRUE(tooltipIn);
    EXPECT_TRUE(flagged);
    EXPECT_TRUE(focusBack);
    EXPECT_TRUE(mouseBack);
    const Events b = EventsOf(s.log, "b:");
    EXPECT_TRUE(Has(b, CharOf('a', KEY_A)));
    EXPECT_TRUE(Has(b, CharOf('q', KEY_Q)));
    EXPECT_TRUE(Has(EventsOf(s.log, "c:"), "key"));
    const Events opener = EventsOf(s.log, "opener:");
    EXPECT_FALSE(Has(opener, CharOf('q', KEY_Q)));
    EXPECT_FALSE(Has(opener, CharOf('a', KEY_A)));
    // After the popup: the opener types again, the root ran on.
    EXPECT_TRUE(Has(opener, CharOf('z', KEY_Z)));
    EXPECT_EQ(s.popup.X(), 120);
    EXPECT_EQ(s.popup.Y(), 130);
    EXPECT_FALSE(s.root.HasChild(&s.popup));
    EXPECT_EQ(s.popup.GetParent(), &s.root);
    EXPECT_TRUE(s.popup.IsWindow());
    EXPECT_FALSE(s.popup.TestFlag(WF::InPopup));
    EXPECT_FALSE(s.popup.HasChild(s.popup.tooltipObject));
    EXPECT_FALSE(s.popup.running);
}

// Popups of one dialog in a row, each opened by 'o' and ended by Esc or by
// a direct Close: each must see and return what the same popup would see
// and return first, whatever the one before left focused.
TEST(DialogPopup, EveryPopupOfADialogBehavesLikeTheFirst)
{
    struct Row
    {
        const char* name;
        bool focusB;
        bool byEsc;
        bool resultB;
    };
    const Row rows[] = {
        {"focus b, Close", true, false, true},
        {"no focus, Esc", false, true, false},
        {"focus b, Esc", true, true, false},
        {"no focus, Close", false, false, false},
    };
    PopupScene s;
    std::vector<Widget*> results;
    std::vector<Events> seen;
    size_t next = 0;
    size_t logStart = 0;
    s.opener.open = [&]() {
        const Row& row = rows[next % 4];
        logStart = s.log.size();
        results.push_back(s.run.Popup(s.popup, &s.root, KEEP_POSITION, KEEP_POSITION,
                                      row.focusB ? &s.b : nullptr));
        Events inside;
        for (size_t i = logStart; i < s.log.size(); ++i)
            if (s.log[i].compare(0, 2, "b:") == 0 || s.log[i].compare(0, 2, "c:") == 0)
                inside.push_back(s.log[i]);
        seen.push_back(inside);
        ++next;
    };
    std::vector<std::pair<int, int>> keys;
    // Opened at 10n + 2, typed 'a' at 10n + 4, ended at 10n + 6.
    for (int n = 0; n < 8; ++n) {
        keys.push_back({10 * n + 2, 'o'});
        keys.push_back({10 * n + 4, 'a'});
        if (rows[n % 4].byEsc)
            keys.push_back({10 * n + 6, CH_ESC});
    }
    s.run.script = [&](int tick) {
        for (const std::pair<int, int>& k : keys)
            if (k.first == tick)
                s.Key(k.second, k.second == CH_ESC ? KEY_ESC : KEY_A + (k.second - 'a'));
        if (tick % 10 == 6 && !rows[(tick / 10) % 4].byEsc)
            s.popup.Close();
        if (tick == 85)
            s.root.Close();
    };
    s.run.Execute(s.root, &s.opener);

    EXPECT_FALSE(s.run.timedOut);
    ASSERT_EQ(results.size(), 8u);
    for (size_t n = 0; n < 8; ++n) {
        const Row& row = rows[n % 4];
        EXPECT_EQ(results[n], row.resultB ? &s.b : nullptr) << row.name << " #" << n;
        EXPECT_EQ(Has(seen[n], "b:" + CharOf('a', KEY_A)), row.focusB) << row.name << " #" << n;
        if (n >= 4) {
            EXPECT_EQ(seen[n], seen[n - 4]) << row.name;
        }
    }
}

// The result is the end of the focus chain when the popup closes: the
// exit-flagged OK button when it closed the popup, by key or by mouse.
TEST(DialogPopup, TheResultIsWhatHasTheFocusWhenThePopupCloses)
{
    enum How { ENTER_ON_OK, CLICK_ON_OK, ESCAPE, ESCAPE_NO_FOCUS, CLOSE_ON_FIELD };
    struct Row
    {
        const char* name;
        How how;
        bool okExpected;
    };
    const Row rows[] = {
        {"Enter on OK", ENTER_ON_OK, true},
        {"click on OK", CLICK_ON_OK, true},
        {"Esc", ESCAPE, false},
        // The popup's start gives the focus to b under the pointer; no
        // focus given takes it away again.
        {"Esc, no focus given, the pointer on b", ESCAPE_NO_FOCUS, false},
        {"Close with the field focused", CLOSE_ON_FIELD, false},
    };
    for (const Row& row : rows) {
        PopupScene s;
        widgettest::BuiltinSkin skin;
        VNX::Button ok;
        // At (110, 150) on the screen.
        ok.Setup(10, 50, 60, 20, 0, WF::Exit, "OK");
        s.popup.Add(&ok);
        // The opener where b will lie, the pointer on both.
        if (row.how == ESCAPE_NO_FOCUS) {
            s.opener.Setup(110, 110, 50, 20, 0, 0);
            s.run.input.MoveMouse(115, 115);
        }
        Widget* result = &s.field;
        s.opener.open = [&]() {
            Widget* given = &ok;
            if (row.how == CLOSE_ON_FIELD)
                given = &s.b;
            if (row.how == ESCAPE_NO_FOCUS)
                given = nullptr;
            result = s.run.Popup(s.popup, &s.root, 100, 100, given);
        };
        s.run.script = [&](int tick) {
            if (tick == 2)
                s.Key('o', KEY_O);
            if (tick == 4) {
                if (row.how == ENTER_ON_OK)
                    s.Key(CH_ENTER, KEY_ENTER);
                else if (row.how == ESCAPE || row.how == ESCAPE_NO_FOCUS)
                    s.Key(CH_ESC, KEY_ESC);
                else if (row.how == CLOSE_ON_FIELD)
                    s.popup.Close();
                else
                    s.run.input.MoveMouse(120, 160);
            }
            if (row.how == CLICK_ON_OK && tick == 6)
                s.run.input.SetButtons(1);
            if (row.how == CLICK_ON_OK && tick == 9)
                s.run.input.SetButtons(0);
            if (tick == 30)
                s.root.Close();
        };
        s.run.Execute(s.root, &s.opener);
        EXPECT_FALSE(s.run.timedOut) << row.name;
        EXPECT_EQ(result, row.okExpected              ? static_cast<Widget*>(&ok)
                          : row.how == CLOSE_ON_FIELD ? static_cast<Widget*>(&s.b)
                                                      : nullptr)
            << row.name;
    }
}

// The pointer rests where c will lie when the popup opens (a key opens it)
// and is pressed there without a move: the press is c's, not the focus's.
TEST(DialogPopup, APressBeforeThePointerMovesGoesToTheWidgetUnderIt)
{
    PopupScene s;
    // c lies at (110, 140) on the screen.
    s.run.input.MoveMouse(120, 145);
    s.opener.open = [&]() { s.run.Popup(s.popup, &s.root, 100, 100, &s.b); };
    s.run.script = [&](int tick) {
        if (tick == 2)
            s.Key('o', KEY_O);
        if (tick == 4)
            s.run.input.SetButtons(1);
        if (tick == 6)
            s.run.input.SetButtons(0);
        if (tick == 8)
            s.Key(CH_ESC, KEY_ESC);
        if (tick == 12)
            s.root.Close();
    };
    s.run.Execute(s.root, &s.opener);
    EXPECT_FALSE(s.run.timedOut);
    EXPECT_TRUE(Has(EventsOf(s.log, "c:"), "lpress"));
    EXPECT_FALSE(Has(EventsOf(s.log, "b:"), "lpress"));
}

TEST(DialogPopup, KeepPositionKeepsThatCoordinateAndTheOtherIsRelativeToTheRoot)
{
    struct Row
    {
        int x, y;
        int wantX, wantY;
    };
    // The popup starts at (100, 100); its parent is a dialog at (300, 200).
    const Row rows[] = {
        {KEEP_POSITION, 100, 100, 100},
        {30, KEEP_POSITION, 30, 100},
        {KEEP_POSITION, KEEP_POSITION, 100, 100},
        {30, 40, 30, 40},
    };
    for (const Row& row : rows) {
        PopupScene s;
        Dialog group;
        group.Shape(300, 200, 200, 100, false);
        group.ClearFlag(WF::FocusScope);
        Opener inner("inner", &s.log);
        Place(group, inner, 10, 10, 50, 20);
        s.root.Add(&group);
        int x = -1, y = -1;
        bool inRoot = false;
        s.b.after = [&](const std::string& e) {
            if (e == CharOf('a', KEY_A)) {
                x = s.popup.X();
                y = s.popup.Y();
                inRoot = s.root.HasChild(&s.popup) && s.popup.GetParent() == &s.root;
            }
        };
        inner.open = [&]() { s.run.Popup(s.popup, &group, row.x, row.y, &s.b); };
        s.run.script = [&](int tick) {
            if (tick == 2) {
                s.root.FocusTo(&inner);
                s.Key('o', KEY_O);
            }
            if (tick == 4)
                s.Key('a', KEY_A);
            if (tick == 5)
                s.popup.Close();
            if (tick == 8)
                s.root.Close();
        };
        s.run.Execute(s.root);
        EXPECT_TRUE(inRoot);
        EXPECT_EQ(x, row.wantX) << row.x << "," << row.y;
        EXPECT_EQ(y, row.wantY) << row.x << "," << row.y;
        EXPECT_FALSE(s.run.timedOut);
    }
}

// With a nested dialog as the parent the focus and mouse object go back to
// that dialog, which takes them or passes them up, not to the widget that
// held them before.
TEST(DialogPopup, ANestedParentGetsTheFocusAndMouseObjectBack)
{
    for (bool wantsFocus : {false, true}) {
        PopupScene s;
        Dialog plain;
        FocusDialog taking;
        Dialog& group = wantsFocus ? static_cast<Dialog&>(taking) : plain;
        group.Shape(300, 20, 200, 100, false);
        Opener inner("inner", &s.log);
        Place(group, inner, 10, 10, 50, 20);
        s.root.Add(&group);
        s.run.input.MoveMouse(320, 35);
        Widget* focusAfter = &s.field;
        Widget* mouseAfter = &s.field;
        inner.open = [&]() {
            s.run.Popup(s.popup, &group, 30, 300, &s.b);
            focusAfter = s.root.focus;
            mouseAfter = s.root.mouseObject;
        };
        s.run.script = [&](int tick) {
            if (tick == 2) {
                s.root.FocusTo(&inner);
                s.Key('o', KEY_O);
            }
            if (tick == 4)
                s.Key(CH_ESC, KEY_ESC);
            if (tick == 8)
                s.root.Close();
        };
        s.run.Execute(s.root);
        EXPECT_FALSE(s.run.timedOut);
        // A plain dialog passes the focus up to the root, where it is
        // dropped; one that takes the focus keeps it.
        EXPECT_EQ(focusAfter, wantsFocus ? static_cast<Widget*>(&group) : nullptr);
        EXPECT_EQ(mouseAfter, &group);
        EXPECT_FALSE(inner.HasFocus());
    }
}

// A popup opened from inside another: the inner one takes the input while
// it runs, Esc closes only it, and the outer one has its input back
// whatever parent the inner was given, since the root's focus never goes
// past a running popup.
TEST(DialogPopup, PopupsNest)
{
    enum Parent { OUTER, ROOT, GROUP_IN_OUTER };
    struct Row
    {
        const char* name;
        Parent parent;
        // The group takes no focus: it passes it up to the outer popup,
        // where it is dropped.
        bool keysBackToOpener;
    };
    const Row rows[] = {
        {"outer popup", OUTER, true},
        {"the root", ROOT, true},
        {"a group in the outer popup", GROUP_IN_OUTER, false},
    };
    for (const Row& row : rows) {
        PopupScene s;
        Dialog outer;
        outer.Shape(50, 50, 300, 300, false);
        Opener inner("inner", &s.log);
        inner.Setup(10, 10, 50, 20, 0, 0);
        Dialog group;
        group.Shape(10, 100, 100, 50, false);
        group.ClearFlag(WF::FocusScope);
        outer.Add(&inner);
        outer.Add(&group);
        s.popup.Shape(200, 200, 200, 150, false);

        Widget* innerResult = &s.field;
        Widget* outerResult = &s.field;
        bool innerHeld = false, outerStillIn = false, outerBack = false;
        s.opener.open = [&]() { outerResult = s.run.Popup(outer, &s.root, 50, 50, &inner); };
        inner.open = [&]() {
            Dialog* parent = row.parent == OUTER ? &outer : row.parent == ROOT ? &s.root : &group;
            innerResult = s.run.Popup(s.popup, parent, 200, 200, &s.b);
            outerBack = s.root.focus == &outer;
        };
        s.b.after = [&](const std::string& e) {
            if (e == CharOf('a', KEY_A)) {
                innerHeld = s.root.focus == &s.popup;
                outerStillIn = s.root.HasChild(&outer) && outer.running;
            }
        };
        s.Run({{2, 'o'}, {4, 'o'}, {6, 'a'}, {7, CH_ESC}, {9, 'b'}, {10, CH_ESC}, {12, 'c'}}, 14);
        EXPECT_FALSE(s.run.timedOut) << row.name;
        EXPECT_TRUE(innerHeld) << row.name;
        EXPECT_TRUE(outerStillIn) << row.name;
        EXPECT_TRUE(outerBack) << row.name;
        EXPECT_EQ(innerResult, nullptr) << row.name;
        EXPECT_EQ(outerResult, nullptr) << row.name;
        const Events innerEvents = EventsOf(s.log, "inner:");
        EXPECT_FALSE(Has(innerEvents, CharOf('a', KEY_A))) << row.name;
        EXPECT_EQ(Has(innerEvents, CharOf('b', KEY_B)), row.keysBackToOpener) << row.name;
        // The second Esc closed the outer popup, not the root.
        EXPECT_TRUE(Has(EventsOf(s.log, "opener:"), CharOf('c', KEY_C))) << row.name;
    }
}

// The game library's close button sets the root's closeRequested: the
// popup stays and takes the input until it closes itself, and the root's
// loop ends right after the turn that returns from it.
TEST(DialogPopup, TheCloseButtonDuringAPopupEndsTheRootOnlyAfterThePopup)
{
    PopupScene s;
    int returnedAt = -1;
    bool rootClosing = false;
    s.opener.open = [&]() {
        s.run.Popup(s.popup, &s.root, 100, 100, &s.b);
        returnedAt = s.run.tick;
    };
    s.b.after = [&](const std::string& e) {
        if (e == CharOf('a', KEY_A))
            rootClosing = s.root.closeRequested && s.popup.running;
    };
    s.run.script = [&](int tick) {
        if (tick == 2)
            s.Key('o', KEY_O);
        if (tick == 4)
            s.run.input.PressCloseButton();
        if (tick == 6)
            s.Key('a', KEY_A);
        if (tick == 8)
            s.Key(CH_ESC, KEY_ESC);
    };
    s.run.Execute(s.root, &s.opener);
    EXPECT_FALSE(s.run.timedOut);
    EXPECT_TRUE(rootClosing);
    // Esc at tick 8 ends the popup's turn, whose wait gives tick 9; the
    // root's turn it returns into is its last.
    EXPECT_EQ(returnedAt, 9);
    EXPECT_LE(s.run.tick, returnedAt + 1);
    EXPECT_FALSE(s.root.running);
}

// What had the focus before may be gone when the popup ends: the root then
// gives it nothing, rather than a focus outside its tree.
TEST(DialogPopup, AnOpenerTakenAwayDuringThePopupGetsNothingBack)
{
    PopupScene s;
    Widget* focusAfter = &s.field;
    Widget* mouseAfter = &s.field;
    s.opener.open = [&]() {
        s.run.Popup(s.popup, &s.root, 100, 100, &s.b);
        focusAfter = s.root.focus;
        mouseAfter = s.root.mouseObject;
    };
    s.b.after = [&](const std::string& e) {
        if (e == CharOf('a', KEY_A)) {
            s.root.Remove(&s.opener);
            s.popup.Close();
        }
    };
    s.Run({{2, 'o'}, {4, 'a'}}, 8);
    EXPECT_FALSE(s.run.timedOut);
    EXPECT_EQ(focusAfter, nullptr);
    EXPECT_EQ(mouseAfter, nullptr);
    EXPECT_FALSE(s.opener.HasFocus());
}

// Each refusal returns NULL at once and leaves the dialog as it was; a
// popup over a root that does not run, or runs without a logic timer,
// would wait for a tick that never comes.
TEST(DialogPopup, RefusedPopupsReturnAtOnceAndChangeNothing)
{
    enum Case {
        ROOT_ITSELF,
        ANCESTOR_OF_PARENT,
        ANCESTOR_AFTER_POPUP,
        A_CHILD,
        CHILD_ELSEWHERE,
        ALREADY_UP,
        HOSTED_AGAIN
    };
    const Case cases[] = {ROOT_ITSELF,     ANCESTOR_OF_PARENT, ANCESTOR_AFTER_POPUP, A_CHILD,
                          CHILD_ELSEWHERE, ALREADY_UP,         HOSTED_AGAIN};
    for (Case which : cases) {
        PopupScene s;
        Dialog group, elsewhere, held, inside;
        group.Shape(300, 20, 200, 100, false);
        s.root.Add(&group);
        elsewhere.Add(&held);
        s.popup.Add(&inside);
        bool refused = false, unchanged = false;
        auto attempt = [&](Dialog& d, Dialog* parent) {
            const int flags = d.GetFlags();
            Dialog* const before = d.GetParent();
            Widget* const rootFocus = s.root.focus;
            const int tick = s.run.tick;
            refused = d.Popup(parent, 10, 10) == nullptr;
            unchanged = d.GetFlags() == flags && d.GetParent() == before &&
                        s.root.focus == rootFocus && s.run.tick == tick;
        };
        s.opener.open = [&]() {
            switch (which) {
            case ROOT_ITSELF:
                attempt(s.root, &s.root);
                break;
            case ANCESTOR_OF_PARENT:
                attempt(s.root, &group);
                break;
            case ANCESTOR_AFTER_POPUP:
                // What a finished popup leaves: its parent names the root.
                s.popup.SetParent(&s.root);
                attempt(s.popup, &inside);
                break;
            case A_CHILD:
                attempt(group, &s.root);
                break;
            case CHILD_ELSEWHERE:
                attempt(held, &s.root);
                break;
            case ALREADY_UP:
            case HOSTED_AGAIN:
                s.run.Popup(s.popup, &s.root, 100, 100, &s.b);
                break;
            }
        };
        s.b.after = [&](const std::string& e) {
            if (e == CharOf('a', KEY_A)) {
                attempt(s.popup, which == ALREADY_UP ? &s.root : nullptr);
                s.popup.Close();
            }
        };
        s.Run({{2, 'o'}, {4, 'a'}}, 8);
        EXPECT_FALSE(s.run.timedOut) << which;
        EXPECT_TRUE(refused) << which;
        EXPECT_TRUE(unchanged) << which;
    }

    // Over a root that does not run.
    {
        LoopRun run;
        run.tickLimit = 20;
        Dialog idle, popup;
        EXPECT_EQ(run.Popup(popup, &idle, 10, 10), nullptr);
        EXPECT_EQ(run.tick, 0);
        EXPECT_FALSE(popup.IsWindow());
        EXPECT_EQ(popup.GetParent(), &popup);
    }
    // Over a root whose logic timer was refused, with a parent and without.
    for (bool withParent : {true, false}) {
        LoopRun run;
        run.tickLimit = 20;
        run.clock.refuse = true;
        EventLog log;
        Dialog root, popup;
        LoopProbe starter("starter", &log);
        root.Add(&starter);
        Widget* result = &starter;
        starter.after = [&](const std::string& e) {
            if (e == "start")
                result = run.Popup(popup, withParent ? &root : nullptr, 10, 10);
        };
        run.Execute(root);
        EXPECT_EQ(result, nullptr);
        EXPECT_EQ(run.tick, 0);
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(popup.GetParent(), &popup);
        EXPECT_FALSE(popup.TestFlag(WF::InPopup));
    }
    // Without a parent and without a root, the host's timer refused.
    {
        LoopRun run;
        run.tickLimit = 20;
        run.clock.refuse = true;
        Dialog popup;
        EXPECT_EQ(run.Popup(popup, nullptr, 10, 10), nullptr);
        EXPECT_EQ(run.tick, 0);
        EXPECT_EQ(popup.GetParent(), &popup);
        EXPECT_EQ(VNX::theMouse, nullptr);
        EXPECT_EQ(VNX::logicTimerId, -2);
    }
}

// A popup opened by a button's release runs inside the root's mouse poll:
// the poll stops there, and what the mouse does meanwhile is the popup's.
TEST(DialogPopup, APopupOpenedByAClickTakesTheMouseUntilItCloses)
{
    PopupScene s;
    LoopProbe m("m", &s.log);
    m.Setup(10, 70, 100, 20, 0, 0);
    m.pressable = true;
    s.root.Add(&m);
    s.run.input.MoveMouse(20, 75);
    unsigned runsBefore = 0, runsDuring = 0;
    bool opened = false;
    m.after = [&](const std::string& e) {
        if (e == "lrelease" && !opened) {
            opened = true;
            runsBefore = VNX::modalRuns;
            s.run.Popup(s.popup, &s.root, 100, 100, &s.b);
        }
    };
    s.b.after = [&](const std::string& e) {
        if (e == "wheel:2")
            runsDuring = VNX::modalRuns;
    };
    s.run.script = [&](int tick) {
        if (tick == 2)
            s.run.input.SetButtons(1);
        if (tick == 4)
            s.run.input.SetButtons(0);
        if (tick == 6)
            s.run.input.mouse.wheel = 2;
        if (tick == 8)
            s.Key(CH_ESC, KEY_ESC);
        if (tick == 12)
            s.root.Close();
    };
    s.run.Execute(s.root);
    EXPECT_FALSE(s.run.timedOut);
    EXPECT_TRUE(opened);
    EXPECT_EQ(runsDuring, runsBefore + 1);
    const Events mEvents = EventsOf(s.log, "m:");
    for (const std::string& e : mEvents)
        EXPECT_EQ(e.find("wheel"), std::string::npos) << e;
    EXPECT_TRUE(Has(EventsOf(s.log, "b:"), "wheel:2"));
}

// Fills the visible screen with vertical stripes of two colours.
void PaintStripes(BITMAP* screen, int a, int b)
{
    for (int x = 0; x < screen->w; x += 20) {
        rectfill(screen, x, 0, x + 9, screen->h - 1, a);
        rectfill(screen, x + 10, 0, x + 19, screen->h - 1, b);
    }
}

// No root runs: the host's start makes what a root's start makes, the
// screen as it was shows behind the popup on every frame, and the host's
// end takes it all away again.
TEST(DialogPopup, APopupWithoutAParentRunsOverACopyOfTheScreen)
{
    LoopRun run;
    const int savedMethod = VNX::screenUpdateMethod;
    VNX::screenUpdateMethod = VNX::UPDATE_DOUBLE_BUFFER;
    // The host's start makes the method this time (the test's stays owned
    // by its screen).
    VNX::theScreenUpdate = nullptr;
    EventLog log;
    const int red = makecol(255, 0, 0), blue = makecol(0, 0, 255), green = makecol(0, 255, 0);
    PaintStripes(VNX::GetVideoPages().Screen(), red, blue);

    Dialog popup;
    popup.Shape(0, 0, 200, 100, false);
    widgettest::PaintWidget paint(green);
    paint.Setup(0, 0, 200, 100, 0, 0);
    LoopProbe b("b", &log);
    b.Setup(0, 0, 1, 1, 0, 0);
    popup.Add(&paint);
    popup.Add(&b);
    std::vector<int> frame;
    bool madeBoth = false, timerAtRate = false;
    run.script = [&](int tick) {
        if (tick == 4) {
            BITMAP* canvas = VNX::theScreenUpdate ? VNX::theScreenUpdate->GetCanvas() : nullptr;
            madeBoth = canvas && VNX::theMouse;
            if (canvas)
                for (const VNX::Point& p :
                     {VNX::Point(5, 5), VNX::Point(15, 5), VNX::Point(105, 125),
                      VNX::Point(115, 125), VNX::Point(639, 479), VNX::Point(400, 150)})
                    frame.push_back(getpixel(canvas, p.x, p.y));
            timerAtRate = !run.clock.calls.empty() &&
                          run.clock.calls.front().period == VNX::TIMER_COUNTS_PER_SECOND / 50;
        }
        if (tick == 6)
            popup.Close();
    };
    Widget* result = run.Popup(popup, nullptr, 100, 120, &b);
    VNX::screenUpdateMethod = savedMethod;

    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(result, &b);
    EXPECT_TRUE(madeBoth);
    EXPECT_TRUE(timerAtRate);
    // Popup at (100, 120), 200 x 100: the stripes around it, green inside.
    EXPECT_EQ(frame, (std::vector<int>{red, blue, green, green, blue, red}));
    EXPECT_EQ(VNX::theScreenUpdate, nullptr);
    EXPECT_EQ(VNX::theMouse, nullptr);
    EXPECT_TRUE(run.clock.installed.empty());
    EXPECT_EQ(VNX::logicTimerId, -2);
    EXPECT_EQ(popup.GetParent(), &popup);
    EXPECT_EQ(popup.X(), 100);
    EXPECT_EQ(popup.Y(), 120);
    EXPECT_TRUE(popup.IsWindow());
    EXPECT_FALSE(popup.TestFlag(WF::InPopup));
}

// Inside a running root a popup without a parent gets a root of its own:
// it keeps the running root's screen-update method and pointer, and the
// running root its timer, callbacks and the focus of its opener.
TEST(DialogPopup, APopupWithoutAParentInsideARunningRootKeepsItsMethodAndPointer)
{
    PopupScene s;
    VNX::Mouse* pointer = nullptr;
    VNX::ScreenUpdate* method = nullptr;
    int rootTimer = -3;
    bool sharedDuring = false, keptAfter = false;
    Widget* result = &s.field;
    s.opener.open = [&]() {
        pointer = VNX::theMouse;
        method = VNX::theScreenUpdate;
        rootTimer = VNX::logicTimerId;
        result = s.run.Popup(s.popup, nullptr, 100, 100, &s.b);
        keptAfter = VNX::theMouse == pointer && VNX::theScreenUpdate == method &&
                    VNX::logicTimerId == rootTimer &&
                    s.run.input.closeCallback == &Dialog::OnCloseButton;
    };
    s.b.after = [&](const std::string& e) {
        if (e == CharOf('a', KEY_A))
            sharedDuring = VNX::theMouse == pointer && VNX::theScreenUpdate == method &&
                           VNX::logicTimerId != rootTimer;
    };
    s.Run({{2, 'o'}, {4, 'a'}, {5, CH_ESC}, {7, 'z'}}, 9);
    EXPECT_FALSE(s.run.timedOut);
    EXPECT_NE(pointer, nullptr);
    EXPECT_TRUE(sharedDuring);
    EXPECT_TRUE(keptAfter);
    EXPECT_EQ(result, nullptr);
    EXPECT_TRUE(Has(EventsOf(s.log, "opener:"), CharOf('z', KEY_Z)));
    EXPECT_FALSE(Has(EventsOf(s.log, "opener:"), CharOf('a', KEY_A)));
    EXPECT_EQ(s.popup.GetParent(), &s.popup);
}

// The host's background copies the visible screen when it starts and
// paints it back; without a graphics mode there is nothing to copy and it
// draws nothing.
TEST(DialogPopup, TheHostsBackgroundCopiesTheScreenOrDrawsNothingWithoutOne)
{
    for (int side : {0, 64}) {
        widgettest::TestScreen screen(side, side);
        BITMAP* visible = VNX::GetVideoPages().Screen();
        if (visible)
            PaintStripes(visible, makecol(255, 0, 0), makecol(0, 0, 255));
        DummyBack back;
        back.MsgStart();
        EXPECT_EQ(back.W(), side);
        EXPECT_EQ(back.H(), side);
        BITMAP* canvas = create_bitmap(64, 64);
        clear_to_color(canvas, makecol(0, 255, 0));
        VNX::Bitmap handle(canvas);
        back.Draw(handle);
        if (side == 0) {
            EXPECT_EQ(back.snapshot.bmp, nullptr);
            EXPECT_EQ(getpixel(canvas, 5, 5), makecol(0, 255, 0));
        } else {
            ASSERT_NE(back.snapshot.bmp, nullptr);
            EXPECT_EQ(getpixel(canvas, 5, 5), makecol(255, 0, 0));
            EXPECT_EQ(getpixel(canvas, 15, 60), makecol(0, 0, 255));
        }
        back.MsgEnd();
        EXPECT_EQ(back.snapshot.bmp, nullptr);
        destroy_bitmap(canvas);
    }
    // A whole popup without a parent and without a screen ends as usual;
    // its host makes a method of its own for the missing screen.
    LoopRun run;
    pagestest::ScriptedPages none(0, 0);
    VNX::VideoPages* previous = VNX::SetVideoPages(&none);
    VNX::theScreenUpdate = nullptr;
    Dialog popup;
    run.script = [&](int tick) {
        if (tick == 3)
            popup.Close();
    };
    run.Popup(popup, nullptr, 10, 10);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.tick, 3);
    EXPECT_EQ(VNX::theScreenUpdate, nullptr);
    VNX::SetVideoPages(previous);
    VNX::theScreenUpdate = run.screen.update;
}

} // namespace
