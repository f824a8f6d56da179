// The drawing primitives of the built-in skin, checked pixel by pixel.
#include "toolkit/core/bitmap.h"

#include "tests/support/pixels.h"

#include <allegro.h>

#include <gtest/gtest.h>

using testpixels::Picture;
using VNX::Bitmap;

namespace {

// Each test draws into a small 32-bit memory bitmap and compares the result with what it expects,
// mostly as a picture of one string per row and one character per pixel. Canvas comes first in a
// test, because it replaces the bitmap and sets the ink and paper colours that the later steps
// use. The drawing call follows, and the pixels are read back through Ink, through Picture with a
// wider legend, or singly with getpixel. The last test skips Canvas and draws on a handle that has
// no bitmap.
class DrawTest : public testing::Test
{
protected:
    Bitmap canvas;
    int ink = 0, paper = 0;

    // makecol packs for the current depth. At 32 bits a channel keeps all 8 bits, so in-between
    // values such as 137 or 74 compare exactly.
    void SetUp() override { set_color_depth(32); }

    void Canvas(int w, int h)
    {
        // Lets a test call Canvas again for a fresh bitmap, which also drops any clip rectangle
        // set on the old one.
        canvas.Destroy();
        canvas.Create(w, h, VNX::BITMAP_MEMORY);
        ink = makecol(255, 255, 255);
        // Not plain black, so untouched pixels differ from the black dark edge in the circle test.
        paper = makecol(0, 0, 40);
        clear_to_color(canvas, paper);
    }

    std::vector<std::string> Ink() { return Picture(canvas, {{ink, '#'}, {paper, '.'}}); }
};

} // namespace

TEST_F(DrawTest, DottedRectSetsEveryOtherPixelOfTheOutline)
{
    Canvas(6, 6);
    // Both corners are inclusive: columns 0, 2 and 4 are set in rows 0 and 4. Row and column 5
    // stay free to show that nothing is drawn beyond.
    canvas.DrawDottedRect(0, 0, 4, 4, ink);
    EXPECT_EQ(Ink(), (std::vector<std::string>{
                         "#.#.#.",
                         "......",
                         "#...#.",
                         "......",
                         "#.#.#.",
                         "......",
                     }));
}

TEST_F(DrawTest, FrameBevelsWithTwoInBetweenColours)
{
    Canvas(8, 6);
    // Red falls from light to dark while blue rises, so both signs of the division are covered:
    // (10 - 200) / 3 is -63, which gives 200 - 63 = 137 for c1 and 10 + 63 = 73 for c2.
    const int light = makecol(200, 100, 0), dark = makecol(10, 20, 30);
    // A third of the way from either end, truncated toward zero.
    const int c1 = makecol(137, 74, 10), c2 = makecol(73, 46, 20);
    const std::map<int, char> legend = {{light, 'L'}, {dark, 'D'},  {c1, '1'},
                                        {c2, '2'},    {paper, '.'}, {ink, 'f'}};
    // A fill colour of -1 leaves the interior alone, so paper still shows at columns 2 to 5 of
    // rows 2 and 3.
    canvas.Draw3DFrame(0, 0, 7, 5, -1, light, dark);
    EXPECT_EQ(Picture(canvas, legend), (std::vector<std::string>{
                                           "1111111D",
                                           "1LLLLL2D",
                                           "1L....2D",
                                           "1L....2D",
                                           "1222222D",
                                           "DDDDDDDD",
                                       }));
    // Drawn over the first frame without clearing; only the interior may change.
    canvas.Draw3DFrame(0, 0, 7, 5, ink, light, dark);
    EXPECT_EQ(Picture(canvas, legend), (std::vector<std::string>{
                                           "1111111D",
                                           "1LLLLL2D",
                                           "1Lffff2D",
                                           "1Lffff2D",
                                           "1222222D",
                                           "DDDDDDDD",
                                       }));
}

TEST_F(DrawTest, CircleBevelsAndLeavesTheWholeBitmapClipped)
{
    Canvas(21, 21);
    // The centre (10, 10) lies outside this rectangle, so the first call cannot fill it.
    set_clip_rect(canvas, 3, 3, 5, 5);
    const int light = makecol(255, 255, 255), dark = makecol(0, 0, 0);
    const int c1 = makecol(170, 170, 170), c2 = makecol(85, 85, 85);
    canvas.Draw3DCircle(10, 10, 8, makecol(0, 99, 0), light, dark);
    int x1, y1, x2, y2;
    get_clip_rect(canvas, &x1, &y1, &x2, &y2);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(y1, 0);
    // Allegro's clip corners are inclusive, so a bitmap 21 pixels wide ends at 20.
    EXPECT_EQ(x2, 20);
    EXPECT_EQ(y2, 20);
    // The fill goes through the clip rectangle the caller had set.
    EXPECT_EQ(getpixel(canvas, 10, 10), paper);

    // The first call left the clip at the whole bitmap, so the same call now reaches the centre.
    canvas.Draw3DCircle(10, 10, 8, makecol(0, 99, 0), light, dark);
    EXPECT_EQ(getpixel(canvas, 10, 10), makecol(0, 99, 0));
    // Upper left: outer ring c1, inner ring light; lower right: dark, c2.
    EXPECT_EQ(getpixel(canvas, 10, 2), c1);
    EXPECT_EQ(getpixel(canvas, 2, 10), c1);
    // Radius 8 puts the outer ring at 2 and 18 on the axes, and the inner ring one pixel further
    // in, at 3 and 17.
    EXPECT_EQ(getpixel(canvas, 10, 3), light);
    EXPECT_EQ(getpixel(canvas, 10, 18), dark);
    EXPECT_EQ(getpixel(canvas, 18, 10), dark);
    EXPECT_EQ(getpixel(canvas, 10, 17), c2);
    EXPECT_EQ(getpixel(canvas, 0, 0), paper);
}

TEST_F(DrawTest, ArrowsPointTheirWay)
{
    struct Case
    {
        // 0 points left, 1 right, 2 up and 3 down. The values on either side of that range, -1 and
        // 4, must draw nothing.
        int dir;
        std::vector<std::string> picture;
    } cases[] = {
        {0, {"...#...", "..##...", ".###...", "####...", ".###...", "..##...", "...#..."}},
        {1, {"#......", "##.....", "###....", "####...", "###....", "##.....", "#......"}},
        {2, {"...#...", "..###..", ".#####.", "#######", ".......", ".......", "......."}},
        {3, {"#######", ".#####.", "..###..", "...#...", ".......", ".......", "......."}},
        {4, std::vector<std::string>(7, ".......")},
        {-1, std::vector<std::string>(7, ".......")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        // Without a new canvas the previous arrow would still be in the picture.
        Canvas(7, 7);
        canvas.DrawArrow(0, 0, ink, c.dir);
        EXPECT_EQ(Ink(), c.picture);
    }
}

TEST_F(DrawTest, TickAndCross)
{
    Canvas(9, 9);
    // The point is the top left of a 7 x 7 box: seven columns, each a vertical run of three
    // pixels.
    canvas.DrawTick(1, 1, ink);
    EXPECT_EQ(Ink(), (std::vector<std::string>{
                         ".........",
                         ".......#.",
                         "......##.",
                         ".#...###.",
                         ".##.###..",
                         ".#####...",
                         "..###....",
                         "...#.....",
                         ".........",
                     }));
    Canvas(9, 9);
    // Here the point is the centre, and size 6 reaches 3 pixels each way, from 1 to 7.
    canvas.DrawCross(4, 4, 6, ink);
    EXPECT_EQ(Ink(), (std::vector<std::string>{
                         ".........",
                         ".##...##.",
                         ".###.###.",
                         "..#####..",
                         "...###...",
                         "..#####..",
                         ".###.###.",
                         ".##...##.",
                         ".........",
                     }));
}

TEST_F(DrawTest, EmptyHandleDrawsNothing)
{
    Bitmap empty;
    // Each call has to return without touching the missing bitmap; a crash would end the test
    // here.
    empty.DrawDottedRect(0, 0, 4, 4, 1);
    empty.Draw3DFrame(0, 0, 4, 4, 1, 2, 3);
    empty.Draw3DCircle(5, 5, 3, 1, 2, 3);
    empty.DrawCross(3, 3, 6, 1);
    empty.DrawTick(0, 0, 1);
    empty.DrawArrow(0, 0, 1, 2);
    EXPECT_EQ(empty.bmp, nullptr);
}
