// The widget base headless: geometry (negative coordinates counted from the
// parent's far edge, per-cent values applied at the geometry delivery),
// flags, the message dispatcher's results and reports, tooltip texts, and
// the handlers' behaviour outside a dialog.
#include "toolkit/core/widget.h"

#include "toolkit/core/animator.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/mouse.h"

#include "tests/support/widget_fixtures.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
using VNX::Dialog;
using VNX::Point;
using VNX::Rect;
using VNX::Widget;
namespace WF = VNX::WidgetFlag;

namespace {

// Answers true to every question the dispatcher asks.
class EagerWidget : public Widget
{
public:
    // SendMessage turns true from the three character handlers into 16, and true from the
    // want-focus and want-tab handlers into 8. MsgWantMouse is left alone because the base already
    // agrees to it.
    bool MsgChar(int) override { return true; }
    bool MsgUChar(int) override { return true; }
    bool MsgXChar(int) override { return true; }
    bool MsgWantFocus() override { return true; }
    bool MsgWantTab() override { return true; }
};

// Gives the tests a two-level tree: root records the reports that reach it, and inner is a plain
// dialog with an offset, so that relative and absolute coordinates differ by 10 in both
// directions.
class WidgetTest : public testing::Test
{
protected:
    TestScreen screen{640, 480};
    RecordingDialog root;
    Dialog inner;

    // inner lies at (10, 10) in the root, 200 x 100.
    void SetUp() override
    {
        root.Add(&inner);
        inner.Shape(10, 10, 200, 100);
        root.reports.clear();
    }
};

TEST_F(WidgetTest, NegativeCoordinatesCountFromTheParentsFarEdge)
{
    // relative is counted from inner's corner and absolute from the canvas. With x = -20 the
    // relative value is 200 - 20 = 180 and the absolute one 10 + 180 = 190.
    struct Row
    {
        int x, y;
        Point relative, absolute;
    };
    // The last row is the edge case: minus the parent's whole size lands exactly on its near
    // corner. Zero counts from the near edge, not the far one.
    const Row rows[] = {
        {-20, -10, {180, 90}, {190, 100}},
        {0, 0, {0, 0}, {10, 10}},
        {15, 25, {15, 25}, {25, 35}},
        {-200, -100, {0, 0}, {10, 10}},
    };
    for (const Row& row : rows) {
        Widget w;
        inner.Add(&w);
        w.Place(row.x, row.y);
        EXPECT_EQ(w.GetRelativePosition(), row.relative) << row.x << "," << row.y;
        EXPECT_EQ(Point(w.X(), w.Y()), row.absolute) << row.x << "," << row.y;
        // Each widget lives for one pass only, so it is taken out of inner before it goes out of
        // scope.
        inner.Remove(&w);
    }

    // A root is its own parent: its own size is the reference.
    Dialog top;
    // The size has to be set before the place, since the negative coordinates are resolved against
    // it: 300 - 50 = 250 and 200 - 20 = 180.
    top.Resize(300, 200);
    top.Place(-50, -20);
    EXPECT_EQ(Point(top.X(), top.Y()), Point(250, 180));

    // Without a parent a coordinate is kept as given.
    Widget loose;
    loose.Place(-5, -7);
    EXPECT_EQ(Point(loose.X(), loose.Y()), Point(-5, -7));
}

TEST_F(WidgetTest, PerCentGeometryWaitsForTheGeometryDelivery)
{
    // An odd size makes half of it a fraction, so the checks below also pin down the rounding.
    inner.Resize(301, 201);
    Widget w;
    inner.Add(&w);
    w.Shape(4, 6, 20, 10);
    // Settles the plain geometry first and then empties the dirty list, so that the flags and
    // rectangle checked next come from the two per-cent setters.
    root.DeliverGeometryMessages();
    w.dirtyRects.clear();

    w.SetX(50, true);
    w.SetW(50, true);
    EXPECT_EQ(Rect(w.origin, w.size), Rect(14, 16, 20, 10)) << "nothing moves yet";
    EXPECT_TRUE(w.TestFlag(WF::Moved | WF::Resized));
    // The area the widget still occupies is marked once, although two setters ran; it has to be
    // repainted when the widget leaves it.
    EXPECT_EQ(ToStrings(w.dirtyRects), std::vector<std::string>{"(14,16 20x10)"});

    root.DeliverGeometryMessages();
    // 301 * 50 / 100 = 150 (truncated); y and h stay as they were.
    EXPECT_EQ(Rect(w.origin, w.size), Rect(160, 16, 150, 10));
    // The relative position follows from the absolute one less inner's corner: 160 - 10 = 150 and
    // 16 - 10 = 6.
    EXPECT_EQ(w.GetRelativePosition(), Point(150, 6));
    EXPECT_FALSE(w.TestFlag(WF::Moved)) << "flags set again by the setters are dropped";
    EXPECT_FALSE(w.TestFlag(WF::Resized));

    // The layout re-applies the percentages when the dialog changes size.
    inner.Resize(100, 40);
    // The percentages are kept after they were applied: half of the new width 100 gives a width of
    // 50 and an x of 10 + 50 = 60. The y and height were given in pixels and do not follow the new
    // height of 40.
    inner.UpdateChildGeometry();
    EXPECT_EQ(Rect(w.origin, w.size), Rect(60, 16, 50, 10));
}

TEST_F(WidgetTest, ShapeLeavesOnlyTheNewRectangleDirty)
{
    Widget w;
    inner.Add(&w);
    w.Shape(5, 6, 30, 20);
    // The entry is absolute, (5 + 10, 6 + 10), and nothing is listed for the place the widget had
    // before Shape.
    EXPECT_EQ(ToStrings(w.dirtyRects), std::vector<std::string>{"(15,16 30x20)"});
    EXPECT_TRUE(w.Dirty());

    // Setup adds flag bits and never removes one.
    w.SetFlag(WF::Hidden);
    w.Setup(1, 2, 3, 4, 'k', WF::Exit);
    // Hidden was set before Setup and Exit was passed to it; the combined mask passes only if both
    // are present.
    EXPECT_TRUE(w.TestFlag(WF::Hidden | WF::Exit));
    EXPECT_EQ(w.GetKey(), 'k');
}

TEST_F(WidgetTest, FlagGettersAndStateChanges)
{
    struct Row
    {
        int bit;
        // A pointer to member lets one loop check every getter against its own flag bit.
        bool (Widget::*getter)() const;
    };
    const Row rows[] = {
        {WF::GotFocus, &Widget::HasFocus}, {WF::GotMouse, &Widget::HasMouse},
        {WF::Hidden, &Widget::Hidden},     {WF::Exit, &Widget::IsExit},
        {WF::Selected, &Widget::Selected}, {WF::Disabled, &Widget::Disabled},
        {WF::Dirty, &Widget::Dirty},       {WF::IsDialog, &Widget::IsDialog},
        {WF::IsWindow, &Widget::IsWindow},
    };
    for (const Row& row : rows) {
        // A new widget per row, so that no bit from an earlier row can make a getter answer true.
        Widget w;
        EXPECT_FALSE((w.*row.getter)()) << row.bit;
        w.SetFlag(row.bit);
        EXPECT_TRUE((w.*row.getter)()) << row.bit;
        w.ClearFlag(row.bit);
        EXPECT_FALSE((w.*row.getter)()) << row.bit;
    }

    Widget w;
    w.SetFlag(WF::Hidden);
    // 0x30 holds two bits. Hidden alone does not satisfy it; once Disabled is added the same mask
    // passes.
    EXPECT_FALSE(w.TestFlag(0x30)) << "all bits of the mask must be set";
    w.SetFlag(WF::Disabled);
    EXPECT_TRUE(w.TestFlag(0x30));

    // Which state changes redraw: Hide leaves the redrawing to the caller.
    struct Change
    {
        const char* name;
        void (Widget::*op)();
        bool redraws;
    };
    const Change changes[] = {
        {"Hide", &Widget::Hide, false},        {"Unhide", &Widget::Unhide, true},
        {"Enable", &Widget::Enable, true},     {"Disable", &Widget::Disable, true},
        {"Select", &Widget::Select, true},     {"Deselect", &Widget::Deselect, true},
        {"MakeExit", &Widget::MakeExit, true}, {"DontExit", &Widget::DontExit, true},
    };
    for (const Change& c : changes) {
        Widget v;
        v.Shape(0, 0, 10, 10);
        // Shape has already made the widget dirty. Both the list and the flag are reset, because
        // they are checked separately after the operation.
        v.dirtyRects.clear();
        v.ClearFlag(WF::Dirty);
        (v.*c.op)();
        EXPECT_EQ(v.Dirty(), c.redraws) << c.name;
        EXPECT_EQ(v.dirtyRects.size(), c.redraws ? 1u : 0u) << c.name;
    }
}

TEST_F(WidgetTest, SendMessageResultsAndReports)
{
    struct Row
    {
        // One message sent to a plain and to an eager widget. The results differ only where
        // EagerWidget overrides the handler; MSG_CLOSE, for one, gives 1 for both.
        int msg;
        int arg;
        int baseResult;
        int eagerResult;
        // What the base widget reports, with its first argument; 0: nothing.
        int report;
        int reportArg;
    };
    const Row rows[] = {
        {VNX::MSG_START, 0, 0, 0, VNX::MSG_START, 0},
        {VNX::MSG_END, 0, 0, 0, VNX::MSG_END, 0},
        {VNX::MSG_DRAW, 0, 0, 0, VNX::MSG_DRAW, 0},
        {VNX::MSG_CLICK, 0, 0, 0, VNX::MSG_CLICK, 0},
        {VNX::MSG_KEY, 0, 0, 0, VNX::MSG_KEY, 0},
        {VNX::MSG_CHAR, 0x1e61, 0, 16, VNX::MSG_CHAR, 0x1e61},
        {VNX::MSG_UCHAR, 'a', 0, 16, VNX::MSG_UCHAR, 'a'},
        {VNX::MSG_XCHAR, 0x1e61, 0, 16, VNX::MSG_XCHAR, 0x1e61},
        {VNX::MSG_WANTFOCUS, 0, 0, 8, VNX::MSG_WANTFOCUS, 0},
        {VNX::MSG_WANTMOUSE, 0, 8, 8, VNX::MSG_WANTMOUSE, 0},
        // The base want-tab asks want-focus, which is what it reports.
        {VNX::MSG_WANTTAB, 0, 0, 8, VNX::MSG_WANTFOCUS, 0},
        {VNX::MSG_CLOSE, 0, 1, 1, 0, 0},
        {VNX::MSG_IDLE, 0, 0, 0, 0, 0},
        {VNX::MSG_TICK, 0, 0, 0, 0, 0},
        {VNX::MSG_RADIO, 3, 0, 0, VNX::MSG_RADIO, 3},
        {VNX::MSG_WHEEL, -2, 0, 0, VNX::MSG_WHEEL, -2},
        // The timer id is not passed on.
        {VNX::MSG_TIMER, 5, 0, 0, VNX::MSG_TIMER, 0},
        {VNX::MSG_INITSKIN, 0, 0, 0, VNX::MSG_INITSKIN, 0},
        {VNX::MSG_RRELEASE, 0, 0, 0, VNX::MSG_RRELEASE, 0},
        {VNX::MSG_ACTIVATE, 0, 0, 0, 0, 0},
        {28, 0, 0, 0, 0, 0},
        {VNX::MSG_SCROLL, 0, 0, 0, 0, 0},
        {VNX::MSG_MOUSEMOVE, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0},
        {37, 0, 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        Widget base;
        EagerWidget eager;
        root.Add(&base);
        root.Add(&eager);
        // Cleared after both widgets were added, so that only reports caused by the messages sent
        // below are counted.
        root.reports.clear();
        EXPECT_EQ(base.SendMessage(row.msg, row.arg), row.baseResult) << row.msg;
        EXPECT_EQ(eager.SendMessage(row.msg, row.arg), row.eagerResult) << row.msg;
        std::vector<int> expected;
        // With report 0 the expected list stays empty, so the comparison also proves that the base
        // widget was silent.
        if (row.report)
            expected.push_back(row.report);
        EXPECT_EQ(root.MessagesFrom(&base), expected) << row.msg;
        // A failed EXPECT does not end the test, so the list is checked before it is indexed.
        // Entry 0 belongs to base because its message is sent first.
        if (row.report && !root.reports.empty()) {
            EXPECT_EQ(root.reports[0].a, row.reportArg) << row.msg;
            EXPECT_EQ(root.reports[0].b, 0) << row.msg;
        }
        root.Remove(&base);
        root.Remove(&eager);
    }
}

TEST_F(WidgetTest, StartArmsTheTransitionAndEndClearsThePendingState)
{
    Widget w;
    root.Add(&w);
    w.SendMessage(VNX::MSG_START);
    EXPECT_FALSE(w.TestFlag(WF::AnimationPending)) << "type 0 arms nothing";
    w.SetAnimationProperties(100, VNX::ANIMATION_FADE);
    w.SendMessage(VNX::MSG_START);
    EXPECT_TRUE(w.TestFlag(WF::AnimationPending));
    // Called directly, the start handler does not arm it.
    w.CancelAnimation();
    w.MsgStart();
    EXPECT_FALSE(w.TestFlag(WF::AnimationPending));

    w.Animate();
    // Selected is included as the counterexample: ending a widget drops its focus, mouse, geometry
    // and skin states, but the selection survives.
    w.SetFlag(WF::GotFocus | WF::GotMouse | WF::Moved | WF::Resized | WF::SkinChanged |
              WF::Selected);
    w.MsgEnd();
    EXPECT_EQ(w.GetFlags() & (VNX::END_CLEARED_FLAGS | WF::AnimationPending), 0);
    EXPECT_TRUE(w.Selected());

    // Focus changes set the flag and redraw.
    w.Shape(0, 0, 5, 5);
    // Leaves the list empty, so the single entry found after MsgGotFocus is the redraw it asked
    // for.
    w.dirtyRects.clear();
    w.MsgGotFocus();
    EXPECT_TRUE(w.HasFocus());
    EXPECT_EQ(w.dirtyRects.size(), 1u);
    w.MsgLostFocus();
    EXPECT_FALSE(w.HasFocus());
}

TEST_F(WidgetTest, HandlersWithoutAParentReportNothing)
{
    // Every id, on a widget that belongs to no dialog: nothing to report to
    // and, outside a run, no pointer, canvas or screen-update method.
    VNX::ScreenUpdate* update = VNX::theScreenUpdate;
    VNX::theScreenUpdate = nullptr;
    Widget w;
    w.Shape(0, 0, 10, 10);
    // With a transition type set, the start message in the loop also goes through the arming of a
    // transition.
    w.SetAnimationProperties(100, VNX::ANIMATION_FADE);
    // The range takes in ids that have no effect, such as 0, 28 and 37. No result is checked here;
    // the point is that each handler copes without a parent.
    for (int msg = 0; msg <= 37; ++msg)
        w.SendMessage(msg, 1);
    w.MsgMouseMove(Point(1, 1));
    w.SetCursor(VNX::MOUSE_NORMAL);
    w.MsgDraw();
    EXPECT_FALSE(w.dirtyRects.empty()) << "without a canvas the list is kept";
    VNX::theScreenUpdate = update;
}

TEST_F(WidgetTest, MousePositionIsRelativeAndZeroWithoutAPointer)
{
    Widget w;
    inner.Add(&w);
    w.Place(5, 5);
    // The zero position is only meaningful while no pointer exists, so the test stops here if one
    // was left over.
    ASSERT_EQ(VNX::theMouse, nullptr);
    EXPECT_EQ(w.GetMousePos(), Point(0, 0));
    TestMouse mouse(40, 30);
    // The widget's corner is at (10 + 5, 10 + 5) = (15, 15), and the pointer at (40, 30) less that
    // corner gives (25, 15).
    EXPECT_EQ(w.GetMousePos(), Point(25, 15));
}

TEST_F(WidgetTest, TooltipTextIsCopiedAndInherited)
{
    Widget w;
    inner.Add(&w);
    EXPECT_EQ(w.GetTooltipText(), nullptr) << "a root without a text ends the search";

    // A writable buffer, overwritten after the call to show that the widget does not keep the
    // caller's pointer. The replacement has the same ten characters, so it fits.
    char text[] = "Wing angle";
    root.SetTooltipText(text);
    std::strcpy(text, "changed!!!");
    // Neither w nor inner has a text yet, so the search climbs two levels to root.
    ASSERT_NE(w.GetTooltipText(), nullptr);
    EXPECT_STREQ(w.GetTooltipText(), "Wing angle");

    inner.SetTooltipText("Rear wing");
    EXPECT_STREQ(w.GetTooltipText(), "Rear wing");
    w.SetTooltipText("Own");
    EXPECT_STREQ(w.GetTooltipText(), "Own");
    // Null removes the widget's own text, which brings back the nearest ancestor's, here inner's
    // rather than root's.
    w.SetTooltipText(nullptr);
    EXPECT_STREQ(w.GetTooltipText(), "Rear wing");

    Widget loose;
    EXPECT_EQ(loose.GetTooltipText(), nullptr);
}

TEST_F(WidgetTest, FreshWidgetState)
{
    Widget w;
    EXPECT_EQ(w.GetMessageId(), -1) << "activations report MSG_ACTIVATE";
    // The skin flag is the only one a new widget carries; Dirty is not set until something asks
    // for a redraw.
    EXPECT_EQ(w.GetFlags(), WF::SkinChanged);
    EXPECT_TRUE(w.dirtyRects.empty());
    EXPECT_EQ(w.GetParent(), nullptr);
    EXPECT_EQ(w.GetFontIndex(VNX::STATE_FOCUS), 0);
    EXPECT_EQ(w.GetFontColor(VNX::STATE_NORMAL).value, -1);
    EXPECT_EQ(w.GetSampleIndex(VNX::SAMPLE_SCROLL), -1);
    // Without a skin there is nothing to hand out, and nothing is played.
    EXPECT_EQ(w.GetBitmap().bmp, nullptr);
    EXPECT_EQ(w.GetSample(VNX::SAMPLE_KEY).sample, nullptr);
    // Setting and playing a sample without a skin has no result to compare; the two calls only
    // have to return.
    w.SetSample(3, VNX::SAMPLE_KEY);
    w.PlaySample(VNX::SAMPLE_KEY);
    EXPECT_TRUE(w == w);
    EXPECT_TRUE(w != root);
}

} // namespace
