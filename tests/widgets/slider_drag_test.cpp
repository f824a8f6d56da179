// The slider's mouse handling headless: a press on or away from the grip,
// the drag that maps the pointer back to a value (without losing a step at
// the press position), the hold set by the press and ended by the release,
// and the sliders the mouse cannot move: an empty range or a track no
// longer than the grip.
#include "toolkit/widgets/slider.h"

#include "toolkit/core/skin.h"

#include "tests/support/slider_fixture.h"
#include "tests/support/widget_canvas.h"

#include <allegro.h>

#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
namespace Orientation = VNX::Orientation;
namespace WF = VNX::WidgetFlag;

namespace {

// The built-in horizontal grip: 11 x 22.
const int GRIP = 11;

TEST_F(SliderTest, PressOnTheGripHoldsItWithoutMovingIt)
{
    Make(10, 50, 30);
    int grip = slider.GripOffset(true);
    PressAt(grip + 2, 11);
    EXPECT_TRUE(slider.Selected());
    EXPECT_TRUE(slider.TestFlag(WF::Pressed));
    EXPECT_EQ(slider.grabOffset, 2 - GRIP / 2);
    Release();
    EXPECT_FALSE(slider.Selected());
    EXPECT_FALSE(slider.TestFlag(WF::Pressed));
    EXPECT_EQ(Position(), 30);
    EXPECT_EQ(root.MessagesFrom(&slider), (std::vector<int>{VNX::MSG_LPRESS, VNX::MSG_LRELEASE}));
}

TEST_F(SliderTest, PressAwayFromTheGripCentresItUnderThePointer)
{
    Make(0, 40, 0);
    // 0 + (60 - 5) * 40 / 57 = 38.6.
    PressAt(60, 11);
    EXPECT_EQ(Position(), 38);
    EXPECT_EQ(slider.grabOffset, 0);
    // The report comes before the press notification.
    EXPECT_EQ(root.MessagesFrom(&slider), (std::vector<int>{VNX::MSG_SCROLL, VNX::MSG_LPRESS}));
    EXPECT_EQ(Scrolls(), std::vector<int>{38});

    // The drag that follows keeps the grip's centre under the pointer, up
    // to one step (57 / 40 pixels) to its left.
    for (int x : {20, 33, 47, 6}) {
        root.reports.clear();
        MoveTo(x, 11);
        int centre = slider.GripOffset(true) + GRIP / 2;
        EXPECT_LE(centre, x) << x;
        EXPECT_GT(centre, x - 3) << x;
        EXPECT_EQ(Scrolls(), std::vector<int>{Position()}) << x;
    }
}

// The wing slider of the setup dialog (10..50 over 68 pixels): mapping the
// grip's own place back through the truncating mapping lowered 39 of the
// 41 positions by one, so a grab that moved only across the slider, or
// went off and came back, changed the value.
TEST_F(SliderTest, GrabbingTheGripNeverChangesTheValueAtThePressPosition)
{
    const int travel = WING_LENGTH - GRIP;
    int rawDrifts = 0;
    for (int p = 10; p <= 50; ++p) {
        int grip = (p - 10) * travel / 40;
        if (10 + grip * 40 / travel != p)
            ++rawDrifts;
    }
    ASSERT_EQ(rawDrifts, 39) << "the fixture no longer shows the fault";

    int drifted = 0;
    for (int p = 10; p <= 50; ++p) {
        for (int grab : {0, GRIP / 2, GRIP - 1}) {
            Make(10, 50, p);
            int x = slider.GripOffset(true) + grab;
            PressAt(x, 11);
            MoveTo(x, 40);
            MoveTo(x, -25);
            MoveTo(x, 11);
            bool across = Position() != p || !Scrolls().empty();
            MoveTo(x + 25, 11);
            MoveTo(x - 30, 11);
            MoveTo(x, 11);
            Release();
            if (across || Position() != p) {
                ++drifted;
                ADD_FAILURE() << "position " << p << " grabbed at " << grab << " became "
                              << Position();
            }
        }
    }
    EXPECT_EQ(drifted, 0);
}

// Away from the press position the pointer maps to the value under it: a
// sweep across the slider moves the value one way only and ends at the
// range's ends beyond the track. Back at the press position the value is
// the press-time one, so a value that only that pixel maps to is skipped
// within this hold (41 positions share 58 pixels).
TEST_F(SliderTest, DragFollowsThePointerInOrder)
{
    for (int orientation : {Orientation::Horizontal, Orientation::Vertical}) {
        const bool horizontal = orientation == Orientation::Horizontal;
        Make(10, 50, 30, WING_LENGTH, orientation);
        const int press = slider.GripOffset(horizontal) + GRIP / 2;
        auto to = [&](int a) { horizontal ? MoveTo(a, 11) : MoveTo(11, a); };
        horizontal ? PressAt(press, 11) : PressAt(11, press);
        ASSERT_TRUE(Scrolls().empty());

        // Toward the lower end first: left, or down for a vertical slider.
        const int down = horizontal ? -1 : 1;
        std::vector<int> sweep;
        for (int a = press; a != press + 100 * down; a += down) {
            to(a);
            sweep.push_back(Position());
        }
        EXPECT_EQ(Position(), 10);
        for (size_t i = 1; i < sweep.size(); ++i)
            ASSERT_LE(sweep[i], sweep[i - 1]) << "step " << i;
        size_t downReports = Scrolls().size();

        sweep.clear();
        for (int a = press + 100 * down; a != press - 100 * down; a -= down) {
            to(a);
            sweep.push_back(Position());
            if (a == press) {
                EXPECT_EQ(Position(), 30) << "at the press position";
            }
        }
        EXPECT_EQ(Position(), 50);
        for (size_t i = 1; i < sweep.size(); ++i)
            ASSERT_GE(sweep[i], sweep[i - 1]) << "step " << i;
        Release();

        // One report per change, each with the new value.
        std::vector<int> scrolls = Scrolls();
        EXPECT_GE(downReports, 19u);
        EXPECT_GE(scrolls.size() - downReports, 39u);
        for (size_t i = 1; i < scrolls.size(); ++i)
            EXPECT_NE(scrolls[i], scrolls[i - 1]);
        EXPECT_EQ(scrolls.back(), 50) << (horizontal ? "horizontal" : "vertical");
    }
}

// A release taken by someone else (a popup) must not leave the slider
// dragging with no button held once the next press and release are seen.
TEST_F(SliderTest, PressSelectsAndReleaseDeselects)
{
    Make(0, 40, 20);
    int grip = slider.GripOffset(true) + GRIP / 2;
    PressAt(grip, 11);
    PressAt(grip, 11);
    EXPECT_TRUE(slider.Selected());
    MoveTo(grip + 15, 11);
    EXPECT_GT(Position(), 20);
    Release();
    EXPECT_FALSE(slider.Selected());
    EXPECT_FALSE(slider.TestFlag(WF::Pressed));

    int held = Position();
    root.reports.clear();
    MoveTo(2, 11);
    EXPECT_EQ(Position(), held);
    EXPECT_TRUE(Scrolls().empty());

    // A release without a press changes nothing.
    Release();
    EXPECT_FALSE(slider.Selected());
}

// Range 0 (MINSPRING = MAXSPRING in setup.cfg) or no room for the grip to
// travel: the grip sits at the start, the mouse holds the slider but moves
// nothing, and keys and the wheel are handled as ever.
TEST_F(SliderTest, NoTravelDrawsTheGripAtTheStartAndIgnoresTheMouse)
{
    VNX::Bitmap& gripBitmap = skin.skin->GetBitmap(VNX::HSLIDER_GRIP);
    const int gripColour = getpixel(gripBitmap.bmp, GRIP / 2, 11);
    struct Row
    {
        int min, max, position, length;
        // What Right and then a wheel turn of -1 report.
        std::vector<int> keyed;
    };
    const Row rows[] = {
        {5, 5, 5, WING_LENGTH, {}}, {0, 0, 0, 3, {}},     {0, 40, 20, GRIP, {21, 20}},
        {0, 40, 20, 6, {21, 20}},   {0, 40, 40, 1, {39}},
    };
    for (const Row& row : rows) {
        Make(row.min, row.max, row.position, row.length);
        WidgetCanvas c(slider);
        EXPECT_EQ(c.At(GRIP / 2, 11), gripColour) << row.min << ".." << row.max;

        for (int x : {0, row.length / 2, row.length + 20, -20}) {
            PressAt(x, 11);
            EXPECT_TRUE(slider.Selected());
            MoveTo(x + 7, 11);
            MoveTo(x - 40, 5);
            Release();
        }
        EXPECT_EQ(Position(), row.position) << row.min << ".." << row.max;
        EXPECT_TRUE(Scrolls().empty()) << row.min << ".." << row.max;

        EXPECT_TRUE(slider.MsgChar(KEY_RIGHT << 8));
        slider.MsgWheel(-1);
        EXPECT_EQ(Scrolls(), row.keyed) << row.min << ".." << row.max;
    }
}

} // namespace
