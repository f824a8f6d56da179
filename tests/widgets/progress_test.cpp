// The value range, the separator and the progress bar headless: clamping
// and the ends that do not move the position, thickness from the skin
// bitmaps, the separator's line and the bar's length, also when the range
// was changed under the position or is empty.
#include "toolkit/widgets/progress.h"
#include "toolkit/widgets/scrollobject.h"
#include "toolkit/widgets/separator.h"

#include "toolkit/core/skin.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/widget_canvas.h"
#include "tests/support/widget_fixtures.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
using VNX::Progress;
using VNX::ScrollObject;
using VNX::Separator;
namespace Orientation = VNX::Orientation;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

TEST(ScrollObjectTest, PositionIsClampedButEndsDoNotMoveIt)
{
    ScrollObject r;
    EXPECT_EQ(r.GetMin(), 0.0);
    EXPECT_EQ(r.GetMax(), 100.0);
    EXPECT_EQ(r.GetPosition(), 0.0);
    EXPECT_EQ(r.GetIncrement(), 1.0);

    r.SetRange(10.0, 20.0);
    struct Row
    {
        double value, position;
    };
    const Row rows[] = {{5, 10},  {25, 20},  {15.5, 15.5}, {10, 10},
                        {20, 20}, {NaN, 10}, {-INF, 10},   {INF, 20}};
    for (const Row& row : rows) {
        r.SetPosition(row.value);
        EXPECT_EQ(r.GetPosition(), row.position) << row.value;
    }

    r.SetPosition(15.0);
    r.SetRange(0.0, 5.0);
    EXPECT_EQ(r.GetPosition(), 15.0);
    EXPECT_EQ(r.GetRange(), 5.0);

    r.Setup(10.0, 20.0, 50.0, 4.0);
    EXPECT_EQ(r.GetPosition(), 20.0);
    r.Increment();
    EXPECT_EQ(r.GetPosition(), 20.0);
    r.Decrement();
    r.Decrement();
    EXPECT_EQ(r.GetPosition(), 12.0);
    r.Decrement();
    EXPECT_EQ(r.GetPosition(), 10.0);
}

// The scroll bar and the slider rely on Setup and SetRange going through
// the virtual setters.
TEST(ScrollObjectTest, SetupCallsTheVirtualSettersInOrder)
{
    struct Logged : ScrollObject
    {
        std::vector<std::string> calls;
        void SetMin(double v) override { calls.push_back("min"), ScrollObject::SetMin(v); }
        void SetMax(double v) override { calls.push_back("max"), ScrollObject::SetMax(v); }
        void SetPosition(double v) override
        {
            calls.push_back("position"), ScrollObject::SetPosition(v);
        }
        void SetIncrement(double v) override
        {
            calls.push_back("increment"), ScrollObject::SetIncrement(v);
        }
    } r;
    r.Setup(1, 2, 3, 4);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"min", "max", "position", "increment"}));
}

class ProgressTest : public testing::Test
{
protected:
    TestScreen screen{640, 480};
    BuiltinSkin skin;
    RecordingDialog root;

    int Colour(int index) const { return skin.skin->color[index].value; }
};

TEST_F(ProgressTest, SeparatorTakesItsThicknessFromItsBitmap)
{
    Separator s;
    root.Add(&s);
    EXPECT_EQ(s.GetOrientation(), Orientation::Vertical);
    EXPECT_EQ(s.GetBitmapIndex(), -1);

    s.Setup(10, 10, 30, 9, 0, 0, Orientation::Horizontal);
    EXPECT_EQ(s.GetBitmapIndex(), VNX::SEPARATORH);
    EXPECT_EQ(s.W(), 30);
    EXPECT_EQ(s.H(), 2);

    // Any value but 1 is vertical; the length is left alone.
    s.Resize(7, 40);
    s.SetOrientation(5);
    EXPECT_EQ(s.GetBitmapIndex(), VNX::SEPARATORV);
    EXPECT_EQ(s.W(), 2);
    EXPECT_EQ(s.H(), 40);

    // The skin set-up keeps a bitmap the owner chose and takes its width;
    // a bitmap the skin lacks leaves the size.
    s.SetBitmap(VNX::PANEL_RAISED);
    s.MsgInitSkin();
    EXPECT_EQ(s.GetBitmapIndex(), VNX::PANEL_RAISED);
    EXPECT_EQ(s.W(), 64);
    s.SetBitmap(VNX::SKIN_BITMAP_COUNT + 10);
    s.MsgInitSkin();
    EXPECT_EQ(s.W(), 64);
    EXPECT_EQ(s.H(), 40);

    // Without a chosen bitmap the skin set-up picks one by orientation.
    Separator fresh;
    root.Add(&fresh);
    fresh.Resize(20, 20);
    fresh.MsgInitSkin();
    EXPECT_EQ(fresh.GetBitmapIndex(), VNX::SEPARATORV);
    EXPECT_EQ(fresh.W(), 2);
}

TEST_F(ProgressTest, SeparatorDrawsItsLineOverTheWholeLength)
{
    Separator h, v;
    root.Add(&h);
    root.Add(&v);
    h.Setup(0, 0, 30, 2, 0, 0, Orientation::Horizontal);
    v.Setup(0, 0, 2, 25, 0, 0, Orientation::Vertical);

    WidgetCanvas ch(h);
    for (int x = 0; x < 30; ++x) {
        ASSERT_EQ(ch.At(x, 0), Colour(VNX::COLOR_SHAD2)) << x;
        ASSERT_EQ(ch.At(x, 1), Colour(VNX::COLOR_SHAD1)) << x;
    }
    EXPECT_FALSE(ch.PaintedInColumns(30, 50));
    EXPECT_FALSE(ch.PaintedInRows(2, 20));

    WidgetCanvas cv(v);
    for (int y = 0; y < 25; ++y) {
        ASSERT_EQ(cv.At(0, y), Colour(VNX::COLOR_SHAD2)) << y;
        ASSERT_EQ(cv.At(1, y), Colour(VNX::COLOR_SHAD1)) << y;
    }
    EXPECT_FALSE(cv.PaintedInRows(25, 40));
}

TEST_F(ProgressTest, ThicknessIsBothFramesTogether)
{
    Progress p;
    root.Add(&p);
    EXPECT_EQ(p.GetOrientation(), Orientation::Vertical);
    p.Setup(0, 0, 100, 5, 0, 0, 99, Orientation::Horizontal);
    EXPECT_EQ(p.GetBitmapIndex(), VNX::PROGRESSH);
    EXPECT_EQ(p.H(), 36);
    EXPECT_EQ(p.GetMin(), 0.0);
    EXPECT_EQ(p.GetMax(), 100.0);
    p.SetOrientation(Orientation::Vertical);
    EXPECT_EQ(p.GetBitmapIndex(), VNX::PROGRESSV);
    EXPECT_EQ(p.W(), 36);

    Progress fresh;
    root.Add(&fresh);
    fresh.MsgInitSkin();
    EXPECT_EQ(fresh.GetBitmapIndex(), VNX::PROGRESSV);
}

// The built-in bar frame is the selection colour with a transparent
// border: along the width its last coloured column is 2 before the bar's
// end, down the height its last coloured row 3 before.
const int BAR_END_H = 2;
const int BAR_END_V = 3;

// The bar's length read back from the pixels of the middle row (or
// column); 0 when no bar shows.
int BarLengthH(const WidgetCanvas& c, int select)
{
    int last = -1;
    for (int x = 0; x < c.bmp->w; ++x)
        if (c.At(x, 9) == select)
            last = x;
    return last < 0 ? 0 : last + BAR_END_H;
}

int BarLengthV(const WidgetCanvas& c, int select)
{
    int last = -1;
    for (int y = 0; y < c.bmp->h; ++y)
        if (c.At(9, y) == select)
            last = y;
    return last < 0 ? 0 : last + BAR_END_V;
}

TEST_F(ProgressTest, BarLengthFollowsThePositionWithinTheTrack)
{
    struct Row
    {
        double min, max, position;
        int length;
    };
    // A track of 60 pixels; the last rows change the range after the
    // position was set, so it lies outside the range, and empty it.
    const Row rows[] = {
        {0, 100, 50, 30}, {0, 100, 100, 60}, {10, 20, 15, 30}, {0, 3, 1, 20},   {0, 100, 99, 59},
        {0, 100, 0, 0},   {0, 10, 30, 60},   {50, 60, 30, 0},  {30, 30, 30, 0},
    };
    const int select = Colour(VNX::COLOR_SELECT);
    for (int orientation : {Orientation::Horizontal, Orientation::Vertical}) {
        for (const Row& row : rows) {
            Progress p;
            root.Add(&p);
            p.Setup(0, 0, 60, 60, 0, 0, 0, orientation);
            p.SetRange(0, 100);
            p.ScrollObject::SetPosition(row.position);
            p.SetRange(row.min, row.max);
            bool horizontal = orientation == Orientation::Horizontal;
            WidgetCanvas c(p);
            EXPECT_EQ(horizontal ? BarLengthH(c, select) : BarLengthV(c, select), row.length)
                << row.min << ".." << row.max << " at " << row.position
                << (horizontal ? " horizontal" : " vertical");
            // Nothing beyond the track.
            if (horizontal)
                EXPECT_FALSE(c.PaintedInColumns(60, 80));
            else
                EXPECT_FALSE(c.PaintedInRows(60, 80));
            root.Remove(&p);
        }
    }
}

TEST_F(ProgressTest, SettersRedrawAndNeverReport)
{
    Progress p;
    root.Add(&p);
    p.Setup(0, 0, 60, 36, 0, 0, 0, Orientation::Horizontal);
    p.SetRange(10, 20);
    root.reports.clear();

    p.dirtyRects.clear();
    p.ClearFlag(VNX::WidgetFlag::Dirty);
    p.SetPosition(50);
    EXPECT_EQ(p.GetPosition(), 20.0);
    EXPECT_TRUE(p.Dirty());

    // The step up through the value range's interface is the bar's own.
    p.SetPosition(11);
    p.dirtyRects.clear();
    p.ClearFlag(VNX::WidgetFlag::Dirty);
    static_cast<ScrollObject&>(p).Increment();
    EXPECT_EQ(p.GetPosition(), 12.0);
    EXPECT_TRUE(p.Dirty());
    EXPECT_TRUE(root.reports.empty());
}

} // namespace
