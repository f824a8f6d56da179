// TrueType layer output: monochrome and anti-aliased text checked pixel by
// pixel on small memory bitmaps.
#include "toolkit/core/ttf.h"

#include "tests/support/ttf_fixtures.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ttftest;

namespace {

struct BitmapDeleter
{
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using Bmp = std::unique_ptr<BITMAP, BitmapDeleter>;

Bmp Make(int w, int h, int depth, int fill)
{
    Bmp b(create_bitmap_ex(depth, w, h));
    clear_to_color(b.get(), fill);
    return b;
}

// The bitmap as text, one character per pixel: '.' for `ground`, '#' for
// `ink`, '~' for `other`, '?' for anything else.
std::string Picture(BITMAP* b, int ground, int ink, int other = -2)
{
    std::string s;
    for (int y = 0; y < b->h; y++) {
        for (int x = 0; x < b->w; x++) {
            const int p = getpixel(b, x, y);
            s += p == ground ? '.' : p == ink ? '#' : p == other ? '~' : '?';
        }
        s += '\n';
    }
    return s;
}

bool SameBitmaps(BITMAP* a, BITMAP* b)
{
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y))
                return false;
    return true;
}

class TtfDraw : public testing::Test
{
protected:
    void SetUp() override
    {
        set_color_depth(32);
        ASSERT_EQ(TtfInit(), 0);
        const std::string bdf = TinyBdf();
        tiny = TtfOpenMemory(bdf.data(), static_cast<int>(bdf.size()));
        sans = TtfOpen(kDejaVuSans);
        ASSERT_NE(tiny, nullptr);
        ASSERT_NE(sans, nullptr);
        ASSERT_EQ(TtfSetSize(sans, 16), 0);
        black = makecol(0, 0, 0);
        white = makecol(255, 255, 255);
        red = makecol(255, 0, 0);
        blue = makecol(0, 0, 255);
    }
    void TearDown() override
    {
        TtfClose(tiny);
        TtfClose(sans);
        TtfExit();
        solid_mode();
    }
    // The coverage of the cached grey rendering of `code` at (x, y), where the
    // glyph was drawn as the first character of a text at (x0, y0).
    int Coverage(int code, int x0, int y0, int x, int y)
    {
        const TtfGlyph& g = sans->glyphs[TtfGlyphIndex(sans, code)];
        const int c = x - (x0 + g.aaLeft);
        const int r = y - (y0 + sans->ascender - g.aaTop);
        if (c < 0 || r < 0 || c >= g.aaWidth || r >= g.aaHeight)
            return 0;
        return g.aaPixels[r * g.aaWidth + c];
    }
    TtfFont* tiny = nullptr;
    TtfFont* sans = nullptr;
    int black = 0, white = 0, red = 0, blue = 0;
};

// The bitmap font's 'A' (3 x 3 at the baseline) and 'B' (2 x 2, two rows up,
// one to the right) at (1, 1): baseline at row 1 + 7, advance 5.
TEST_F(TtfDraw, MonochromeGlyphsLandOnTheBaselineAtTheirBearings)
{
    Bmp b = Make(12, 10, 32, black);
    TtfTextout(b.get(), tiny, "AB", 1, 1, white, -1);
    EXPECT_EQ(Picture(b.get(), black, white), "............\n"
                                              "............\n"
                                              "............\n"
                                              "............\n"
                                              ".......##...\n"
                                              "..#.....#...\n"
                                              ".#.#........\n"
                                              ".###........\n"
                                              "............\n"
                                              "............\n");

    // An opaque background fills exactly the text box (length with the extra
    // spacing x height); the spacing moves the second glyph.
    Bmp c = Make(18, 10, 32, blue);
    TtfSetCharExtraSpacing(tiny, 2);
    TtfTextout(c.get(), tiny, "AB", 2, 1, white, black);
    EXPECT_EQ(Picture(c.get(), black, white, blue), "~~~~~~~~~~~~~~~~~~\n"
                                                    "~~..............~~\n"
                                                    "~~..............~~\n"
                                                    "~~..............~~\n"
                                                    "~~........##....~~\n"
                                                    "~~.#.......#....~~\n"
                                                    "~~#.#...........~~\n"
                                                    "~~###...........~~\n"
                                                    "~~..............~~\n"
                                                    "~~~~~~~~~~~~~~~~~~\n");
}

// Opaque anti-aliasing maps coverage through a ramp from the background to
// the text colour: from black to white a pixel's grey is its coverage.
TEST_F(TtfDraw, OpaqueAntiAliasingRampsFromBackgroundToText)
{
    Bmp b = Make(24, 22, 32, blue);
    TtfTextoutAA(b.get(), sans, "H", 3, 2, white, black);
    const int length = TtfTextLength(sans, "H");
    int partial = 0;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) {
            const int p = getpixel(b.get(), x, y);
            const bool inBox = x >= 3 && x < 3 + length && y >= 2 && y < 2 + sans->height;
            if (!inBox) {
                ASSERT_EQ(p, blue) << x << "," << y;
                continue;
            }
            const int v = Coverage('H', 3, 2, x, y);
            ASSERT_EQ(p, makecol(v, v, v)) << x << "," << y;
            partial += v > 0 && v < 255;
        }
    EXPECT_GT(partial, 0);

    // Channels that fall from background to text end one above the text's
    // value; a channel equal in both stays put.
    Bmp c = Make(24, 22, 32, blue);
    const int bg = makecol(10, 200, 50);
    TtfTextoutAA(c.get(), sans, "H", 3, 2, makecol(200, 10, 50), bg);
    for (int y = 2; y < 2 + sans->height; y++)
        for (int x = 3; x < 3 + length; x++) {
            const int p = getpixel(c.get(), x, y);
            const int v = Coverage('H', 3, 2, x, y);
            if (v == 0) {
                ASSERT_EQ(p, bg);
            }
            if (v == 255) {
                ASSERT_EQ(p, makecol(200, 11, 50));
            }
            ASSERT_GE(getr(p), 10);
            ASSERT_LE(getr(p), 200);
            ASSERT_GE(getg(p), 11);
            ASSERT_LE(getg(p), 200);
            ASSERT_EQ(getb(p), 50);
        }
}

// Transparent anti-aliasing blends the text colour over what is there and
// leaves Allegro in solid mode, whatever mode it was in before.
TEST_F(TtfDraw, TransparentAntiAliasingBlendsAndRestoresSolidMode)
{
    Bmp b = Make(24, 22, 32, blue);
    xor_mode(TRUE);
    TtfTextoutAA(b.get(), sans, "H", 3, 2, red, -1);
    // In solid mode a pixel takes the colour as it is (XOR would mix it).
    Bmp probe = Make(1, 1, 32, blue);
    putpixel(probe.get(), 0, 0, red);
    EXPECT_EQ(getpixel(probe.get(), 0, 0), red);
    int partial = 0;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) {
            const int p = getpixel(b.get(), x, y);
            const int v = Coverage('H', 3, 2, x, y);
            if (v == 0) {
                ASSERT_EQ(p, blue) << x << "," << y;
            } else if (v == 255) {
                ASSERT_EQ(p, red) << x << "," << y;
            } else {
                // Red rises and blue falls with the coverage.
                ASSERT_NEAR(getr(p), v, 2) << x << "," << y;
                ASSERT_NEAR(getb(p), 255 - v, 2) << x << "," << y;
                ASSERT_EQ(getg(p), 0);
                partial++;
            }
        }
    EXPECT_GT(partial, 0);

    // At every depth above 8 bits the pixels are those of Allegro's own
    // translucent putpixel with the coverage as alpha.
    for (int depth : {15, 16, 24, 32}) {
        SCOPED_TRACE(depth);
        const int ground = makecol_depth(depth, 40, 120, 200);
        const int text = makecol_depth(depth, 250, 60, 10);
        Bmp got = Make(24, 22, depth, ground);
        Bmp want = Make(24, 22, depth, ground);
        TtfTextoutAA(got.get(), sans, "H", 3, 2, text, -1);
        for (int y = 0; y < want->h; y++)
            for (int x = 0; x < want->w; x++)
                if (const int v = Coverage('H', 3, 2, x, y)) {
                    drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
                    set_trans_blender(0, 0, 0, v);
                    putpixel(want.get(), x, y, text);
                }
        solid_mode();
        EXPECT_TRUE(SameBitmaps(got.get(), want.get()));
    }
}

// Translucent drawing at 8 bits needs a colour map the toolkit never makes:
// transparent anti-aliased text there is the monochrome text.
TEST_F(TtfDraw, TransparentAntiAliasingOnEightBitsIsMonochrome)
{
    ASSERT_EQ(color_map, nullptr);
    Bmp aa = Make(40, 22, 8, 0);
    Bmp mono = Make(40, 22, 8, 0);
    TtfTextoutAA(aa.get(), sans, "Hog", 2, 2, 15, -1);
    TtfTextout(mono.get(), sans, "Hog", 2, 2, 15, -1);
    EXPECT_TRUE(SameBitmaps(aa.get(), mono.get()));
    EXPECT_NE(Picture(mono.get(), 0, 15).find('#'), std::string::npos);
    EXPECT_EQ(Picture(mono.get(), 0, 15).find('?'), std::string::npos);
}

TEST_F(TtfDraw, TextOutsideTheClipOrEmptyTextDrawsNothingNotEvenItsBox)
{
    struct Case
    {
        const char* text;
        int x, y;
    } cases[] = {
        {"AB", 11, 0},  // right of the clip's right limit (10)
        {"AB", 0, 11},  // below the clip's bottom limit
        {"AB", 0, -17}, // the box ends above the clip's top
        {"", 2, 2},     // nothing to draw: no box either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        for (bool aa : {false, true}) {
            Bmp b = Make(20, 20, 32, blue);
            Bmp untouched = Make(20, 20, 32, blue);
            set_clip_rect(b.get(), 0, 0, 9, 9);
            if (aa)
                TtfTextoutAA(b.get(), sans, c.text, c.x, c.y, white, black);
            else
                TtfTextout(b.get(), tiny, c.text, c.x, c.y, white, black);
            EXPECT_TRUE(SameBitmaps(b.get(), untouched.get())) << (aa ? "anti-aliased" : "mono");
        }
    }
}

TEST_F(TtfDraw, CentredRightAlignedAndPrintfForms)
{
    TtfSetCharExtraSpacing(tiny, 2); // "AB" is 14 pixels long
    struct Case
    {
        const char* name;
        void (*draw)(BITMAP*, TtfFont*, const char*, int, int, int, int);
        int x, left;
    } cases[] = {
        {"right", TtfTextoutRight, 15, 1},
        {"centre", TtfTextoutCentre, 8, 1},
        {"centre of an odd length", TtfTextoutCentre, 9, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bmp got = Make(20, 10, 32, blue);
        Bmp want = Make(20, 10, 32, blue);
        c.draw(got.get(), tiny, "AB", c.x, 1, white, black);
        TtfTextout(want.get(), tiny, "AB", c.left, 1, white, black);
        EXPECT_TRUE(SameBitmaps(got.get(), want.get())) << Picture(got.get(), black, white, blue);
    }

    const int length = TtfTextLength(sans, "Hog");
    const struct
    {
        void (*form)(BITMAP*, TtfFont*, const char*, int, int, int, int);
        int start;
    } aaCases[] = {{TtfTextoutAARight, 30 - length}, {TtfTextoutAACentre, 30 - length / 2}};
    for (const auto& c : aaCases) {
        Bmp got = Make(60, 22, 32, blue);
        Bmp want = Make(60, 22, 32, blue);
        c.form(got.get(), sans, "Hog", 30, 2, white, black);
        TtfTextoutAA(want.get(), sans, "Hog", c.start, 2, white, black);
        EXPECT_TRUE(SameBitmaps(got.get(), want.get()));
    }

    Bmp printed = Make(60, 22, 32, blue);
    Bmp plain = Make(60, 22, 32, blue);
    TtfPrintfAA(printed.get(), sans, 1, 2, white, black, "%s%d", "H", 42);
    TtfTextoutAA(plain.get(), sans, "H42", 1, 2, white, black);
    EXPECT_TRUE(SameBitmaps(printed.get(), plain.get()));
    TtfPrintfRight(printed.get(), tiny, 20, 1, red, -1, "%c", 'A');
    TtfTextoutRight(plain.get(), tiny, "A", 20, 1, red, -1);
    EXPECT_TRUE(SameBitmaps(printed.get(), plain.get()));
}

TEST_F(TtfDraw, FormsWithoutABackgroundTakeTheTextMode)
{
    const int previous = TtfTextMode(black);
    EXPECT_EQ(TtfTextMode(black), black);
    Bmp got = Make(20, 10, 32, blue);
    Bmp want = Make(20, 10, 32, blue);
    TtfTextout(got.get(), tiny, "AB", 1, 1, white);
    TtfTextout(want.get(), tiny, "AB", 1, 1, white, black);
    EXPECT_TRUE(SameBitmaps(got.get(), want.get()));
    TtfTextMode(-1);
    TtfTextoutAA(got.get(), sans, "H", 1, 1, red);
    TtfTextoutAA(want.get(), sans, "H", 1, 1, red, -1);
    EXPECT_TRUE(SameBitmaps(got.get(), want.get()));
    TtfTextMode(previous);
}

// Characters are read whole in the current encoding (UTF-8 here).
TEST_F(TtfDraw, TextIsReadInTheCurrentEncoding)
{
    const int e = TtfGlyphIndex(sans, 0xe9);
    ASSERT_GT(e, 0);
    TtfCacheGlyph(sans, e);
    EXPECT_EQ(TtfTextLength(sans, "\xc3\xa9"), sans->glyphs[e].advanceX);
    Bmp got = Make(20, 22, 32, black);
    TtfTextoutAA(got.get(), sans, "\xc3\xa9", 1, 1, white, black);
    int covered = 0;
    for (int y = 0; y < got->h; y++)
        for (int x = 0; x < got->w; x++) {
            const int v = Coverage(0xe9, 1, 1, x, y);
            ASSERT_EQ(getpixel(got.get(), x, y), makecol(v, v, v)) << x << "," << y;
            covered += v > 0;
        }
    EXPECT_GT(covered, 0);
}

} // namespace
