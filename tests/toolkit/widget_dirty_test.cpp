// A widget's dirty list: clipping to the widget and the screen, the two
// whole-widget shortcuts, the bands of every corner mask, and a randomized
// check that the list never overlaps and covers exactly what was asked.
#include "toolkit/core/widget.h"

#include "tests/support/widget_fixtures.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
using VNX::Rect;
using VNX::Widget;
typedef std::vector<std::string> Rects;

namespace {

class DirtyListTest : public testing::Test
{
protected:
    TestScreen screen{640, 480};
    Widget w;

    void SetUp() override { w.Shape(0, 0, 100, 100); }

    Rects RedrawAndList(const Rect& r)
    {
        w.Redraw(r);
        return ToStrings(w.dirtyRects);
    }

    void Empty()
    {
        w.dirtyRects.clear();
        w.ClearFlag(VNX::WidgetFlag::Dirty);
    }
};

TEST_F(DirtyListTest, SplitsAgainstWhatIsDirtyAlready)
{
    Empty();
    EXPECT_EQ(RedrawAndList(Rect(50, 50, 100, 100)), (Rects{"(50,50 50x50)"}));
    EXPECT_TRUE(w.Dirty());
    EXPECT_EQ(RedrawAndList(Rect(0, 0, 60, 60)),
              (Rects{"(50,50 50x50)", "(0,0 60x50)", "(0,50 50x10)"}));

    // The whole widget replaces the list, and then nothing more is added.
    EXPECT_EQ(RedrawAndList(Rect(0, 0, 100, 100)), (Rects{"(0,0 100x100)"}));
    EXPECT_EQ(RedrawAndList(Rect(10, 10, 5, 5)), (Rects{"(0,0 100x100)"}));

    // Touching along an edge is no overlap.
    Empty();
    RedrawAndList(Rect(50, 0, 50, 10));
    EXPECT_EQ(RedrawAndList(Rect(40, 10, 20, 10)), (Rects{"(50,0 50x10)", "(40,10 20x10)"}));
}

TEST_F(DirtyListTest, ClipsToTheWidgetAndTheScreen)
{
    struct Row
    {
        Rect widget;
        Rect r;
        Rects expected;
    };
    const Row rows[] = {
        // Starting at the right edge leaves width 0.
        {Rect(0, 0, 100, 100), Rect(100, 10, 20, 20), {}},
        {Rect(0, 0, 100, 100), Rect(90, 95, 20, 20), {"(90,95 10x5)"}},
        {Rect(0, 0, 100, 100), Rect(-10, -10, 30, 30), {"(0,0 20x20)"}},
        // Partly left of the screen: only x >= 0 is kept.
        {Rect(-20, 5, 50, 10), Rect(-20, 5, 30, 10), {"(0,5 10x10)"}},
        // Partly beyond the screen's far edges.
        {Rect(600, 450, 100, 100), Rect(620, 470, 50, 50), {"(620,470 20x10)"}},
        {Rect(0, 0, 100, 100), Rect(200, 200, 10, 10), {}},
        // A width or height of 0 or less is dropped, inside the widget too.
        {Rect(0, 0, 100, 100), Rect(50, 50, -10, 20), {}},
        {Rect(0, 0, 100, 100), Rect(50, 50, 20, -1), {}},
        {Rect(0, 0, 100, 100), Rect(50, 50, 0, 20), {}},
    };
    for (const Row& row : rows) {
        Widget v;
        v.Shape(row.widget);
        v.dirtyRects.clear();
        v.ClearFlag(VNX::WidgetFlag::Dirty);
        v.Redraw(row.r);
        EXPECT_EQ(ToStrings(v.dirtyRects), row.expected) << ToString(row.r);
        EXPECT_EQ(v.Dirty(), !row.expected.empty()) << ToString(row.r);
    }
}

TEST_F(DirtyListTest, EmptySizesAddNothingButTheWholeWidgetShortcut)
{
    struct Row
    {
        int w, h;
    };
    const Row sizes[] = {{0, 10}, {10, 0}, {-5, 10}, {10, -3}};
    for (const Row& s : sizes) {
        Widget v;
        v.Shape(5, 5, s.w, s.h);
        EXPECT_TRUE(v.dirtyRects.empty()) << s.w << "x" << s.h;
        v.Redraw();
        EXPECT_TRUE(v.dirtyRects.empty()) << s.w << "x" << s.h;
        EXPECT_FALSE(v.Dirty()) << s.w << "x" << s.h;
        // A band of that rectangle through the clipping path adds nothing.
        v.Redraw(Rect(5, 5, s.w, s.h + 1));
        EXPECT_TRUE(v.dirtyRects.empty()) << s.w << "x" << s.h;
    }
    // The rectangle equal to the widget's own is taken whole, unclipped.
    Widget thin;
    thin.Shape(5, 5, 0, 10);
    thin.Redraw(Rect(5, 5, 0, 10));
    EXPECT_EQ(ToStrings(thin.dirtyRects), (Rects{"(5,5 0x10)"}));
    EXPECT_TRUE(thin.Dirty());
}

TEST_F(DirtyListTest, BandsOfEachCornerMask)
{
    // The entry already in the list; the corner mask says which corners of
    // the new rectangle lie inside it.
    const Rect o(40, 40, 20, 20);
    struct Row
    {
        int mask;
        Rect r;
        Rects bands;
    };
    const Row rows[] = {
        {0,
         Rect(30, 30, 40, 40),
         {"(30,30 40x10)", "(30,40 10x20)", "(60,40 10x20)", "(30,60 40x10)"}},
        {0, Rect(30, 45, 40, 10), {"(30,45 10x10)", "(60,45 10x10)"}},
        {1, Rect(50, 50, 20, 20), {"(60,50 10x10)", "(50,60 20x10)"}},
        {2, Rect(30, 50, 20, 20), {"(30,50 10x10)", "(30,60 20x10)"}},
        {3, Rect(45, 50, 10, 20), {"(45,60 10x10)"}},
        {4, Rect(50, 30, 20, 20), {"(50,30 20x10)", "(60,40 10x10)"}},
        {5, Rect(50, 45, 20, 10), {"(60,45 10x10)"}},
        {8, Rect(30, 30, 20, 20), {"(30,30 20x10)", "(30,40 10x10)"}},
        {10, Rect(30, 45, 20, 10), {"(30,45 10x10)"}},
        {12, Rect(45, 30, 10, 20), {"(45,30 10x10)"}},
        {15, Rect(45, 45, 10, 10), {}},
        // Corners on o's far edges count as inside.
        {15, Rect(40, 40, 20, 20), {}},
    };
    for (const Row& row : rows) {
        ASSERT_EQ(VNX::DirtyCornerMask(row.r, o), row.mask) << ToString(row.r);
        Empty();
        w.Redraw(o);
        Rects expected{ToString(o)};
        expected.insert(expected.end(), row.bands.begin(), row.bands.end());
        EXPECT_EQ(RedrawAndList(row.r), expected) << "mask " << row.mask;
    }
}

// Pixel sets on a grid larger than the screen, so off-screen parts show.
class Coverage
{
public:
    static const int MIN = -40, MAX = 120;

    void Add(const Rect& r)
    {
        for (int y = r.origin.y; y < r.origin.y + r.size.h; ++y)
            for (int x = r.origin.x; x < r.origin.x + r.size.w; ++x)
                if (x >= MIN && x < MAX && y >= MIN && y < MAX)
                    cells[Index(x, y)] = true;
    }
    void Clear() { cells.assign(cells.size(), false); }
    bool operator==(const Coverage& o) const { return cells == o.cells; }

private:
    std::vector<bool> cells = std::vector<bool>((MAX - MIN) * (MAX - MIN), false);
    static int Index(int x, int y) { return (y - MIN) * (MAX - MIN) + x - MIN; }
};

Rect Intersection(const Rect& a, const Rect& b)
{
    int x1 = std::max(a.origin.x, b.origin.x), y1 = std::max(a.origin.y, b.origin.y);
    int x2 = std::min(a.origin.x + a.size.w, b.origin.x + b.size.w);
    int y2 = std::min(a.origin.y + a.size.h, b.origin.y + b.size.h);
    if (x2 <= x1 || y2 <= y1)
        return Rect(0, 0, 0, 0);
    return Rect(x1, y1, x2 - x1, y2 - y1);
}

TEST(DirtyListProperty, EntriesNeverOverlapAndCoverTheClippedRequests)
{
    TestScreen screen(64, 48);
    const Rect screenRect(0, 0, 64, 48);
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> pos(-30, 90), len(-8, 50), coin(0, 15);

    for (int round = 0; round < 300; ++round) {
        Widget w;
        w.Shape(pos(random) / 2, pos(random) / 2, len(random) + 3, len(random) + 3);
        const Rect whole(w.origin, w.size);
        const bool wholeUsable = whole.size.w > 0 && whole.size.h > 0;
        w.dirtyRects.clear();
        w.ClearFlag(VNX::WidgetFlag::Dirty);
        Coverage expected;
        bool wholeDirty = false;

        for (int step = 0; step < 25; ++step) {
            const int c = coin(random);
            if (c == 0) {
                w.Redraw();
                if (wholeUsable) {
                    expected.Clear();
                    expected.Add(whole);
                    wholeDirty = true;
                }
            } else if (c == 1) {
                w.Redraw(whole);
                expected.Clear();
                expected.Add(whole);
                wholeDirty = true;
            } else {
                Rect r(pos(random), pos(random), len(random), len(random));
                w.Redraw(r);
                if (wholeDirty) {
                    // Nothing is added to a wholly dirty widget.
                } else if (r == whole) {
                    expected.Clear();
                    expected.Add(whole);
                    wholeDirty = true;
                } else if (r.size.w > 0 && r.size.h > 0) {
                    expected.Add(Intersection(Intersection(r, whole), screenRect));
                }
            }

            Coverage actual;
            int n = 0;
            for (auto a = w.dirtyRects.begin(); a != w.dirtyRects.end(); ++a, ++n) {
                actual.Add(*a);
                if (!wholeDirty) {
                    ASSERT_GT(a->size.w, 0);
                    ASSERT_GT(a->size.h, 0);
                }
                for (auto b = std::next(a); b != w.dirtyRects.end(); ++b)
                    ASSERT_FALSE(a->Intersects(*b))
                        << "round " << round << ": " << ToString(*a) << " " << ToString(*b);
            }
            ASSERT_TRUE(actual == expected) << "round " << round << " step " << step;
            ASSERT_EQ(w.Dirty(), n > 0) << "round " << round << " step " << step;
        }
    }
}

} // namespace
