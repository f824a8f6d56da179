// The scroller in a running dialog, driven by the mouse and keyboard polls:
// a held arrow repeats and leaves the focus on the grip, the grip's keys
// and the wheel (one step per notch however many parts hear it), and a
// grip drag that a move across the axis does not disturb.
#include "toolkit/widgets/scroller.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/loop_fixtures.h"

#include <allegro.h>

#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
using looptest::LoopRun;

namespace {

// Vertical, 100 high at (200, 100): arrows at y 100 and 184, track between.
struct Running
{
    LoopRun run;
    BuiltinSkin skin;
    RecordingDialog root;
    VNX::Scroller scroller;
    VNX::Button other;

    Running()
    {
        scroller.Setup(200, 100, 16, 100, 0, 0, 40, 10, 0, VNX::Orientation::Vertical);
        other.Setup(20, 20, 60, 20, 0, 0, "other");
        root.Add(&other);
        root.Add(&scroller);
    }

    std::vector<int> Scrolls() const
    {
        std::vector<int> values;
        for (const ReceivedReport& r : root.reports)
            if (r.sender == &scroller && r.msg == VNX::MSG_SCROLL)
                values.push_back(r.a);
        return values;
    }
};

TEST(ScrollerLoop, HeldArrowRepeatsAndKeysReachTheGrip)
{
    Running t;
    VNX::Widget* focusAfterArrow = nullptr;
    std::vector<int> repeated;
    t.run.script = [&](int tick) {
        if (tick == 1)
            t.run.input.MoveMouse(208, 192);
        else if (tick == 2)
            t.run.input.SetButtons(1);
        else if (tick == 12)
            t.run.input.SetButtons(0);
        else if (tick == 14) {
            focusAfterArrow = t.root.DeepFocus();
            repeated = t.Scrolls();
            t.root.reports.clear();
            t.run.input.Key(0, KEY_END);
        } else if (tick == 15)
            t.run.input.Key(0, KEY_HOME);
        else if (tick == 17)
            t.root.Close();
    };
    t.run.Execute(t.root, &t.other);
    EXPECT_EQ(focusAfterArrow, &t.scroller.grip);
    // Ten ticks held: a report at the first and then every fourth.
    EXPECT_EQ(repeated, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(t.Scrolls(), (std::vector<int>{30, 0}));
}

TEST(ScrollerLoop, OneWheelNotchIsOneStep)
{
    Running t;
    t.scroller.SetPosition(5);
    t.run.script = [&](int tick) {
        if (tick == 1)
            t.run.input.MoveMouse(208, 170); // on the track
        else if (tick == 2)
            t.run.input.MoveMouse(208, 120); // on the grip
        else if (tick == 3)
            t.run.input.mouse.wheel += 1;
        else if (tick == 4)
            t.run.input.mouse.wheel -= 2;
        else if (tick == 6)
            t.root.Close();
    };
    t.run.Execute(t.root);
    EXPECT_EQ(t.Scrolls(), (std::vector<int>{4, 6}));
}

TEST(ScrollerLoop, DragIgnoresMovesAcrossAndReachesTheEnd)
{
    Running t;
    t.scroller.SetCounts(1000, 10);
    t.scroller.SetPosition(500);
    const int centre = t.scroller.grip.Y() + t.scroller.grip.H() / 2;
    std::vector<int> afterAcross;
    t.run.script = [&](int tick) {
        if (tick == 1)
            t.run.input.MoveMouse(208, centre);
        else if (tick == 2)
            t.run.input.SetButtons(1);
        else if (tick == 3)
            t.run.input.MoveMouse(209, centre);
        else if (tick == 4) {
            afterAcross = t.Scrolls();
            t.run.input.MoveMouse(209, centre + 10);
        } else if (tick == 5)
            t.run.input.MoveMouse(209, centre + 20);
        else if (tick == 6)
            t.run.input.MoveMouse(209, 190);
        else if (tick == 7)
            t.run.input.SetButtons(0);
        else if (tick == 9)
            t.root.Close();
    };
    t.run.Execute(t.root);
    EXPECT_TRUE(afterAcross.empty());
    std::vector<int> seen = t.Scrolls();
    ASSERT_GE(seen.size(), 2u);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GT(seen[i], seen[i - 1]);
    EXPECT_EQ(seen.back(), 990);
    EXPECT_FALSE(t.scroller.grip.dragging);
}

} // namespace
