// The 3-slice and 9-slice tiled copies, traced pixel by pixel: every source
// pixel names its own coordinates (tests/support/pixels.h).
#include "toolkit/core/bitmap.h"

#include "tests/support/pixels.h"

#include <allegro.h>

#include <gtest/gtest.h>

using namespace testpixels;
using VNX::Bitmap;

namespace {

class TilesTest : public testing::Test
{
protected:
    void SetUp() override { set_color_depth(32); }

    // A fresh destination filled with the background colour.
    static BITMAP* Canvas(int w, int h)
    {
        BITMAP* b = create_bitmap(w, h);
        clear_to_color(b, Background());
        return b;
    }

    static int CountBackground(BITMAP* b)
    {
        int n = 0;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x)
                n += getpixel(b, x, y) == Background();
        return n;
    }
};

const int NONE = -1;

} // namespace

TEST_F(TilesTest, BandCopiesEdgesWholeAndRepeatsTheMiddleCutOnItsFarSide)
{
    Bitmap src(CoordinateImage(18, 1));
    struct Case
    {
        int total;
        std::vector<int> columns;
    } cases[] = {
        // A 14-pixel middle in an 18-pixel frame leaves edges of 2.
        {40, Join({Span(0, 1), Span(2, 15), Span(2, 15), Span(2, 9), Span(16, 17)})},
        {20, Join({Span(0, 1), Span(2, 15), Span(2, 3), Span(16, 17)})},
        // Exactly two edges: no middle.
        {4, Join({Span(0, 1), Span(16, 17)})},
        // Less than two edges: the far edge is drawn whole over the near one.
        {3, {0, 16, 17}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        Bitmap dest(Canvas(c.total + 3, 1));
        src.TileH(dest, 0, 0, 0, 0, 2, 1, 14, c.total);
        std::vector<int> expected = Join({c.columns, {NONE, NONE, NONE}});
        EXPECT_EQ(RowSources(dest, 0), expected);
        destroy_bitmap(dest);

        // The same band as a 3-slice tile: the middle from the thickness.
        Bitmap strip(CoordinateImage(18, 1));
        strip.SetThickX(14);
        Bitmap dest2(Canvas(c.total + 3, 1));
        strip.HorizontalTile(dest2, 0, 0, 0, c.total, 1, false);
        EXPECT_EQ(RowSources(dest2, 0), expected);
        destroy_bitmap(dest2);
        destroy_bitmap(strip);
    }
    destroy_bitmap(src);
}

TEST_F(TilesTest, ThirdOfTheFrameByDefaultNeverCopiesTheOddLastColumn)
{
    // 64 wide, thickness -1: middle 21, edges 21, column 63 left out.
    Bitmap strip(CoordinateImage(64, 1));
    Bitmap dest(Canvas(130, 1));
    strip.HorizontalTile(dest, 0, 0, 0, 130, 1, false);
    std::vector<int> expected = Join({Span(0, 20), Span(21, 41), Span(21, 41), Span(21, 41),
                                      Span(21, 41), Span(21, 24), Span(42, 62)});
    EXPECT_EQ(RowSources(dest, 0), expected);
    destroy_bitmap(dest);
    destroy_bitmap(strip);
}

TEST_F(TilesTest, VerticalTileTakesItsFrameFromFramesSideBySide)
{
    // Two frames of 5 x 9 side by side; middle 3, edges 3.
    Bitmap strip(CoordinateImage(10, 9));
    strip.SetThickY(3);
    Bitmap dest(Canvas(7, 13));
    strip.VerticalTile(dest, 1, 1, 0, 12, 2, false);
    std::vector<int> rows = Join({Span(0, 5), Span(3, 5), Span(6, 8), {NONE}});
    for (int x = 1; x <= 5; ++x) {
        EXPECT_EQ(ColumnSources(dest, x), rows) << x;
        for (int y = 0; y < 12; ++y)
            EXPECT_EQ(SourceX(dest, x, y), x + 4) << x << "," << y;
    }
    EXPECT_EQ(ColumnSources(dest, 0), std::vector<int>(13, NONE));
    EXPECT_EQ(ColumnSources(dest, 6), std::vector<int>(13, NONE));
    destroy_bitmap(dest);
    destroy_bitmap(strip);
}

TEST_F(TilesTest, NineSliceMapsBothAxesAndSkipsTheMaskColour)
{
    BITMAP* image = CoordinateImage(9, 9);
    putpixel(image, 4, 4, makecol(255, 0, 255));
    Bitmap src(image);
    src.SetThick(VNX::Point(3, 3));
    const std::vector<int> xs = Join({Span(0, 5), {3}, Span(6, 8)});
    const std::vector<int> ys = Join({Span(0, 4), Span(6, 8)});

    for (bool masked : {false, true}) {
        SCOPED_TRACE(masked);
        Bitmap dest(Canvas(12, 10));
        src.TiledBlit(dest, 0, 0, 1, 1, 10, 8, 1, 1, masked);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 12; ++x) {
                bool inside = x >= 1 && x <= 10 && y >= 1 && y <= 8;
                int sx = inside ? xs[x - 1] : NONE, sy = inside ? ys[y - 1] : NONE;
                if (sx == 4 && sy == 4) {
                    int expected = masked ? Background() : makecol(255, 0, 255);
                    EXPECT_EQ(getpixel(dest, x, y), expected) << x << "," << y;
                    continue;
                }
                ASSERT_EQ(SourceX(dest, x, y), sx) << x << "," << y;
                ASSERT_EQ(SourceY(dest, x, y), sy) << x << "," << y;
            }
        destroy_bitmap(dest);
    }
    destroy_bitmap(src);
}

TEST_F(TilesTest, GridFrameReadsOnlyItsOwnRows)
{
    // Frame (0, 2) of a 1 x 4 grid of an 18 x 72 image: rows 36-53.
    Bitmap src(CoordinateImage(18, 72));
    Bitmap dest(Canvas(30, 30));
    src.TiledBlit(dest, 0, 2, 0, 0, 30, 30, 1, 4, false);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            int sy = SourceY(dest, x, y), sx = SourceX(dest, x, y);
            ASSERT_TRUE(sy >= 36 && sy <= 53) << x << "," << y << ": " << sy;
            ASSERT_TRUE(sx >= 0 && sx <= 17) << x << "," << y << ": " << sx;
        }
    EXPECT_EQ(SourceY(dest, 0, 0), 36);
    EXPECT_EQ(SourceY(dest, 0, 29), 53);
    destroy_bitmap(dest);
    destroy_bitmap(src);
}

// A middle of 0 or less once never advanced the band loops, and one wider
// than the frame read the neighbouring frame. The middle is kept to
// 1..frame size, so the whole rectangle is covered from the frame alone.
TEST_F(TilesTest, DegenerateThicknessCoversTheRectFromItsOwnFrame)
{
    struct Case
    {
        const char* what;
        int imageW, countX, thickX;
    } cases[] = {
        {"thickness 0", 36, 2, 0},
        {"negative thickness", 36, 2, -7},
        {"frame narrower than 3 pixels", 4, 2, -1},
        {"frame of 1 pixel", 2, 2, -1},
        {"thickness wider than the frame", 36, 2, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap src(CoordinateImage(c.imageW, 6));
        src.SetThick(VNX::Point(c.thickX, c.thickX));
        int frameW = c.imageW / c.countX;
        for (int frame = 0; frame < c.countX; ++frame) {
            Bitmap dest(Canvas(25, 9));
            src.TiledBlit(dest, frame, 0, 0, 0, 25, 9, c.countX, 1, false);
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 25; ++x) {
                    int sx = SourceX(dest, x, y);
                    ASSERT_TRUE(sx >= frame * frameW && sx < (frame + 1) * frameW)
                        << "frame " << frame << " at " << x << "," << y << ": " << sx;
                }
            destroy_bitmap(dest);

            Bitmap strip(Canvas(25, 3));
            src.HorizontalTile(strip, 0, 0, 0, 25, 2, false);
            EXPECT_EQ(CountBackground(strip), 0);
            destroy_bitmap(strip);
        }
        destroy_bitmap(src);
    }
}

// A frame count of 0 once divided by zero.
TEST_F(TilesTest, CountBelowOneDrawsNothing)
{
    Bitmap src(CoordinateImage(12, 12));
    Bitmap dest(Canvas(20, 20));
    src.TiledBlit(dest, 0, 0, 0, 0, 20, 20, 0, 1, false);
    src.TiledBlit(dest, 0, 0, 0, 0, 20, 20, 1, -1, true);
    src.HorizontalTile(dest, 0, 0, 0, 20, 0, false);
    src.VerticalTile(dest, 0, 0, 0, 20, -2, false);
    src.MaskedHorizontalTile(dest, 0, 0, 0, 20, 0);
    src.MaskedVerticalTile(dest, 0, 0, 0, 20, 0);
    // A grid finer than the image: frames of no width.
    src.TiledBlit(dest, 0, 0, 0, 0, 20, 20, 13, 1, false);
    EXPECT_EQ(CountBackground(dest), 20 * 20);
    destroy_bitmap(dest);
    destroy_bitmap(src);
}

// Only what can be reached is copied: the clipped result equals the
// unclipped one inside the clip rectangle, and a band far longer than the
// destination lands with its middle pieces in step.
TEST_F(TilesTest, ClippedAndFarReachingTilesMatchTheWholeTile)
{
    Bitmap src(CoordinateImage(9, 9));
    src.SetThick(VNX::Point(3, 3));
    Bitmap whole(Canvas(40, 30));
    Bitmap clipped(Canvas(40, 30));
    set_clip_rect(clipped, 11, 6, 29, 19);
    src.TiledBlit(whole, 0, 0, 2, 1, 36, 27, 1, 1, false);
    src.TiledBlit(clipped, 0, 0, 2, 1, 36, 27, 1, 1, false);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            bool inside = x >= 11 && x <= 29 && y >= 6 && y <= 19;
            int expected = inside ? getpixel(whole, x, y) : Background();
            ASSERT_EQ(getpixel(clipped, x, y), expected) << x << "," << y;
        }

    Bitmap far(Canvas(40, 30));
    const int start = -1000003, length = 2000000000;
    src.TiledBlit(far, 0, 0, start, start, length, length, 1, 1, false);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(SourceX(far, x, y), 3 + (x - start - 3) % 3) << x << "," << y;
            ASSERT_EQ(SourceY(far, x, y), 3 + (y - start - 3) % 3) << x << "," << y;
        }
    destroy_bitmap(far);
    destroy_bitmap(clipped);
    destroy_bitmap(whole);
    destroy_bitmap(src);
}

// A masked copy reads the source in the destination's pixel size: across
// depths it would read past the source's lines, so it draws nothing. An
// opaque copy converts.
TEST_F(TilesTest, MaskedCopyAcrossDepthsDrawsNothing)
{
    BITMAP* eight = create_bitmap_ex(8, 6, 6);
    clear_to_color(eight, 3);
    Bitmap src(eight);
    Bitmap dest(Canvas(10, 10));
    src.MaskedTiledBlit(dest, 0, 0, 0, 0, 10, 10, 1, 1);
    src.MaskedHorizontalTile(dest, 0, 0, 0, 10, 1);
    EXPECT_EQ(CountBackground(dest), 100);
    src.TiledBlit(dest, 0, 0, 0, 0, 10, 10, 1, 1, false);
    EXPECT_EQ(CountBackground(dest), 0);
    destroy_bitmap(dest);
    destroy_bitmap(eight);
}

TEST_F(TilesTest, EmptyHandlesDrawNothing)
{
    Bitmap empty;
    Bitmap src(CoordinateImage(9, 9));
    Bitmap dest(Canvas(10, 10));
    empty.TiledBlit(dest, 0, 0, 0, 0, 10, 10, 1, 1, false);
    empty.HorizontalTile(dest, 0, 0, 0, 10, 1, false);
    empty.VerticalTile(dest, 0, 0, 0, 10, 1, true);
    empty.TileH(dest, 0, 0, 0, 0, 2, 2, 2, 10);
    src.TiledBlit(empty, 0, 0, 0, 0, 10, 10, 1, 1, false);
    src.MaskedTileV(empty, 0, 0, 0, 0, 2, 2, 2, 10);
    EXPECT_EQ(CountBackground(dest), 100);
    destroy_bitmap(dest);
    destroy_bitmap(src);
}

// A bitmap checked to hold no mask pixel is copied with plain blits: the
// same pixels at every depth; one holding the mask colour, one changed after
// the check and one never checked stay masked, and a copy across depths
// still draws nothing.
TEST_F(TilesTest, MaskCheckKeepsEveryMaskedCopyAsItWas)
{
    for (int depth : {8, 15, 16, 24, 32}) {
        SCOPED_TRACE(depth);
        set_color_depth(depth);
        BITMAP* plain = create_bitmap(9, 9);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                putpixel(plain, x, y, makecol(20 * x, 20 * y, 90));
        BITMAP* holed = create_bitmap(9, 9);
        blit(plain, holed, 0, 0, 0, 0, 9, 9);
        putpixel(holed, 4, 4, bitmap_mask_color(holed));

        for (BITMAP* image : {plain, holed}) {
            Bitmap unchecked(image), checked(image);
            unchecked.SetThick(VNX::Point(3, 3));
            checked.SetThick(VNX::Point(3, 3));
            checked.CheckMask();
            EXPECT_EQ(checked.MaskFree(), image == plain);
            Bitmap copy(checked);
            EXPECT_EQ(copy.MaskFree(), checked.MaskFree()) << "a copy shares the check";
            BITMAP* want = create_bitmap(14, 12);
            BITMAP* got = create_bitmap(14, 12);
            clear_to_color(want, makecol(1, 2, 3));
            clear_to_color(got, makecol(1, 2, 3));
            Bitmap w(want), g(got);
            unchecked.MaskedTiledBlit(w, 0, 0, 1, 1, 12, 10, 1, 1);
            unchecked.MaskedHorizontalTile(w, 0, 0, 0, 14, 1);
            checked.MaskedTiledBlit(g, 0, 0, 1, 1, 12, 10, 1, 1);
            checked.MaskedHorizontalTile(g, 0, 0, 0, 14, 1);
            for (int y = 0; y < 12; ++y)
                for (int x = 0; x < 14; ++x)
                    ASSERT_EQ(getpixel(got, x, y), getpixel(want, x, y)) << x << "," << y;
            destroy_bitmap(want);
            destroy_bitmap(got);
        }

        Bitmap later(plain);
        later.CheckMask();
        EXPECT_TRUE(later.MaskFree());
        later = holed;
        EXPECT_FALSE(later.MaskFree()) << "another bitmap is unchecked";
        later.Set(plain, true);
        EXPECT_FALSE(later.MaskFree()) << "a new copy is unchecked";

        Bitmap other(plain);
        other.CheckMask();
        int otherDepth = depth == 32 ? 16 : 32;
        BITMAP* across = create_bitmap_ex(otherDepth, 10, 10);
        clear_to_color(across, 0);
        Bitmap a(across);
        other.MaskedTiledBlit(a, 0, 0, 0, 0, 10, 10, 1, 1);
        int untouched = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                untouched += getpixel(across, x, y) == 0;
        EXPECT_EQ(untouched, 100) << "a masked copy across depths still draws nothing";
        destroy_bitmap(across);
        destroy_bitmap(plain);
        destroy_bitmap(holed);
    }
}
