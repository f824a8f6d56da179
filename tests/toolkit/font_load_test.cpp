// Font::Load: the loader chosen by extension, the glyphs of the .itf, BIOS
// and GRX readers, hostile font files, the system fonts folder fallback
// through WINDIR/windir, and paths too long for their buffer.
#include "toolkit/core/font.h"

#include "tests/support/font_fixtures.h"
#include "tests/support/ttf_fixtures.h"
#include "toolkit/core/fontfile.h"
#include "toolkit/core/fontgrid.h"
#include "toolkit/core/ttf.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace fonttest;
using ttftest::EnvGuard;
using ttftest::ScratchDir;
using ttftest::WriteBytes;
using ttftest::WriteText;
using VNX::Error;
using VNX::Font;

namespace fs = std::filesystem;

namespace {

struct BitmapDeleter
{
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using Bmp = std::unique_ptr<BITMAP, BitmapDeleter>;

bool Diagonal(int, int x, int y)
{
    return x == y;
}

bool Solid(int, int, int)
{
    return true;
}

class FontLoad : public testing::Test
{
protected:
    void SetUp() override
    {
        set_color_depth(32);
        ASSERT_EQ(TtfInit(), 0);
        black = makecol(0, 0, 0);
        white = makecol(255, 255, 255);
    }
    void TearDown() override { TtfExit(); }
    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        const std::string path = dir.Path() + "/" + name;
        WriteBytes(path, bytes);
        return path;
    }
    // The text drawn with f at (0, 0) in white on black.
    std::vector<std::string> Draw(Font& f, const char* text, int w, int h)
    {
        Bmp b(create_bitmap(w, h));
        clear_to_color(b.get(), black);
        VNX::Bitmap dest(b.get());
        f.Textout(dest, text, 0, 0, white, -1, VNX::ALIGN_LEFT);
        return Picture(b.get(), black, white);
    }
    ScratchDir dir;
    int black = 0, white = 0;
};

TEST_F(FontLoad, ExtensionChoosesTheLoaderWithoutRegardToCase)
{
    const std::vector<unsigned char> itf = ByteFont({{'A', {"#"}}}, 8);
    GrxShape grx;
    grx.pixel = Solid;
    const std::vector<unsigned char> sans = ttftest::ReadBytes(ttftest::kDejaVuSans);
    for (const char* name : {"grid.bmp", "GRID.Bmp", "grid.pcx", "grid.TGA"})
        WriteGridFont(dir.Path() + "/" + name, {3, 6, 4}, 9);
    WriteGridFont(dir.Path() + "/script-grid.bmp", {3, 6, 4}, 9);
    Write("grx.fnt", GrxFont(grx));
    // A script maps the grid's three glyphs to 'a'-'c' and the GRX font's
    // to 'A'-'B'.
    WriteText(dir.Path() + "/script.txt",
              dir.Path() + "/script-grid.bmp 0x61\n" + dir.Path() + "/grx.fnt 0x41\n");

    struct Case
    {
        std::string name;
        std::vector<unsigned char> bytes; // empty: already written
        int type;
        int height;
        const char* probe;
        int length; // of probe; -1 for TrueType (only > 0 is checked)
    };
    const std::vector<Case> cases = {
        {"grid.bmp", {}, VNX::FONT_ALLEGRO, 9, " !\"", 13},
        {"GRID.Bmp", {}, VNX::FONT_ALLEGRO, 9, " !\"", 13},
        {"grid.pcx", {}, VNX::FONT_ALLEGRO, 9, "!", 6},
        {"grid.TGA", {}, VNX::FONT_ALLEGRO, 9, "\"", 4},
        {"script.txt", {}, VNX::FONT_ALLEGRO, 9, "abcAB", 13 + 7},
        {"font.itf", itf, VNX::FONT_ALLEGRO, 8, "AB", 16},
        {"FONT.ITF", itf, VNX::FONT_ALLEGRO, 8, "AB", 16},
        {"grx.fnt", {}, VNX::FONT_ALLEGRO, 3, "AB", 7},
        {"bios.FNT", std::vector<unsigned char>(2048, 0), VNX::FONT_ALLEGRO, 8, "AB", 16},
        {"bios16.fnt", std::vector<unsigned char>(4096, 0), VNX::FONT_ALLEGRO, 16, "AB", 16},
        {"sans.TTF", sans, VNX::FONT_TRUETYPE, -1, "AB", -1},
        {"sans.otf", sans, VNX::FONT_TRUETYPE, -1, "AB", -1},
        {"DejaVuSans", sans, VNX::FONT_TRUETYPE, -1, "AB", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            c.bytes.empty() ? dir.Path() + "/" + c.name : Write(c.name, c.bytes);
        Font f;
        ASSERT_EQ(f.Load(path.c_str()).code, Error::ERR_NONE);
        EXPECT_EQ(f.type, c.type);
        EXPECT_TRUE(f.owned);
        EXPECT_NE(f.font, static_cast<void*>(::font));
        if (c.type == VNX::FONT_ALLEGRO) {
            EXPECT_EQ(f.TextHeight(), c.height);
            EXPECT_EQ(f.TextLength(c.probe), c.length);
        } else {
            ASSERT_EQ(f.SetSize(12), 0);
            EXPECT_GT(f.TextLength(c.probe), 0);
        }
    }
    // The file constructor loads too.
    Font made((dir.Path() + "/font.itf").c_str());
    EXPECT_TRUE(made.owned);
    EXPECT_EQ(made.TextLength("A"), 8);
}

TEST_F(FontLoad, ByteFontsDrawTheirRowsAndBlankWhatIsMissing)
{
    const std::vector<std::string> a = {"..##....", ".#..#...", "#....#..", "######..",
                                        "#....#..", "#....#..", "#....#..", "#......#"};
    // A short .itf: 'A' keeps its first three rows, the rest of it and every
    // later glyph are blank (but still 8 wide).
    Write("a.itf", ByteFont({{'A', a}}, 8));
    Write("short.itf", ByteFont({{'A', a}, {'B', a}}, 8, 8 * 'A' + 3));
    std::vector<unsigned char> longer = ByteFont({{'A', a}}, 8);
    longer.resize(3000, 0xff);
    Write("long.itf", longer);

    Font f;
    ASSERT_FALSE(f.Load((dir.Path() + "/a.itf").c_str()));
    EXPECT_EQ(Draw(f, "A", 8, 8), a);
    ASSERT_FALSE(f.Load((dir.Path() + "/long.itf").c_str()));
    EXPECT_EQ(Draw(f, "A", 8, 8), a);
    ASSERT_FALSE(f.Load((dir.Path() + "/short.itf").c_str()));
    std::vector<std::string> cut(a.begin(), a.begin() + 3);
    cut.resize(8, "........");
    EXPECT_EQ(Draw(f, "A", 8, 8), cut);
    EXPECT_EQ(Draw(f, "B", 8, 8), std::vector<std::string>(8, "........"));
    EXPECT_EQ(f.TextLength("AB"), 16);

    // BIOS fonts: 8 x 16 unless the file holds exactly 2048 bytes; a short
    // one leaves its missing rows blank.
    std::vector<std::string> tall = a;
    tall.insert(tall.end(), a.begin(), a.end());
    Write("tall.fnt", ByteFont({{'A', tall}}, 16, 16 * 'A' + 12));
    ASSERT_FALSE(f.Load((dir.Path() + "/tall.fnt").c_str()));
    EXPECT_EQ(f.TextHeight(), 16);
    std::vector<std::string> tallCut(tall.begin(), tall.begin() + 12);
    tallCut.resize(16, "........");
    EXPECT_EQ(Draw(f, "A", 8, 16), tallCut);
    Write("short.fnt", std::vector<unsigned char>(100, 0xff));
    ASSERT_FALSE(f.Load((dir.Path() + "/short.fnt").c_str()));
    EXPECT_EQ(f.TextHeight(), 16);
    // Glyph 6 starts at byte 96: four rows are in the file.
    std::vector<std::string> four(4, "########");
    four.resize(16, "........");
    EXPECT_EQ(Draw(f, "\x06", 8, 16), four);
    EXPECT_EQ(Draw(f, "\x07", 8, 16), std::vector<std::string>(16, "........"));
}

TEST_F(FontLoad, GrxGlyphsHaveTheirOwnWidths)
{
    GrxShape shape;
    shape.first = 'a';
    shape.height = 4;
    shape.widths = {3, 10};
    shape.pixel = Diagonal;
    Write("diag.fnt", GrxFont(shape));
    Font f;
    ASSERT_FALSE(f.Load((dir.Path() + "/diag.fnt").c_str()));
    EXPECT_EQ(f.TextHeight(), 4);
    EXPECT_EQ(f.TextLength("ab"), 13);
    // A code outside the font's range is not one of its glyphs.
    EXPECT_EQ(Draw(f, "ab", 14, 4), (std::vector<std::string>{"#..#..........", ".#..#.........",
                                                              "..#..#........", "......#......."}));

    shape.fixed = true;
    shape.widths = {9, 9, 9};
    Write("fixed.fnt", GrxFont(shape));
    ASSERT_FALSE(f.Load((dir.Path() + "/fixed.fnt").c_str()));
    EXPECT_EQ(f.TextLength("abc"), 27);
}

// Headers whose counts or sizes the file cannot back are refused: the load
// fails and the handle holds the built-in font again.
TEST_F(FontLoad, HostileGrxFilesAreRefused)
{
    GrxShape shape;
    shape.pixel = Solid;
    const std::vector<unsigned char> good = GrxFont(shape);
    using Patch = std::function<void(std::vector<unsigned char>&)>;
    const std::vector<std::pair<const char*, Patch>> cases = {
        {"header cut short", [](auto& b) { b.resize(40); }},
        {"last code below first", [](auto& b) { PatchU16(b, 14, 64); }},
        {"height 0", [](auto& b) { PatchU16(b, 10, 0); }},
        {"height above the limit", [](auto& b) { PatchU16(b, 10, 1025); }},
        {"width table cut short", [](auto& b) { b.resize(57); }},
        {"width in the table above the limit", [](auto& b) { PatchU16(b, 56, 2000); }},
        {"width 0 in the table", [](auto& b) { PatchU16(b, 58, 0); }},
        {"glyph data one byte short", [](auto& b) { b.pop_back(); }},
        {"fixed width 0",
         [](auto& b) {
             PatchU16(b, 16, 1);
             PatchU16(b, 8, 0);
         }},
        {"65536 huge glyphs and no data",
         [](auto& b) {
             b.resize(56);
             PatchU16(b, 8, 0xffff);
             PatchU16(b, 10, 0xffff);
             PatchU16(b, 12, 0);
             PatchU16(b, 14, 0xffff);
             PatchU16(b, 16, 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        std::vector<unsigned char> bytes = good;
        c.second(bytes);
        EXPECT_EQ(VNX::ParseGrxFont(bytes.data(), bytes.size()), nullptr);
        const std::string path = Write("bad.fnt", bytes);
        Font f;
        EXPECT_EQ(f.Load(path.c_str()).code, Error::ERR_LOAD);
        EXPECT_EQ(f.font, static_cast<void*>(::font));
        EXPECT_FALSE(f.owned);
    }
}

TEST_F(FontLoad, UnreadableFilesFallBackToTheBuiltInFont)
{
    EnvGuard windir("WINDIR", dir.Make("win").c_str());
    for (const char* name : {"junk.bmp", "junk.txt", "junk.ttf", "junk"}) {
        SCOPED_TRACE(name);
        WriteText(dir.Path() + "/" + name, "not a font\n");
        Font f;
        ASSERT_FALSE(f.Load(ttftest::kDejaVuSans));
        EXPECT_EQ(f.Load((dir.Path() + "/" + name).c_str()).code, Error::ERR_LOAD);
        EXPECT_EQ(f.type, VNX::FONT_ALLEGRO);
        EXPECT_EQ(f.font, static_cast<void*>(::font));
        EXPECT_FALSE(f.owned);
    }
}

// Grid images without a single glyph cell made Allegro's grabber read past
// its glyph table (a crash under AddressSanitizer); they are refused, named
// directly or from a text script, and the handle keeps the built-in font.
TEST_F(FontLoad, GridImagesWithoutACellAreRefused)
{
    const int yellow = makecol(255, 255, 0);
    const int magenta = makecol(255, 0, 255);
    struct Image
    {
        const char* name;
        int w, h;
        // Pixels that are not yellow, as x, y pairs (the rest is yellow).
        std::vector<std::pair<int, int>> inside;
        bool holdsGlyph;
    };
    const std::vector<Image> images = {
        {"one.bmp", 1, 1, {}, false},
        {"row.bmp", 5, 1, {}, false},
        {"column.pcx", 1, 5, {}, false},
        {"yellow.tga", 4, 4, {}, false},
        {"nocorner.bmp", 3, 3, {{1, 0}, {1, 1}}, false},
        {"corner.bmp", 2, 2, {{1, 1}}, true},
        {"lastcorner.bmp", 4, 4, {{3, 3}}, true},
    };
    for (const Image& im : images) {
        SCOPED_TRACE(im.name);
        Bmp b(create_bitmap(im.w, im.h));
        clear_to_color(b.get(), yellow);
        for (const auto& p : im.inside)
            putpixel(b.get(), p.first, p.second, magenta);
        EXPECT_EQ(VNX::GridHoldsGlyph(b.get()), im.holdsGlyph);
        const std::string path = dir.Path() + "/" + im.name;
        ASSERT_EQ(save_bitmap(path.c_str(), b.get(), nullptr), 0);
        const std::string script = dir.Path() + "/" + im.name + ".txt";
        WriteText(script, path + " 0x20\n");
        for (const std::string& file : {path, script}) {
            Font f;
            const Error e = f.Load(file.c_str());
            if (im.holdsGlyph) {
                EXPECT_EQ(e.code, Error::ERR_NONE) << file;
                EXPECT_TRUE(f.owned);
                EXPECT_EQ(f.TextHeight(), 1) << file;
            } else {
                EXPECT_EQ(e.code, Error::ERR_LOAD) << file;
                EXPECT_EQ(f.font, static_cast<void*>(::font));
                EXPECT_FALSE(f.owned);
            }
        }
    }
    // An 8-bit grid marks its border with index 255.
    Bmp eight(create_bitmap_ex(8, 3, 3));
    clear_to_color(eight.get(), 255);
    EXPECT_FALSE(VNX::GridHoldsGlyph(eight.get()));
    putpixel(eight.get(), 1, 1, 0);
    EXPECT_TRUE(VNX::GridHoldsGlyph(eight.get()));
    EXPECT_EQ(get_color_conversion(), COLORCONV_TOTAL) << "the loaders restore the conversion";
}

// A file found neither where named nor in the system fonts folder leaves the
// handle as it was.
TEST_F(FontLoad, MissingFilesLeaveTheFontUntouched)
{
    EnvGuard windir("WINDIR", dir.Make("win").c_str());
    dir.Make("folder.ttf");
    Write("held.itf", ByteFont({}, 8));
    Font f;
    ASSERT_FALSE(f.Load((dir.Path() + "/held.itf").c_str()));
    void* held = f.font;
    for (const std::string& name :
         {dir.Path() + "/absent.ttf", dir.Path() + "/folder.ttf", std::string()}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(f.Load(name.c_str()).code, Error::ERR_FILE_NOT_FOUND);
        EXPECT_EQ(f.font, held);
        EXPECT_TRUE(f.owned);
    }
    EXPECT_EQ(f.Load(nullptr).code, Error::ERR_FILE_NOT_FOUND);
    EXPECT_EQ(f.font, held);
}

TEST_F(FontLoad, SystemFontsFolderServesFilesNotFoundWhereNamed)
{
    const std::string win = dir.Make("win");
    const std::string other = dir.Make("other");
    dir.Make("win/fonts");
    dir.Make("other/fonts");
    WriteBytes(win + "/fonts/Fixture.ttf", ttftest::ReadBytes(ttftest::kDejaVuSans));
    WriteBytes(win + "/fonts/Block.itf", ByteFont({{'A', {"#"}}}, 8));
    WriteBytes(other + "/fonts/Lower.itf", ByteFont({}, 8));

    {
        EnvGuard upper("WINDIR", win.c_str());
        EnvGuard lower("windir", other.c_str());
        Font f;
        // Only the file-name part of the given name counts.
        ASSERT_EQ(f.Load("no/such/folder/Fixture.ttf").code, Error::ERR_NONE);
        EXPECT_EQ(f.type, VNX::FONT_TRUETYPE);
        EXPECT_TRUE(f.owned);
        ASSERT_EQ(f.Load("Block.itf").code, Error::ERR_NONE);
        EXPECT_EQ(f.type, VNX::FONT_ALLEGRO);
        EXPECT_EQ(f.TextLength("A"), 8);
        // windir is not looked at while WINDIR is set.
        void* held = f.font;
        EXPECT_EQ(f.Load("Lower.itf").code, Error::ERR_FILE_NOT_FOUND);
        EXPECT_EQ(f.font, held);
    }
    {
        EnvGuard upper("WINDIR", nullptr);
        EnvGuard lower("windir", other.c_str());
        Font f;
        EXPECT_EQ(f.Load("Lower.itf").code, Error::ERR_NONE);
        EXPECT_EQ(f.Load("Fixture.ttf").code, Error::ERR_FILE_NOT_FOUND);
    }
}

// Names reach the file system (and FreeType) in UTF-8 as they are.
TEST_F(FontLoad, NonAsciiPathsOpen)
{
    const std::string folder = dir.Make("caf\xc3\xa9");
    WriteBytes(folder + "/fa\xc3\xa7"
                        "ade.ttf",
               ttftest::ReadBytes(ttftest::kDejaVuSans));
    WriteBytes(folder + "/\xc3\xbcn\xc3\xaf.itf", ByteFont({}, 8));
    Font f;
    ASSERT_EQ(f.Load((folder + "/fa\xc3\xa7"
                               "ade.ttf")
                         .c_str())
                  .code,
              Error::ERR_NONE);
    EXPECT_EQ(f.type, VNX::FONT_TRUETYPE);
    ASSERT_EQ(f.Load((folder + "/\xc3\xbcn\xc3\xaf.itf").c_str()).code, Error::ERR_NONE);
    EXPECT_EQ(f.type, VNX::FONT_ALLEGRO);

    dir.Make("caf\xc3\xa9/fonts");
    WriteBytes(folder + "/fonts/Sans \xc3\xa9.ttf", ttftest::ReadBytes(ttftest::kDejaVuSans));
    EnvGuard windir("WINDIR", folder.c_str());
    ASSERT_EQ(f.Load("Sans \xc3\xa9.ttf").code, Error::ERR_NONE);
    EXPECT_EQ(f.type, VNX::FONT_TRUETYPE);
}

// A name of FONT_PATH_SIZE bytes or more is not opened, not even when the
// name cut to the buffer is a font of its own.
TEST_F(FontLoad, PathsLongerThanTheirBufferAreNotOpened)
{
    // Folders of 200-byte names until a file name of at most 240 bytes
    // (file names stop at 255) makes the path FONT_PATH_SIZE - 1 bytes long.
    std::string folder = dir.Path();
    while (VNX::FONT_PATH_SIZE - 2 - folder.size() > 240) {
        folder += "/" + std::string(200, 'd');
        fs::create_directory(folder);
    }
    const size_t room = VNX::FONT_PATH_SIZE - 2 - folder.size();
    const std::string fits = folder + "/" + std::string(room - 4, 'f') + ".itf";
    ASSERT_EQ(fits.size(), static_cast<size_t>(VNX::FONT_PATH_SIZE - 1));
    const std::string tooLong = fits + "x";
    WriteBytes(fits, ByteFont({{'A', {"#"}}}, 8));
    WriteBytes(tooLong, ByteFont({{'A', {"#"}}}, 8));

    EnvGuard windir("WINDIR", dir.Make("win").c_str());
    Font f;
    ASSERT_EQ(f.Load(fits.c_str()).code, Error::ERR_NONE);
    EXPECT_EQ(f.TextLength("A"), 8);
    void* held = f.font;
    EXPECT_EQ(f.Load(tooLong.c_str()).code, Error::ERR_FILE_NOT_FOUND);
    EXPECT_EQ(f.font, held);

    // The same for the path composed in the system fonts folder.
    std::string win = dir.Path() + "/w";
    while (win.size() + 201 < VNX::FONT_PATH_SIZE - 20) {
        win += "/" + std::string(200, 'w');
        fs::create_directories(win);
    }
    fs::create_directory(win + "/fonts");
    const std::string name(VNX::FONT_PATH_SIZE - win.size() - 7, 'n');
    WriteBytes(win + "/fonts/" + name, ByteFont({}, 8));
    ASSERT_GE((win + "/fonts/" + name).size(), static_cast<size_t>(VNX::FONT_PATH_SIZE));
    EnvGuard longWindir("WINDIR", win.c_str());
    EXPECT_EQ(f.Load(name.c_str()).code, Error::ERR_FILE_NOT_FOUND);
    EXPECT_EQ(f.font, held);
}

} // namespace
