// Word wrapping with the built-in 8x8 font (every character 8 pixels wide):
// line lengths, line counts, wrapped drawing and the text box, in ASCII and
// UTF-8; and one TrueType case.
#include "toolkit/core/font.h"

#include "tests/support/font_fixtures.h"
#include "tests/support/ttf_fixtures.h"
#include "toolkit/core/ttf.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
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

// "éé éé": two words of two two-byte characters each.
const char* const kAccents = "\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9";

class FontWrap : public testing::Test
{
protected:
    void SetUp() override
    {
        set_color_depth(32);
        black = makecol(0, 0, 0);
        white = makecol(255, 255, 255);
        grey = makecol(128, 128, 128);
        blue = makecol(0, 0, 255);
    }
    Bmp Canvas(int w, int h)
    {
        Bmp b(create_bitmap(w, h));
        clear_to_color(b.get(), black);
        return b;
    }
    Font f;
    int black = 0, white = 0, grey = 0, blue = 0;
};

TEST_F(FontWrap, NextLineLengthTakesWholeWordsThatFit)
{
    struct Case
    {
        const char* text;
        int width;
        int bytes;
        int lineWidth;
    };
    const Case cases[] = {
        {"hello world", 100, 11, 88},
        {"hello world", 88, 11, 88},
        {"hello world", 87, 5, 40},    // " world" starts the next line
        {"toolongword x", 16, 11, 88}, // a first word stays whole
        {"a b c", 24, 3, 24},
        {"ab\ncd", 100, 3, 16},   // the newline ends the line and is counted
        {"ab cd\nef", 24, 2, 16}, // " cd" does not fit before the newline
        {"ab\n", 0, 3, 16},
        {"", 50, 0, 0},
        {"\n", 50, 1, 0},
        {"  ab", 100, 4, 32},
        {"E&xit now", 40, 5, 32}, // a lone '&' measures 0
        // Characters measured whole: "éé" is 16 pixels, not 32.
        {kAccents, 40, 9, 40},
        {kAccents, 39, 4, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" in " + std::to_string(c.width));
        int lineWidth = -1;
        EXPECT_EQ(f.NextLineLength(c.text, c.width, &lineWidth), c.bytes);
        EXPECT_EQ(lineWidth, c.lineWidth);
        EXPECT_EQ(f.NextLineLength(c.text, c.width), c.bytes);
    }
    int lineWidth = -1;
    EXPECT_EQ(f.NextLineLength(nullptr, 10, &lineWidth), 0);
    EXPECT_EQ(lineWidth, 0);
}

TEST_F(FontWrap, CountLinesCountsWrappedLinesAndTrailingBlanks)
{
    struct Case
    {
        const char* text;
        int width;
        int lines;
    };
    const std::string three = std::string(kAccents) + " \xc3\xa9\xc3\xa9";
    const Case cases[] = {
        {"", 50, 0},
        {"one two three", 56, 2},
        {"one two three", 1000, 1},
        {"ab\ncd\n", 100, 2},
        {"ab\ncd\n  ", 100, 3},
        {"   ", 100, 1},
        {"\n\n", 100, 2},
        {"toolongword a b", 8, 3},
        {three.c_str(), 40, 2},
        {three.c_str(), 39, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" in " + std::to_string(c.width));
        EXPECT_EQ(f.CountLines(c.text, c.width), c.lines);
    }
    EXPECT_EQ(f.CountLines(nullptr, 10), 0);
}

// Each wrapped line lands where Allegro puts the same line with the same
// alignment: left at x, right at x + width, centred at x + width / 2 for
// ALIGN_CENTRE and for any other value.
TEST_F(FontWrap, DrawWrappedAlignsEachLineInTheWidth)
{
    char text[] = "ab cd efgh";
    const std::string before = text;
    const int x = 10, y = 3, width = 41;
    for (int align : {int(VNX::ALIGN_LEFT), int(VNX::ALIGN_RIGHT), int(VNX::ALIGN_CENTRE), 7}) {
        SCOPED_TRACE(align);
        Bmp got = Canvas(80, 24);
        VNX::Bitmap dest(got.get());
        f.DrawWrapped(dest, text, white, -1, -1, x, y, width, align);
        Bmp want = Canvas(80, 24);
        for (int i = 0; i < 2; i++) {
            const char* line = i == 0 ? "ab cd" : "efgh";
            if (align == VNX::ALIGN_LEFT)
                textout_ex(want.get(), ::font, line, x, y + 8 * i, white, -1);
            else if (align == VNX::ALIGN_RIGHT)
                textout_right_ex(want.get(), ::font, line, x + width, y + 8 * i, white, -1);
            else
                textout_centre_ex(want.get(), ::font, line, x + 20, y + 8 * i, white, -1);
        }
        EXPECT_TRUE(SameBitmaps(got.get(), want.get()));
    }
    EXPECT_EQ(before, text);
}

TEST_F(FontWrap, DrawWrappedKeepsEmptyLinesAndShadows)
{
    // The second newline makes an empty line: "cd" is two rows down.
    Bmp got = Canvas(40, 30);
    VNX::Bitmap dest(got.get());
    f.DrawWrapped(dest, "ab\n\n  cd", white, grey, blue, 2, 1, 30, VNX::ALIGN_LEFT);
    Bmp want = Canvas(40, 30);
    textout_ex(want.get(), ::font, "ab", 3, 2, grey, blue);
    textout_ex(want.get(), ::font, "ab", 2, 1, white, -1);
    textout_ex(want.get(), ::font, "cd", 3, 18, grey, blue);
    textout_ex(want.get(), ::font, "cd", 2, 17, white, -1);
    EXPECT_TRUE(SameBitmaps(got.get(), want.get()));

    // UTF-8 lines break between whole characters.
    Bmp accents = Canvas(40, 20);
    VNX::Bitmap ad(accents.get());
    const std::string two = std::string(kAccents) + " \xc3\xa9\xc3\xa9";
    f.DrawWrapped(ad, two.c_str(), white, -1, -1, 0, 0, 40, VNX::ALIGN_LEFT);
    Bmp wantAccents = Canvas(40, 20);
    textout_ex(wantAccents.get(), ::font, kAccents, 0, 0, white, -1);
    textout_ex(wantAccents.get(), ::font, "\xc3\xa9\xc3\xa9", 0, 8, white, -1);
    EXPECT_TRUE(SameBitmaps(accents.get(), wantAccents.get()));
}

TEST_F(FontWrap, DrawTextBoxPlacesTheLinesVertically)
{
    // "ab cd ef" in 16 pixels: three lines, 24 pixels.
    struct Case
    {
        int h, valign, firstY;
    };
    const Case cases[] = {
        {40, VNX::VALIGN_TOP, 10},    {40, VNX::VALIGN_BOTTOM, 26},
        {40, VNX::VALIGN_CENTRE, 18}, {40, 9, 18},
        {10, VNX::VALIGN_CENTRE, 3}, // (10 - 24) / 2 = -7
        {10, VNX::VALIGN_BOTTOM, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + " valign " + std::to_string(c.valign));
        Bmp got = Canvas(40, 60);
        VNX::Bitmap dest(got.get());
        f.DrawTextBox(dest, "ab cd ef", white, -1, blue, 4, 10, 16, c.h, VNX::ALIGN_CENTRE,
                      c.valign);
        Bmp want = Canvas(40, 60);
        const char* lines[] = {"ab", "cd", "ef"};
        for (int i = 0; i < 3; i++)
            textout_centre_ex(want.get(), ::font, lines[i], 12, c.firstY + 8 * i, white, blue);
        EXPECT_TRUE(SameBitmaps(got.get(), want.get()));
    }
}

// Malformed UTF-8 is walked as Allegro's decoder reads it: a lone
// continuation byte decodes to 0 and ends the text, as it ends the drawn
// text; a lead byte 0xff with seven continuation bytes decodes past Unicode
// (where Allegro's ucwidth never returns) and shows as one '^'.
TEST_F(FontWrap, MalformedUtf8EndsOrShowsAsOneBadCharacter)
{
    int lineWidth = 0;
    EXPECT_EQ(f.NextLineLength("ab\x80 cd", 100, &lineWidth), 2);
    EXPECT_EQ(lineWidth, text_length(::font, "ab\x80 cd"));
    EXPECT_EQ(f.CountLines("ab\x80\n\ncd", 100), 1);

    const std::string wild = "\xff" + std::string(7, '\xb5');
    EXPECT_EQ(f.GUITextLength(wild.c_str()), 8);
    const std::string words = wild + " " + wild + wild;
    EXPECT_EQ(f.NextLineLength(words.c_str(), 8, &lineWidth), 8);
    EXPECT_EQ(lineWidth, 8);
    EXPECT_EQ(f.CountLines(words.c_str(), 8), 2);
}

TEST_F(FontWrap, SkipBlanksStopsAfterANewline)
{
    const std::pair<const char*, int> cases[] = {
        {"  \tab", 3}, {" \n  x", 2}, {"x", 0}, {"", 0}, {"\n\n", 1}, {"\x01 !", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.SkipBlanks(c.first), c.second) << '"' << c.first << '"';
    EXPECT_EQ(f.SkipBlanks(nullptr), 0);
}

TEST_F(FontWrap, TrueTypeLinesMeasureLikeTheirText)
{
    ASSERT_EQ(TtfInit(), 0);
    {
        Font t;
        ASSERT_FALSE(t.Load(ttftest::kDejaVuSans));
        ASSERT_EQ(t.SetSize(12), 0);
        const char* text = "Wrap \xc3\xa9t\xc3\xa9 text";
        const int first = t.TextLength("Wrap \xc3\xa9t\xc3\xa9");
        int lineWidth = 0;
        EXPECT_EQ(t.NextLineLength(text, first, &lineWidth), 10);
        EXPECT_EQ(lineWidth, first);
        EXPECT_EQ(t.NextLineLength(text, first - 1, &lineWidth), 4);
        EXPECT_EQ(lineWidth, t.TextLength("Wrap"));
        EXPECT_EQ(t.CountLines(text, first), 2);
    }
    TtfExit();
}

} // namespace
