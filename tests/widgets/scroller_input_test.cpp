// The scroller's input headless: the arrows, the held track paging toward
// the pointer, the grip's keys with Shift, the wheel, the grip drag (the
// press-time position at the press coordinate, no drag without a press on
// the grip, none without travel), and which changes are reported.
#include "toolkit/widgets/scroller.h"

#include "tests/support/scripted_input.h"
#include "tests/support/scroller_fixture.h"

#include <allegro.h>

#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
namespace Orientation = VNX::Orientation;
namespace WF = VNX::WidgetFlag;

namespace {

TEST_F(ScrollerTest, ArrowsStepAndReportOnlyChanges)
{
    Make(12, 10, 0);
    scroller.HandleEvent(&scroller.decrementArrow, VNX::MSG_ACTIVATE, 0, 0);
    EXPECT_TRUE(Scrolls().empty());
    for (int i = 0; i < 3; ++i)
        scroller.HandleEvent(&scroller.incrementArrow, VNX::MSG_ACTIVATE, 0, 0);
    EXPECT_EQ(Scrolls(), (std::vector<int>{1, 2}));
    EXPECT_EQ(GripAlong(), 16 + 12);
    // The parent sees the arrows' own reports too.
    EXPECT_EQ(root.MessagesFrom(&scroller.incrementArrow).size(), 3u);
}

struct TrackCase
{
    int total, visible, start;
    // Pointer below (true) or above the grip.
    bool below;
    int ticks;
    std::vector<int> reports;
};

TEST_F(ScrollerTest, HeldTrackPagesTowardThePointerEveryTick)
{
    const TrackCase cases[] = {
        // 990 * 0.01 = 9.9: +9 toward the end, -10 toward the start.
        {1000, 10, 500, true, 3, {509, 518, 527}},
        {1000, 10, 500, false, 3, {490, 480, 470}},
        // Range 2: steps of 1, and nothing more at the end.
        {12, 10, 0, true, 4, {1, 2}},
    };
    for (const TrackCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + (c.below ? " below" : " above"));
        Make(c.total, c.visible, c.start);
        // 2 pixels inside the track's far end, or its near end.
        PointAt(8, c.below ? 100 - 16 - 2 : 16 + 2);
        scroller.back.MsgLPress();
        for (int i = 0; i < c.ticks; ++i)
            scroller.back.MsgTick();
        EXPECT_EQ(Scrolls(), c.reports);
        scroller.back.MsgLRelease();
        root.reports.clear();
        scroller.back.MsgTick();
        EXPECT_TRUE(Scrolls().empty());
    }
}

TEST_F(ScrollerTest, HeldTrackStopsWhenThePointerLeavesOrTheGripHasIt)
{
    Make(1000, 10, 500);
    PointAt(8, 82);
    scroller.back.MsgLPress();
    PointAt(40, 82);
    scroller.back.MsgTick();
    EXPECT_TRUE(Scrolls().empty());
    PointAt(8, 82);
    scroller.grip.MsgGotMouse();
    scroller.back.MsgTick();
    EXPECT_TRUE(Scrolls().empty());
    scroller.grip.MsgLostMouse();
    scroller.back.MsgLostMouse();
    scroller.back.MsgTick();
    EXPECT_TRUE(Scrolls().empty());
    EXPECT_FALSE(scroller.back.TestFlag(WF::Pressed));
}

struct KeyCase
{
    int orientation, start, scancode, shifts;
    bool used;
    int after;
};

TEST_F(ScrollerTest, GripKeysMoveByStepOrPage)
{
    const int V = Orientation::Vertical, H = Orientation::Horizontal;
    const KeyCase cases[] = {
        {V, 0, KEY_HOME, 0, true, 0},
        {V, 5, KEY_HOME, 0, true, 0},
        {V, 5, KEY_END, 0, true, 30},
        {V, 5, KEY_PGDN, 0, true, 15},
        {V, 25, KEY_PGDN, 0, true, 30},
        {V, 15, KEY_PGUP, 0, true, 5},
        {V, 5, KEY_DOWN, 0, true, 6},
        {V, 5, KEY_UP, 0, true, 4},
        {V, 5, KEY_DOWN, KB_SHIFT_FLAG, true, 15},
        {V, 15, KEY_UP, KB_SHIFT_FLAG, true, 5},
        {V, 5, KEY_UP, KB_SHIFT_FLAG, true, 0},
        // The other axis's arrows are consumed but change nothing.
        {V, 5, KEY_LEFT, 0, true, 5},
        {V, 5, KEY_RIGHT, KB_SHIFT_FLAG, true, 5},
        {H, 5, KEY_UP, 0, true, 5},
        {H, 5, KEY_RIGHT, 0, true, 6},
        {H, 5, KEY_LEFT, 0, true, 4},
        {H, 5, KEY_RIGHT, KB_SHIFT_FLAG, true, 15},
        // Shift does not change a page.
        {H, 5, KEY_PGDN, KB_SHIFT_FLAG, true, 15},
        {V, 5, KEY_A, 0, false, 5},
        {V, 5, KEY_ENTER, 0, false, 5},
    };
    inputtest::ScriptedInput input;
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.orientation) + " " + std::to_string(c.start) + " key " +
                     std::to_string(c.scancode) + " shifts " + std::to_string(c.shifts));
        Make(40, 10, c.start, 100, c.orientation);
        input.keys.push_back({0, KEY_DOWN, 0});
        EXPECT_EQ(Key(c.scancode, c.shifts), c.used);
        EXPECT_EQ(Position(), c.after);
        std::vector<int> expected;
        if (c.after != c.start)
            expected.push_back(c.after);
        EXPECT_EQ(Scrolls(), expected);
        // A consumed key drops the keys typed ahead.
        EXPECT_EQ(input.keys.empty(), c.used);
        input.keys.clear();
        // The parent sees the grip's key report and its character.
        std::vector<int> fromGrip = root.MessagesFrom(&scroller.grip);
        EXPECT_EQ(fromGrip.back(), VNX::MSG_CHAR);
    }
}

TEST_F(ScrollerTest, WheelMovesOneEntryPerNotch)
{
    Make(40, 10, 5);
    // Wheel reports of the parts and of the owner alike.
    scroller.HandleEvent(&scroller.grip, VNX::MSG_WHEEL, 1, 0);
    EXPECT_EQ(Position(), 4);
    EXPECT_EQ(Scrolls(), std::vector<int>{4});
    Make(40, 10, 0);
    scroller.grip.MsgWheel(1);
    EXPECT_EQ(Position(), 0);
    EXPECT_TRUE(Scrolls().empty());
    scroller.grip.MsgWheel(-3);
    EXPECT_EQ(Scrolls(), std::vector<int>{3});
    // Horizontal: the other way round.
    Make(40, 10, 5, 100, Orientation::Horizontal);
    scroller.HandleEvent(nullptr, VNX::MSG_WHEEL, 2, 0);
    EXPECT_EQ(Scrolls(), std::vector<int>{7});
}

TEST_F(ScrollerTest, DragFollowsThePointerToTheEnds)
{
    Make(40, 10, 0);
    // The grip is 17 long at 16; press 3 below its centre.
    PressGrip(8, 16 + 8 + 3);
    EXPECT_TRUE(scroller.grip.dragging);
    EXPECT_EQ(scroller.grabOffset.y, 3);
    std::vector<int> seen;
    for (int y = 30; y <= 100; y += 7) {
        MoveTo(scroller.grip, 8, y);
        // The grip's centre stays within a step of the pointer's grab point.
        if (Position() > 0 && Position() < 30) {
            EXPECT_NEAR(GripAlong() + 8 + 3, y, 2) << y;
        }
    }
    seen = Scrolls();
    ASSERT_FALSE(seen.empty());
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i], seen[i - 1]);
    EXPECT_EQ(seen.back(), 30);
    MoveTo(scroller.grip, 8, 0);
    EXPECT_EQ(Position(), 0);
    scroller.grip.MsgLRelease();
    EXPECT_FALSE(scroller.grip.dragging);
    root.reports.clear();
    MoveTo(scroller.grip, 8, 60);
    EXPECT_TRUE(Scrolls().empty());
}

// Placing the grip truncates: mapping its place back would lose a step.
TEST_F(ScrollerTest, PressCoordinateKeepsThePressTimePosition)
{
    Make(1000, 10, 500);
    const int centre = GripAlong() + scroller.grip.H() / 2;
    PressGrip(8, centre);
    MoveTo(scroller.grip, 9, centre);
    MoveTo(scroller.grip, 7, centre);
    EXPECT_EQ(Position(), 500);
    EXPECT_TRUE(Scrolls().empty());
    // Away and back again: the press-time position once more.
    MoveTo(scroller.grip, 8, centre + 5);
    EXPECT_GT(Position(), 500);
    MoveTo(scroller.grip, 8, centre);
    EXPECT_EQ(Position(), 500);
    scroller.grip.MsgLRelease();
}

TEST_F(ScrollerTest, OnlyAPressOnTheGripDrags)
{
    Make(40, 10, 10);
    // A key press shows the grip selected for a while: no drag.
    scroller.grip.MsgKey();
    EXPECT_TRUE(scroller.grip.Selected());
    MoveTo(scroller.grip, 8, 90);
    EXPECT_EQ(Position(), 10);
    // The release ends a drag, also after the pointer left the grip (which
    // does not end it), and so does the end.
    PressGrip(8, GripAlong() + 8);
    scroller.grip.MsgLostMouse();
    MoveTo(scroller.grip, 8, 50);
    EXPECT_EQ(Position(), 15);
    scroller.grip.MsgLRelease();
    MoveTo(scroller.grip, 8, 90);
    EXPECT_EQ(Position(), 15);
    PressGrip(8, GripAlong() + 8);
    scroller.grip.SendMessage(VNX::MSG_END);
    MoveTo(scroller.grip, 8, 90);
    EXPECT_EQ(Position(), 15);
    EXPECT_EQ(Scrolls(), std::vector<int>({15}));
}

struct NoTravelCase
{
    int length, total, visible;
};

TEST_F(ScrollerTest, DragWithoutTravelOrRangeChangesNothing)
{
    const NoTravelCase cases[] = {
        {100, 10, 10}, // range 0
        {100, 0, 0},
        {30, 40, 10}, // track 0
        {42, 40, 10}, // track 10, grip 10
    };
    for (const NoTravelCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " " + std::to_string(c.total));
        Make(c.total, c.visible, 0, c.length);
        PressGrip(8, 17);
        for (int y : {0, 5, 30, c.length + 20})
            MoveTo(scroller.grip, 8, y);
        EXPECT_EQ(Position(), 0);
        EXPECT_EQ(GripAlong(), 16);
        // Keys still act where there is a range.
        Key(KEY_END);
        EXPECT_EQ(Position(), static_cast<int>(scroller.GetMax()));
        scroller.grip.MsgLRelease();
    }
}

} // namespace
