// Label headless: number text in both directions (with a decimal-comma
// locale too), the own text handed back to SetText, automatic size, and the
// drawing by pixels with the 8x8 font of the built-in skin.
#include "toolkit/widgets/label.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/skin.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/commalocale.h"
#include "tests/support/pixels.h"
#include "tests/support/widget_fixtures.h"

#include <allegro.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
using testpixels::Picture;
// Checks how a Label turns numbers into text and back, how it sizes itself and what it paints. The
// fixture puts one label into a dialog and gives its states telling colours: red for normal, blue
// for disabled, green for selected and focused. Drawing tests call Draw, which turns the painted
// pixels into rows of letters, and mostly pass them to Find, which reduces one letter to its outer
// bounds, so no test depends on exact glyph shapes. Tests that need a fixed size clear AutoSize
// first, because otherwise SetText resizes the label and with it the canvas.
typedef std::vector<std::string> Rows;

namespace {

class LabelTest : public testing::Test
{
protected:
    TestScreen screen{64, 48};
    BuiltinSkin builtin;
    RecordingDialog root;
    VNX::Label label;
    // makecol packs a colour for the colour depth in force, so these are worked out per test,
    // after the screen member, and not kept as constants.
    int black = makecol(0, 0, 0);
    int red = makecol(255, 0, 0);
    int blue = makecol(0, 0, 255);
    int green = makecol(0, 255, 0);

    void SetUp() override
    {
        root.Add(&label);
        // Explicit colours, so the pixels say which state was drawn.
        label.SetFontColor(red, -1, VNX::STATE_NORMAL);
        label.SetFontColor(green, -1, VNX::STATE_SELECTED);
        label.SetFontColor(blue, -1, VNX::STATE_DISABLED);
        label.SetFontColor(green, -1, VNX::STATE_FOCUS);
        // Comes after the colours: the skin set-up fills only what is still unset, so the explicit
        // ones survive it.
        label.MsgInitSkin();
    }

    // A std::string must not be built from a null pointer, so a label without text gives a marker
    // that shows up in a failed comparison.
    std::string Text() { return label.GetText() ? label.GetText() : "(null)"; }

    // The label drawn into a canvas of its own size that starts black (or
    // `start`).
    Rows Draw(int start = -1)
    {
        BITMAP* bmp = create_bitmap(label.W(), label.H());
        // -1 stands for black here. Passing another start colour lets a test tell pixels the label
        // left alone from pixels it painted.
        clear_to_color(bmp, start == -1 ? black : start);
        VNX::Bitmap canvas(bmp);
        label.Draw(canvas);
        Rows rows = Picture(bmp, {{black, '.'}, {red, 'r'}, {blue, 'b'}, {green, 'g'}});
        // The pixels are already copied into rows, so the bitmap can go; it is freed here by hand
        // on each call.
        destroy_bitmap(bmp);
        return rows;
    }
};

// First and last column and row holding character c; -1s when none does.
struct Extent
{
    int left = -1, right = -1, top = -1, bottom = -1;
};

// All four bounds are inclusive. For rows "..r." and ".r.." and the letter r the result is left 1,
// right 2, top 0, bottom 1.
Extent Find(const Rows& rows, char c)
{
    Extent e;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
            if (rows[y][x] == c) {
                if (e.left < 0 || x < e.left)
                    e.left = x;
                if (x > e.right)
                    e.right = x;
                // Rows are scanned downwards, so the first hit fixes the top and the latest one is
                // the bottom; only the columns need comparing.
                if (e.top < 0)
                    e.top = y;
                e.bottom = y;
            }
    return e;
}

TEST_F(LabelTest, DoublesShowSixDecimalsWithoutTrailingZeros)
{
    struct Row
    {
        double value;
        const char* text;
    };
    const Row rows[] = {
        {2.0, "2.0"},
        {1.25, "1.25"},
        // A single-precision 4.8, as the car tree's floats give it.
        {4.800000190734863, "4.8"},
        {0.409, "0.409"},
        {1e-7, "0.0"},
        {0.0, "0.0"},
        {-0.5, "-0.5"},
        {150000.0, "150000.0"},
        {0.0000006, "0.000001"},
        {-1e-7, "-0.0"},
        {1.5e9, "1500000000.0"},
        {INFINITY, "inf"},
        {-INFINITY, "-inf"},
    };
    for (const Row& r : rows) {
        label.SetNumber(r.value);
        EXPECT_EQ(Text(), r.text) << r.value;
    }
}

TEST_F(LabelTest, HugeDoublesAreFormattedWhole)
{
    // 1e300 made Allegro's own float formatting abort.
    label.SetNumber(1e300);
    std::string t = Text();
    // 1e300 has 301 digits before the point, and ".0" makes 303 characters.
    EXPECT_EQ(t.size(), 303u);
    EXPECT_EQ(t.substr(0, 4), "1000");
    EXPECT_EQ(t.substr(t.size() - 2), ".0");
    EXPECT_DOUBLE_EQ(label.GetDouble(), 1e300);

    label.SetNumber(-DBL_MAX);
    t = Text();
    EXPECT_EQ(t.size(), 312u) << "sign, 309 digits, the point and one zero";
    EXPECT_EQ(label.GetDouble(), -DBL_MAX);
    // The value is far below the int range, so the int getter holds at the lower limit.
    EXPECT_EQ(label.GetInt(), INT_MIN);
}

TEST_F(LabelTest, IntegersShowAsDecimals)
{
    const std::pair<int, const char*> rows[] = {{-42, "-42"},
                                                {0, "0"},
                                                {150000, "150000"},
                                                {INT_MIN, "-2147483648"},
                                                {INT_MAX, "2147483647"}};
    for (const auto& r : rows) {
        // r.first is an int, so the integer form of SetNumber is chosen and no ".0" is added.
        // INT_MIN is the edge case, since its positive counterpart does not fit an int.
        label.SetNumber(r.first);
        EXPECT_EQ(Text(), r.second);
    }
}

// Leading blanks are skipped and reading stops at the first character that cannot belong to the
// number, so "  12.5 mm" gives 12.5. The int getter cuts towards zero: -4.8 gives -4, not -5. Text
// without a number gives 0.
TEST_F(LabelTest, NumbersAreReadFromTheLeadingNumberOfTheText)
{
    struct Row
    {
        const char* text;
        int asInt;
        double asDouble;
    };
    const Row rows[] = {
        {"4.8", 4, 4.8},
        {"-4.8", -4, -4.8},
        {"150000", 150000, 150000.0},
        {"0.41", 0, 0.41},
        {"  12.5 mm", 12, 12.5},
        {"abc", 0, 0.0},
        {"", 0, 0.0},
        // Beyond the int range the value holds at the limit.
        {"1e10", INT_MAX, 1e10},
        {"-1e10", INT_MIN, -1e10},
        {"2147483647.9", INT_MAX, 2147483647.9},
        {"-2147483648.5", INT_MIN, -2147483648.5},
        {"inf", INT_MAX, INFINITY},
    };
    for (const Row& r : rows) {
        label.SetText(r.text);
        EXPECT_EQ(label.GetInt(), r.asInt) << r.text;
        EXPECT_DOUBLE_EQ(label.GetDouble(), r.asDouble) << r.text;
    }
    // NaN has its own check because it compares unequal to everything, itself included, so the
    // table's comparison could not pass.
    label.SetText("nan");
    EXPECT_EQ(label.GetInt(), 0);
    EXPECT_TRUE(std::isnan(label.GetDouble()));
}

// Null is a state of its own, apart from the empty string: GetText hands back the null pointer,
// and the number getters must cope with it.
TEST_F(LabelTest, WithoutTextTheNumberGettersGiveZero)
{
    label.SetText(nullptr);
    EXPECT_EQ(label.GetText(), nullptr);
    EXPECT_EQ(label.GetInt(), 0);
    EXPECT_EQ(label.GetDouble(), 0.0);
}

// The C library's number functions follow the locale: there 1.25 would print as "1,25", and
// reading "0.409" would stop at the point and give 0.
TEST_F(LabelTest, NumbersUseAPointInADecimalCommaLocale)
{
    std::string why;
    ASSERT_TRUE(UseCommaLocale(&why)) << why;
    CommaLocaleGuard guard;
    label.SetNumber(1.25);
    EXPECT_EQ(Text(), "1.25");
    label.SetText("0.409");
    EXPECT_DOUBLE_EQ(label.GetDouble(), 0.409);
    label.SetText("4,8");
    EXPECT_DOUBLE_EQ(label.GetDouble(), 4.0) << "a comma ends the number";
}

TEST_F(LabelTest, TheOwnTextCanBeSetAgain)
{
    // The old text used to be freed before the new one was copied from it.
    label.SetText("steer lock");
    label.SetText(label.GetText());
    EXPECT_EQ(Text(), "steer lock");
    // Skips the six characters of "steer ", so the source now starts inside the label's own
    // buffer. A test for the same pointer alone would miss this case.
    label.SetText(label.GetText() + 6);
    EXPECT_EQ(Text(), "lock");
}

TEST_F(LabelTest, SizesItselfToASingleLine)
{
    label.SetText("Hello");
    EXPECT_EQ(label.W(), 40);
    EXPECT_EQ(label.H(), 8);
    // Ampersands mark shortcuts and take no room.
    label.SetText("&File");
    EXPECT_EQ(label.W(), 32);
    // No text: the size stays.
    label.SetText(nullptr);
    EXPECT_EQ(label.W(), 32);
    EXPECT_EQ(label.H(), 8);

    // With automatic sizing off the 18 characters, 144 pixels wide, must leave the width alone.
    label.ClearFlag(VNX::WidgetFlag::AutoSize);
    label.SetText("a much longer text");
    EXPECT_EQ(label.W(), 32);
}

TEST_F(LabelTest, MultilineKeepsTheWidthAndTakesTheWrappedHeight)
{
    label.SetText("front wing angle");
    // Set after the text, because SetText has just sized the label to one line of 16 characters,
    // 128 pixels.
    label.SetW(48);
    label.SetMultiline(true);
    // "front" / "wing" / "angle" at 6 characters a line.
    EXPECT_EQ(label.MultilineHeight(), 24);
    EXPECT_EQ(label.W(), 48);
    EXPECT_EQ(label.H(), 24);

    // Emptied so that any entry found below can come only from the repeated call.
    label.dirtyRects.clear();
    label.SetMultiline(true);
    EXPECT_TRUE(label.dirtyRects.empty()) << "an unchanged setting does nothing";

    label.SetText(nullptr);
    EXPECT_EQ(label.MultilineHeight(), 0);
}

// The text "Hi" alone would give 16 by 8. Setup must end with the size passed in, although
// automatic sizing stays on and takes over at the next skin set-up.
TEST_F(LabelTest, SetupGeometryWinsOverTheAutomaticSize)
{
    label.Setup(3, 4, 50, 12, 0, 0, "Hi", VNX::ALIGN_RIGHT);
    EXPECT_EQ(label.GetAlignment(), VNX::ALIGN_RIGHT);
    EXPECT_EQ(label.W(), 50);
    EXPECT_EQ(label.H(), 12);
    label.Setup(3, 4, 50, 12, 0, 0, "Hi", 7);
    EXPECT_EQ(label.GetAlignment(), VNX::ALIGN_RIGHT) << "another value keeps the alignment";
    // Still auto-sizing: the next skin initialisation sizes it to the text.
    label.MsgInitSkin();
    EXPECT_EQ(label.W(), 16);
    EXPECT_EQ(label.H(), 8);
}

TEST_F(LabelTest, SkinInitialisationFillsOnlyUnsetValues)
{
    VNX::Skin& s = *builtin.skin;
    VNX::Label fresh;
    fresh.SetFontColor(red, blue, VNX::STATE_FOCUS);
    // -1 marks a font index as unset. A new label starts with 0, which counts as set, so the
    // skin's font is taken only where -1 was put in.
    fresh.SetFontIndex(-1, VNX::STATE_DISABLED);
    s.styleFont[VNX::STYLE_TEXT][VNX::STATE_DISABLED] = 3;
    root.Add(&fresh);
    fresh.MsgInitSkin();
    for (int state = 0; state < VNX::STATE_COUNT; ++state) {
        // The focus state was given its own colours above and is checked separately after the
        // loop.
        if (state == VNX::STATE_FOCUS)
            continue;
        EXPECT_EQ(fresh.GetFontColor(state), s.styleColor[VNX::STYLE_TEXT][state]) << state;
        EXPECT_EQ(fresh.GetShadowColor(state), s.styleShadow[VNX::STYLE_TEXT][state]) << state;
    }
    EXPECT_EQ(fresh.GetFontColor(VNX::STATE_FOCUS), red);
    EXPECT_EQ(fresh.GetShadowColor(VNX::STATE_FOCUS), blue);
    EXPECT_EQ(fresh.GetFontIndex(VNX::STATE_DISABLED), 3);
    EXPECT_EQ(fresh.GetFontIndex(VNX::STATE_NORMAL), 0) << "a fresh index of 0 is a set one";
    EXPECT_FALSE(fresh.TestFlag(VNX::WidgetFlag::SkinChanged));
    // The dialog outlives this local label and must not keep it as a child.
    root.Remove(&fresh);
}

// Right starts at 40 - 16 = 24 and centre at (40 - 16) / 2 = 12. The bounds are whole cells, since
// a glyph need not fill its 8 columns.
TEST_F(LabelTest, SingleLineIsPlacedByItsAlignment)
{
    struct Row
    {
        int align;
        int left, right;
    };
    // "II" is 16 pixels wide in a 40-pixel label: its pixels lie within the
    // two 8-pixel cells at the expected place.
    const Row rows[] = {
        {VNX::ALIGN_LEFT, 0, 15},
        {VNX::ALIGN_RIGHT, 24, 39},
        {VNX::ALIGN_CENTRE, 12, 27},
        // An unknown value draws as left-aligned.
        {7, 0, 15},
    };
    label.ClearFlag(VNX::WidgetFlag::AutoSize);
    label.Resize(40, 13);
    label.SetText("II");
    for (const Row& r : rows) {
        // Written straight to the field, because Setup ignores values it does not know and the 7
        // would never reach the drawing code.
        label.alignment = r.align;
        Extent e = Find(Draw(), 'r');
        EXPECT_GE(e.left, r.left) << r.align;
        EXPECT_LE(e.right, r.right) << r.align;
        // A single glyph spans at most 8 columns, so a greater distance needs ink in both cells.
        EXPECT_GT(e.right - e.left, 8) << "both glyphs drawn";
        // (13 - 8) / 2 = 2: rows 2-9.
        EXPECT_GE(e.top, 2);
        EXPECT_LE(e.bottom, 9);
    }
}

// Measuring and drawing differ here: the automatic width leaves out the '&' and gives 16, but
// drawing shows it as a glyph. The label is widened to 24 so that the third glyph, in columns 16
// to 23, lies on the canvas.
TEST_F(LabelTest, AmpersandsShowInSingleLineText)
{
    label.SetText("A&B");
    EXPECT_EQ(label.W(), 16);
    label.ClearFlag(VNX::WidgetFlag::AutoSize);
    label.SetW(24);
    Extent e = Find(Draw(), 'r');
    EXPECT_GT(e.right, 16) << "three glyphs, the '&' among them";
}

TEST_F(LabelTest, DisabledDrawsInTheDisabledStateOnly)
{
    label.SetText("M");
    EXPECT_NE(Find(Draw(), 'r').left, -1);
    // Both of these states have green as their colour, so a single green pixel would show that one
    // of them was used.
    label.Select();
    label.SetFlag(VNX::WidgetFlag::GotFocus);
    Rows normal = Draw();
    EXPECT_NE(Find(normal, 'r').left, -1) << "selected and focused still draw state 0";
    EXPECT_EQ(Find(normal, 'g').left, -1);
    label.Disable();
    Rows disabled = Draw();
    EXPECT_EQ(Find(disabled, 'r').left, -1);
    EXPECT_NE(Find(disabled, 'b').left, -1);
}

TEST_F(LabelTest, TextBackgroundAndMissingText)
{
    label.ClearFlag(VNX::WidgetFlag::AutoSize);
    label.Resize(6, 3);
    label.SetTextBackground(blue);
    // An empty string still counts as text: the background is painted although there is nothing to
    // write. Null text below skips the painting altogether, which the green start colour proves.
    label.SetText("");
    EXPECT_EQ(Draw(), (Rows{"bbbbbb", "bbbbbb", "bbbbbb"})) << "cleared, no glyphs";
    label.SetText(nullptr);
    EXPECT_EQ(Draw(green), (Rows{"gggggg", "gggggg", "gggggg"})) << "untouched";
}

TEST_F(LabelTest, MultilineDrawsWrappedLinesPlacedInTheBox)
{
    label.ClearFlag(VNX::WidgetFlag::AutoSize);
    // 24 pixels hold three characters, so "ab cd" wraps into two lines of 16 by 16 pixels. In the
    // 32-pixel height they fill rows 0 to 15 at the top or 16 to 31 at the bottom, and right
    // alignment starts them at column 24 - 16 = 8.
    label.Resize(24, 32);
    label.SetMultiline(true);
    label.SetText("ab cd");
    Extent top = Find(Draw(), 'r');
    EXPECT_GE(top.top, 0);
    EXPECT_LE(top.bottom, 15) << "two lines from the top";
    // Ink below row 7 shows that the second line was drawn too.
    EXPECT_GE(top.bottom, 8);
    EXPECT_LE(top.right, 15);

    label.SetVAlignment(VNX::VALIGN_BOTTOM);
    Extent bottom = Find(Draw(), 'r');
    EXPECT_GE(bottom.top, 16);
    EXPECT_LE(bottom.bottom, 31);

    label.SetAlignment(VNX::ALIGN_RIGHT);
    EXPECT_GE(Find(Draw(), 'r').left, 8);
}

} // namespace
