// Focus and mouse object headless: directional moves and their scores,
// the candidates, setting and releasing the focus (also for widgets that
// lie outside the dialog's tree), the ends of the focus chain, the widget
// under the pointer, the skin's focus policies, and the drag mode's cursor.
#include "toolkit/core/dialog.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/loop_fixtures.h"
#include "tests/support/widget_fixtures.h"

#include "toolkit/core/mouse.h"
#include "toolkit/core/skin.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace looptest;
using VNX::Dialog;
using VNX::Point;
using VNX::Widget;
namespace WF = VNX::WidgetFlag;

namespace {

typedef std::vector<std::string> Events;

class NoMouseDialog : public Dialog
{
public:
    bool MsgWantMouse() override
    {
        Dialog::MsgWantMouse();
        return false;
    }
};

// Probes of 10 x 10 placed in a root, made and owned here.
struct Layout
{
    widgettest::TestScreen screen;
    EventLog log;
    Dialog root;
    std::vector<std::unique_ptr<LoopProbe>> probes;

    LoopProbe& Add(const std::string& name, int x, int y, Dialog* into = nullptr)
    {
        probes.emplace_back(new LoopProbe(name, &log));
        LoopProbe& p = *probes.back();
        // Added first, so the position is taken relative to the parent.
        (into ? into : &root)->Add(&p);
        p.Setup(x, y, 10, 10, 0, 0);
        return p;
    }
};

TEST(DialogFocus, ScoresCountTheSidewaysDistanceTwiceAndTheWrongSideLast)
{
    widgettest::TestScreen screen;
    Widget f, c;
    f.Setup(100, 100, 10, 10, 0, 0);
    struct Case
    {
        const char* what;
        int (*score)(Widget*, Widget*);
        int x, y;
        int expected;
    };
    const Case cases[] = {
        {"right, level", Dialog::ScoreRight, 200, 100, 100},
        {"right, below", Dialog::ScoreRight, 150, 130, 110},
        {"right of nothing: the far left first", Dialog::ScoreRight, 20, 100, 65456},
        {"right, same column", Dialog::ScoreRight, 100, 50, 65636},
        {"left", Dialog::ScoreLeft, 50, 110, 70},
        {"left of nothing", Dialog::ScoreLeft, 150, 100, 65486},
        {"down", Dialog::ScoreDown, 110, 150, 70},
        {"down, level", Dialog::ScoreDown, 130, 100, 65596},
        {"up", Dialog::ScoreUp, 90, 40, 80},
        {"up, below", Dialog::ScoreUp, 100, 120, 65516},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c.Setup(k.x, k.y, 10, 10, 0, 0);
        EXPECT_EQ(k.score(&f, &c), k.expected);
    }
}

TEST(DialogFocus, TabGoesToTheNearestWidgetToTheRightAndWrapsToTheFarLeft)
{
    Layout l;
    LoopProbe& f = l.Add("f", 100, 100);
    LoopProbe& a = l.Add("a", 200, 100);
    l.Add("b", 150, 130);
    LoopProbe& c = l.Add("c", 20, 100);
    l.root.FocusTo(&f);
    l.root.MoveFocusDirection(VNX::FOCUS_NEXT);
    EXPECT_EQ(l.root.focus, &a);
    EXPECT_TRUE(Has(EventsOf(l.log, "f:"), "lostfocus"));
    l.root.MoveFocusDirection(VNX::FOCUS_NEXT);
    EXPECT_EQ(l.root.focus, &c);
    l.root.MoveFocusDirection(VNX::FOCUS_PREVIOUS);
    EXPECT_EQ(l.root.focus, &a);
    l.root.MoveFocusDirection(6);
    EXPECT_EQ(l.root.focus, &a);
}

TEST(DialogFocus, ArrowsPickTheNearestWidgetOnTheirSide)
{
    struct Case
    {
        int direction;
        const char* expected;
    };
    const Case cases[] = {
        {VNX::FOCUS_UP, "up"},       {VNX::FOCUS_DOWN, "down"},  {VNX::FOCUS_LEFT, "left"},
        {VNX::FOCUS_RIGHT, "right"}, {VNX::FOCUS_NEXT, "right"}, {VNX::FOCUS_PREVIOUS, "left"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expected);
        Layout l;
        LoopProbe& f = l.Add("f", 200, 200);
        l.Add("up", 210, 150);
        l.Add("farUp", 200, 60);
        l.Add("down", 190, 260);
        l.Add("left", 120, 205);
        l.Add("right", 280, 195);
        l.Add("diagonal", 260, 260);
        l.root.FocusTo(&f);
        l.root.MoveFocusDirection(k.direction);
        ASSERT_NE(l.root.focus, nullptr);
        EXPECT_EQ(static_cast<LoopProbe*>(l.root.focus)->name, k.expected);
    }
}

TEST(DialogFocus, EqualScoresGoToTheFirstCollectedCandidate)
{
    for (bool upperFirst : {true, false}) {
        SCOPED_TRACE(upperFirst);
        Layout l;
        LoopProbe& f = l.Add("f", 100, 100);
        LoopProbe& first = l.Add("first", 150, upperFirst ? 90 : 110);
        l.Add("second", 150, upperFirst ? 110 : 90);
        for (int round = 0; round < 3; ++round) {
            l.root.FocusTo(&f);
            l.root.MoveFocusDirection(VNX::FOCUS_NEXT);
            EXPECT_EQ(l.root.focus, &first);
        }
    }
}

// Without a focus the candidates keep their collection order: list order,
// a nested dialog's children before the dialog itself. Hidden, disabled
// and window children and everything inside a window never take part.
TEST(DialogFocus, CandidatesComeInCollectionOrderAndLeaveOutWhatCannotTakeTheFocus)
{
    Layout l;
    Dialog nested, window;
    window.SetFlag(WF::IsWindow);
    LoopProbe& hidden = l.Add("hidden", 110, 100);
    LoopProbe& disabled = l.Add("disabled", 120, 100);
    hidden.Hide();
    disabled.Disable();
    LoopProbe& inWindow = l.Add("inWindow", 130, 100, &window);
    (void)inWindow;
    l.root.Add(&window);
    LoopProbe& refusing = l.Add("refusing", 300, 300, &nested);
    refusing.wantsFocus = false;
    LoopProbe& taker = l.Add("taker", 400, 300, &nested);
    l.root.Add(&nested);
    LoopProbe& last = l.Add("last", 140, 100);

    l.root.MoveFocusDirection(VNX::FOCUS_NEXT);
    EXPECT_EQ(l.root.focus, &taker);

    // Everything left of it is out: the move wraps to the far right.
    l.root.FocusTo(&last);
    l.root.MoveFocusDirection(VNX::FOCUS_LEFT);
    EXPECT_EQ(l.root.focus, &taker);
    l.root.MoveFocusDirection(VNX::FOCUS_NEXT);
    EXPECT_EQ(l.root.focus, &last);
}

// A widget that refuses climbs to the nearest enclosing one that takes it.
// The climb ends at this dialog, at a widget without a parent and at a
// root: a widget of another tree must not send it round for ever.
TEST(DialogFocus, ARefusedFocusOrMouseObjectClimbsNoFurtherThanARoot)
{
    widgettest::TestScreen screen;
    EventLog log;
    Dialog root;
    NoMouseDialog other, otherNested;
    FocusDialog taker;
    LoopProbe refusing("refusing", &log), stranger("stranger", &log), loose("loose", &log);
    for (LoopProbe* p : {&refusing, &stranger, &loose}) {
        p->wantsFocus = false;
        p->wantsMouse = false;
    }
    taker.Add(&refusing);
    root.Add(&taker);
    otherNested.Add(&stranger);
    other.Add(&otherNested);

    root.SetFocus(&refusing);
    EXPECT_EQ(root.focus, &taker);
    root.SetMouseObject(&refusing);
    EXPECT_EQ(root.mouseObject, &taker);

    root.focus = nullptr;
    root.mouseObject = nullptr;
    for (Widget* w : {static_cast<Widget*>(&stranger), static_cast<Widget*>(&loose),
                      static_cast<Widget*>(&other)}) {
        root.SetFocus(w);
        root.SetMouseObject(w);
        EXPECT_EQ(root.focus, nullptr);
        EXPECT_EQ(root.mouseObject, nullptr);
    }
}

// Only the holder is told it lost the focus; the end of a focus chain,
// deeper than the dialog's own focus, is told too.
TEST(DialogFocus, ReleaseFocusTellsOnlyAWidgetThatHoldsTheFocus)
{
    Layout l;
    LoopProbe& a = l.Add("a", 10, 10);
    LoopProbe& b = l.Add("b", 50, 10);
    Dialog nested;
    LoopProbe& deep = l.Add("deep", 100, 10, &nested);
    l.root.Add(&nested);

    l.root.SetFocus(&a);
    l.root.ReleaseFocus(&b);
    EXPECT_EQ(l.root.focus, &a);
    EXPECT_FALSE(Has(EventsOf(l.log, "b:"), "lostfocus"));

    l.root.ReleaseFocus(&a);
    EXPECT_EQ(l.root.focus, nullptr);
    EXPECT_TRUE(Has(EventsOf(l.log, "a:"), "lostfocus"));

    nested.SetFocus(&deep);
    l.root.ReleaseFocus(&deep);
    EXPECT_TRUE(Has(EventsOf(l.log, "deep:"), "lostfocus"));
    EXPECT_FALSE(deep.HasFocus());

    a.SetFlag(WF::InPopup);
    l.root.SetFocus(&a);
    l.log.clear();
    l.root.ReleaseFocus(&a);
    EXPECT_EQ(l.root.focus, &a);
    EXPECT_TRUE(l.log.empty());
}

// The focus chain ends at the last widget holding the focus, even a dialog
// whose own focus is empty; the chain of the mouse object ends at NULL
// there.
TEST(DialogFocus, TheChainsEndAtTheirLastHolder)
{
    widgettest::TestScreen screen;
    Dialog root, outer, inner;
    Widget w;
    inner.Add(&w);
    outer.Add(&inner);
    root.Add(&outer);
    struct Case
    {
        const char* what;
        Widget* rootFocus;
        Widget* outerFocus;
        Widget* innerFocus;
        Widget* deep;
    };
    const Case cases[] = {
        {"no focus", nullptr, &inner, &w, nullptr},
        {"a widget", &w, nullptr, nullptr, &w},
        {"through two dialogs", &outer, &inner, &w, &w},
        {"a dialog without focus", &outer, nullptr, &w, &outer},
        {"the inner dialog without focus", &outer, &inner, nullptr, &inner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root.focus = root.mouseObject = c.rootFocus;
        outer.focus = outer.mouseObject = c.outerFocus;
        inner.focus = inner.mouseObject = c.innerFocus;
        EXPECT_EQ(root.DeepFocus(), c.deep);
        const bool complete = c.deep == &w || c.rootFocus == nullptr;
        EXPECT_EQ(root.DeepMouseObject(), complete ? c.deep : nullptr);
    }
    root.focus = root.mouseObject = nullptr;
    outer.focus = outer.mouseObject = nullptr;
    inner.focus = inner.mouseObject = nullptr;
}

TEST(DialogFocus, TheMouseObjectIsTheTopmostWidgetUnderThePointerThatWantsIt)
{
    widgettest::TestScreen screen;
    widgettest::TestMouse pointer(0, 0);
    EventLog log;
    Dialog root, group, window;
    LoopProbe below("below", &log), above("above", &log), hidden("hidden", &log),
        refusing("refusing", &log), inGroup("inGroup", &log), inWindow("inWindow", &log);
    root.Add(&below);
    root.Add(&above);
    root.Add(&hidden);
    root.Add(&refusing);
    root.Add(&group);
    group.Add(&inGroup);
    root.Add(&window);
    window.Add(&inWindow);
    group.ClearFlag(WF::FocusScope);
    group.Setup(200, 0, 100, 100, 0, 0);
    window.Setup(400, 0, 100, 100, 0, 0);
    window.SetFlag(WF::IsWindow);
    below.Setup(0, 0, 100, 100, 0, 0);
    above.Setup(50, 0, 20, 20, 0, 0);
    hidden.Setup(0, 50, 20, 20, 0, 0);
    hidden.Hide();
    refusing.Setup(0, 80, 20, 20, 0, 0);
    refusing.wantsMouse = false;
    inGroup.Setup(10, 10, 20, 20, 0, 0);
    inWindow.Setup(10, 10, 20, 20, 0, 0);

    struct Case
    {
        int x, y;
        Widget* expected;
    };
    const Case cases[] = {
        {10, 10, &below},   {60, 10, &above},   {70, 20, &above},    {71, 21, &below},
        {10, 60, &below},   {10, 90, &below},   {215, 15, &inGroup}, {250, 50, &group},
        {415, 15, &window}, {100, 100, &below}, {101, 50, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        pointer.MoveTo(c.x, c.y);
        EXPECT_EQ(root.FindMouseObject(), c.expected);
    }
}

// How the focus follows the pointer, by the skin's focus policy: 0 onto
// anything (nothing included), 1 onto widgets that want it, else never.
TEST(DialogFocus, TheFocusFollowsThePointerByTheSkinsPolicy)
{
    struct Case
    {
        int policy;
        const char* onButton;
        const char* onLabel;
        const char* onBackground;
    };
    const Case cases[] = {
        {0, "button", "", ""},
        {1, "button", "button", "button"},
        {2, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.policy);
        widgettest::TestScreen screen;
        widgettest::BuiltinSkin skin;
        widgettest::TestMouse pointer(500, 400);
        skin.skin->focusPolicy = c.policy;
        EventLog log;
        Dialog root;
        LoopProbe button("button", &log), label("label", &log);
        button.Setup(10, 10, 50, 20, 0, 0);
        label.Setup(100, 10, 50, 20, 0, 0);
        label.wantsFocus = false;
        root.Add(&button);
        root.Add(&label);
        auto focusName = [&]() {
            return root.focus ? static_cast<LoopProbe*>(root.focus)->name : std::string();
        };
        pointer.MoveTo(20, 20);
        root.MsgMouseMove(Point(1, 1));
        EXPECT_EQ(focusName(), c.onButton);
        EXPECT_EQ(root.mouseObject, &button);
        pointer.MoveTo(110, 20);
        root.MsgMouseMove(Point(1, 1));
        EXPECT_EQ(focusName(), c.onLabel);
        EXPECT_EQ(root.mouseObject, &label);
        pointer.MoveTo(300, 300);
        root.MsgMouseMove(Point(1, 1));
        EXPECT_EQ(focusName(), c.onBackground);
        EXPECT_EQ(root.mouseObject, nullptr);
    }
}

// While the focus is pressed (a slider being dragged) the pointer passing
// over other widgets moves the mouse object, which gets the moves, but not
// the focus.
TEST(DialogFocus, APressedFocusKeepsTheFocusWhileThePointerMovesOn)
{
    widgettest::TestScreen screen;
    widgettest::BuiltinSkin skin;
    widgettest::TestMouse pointer(20, 20);
    skin.skin->focusPolicy = 0;
    EventLog log;
    Dialog root;
    LoopProbe slider("slider", &log), other("other", &log);
    Place(root, slider, 10, 10, 50, 20);
    Place(root, other, 100, 10, 50, 20);
    root.MsgMouseMove(Point(1, 1));
    ASSERT_EQ(root.focus, &slider);
    slider.SetFlag(WF::Pressed);
    pointer.MoveTo(110, 20);
    root.MsgMouseMove(Point(90, 0));
    EXPECT_EQ(root.focus, &slider);
    EXPECT_EQ(root.mouseObject, &other);
    log.clear();
    root.MsgMouseMove(Point(1, 0));
    EXPECT_EQ(EventsOf(log, "slider:"), Events{"move"});
    EXPECT_EQ(EventsOf(log, "other:"), Events{"move"});
}

TEST(DialogFocus, TheDragModeSelectsItsCursor)
{
    widgettest::TestScreen screen;
    widgettest::BuiltinSkin skin;
    widgettest::TestMouse pointer(0, 0);
    Dialog root;
    struct Case
    {
        int mode;
        int cursor;
    };
    const Case cases[] = {
        {VNX::DRAG_TOP_LEFT, VNX::MOUSE_SIZE_DIAGONAL1},
        {VNX::DRAG_BOTTOM_RIGHT, VNX::MOUSE_SIZE_DIAGONAL1},
        {VNX::DRAG_TOP_RIGHT, VNX::MOUSE_SIZE_DIAGONAL2},
        {VNX::DRAG_BOTTOM_LEFT, VNX::MOUSE_SIZE_DIAGONAL2},
        {VNX::DRAG_TOP, VNX::MOUSE_SIZE_VERTICAL},
        {VNX::DRAG_BOTTOM, VNX::MOUSE_SIZE_VERTICAL},
        {VNX::DRAG_LEFT, VNX::MOUSE_SIZE_HORIZONTAL},
        {VNX::DRAG_RIGHT, VNX::MOUSE_SIZE_HORIZONTAL},
        {VNX::DRAG_MOVE, VNX::MOUSE_NORMAL},
        {VNX::DRAG_LEFT, VNX::MOUSE_SIZE_HORIZONTAL},
        {VNX::DRAG_NONE, VNX::MOUSE_NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        root.SetDragMode(c.mode);
        EXPECT_EQ(root.dragMode, c.mode);
        EXPECT_EQ(pointer.mouse->cursor, skin.skin->GetCursor(c.cursor));
    }
    root.SetDragMode(42);
    EXPECT_EQ(root.dragMode, 42);
    EXPECT_EQ(pointer.mouse->cursor, skin.skin->GetCursor(VNX::MOUSE_NORMAL));
}

// A nested dialog offers a move while something inside it other than its
// focus is under the pointer; losing the mouse recomputes the mode unless
// a press holds the dialog.
TEST(DialogFocus, TheBaseDragModeAndItsUpdateOnLosingTheMouse)
{
    widgettest::TestScreen screen;
    Dialog root, nested;
    Widget w;
    nested.Add(&w);
    root.Add(&nested);
    EXPECT_EQ(root.GetDragMode(), VNX::DRAG_NONE);
    EXPECT_EQ(nested.GetDragMode(), VNX::DRAG_NONE);
    nested.mouseObject = &w;
    EXPECT_EQ(nested.GetDragMode(), VNX::DRAG_MOVE);
    nested.SetFlag(WF::Pressed);
    nested.MsgLostMouse();
    EXPECT_EQ(nested.dragMode, VNX::DRAG_NONE);
    nested.ClearFlag(WF::Pressed);
    nested.MsgLostMouse();
    EXPECT_EQ(nested.dragMode, VNX::DRAG_MOVE);
    nested.focus = &w;
    nested.MsgLostMouse();
    EXPECT_EQ(nested.dragMode, VNX::DRAG_NONE);
    nested.focus = nested.mouseObject = nullptr;
}

} // namespace
