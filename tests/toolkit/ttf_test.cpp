// TrueType layer: start and end, opening, the pixel-size search, fixed-size
// faces, the glyph cache and its bounds.
#include "toolkit/core/ttf.h"
#include "toolkit/core/ttf_bitmap.h"

#include "tests/support/ttf_fixtures.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace ttftest;

namespace {

// Line height FreeType gives pixel size n, measured on a face of our own.
class Oracle
{
public:
    explicit Oracle(const std::vector<unsigned char>& bytes) : data(bytes)
    {
        FT_Init_FreeType(&lib);
        FT_New_Memory_Face(lib, data.data(), static_cast<FT_Long>(data.size()), 0, &face);
    }
    ~Oracle() { FT_Done_FreeType(lib); }
    int Height(int n)
    {
        FT_Set_Pixel_Sizes(face, 0, n);
        return std::abs(static_cast<int>(face->size->metrics.ascender >> 6)) +
               std::abs(static_cast<int>(face->size->metrics.descender >> 6));
    }
    FT_Face face = nullptr;

private:
    std::vector<unsigned char> data;
    FT_Library lib = nullptr;
};

class Ttf : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(TtfInit(), 0); }
    void TearDown() override
    {
        for (TtfFont* f : fonts)
            TtfClose(f);
        TtfExit();
    }
    TtfFont* Keep(TtfFont* f)
    {
        if (f)
            fonts.push_back(f);
        return f;
    }
    TtfFont* OpenSans() { return Keep(TtfOpen(kDejaVuSans)); }
    TtfFont* OpenImage(const std::vector<unsigned char>& bytes)
    {
        return Keep(TtfOpenMemory(bytes.data(), static_cast<int>(bytes.size())));
    }
    TtfFont* OpenBdf(const std::string& text)
    {
        return Keep(TtfOpenMemory(text.data(), static_cast<int>(text.size())));
    }
    std::vector<TtfFont*> fonts;
};

TEST(TtfLayer, InitOnceExitOnceAndNothingOpensOutsideIt)
{
    EXPECT_EQ(TtfOpen(kDejaVuSans), nullptr);
    ASSERT_EQ(TtfInit(), 0);
    FT_Library first = ttfLibrary;
    EXPECT_EQ(TtfInit(), 0);
    EXPECT_EQ(ttfLibrary, first);
    EXPECT_EQ(ttfInitialised, 1);
    TtfExit();
    EXPECT_EQ(ttfInitialised, 0);
    EXPECT_EQ(ttfLibrary, nullptr);
    TtfExit();
    EXPECT_EQ(TtfOpen(kDejaVuSans), nullptr);
    TtfClose(nullptr);
}

TEST_F(Ttf, OpensScalableFacesFromFileAndFromAnOwnCopyOfMemory)
{
    TtfFont* file = OpenSans();
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(TtfIsScalable(file));
    EXPECT_FALSE(TtfIsFixed(file));
    EXPECT_EQ(TtfGetFixedSizeCount(file), -1);
    EXPECT_EQ(TtfGetFixedSizes(file)[0], -1);
    EXPECT_EQ(TtfGetHeight(file), 8);
    EXPECT_EQ(TtfGetCharExtraSpacing(file), 0);
    EXPECT_EQ(file->memory, nullptr);
    EXPECT_EQ(file->glyphCount, file->face->num_glyphs);

    std::vector<unsigned char> bytes = ReadBytes(kDejaVuSans);
    TtfFont* mem = OpenImage(bytes);
    ASSERT_NE(mem, nullptr);
    EXPECT_NE(mem->memory, static_cast<void*>(bytes.data()));
    EXPECT_EQ(mem->memorySize, static_cast<int>(bytes.size()));
    // The caller's buffer may go away at once: the face reads the layer's copy.
    std::memset(bytes.data(), 0, bytes.size());
    bytes.clear();
    bytes.shrink_to_fit();
    ASSERT_EQ(TtfSetSize(mem, 20), 0);
    ASSERT_EQ(TtfSetSize(file, 20), 0);
    EXPECT_EQ(TtfTextLength(mem, "Hello"), TtfTextLength(file, "Hello"));
    EXPECT_GT(TtfTextLength(mem, "Hello"), 0);
}

TEST_F(Ttf, RefusesWhatIsNotAFont)
{
    EXPECT_EQ(TtfOpen("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(TtfOpen(nullptr), nullptr);
    const std::string junk = "this is not a font file at all";
    EXPECT_EQ(TtfOpenMemory(junk.data(), static_cast<int>(junk.size())), nullptr);
    EXPECT_EQ(TtfOpenMemory(junk.data(), 0), nullptr);
    EXPECT_EQ(TtfOpenMemory(nullptr, 10), nullptr);
}

// DejaVu Sans at pixel sizes 9-14 has line heights 12 15 13 14 15 17 17:
// every request walks down from its own size.
TEST_F(Ttf, SizeSearchOnDejaVuSans)
{
    TtfFont* f = OpenSans();
    ASSERT_NE(f, nullptr);
    struct Case
    {
        int height, pixelSize, ascender;
    } cases[] = {
        {12, 9, 9},   // 12:15 11:14 10:13 9:12 exact
        {14, 11, 11}, // exact at 11
        {16, 12, 12}, // 13 gives 17, 12 gives 15: the largest below
        {8, 6, 6},    {2, 1, 1}, {40, 33, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        ASSERT_EQ(TtfSetSize(f, c.height), 0);
        EXPECT_EQ(f->height, c.height);
        EXPECT_EQ(f->pixelSize, c.pixelSize);
        EXPECT_EQ(f->ascender, c.ascender);
        EXPECT_EQ(f->face->size->metrics.y_ppem, c.pixelSize);
    }
    // Size 1 is already taller than 1 pixel and the walk reaches size 0.
    EXPECT_EQ(TtfSetSize(f, 1), -1);
    EXPECT_EQ(f->height, 40);
    EXPECT_EQ(f->face->size->metrics.y_ppem, 33);
}

// Whatever the direction, the chosen size gives the height exactly or is the
// largest size below it: t(p) <= h and, unless exact, t(p + 1) > h.
void ExpectSearchProperty(TtfFont* f, const std::vector<unsigned char>& bytes, int from, int to,
                          bool expectUpward)
{
    Oracle oracle(bytes);
    for (int h = from; h <= to; h++) {
        SCOPED_TRACE(h);
        ASSERT_EQ(TtfSetSize(f, h), 0);
        const int p = f->pixelSize;
        EXPECT_EQ(f->height, h);
        EXPECT_EQ(expectUpward, p > h);
        const int t = oracle.Height(p);
        EXPECT_LE(t, h);
        if (t != h) {
            EXPECT_GT(oracle.Height(p + 1), h);
        }
    }
}

TEST_F(Ttf, SizeSearchWalksDownOnTallFacesAndUpOnShortOnes)
{
    const std::vector<unsigned char> sans = ReadBytes(kDejaVuSans);
    TtfFont* tall = OpenImage(sans);
    ASSERT_NE(tall, nullptr);
    ExpectSearchProperty(tall, sans, 2, 120, false);

    // Line metrics of a quarter em: every size is far shorter than itself,
    // so the search walks upward and steps back after overshooting.
    std::vector<unsigned char> shortFace = sans;
    PatchLineMetrics(shortFace, 400, -112);
    TtfFont* low = OpenImage(shortFace);
    ASSERT_NE(low, nullptr);
    ExpectSearchProperty(low, shortFace, 3, 120, true);
}

TEST_F(Ttf, SizeSearchIsBoundedAndAFailureChangesNothing)
{
    // A face whose line height hardly grows: no size up to the search bound
    // reaches 500 pixels.
    std::vector<unsigned char> flat = ReadBytes(kDejaVuSans);
    PatchLineMetrics(flat, 1, 0);
    TtfFont* f = OpenImage(flat);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(TtfSetSize(f, 1), 0);
    const int pixelSize = f->pixelSize;
    TtfTextLength(f, "A");
    const int a = TtfGlyphIndex(f, 'A');
    ASSERT_TRUE(f->glyphs[a].cached);

    for (int h : {500, 1001, 0, -3}) {
        SCOPED_TRACE(h);
        EXPECT_EQ(TtfSetSize(f, h), -1);
        EXPECT_EQ(f->height, 1);
        EXPECT_EQ(f->pixelSize, pixelSize);
        EXPECT_EQ(f->face->size->metrics.y_ppem, pixelSize);
        EXPECT_TRUE(f->glyphs[a].cached);
    }

    TtfFont* sans = OpenSans();
    ASSERT_NE(sans, nullptr);
    EXPECT_EQ(TtfSetSize(sans, kTtfMaxHeight), 0);
    EXPECT_EQ(TtfSetSize(sans, kTtfMaxHeight + 1), -1);
    EXPECT_EQ(sans->height, kTtfMaxHeight);
}

TEST_F(Ttf, SameHeightIsAcceptedWithoutTouchingTheFace)
{
    TtfFont* f = OpenSans();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(TtfSetSize(f, 12), 0);
    TtfTextLength(f, "x");
    FT_Set_Pixel_Sizes(f->face, 0, 30);
    EXPECT_EQ(TtfSetSize(f, 12), 0);
    EXPECT_EQ(f->face->size->metrics.y_ppem, 30);
    EXPECT_TRUE(f->glyphs[TtfGlyphIndex(f, 'x')].cached);
}

TEST_F(Ttf, FixedSizeFace)
{
    TtfFont* f = OpenBdf(TinyBdf());
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(TtfIsFixed(f));
    EXPECT_FALSE(TtfIsScalable(f));
    ASSERT_EQ(TtfGetFixedSizeCount(f), 1);
    int* sizes = TtfGetFixedSizes(f);
    EXPECT_EQ(sizes[0], 8);
    EXPECT_EQ(sizes[1], -1);
    sizes[0] = 99;
    EXPECT_EQ(TtfGetFixedSizes(f)[0], 8);
    EXPECT_EQ(f->height, 8);
    EXPECT_EQ(f->pixelSize, 8);
    EXPECT_EQ(f->ascender, 7);
    // No strike has any other height.
    EXPECT_EQ(TtfSetSize(f, 12), -1);
    EXPECT_EQ(f->height, 8);
}

// A strike declared 9 pixels high but of pixel size 8: the first size fails
// and the font stays at height 0; asking for 0 must still fail.
TEST_F(Ttf, FreshFontWhoseFirstSizeFailedRefusesHeightZero)
{
    TtfFont* f = OpenBdf(TinyBdf(8, 1));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(TtfGetFixedSizes(f)[0], 9);
    EXPECT_EQ(f->height, 0);
    EXPECT_EQ(TtfSetSize(f, 0), -1);
    EXPECT_EQ(TtfSetSize(f, 9), -1);
    EXPECT_EQ(TtfTextLength(f, "AB"), 10); // the strike still draws at its own size
}

TEST_F(Ttf, ExtraSpacingIsClampedAndFollowsEveryAdvancingGlyph)
{
    TtfFont* f = OpenBdf(TinyBdf());
    ASSERT_NE(f, nullptr);
    const struct
    {
        int in, stored;
    } cases[] = {{5000, 4096}, {4096, 4096}, {-3, 0}, {0, 0}, {7, 7}};
    for (const auto& c : cases) {
        TtfSetCharExtraSpacing(f, c.in);
        EXPECT_EQ(TtfGetCharExtraSpacing(f), c.stored) << c.in;
    }
    TtfSetCharExtraSpacing(f, 3);
    EXPECT_EQ(TtfTextLength(f, "ABA"), 3 * (5 + 3));
    EXPECT_EQ(TtfTextLength(f, ""), 0);
}

// The cached renderings are FreeType's own, row for row.
TEST_F(Ttf, CacheHoldsBothRenderingsOfEachGlyph)
{
    TtfFont* f = OpenSans();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(TtfSetSize(f, 16), 0);
    Oracle oracle(ReadBytes(kDejaVuSans));
    FT_Set_Pixel_Sizes(oracle.face, 0, f->pixelSize);
    for (int code : {'A', 'g', 'W', '@'}) {
        SCOPED_TRACE(code);
        const int g = TtfGlyphIndex(f, code);
        ASSERT_EQ(static_cast<FT_UInt>(g), FT_Get_Char_Index(oracle.face, code));
        TtfCacheGlyph(f, g);
        const TtfGlyph& e = f->glyphs[g];
        ASSERT_TRUE(e.cached);
        ASSERT_TRUE(e.monoValid && e.aaValid);

        ASSERT_EQ(FT_Load_Glyph(oracle.face, g, FT_LOAD_DEFAULT), 0);
        EXPECT_EQ(e.advanceX, oracle.face->glyph->advance.x >> 6);
        ASSERT_EQ(FT_Render_Glyph(oracle.face->glyph, FT_RENDER_MODE_MONO), 0);
        const FT_Bitmap& mono = oracle.face->glyph->bitmap;
        ASSERT_EQ(e.monoWidth, static_cast<int>(mono.width));
        ASSERT_EQ(e.monoHeight, static_cast<int>(mono.rows));
        EXPECT_EQ(e.monoLeft, oracle.face->glyph->bitmap_left);
        EXPECT_EQ(e.monoTop, oracle.face->glyph->bitmap_top);
        for (int r = 0; r < e.monoHeight; r++)
            for (int c = 0; c < e.monoWidth; c++) {
                const bool set = mono.buffer[r * mono.pitch + c / 8] & (0x80 >> (c % 8));
                ASSERT_EQ(set, e.monoPixels[r * e.monoWidth + c] != 0) << r << "," << c;
            }

        ASSERT_EQ(FT_Load_Glyph(oracle.face, g, FT_LOAD_DEFAULT), 0);
        ASSERT_EQ(FT_Render_Glyph(oracle.face->glyph, FT_RENDER_MODE_NORMAL), 0);
        const FT_Bitmap& grey = oracle.face->glyph->bitmap;
        ASSERT_EQ(e.aaWidth, static_cast<int>(grey.width));
        ASSERT_EQ(e.aaHeight, static_cast<int>(grey.rows));
        EXPECT_EQ(e.aaTop, oracle.face->glyph->bitmap_top);
        for (int r = 0; r < e.aaHeight; r++)
            ASSERT_EQ(
                0, std::memcmp(grey.buffer + r * grey.pitch, e.aaPixels + r * e.aaWidth, e.aaWidth))
                << "row " << r;
    }
    // A blank has an advance and sets no pixel (FreeType's 1-bit form of an
    // empty outline is one clear pixel; the grey form is empty).
    const int space = TtfGlyphIndex(f, ' ');
    TtfCacheGlyph(f, space);
    const TtfGlyph& blank = f->glyphs[space];
    EXPECT_GT(blank.advanceX, 0);
    for (int i = 0; i < blank.monoWidth * blank.monoHeight; i++)
        EXPECT_EQ(blank.monoPixels[i], 0);
    EXPECT_EQ(blank.aaWidth * blank.aaHeight, 0);
    EXPECT_EQ(blank.aaPixels, nullptr);
}

TEST_F(Ttf, BitmapGlyphsAreCachedAsTheyAreWithoutAGreyForm)
{
    TtfFont* f = OpenBdf(TinyBdf());
    ASSERT_NE(f, nullptr);
    const int a = TtfGlyphIndex(f, 'A');
    TtfCacheGlyph(f, a);
    const TtfGlyph& e = f->glyphs[a];
    ASSERT_TRUE(e.monoValid);
    EXPECT_FALSE(e.aaValid);
    ASSERT_EQ(e.monoWidth, 3);
    ASSERT_EQ(e.monoHeight, 3);
    EXPECT_EQ(e.monoTop, 3);
    EXPECT_EQ(e.advanceX, 5);
    const char* expected = ".#."
                           "#.#"
                           "###";
    for (int i = 0; i < 9; i++)
        EXPECT_EQ(expected[i] == '#', e.monoPixels[i] != 0) << i;
}

TEST_F(Ttf, SizeChangeEmptiesTheCacheAndFlushFreesIt)
{
    TtfFont* f = OpenSans();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(TtfSetSize(f, 12), 0);
    const int before = TtfTextLength(f, "Wave");
    const int w = TtfGlyphIndex(f, 'W');
    TtfGlyph* array = f->glyphs;
    ASSERT_TRUE(array[w].cached);

    ASSERT_EQ(TtfSetSize(f, 30), 0);
    EXPECT_EQ(f->glyphs, array);
    EXPECT_FALSE(array[w].cached);
    EXPECT_EQ(array[w].monoPixels, nullptr);
    EXPECT_EQ(array[w].aaPixels, nullptr);
    EXPECT_GT(TtfTextLength(f, "Wave"), before);

    TtfFlushCache(f);
    EXPECT_EQ(f->glyphs, nullptr);
    TtfFlushCache(f);
    // A flushed font measures (and so caches) again.
    ASSERT_EQ(TtfSetSize(f, 12), 0);
    EXPECT_EQ(TtfTextLength(f, "Wave"), before);
    ASSERT_NE(f->glyphs, nullptr);
    EXPECT_TRUE(f->glyphs[w].cached);
}

// Without a character map the codes are glyph indices; codes past the face
// (and negative ones) become glyph 0 instead of reaching past the cache.
TEST_F(Ttf, CodesOutsideTheFaceNeverIndexPastTheCache)
{
    TtfFont* f = OpenSans();
    ASSERT_NE(f, nullptr);
    const int count = f->glyphCount;
    f->face->charmap = nullptr;
    const struct
    {
        int code, glyph;
    } cases[] = {{1, 1},        {36, 36}, {count - 1, count - 1}, {count, 0}, {count + 1000, 0},
                 {0x10ffff, 0}, {-5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TtfGlyphIndex(f, c.code), c.glyph) << c.code;

    TtfCacheGlyph(f, count);
    TtfCacheGlyph(f, -1);
    TtfCacheGlyph(f, 0);
    const int notdef = f->glyphs[0].advanceX;
    EXPECT_GT(notdef, 0);
    // U+10FFFF in UTF-8, well past the glyph count, measures as glyph 0.
    EXPECT_EQ(TtfTextLength(f, "\xf4\x8f\xbf\xbf"), notdef);

    TtfFont* mapped = OpenSans();
    ASSERT_NE(mapped, nullptr);
    EXPECT_EQ(TtfGlyphIndex(mapped, 0x10ffff), 0);
    EXPECT_EQ(static_cast<FT_UInt>(TtfGlyphIndex(mapped, 'A')),
              FT_Get_Char_Index(mapped->face, 'A'));
}

TEST_F(Ttf, GlyphThatFailsToLoadIsAbsentNotThePreviousOne)
{
    std::vector<unsigned char> bytes = ReadBytes(kDejaVuSans);
    TtfFont* probe = OpenImage(bytes);
    ASSERT_NE(probe, nullptr);
    const int b = TtfGlyphIndex(probe, 'B');
    CorruptGlyph(bytes, b);
    TtfFont* f = OpenImage(bytes);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(TtfSetSize(f, 14), 0);
    ASSERT_NE(FT_Load_Glyph(f->face, b, FT_LOAD_DEFAULT), 0) << "fixture glyph still loads";

    const int lengthA = TtfTextLength(f, "A"); // the slot now holds 'A'
    ASSERT_GT(lengthA, 0);
    TtfCacheGlyph(f, b);
    const TtfGlyph& e = f->glyphs[b];
    EXPECT_TRUE(e.cached);
    EXPECT_FALSE(e.monoValid);
    EXPECT_FALSE(e.aaValid);
    EXPECT_EQ(e.advanceX, 0);
    EXPECT_EQ(TtfTextLength(f, "ABA"), 2 * lengthA);
}

// Rows of a bitmap with a negative pitch are stored bottom-up.
TEST(TtfBitmapRows, NegativePitchIsReadTopDown)
{
    // Rows top to bottom: 1000 0000, 0100 0001, 1111 1111 1 (9 pixels wide).
    unsigned char bottomUpMono[] = {0xff, 0x80, 0x41, 0x00, 0x80, 0x00};
    FT_Bitmap mono{};
    mono.rows = 3;
    mono.width = 9;
    mono.pitch = -2;
    mono.buffer = bottomUpMono;
    mono.pixel_mode = FT_PIXEL_MODE_MONO;
    unsigned char out[27];
    TtfBits::UnpackMono(mono, out);
    const char* expected = "#........"
                           ".#.....#."
                           "#########";
    for (int i = 0; i < 27; i++)
        EXPECT_EQ(expected[i] == '#', out[i] != 0) << i;

    // Two pixels wide, a padding byte per row, four grey levels (x 64).
    unsigned char bottomUpGrey[] = {3, 2, 9, 1, 0, 9};
    FT_Bitmap grey{};
    grey.rows = 2;
    grey.width = 2;
    grey.pitch = -3;
    grey.buffer = bottomUpGrey;
    grey.num_grays = 4;
    grey.pixel_mode = FT_PIXEL_MODE_GRAY;
    unsigned char g[4];
    TtfBits::CopyGrey(grey, g);
    const unsigned char expectedGrey[] = {64, 0, 192, 128};
    EXPECT_EQ(0, std::memcmp(g, expectedGrey, 4));

    grey.pitch = 3;
    grey.num_grays = 256;
    TtfBits::CopyGrey(grey, g);
    const unsigned char topDown[] = {3, 2, 1, 0};
    EXPECT_EQ(0, std::memcmp(g, topDown, 4));
}

// TtfExit frees every face with the library; closing afterwards (or after a
// new TtfInit) frees only the layer's own memory. The sanitizer build catches
// a face freed twice.
TEST(TtfLayer, FontsOutliveTheLayerWithoutReachingFreeType)
{
    ASSERT_EQ(TtfInit(), 0);
    TtfFont* file = TtfOpen(kDejaVuSans);
    const std::vector<unsigned char> bytes = ReadBytes(kDejaVuSansMono);
    TtfFont* mem = TtfOpenMemory(bytes.data(), static_cast<int>(bytes.size()));
    ASSERT_NE(file, nullptr);
    ASSERT_NE(mem, nullptr);
    TtfTextLength(file, "cached");
    TtfExit();

    TtfClose(file);
    ASSERT_EQ(TtfInit(), 0);
    // A font of an earlier round is inert: nothing measures, sizes or draws.
    EXPECT_EQ(TtfSetSize(mem, 20), -1);
    EXPECT_EQ(TtfTextLength(mem, "abc"), 0);
    EXPECT_EQ(TtfGlyphIndex(mem, 'a'), -1);
    TtfClose(mem);
    TtfExit();
}

} // namespace
