// Font handles, metrics and single-line text: ownership through assignment,
// the built-in 8x8 font's exact metrics, aligned and shadowed text, captions
// with a shortcut, and the two TrueType output modes.
#include "toolkit/core/font.h"

#include "tests/support/font_fixtures.h"
#include "tests/support/ttf_fixtures.h"
#include "toolkit/core/settings.h"
#include "toolkit/core/ttf.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace fonttest;
using VNX::Font;

namespace {

struct BitmapDeleter
{
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using Bmp = std::unique_ptr<BITMAP, BitmapDeleter>;

class FontTest : public testing::Test
{
protected:
    void SetUp() override
    {
        set_color_depth(32);
        ASSERT_EQ(TtfInit(), 0);
        black = makecol(0, 0, 0);
        white = makecol(255, 255, 255);
        grey = makecol(128, 128, 128);
        blue = makecol(0, 0, 255);
        savedAntialiasing = VNX::antialiasing;
        itfPath = dir.Path() + "/block.itf";
        // 'A' a 2 x 2 block in the top-left corner, every other code blank.
        ttftest::WriteBytes(itfPath, ByteFont({{'A', {"##", "##"}}}, 8));
    }
    void TearDown() override
    {
        VNX::antialiasing = savedAntialiasing;
        TtfExit();
    }
    Bmp Canvas(int w, int h)
    {
        Bmp b(create_bitmap(w, h));
        clear_to_color(b.get(), black);
        return b;
    }
    // Draws "A" with the handle at (0, 0) and tells whether the itf font's
    // 2 x 2 block came out: a freed font would not draw it.
    bool DrawsBlock(Font& f)
    {
        Bmp b = Canvas(8, 8);
        VNX::Bitmap dest(b.get());
        f.Textout(dest, "A", 0, 0, white, -1, VNX::ALIGN_LEFT);
        return Picture(b.get(), black, white) ==
               std::vector<std::string>{"##......", "##......", "........", "........",
                                        "........", "........", "........", "........"};
    }
    int black = 0, white = 0, grey = 0, blue = 0;
    bool savedAntialiasing = false;
    ttftest::ScratchDir dir;
    std::string itfPath;
};

TEST_F(FontTest, DefaultWrappedAndCopiedHandlesNeverOwn)
{
    Font d;
    EXPECT_EQ(d.type, VNX::FONT_ALLEGRO);
    EXPECT_EQ(d.font, static_cast<void*>(::font));
    EXPECT_FALSE(d.owned);

    Font owner;
    ASSERT_FALSE(owner.Load(itfPath.c_str()));
    EXPECT_TRUE(owner.owned);
    Font copy(owner);
    EXPECT_EQ(copy.font, owner.font);
    EXPECT_FALSE(copy.owned);
    Font wrapped(static_cast<FONT*>(owner.font));
    EXPECT_EQ(wrapped.type, VNX::FONT_ALLEGRO);
    EXPECT_FALSE(wrapped.owned);

    // Freeing an alias keeps its type and pointer; the owner still draws.
    copy.Free();
    EXPECT_EQ(copy.font, owner.font);
    EXPECT_TRUE(DrawsBlock(owner));

    TtfFont* sans = TtfOpen(ttftest::kDejaVuSans);
    ASSERT_NE(sans, nullptr);
    {
        Font t(sans);
        EXPECT_EQ(t.type, VNX::FONT_TRUETYPE);
        EXPECT_FALSE(t.owned);
    }
    // The alias left the font open.
    EXPECT_EQ(TtfSetSize(sans, 14), 0);
    TtfClose(sans);
}

// Assigning a handle, or the font itself, that this owner already holds
// releases nothing: the owner keeps the font and it still draws (a freed
// font would also show under AddressSanitizer).
TEST_F(FontTest, AssigningTheHeldFontKeepsItOwned)
{
    using Assign = void (*)(Font & owner);
    const std::vector<std::pair<const char*, Assign>> cases = {
        {"itself", [](Font& o) { o = o; }},
        {"an alias of it", [](Font& o) { o = Font(o); }},
        {"its FONT", [](Font& o) { o = static_cast<FONT*>(o.font); }},
        {"Set with its FONT", [](Font& o) { o.Set(static_cast<FONT*>(o.font)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        Font owner;
        ASSERT_FALSE(owner.Load(itfPath.c_str()));
        void* held = owner.font;
        c.second(owner);
        EXPECT_EQ(owner.font, held);
        EXPECT_TRUE(owner.owned);
        EXPECT_TRUE(DrawsBlock(owner));
    }

    Font tt;
    ASSERT_FALSE(tt.Load(ttftest::kDejaVuSans));
    ASSERT_EQ(tt.SetSize(12), 0);
    tt = static_cast<TtfFont*>(tt.font);
    tt.Set(static_cast<TtfFont*>(tt.font));
    EXPECT_TRUE(tt.owned);
    EXPECT_EQ(tt.TextHeight(), 12);
    EXPECT_GT(tt.TextLength("Exit"), 0);
}

// An owner given another font frees its own (the leak check of the
// sanitizer build sees it otherwise) and becomes an alias of the new one.
TEST_F(FontTest, AssigningAnotherFontFreesTheOwnedOneAfterTakingTheNew)
{
    Font source;
    ASSERT_FALSE(source.Load(itfPath.c_str()));
    Font target;
    ASSERT_FALSE(target.Load(ttftest::kDejaVuSans));
    target = source;
    EXPECT_EQ(target.type, VNX::FONT_ALLEGRO);
    EXPECT_EQ(target.font, source.font);
    EXPECT_FALSE(target.owned);
    EXPECT_TRUE(DrawsBlock(target));

    Font other;
    ASSERT_FALSE(other.Load(itfPath.c_str()));
    other = ::font;
    EXPECT_EQ(other.font, static_cast<void*>(::font));
    EXPECT_FALSE(other.owned);

    Font tt;
    ASSERT_FALSE(tt.Load(itfPath.c_str()));
    TtfFont* sans = TtfOpen(ttftest::kDejaVuSans);
    tt.Set(sans);
    EXPECT_EQ(tt.type, VNX::FONT_TRUETYPE);
    EXPECT_FALSE(tt.owned);
    TtfClose(sans);
}

TEST_F(FontTest, FreeAndSetDefaultReturnToTheBuiltInFont)
{
    Font f;
    ASSERT_FALSE(f.Load(ttftest::kDejaVuSans));
    f.Free();
    EXPECT_EQ(f.type, VNX::FONT_ALLEGRO);
    EXPECT_EQ(f.font, static_cast<void*>(::font));
    EXPECT_FALSE(f.owned);

    ASSERT_FALSE(f.Load(itfPath.c_str()));
    f.SetDefault();
    EXPECT_EQ(f.font, static_cast<void*>(::font));
    EXPECT_FALSE(f.owned);

    // An owner of Allegro's global font never destroys it.
    Font g;
    g.owned = true;
    g.Free();
    EXPECT_EQ(g.font, static_cast<void*>(::font));
    EXPECT_TRUE(g.owned);
    g.SetDefault();
    EXPECT_FALSE(g.owned);
    EXPECT_EQ(text_length(::font, "Exit"), 32);

    // TrueType fonts released after the layer has stopped.
    Font late;
    ASSERT_FALSE(late.Load(ttftest::kDejaVuSans));
    TtfExit();
    late.Free();
    EXPECT_EQ(late.font, static_cast<void*>(::font));
    ASSERT_EQ(TtfInit(), 0);
}

TEST_F(FontTest, MetricsOfTheBuiltInAndTrueTypeFonts)
{
    Font d;
    EXPECT_EQ(d.TextHeight(), 8);
    EXPECT_EQ(d.TextLength("Exit"), 32);
    EXPECT_EQ(d.TextLength("\xc3\xa9t\xc3\xa9"), 24); // "été": three characters
    EXPECT_EQ(d.SetSize(12), -1);
    EXPECT_EQ(d.TextHeight(), 8);
    EXPECT_FALSE(d.IsFixed());
    EXPECT_FALSE(d.IsScalable());
    EXPECT_EQ(d.GetFixedSizes(), nullptr);
    EXPECT_EQ(d.GetFixedSizeCount(), 0);
    d.SetCharExtraSpacing(5);
    EXPECT_EQ(d.GetCharExtraSpacing(), 0);
    EXPECT_EQ(d.TextLength("Exit"), 32);

    Font t;
    ASSERT_FALSE(t.Load(ttftest::kDejaVuSans));
    EXPECT_EQ(t.type, VNX::FONT_TRUETYPE);
    EXPECT_TRUE(t.IsScalable());
    EXPECT_FALSE(t.IsFixed());
    EXPECT_EQ(t.GetFixedSizeCount(), -1);
    ASSERT_NE(t.GetFixedSizes(), nullptr);
    EXPECT_EQ(t.GetFixedSizes()[0], -1);
    EXPECT_EQ(t.SetSize(12), 0);
    EXPECT_EQ(t.TextHeight(), 12);
    EXPECT_EQ(t.SetSize(0), -1);
    EXPECT_EQ(t.SetSize(1001), -1);
    EXPECT_EQ(t.TextHeight(), 12);
    TtfFont* raw = static_cast<TtfFont*>(t.font);
    EXPECT_EQ(t.TextLength("Exit"), TtfTextLength(raw, "Exit"));
    const int plain = t.TextLength("Exit");
    t.SetCharExtraSpacing(3);
    EXPECT_EQ(t.GetCharExtraSpacing(), 3);
    EXPECT_EQ(t.TextLength("Exit"), plain + 4 * 3);

    const std::string bdf = ttftest::TinyBdf();
    TtfFont* tiny = TtfOpenMemory(bdf.data(), static_cast<int>(bdf.size()));
    ASSERT_NE(tiny, nullptr);
    {
        Font b(tiny);
        EXPECT_TRUE(b.IsFixed());
        EXPECT_FALSE(b.IsScalable());
        EXPECT_EQ(b.GetFixedSizeCount(), 1);
        EXPECT_EQ(b.GetFixedSizes()[0], 8);
        EXPECT_EQ(b.GetFixedSizes()[1], -1);
    }
    TtfClose(tiny);
}

// The opaque background shows the exact text box each alignment puts at x;
// any other alignment draws nothing.
TEST_F(FontTest, TextoutAlignsTheTextBoxOnX)
{
    Font builtIn;
    Font sans;
    ASSERT_FALSE(sans.Load(ttftest::kDejaVuSans));
    ASSERT_EQ(sans.SetSize(12), 0);
    sans.SetCharExtraSpacing(3);
    VNX::antialiasing = false;

    for (Font* f : {&builtIn, &sans}) {
        const char* text = "AbA";
        const int len = f->TextLength(text);
        SCOPED_TRACE(len);
        struct Case
        {
            int align, first;
        };
        const Case cases[] = {
            {VNX::ALIGN_LEFT, 60}, {VNX::ALIGN_RIGHT, 60 - len}, {VNX::ALIGN_CENTRE, 60 - len / 2}};
        for (const Case& c : cases) {
            Bmp b = Canvas(140, 20);
            VNX::Bitmap dest(b.get());
            f->Textout(dest, text, 60, 2, white, blue, c.align);
            EXPECT_EQ(InkSpan(b.get(), 0, 20, black), std::make_pair(c.first, c.first + len - 1))
                << "align " << c.align;
            // The box's rows: from y down, one font height.
            EXPECT_NE(getpixel(b.get(), c.first, 2), black);
            EXPECT_NE(getpixel(b.get(), c.first + len - 1, 2 + f->TextHeight() - 1), black);
            EXPECT_EQ(InkSpan(b.get(), 0, 2, black).first, -1);
            EXPECT_EQ(InkSpan(b.get(), 2 + f->TextHeight(), 20, black).first, -1);
        }
        for (int align : {3, -1}) {
            Bmp b = Canvas(140, 20);
            VNX::Bitmap dest(b.get());
            f->Textout(dest, text, 60, 2, white, blue, align);
            EXPECT_EQ(InkSpan(b.get(), 0, 20, black).first, -1) << "align " << align;
        }
    }
    // The odd length makes the centred half truncate.
    EXPECT_EQ(sans.TextLength("AbA") % 2, 1);
}

// Scalable TrueType text is anti-aliased exactly while the setting is on; a
// font of fixed sizes is always drawn monochrome.
TEST_F(FontTest, AntialiasingSettingChoosesTheOutputMode)
{
    Font sans;
    ASSERT_FALSE(sans.Load(ttftest::kDejaVuSans));
    ASSERT_EQ(sans.SetSize(16), 0);
    TtfFont* raw = static_cast<TtfFont*>(sans.font);

    auto greys = [&](BITMAP* b) {
        int n = 0;
        for (int y = 0; y < b->h; y++)
            for (int x = 0; x < b->w; x++) {
                const int p = getpixel(b, x, y);
                n += p != black && p != white;
            }
        return n;
    };
    for (bool aa : {true, false}) {
        SCOPED_TRACE(aa);
        VNX::antialiasing = aa;
        Bmp got = Canvas(80, 20);
        VNX::Bitmap dest(got.get());
        sans.Textout(dest, "Rag", 2, 1, white, -1, VNX::ALIGN_LEFT);
        Bmp want = Canvas(80, 20);
        if (aa)
            TtfTextoutAA(want.get(), raw, "Rag", 2, 1, white, -1);
        else
            TtfTextout(want.get(), raw, "Rag", 2, 1, white, -1);
        EXPECT_TRUE(SameBitmaps(got.get(), want.get()));
        EXPECT_EQ(greys(got.get()) > 0, aa);
    }

    VNX::antialiasing = true;
    const std::string bdf = ttftest::TinyBdf();
    TtfFont* tiny = TtfOpenMemory(bdf.data(), static_cast<int>(bdf.size()));
    ASSERT_NE(tiny, nullptr);
    {
        Font fixed(tiny);
        Bmp got = Canvas(20, 10);
        VNX::Bitmap dest(got.get());
        fixed.Textout(dest, "AB", 1, 1, white, -1, VNX::ALIGN_LEFT);
        Bmp want = Canvas(20, 10);
        TtfTextout(want.get(), tiny, "AB", 1, 1, white, -1);
        EXPECT_TRUE(SameBitmaps(got.get(), want.get()));
    }
    TtfClose(tiny);
}

TEST_F(FontTest, TextPrintfFormatsAndCutsToItsBuffer)
{
    Font f;
    Bmp got = Canvas(100, 10);
    VNX::Bitmap dest(got.get());
    f.TextPrintf(dest, 50, 1, white, -1, VNX::ALIGN_CENTRE, "%d-%s", 7, "ab");
    Bmp want = Canvas(100, 10);
    VNX::Bitmap wantDest(want.get());
    f.Textout(wantDest, "7-ab", 50, 1, white, -1, VNX::ALIGN_CENTRE);
    EXPECT_TRUE(SameBitmaps(got.get(), want.get()));

    Bmp p = Canvas(100, 10);
    VNX::Bitmap pd(p.get());
    f.TextPrintf(pd, VNX::Point(50, 1), VNX::Color(white), VNX::Color(-1), VNX::ALIGN_CENTRE,
                 "%d-%s", 7, "ab");
    EXPECT_TRUE(SameBitmaps(p.get(), want.get()));

    // 600 characters come out as the first 511, right-aligned at x.
    Bmp wide = Canvas(4200, 10);
    VNX::Bitmap wd(wide.get());
    f.TextPrintf(wd, 4100, 0, white, blue, VNX::ALIGN_RIGHT, "%s", std::string(600, 'a').c_str());
    EXPECT_EQ(InkSpan(wide.get(), 0, 10, black), std::make_pair(4100 - 511 * 8, 4099));
}

// The shadow goes one pixel right and down over the background; the text
// goes over it without one. With shadow -1 only the text is drawn, over bg.
TEST_F(FontTest, TextoutShadowDrawsShadowThenText)
{
    Font f;
    Bmp plain = Canvas(16, 16);
    textout_ex(plain.get(), ::font, "W", 0, 0, white, -1);
    auto glyph = [&](int x, int y) { return getpixel(plain.get(), x, y) == white; };

    Bmp b = Canvas(16, 16);
    VNX::Bitmap dest(b.get());
    f.TextoutShadow(dest, "W", 2, 2, white, grey, blue, VNX::ALIGN_LEFT);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            const bool text = x >= 2 && y >= 2 && glyph(x - 2, y - 2);
            const bool shadow = x >= 3 && y >= 3 && glyph(x - 3, y - 3);
            const bool box = x >= 3 && x < 11 && y >= 3 && y < 11;
            const int want = text ? white : shadow ? grey : box ? blue : black;
            ASSERT_EQ(getpixel(b.get(), x, y), want) << x << "," << y;
        }

    Bmp n = Canvas(16, 16);
    VNX::Bitmap nd(n.get());
    f.TextoutShadow(nd, "W", VNX::Point(2, 2), VNX::Color(white), VNX::Color(-1), VNX::Color(blue),
                    VNX::ALIGN_LEFT);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            const bool text = x >= 2 && y >= 2 && glyph(x - 2, y - 2);
            const bool box = x >= 2 && x < 10 && y >= 2 && y < 10;
            ASSERT_EQ(getpixel(n.get(), x, y), text ? white : box ? blue : black) << x << "," << y;
        }
}

// Captions with the built-in font: the width returned, where the text
// starts, and the one-pixel underline of the shortcut on the row below.
TEST_F(FontTest, GUITextoutUnderlinesTheShortcut)
{
    struct Case
    {
        const char* caption;
        int align, x;
        int width;
        const char* shown;
        int start;     // left end of the drawn text
        int underline; // left end of the underline, -1 for none
    };
    const Case cases[] = {
        {"E&xit", VNX::ALIGN_LEFT, 10, 32, "Exit", 10, 18},
        {"&Write car.ini", VNX::ALIGN_LEFT, 10, 104, "Write car.ini", 10, 10},
        {"a&&b", VNX::ALIGN_LEFT, 10, 24, "a&b", 10, -1},
        {"&a&b", VNX::ALIGN_LEFT, 10, 16, "ab", 10, 18},
        {"&&&x", VNX::ALIGN_LEFT, 10, 16, "&x", 10, 18},
        {"ab&", VNX::ALIGN_LEFT, 10, 16, "ab", 10, -1},
        {"", VNX::ALIGN_LEFT, 10, 0, "", 10, -1},
        {"E&xit", VNX::ALIGN_RIGHT, 150, 32, "Exit", 118, 126},
        {"E&xit", VNX::ALIGN_CENTRE, 150, 32, "Exit", 134, 142},
        {"Ex&it", 7, 10, 32, "Exit", 10, 26},
        {"\xc3\xa9&\xc3\xb1x", VNX::ALIGN_LEFT, 10, 24, "\xc3\xa9\xc3\xb1x", 10, 18},
    };
    Font f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        Bmp b = Canvas(200, 12);
        VNX::Bitmap dest(b.get());
        EXPECT_EQ(f.GUITextout(dest, c.caption, c.x, 1, white, -1, -1, c.align), c.width);
        EXPECT_EQ(f.GUITextLength(c.caption), c.width);

        Bmp want = Canvas(200, 12);
        textout_ex(want.get(), ::font, c.shown, c.start, 1, white, -1);
        if (c.underline >= 0)
            hline(want.get(), c.underline, 9, c.underline + 7, white);
        EXPECT_TRUE(SameBitmaps(b.get(), want.get()));
    }

    // The shadow, over the background, under the text; the underline is in
    // the text colour.
    Bmp b = Canvas(60, 12);
    VNX::Bitmap dest(b.get());
    EXPECT_EQ(f.GUITextout(dest, "E&xit", VNX::Point(10, 1), VNX::Color(white), VNX::Color(grey),
                           VNX::Color(blue), VNX::ALIGN_LEFT),
              32);
    Bmp want = Canvas(60, 12);
    textout_ex(want.get(), ::font, "Exit", 11, 2, grey, blue);
    textout_ex(want.get(), ::font, "Exit", 10, 1, white, -1);
    hline(want.get(), 18, 9, 25, white);
    EXPECT_TRUE(SameBitmaps(b.get(), want.get()));

    // An empty destination only measures.
    EXPECT_EQ(f.GUITextout(VNX::Bitmap::null, "E&xit", 0, 0, white, -1, -1, 0), 32);
}

TEST_F(FontTest, CaptionsAreCutToTheirBufferByWholeCharacters)
{
    Font f;
    // 1023 one-byte characters and the terminator fill the 1024 bytes; of
    // two-byte characters 511 fit.
    EXPECT_EQ(f.GUITextLength(std::string(2000, 'a').c_str()), 1023 * 8);
    std::string accents;
    for (int i = 0; i < 1000; i++)
        accents += "\xc3\xa9";
    EXPECT_EQ(f.GUITextLength(accents.c_str()), 511 * 8);
    // Single ampersands take no room.
    std::string marked;
    for (int i = 0; i < 1100; i++)
        marked += "&a";
    EXPECT_EQ(f.GUITextLength(marked.c_str()), 1023 * 8);
}

TEST_F(FontTest, TrueTypeCaptionsMeasureWithoutAmpersands)
{
    Font f;
    ASSERT_FALSE(f.Load(ttftest::kDejaVuSans));
    ASSERT_EQ(f.SetSize(12), 0);
    VNX::antialiasing = false;
    EXPECT_EQ(f.GUITextLength("E&xit"), f.TextLength("Exit"));
    EXPECT_EQ(f.GUITextLength("a&&b"), f.TextLength("a&b"));

    Bmp b = Canvas(80, 20);
    VNX::Bitmap dest(b.get());
    const int width = f.GUITextout(dest, "E&xit", 5, 2, white, -1, -1, VNX::ALIGN_LEFT);
    EXPECT_EQ(width, f.TextLength("Exit"));
    const int p = f.TextLength("E");
    const int w = f.TextLength("x");
    // The row below the text box holds the underline only.
    EXPECT_EQ(InkSpan(b.get(), 2 + 12, 1, black), std::make_pair(5 + p, 5 + p + w - 1));
    for (int x = 5 + p; x < 5 + p + w; x++)
        EXPECT_EQ(getpixel(b.get(), x, 14), white);
}

} // namespace
