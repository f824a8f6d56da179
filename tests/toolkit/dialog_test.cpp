// The dialog's structure headless: the child list and the pointers it must
// not leave dangling, walks that survive changes made while they run,
// BringToTop orders, broadcast reach, tree queries, child geometry and
// Centre, and the report channel.
#include "toolkit/core/dialog.h"

#include "toolkit/core/animator.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/widget_fixtures.h"

#include "toolkit/core/skin.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
using VNX::Dialog;
using VNX::Point;
using VNX::Rect;
using VNX::Size;
using VNX::Widget;
namespace WF = VNX::WidgetFlag;

namespace {

// Logs the handlers the broadcasts reach; onTick runs inside the tick.
class Probe : public Widget
{
public:
    std::string name;
    // May be null, as in the BringToTop test, where Note then records nothing. The probe only
    // borrows the vector, so it has to outlive any probe that still gets messages.
    std::vector<std::string>* log;
    // Empty unless a test sets it. It runs after the tick is noted, so a probe that takes itself
    // out of the list still leaves its own entry in the log.
    std::function<void()> onTick;

    Probe(const std::string& name, std::vector<std::string>* log) : name(name), log(log) {}

    void Note(const char* what)
    {
        if (log)
            log->push_back(name + ":" + what);
    }
    void MsgStart() override
    {
        Note("start");
        Widget::MsgStart();
    }
    void MsgEnd() override
    {
        Note("end");
        Widget::MsgEnd();
    }
    void MsgDraw() override
    {
        Note("draw");
        Widget::MsgDraw();
    }
    // Logs without passing the message to Widget. Tick does the same, while the other handlers
    // here log first and then run the base handler.
    void MsgIdle() override { Note("idle"); }
    void MsgTimer(int id) override
    {
        Note("timer");
        Widget::MsgTimer(id);
    }
    void MsgInitSkin() override
    {
        Note("initskin");
        Widget::MsgInitSkin();
    }
    void MsgClick() override
    {
        Note("click");
        Widget::MsgClick();
    }
    void MsgTick() override
    {
        Note("tick");
        if (onTick)
            onTick();
    }
};

// Children in list order. A child that is not a Probe gives "?" instead of being left out, so
// positions in the result match positions in the child list.
std::vector<std::string> Names(const Dialog& d)
{
    std::vector<std::string> names;
    for (Widget* w : d.children) {
        Probe* p = dynamic_cast<Probe*>(w);
        names.push_back(p ? p->name : "?");
    }
    return names;
}

class DialogTest : public testing::Test
{
protected:
    // Declared before root, so it is set up first and torn down last. Its size is also the size a
    // new Dialog starts with, which is where the 640x480 expectations below come from.
    TestScreen screen{640, 480};
    RecordingDialog root;
    std::vector<std::string> log;
};

TEST_F(DialogTest, AddAndRemoveKeepOneEntryAndThePointersStraight)
{
    Probe a("a", &log), b("b", &log);
    root.Add(&a);
    // The second Add of the same widget must leave a single entry, or one Remove would leave a
    // stale pointer behind.
    root.Add(&a);
    root.Add(&b);
    EXPECT_EQ(Names(root), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a.GetParent(), &root);

    Dialog other;
    // Removing something that is not a child must change nothing.
    root.Remove(&other);
    EXPECT_EQ(root.children.size(), 2u);

    // The pointers are written directly instead of through SetFocus, so the setup itself sends no
    // focus messages that could blur the check on the reports.
    root.focus = &a;
    root.mouseObject = &a;
    root.savedFocus = &b;
    root.dirtyRects.clear();
    root.reports.clear();
    root.Remove(&a);
    EXPECT_EQ(root.focus, nullptr);
    EXPECT_EQ(root.mouseObject, nullptr);
    EXPECT_EQ(root.savedFocus, &b);
    EXPECT_TRUE(root.reports.empty()) << "no lost-focus or lost-mouse message";
    // Removing a child marks the whole dialog dirty in one entry, not just the area the child
    // covered.
    EXPECT_EQ(ToStrings(root.dirtyRects), std::vector<std::string>{"(0,0 640x480)"});
    EXPECT_EQ(a.GetParent(), &root) << "the removed widget keeps its parent pointer";
    EXPECT_TRUE(log.empty()) << "a dialog that is not running starts and ends nothing";
}

// HasChild answers from the list Add and Remove keep, whatever the parent
// pointers say, also for a widget in two lists and for a dialog made where
// an earlier one holding the widget stood.
TEST_F(DialogTest, MembershipIsWhatAddAndRemoveMade)
{
    Probe w("w", &log);
    Dialog other;
    root.Add(&w);
    other.Add(&w);
    EXPECT_TRUE(root.HasChild(&w));
    EXPECT_TRUE(other.HasChild(&w));
    root.Remove(&w);
    EXPECT_FALSE(root.HasChild(&w));
    EXPECT_TRUE(other.HasChild(&w));
    // Membership is checked apart from the parent pointer: root is now the parent of w but does
    // not list it, while other still lists it without being its parent.
    w.SetParent(&root);
    EXPECT_FALSE(root.HasChild(&w)) << "a parent pointer alone makes no child";
    other.Remove(&w);
    EXPECT_FALSE(other.HasChild(&w));
    EXPECT_FALSE(root.HasChild(nullptr));

    Probe kept("kept", &log);
    // Raw aligned storage lets the second dialog be built at exactly the address of the first.
    // Objects made by placement new are not destroyed automatically, hence the explicit destructor
    // calls.
    alignas(Dialog) unsigned char place[sizeof(Dialog)];
    Dialog* first = new (place) Dialog;
    first->Add(&kept);
    // The first dialog dies with kept still in its list. If membership were remembered by the
    // dialog's address, the second one would wrongly inherit that entry.
    first->~Dialog();
    Dialog* second = new (place) Dialog;
    EXPECT_FALSE(second->HasChild(&kept)) << "a dialog at the same address is another";
    second->Add(&kept);
    EXPECT_TRUE(second->HasChild(&kept));
    second->Remove(&kept);
    EXPECT_FALSE(second->HasChild(&kept));
    second->~Dialog();
}

TEST_F(DialogTest, RunningDialogStartsAndEndsItsChildrenDirectly)
{
    // Set by hand so that Add and Remove act as in a live dialog without running one. It is put
    // back to false before the fixture is torn down.
    root.running = true;
    Probe a("a", &log);
    // With a fade configured, a start that went through the animation path would show up in the
    // AnimationPending check. Without these properties that check would prove little.
    a.SetAnimationProperties(100, VNX::ANIMATION_FADE);
    a.Shape(0, 0, 10, 10);
    a.dirtyRects.clear();
    root.Add(&a);
    // The skin is initialised before the start message, so a start handler can count on it.
    EXPECT_EQ(log, (std::vector<std::string>{"a:initskin", "a:start"}));
    EXPECT_FALSE(a.TestFlag(WF::AnimationPending)) << "no transition through a direct start";
    EXPECT_EQ(a.dirtyRects.size(), 1u);
    root.Remove(&a);
    EXPECT_EQ(log.back(), "a:end");
    root.running = false;
}

TEST_F(DialogTest, AddRefusesTheDialogItselfAndItsAncestors)
{
    Dialog inner, innermost;
    root.Add(&inner);
    inner.Add(&innermost);
    // Three refusals: the dialog itself, its direct parent and the root two levels up. The last
    // would also have replaced root's parent pointer, which must go on naming root itself.
    innermost.Add(&innermost);
    innermost.Add(&inner);
    innermost.Add(&root);
    EXPECT_TRUE(innermost.children.empty());
    EXPECT_EQ(root.GetParent(), &root);
    // Without the refusal these would follow a loop of parent links.
    EXPECT_EQ(innermost.GetRoot(), &root);
    EXPECT_EQ(innermost.GetOffset(), Point(0, 0));

    // A widget held by another dialog can still move (a popup placed in the
    // root, a window's client area added again).
    Dialog elsewhere;
    Widget w;
    elsewhere.Add(&w);
    // The latest Add decides the parent pointer. Only an ancestor is refused; a widget already
    // listed elsewhere is accepted.
    inner.Add(&w);
    EXPECT_EQ(w.GetParent(), &inner);
    EXPECT_TRUE(inner.HasChild(&w));
}

TEST_F(DialogTest, RemoveClearsEveryAncestorsPointersIntoTheRemovedWidget)
{
    // root > middle > sub > leaf, with pointers into sub held at each level.
    Dialog middle;
    // Held by unique_ptr so that both can be destroyed in the middle of the test, once they are
    // detached.
    std::unique_ptr<Dialog> sub(new Dialog);
    std::unique_ptr<Widget> leaf(new Widget);
    Widget keep;
    root.Add(&middle);
    root.Add(&keep);
    middle.Add(sub.get());
    sub->Add(leaf.get());

    // Controls for the clearing: keep lies outside the removed subtree and middle lies above it,
    // so root's focus and mouseObject must survive. Only root.savedFocus points into the subtree,
    // two levels below middle.
    root.focus = &keep;
    root.savedFocus = leaf.get();
    root.mouseObject = &middle;
    middle.focus = sub.get();
    middle.savedFocus = leaf.get();
    middle.mouseObject = sub.get();
    sub->mouseObject = leaf.get();
    root.reports.clear();

    middle.Remove(sub.get());
    EXPECT_EQ(middle.focus, nullptr);
    EXPECT_EQ(middle.savedFocus, nullptr);
    EXPECT_EQ(middle.mouseObject, nullptr);
    EXPECT_EQ(root.savedFocus, nullptr);
    EXPECT_EQ(root.focus, &keep) << "pointers outside the removed widget stay";
    EXPECT_EQ(root.mouseObject, &middle);
    EXPECT_EQ(sub->mouseObject, leaf.get()) << "the removed tree keeps its own";
    EXPECT_TRUE(root.reports.empty());

    // The removed widgets may now go; nothing above reaches them again.
    leaf.reset();
    sub.reset();
    // root.mouseObject still names middle, so the result depends on middle's own pointer having
    // been cleared. A stale one would lead to the freed sub.
    EXPECT_EQ(root.DeepMouseObject(), nullptr);
    // savedFocus is null by now, so this asks for focus on nothing, which must leave the current
    // focus alone.
    root.SetFocus(root.savedFocus);
    EXPECT_EQ(root.focus, &keep);
}

TEST_F(DialogTest, BroadcastReach)
{
    struct Row
    {
        int msg;
        const char* note;
        bool reachesHidden;
    };
    const Row rows[] = {
        {VNX::MSG_START, "start", true},       {VNX::MSG_END, "end", true},
        {VNX::MSG_TIMER, "timer", true},       {VNX::MSG_TICK, "tick", true},
        {VNX::MSG_INITSKIN, "initskin", true}, {VNX::MSG_IDLE, "idle", false},
        {VNX::MSG_DRAW, "draw", false},        {VNX::MSG_CLICK, "click", false},
    };
    Probe shown("shown", &log), hidden("hidden", &log);
    hidden.Hide();
    root.Add(&shown);
    root.Add(&hidden);
    for (const Row& row : rows) {
        log.clear();
        // Each row starts with an empty log, and shown was added before hidden, so the expected
        // notes follow list order.
        root.Broadcast(row.msg, 1);
        std::vector<std::string> expected{std::string("shown:") + row.note};
        if (row.reachesHidden)
            expected.push_back(std::string("hidden:") + row.note);
        EXPECT_EQ(log, expected) << row.note;
    }
}

TEST_F(DialogTest, WalksSurviveChildrenRemovedWhileTheyRun)
{
    std::unique_ptr<Probe> a(new Probe("a", &log)), b(new Probe("b", &log)),
        c(new Probe("c", &log)), d(new Probe("d", &log));
    for (Probe* p : {a.get(), b.get(), c.get()})
        root.Add(p);

    // a takes itself out: b must not be skipped.
    a->onTick = [&] { root.Remove(a.get()); };
    // When a removes itself from {a, b, c}, the list becomes {b, c}. A walk that simply stepped to
    // index 1 would then land on c and miss b.
    root.Broadcast(VNX::MSG_TICK);
    EXPECT_EQ(log, (std::vector<std::string>{"a:tick", "b:tick", "c:tick"}));

    // b removes and deletes c and adds d: c is never reached again and
    // nothing is ticked twice.
    log.clear();
    b->onTick = [&] {
        // c leaves the list before it is deleted, so the list holds no freed pointer. d joins
        // during the walk but gets no tick from it, although it stands in the list afterwards.
        root.Remove(c.get());
        c.reset();
        root.Add(d.get());
    };
    root.Broadcast(VNX::MSG_TICK);
    EXPECT_EQ(log, (std::vector<std::string>{"b:tick"}));
    EXPECT_EQ(Names(root), (std::vector<std::string>{"b", "d"}));
}

TEST_F(DialogTest, BringToTopOrders)
{
    struct Row
    {
        std::vector<std::string> before;
        std::string raised;
        std::vector<std::string> after;
    };
    // A raised widget passes its plain siblings but stays below the windows already on top, even
    // when it is a window itself: W1 in {A, W1, B, W2} passes B and stops under W2. With no
    // windows present, A goes to the end.
    const Row rows[] = {
        {{"A", "B", "W1", "W2"}, "A", {"B", "A", "W1", "W2"}},
        {{"A", "B", "W1", "W2"}, "W1", {"A", "B", "W1", "W2"}},
        {{"A", "W1", "B", "W2"}, "W1", {"A", "B", "W1", "W2"}},
        {{"A", "B", "C"}, "A", {"B", "C", "A"}},
        {{"A", "B", "C"}, "C", {"A", "B", "C"}},
    };
    for (const Row& row : rows) {
        RecordingDialog d;
        std::vector<std::unique_ptr<Probe>> probes;
        Probe* raised = nullptr;
        for (const std::string& name : row.before) {
            probes.emplace_back(new Probe(name, nullptr));
            // The first letter of the name decides the flag, so a row describes both the order and
            // the kinds of its children.
            if (name[0] == 'W')
                probes.back()->SetFlag(WF::IsWindow);
            if (name == row.raised)
                raised = probes.back().get();
            d.Add(probes.back().get());
        }
        d.BringToTop(raised);
        EXPECT_EQ(Names(d), row.after) << row.raised;
    }

    // The chain of dialogs rises up to the root.
    Dialog inner;
    Probe other("other", nullptr), w("w", nullptr);
    root.Add(&inner);
    root.Add(&other);
    inner.Add(&w);
    // Besides w within inner, this raises inner within root, turning {inner, other} into {other,
    // inner}.
    inner.BringToTop(&w);
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[1], &inner);
}

TEST_F(DialogTest, TreeQueries)
{
    Dialog window, inner;
    Widget w;
    root.Add(&window);
    window.SetFlag(WF::IsWindow);
    window.Shape(100, 50, 300, 200);
    window.Add(&inner);
    inner.Shape(10, 20, 100, 100);
    inner.Add(&w);
    w.Place(1, 2);

    EXPECT_EQ(inner.GetRoot(), &root);
    EXPECT_EQ(inner.GetWindow(), &window);
    EXPECT_EQ(window.GetWindow(), &window);
    EXPECT_EQ(root.GetWindow(), &root);
    // Offsets add up along the parents: 100 + 10 and 50 + 20. The position of w then adds its own
    // (1, 2), giving (111, 72).
    EXPECT_EQ(inner.GetOffset(), Point(110, 70));
    EXPECT_EQ(Point(w.X(), w.Y()), Point(111, 72));

    EXPECT_FALSE(window.HasFocusDeep());
    inner.SetFlag(WF::GotMouse);
    EXPECT_TRUE(window.HasMouseDeep());
    w.SetFlag(WF::GotFocus);
    EXPECT_FALSE(window.HasFocusDeep()) << "only the direct children count";
    EXPECT_TRUE(inner.HasFocusDeep());

    // Moving the window re-places the whole tree at once.
    window.Place(200, 60);
    // Called directly instead of waiting for delivery. The new position is 200 + 10 + 1 across and
    // 60 + 20 + 2 down.
    window.MsgMove();
    EXPECT_EQ(Point(w.X(), w.Y()), Point(211, 82));
}

TEST_F(DialogTest, CentreInTheParentOrOnTheScreen)
{
    struct Row
    {
        Size size;
        bool nested;
        Point relative;
        Point absolute;
    };
    // The parent lies at (50, 40), 600 x 400; the screen is 640 x 480.
    const Row rows[] = {
        {{200, 100}, true, {200, 150}, {250, 190}}, {{200, 100}, false, {220, 190}, {220, 190}},
        {{601, 401}, true, {0, 0}, {50, 40}},       {{700, 100}, true, {0, 150}, {50, 190}},
        {{800, 600}, false, {0, 0}, {0, 0}},        {{700, 100}, false, {0, 190}, {0, 190}},
    };
    Dialog parent;
    root.Add(&parent);
    parent.Shape(50, 40, 600, 400);
    for (const Row& row : rows) {
        Dialog d;
        d.Resize(row.size.w, row.size.h);
        if (row.nested)
            parent.Add(&d);
        d.Centre();
        EXPECT_EQ(d.GetRelativePosition(), row.relative) << row.size.w << "x" << row.size.h;
        EXPECT_EQ(Point(d.X(), d.Y()), row.absolute) << row.size.w << "x" << row.size.h;
        // Has to happen before d goes out of scope at the end of the pass, or parent would keep a
        // dangling child. For the rows that were not nested it does nothing.
        parent.Remove(&d);
    }
}

TEST_F(DialogTest, GeometryDeliveryAndLayoutReachNestedChildren)
{
    Dialog inner;
    Widget w;
    root.Add(&inner);
    inner.Shape(0, 0, 200, 100);
    inner.Add(&w);
    // With true as the last argument the numbers are percentages of the parent: in 200 x 100, 50
    // and 25 become 100 x 25, and the place (10, 10) becomes (20, 10).
    w.Resize(50, 25, true);
    w.Place(10, 10, true);
    root.DeliverGeometryMessages();
    EXPECT_EQ(Rect(w.origin, w.size), Rect(20, 10, 100, 25));
    EXPECT_FALSE(w.TestFlag(WF::Moved) || w.TestFlag(WF::Resized));
    EXPECT_FALSE(inner.TestFlag(WF::Moved) || inner.TestFlag(WF::Resized));

    // A shape sent to the dialog lays its children out again.
    inner.Resize(400, 40);
    inner.SendMessage(VNX::MSG_SHAPE);
    // The percentages are kept and applied again to 400 x 40: the position is (40, 4) and the size
    // 200 x 10.
    EXPECT_EQ(Rect(w.origin, w.size), Rect(40, 4, 200, 10));
}

TEST_F(DialogTest, ReportsTravelUpToTheRootOrWindow)
{
    Dialog inner, window;
    Widget w, v;
    root.Add(&inner);
    root.Add(&window);
    window.SetFlag(WF::IsWindow);
    inner.Add(&w);
    window.Add(&v);
    root.reports.clear();

    w.MsgClick();
    v.MsgClick();
    ASSERT_EQ(root.reports.size(), 1u) << "a window stops the reports";
    // The report passes through inner, yet the sender remains the widget that was clicked.
    EXPECT_EQ(root.reports[0].sender, &w);
    EXPECT_EQ(root.reports[0].msg, VNX::MSG_CLICK);

    // An exit-flagged activation closes the dialog; a nested one asks its
    // parent with MSG_CLOSE and passes the activation on, so the root
    // closes in turn.
    root.reports.clear();
    w.SetFlag(WF::Exit);
    inner.HandleEvent(&w, VNX::MSG_ACTIVATE, 0, 0);
    EXPECT_FALSE(inner.closeRequested);
    EXPECT_TRUE(root.closeRequested);
    // Order matters here: the close request from inner arrives first, then the activation with w
    // as its sender.
    ASSERT_EQ(root.reports.size(), 2u);
    EXPECT_EQ(root.reports[0].sender, &inner);
    EXPECT_EQ(root.reports[0].msg, VNX::MSG_CLOSE);
    EXPECT_EQ(root.reports[1].sender, &w);
    EXPECT_EQ(root.reports[1].msg, VNX::MSG_ACTIVATE);

    root.closeRequested = false;
    w.ClearFlag(WF::Exit);
    inner.HandleEvent(&w, VNX::MSG_ACTIVATE, 0, 0);
    EXPECT_FALSE(root.closeRequested);
}

TEST_F(DialogTest, StateChangesReachEveryChildButUnhidePassesTheTooltip)
{
    Widget a, b;
    root.Add(&a);
    root.Add(&b);
    // Added explicitly so that the walks over the children meet the tooltip as well; otherwise the
    // last check would pass without testing anything.
    root.Add(root.tooltipObject);
    ASSERT_TRUE(root.tooltipObject->Hidden());

    root.Disable();
    EXPECT_TRUE(a.Disabled() && b.Disabled() && root.Disabled());
    root.Enable();
    EXPECT_FALSE(a.Disabled() || b.Disabled() || root.Disabled());
    root.Hide();
    EXPECT_TRUE(a.Hidden() && b.Hidden() && root.Hidden());
    root.Unhide();
    EXPECT_FALSE(a.Hidden() || b.Hidden() || root.Hidden());
    EXPECT_TRUE(root.tooltipObject->Hidden()) << "only the tooltip's own Show shows it";
}

TEST_F(DialogTest, SkinReachesTheTreeAndPendingInitsRunOnce)
{
    BuiltinSkin builtin;
    VNX::Skin other("default");
    Probe a("a", &log), b("b", &log);
    Dialog inner;
    root.Add(&a);
    root.Add(&inner);
    inner.Add(&b);
    // Clears any flags left by construction and Add, so those checked below can only come from
    // SetSkin.
    for (Widget* w : {static_cast<Widget*>(&root), static_cast<Widget*>(&a),
                      static_cast<Widget*>(&inner), static_cast<Widget*>(&b)})
        w->ClearFlag(WF::SkinChanged);

    root.SetSkin(&other);
    EXPECT_EQ(a.GetSkin(), &other);
    EXPECT_EQ(b.GetSkin(), &other);
    // The nested dialog ran its pending skin change (and so its child's);
    // the root's and its direct child's wait.
    EXPECT_EQ(log, (std::vector<std::string>{"b:initskin"}));
    EXPECT_FALSE(inner.TestFlag(WF::SkinChanged));
    EXPECT_TRUE(a.TestFlag(WF::SkinChanged));

    root.InitSkinPending();
    // The first entry is left from SetSkin. This call adds a and then b, and b runs again although
    // inner was no longer flagged, because root itself was.
    EXPECT_EQ(log, (std::vector<std::string>{"b:initskin", "a:initskin", "b:initskin"}))
        << "a flagged dialog re-initialises its whole tree";
    EXPECT_FALSE(root.TestFlag(WF::SkinChanged) || a.TestFlag(WF::SkinChanged));

    // Only what is flagged runs when the dialog itself is not.
    log.clear();
    // A null skin makes the widget fall back to the built-in one and still flags it as changed.
    b.SetSkin(nullptr);
    EXPECT_EQ(b.GetSkin(), builtin.skin);
    root.InitSkinPending();
    EXPECT_EQ(log, (std::vector<std::string>{"b:initskin"}));
    // The previous call used up the flag, so a repeat adds nothing.
    root.InitSkinPending();
    EXPECT_EQ(log.size(), 1u);
}

// Takes the focus when asked.
class Focusable : public Probe
{
public:
    using Probe::Probe;
    // Saying yes here is what lets a widget take the focus; the plain Probe further down does not
    // override it and is refused.
    bool MsgWantFocus() override { return true; }
    void MsgGotFocus() override
    {
        Note("gotfocus");
        Widget::MsgGotFocus();
    }
    void MsgLostFocus() override
    {
        Note("lostfocus");
        Widget::MsgLostFocus();
    }
};

TEST_F(DialogTest, AddingAPopupMovesTheFocusToIt)
{
    Focusable field("field", &log), popup("popup", &log);
    Probe later("later", &log);
    root.Add(&field);
    root.FocusTo(&field);
    EXPECT_EQ(root.focus, &field);
    EXPECT_TRUE(field.HasFocus());

    // The flags must be in place before Add, which is the moment the focus moves. later is added
    // without them and leaves the focus on popup.
    popup.SetFlag(WF::InPopup | WF::IsWindow);
    root.Add(&popup);
    root.Add(&later);
    EXPECT_EQ(root.focus, &popup);
    EXPECT_FALSE(field.HasFocus());
    EXPECT_EQ(log,
              (std::vector<std::string>{"field:gotfocus", "field:lostfocus", "popup:gotfocus"}));
    // A refused focus climbs to the nearest enclosing widget that takes it
    // and is dropped at the dialog.
    log.clear();
    Dialog inner;
    Probe plain("plain", &log);
    root.Add(&inner);
    inner.Add(&plain);
    // plain and inner both decline, so popup keeps the focus and is not even sent a lost-focus
    // message.
    root.SetFocus(&plain);
    EXPECT_EQ(root.focus, &popup);
    EXPECT_TRUE(log.empty());
}

TEST_F(DialogTest, ConstructionState)
{
    Dialog d;
    EXPECT_EQ(Rect(d.origin, d.size), Rect(0, 0, 640, 480));
    // A dialog outside any other is its own parent, so the parent pointer is not null at the top
    // of a tree.
    EXPECT_EQ(d.GetParent(), &d);
    EXPECT_TRUE(d.TestFlag(WF::IsDialog | WF::FocusScope));
    // The default tooltip is a member of the dialog, so it lives exactly as long as the dialog and
    // needs no separate release.
    EXPECT_EQ(d.tooltipObject, &d.defaultTooltip);
    EXPECT_TRUE(d.defaultTooltip.Hidden());
    // Room is reserved up front, so the first 50 children can be added without the vector
    // reallocating.
    EXPECT_GE(d.children.capacity(), 50u);
    EXPECT_EQ(d.minimumSize, VNX::Size(20, 8));
    EXPECT_TRUE(d.escapeCloses);
    EXPECT_EQ(d.GetTooltipText(), nullptr);
}

} // namespace
