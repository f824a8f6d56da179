// The transition animator, frame by frame on small 32-bit memory bitmaps:
// the old look is a plain background, the new look an image whose every
// pixel names its own coordinates (tests/support/pixels.h), so each frame
// can be traced back to the parts of the new image it copies.
#include "toolkit/core/animator.h"

#include "toolkit/core/settings.h"

#include "tests/support/pixels.h"

#include <allegro.h>

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace testpixels;
using VNX::Animator;
using VNX::Bitmap;

namespace {

// A copy of (sx, sy, w, h) of the new image to (dx, dy) of the canvas.
struct Copy
{
    int sx, sy, dx, dy, w, h;
};

Copy Same(int x, int y, int w, int h)
{
    return {x, y, x, y, w, h};
}

// Rows (or columns) first, first + 4, ..., last of a w x h image, in place.
std::vector<Copy> Rows(int first, int last, int w)
{
    std::vector<Copy> v;
    for (int y = first; y <= last; y += 4)
        v.push_back(Same(0, y, w, 1));
    return v;
}

std::vector<Copy> Columns(int first, int last, int h)
{
    std::vector<Copy> v;
    for (int x = first; x <= last; x += 4)
        v.push_back(Same(x, 0, 1, h));
    return v;
}

class AnimatorTest : public testing::Test
{
protected:
    int savedRate = 0;
    Bitmap canvas;

    void SetUp() override
    {
        set_color_depth(32);
        savedRate = VNX::logicFrameRate;
        // 10 ms per frame.
        VNX::logicFrameRate = 100;
    }
    void TearDown() override
    {
        VNX::logicFrameRate = savedRate;
        set_color_depth(32);
    }

    void Canvas(int w, int h, int color)
    {
        canvas.Destroy();
        canvas.Create(w, h);
        clear_to_color(canvas, color);
    }

    // The widget's part: snapshot the canvas, then draw the new look (the
    // coordinate image) into the new image; then step to frame c.
    void Begin(Animator& a, int w, int h, int frames, int c = 1)
    {
        Canvas(w, h, Background());
        a.Start(canvas, frames * 10);
        ASSERT_EQ(a.length, frames);
        ASSERT_NE(a.GetBitmap().bmp, nullptr);
        BITMAP* look = CoordinateImage(w, h);
        blit(look, a.GetBitmap(), 0, 0, 0, 0, w, h);
        destroy_bitmap(look);
        for (int i = 1; i < c; ++i)
            a.Step();
        ASSERT_EQ(a.current, c);
    }

    // The canvas must be the background with exactly these copies of the
    // coordinate image on it.
    void ExpectFrame(const std::vector<Copy>& copies)
    {
        BITMAP* b = canvas.bmp;
        BITMAP* look = CoordinateImage(b->w, b->h);
        BITMAP* want = create_bitmap(b->w, b->h);
        clear_to_color(want, Background());
        for (const Copy& c : copies)
            blit(look, want, c.sx, c.sy, c.dx, c.dy, c.w, c.h);
        int wrong = 0;
        std::string first;
        for (int y = 0; y < b->h; ++y)
            for (int x = 0; x < b->w; ++x)
                if (getpixel(b, x, y) != getpixel(want, x, y) && wrong++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") holds (" +
                            std::to_string(SourceX(b, x, y)) + ", " +
                            std::to_string(SourceY(b, x, y)) + "), want (" +
                            std::to_string(SourceX(want, x, y)) + ", " +
                            std::to_string(SourceY(want, x, y)) + ")";
        EXPECT_EQ(wrong, 0) << "first wrong pixel " << first;
        destroy_bitmap(want);
        destroy_bitmap(look);
    }

    bool AllPixelsAre(int color)
    {
        for (int y = 0; y < canvas.bmp->h; ++y)
            for (int x = 0; x < canvas.bmp->w; ++x)
                if (getpixel(canvas, x, y) != color)
                    return false;
        return true;
    }
};

struct FrameCase
{
    int type;
    int w, h, frames, c;
    std::vector<Copy> copies;
};

// Each case's numbers worked out by hand from the frame rules.
std::vector<FrameCase> FrameCases()
{
    // 100 x 60 at frame 3 of 7: the divisions leave remainders, so c * H / L
    // (25) differs from c * (H / L) (24) and from H - (L - c) * H / L (26).
    // With hW 50, hH 30: c*H/L 25, (L-c)*H/L 34, c*W/L 42, (L-c)*W/L 57,
    // c*hH/L 12, (L-c)*hH/L 17, c*hW/L 21, (L-c)*hW/L 28.
    const int W = 100, H = 60, L = 7, c = 3;
    std::vector<FrameCase> v = {
        {VNX::ANIMATION_NONE, W, H, L, c, {Same(0, 0, 100, 60)}},
        {VNX::ANIMATION_SLIDE_FROM_TOP, W, H, L, c, {{0, 34, 0, 0, 100, 26}}},
        {VNX::ANIMATION_SLIDE_FROM_BOTTOM, W, H, L, c, {{0, 0, 0, 34, 100, 26}}},
        {VNX::ANIMATION_SLIDE_FROM_RIGHT, W, H, L, c, {{0, 0, 57, 0, 43, 60}}},
        {VNX::ANIMATION_SLIDE_FROM_LEFT, W, H, L, c, {{57, 0, 0, 0, 43, 60}}},
        {VNX::ANIMATION_WIPE_FROM_TOP, W, H, L, c, {Same(0, 0, 100, 25)}},
        {VNX::ANIMATION_WIPE_FROM_BOTTOM, W, H, L, c, {Same(0, 35, 100, 25)}},
        {VNX::ANIMATION_WIPE_FROM_RIGHT, W, H, L, c, {Same(58, 0, 42, 60)}},
        {VNX::ANIMATION_WIPE_FROM_LEFT, W, H, L, c, {Same(0, 0, 42, 60)}},
        // k = 4 * 3 / 7 = 1 forward, 4 * 4 / 7 = 2 backward.
        {VNX::ANIMATION_BLINDS_DOWN, W, H, L, c, Rows(1, 57, W)},
        {VNX::ANIMATION_BLINDS_UP, W, H, L, c, Rows(2, 58, W)},
        {VNX::ANIMATION_BLINDS_LEFT, W, H, L, c, Columns(2, 98, H)},
        {VNX::ANIMATION_BLINDS_RIGHT, W, H, L, c, Columns(1, 97, H)},
        {VNX::ANIMATION_SLIDE_OPEN_VERTICAL,
         W,
         H,
         L,
         c,
         {{0, 0, 0, 18, 100, 12}, {0, 47, 0, 30, 100, 13}}},
        {VNX::ANIMATION_SLIDE_OPEN_HORIZONTAL,
         W,
         H,
         L,
         c,
         {{0, 0, 29, 0, 21, 60}, {78, 0, 50, 0, 22, 60}}},
        {VNX::ANIMATION_SLIDE_OPEN_QUADRANTS,
         W,
         H,
         L,
         c,
         {{0, 0, 29, 18, 21, 12},
          {0, 47, 29, 30, 21, 13},
          {78, 0, 50, 18, 22, 12},
          {78, 47, 50, 30, 22, 13}}},
        {VNX::ANIMATION_WIPE_OPEN_VERTICAL, W, H, L, c, {Same(0, 17, 100, 26)}},
        {VNX::ANIMATION_WIPE_OPEN_HORIZONTAL, W, H, L, c, {Same(28, 0, 44, 60)}},
        {VNX::ANIMATION_WIPE_OPEN_BOX, W, H, L, c, {Same(28, 17, 44, 26)}},
        {VNX::ANIMATION_SLIDE_CLOSE_VERTICAL,
         W,
         H,
         L,
         c,
         {{0, 17, 0, 0, 100, 13}, {0, 30, 0, 47, 100, 13}}},
        {VNX::ANIMATION_SLIDE_CLOSE_HORIZONTAL,
         W,
         H,
         L,
         c,
         {{28, 0, 0, 0, 22, 60}, {50, 0, 78, 0, 22, 60}}},
        {VNX::ANIMATION_SLIDE_CLOSE_QUADRANTS,
         W,
         H,
         L,
         c,
         {{28, 17, 0, 0, 22, 13},
          {28, 30, 0, 47, 22, 13},
          {50, 17, 78, 0, 22, 13},
          {50, 30, 78, 47, 22, 13}}},
        {VNX::ANIMATION_WIPE_CLOSE_VERTICAL,
         W,
         H,
         L,
         c,
         {Same(0, 0, 100, 12), Same(0, 47, 100, 13)}},
        {VNX::ANIMATION_WIPE_CLOSE_HORIZONTAL,
         W,
         H,
         L,
         c,
         {Same(0, 0, 21, 60), Same(78, 0, 22, 60)}},
        {VNX::ANIMATION_WIPE_CLOSE_CORNERS,
         W,
         H,
         L,
         c,
         {Same(0, 0, 21, 12), Same(0, 47, 21, 13), Same(78, 0, 22, 12), Same(78, 47, 22, 13)}},
        {VNX::ANIMATION_WIPE_CLOSE_FRAME,
         W,
         H,
         L,
         c,
         {Same(0, 0, 100, 12), Same(0, 47, 100, 13), Same(0, 0, 21, 60), Same(78, 0, 22, 60)}},
        // Unknown types show the old image only.
        {27, W, H, L, c, {}},
        {-1, W, H, L, c, {}},
        // Halfway through 10 frames of a 100-row image.
        {VNX::ANIMATION_SLIDE_FROM_TOP, 20, 100, 10, 5, {{0, 50, 0, 0, 20, 50}}},
        {VNX::ANIMATION_WIPE_FROM_TOP, 20, 100, 10, 5, {Same(0, 0, 20, 50)}},
        {VNX::ANIMATION_SLIDE_OPEN_VERTICAL,
         20,
         100,
         10,
         5,
         {{0, 0, 0, 25, 20, 25}, {0, 75, 0, 50, 20, 25}}},
        // The last frame (a length of 1): the blinds moved on by four lines
        // forward, back at the first line backward.
        {VNX::ANIMATION_BLINDS_DOWN, W, H, 1, 1, Rows(4, 56, W)},
        {VNX::ANIMATION_BLINDS_UP, W, H, 1, 1, Rows(0, 56, W)},
        {VNX::ANIMATION_BLINDS_LEFT, W, H, 1, 1, Columns(0, 96, H)},
        {VNX::ANIMATION_BLINDS_RIGHT, W, H, 1, 1, Columns(4, 96, H)},
    };
    return v;
}

} // namespace

TEST_F(AnimatorTest, FramesCopyTheirPartsOfTheNewImage)
{
    for (const FrameCase& fc : FrameCases()) {
        SCOPED_TRACE("type " + std::to_string(fc.type) + " frame " + std::to_string(fc.c) + " of " +
                     std::to_string(fc.frames) + " at " + std::to_string(fc.w) + "x" +
                     std::to_string(fc.h));
        Animator a;
        Begin(a, fc.w, fc.h, fc.frames, fc.c);
        a.Draw(canvas, fc.type);
        ExpectFrame(fc.copies);
    }
}

TEST_F(AnimatorTest, BlindsDrawAFreshPatternOverTheOldImageEachFrame)
{
    Animator a;
    Begin(a, 100, 60, 7, 3);
    a.Draw(canvas, VNX::ANIMATION_BLINDS_DOWN);
    a.Step();
    a.Step();
    // Frame 5: k = 20 / 7 = 2; the rows of frame 3 are gone again.
    a.Draw(canvas, VNX::ANIMATION_BLINDS_DOWN);
    ExpectFrame(Rows(2, 58, 100));
}

TEST_F(AnimatorTest, EveryTypeButTheBlindsEndsOnTheWholeNewImage)
{
    for (int type = 0; type < VNX::ANIMATION_TYPE_COUNT; ++type) {
        if (type >= VNX::ANIMATION_BLINDS_DOWN && type <= VNX::ANIMATION_BLINDS_RIGHT)
            continue;
        SCOPED_TRACE(type);
        Animator a;
        Begin(a, 100, 60, 1);
        a.Draw(canvas, type);
        ExpectFrame({Same(0, 0, 100, 60)});
    }
}

TEST_F(AnimatorTest, OddLastColumnKeepsTheOldLookThroughoutASlideClose)
{
    // hW = 50: each half is at most 50 columns wide, so column 100 is never
    // copied, not even at the last frame.
    const int L = 7;
    for (int c = 1; c <= L; ++c) {
        SCOPED_TRACE(c);
        Animator a;
        Begin(a, 101, 4, c == L ? 1 : L, c == L ? 1 : c);
        a.Draw(canvas, VNX::ANIMATION_SLIDE_CLOSE_HORIZONTAL);
        EXPECT_EQ(ColumnSources(canvas, 100), std::vector<int>(4, -1));
        EXPECT_NE(SourceX(canvas, 99, 0), -1);
    }
}

TEST_F(AnimatorTest, FadeBlendsWithTheSquareOfTheProgress)
{
    // Frames 1 to 3 of 4: alpha 16, 64, 144 of 256 (not 64, 128, 192).
    const int newColor = makecol(200, 100, 240);
    Animator a;
    Canvas(8, 8, makecol(0, 0, 0));
    a.Start(canvas, 40);
    clear_to_color(a.GetBitmap(), newColor);
    for (int alpha : {16, 64, 144}) {
        SCOPED_TRACE(alpha);
        a.Draw(canvas, VNX::ANIMATION_FADE);
        int p = getpixel(canvas, 3, 3);
        EXPECT_NEAR(getr(p), 200 * alpha / 256, 1);
        EXPECT_NEAR(getg(p), 100 * alpha / 256, 1);
        EXPECT_NEAR(getb(p), 240 * alpha / 256, 1);
        a.Step();
    }
}

TEST_F(AnimatorTest, FadeLastFrameIsExactlyTheNewImage)
{
    // Alpha 256 is past the top of Allegro's blender range and would leave
    // the red channel at 9 here; the last frame must be the new look.
    Animator a;
    Canvas(4, 4, makecol(250, 10, 100));
    a.Start(canvas, 10);
    ASSERT_EQ(a.length, 1);
    const int newColor = makecol(10, 250, 100);
    clear_to_color(a.GetBitmap(), newColor);
    a.Draw(canvas, VNX::ANIMATION_FADE);
    EXPECT_TRUE(AllPixelsAre(newColor));
}

TEST_F(AnimatorTest, FadeIn8BitModesCopiesTheNewImage)
{
    // Translucency at 8 bits needs a colour map, which nobody sets up.
    ASSERT_EQ(color_map, nullptr);
    set_color_depth(8);
    Animator a;
    Canvas(16, 8, 3);
    a.Start(canvas, 40);
    ASSERT_EQ(bitmap_color_depth(a.GetBitmap()), 8);
    clear_to_color(a.GetBitmap(), 9);
    a.Draw(canvas, VNX::ANIMATION_FADE);
    EXPECT_TRUE(AllPixelsAre(9));
}

TEST_F(AnimatorTest, FadeOntoACanvasOfAnotherDepthCopiesTheNewImage)
{
    // Translucent drawing reads the image at the canvas's depth: a 16-bit
    // image on a 32-bit canvas would be read past its end.
    set_color_depth(16);
    Animator a;
    Canvas(16, 8, makecol(0, 0, 0));
    a.Start(canvas, 40);
    clear_to_color(a.GetBitmap(), makecol(255, 255, 255));
    set_color_depth(32);
    Canvas(16, 8, makecol(0, 0, 0));
    a.Draw(canvas, VNX::ANIMATION_FADE);
    EXPECT_TRUE(AllPixelsAre(makecol(255, 255, 255)));
}

TEST_F(AnimatorTest, LengthIsMillisecondsTimesTheFrameRateTruncated)
{
    struct Case
    {
        int ms, rate, frames;
    } cases[] = {
        {70, 100, 7},
        {999, 50, 49},
        // Fewer than one frame is raised to one.
        {1, 50, 1},
        {0, 50, 1},
        {-500, 50, 1},
        {1000, 0, 1},
        {1000, -50, 1},
        // The product leaves int far behind: 64-bit, then kept within int.
        {INT_MAX, 50, 107374182},
        {INT_MAX, 1000, INT_MAX},
        {INT_MAX, 4000, INT_MAX},
    };
    Canvas(4, 4, Background());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ms) + " ms at " + std::to_string(c.rate));
        VNX::logicFrameRate = c.rate;
        Animator a;
        a.Start(canvas, c.ms);
        EXPECT_EQ(a.length, c.frames);
        EXPECT_EQ(a.current, 1);
        EXPECT_EQ(a.IsRunning(), c.frames > 1);
    }
}

TEST_F(AnimatorTest, VeryLongTransitionsKeepTheirFrameGeometry)
{
    // L = INT_MAX: c * H, (L - c) * H and c * 256 * c pass int (the last one
    // 64 bits as well) for the frames below.
    struct Case
    {
        int type, c;
        std::vector<Copy> copies;
    } cases[] = {
        // (L - 1) * 60 / L = 59.
        {VNX::ANIMATION_SLIDE_FROM_TOP, 1, {{0, 59, 0, 0, 100, 1}}},
        {VNX::ANIMATION_SLIDE_FROM_TOP, INT_MAX - 1, {{0, 0, 0, 0, 100, 60}}},
        {VNX::ANIMATION_WIPE_FROM_TOP, INT_MAX - 1, {Same(0, 0, 100, 59)}},
        {VNX::ANIMATION_WIPE_FROM_TOP, 1, {}},
        // c = L / 2 rounded down: ax 24, ay 14, bx 25, by 15.
        {VNX::ANIMATION_SLIDE_OPEN_QUADRANTS,
         INT_MAX / 2,
         {{0, 0, 26, 16, 24, 14},
          {0, 45, 26, 30, 24, 15},
          {75, 0, 50, 16, 25, 14},
          {75, 45, 50, 30, 25, 15}}},
        {VNX::ANIMATION_BLINDS_RIGHT, INT_MAX - 1, Columns(3, 99, 60)},
    };
    VNX::logicFrameRate = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " frame " + std::to_string(c.c));
        Animator a;
        Canvas(100, 60, Background());
        a.Start(canvas, INT_MAX);
        ASSERT_EQ(a.length, INT_MAX);
        BITMAP* look = CoordinateImage(100, 60);
        blit(look, a.GetBitmap(), 0, 0, 0, 0, 100, 60);
        destroy_bitmap(look);
        a.current = c.c;
        a.Draw(canvas, c.type);
        ExpectFrame(c.copies);
    }
}

TEST_F(AnimatorTest, VeryLongFadeKeepsItsAlpha)
{
    VNX::logicFrameRate = 1000;
    struct Case
    {
        int c, red;
    } cases[] = {{1, 0}, {INT_MAX / 2, 50}, {INT_MAX - 1, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        Animator a;
        Canvas(4, 4, makecol(0, 0, 0));
        a.Start(canvas, INT_MAX);
        clear_to_color(a.GetBitmap(), makecol(200, 200, 200));
        a.current = c.c;
        a.Draw(canvas, VNX::ANIMATION_FADE);
        EXPECT_NEAR(getr(getpixel(canvas, 1, 1)), c.red, 1);
    }
}

TEST_F(AnimatorTest, EmptyImagesSkipTheWholeFrame)
{
    const int before = makecol(9, 9, 9);
    for (int type = -1; type <= VNX::ANIMATION_TYPE_COUNT; ++type) {
        SCOPED_TRACE(type);
        // Never started: no images at all.
        Animator fresh;
        Canvas(8, 8, before);
        fresh.Draw(canvas, type);
        EXPECT_TRUE(AllPixelsAre(before));
        EXPECT_FALSE(fresh.Step());

        // Started on a canvas without a bitmap: nothing could be made.
        Animator blind;
        Bitmap none;
        blind.Start(none, 100);
        EXPECT_EQ(blind.GetBitmap().bmp, nullptr);
        blind.Draw(canvas, type);
        EXPECT_TRUE(AllPixelsAre(before));
        while (blind.Step()) {
        }

        // Stopped: the new image is kept, the old one dropped; the frame
        // is skipped, the old image included.
        Animator stopped;
        Begin(stopped, 8, 8, 4);
        stopped.Stop();
        ASSERT_NE(stopped.GetBitmap().bmp, nullptr);
        clear_to_color(canvas, before);
        stopped.Draw(canvas, type);
        EXPECT_TRUE(AllPixelsAre(before));

        // No canvas to draw on.
        Animator started;
        Begin(started, 8, 8, 4);
        started.Draw(none, type);
    }
}

TEST_F(AnimatorTest, TransitionRunsUntilItsLastStepThenTheOldImageIsTheNewOne)
{
    Animator a;
    EXPECT_EQ(a.length, 0);
    EXPECT_EQ(a.current, 1);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_EQ(a.GetBitmap().bmp, nullptr);
    EXPECT_EQ(a.oldImage.bmp, nullptr);

    Begin(a, 20, 10, 7);
    // The widget's course: frame 1 at the start, then a step per tick and a
    // frame after each step while the animator still runs.
    int shown = 1, steps = 0;
    EXPECT_TRUE(a.IsRunning());
    while (a.IsRunning()) {
        EXPECT_TRUE(a.Step());
        ++steps;
        if (a.IsRunning())
            ++shown;
    }
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(shown, 6);
    EXPECT_EQ(a.current, 7);
    // The last step copied the new look over the old one.
    Canvas(20, 10, Background());
    a.Draw(canvas, 27);
    ExpectFrame({Same(0, 0, 20, 10)});
    // Stepped past its length it reports so.
    EXPECT_FALSE(a.Step());
    EXPECT_FALSE(a.IsRunning());
}

TEST_F(AnimatorTest, FramesPastTheEndOrWithoutALengthShowTheNewLook)
{
    // Past the end every type draws its last frame over the old image,
    // which by then is the new look; a length of 0 (the fields set by
    // hand) counts as one frame instead of dividing by zero.
    for (int type = 0; type < VNX::ANIMATION_TYPE_COUNT; ++type) {
        SCOPED_TRACE(type);
        Animator a;
        Begin(a, 100, 60, 2);
        a.Step();
        a.Step();
        a.Step();
        a.Draw(canvas, type);
        ExpectFrame({Same(0, 0, 100, 60)});
        a.length = 0;
        a.current = INT_MAX;
        a.Draw(canvas, type);
        ExpectFrame({Same(0, 0, 100, 60)});
    }
}

TEST_F(AnimatorTest, NextStartKeepsBothImagesOfTheSameSize)
{
    Animator a;
    Begin(a, 20, 10, 2);
    a.Step();
    BITMAP* newBefore = a.GetBitmap().bmp;
    BITMAP* oldBefore = a.oldImage.bmp;

    // A canvas of the same size showing something else: the old image holds
    // the last frame (the coordinate image), the new one its old content.
    Canvas(20, 10, makecol(50, 60, 70));
    a.Start(canvas, 50);
    EXPECT_EQ(a.length, 5);
    EXPECT_EQ(a.current, 1);
    EXPECT_EQ(a.GetBitmap().bmp, newBefore);
    EXPECT_EQ(a.oldImage.bmp, oldBefore);
    EXPECT_EQ(SourceX(a.oldImage, 13, 4), 13);
    EXPECT_EQ(SourceY(a.GetBitmap(), 13, 4), 4);
}

TEST_F(AnimatorTest, StopDropsTheOldImageForAFreshSnapshot)
{
    Animator a;
    Begin(a, 20, 10, 5, 3);
    a.Stop();
    EXPECT_EQ(a.length, 0);
    EXPECT_EQ(a.current, 1);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_EQ(a.oldImage.bmp, nullptr);
    BITMAP* kept = a.GetBitmap().bmp;
    ASSERT_NE(kept, nullptr);

    const int screenNow = makecol(50, 60, 70);
    Canvas(20, 10, screenNow);
    a.Start(canvas, 50);
    EXPECT_TRUE(a.IsRunning());
    EXPECT_EQ(a.GetBitmap().bmp, kept);
    EXPECT_EQ(SourceX(a.GetBitmap(), 13, 4), 13);
    ASSERT_NE(a.oldImage.bmp, nullptr);
    EXPECT_EQ(getpixel(a.oldImage, 13, 4), screenNow);
}

TEST_F(AnimatorTest, CanvasOfAnotherSizeOrDepthRemakesBothImages)
{
    struct Case
    {
        int w, h, depth;
    } cases[] = {{21, 10, 32}, {20, 11, 32}, {20, 10, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "x" +
                     std::to_string(c.depth));
        Animator a;
        Begin(a, 20, 10, 2);
        a.Step();
        set_color_depth(c.depth);
        Canvas(c.w, c.h, makecol(50, 60, 70));
        a.Start(canvas, 50);
        for (Bitmap* image : {&a.GetBitmap(), &a.oldImage}) {
            ASSERT_NE(image->bmp, nullptr);
            EXPECT_EQ(image->bmp->w, c.w);
            EXPECT_EQ(image->bmp->h, c.h);
            EXPECT_EQ(bitmap_color_depth(image->bmp), c.depth);
            EXPECT_EQ(getpixel(*image, c.w - 1, c.h - 1), makecol(50, 60, 70));
        }
        set_color_depth(32);
    }
}

TEST_F(AnimatorTest, ImagesTakeTheCanvasDepthNotTheDefaultOne)
{
    // A 32-bit canvas while the default depth is 16: the images match the
    // canvas, so the fade blends and the next start keeps them.
    set_color_depth(16);
    canvas.Destroy();
    canvas.CreateEx(32, 8, 8);
    clear_to_color(canvas, makecol32(0, 0, 0));
    Animator a;
    a.Start(canvas, 40);
    BITMAP* made = a.GetBitmap().bmp;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(bitmap_color_depth(made), 32);
    EXPECT_EQ(bitmap_color_depth(a.oldImage), 32);
    clear_to_color(made, makecol32(200, 200, 200));
    a.Draw(canvas, VNX::ANIMATION_FADE);
    EXPECT_NEAR(getr32(getpixel(canvas, 2, 2)), 200 * 16 / 256, 1);
    a.Start(canvas, 40);
    EXPECT_EQ(a.GetBitmap().bmp, made);
}

TEST_F(AnimatorTest, FramesStayInsideTheCanvasClip)
{
    // The widget clips its canvas to the rectangle being drawn.
    for (int type : {VNX::ANIMATION_NONE, VNX::ANIMATION_FADE, VNX::ANIMATION_BLINDS_RIGHT,
                     VNX::ANIMATION_SLIDE_CLOSE_QUADRANTS}) {
        SCOPED_TRACE(type);
        Animator a;
        Begin(a, 12, 12, 1);
        const int outside = makecol(9, 9, 9);
        clear_to_color(canvas, outside);
        set_clip_rect(canvas, 4, 4, 7, 7);
        a.Draw(canvas, type);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                bool inside = x >= 4 && x <= 7 && y >= 4 && y <= 7;
                if (!inside) {
                    EXPECT_EQ(getpixel(canvas, x, y), outside) << x << ", " << y;
                }
            }
        EXPECT_NE(getpixel(canvas, 5, 5), outside);
    }
}

TEST_F(AnimatorTest, TinyAndOddSizesNeverDrawOutsideTheImages)
{
    // Half sizes of 0 and sizes below the blinds' spacing; run under the
    // sanitizers, any copy outside a bitmap fails.
    struct Case
    {
        int w, h;
    } sizes[] = {{1, 1}, {1, 7}, {7, 1}, {3, 2}, {5, 3}};
    for (const Case& s : sizes)
        for (int frames : {1, 2, 7})
            for (int type = -1; type <= VNX::ANIMATION_TYPE_COUNT; ++type) {
                SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " type " +
                             std::to_string(type) + " of " + std::to_string(frames));
                Animator a;
                Begin(a, s.w, s.h, frames);
                do {
                    a.Draw(canvas, type);
                    for (int y = 0; y < s.h; ++y)
                        for (int x = 0; x < s.w; ++x) {
                            // Background, or a pixel of the new look (the
                            // fade blends the two).
                            if (type == VNX::ANIMATION_FADE ||
                                getpixel(canvas, x, y) == Background())
                                continue;
                            EXPECT_GE(SourceX(canvas, x, y), 0);
                            EXPECT_LT(SourceX(canvas, x, y), s.w);
                            EXPECT_LT(SourceY(canvas, x, y), s.h);
                        }
                } while (a.Step() && a.IsRunning());
            }
}
