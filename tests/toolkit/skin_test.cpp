// The skin: name lists, the built-in skin, and loading description files
// with and without each datafile. The datafiles are built once per run
// with Allegro's dat tool from tiny generated images and sounds.
#include "toolkit/core/skin.h"

#include "toolkit/core/cursor.h"
#include "toolkit/core/font.h"
#include "toolkit/core/sample.h"
#include "toolkit/core/ttf.h"

#include "tests/support/skinfiles.h"
#include "tests/support/ttf_fixtures.h"

#include <allegro.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using VNX::Color;
using VNX::Error;
using VNX::Skin;

namespace {

// makecol packs the channels for the colour depth in force at the moment of the call. The results
// can be compared with 32-bit pixels because the fixture sets that depth first, so do not call
// this from a static initialiser, which runs before any depth is set.
int Rgb(int r, int g, int b)
{
    return makecol(r, g, b);
}

// Fixture for the tests that need files. The datafiles are built once for the suite, while each
// test writes its own description file into the same folder and loads it. File names are therefore
// shared between the tests: a name used twice is overwritten, so a test must not count on a
// description left by another one.
class SkinTest : public testing::Test
{
protected:
    // Shared by every test: built once.
    static skinfiles::Folder* folder;
    // Carries the outcome of the one-time build to SetUp, which checks it before each test. It
    // starts as false, so a build that did not run counts as failed.
    static bool built;

    static void SetUpTestSuite()
    {
        set_color_depth(32);
        folder = new skinfiles::Folder();
        // The result is stored here and asserted in SetUp, so that each test reports the failed
        // build itself.
        built = BuildFixtures(*folder);
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }

    // bitmaps.dat: BUTTON (red, TCKX 7, TCKY empty), CHECKBOX (green, no
    //   properties, thickness from [TILING]), LIST (blue, TCKX 0 and
    //   TCKY -5), and a sound under the bitmap name RADIO;
    // palette.dat: an 8-bit BOX in palette index 1 and XTRA_PALETTE;
    // cursors.dat: MOUSE_NORMAL (64 x 16, FRMS 4, FDUR 100, FCSX 3, FCSY 2),
    //   MOUSE_MOVE (no properties), MOUSE_CROSSHAIR (FRMS 0, FDUR 0),
    //   MOUSE_HOURGLASS (FRMS 1000, FDUR -5, FCSX 500);
    // sounds.dat: SAMPLE_ACTIVATE (100 samples), SAMPLE_KEY as a bitmap.
    static bool BuildFixtures(skinfiles::Folder& f)
    {
        using skinfiles::Object;
        // The arguments after the path are width, height, bits per pixel and colour; pal.bmp is
        // the 8-bit one. Several tests rely on the sizes: red.bmp is 18 wide, and strip.bmp, 64 by
        // 16, divides into four frames of 16 by 16. The chain stops at the first image that cannot
        // be saved.
        bool ok = skinfiles::SaveImage(f / "red.bmp", 18, 72, 24, 255, 0, 0) &&
                  skinfiles::SaveImage(f / "green.bmp", 26, 52, 24, 0, 255, 0) &&
                  skinfiles::SaveImage(f / "blue.bmp", 36, 96, 24, 0, 0, 255) &&
                  skinfiles::SaveImage(f / "pal.bmp", 64, 64, 8, 40, 80, 120) &&
                  skinfiles::SaveImage(f / "strip.bmp", 64, 16, 24, 255, 255, 255) &&
                  skinfiles::SaveImage(f / "arrow.tga", 12, 20, 32, 0, 0, 0) &&
                  skinfiles::SaveWav(f / "click.wav", 100);
        if (!ok)
            return false;
        // An object lists its name, source file, type, colour depth and properties. The depths
        // differ on purpose: CHECKBOX is stored at 16 bits and BOX at 8, so loading them at a
        // depth of 32 has to convert. RADIO and SAMPLE_KEY hold the wrong type for their names.
        ok = skinfiles::Build(f / "bitmaps.dat",
                              {
                                  {"BUTTON", f / "red.bmp", "BMP", 32, {"TCKX=7", "TCKY="}},
                                  {"CHECKBOX", f / "green.bmp", "BMP", 16, {}},
                                  {"LIST", f / "blue.bmp", "BMP", 32, {"TCKX=0", "TCKY=-5"}},
                                  {"RADIO", f / "click.wav", "SAMP", 0, {}},
                              }) &&
             skinfiles::Build(f / "palette.dat",
                              {
                                  {"BOX", f / "pal.bmp", "BMP", 8, {}},
                                  {"XTRA_PALETTE", f / "pal.bmp", "PAL", 0, {}},
                              }) &&
             skinfiles::Build(
                 f / "cursors.dat",
                 {
                     {"MOUSE_NORMAL",
                      f / "strip.bmp",
                      "BMP",
                      32,
                      {"FRMS=4", "FDUR=100", "FCSX=3", "FCSY=2"}},
                     {"MOUSE_MOVE", f / "arrow.tga", "BMP", 32, {}},
                     {"MOUSE_CROSSHAIR", f / "strip.bmp", "BMP", 32, {"FRMS=0", "FDUR=0"}},
                     {"MOUSE_HOURGLASS",
                      f / "strip.bmp",
                      "BMP",
                      32,
                      {"FRMS=1000", "FDUR=-5", "FCSX=500"}},
                 }) &&
             skinfiles::Build(f / "sounds.dat",
                              {
                                  {"SAMPLE_ACTIVATE", f / "click.wav", "SAMP", 0, {}},
                                  {"SAMPLE_KEY", f / "red.bmp", "BMP", 32, {}},
                              });
        // A regular file with unusable contents. It separates the error for a file that cannot be
        // read as a datafile from the error for a file that is not there.
        ok = ok && skinfiles::WriteText(f / "broken.dat", "this is no datafile\n");
        // Failures of the two filesystem calls below do not reach the return value. copy_file
        // without options reports an error when the target already exists, which is harmless here.
        // If the copy is really absent, the test that loads data\bitmaps.dat fails.
        std::error_code ignored;
        std::filesystem::create_directories(f / "data", ignored);
        std::filesystem::copy_file(f / "bitmaps.dat", f / "data/bitmaps.dat", ignored);
        return ok;
    }

    // A failed ASSERT in SetUp makes googletest skip the test body, so no test runs against
    // datafiles that are missing or half built.
    void SetUp() override
    {
        ASSERT_TRUE(built) << "could not build the skin datafiles with dat";
        // Repeated for each test, so that a colour depth changed by one test does not carry over
        // into the next.
        set_color_depth(32);
        // Kept after set_color_depth, because a packed colour value depends on the depth.
        Color::InitNamedColors();
    }

    // Writes a description into the shared folder and returns its full path. A name may contain a
    // subfolder, which has to exist already. A failed write is recorded with EXPECT, so the path
    // is still returned. Callers pass c_str() of the returned temporary straight to Skin, which is
    // valid because the temporary lives to the end of that full expression.
    std::string Describe(const std::string& name, const std::string& text)
    {
        std::string path = *folder / name;
        EXPECT_TRUE(skinfiles::WriteText(path, text));
        return path;
    }

    // getpixel gives the raw value at the bitmap's own depth, and -1 for a point outside the
    // bitmap. A wrong coordinate therefore shows up as a mismatch with -1 and not as a crash.
    static int Pixel(Skin& s, int index, int x, int y)
    {
        return getpixel(s.GetBitmap(index).bmp, x, y);
    }
};

skinfiles::Folder* SkinTest::folder = nullptr;
bool SkinTest::built = false;

// The drawn face colour reaches the pixel just inside the bevel of
// PANEL_RAISED.
const int FACE_X = 10, FACE_Y = 10;

} // namespace

// The enumerators index the name lists, so an entry inserted in one place but not in the other
// shifts all that follow it. The cases are samples spread over each list, including the last
// entry, which catches a shift anywhere before it.
TEST(SkinNamesTest, IndicesAreThePositionsOfTheNames)
{
    const struct
    {
        const char* const* list;
        int index;
        const char* name;
    } cases[] = {
        {VNX::skinBitmapNames, VNX::BOX, "BOX"},
        {VNX::skinBitmapNames, VNX::BOX_SHADDOW, "BOX_SHADDOW"},
        {VNX::skinBitmapNames, VNX::COMBO_BUTTON, "COMBO_BUTTON"},
        {VNX::skinBitmapNames, VNX::MENU_ITEM, "MENU_ITEM"},
        {VNX::skinBitmapNames, VNX::PROGRESSH, "PROGRESSH"},
        {VNX::skinBitmapNames, VNX::SCROLL_DOWN, "SCROLL_DOWN"},
        {VNX::skinBitmapNames, VNX::SCROLL_HGRIPOVERLAY, "SCROLL_HGRIPOVERLAY"},
        {VNX::skinBitmapNames, VNX::SCROLL_LEFT, "SCROLL_LEFT"},
        {VNX::skinBitmapNames, VNX::SCROLL_VGRIPOVERLAY, "SCROLL_VGRIPOVERLAY"},
        {VNX::skinBitmapNames, VNX::SEPARATORH, "SEPARATORH"},
        {VNX::skinBitmapNames, VNX::TAB_WINDOW, "TAB_WINDOW"},
        {VNX::skinBitmapNames, VNX::VSLIDER_GRIP, "VSLIDER_GRIP"},
        {VNX::skinBitmapNames, VNX::WINBOTTOM, "WINBOTTOM"},
        {VNX::skinBitmapNames, VNX::WINDOW, "WINDOW"},
        {VNX::skinBitmapNames, VNX::WINTOP, "WINTOP"},
        {VNX::skinCursorNames, VNX::MOUSE_ALTERNATIVE, "MOUSE_ALTERNATIVE"},
        {VNX::skinCursorNames, VNX::MOUSE_NORMAL, "MOUSE_NORMAL"},
        {VNX::skinCursorNames, VNX::MOUSE_SIZE_DIAGONAL2, "MOUSE_SIZE_DIAGONAL2"},
        {VNX::skinCursorNames, VNX::MOUSE_TEXTSELECT, "MOUSE_TEXTSELECT"},
        {VNX::skinCursorNames, VNX::MOUSE_UNAVAILABLE, "MOUSE_UNAVAILABLE"},
        {VNX::skinSampleNames, VNX::SAMPLE_ACTIVATE, "SAMPLE_ACTIVATE"},
        {VNX::skinSampleNames, VNX::SAMPLE_GOTFOCUS, "SAMPLE_GOTFOCUS"},
        {VNX::skinSampleNames, VNX::SAMPLE_LOSTFOCUS, "SAMPLE_LOSTFOCUS"},
        {VNX::skinSampleNames, VNX::SAMPLE_SCROLL, "SAMPLE_SCROLL"},
        {VNX::skinColorKeys, VNX::COLOR_FACE, "face"},
        {VNX::skinColorKeys, VNX::COLOR_FONTFACE, "fontface"},
        {VNX::skinColorKeys, VNX::COLOR_SHAD2, "shad2"},
        {VNX::skinColorKeys, VNX::COLOR_DESELECT, "deselect"},
        {VNX::skinColorKeys, VNX::COLOR_BACK, "back"},
        {VNX::textStyleSections, VNX::STYLE_BOX, "BOX"},
        {VNX::textStyleSections, VNX::STYLE_MENU, "MENU"},
        {VNX::textStyleSections, VNX::STYLE_EDITBOX, "EDITBOX"},
        {VNX::textStyleSections, VNX::STYLE_HYPER, "HYPER"},
        {VNX::textStyleSections, VNX::STYLE_TOOLTIP, "TOOLTIP"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.list[c.index], c.name);
    // Ties the last enumerator of each group to its count. Adding an entry at the end of a group
    // has to change this line and the matching case above.
    EXPECT_EQ(VNX::WINTOP + 1, VNX::SKIN_BITMAP_COUNT);
    EXPECT_EQ(VNX::MOUSE_UNAVAILABLE + 1, VNX::SKIN_CURSOR_COUNT);
    EXPECT_EQ(VNX::SAMPLE_SCROLL + 1, VNX::SKIN_SAMPLE_COUNT);
    EXPECT_EQ(VNX::COLOR_BACK + 1, VNX::SKIN_COLOR_COUNT);
    EXPECT_EQ(VNX::STYLE_TOOLTIP + 1, VNX::TEXT_STYLE_COUNT);
}

// Both paths select the built-in skin, and skinFile stays null because no description was read.
// The test walks the used part of each table and also looks at a slot beyond it.
TEST_F(SkinTest, BuiltInSkinNeedsNoFile)
{
    for (const char* path : {"default", ""}) {
        Skin s(path);
        EXPECT_EQ(s.GetError().code, Error::ERR_NONE);
        EXPECT_EQ(s.skinFile, nullptr);
        for (int i = 0; i < VNX::SKIN_BITMAP_COUNT; ++i) {
            // ASSERT and not EXPECT, since the next lines dereference the bitmap.
            ASSERT_NE(s.bitmaps[i]->bmp, nullptr) << i;
            EXPECT_EQ(s.bitmaps[i]->bmp->w, VNX::defaultBitmapWidth[i]);
            EXPECT_EQ(s.bitmaps[i]->GetThickX(), VNX::defaultThickX[i]);
        }
        // Slots past the skin's own bitmaps still hold a Bitmap object, just one without pixels,
        // up to the very end of the table. Code may therefore dereference the slot itself and
        // needs to test bmp.
        EXPECT_EQ(s.bitmaps[VNX::SKIN_BITMAP_COUNT]->bmp, nullptr);
        EXPECT_EQ(s.bitmaps[VNX::BITMAP_TABLE_SIZE - 1]->bmp, nullptr);
        // Cursor 0 has no built-in look.
        EXPECT_EQ(s.cursors[0]->frameCount, 0);
        for (int i = 1; i < VNX::SKIN_CURSOR_COUNT; ++i)
            EXPECT_EQ(s.cursors[i]->frameCount, 1) << i;
        EXPECT_EQ(s.cursors[VNX::SKIN_CURSOR_COUNT]->frameCount, 0);
        for (int i = 0; i < VNX::SKIN_SAMPLE_COUNT; ++i) {
            // A silent sound is a real sample of length 0, not a null pointer. The unused slots
            // after the last skin sample are the ones whose sample is null.
            ASSERT_NE(s.samples[i]->sample, nullptr) << i;
            EXPECT_EQ(s.samples[i]->GetLength(), 0);
            EXPECT_EQ(s.samples[i]->GetFrequency(), 11025);
        }
        EXPECT_EQ(s.samples[VNX::SKIN_SAMPLE_COUNT]->sample, nullptr);
        for (int i = 0; i < VNX::SKIN_FONT_COUNT; ++i) {
            // All font slots share Allegro's global font by pointer, so owned has to be false: the
            // font belongs to the library.
            EXPECT_EQ(s.fonts[i]->font, static_cast<void*>(::font));
            EXPECT_FALSE(s.fonts[i]->owned);
        }
    }
}

TEST_F(SkinTest, BuiltInColoursAndTextStyles)
{
    Skin s("default");
    // The rows follow the order of the COLOR_ enumerators, from COLOR_FACE to COLOR_BACK. A colour
    // added to the enumeration without a row here leaves a row of zeros and is then expected to be
    // black.
    const int colors[VNX::SKIN_COLOR_COUNT][3] = {
        {210, 210, 210}, {16, 16, 16},    {255, 255, 255}, {80, 80, 80},    {128, 128, 128},
        {128, 192, 128}, {224, 224, 224}, {128, 192, 128}, {232, 232, 232}, {180, 180, 180}};
    for (int i = 0; i < VNX::SKIN_COLOR_COUNT; ++i)
        EXPECT_EQ(s.color[i].value, Rgb(colors[i][0], colors[i][1], colors[i][2])) << i;
    const int fontface = Rgb(16, 16, 16), disable = Rgb(128, 128, 128);
    for (int style = 0; style < VNX::TEXT_STYLE_COUNT; ++style) {
        for (int k = 0; k < VNX::STYLE_STATE_COUNT; ++k) {
            EXPECT_EQ(s.styleFont[style][k], 0);
            // State 2, the one drawn in the disabled grey, is the only state with a shadow colour:
            // white, where the other three hold -1.
            EXPECT_EQ(s.styleShadow[style][k].value, k == 2 ? Rgb(255, 255, 255) : -1);
        }
        // Hyperlinks have blue and purple of their own and are checked after the loop. Their state
        // 2 still uses the common disabled grey.
        if (style == VNX::STYLE_HYPER)
            continue;
        EXPECT_EQ(s.styleColor[style][0].value, fontface);
        EXPECT_EQ(s.styleColor[style][1].value, fontface);
        EXPECT_EQ(s.styleColor[style][2].value, disable);
        EXPECT_EQ(s.styleColor[style][3].value, fontface);
    }
    EXPECT_EQ(s.styleColor[VNX::STYLE_HYPER][0].value, Rgb(0, 0, 128));
    EXPECT_EQ(s.styleColor[VNX::STYLE_HYPER][1].value, Rgb(128, 0, 128));
    EXPECT_EQ(s.styleColor[VNX::STYLE_HYPER][2].value, disable);
    EXPECT_EQ(s.styleColor[VNX::STYLE_HYPER][3].value, Rgb(128, 0, 128));
}

namespace {

// Every widget setting: its value in the built-in skin and the loader's
// default for a description without the key.
struct SettingCase
{
    const char* name;
    // A plain function pointer: the lambdas in the table convert to it only as long as they
    // capture nothing.
    int (*get)(const Skin&);
    int builtin;
    int loader;
};

// The two value columns differ in three rows: focusPolicy (0 and 1), dottedRect (1 and 0) and
// boxOffset.x (10 and 6). Elsewhere the built-in skin and the loader agree. A change to a default
// in one place therefore has to be weighed against the other, and these three rows must not be
// made equal by accident.
std::vector<SettingCase> SettingCases()
{
    return {
        {"focusPolicy", [](const Skin& s) { return s.focusPolicy; }, 0, 1},
        {"dottedRect", [](const Skin& s) { return s.dottedRect; }, 1, 0},
        {"wallpaperStyle", [](const Skin& s) { return s.wallpaperStyle; }, 3, 3},
        {"buttonDisplacement", [](const Skin& s) { return s.buttonDisplacement; }, 1, 1},
        {"buttonAnimationType", [](const Skin& s) { return s.buttonAnimationType; }, 0, 0},
        {"buttonAnimationLength", [](const Skin& s) { return s.buttonAnimationLength; }, 0, 0},
        {"boxOffset.x", [](const Skin& s) { return s.boxOffset.x; }, 10, 6},
        {"boxOffset.y", [](const Skin& s) { return s.boxOffset.y; }, 1, 1},
        {"boxAlignment", [](const Skin& s) { return s.boxAlignment; }, 0, 0},
        {"winTextPos.x", [](const Skin& s) { return s.winTextPos.x; }, 10, 10},
        {"winTextPos.y", [](const Skin& s) { return s.winTextPos.y; }, 8, 8},
        {"winExitPos.x", [](const Skin& s) { return s.winExitPos.x; }, -22, -22},
        {"winExitPos.y", [](const Skin& s) { return s.winExitPos.y; }, 6, 6},
        {"winMaxPos.x", [](const Skin& s) { return s.winMaxPos.x; }, -40, -40},
        {"winMaxPos.y", [](const Skin& s) { return s.winMaxPos.y; }, 6, 6},
        {"winMinPos.x", [](const Skin& s) { return s.winMinPos.x; }, -56, -56},
        {"winMinPos.y", [](const Skin& s) { return s.winMinPos.y; }, 6, 6},
        {"winTextAlignment", [](const Skin& s) { return s.winTextAlignment; }, 0, 0},
        {"winTextBack", [](const Skin& s) { return s.winTextBack; }, 0, 0},
        {"winAnimationType", [](const Skin& s) { return s.winAnimationType; }, 0, 0},
        {"winAnimationLength", [](const Skin& s) { return s.winAnimationLength; }, 0, 0},
        {"comboAnimationType", [](const Skin& s) { return s.comboAnimationType; }, 0, 0},
        {"comboAnimationLength", [](const Skin& s) { return s.comboAnimationLength; }, 0, 0},
        {"menuHeight", [](const Skin& s) { return s.menuHeight; }, 16, 16},
        {"menuDelay", [](const Skin& s) { return s.menuDelay; }, 300, 300},
        {"menuAnimationType", [](const Skin& s) { return s.menuAnimationType; }, 0, 0},
        {"menuAnimationLength", [](const Skin& s) { return s.menuAnimationLength; }, 0, 0},
        {"tooltipAnimationType", [](const Skin& s) { return s.tooltipAnimationType; }, 0, 0},
        {"tooltipAnimationLength", [](const Skin& s) { return s.tooltipAnimationLength; }, 0, 0},
    };
}

} // namespace

TEST_F(SkinTest, WidgetSettingsOfTheBuiltInSkinAndOfTheLoader)
{
    Skin builtin("default");
    // A description with no keys at all is valid and loads without error, so each value found in
    // this skin is the loader's default.
    Skin loaded(Describe("empty.cfg", "; nothing but a comment\n").c_str());
    ASSERT_EQ(loaded.GetError().code, Error::ERR_NONE);
    for (const SettingCase& c : SettingCases()) {
        EXPECT_EQ(c.get(builtin), c.builtin) << c.name;
        EXPECT_EQ(c.get(loaded), c.loader) << c.name;
    }
    // Another place where the two differ: the built-in box background follows the face colour, 210
    // grey, while the loader falls back to a fixed 222 grey.
    EXPECT_EQ(builtin.boxBackColor.value, builtin.color[VNX::COLOR_FACE].value);
    EXPECT_EQ(loaded.boxBackColor.value, Rgb(222, 222, 222));
    for (Skin* s : {&builtin, &loaded}) {
        EXPECT_EQ(s->tooltipBackColor.value, Rgb(255, 255, 192));
        EXPECT_EQ(s->tooltipBorderColor.value, Rgb(0, 0, 0));
    }
    // The loader's text style defaults.
    for (int style = 0; style < VNX::TEXT_STYLE_COUNT; ++style) {
        for (int k = 0; k < VNX::STYLE_STATE_COUNT; ++k) {
            EXPECT_EQ(loaded.styleFont[style][k], 0);
            // The plain 0 is black, which packs to 0. Unlike the built-in skin, the loader gives
            // state 2 no white shadow, so all shadows are -1 here.
            EXPECT_EQ(loaded.styleColor[style][k].value, k == 2 ? Rgb(128, 128, 128) : 0);
            EXPECT_EQ(loaded.styleShadow[style][k].value, -1);
        }
    }
    // And its colours, which are the built-in ones.
    for (int i = 0; i < VNX::SKIN_COLOR_COUNT; ++i)
        EXPECT_EQ(loaded.color[i].value, builtin.color[i].value) << i;
}

TEST_F(SkinTest, DescriptionValuesAreReadAndChecked)
{
    // The three colours in this text use commas, spaces and semicolons as separators, and all are
    // accepted. Style keys count from 1 while the arrays count from 0: f_col1 lands in
    // styleColor[..][0], s_col3 in styleShadow[..][2] and font2 in styleFont[..][1].
    Skin s(Describe("values.cfg", "[Skin]\nfocus = 2\ndottedRect = 1\n"
                                  "[COLORS]\nface = 1,2,3\nback = 4 5 6\n"
                                  "[BUTTON]\nf_col1 = 9,8,7\ns_col3 = 1;1;1\nfont2 = 5\n"
                                  "font3 = 99\nfont4 = -1\ndisplacement = 3\n"
                                  "animationLength = -100\n"
                                  "[BOX]\noffX = -4\nbackColor = -1\n"
                                  "[WINDOW]\nexitX = -30\nanimationLength = 2000000000\n"
                                  "[TOOLTIP]\nbackColor = 10,20,30\nanimationLength = -1\n")
               .c_str());
    ASSERT_EQ(s.GetError().code, Error::ERR_NONE);
    EXPECT_EQ(s.focusPolicy, 2);
    EXPECT_EQ(s.dottedRect, 1);
    EXPECT_EQ(s.color[VNX::COLOR_FACE].value, Rgb(1, 2, 3));
    EXPECT_EQ(s.color[VNX::COLOR_BACK].value, Rgb(4, 5, 6));
    EXPECT_EQ(s.styleColor[VNX::STYLE_BUTTON][0].value, Rgb(9, 8, 7));
    EXPECT_EQ(s.styleShadow[VNX::STYLE_BUTTON][2].value, Rgb(1, 1, 1));
    EXPECT_EQ(s.styleFont[VNX::STYLE_BUTTON][1], 5);
    // Font numbers beyond the font table would index past it.
    EXPECT_EQ(s.styleFont[VNX::STYLE_BUTTON][2], 0);
    // A negative number is turned into font 0 just like one that is too large, so both ends of the
    // range are covered.
    EXPECT_EQ(s.styleFont[VNX::STYLE_BUTTON][3], 0);
    EXPECT_EQ(s.buttonDisplacement, 3);
    // A negative length, -100 here and -1 for the tooltip below, becomes 0. There is no upper
    // limit at 2000000000, which the window's length keeps unchanged.
    EXPECT_EQ(s.buttonAnimationLength, 0);
    // Offsets and positions may be negative, unlike lengths, so -4 and the -30 of exitX come
    // through as written.
    EXPECT_EQ(s.boxOffset.x, -4);
    // A lone -1 is kept as the raw colour value and is not parsed as a red channel.
    EXPECT_EQ(s.boxBackColor.value, -1);
    EXPECT_EQ(s.winExitPos.x, -30);
    EXPECT_EQ(s.winAnimationLength, 2000000000);
    EXPECT_EQ(s.tooltipBackColor.value, Rgb(10, 20, 30));
    EXPECT_EQ(s.tooltipAnimationLength, 0);
}

TEST_F(SkinTest, WithoutMainDataTheDrawnBitmapsTakeTheSkinsColours)
{
    Skin s(Describe("colours.cfg", "[COLORS]\nface = 10,200,30\n").c_str());
    ASSERT_EQ(s.GetError().code, Error::ERR_NONE);
    // Three drawn bitmaps are sampled at points that show the plain face colour, which proves that
    // the colours were read before the bitmaps were drawn.
    EXPECT_EQ(Pixel(s, VNX::PANEL_RAISED, FACE_X, FACE_Y), Rgb(10, 200, 30));
    EXPECT_EQ(Pixel(s, VNX::WINDOW, 0, 0), Rgb(10, 200, 30));
    EXPECT_EQ(Pixel(s, VNX::BOX, 30, 1), Rgb(10, 200, 30));
}

TEST_F(SkinTest, MainDataReplacesTheBitmapsItHolds)
{
    // CHECKBOX has no thickness properties, so its values can come only from the [TILING] keys.
    // BUTTON has TCKX 7 in the datafile and a key of -1, to show which of the two wins.
    Skin s(Describe("main.cfg", "[Skin]\nmain_data = bitmaps.dat\n"
                                "[COLORS]\nface = 10,200,30\n"
                                "[TILING]\nCHECKBOX_TCKX = 5\nCHECKBOX_TCKY = 6\n"
                                "BUTTON_TCKX = -1\n")
               .c_str());
    ASSERT_EQ(s.GetError().code, Error::ERR_NONE);
    // Held by reference, so the checks below look at the object in the skin's table.
    VNX::Bitmap& button = s.GetBitmap(VNX::BUTTON);
    ASSERT_NE(button.bmp, nullptr);
    EXPECT_EQ(getpixel(button.bmp, 5, 5), Rgb(255, 0, 0));
    EXPECT_EQ(bitmap_color_depth(button.bmp), 32);
    EXPECT_TRUE(button.owned);
    // The key -1 leaves the property; an empty property is -1.
    EXPECT_EQ(button.GetThickX(), 7);
    EXPECT_EQ(button.GetThickY(), -1);
    // Stored at 16 bits, converted to the current depth.
    EXPECT_EQ(getpixel(s.GetBitmap(VNX::CHECKBOX).bmp, 3, 3), Rgb(0, 255, 0));
    EXPECT_EQ(s.GetBitmap(VNX::CHECKBOX).GetThickX(), 5);
    EXPECT_EQ(s.GetBitmap(VNX::CHECKBOX).GetThickY(), 6);
    // Thickness 0 would never advance the tiling, a negative one runs it
    // backwards: both mean a third of the frame.
    EXPECT_EQ(s.GetBitmap(VNX::LIST).GetThickX(), -1);
    EXPECT_EQ(s.GetBitmap(VNX::LIST).GetThickY(), -1);
    // A sound under a bitmap's name counts as absent; bitmaps not in the
    // datafile keep the drawn look in the built-in colours.
    EXPECT_EQ(s.GetBitmap(VNX::RADIO).bmp->w, 26);
    // With main_data given, the drawn bitmaps do not take the description's colours: the panel
    // stays 210 grey although face is 10,200,30 in the colour table. Without main_data, the same
    // key does recolour the panel.
    EXPECT_EQ(Pixel(s, VNX::PANEL_RAISED, FACE_X, FACE_Y), Rgb(210, 210, 210));
    EXPECT_EQ(s.color[VNX::COLOR_FACE].value, Rgb(10, 200, 30));
}

TEST_F(SkinTest, TilingKeysCountOnlyWithTheBitmapDatafile)
{
    Skin s(Describe("tiling.cfg", "[TILING]\nBUTTON_TCKX = 3\n").c_str());
    // 14 is the thickness of the drawn button. Had the key been applied, the result would be 3.
    EXPECT_EQ(s.GetBitmap(VNX::BUTTON).GetThickX(), 14);
}

TEST_F(SkinTest, PaletteDatafileConvertsItsBitmapsWithItsPalette)
{
    // The box is stored at 8 bits, so its pixels are palette indices and have no colour until a
    // palette is applied. The right result depends on XTRA_PALETTE from the same datafile.
    Skin s(Describe("palette.cfg", "[Skin]\nmain_data = palette.dat\n").c_str());
    ASSERT_EQ(s.GetError().code, Error::ERR_NONE);
    // Palette entries hold 6 bits per channel, scaled back up on
    // conversion.
    int p = Pixel(s, VNX::BOX, 1, 1);
    // The tolerance of 1 covers the rounding. For example, 80 is stored as 80 / 4 = 20 and comes
    // back as 20 * 255 / 63, about 81.
    EXPECT_NEAR(getr(p), 40, 1);
    EXPECT_NEAR(getg(p), 80, 1);
    EXPECT_NEAR(getb(p), 120, 1);
}

TEST_F(SkinTest, FileValuesUseEitherSlashAndMayLeaveTheSkinFolder)
{
    // The backslash has to be turned into a slash first, because on this platform it is an
    // ordinary character in a file name. The path then names the copy made in data by
    // BuildFixtures.
    Skin s(Describe("slashes.cfg", "[Skin]\nmain_data = data\\bitmaps.dat\n").c_str());
    EXPECT_EQ(s.GetError().code, Error::ERR_NONE);
    EXPECT_EQ(getpixel(s.GetBitmap(VNX::BUTTON).bmp, 5, 5), Rgb(255, 0, 0));

    // The value is appended to the description's folder as it stands.
    Skin up(Describe("data/up.cfg", "[Skin]\nmain_data = ../bitmaps.dat\n").c_str());
    // up.cfg lies in data, so the leading ../ goes back to the shared folder and finds the
    // original bitmaps.dat there.
    EXPECT_EQ(up.GetError().code, Error::ERR_NONE);
    EXPECT_EQ(getpixel(up.GetBitmap(VNX::BUTTON).bmp, 5, 5), Rgb(255, 0, 0));
}

TEST_F(SkinTest, DatafileErrors)
{
    // A missing main_data file has an error code of its own, while missing cursors and sounds
    // share ERR_FILE_NOT_FOUND. A file that exists but cannot be read gives ERR_LOAD for all
    // three.
    const struct
    {
        const char* text;
        int code;
    } cases[] = {
        {"[Skin]\nmain_data = missing.dat\n", Error::ERR_SKIN_DATA},
        // Allegro reads an empty value as no value: the drawn bitmaps.
        {"[Skin]\nmain_data =\n", Error::ERR_NONE},
        {"[Skin]\nmain_data = broken.dat\n", Error::ERR_LOAD},
        {"[Skin]\ncursors = missing.dat\n", Error::ERR_FILE_NOT_FOUND},
        {"[Skin]\ncursors = broken.dat\n", Error::ERR_LOAD},
        {"[Skin]\nsounds = missing.dat\n", Error::ERR_FILE_NOT_FOUND},
        {"[Skin]\nsounds = broken.dat\n", Error::ERR_LOAD},
    };
    for (const auto& c : cases) {
        // The same file name is rewritten in each round, so every skin is loaded from the text of
        // its own case.
        Skin s(Describe("error.cfg", c.text).c_str());
        EXPECT_EQ(s.GetError().code, c.code) << c.text;
    }
}

// Allegro opens skin files by name and would wait for ever on a FIFO (and
// read a device without end): anything but a regular file counts as
// missing, and the load ends at once.
TEST_F(SkinTest, SkinFilesThatAreNoRegularFilesCountAsMissing)
{
    const std::string pipe = *folder / "pipe.dat";
    // A pipe left by an earlier run would make mkfifo fail because the name exists. The result of
    // unlink is not checked, since normally there is nothing to remove.
    unlink(pipe.c_str());
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    // The first three cases give the same codes as files that are absent. The font case ends with
    // ERR_NONE, because a font that cannot be loaded does not fail the skin.
    const struct
    {
        const char* text;
        int code;
    } cases[] = {
        {"[Skin]\nmain_data = pipe.dat\n", Error::ERR_SKIN_DATA},
        {"[Skin]\ncursors = pipe.dat\n", Error::ERR_FILE_NOT_FOUND},
        {"[Skin]\nsounds = pipe.dat\n", Error::ERR_FILE_NOT_FOUND},
        {"[FONT0]\nfile = pipe.dat\n", Error::ERR_NONE},
    };
    for (const auto& c : cases) {
        // If a load were to open the pipe, this line would hang and not fail: opening a FIFO for
        // reading blocks until some process opens it for writing.
        Skin s(Describe("special.cfg", c.text).c_str());
        EXPECT_EQ(s.GetError().code, c.code) << c.text;
    }
    // The description itself is checked too, and so are the single loaders below, which can be
    // called without a skin.
    Skin description(pipe.c_str());
    EXPECT_EQ(description.GetError().code, Error::ERR_SKIN_DESCRIPTION);
    EXPECT_EQ(VNX::Bitmap().Load(pipe.c_str()).code, Error::ERR_FILE_NOT_FOUND);
    EXPECT_EQ(VNX::Sample().Load(pipe.c_str()).code, Error::ERR_FILE_NOT_FOUND);
    VNX::Font font;
    EXPECT_TRUE(font.Load(pipe.c_str())) << "not found here, nor in the system fonts folder";
    unlink(pipe.c_str());
}

TEST_F(SkinTest, AMissingCursorsFileEndsTheLoadWithBuiltInValuesAfterIt)
{
    Skin s(Describe("nocursors.cfg", "[Skin]\ncursors = missing.dat\nfocus = 3\n"
                                     "[COLORS]\nface = 1,2,3\n[BUTTON]\ndisplacement = 5\n")
               .c_str());
    EXPECT_EQ(s.GetError().code, Error::ERR_FILE_NOT_FOUND);
    // Read before the cursors: the colours. After them: nothing.
    EXPECT_EQ(s.color[VNX::COLOR_FACE].value, Rgb(1, 2, 3));
    // focusPolicy and dottedRect show which defaults apply after the early end: 0 and 1 are the
    // built-in values, whereas the loader's defaults would be 1 and 0. The focus = 3 in the file
    // is not reached, although it stands in the same section as the cursors key.
    EXPECT_EQ(s.focusPolicy, 0);
    EXPECT_EQ(s.buttonDisplacement, 1);
    EXPECT_EQ(s.dottedRect, 1);
}

TEST_F(SkinTest, CursorsFromTheDatafileWithCheckedNumbers)
{
    Skin s(Describe("cursors.cfg", "[Skin]\ncursors = cursors.dat\n"
                                   "[CURSOR]\nMOUSE_NORMAL_FCSY = 5\n"
                                   "[MOUSE]\nshadowSize = 1\n")
               .c_str());
    ASSERT_EQ(s.GetError().code, Error::ERR_NONE);
    VNX::Cursor* normal = s.GetCursor(VNX::MOUSE_NORMAL);
    // FRMS 4 splits the strip of 64 pixels into frames of 64 / 4 = 16, which is the width checked
    // below.
    EXPECT_EQ(normal->frameCount, 4);
    ASSERT_FALSE(normal->frames.empty());
    EXPECT_EQ(normal->frames[0]->bmp->w, 16);
    // The key wins over the property.
    EXPECT_EQ(normal->GetFocus(), VNX::Point(3, 5));
    // A static member, shared by all cursors and not part of one skin, so loading a skin changes
    // it for the whole program.
    EXPECT_EQ(VNX::Cursor::shadowSize, 1);

    // No properties and no keys: hot spot (0,0), one frame, 20 ms.
    VNX::Cursor* move = s.GetCursor(VNX::MOUSE_MOVE);
    EXPECT_EQ(move->frameCount, 1);
    EXPECT_EQ(move->GetFocus(), VNX::Point(0, 0));
    // A cursor set to 20 ms by hand serves as the yardstick. Comparing speeds this way leaves the
    // formula from interval to speed out of the test.
    VNX::Cursor reference;
    reference.SetAnimationInterval(20);
    EXPECT_FLOAT_EQ(move->speed, reference.speed);

    // FRMS 0 and FDUR 0: one frame at the default duration.
    VNX::Cursor* cross = s.GetCursor(VNX::MOUSE_CROSSHAIR);
    EXPECT_EQ(cross->frameCount, 1);
    EXPECT_FLOAT_EQ(cross->speed, reference.speed);
    // More frames than pixels, a negative duration, a hot spot outside.
    VNX::Cursor* busy = s.GetCursor(VNX::MOUSE_HOURGLASS);
    // The frame count is limited by the width of the image: 1000 frames are cut to 64, each one
    // pixel wide.
    EXPECT_EQ(busy->frameCount, 64);
    EXPECT_FLOAT_EQ(busy->speed, reference.speed);
    // FCSX 500 lies outside the frame, so the hot spot falls back to the corner.
    EXPECT_EQ(busy->GetFocus(), VNX::Point(0, 0));

    // Not in the datafile: the built-in arrow (cursor 0: nothing).
    EXPECT_EQ(s.GetCursor(VNX::MOUSE_SELECT)->frameCount, 1);
    // The built-in arrow is recognised by its width of 12.
    EXPECT_EQ(s.GetCursor(VNX::MOUSE_SELECT)->frames[0]->bmp->w, 12);
    EXPECT_EQ(s.GetCursor(VNX::MOUSE_ALTERNATIVE)->frameCount, 0);
    // Puts the static value back, since the 1 from this description would otherwise stay in force
    // for the tests that follow.
    VNX::Cursor::shadowSize = 2;
}

// A skin loaded over one whose cursor had its hot spot further right: the
// built-in arrow that takes its place points with its tip again.
TEST_F(SkinTest, BuiltInArrowsOfALaterLoadHaveTheirOwnHotSpot)
{
    // FRMS is set to 1 so that the frame is the full 64 pixels wide and 60 lies inside it. With
    // the datafile's four frames of 16, the same hot spot would be outside.
    Skin s(Describe("wide.cfg", "[Skin]\ncursors = cursors.dat\n"
                                "[CURSOR]\nMOUSE_NORMAL_FRMS = 1\nMOUSE_NORMAL_FCSX = 60\n")
               .c_str());
    ASSERT_EQ(s.GetError().code, Error::ERR_NONE);
    // Checks the starting point: without a hot spot away from the corner, the (0,0) at the end
    // would prove nothing. The y value 2 is the FCSY property.
    ASSERT_EQ(s.GetCursor(VNX::MOUSE_NORMAL)->GetFocus(), VNX::Point(60, 2));
    // The second load goes into the same Skin and names no cursors file, so the cursor objects
    // used before must have the old hot spot cleared.
    ASSERT_EQ(s.Load(Describe("plain.cfg", "[COLORS]\nface = 1,2,3\n").c_str()).code,
              Error::ERR_NONE);
    VNX::Cursor* normal = s.GetCursor(VNX::MOUSE_NORMAL);
    ASSERT_EQ(normal->frameCount, 1);
    EXPECT_EQ(normal->frames[0]->bmp->w, 12);
    EXPECT_EQ(normal->GetFocus(), VNX::Point(0, 0));
}

TEST_F(SkinTest, SoundsFromTheDatafile)
{
    Skin s(Describe("sounds.cfg", "[Skin]\nsounds = sounds.dat\n").c_str());
    ASSERT_EQ(s.GetError().code, Error::ERR_NONE);
    // 100 is the length given to click.wav. A built-in sample has length 0, so this tells the
    // loaded sound from the silent one.
    EXPECT_EQ(s.GetSample(VNX::SAMPLE_ACTIVATE)->GetLength(), 100);
    EXPECT_TRUE(s.GetSample(VNX::SAMPLE_ACTIVATE)->owned);
    // A bitmap under a sample's name counts as absent: still silent.
    EXPECT_EQ(s.GetSample(VNX::SAMPLE_KEY)->GetLength(), 0);
    EXPECT_EQ(s.GetSample(VNX::SAMPLE_SCROLL)->GetLength(), 0);
}

// A font value is appended to the description's folder ("../fonts/x.ttf"
// names a file beside it); a font not found there comes from the system
// fonts folder by its file name, so an absolute value (appended, it names
// nothing) still loads.
TEST_F(SkinTest, FontsFromTheSkinFolderOrTheSystemFolder)
{
    const char* const dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::error_code ignored;
    for (const char* sub : {"fonts", "skin"})
        std::filesystem::create_directories(*folder / sub, ignored);
    // The copies have other names than the original, so finding them shows that the relative path
    // worked and not the search by file name for DejaVuSans.ttf. Copy errors are ignored here; a
    // font that is not installed makes the FONT_TRUETYPE checks fail.
    for (const char* copy : {"sans.ttf", "fonts/x.ttf"})
        std::filesystem::copy_file(dejavu, *folder / copy,
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    // The guards are named variables, so they last until the end of the test. Unnamed temporaries
    // would be destroyed at the end of their own line.
    ttftest::EnvGuard upper("WINDIR", nullptr);
    ttftest::EnvGuard lower("windir", nullptr);
    ASSERT_EQ(TtfInit(), 0);
    {
        // The skin lives in an inner block so that it is destroyed, with its TrueType fonts,
        // before TtfExit shuts the font library down. The description lies in the skin subfolder,
        // which is why the paths start with ../.
        Skin s(Describe("skin/fonts.cfg", std::string("[FONT0]\nfile = ../sans.ttf\nsize = 14\n"
                                                      "[FONT1]\nsize = 20\n"
                                                      "[FONT2]\nfile = ../fonts/x.ttf\n"
                                                      "[FONT3]\nfile = ") +
                                              dejavu + "\nsize = 9\n[FONT4]\nfile = /no/such.ttf\n")
                   .c_str());
        // FONT4 names a file that exists nowhere, yet the load succeeds and that slot keeps the
        // library's font.
        ASSERT_EQ(s.GetError().code, Error::ERR_NONE);
        EXPECT_EQ(s.GetFont(0)->type, VNX::FONT_TRUETYPE);
        EXPECT_EQ(s.GetFont(0)->TextHeight(), 14);
        // No file: "none" is tried and the library's font stays.
        EXPECT_EQ(s.GetFont(1)->font, static_cast<void*>(::font));
        EXPECT_EQ(s.GetFont(2)->type, VNX::FONT_TRUETYPE);
        EXPECT_EQ(s.GetFont(3)->type, VNX::FONT_TRUETYPE) << "from the system fonts folder";
        EXPECT_EQ(s.GetFont(3)->TextHeight(), 9);
        EXPECT_EQ(s.GetFont(4)->font, static_cast<void*>(::font));
    }
    TtfExit();
}

TEST_F(SkinTest, MissingDescriptionChangesNothing)
{
    Skin s(Describe("colours2.cfg", "[COLORS]\nface = 10,200,30\n").c_str());
    // Copied into a string, because the pointer in skinFile is the skin's own and may change with
    // a load.
    std::string stored = s.skinFile;
    // The address of the old bitmap is kept. Finding the same one after the failed loads shows
    // that the drawing was not repeated, which equal pixels alone would not show.
    BITMAP* button = s.GetBitmap(VNX::BUTTON).bmp;
    // Three kinds of unusable description follow: a missing file, a null pointer and a folder. All
    // give the same code, and GetError reports it as well as the return value.
    EXPECT_EQ(s.Load((*folder / "no such skin.cfg").c_str()).code, Error::ERR_SKIN_DESCRIPTION);
    EXPECT_EQ(s.GetError().code, Error::ERR_SKIN_DESCRIPTION);
    EXPECT_EQ(s.Load(nullptr).code, Error::ERR_SKIN_DESCRIPTION);
    EXPECT_EQ(s.Load(folder->path.c_str()).code, Error::ERR_SKIN_DESCRIPTION);
    EXPECT_EQ(s.skinFile, stored);
    EXPECT_EQ(s.GetBitmap(VNX::BUTTON).bmp, button);
    EXPECT_EQ(s.color[VNX::COLOR_FACE].value, Rgb(10, 200, 30));

    Skin missing((*folder / "absent.cfg").c_str());
    EXPECT_EQ(missing.GetError().code, Error::ERR_SKIN_DESCRIPTION);
    // A skin whose first load fails has no file name to keep, so skinFile remains null.
    EXPECT_EQ(missing.skinFile, nullptr);
    Skin none(nullptr);
    EXPECT_EQ(none.GetError().code, Error::ERR_SKIN_DESCRIPTION);
}

TEST_F(SkinTest, TableIndicesAreChecked)
{
    Skin s("default");
    std::string image = *folder / "red.bmp";
    // GetBitmap returns a reference and cannot answer with null, so an index outside the table
    // gives the shared Bitmap::null. The getters for cursors, fonts and samples return pointers
    // and answer nullptr.
    EXPECT_EQ(&s.GetBitmap(1024), &VNX::Bitmap::null);
    EXPECT_EQ(&s.GetBitmap(1023), s.bitmaps[1023]);
    EXPECT_EQ(s.LoadBitmap(image.c_str(), 1024).code, Error::ERR_INDEX);
    EXPECT_EQ(s.LoadBitmap(image.c_str(), 1023).code, Error::ERR_NONE);
    EXPECT_EQ(s.GetBitmap(1023).bmp->w, 18);
    // The cursor and font tables end at 63, the bitmap and sample tables at 1023. The calls try
    // the first index past the end and, except for fonts, the last valid one.
    EXPECT_EQ(s.LoadCursor(image.c_str(), 64, 1, 20).code, Error::ERR_INDEX);
    EXPECT_EQ(s.LoadCursor((*folder / "none.bmp").c_str(), 63, 1, 20).code,
              Error::ERR_FILE_NOT_FOUND);
    EXPECT_EQ(s.LoadCursor((*folder / "broken.dat").c_str(), 63, 1, 20).code, Error::ERR_LOAD);
    // Zero frames and a zero duration are corrected rather than refused: the call succeeds and
    // leaves one frame.
    EXPECT_EQ(s.LoadCursor(image.c_str(), 63, 0, 0).code, Error::ERR_NONE);
    EXPECT_EQ(s.GetCursor(63)->frameCount, 1);
    // The image is no font and x.wav is a name without a file, yet both calls report ERR_INDEX.
    // The index is checked ahead of the file.
    EXPECT_EQ(s.LoadFont(image.c_str(), 64, 10).code, Error::ERR_INDEX);
    EXPECT_EQ(s.LoadSample("x.wav", 1024).code, Error::ERR_INDEX);
    // 1023 is in the table: the answer is the file's.
    EXPECT_EQ(s.LoadSample((*folder / "none.wav").c_str(), 1023).code, Error::ERR_FILE_NOT_FOUND);
    EXPECT_EQ(s.GetCursor(64), nullptr);
    EXPECT_EQ(s.GetFont(-1), nullptr);
    EXPECT_EQ(s.GetSample(1024), nullptr);

    VNX::Bitmap other(4, 4);
    // An index past the end is ignored. The valid call after it stores a bitmap of the same size
    // but with another address, so the skin has its own copy and does not depend on the local
    // variable.
    s.SetBitmap(other, 1024, true);
    s.SetBitmap(other, 100, true);
    EXPECT_EQ(s.GetBitmap(100).bmp->w, 4);
    EXPECT_NE(s.GetBitmap(100).bmp, other.bmp);
    // The tables never hold a gap or a deleted object.
    VNX::Cursor* kept = s.GetCursor(5);
    s.SetCursor(nullptr, 5);
    // Setting a slot to the object it already holds must not delete that object first. Reading
    // frameCount afterwards touches the kept cursor again.
    s.SetCursor(kept, 5);
    EXPECT_EQ(s.GetCursor(5), kept);
    EXPECT_EQ(kept->frameCount, 1);
    // The skin takes over the new cursor; the test does not delete it. A fresh cursor has 0
    // frames, which tells it from the built-in arrow with 1.
    s.SetCursor(new VNX::Cursor(), 5);
    EXPECT_EQ(s.GetCursor(5)->frameCount, 0);
    VNX::Font* font = s.GetFont(3);
    s.SetFont(nullptr, 3);
    s.SetFont(font, 3);
    EXPECT_EQ(s.GetFont(3), font);
}

TEST_F(SkinTest, ReloadKeepsEveryObjectInPlace)
{
    std::string path = Describe("reload.cfg", "[Skin]\nmain_data = bitmaps.dat\n"
                                              "cursors = cursors.dat\nsounds = sounds.dat\n");
    Skin s(path.c_str());
    ASSERT_EQ(s.GetError().code, Error::ERR_NONE);
    // Collects the addresses of all table objects, in a fixed order, so that one comparison with
    // the second list covers the four tables. Both lists have to be filled in the same order.
    std::vector<void*> before;
    for (int i = 0; i < VNX::BITMAP_TABLE_SIZE; ++i)
        before.push_back(s.bitmaps[i]);
    for (int i = 0; i < VNX::CURSOR_TABLE_SIZE; ++i)
        before.push_back(s.cursors[i]);
    for (int i = 0; i < VNX::FONT_TABLE_SIZE; ++i)
        before.push_back(s.fonts[i]);
    for (int i = 0; i < VNX::SAMPLE_COUNT; ++i)
        before.push_back(s.samples[i]);
    // The reference and the pointer below are taken before the reload on purpose. They stand for
    // what other code holds on to, and would dangle if a load replaced the objects and not just
    // their contents.
    VNX::Bitmap& button = s.GetBitmap(VNX::BUTTON);
    VNX::Cursor* normal = s.GetCursor(VNX::MOUSE_NORMAL);

    // The file changes between the loads: Reload reads it again.
    Describe("reload.cfg", "[COLORS]\nface = 10,200,30\n");
    s.Reload();
    EXPECT_EQ(s.GetError().code, Error::ERR_NONE);
    std::vector<void*> after;
    for (int i = 0; i < VNX::BITMAP_TABLE_SIZE; ++i)
        after.push_back(s.bitmaps[i]);
    for (int i = 0; i < VNX::CURSOR_TABLE_SIZE; ++i)
        after.push_back(s.cursors[i]);
    for (int i = 0; i < VNX::FONT_TABLE_SIZE; ++i)
        after.push_back(s.fonts[i]);
    for (int i = 0; i < VNX::SAMPLE_COUNT; ++i)
        after.push_back(s.samples[i]);
    EXPECT_EQ(before, after);
    EXPECT_STREQ(s.skinFile, path.c_str());
    // The references handed out see the new contents.
    EXPECT_EQ(button.bmp->w, 18);
    // The width does not tell the two buttons apart, since red.bmp and the drawn button are both
    // 18 wide. The pixel does: it was red and is now the white of the drawn bevel.
    EXPECT_EQ(getpixel(button.bmp, 1, 1), Rgb(255, 255, 255));
    // The cursor from the datafile had four frames. One frame means that the built-in arrow has
    // taken its place in the same object.
    EXPECT_EQ(normal->frameCount, 1);
    EXPECT_EQ(Pixel(s, VNX::PANEL_RAISED, FACE_X, FACE_Y), Rgb(10, 200, 30));

    // The built-in skin reloads by resetting.
    Skin builtin("default");
    // Changed by hand, since there is no file that could differ between the two loads. The reload
    // has to bring back 210 grey.
    builtin.color[VNX::COLOR_FACE] = Rgb(1, 1, 1);
    builtin.Reload();
    EXPECT_EQ(builtin.color[VNX::COLOR_FACE].value, Rgb(210, 210, 210));
}

TEST_F(SkinTest, TheDescriptionIsTheCurrentConfigurationAfterLoad)
{
    std::string settings = *folder / "settings.cfg";
    ASSERT_TRUE(skinfiles::WriteText(settings, "[Vornix]\nmarker = settings\n"));
    // Allegro has one current configuration at a time, and this makes the settings file the
    // current one before the skin is loaded.
    set_config_file(settings.c_str());
    Skin s(Describe("current.cfg", "[Vornix]\nmarker = skin\n").c_str());
    // The marker exists in both files with different values, so reading "settings" here would mean
    // that the load had restored the previous configuration.
    EXPECT_STREQ(get_config_string("Vornix", "marker", ""), "skin");
}

TEST_F(SkinTest, ColorizeTintsAllButTheMask)
{
    Skin s("default");
    const Color tint(255, 0, 0);
    s.Colorize(tint, Color::TINT_MAX);
    Color face(210, 210, 210);
    // The expected value comes from tinting a single colour with the same arguments. The test thus
    // shows that the skin applies the colour's own rule, without fixing the formula itself.
    face.Colorize(tint, Color::TINT_MAX);
    EXPECT_EQ(s.color[VNX::COLOR_FACE].value, face.value);
    // The window is drawn in the face colour, so its tinted pixels must equal the tinted table
    // entry. Bitmaps and colour table have to be tinted alike or drawn parts would no longer
    // match.
    EXPECT_EQ(Pixel(s, VNX::WINDOW, 3, 3), face.value);
    // Magenta is the colour that Allegro's masked drawing skips, and it must match exactly. A
    // tinted mask would show up as solid pixels where the bitmap should be transparent.
    EXPECT_EQ(Pixel(s, VNX::WINTEXT, 3, 3), Color::magenta.value);
    // Text styles keep their colours.
    EXPECT_EQ(s.styleColor[VNX::STYLE_TEXT][0].value, Rgb(16, 16, 16));
}
