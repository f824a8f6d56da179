// Cursors pixel by pixel: frames cut from a strip, the blurred shadows and
// their colour, the built-in arrow, the skin's "MOUSE" values with their
// limits, and the animation.
#include "toolkit/core/cursor.h"

#include "toolkit/core/settings.h"

#include <allegro.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

using VNX::Bitmap;
using VNX::Cursor;

void UseConfig(const char* text)
{
    set_config_data(text, static_cast<int>(std::strlen(text)));
}

class CursorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        set_color_depth(32);
        UseConfig("");
        Cursor::ReadMouseSettings();
    }

    void TearDown() override
    {
        set_color_depth(32);
        UseConfig("");
        Cursor::ReadMouseSettings();
        VNX::mouseShadow = true;
        VNX::logicFrameRate = 50;
    }

    // A strip whose column x has the colour (x, 0, 0): a frame's pixels
    // tell which columns it was taken from.
    static void MakeColumns(Bitmap& strip, int w, int h)
    {
        strip.Create(w, h);
        for (int x = 0; x < w; ++x)
            vline(strip.bmp, x, 0, h - 1, makecol(x, 0, 0));
    }
};

struct StripCase
{
    int width;
    int asked;
    int frames;
    int frameWidth;
};

TEST_F(CursorTest, CreateCutsTheStripIntoFramesSideBySide)
{
    const StripCase cases[] = {
        {64, 4, 4, 16},               // the frames start at 0, 16, 32, 48
        {10, 3, 3, 3},                // starts at i * 10 / 3: 0, 3, 6
        {5, 0, 1, 5},                 // no count: the whole strip is one frame
        {8, -2, 1, 8},  {3, 7, 3, 1}, // more frames than columns: one per column
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " wide, " << c.asked << " frames");
        Bitmap strip;
        MakeColumns(strip, c.width, 16);
        Cursor cursor;
        cursor.SetFocus(3, 4);
        cursor.Create(strip, c.asked);
        ASSERT_EQ(cursor.frameCount, c.frames);
        ASSERT_EQ(cursor.frames.size(), static_cast<size_t>(c.frames));
        ASSERT_EQ(cursor.shadows.size(), static_cast<size_t>(c.frames));
        EXPECT_EQ(cursor.GetFocus(), VNX::Point(3, 4));
        for (int i = 0; i < c.frames; ++i) {
            BITMAP* f = cursor.frames[i]->bmp;
            ASSERT_EQ(f->w, c.frameWidth);
            ASSERT_EQ(f->h, 16);
            int start = i * c.width / c.frames;
            EXPECT_EQ(getr(getpixel(f, 0, 0)), start) << "frame " << i;
            EXPECT_EQ(getr(getpixel(f, c.frameWidth - 1, 15)), start + c.frameWidth - 1);
        }
    }
}

TEST_F(CursorTest, EmptyStripOrDestroyLeavesNoFrames)
{
    Bitmap empty;
    Cursor cursor;
    cursor.Create(empty, 2);
    EXPECT_EQ(cursor.frameCount, 0);
    EXPECT_EQ(cursor.GetFrame(), nullptr);
    EXPECT_EQ(cursor.GetShadow(), nullptr);

    cursor.CreateDefaultArrow();
    cursor.position = 0.5f;
    cursor.Destroy();
    EXPECT_TRUE(cursor.frames.empty());
    EXPECT_TRUE(cursor.shadows.empty());
    EXPECT_EQ(cursor.frameCount, 0);
    EXPECT_EQ(cursor.position, 0.0f);
    cursor.Animate();
    EXPECT_EQ(cursor.position, 0.0f);
}

TEST_F(CursorTest, DefaultArrowPixels)
{
    Cursor cursor;
    cursor.CreateDefaultArrow();
    ASSERT_EQ(cursor.frameCount, 1);
    BITMAP* f = cursor.GetFrame()->bmp;
    ASSERT_EQ(f->w, 12);
    ASSERT_EQ(f->h, 21);
    int white = 0, black = 0, transparent = 0;
    for (int y = 0; y < f->h; ++y)
        for (int x = 0; x < f->w; ++x) {
            int p = getpixel(f, x, y);
            white += p == makecol(255, 255, 255);
            black += p == makecol(0, 0, 0);
            transparent += p == makecol(255, 0, 255);
        }
    // A closed outline: the fill stayed inside it.
    EXPECT_EQ(white, 53);
    EXPECT_EQ(black, 73);
    EXPECT_EQ(transparent, 12 * 21 - 53 - 73);
    EXPECT_EQ(getpixel(f, 0, 0), makecol(255, 255, 255));
    EXPECT_EQ(getpixel(f, 11, 0), makecol(255, 0, 255));
    EXPECT_EQ(getpixel(f, 0, 20), makecol(255, 0, 255));
    EXPECT_EQ(cursor.GetFocus(), VNX::Point(0, 0));

    // The shadow: 2 pixels of margin, solid deep inside the arrow, clear
    // far outside it, in the default grey.
    BITMAP* s = cursor.GetShadow()->bmp;
    ASSERT_EQ(bitmap_color_depth(s), 32);
    EXPECT_EQ(s->w, 16);
    EXPECT_EQ(s->h, 25);
    EXPECT_EQ(geta32(getpixel(s, 2 + 3, 2 + 8)), 255);
    EXPECT_EQ(geta32(getpixel(s, 15, 0)), 0);
    EXPECT_EQ(getr32(getpixel(s, 5, 10)), 96);
    EXPECT_EQ(getb32(getpixel(s, 5, 10)), 96);
}

struct ShadowCase
{
    int depth;
    int alpha;
};

// A 1 x 1 frame with shadow size 1: a 3 x 3 shadow whose every pixel's box
// holds the one white pixel, 255 / 9 = 28 (at 16 bits the average is packed
// and read back as 24). The colour's channels are exact at every depth.
TEST_F(CursorTest, OnePixelFrameGivesAnEvenlyBlurredShadow)
{
    const ShadowCase cases[] = {{32, 28}, {16, 24}};
    for (const ShadowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " bits");
        set_color_depth(c.depth);
        Cursor::shadowSize = 1;
        Bitmap dot(1, 1);
        putpixel(dot.bmp, 0, 0, makecol(255, 255, 255));
        Cursor cursor;
        cursor.Create(dot, 1);
        BITMAP* s = cursor.GetShadow()->bmp;
        ASSERT_EQ(s->w, 3);
        ASSERT_EQ(s->h, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                int p = getpixel(s, x, y);
                EXPECT_EQ(geta32(p), c.alpha) << x << "," << y;
                EXPECT_EQ(getr32(p), 96);
                EXPECT_EQ(getg32(p), 96);
                EXPECT_EQ(getb32(p), 96);
            }
    }
}

// The box is centred on each pixel and reaches past the mask's edge, where
// it counts black.
TEST_F(CursorTest, BlurAveragesTheCentredBox)
{
    Bitmap mask(5, 1);
    clear_bitmap(mask.bmp);
    putpixel(mask.bmp, 0, 0, makecol(255, 90, 9));
    VNX::BlurShadowMask(mask, 1);
    const int red[] = {28, 28, 0, 0, 0};
    for (int x = 0; x < 5; ++x) {
        int p = getpixel(mask.bmp, x, 0);
        EXPECT_EQ(getr(p), red[x]) << x;
        EXPECT_EQ(getg(p), x < 2 ? 10 : 0);
        EXPECT_EQ(getb(p), x < 2 ? 1 : 0);
    }
    Bitmap same(2, 2);
    clear_to_color(same.bmp, makecol(7, 8, 9));
    VNX::BlurShadowMask(same, 0);
    EXPECT_EQ(getpixel(same.bmp, 1, 1), makecol(7, 8, 9));
}

// Against the box summed pixel by pixel, on random masks and radii.
TEST_F(CursorTest, BlurMatchesTheBoxAddedUpPixelByPixel)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> channel(0, 255);
    for (int r = 0; r <= 3; ++r) {
        SCOPED_TRACE(testing::Message() << "radius " << r);
        const int w = 7, h = 5;
        Bitmap mask(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                putpixel(mask.bmp, x, y,
                         makecol(channel(random), channel(random), channel(random)));
        std::vector<int> expected;
        const int n = (2 * r + 1) * (2 * r + 1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int sr = 0, sg = 0, sb = 0;
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx) {
                        int px = x + dx, py = y + dy;
                        if (px < 0 || py < 0 || px >= w || py >= h)
                            continue;
                        int p = getpixel(mask.bmp, px, py);
                        sr += getr(p);
                        sg += getg(p);
                        sb += getb(p);
                    }
                expected.push_back(makecol(sr / n, sg / n, sb / n));
            }
        VNX::BlurShadowMask(mask, r);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(getpixel(mask.bmp, x, y), expected[y * w + x]) << x << "," << y;
    }
}

TEST_F(CursorTest, ShadowsOffGiveOnePixelPlaceholders)
{
    VNX::mouseShadow = false;
    Bitmap strip;
    MakeColumns(strip, 32, 8);
    Cursor cursor;
    cursor.Create(strip, 2);
    ASSERT_EQ(cursor.shadows.size(), 2u);
    for (const auto& s : cursor.shadows) {
        EXPECT_EQ(s->bmp->w, 1);
        EXPECT_EQ(s->bmp->h, 1);
        EXPECT_EQ(geta32(getpixel(s->bmp, 0, 0)), 0);
    }
}

// The grey default must not be packed at the depth of start-up (at 8 bits
// 96,96,96 packs to a palette index that reads back as another colour).
TEST_F(CursorTest, ShadowColourIsPackedWhenTheShadowIsMade)
{
    set_color_depth(8);
    UseConfig("");
    Cursor::ReadMouseSettings();
    set_color_depth(32);
    Cursor cursor;
    cursor.CreateDefaultArrow();
    int p = getpixel(cursor.GetShadow()->bmp, 5, 10);
    EXPECT_EQ(getr32(p), 96);
    EXPECT_EQ(getg32(p), 96);
    EXPECT_EQ(getb32(p), 96);

    UseConfig("[MOUSE]\nshadowColor = 10;20 30\n");
    Cursor::ReadMouseSettings();
    cursor.CreateShadows();
    p = getpixel(cursor.GetShadow()->bmp, 5, 10);
    EXPECT_EQ(getr32(p), 10);
    EXPECT_EQ(getg32(p), 20);
    EXPECT_EQ(getb32(p), 30);
}

struct SettingsCase
{
    const char* text;
    int r, g, b;
    int size;
    int offsetX, offsetY;
};

TEST_F(CursorTest, MouseSettingsAreReadAndClamped)
{
    const SettingsCase cases[] = {
        {"", 96, 96, 96, 2, 2, 0},
        {"[MOUSE]\nshadowColor = 1,2,3\nshadowSize = 5\nshadowOffsetX = -3\nshadowOffsetY = 4\n", 1,
         2, 3, 5, -3, 4},
        {"[MOUSE]\nshadowColor = 300 -4\nshadowSize = -6\nshadowOffsetX = 99\nshadowOffsetY = "
         "-99\n",
         255, 0, 0, 0, 32, -32},
        {"[MOUSE]\nshadowSize = 100000\nshadowOffsetX = -33\nshadowOffsetY = 33\n", 96, 96, 96, 32,
         -32, 32},
        // "No colour" keeps the colour in force (the grey of the row above).
        {"[MOUSE]\nshadowColor = -1\n", 96, 96, 96, 2, 2, 0},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.text);
        UseConfig(c.text);
        Cursor::ReadMouseSettings();
        EXPECT_EQ(Cursor::shadowColor.r, c.r);
        EXPECT_EQ(Cursor::shadowColor.g, c.g);
        EXPECT_EQ(Cursor::shadowColor.b, c.b);
        EXPECT_EQ(Cursor::shadowSize, c.size);
        EXPECT_EQ(Cursor::shadowOffset, VNX::Point(c.offsetX, c.offsetY));
    }
}

struct IntervalCase
{
    int ms;
    int rate;
    float speed;
};

TEST_F(CursorTest, AnimationIntervalAndWrapping)
{
    const IntervalCase cases[] = {
        {100, 50, 0.2f}, {20, 50, 1.0f}, {0, 50, 20.0f}, {-5, 50, 20.0f}, {10, 100, 1.0f}};
    for (const IntervalCase& c : cases) {
        VNX::logicFrameRate = c.rate;
        Cursor cursor;
        cursor.SetAnimationInterval(c.ms);
        EXPECT_FLOAT_EQ(cursor.speed, c.speed) << c.ms << " ms at " << c.rate;
    }

    Bitmap strip;
    MakeColumns(strip, 30, 4);
    Cursor cursor;
    cursor.Create(strip, 3);
    cursor.position = 2.5f;
    cursor.speed = 1.0f;
    cursor.Animate();
    EXPECT_FLOAT_EQ(cursor.position, 0.5f);
    // A speed of several frames a tick still wraps into the frames.
    cursor.speed = 20.0f;
    cursor.Animate();
    EXPECT_GE(cursor.position, 0.0f);
    EXPECT_LT(cursor.position, 3.0f);
    EXPECT_FLOAT_EQ(cursor.position, std::fmod(20.5f, 3.0f));

    // 100 ms at 50 ticks a second: each frame shows for 5 ticks.
    VNX::logicFrameRate = 50;
    cursor.position = 0;
    cursor.SetAnimationInterval(100);
    for (int tick = 1; tick <= 15; ++tick) {
        cursor.Animate();
        EXPECT_EQ(cursor.GetFrame(), cursor.frames[(tick / 5) % 3].get()) << "tick " << tick;
        EXPECT_EQ(cursor.GetShadow(), cursor.shadows[(tick / 5) % 3].get());
    }
}

} // namespace
