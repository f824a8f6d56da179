// The scroller in a running dialog, driven by the mouse and keyboard polls:
// a held arrow repeats and leaves the focus on the grip, a click on an
// arrow gives the keys to the grip (or a list box's list) however the
// pointer came there and whatever the focus policy, the grip's keys
// and the wheel (one step per notch however many parts hear it), a grip
// drag that a move across the axis does not disturb, a held track that
// stops under the pointer however late the ticks come, and a drag that goes
// on while the pointer is off the grip (also in a list box, whose grip
// never has the focus).
#include "toolkit/widgets/scroller.h"

#include "toolkit/widgets/listbox.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/loop_fixtures.h"

#include <allegro.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
using looptest::LoopRun;

namespace {

// The a of every MSG_SCROLL that sender reported to root, in order.
std::vector<int> ScrollsOf(const RecordingDialog& root, const VNX::Widget* sender)
{
    std::vector<int> values;
    for (const ReceivedReport& r : root.reports)
        if (r.sender == sender && r.msg == VNX::MSG_SCROLL)
            values.push_back(r.a);
    return values;
}

// The pointer to (x, y) at tick 1, the left button held from tick 2 to
// release, the dialog closed two ticks after.
void HoldAt(LoopRun& run, VNX::Dialog& root, int x, int y, int release)
{
    run.script = [&run, &root, x, y, release](int tick) {
        if (tick == 1)
            run.input.MoveMouse(x, y);
        else if (tick == 2)
            run.input.SetButtons(1);
        else if (tick == release)
            run.input.SetButtons(0);
        else if (tick == release + 2)
            root.Close();
    };
}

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

    std::vector<int> Scrolls() const { return ScrollsOf(root, &scroller); }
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

TEST(ScrollerLoop, ClickOnAnArrowGivesTheKeysToTheGrip)
{
    // Skin focus policies: 0 (the built-in skin's) the focus follows the
    // pointer, climbing from a part that wants none to its scroller; 2 it
    // follows clicks only.
    struct Case
    {
        const char* name;
        int policy;
        // The pointer comes onto the arrow while the button holds "other"
        // down, and the release is seen in the same tick: a pressed focus
        // keeps the focus while the pointer passes.
        bool fromHeldButton;
    };
    const Case cases[] = {
        {"pointer arriving from a held button", 0, true},
        {"focus by clicks only", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Running t;
        t.skin.skin->focusPolicy = c.policy;
        t.scroller.SetPosition(5);
        t.run.script = [&](int tick) {
            if (tick == 1) {
                t.run.input.MoveMouse(c.fromHeldButton ? 30 : 208, c.fromHeldButton ? 30 : 108);
            } else if (tick == 2 && c.fromHeldButton) {
                t.run.input.SetButtons(1);
            } else if (tick == 5) {
                t.run.input.MoveMouse(208, 108);
                t.run.input.SetButtons(0);
            } else if (tick == 7) {
                t.run.input.SetButtons(1);
            } else if (tick == 9) {
                t.run.input.SetButtons(0);
            } else if (tick == 11) {
                t.run.input.Key(0, KEY_DOWN);
            } else if (tick == 13) {
                t.root.Close();
            }
        };
        t.run.Execute(t.root, &t.other);
        EXPECT_EQ(t.root.DeepFocus(), &t.scroller.grip);
        EXPECT_EQ(t.Scrolls(), (std::vector<int>{4, 5}));
    }
}

TEST(ScrollerLoop, ClickOnAListBoxArrowGivesTheKeysToTheList)
{
    LoopRun run;
    BuiltinSkin skin;
    skin.skin->focusPolicy = 2;
    RecordingDialog root;
    VNX::Button other;
    other.Setup(20, 20, 60, 20, 0, 0, "other");
    VNX::ListBox box;
    // 8 of 40 entries in view; the scroller's decrement arrow at (284, 100).
    box.Setup(200, 100, 100, 100, 0, 0);
    for (int i = 0; i < 40; ++i)
        box.InsertItem(new VNX::ListItemString(std::to_string(i).c_str()));
    root.Add(&other);
    root.Add(&box);
    HoldAt(run, root, 292, 190, 4);
    run.Execute(root, &other);
    EXPECT_EQ(root.DeepFocus(), box.list);
    EXPECT_EQ(box.list->GetFirstVisible(), 1);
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

TEST(ScrollerLoop, HeldTrackStopsUnderThePointerWhenTicksComeLate)
{
    // The lists X test's scroller: 100 entries, 10 in view, positions 0 to
    // 90 over 242 pixels of travel; the pointer held on the track at x 220.
    // Every tick moves the grip one position (2.7 pixels) toward it, and
    // the first tick that finds the pointer on the grip stops the paging:
    // at position 59 the grip spans 194 to 220. Late ticks come in bursts
    // that the loop runs in one turn (beyond maxFrameSkip, 5, the rest are
    // dropped); each must still see where the grip is now.
    const int pointerX = 220, pointerY = 408;
    std::vector<int> want;
    for (int p = 1; p <= 59; ++p)
        want.push_back(p);
    for (int burst : {1, 3, 5, 8}) {
        SCOPED_TRACE("ticks in bursts of " + std::to_string(burst));
        LoopRun run;
        BuiltinSkin skin;
        RecordingDialog root;
        VNX::Scroller across;
        across.Setup(20, 400, 300, 20, 0, 0, 100, 10, 0, VNX::Orientation::Horizontal);
        root.Add(&across);
        run.burst = burst;
        HoldAt(run, root, pointerX, pointerY, 400);
        run.Execute(root);
        EXPECT_EQ(ScrollsOf(root, &across), want);
        EXPECT_EQ(across.grip.X2(), pointerX);
    }
}

// Press on the grip's centre, then at each tick the pointer is at the
// next point (relative to the grip's centre at the press), then release.
// The positions in force after each point are returned.
std::vector<int> DragThrough(LoopRun& run, VNX::Dialog& root, VNX::Scroller& scroller,
                             const std::vector<VNX::Point>& path)
{
    // The grip has its place once the run has set up the skin.
    VNX::Point centre;
    std::vector<int> seen;
    const int first = 3, release = first + static_cast<int>(path.size());
    run.script = [&](int tick) {
        if (tick == 1) {
            centre = VNX::Point(scroller.grip.X() + scroller.grip.W() / 2,
                                scroller.grip.Y() + scroller.grip.H() / 2);
            run.input.MoveMouse(centre.x, centre.y);
        } else if (tick == 2) {
            run.input.SetButtons(1);
        }
        if (tick > first && tick <= release + 1)
            seen.push_back(static_cast<int>(scroller.GetPosition()));
        if (tick >= first && tick < release) {
            const VNX::Point& p = path[tick - first];
            run.input.MoveMouse(centre.x + p.x, centre.y + p.y);
        } else if (tick == release) {
            run.input.SetButtons(0);
        } else if (tick == release + 1) {
            // After the release a move changes nothing.
            run.input.MoveMouse(centre.x, centre.y + 40);
        } else if (tick == release + 3) {
            seen.push_back(static_cast<int>(scroller.GetPosition()));
            root.Close();
        }
    };
    run.Execute(root);
    return seen;
}

TEST(ScrollerLoop, DragGoesOnWithThePointerOffTheGrip)
{
    // 40 entries, 10 in view, from 0: 51 pixels of travel for 30 positions.
    // Off the grip (60 pixels beside it) the drag follows the pointer along
    // the axis, beyond the end too, and back to the press point.
    const std::vector<VNX::Point> path = {{0, 17},      {60, 17}, {60, 34}, {200, 300},
                                          {-200, -300}, {60, 17}, {0, 0}};
    const std::vector<int> want = {10, 10, 20, 30, 0, 10, 0, 0, 0};
    {
        SCOPED_TRACE("scroller alone");
        Running t;
        EXPECT_EQ(DragThrough(t.run, t.root, t.scroller, path), want);
        EXPECT_FALSE(t.scroller.grip.dragging);
    }
    {
        SCOPED_TRACE("list box");
        LoopRun run;
        BuiltinSkin skin;
        RecordingDialog root;
        VNX::ListBox box;
        // 100 high: 8 of 40 entries in view, positions 0 to 32.
        box.Setup(200, 100, 100, 100, 0, 0);
        for (int i = 0; i < 40; ++i)
            box.InsertItem(new VNX::ListItemString(std::to_string(i).c_str()));
        root.Add(&box);
        std::vector<int> seen;
        const std::vector<VNX::Point> boxPath = {{0, 0}, {60, 0}, {60, 300}, {-200, -300}, {0, 0}};
        seen = DragThrough(run, root, box.scroller, boxPath);
        EXPECT_EQ(seen, (std::vector<int>{0, 0, 32, 0, 0, 0, 0}));
        EXPECT_EQ(box.list->GetFirstVisible(), 0);
        EXPECT_FALSE(box.scroller.grip.dragging);
    }
}

} // namespace
