// The splitting that keeps a dirty list free of overlaps, through the DRS
// method (whose list is the shared routine's) and the routine itself.
#include "toolkit/core/dirtyrect.h"
#include "toolkit/core/screenupdate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <random>
#include <vector>

namespace VNX {
// Readable failures: gtest prints Rect values through this.
void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.w << ", " << r.size.h << ")";
}
} // namespace VNX

namespace {

using VNX::DRS;
using VNX::Rect;
using VNX::RectList;

std::vector<Rect> Entries(const RectList& list)
{
    return std::vector<Rect>(list.begin(), list.end());
}

std::vector<Rect> Rects(std::initializer_list<Rect> rects)
{
    return std::vector<Rect>(rects);
}

struct AddCase
{
    const char* what;
    Rect added;
    std::vector<Rect> appended;
};

TEST(DirtyRects, AddingToOneEntryAppendsOnlyTheUncoveredParts)
{
    const AddCase cases[] = {
        {"the same rectangle", Rect(0, 0, 10, 10), {}},
        {"touching along the right edge", Rect(10, 0, 10, 10), Rects({Rect(10, 0, 10, 10)})},
        {"mask 5: left half covered", Rect(5, 0, 10, 10), Rects({Rect(10, 0, 5, 10)})},
        {"mask 0: around it", Rect(-5, -5, 20, 20),
         Rects({Rect(-5, -5, 20, 5), Rect(-5, 0, 5, 10), Rect(10, 0, 5, 10), Rect(-5, 10, 20, 5)})},
        {"mask 15: inside it", Rect(2, 2, 4, 4), {}},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.what);
        DRS drs;
        drs.AddDirtyRect(0, 0, 10, 10);
        drs.AddDirtyRect(c.added);
        std::vector<Rect> expected = Rects({Rect(0, 0, 10, 10)});
        expected.insert(expected.end(), c.appended.begin(), c.appended.end());
        EXPECT_EQ(Entries(drs.dirtyRects), expected);
    }
}

struct SplitCase
{
    int mask;
    Rect r;
    std::vector<Rect> bands;
};

// Every row of the splitting table against o = (10, 10, 10, 10).
TEST(DirtyRects, SplitGivesTheBandsOfEachCornerMaskInOrder)
{
    const Rect o(10, 10, 10, 10);
    const SplitCase cases[] = {
        {0, Rect(5, 12, 20, 4), Rects({Rect(5, 12, 5, 4), Rect(20, 12, 5, 4)})},
        {0, Rect(12, 5, 4, 20), Rects({Rect(12, 5, 4, 5), Rect(12, 20, 4, 5)})},
        {1, Rect(15, 15, 10, 10), Rects({Rect(20, 15, 5, 5), Rect(15, 20, 10, 5)})},
        {2, Rect(5, 15, 10, 10), Rects({Rect(5, 15, 5, 5), Rect(5, 20, 10, 5)})},
        {3, Rect(12, 15, 4, 10), Rects({Rect(12, 20, 4, 5)})},
        {4, Rect(15, 5, 10, 10), Rects({Rect(15, 5, 10, 5), Rect(20, 10, 5, 5)})},
        {5, Rect(15, 12, 10, 4), Rects({Rect(20, 12, 5, 4)})},
        {8, Rect(5, 5, 10, 10), Rects({Rect(5, 5, 10, 5), Rect(5, 10, 5, 5)})},
        {10, Rect(5, 12, 10, 4), Rects({Rect(5, 12, 5, 4)})},
        {12, Rect(12, 5, 4, 10), Rects({Rect(12, 5, 4, 5)})},
        {15, Rect(12, 12, 4, 4), {}},
        // The corner test counts o's far edges as inside.
        {15, Rect(10, 10, 10, 10), {}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask);
        ASSERT_TRUE(VNX::DirtyOverlap(o, c.r));
        EXPECT_EQ(VNX::DirtyCornerMask(c.r, o), c.mask);
        Rect bands[VNX::MAX_DIRTY_BANDS];
        int n = VNX::SplitDirtyRect(c.r, o, bands);
        EXPECT_EQ(std::vector<Rect>(bands, bands + n), c.bands);
    }
}

TEST(DirtyRects, OverlapExcludesTouchingEdgesAndCorners)
{
    const Rect o(10, 10, 10, 10);
    for (const Rect& r : {Rect(0, 10, 10, 10), Rect(20, 10, 5, 5), Rect(10, 0, 10, 10),
                          Rect(10, 20, 10, 3), Rect(0, 0, 10, 10), Rect(20, 20, 4, 4)}) {
        SCOPED_TRACE(testing::PrintToString(r));
        EXPECT_FALSE(VNX::DirtyOverlap(o, r));
    }
    EXPECT_TRUE(VNX::DirtyOverlap(o, Rect(19, 19, 2, 2)));
}

// The band is split against the first entry and then tested against the
// whole list again, so it overlaps neither entry.
TEST(DirtyRects, RectangleAcrossTwoEntriesOverlapsNeither)
{
    DRS drs;
    drs.AddDirtyRect(0, 0, 10, 10);
    drs.AddDirtyRect(20, 0, 10, 10);
    drs.AddDirtyRect(5, 2, 20, 4);
    EXPECT_EQ(Entries(drs.dirtyRects),
              Rects({Rect(0, 0, 10, 10), Rect(20, 0, 10, 10), Rect(10, 2, 10, 4)}));
    EXPECT_EQ(drs.FindOverlap(Rect(9, 0, 2, 2)), &drs.dirtyRects.front());
    EXPECT_EQ(drs.FindOverlap(Rect(30, 0, 5, 5)), nullptr);
}

// A class built on DRS sees every band through the virtual call.
class RecordingDRS : public DRS
{
public:
    std::vector<Rect> seen;
    void AddDirtyRect(const Rect& r) override
    {
        seen.push_back(r);
        DRS::AddDirtyRect(r);
    }
    using DRS::AddDirtyRect;
};

TEST(DirtyRects, EachBandGoesThroughTheVirtualAddAgain)
{
    RecordingDRS drs;
    drs.AddDirtyRect(0, 0, 10, 10);
    drs.AddDirtyRect(-5, -5, 20, 20);
    EXPECT_EQ(drs.seen, Rects({Rect(0, 0, 10, 10), Rect(-5, -5, 20, 20), Rect(-5, -5, 20, 5),
                               Rect(-5, 0, 5, 10), Rect(10, 0, 5, 10), Rect(-5, 10, 20, 5)}));
}

// The shared routine with the caller's own route for the bands, as the
// widgets use it: nothing is appended for a split rectangle, the bands are
// handed over in order.
TEST(DirtyRects, MergeHandsTheBandsToTheCaller)
{
    RectList list{Rect(0, 0, 10, 10)};
    std::vector<Rect> bands;
    EXPECT_FALSE(VNX::MergeDirtyRect(list, Rect(5, 5, 10, 10),
                                     [&bands](const Rect& b) { bands.push_back(b); }));
    EXPECT_EQ(bands, Rects({Rect(10, 5, 5, 5), Rect(5, 10, 10, 5)}));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_TRUE(VNX::MergeDirtyRect(list, Rect(40, 0, 1, 1)));
    EXPECT_EQ(list.size(), 2u);
}

// Random rectangles clipped to a small screen: whatever the order, the
// list never holds two overlapping entries and covers exactly the pixels
// of the clipped inputs.
TEST(DirtyRects, RandomListsStayDisjointAndCoverTheUnionOfTheInputs)
{
    const int W = 64, H = 48;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> pos(-20, 70), size(1, 40), count(1, 30);
    for (int trial = 0; trial < 400; ++trial) {
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        DRS drs;
        std::vector<char> wanted(W * H, 0);
        int n = count(random);
        for (int i = 0; i < n; ++i) {
            int x = pos(random), y = pos(random), w = size(random), h = size(random);
            int x1 = std::max(x, 0), y1 = std::max(y, 0);
            int x2 = std::min(x + w, W), y2 = std::min(y + h, H);
            if (x2 <= x1 || y2 <= y1)
                continue;
            for (int py = y1; py < y2; ++py)
                for (int px = x1; px < x2; ++px)
                    wanted[py * W + px] = 1;
            drs.AddDirtyRect(x1, y1, x2 - x1, y2 - y1);
        }
        std::vector<char> covered(W * H, 0);
        for (const Rect& r : drs.dirtyRects) {
            ASSERT_GT(r.size.w, 0);
            ASSERT_GT(r.size.h, 0);
            for (int py = r.origin.y; py < r.origin.y + r.size.h; ++py)
                for (int px = r.origin.x; px < r.origin.x + r.size.w; ++px) {
                    ASSERT_TRUE(px >= 0 && px < W && py >= 0 && py < H);
                    ASSERT_EQ(covered[py * W + px], 0) << "pixel covered twice";
                    covered[py * W + px] = 1;
                }
        }
        ASSERT_EQ(covered, wanted);
    }
}

} // namespace
