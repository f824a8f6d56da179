// The built-in skin bitmaps, drawn at 32 bits in ten colours that all
// differ, so every pixel names the colour it was drawn in.
#include "toolkit/core/skin.h"

#include "tests/support/pixels.h"

#include <allegro.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using testpixels::Picture;
using VNX::Bitmap;
using VNX::Color;

namespace {

using Rows = std::vector<std::string>;

// The colours must all differ because the legend runs backwards, from a packed pixel value to one
// letter: two colours with the same value would share a key and the later letter would win. The
// tests then compare letters, so "aW" at a corner states both the colour and the place of the
// bevel's two lines.
class DefaultSkinTest : public testing::Test
{
protected:
    // Indexed by the skin's colour numbers and handed to the drawing code as it is. A test that
    // wants another scheme copies it first, since the legend is built from these values.
    Color colors[VNX::SKIN_COLOR_COUNT];
    std::map<int, char> legend;

    // The order matters: makecol packs for the current colour depth, so the depth is set before
    // any colour or legend key is made. Keys packed at another depth would not match the pixels
    // read back.
    void SetUp() override
    {
        set_color_depth(32);
        Color::InitNamedColors();
        // face, fontface, shad1, shad2, disable, select, deselect, focus,
        // sunken, back. The bevels' in-between colours of shad1 and shad2
        // are 180 (a third from shad1) and 110.
        const int grey[VNX::SKIN_COLOR_COUNT] = {200, 1, 250, 40, 120, 0, 220, 0, 230, 150};
        // The two zeros in the table are only fillers for select and focus, which get a green and
        // a blue right after this loop. That has to happen before the legend is filled, or both
        // would land on the key of black.
        for (int i = 0; i < VNX::SKIN_COLOR_COUNT; ++i)
            colors[i] = makecol(grey[i], grey[i], grey[i]);
        colors[VNX::COLOR_SELECT] = makecol(0, 160, 0);
        colors[VNX::COLOR_FOCUS] = makecol(0, 0, 160);
        // The letters follow the order of the colour numbers: F face, T fontface, W shad1, S
        // shad2, D disable, G select, E deselect, O focus, K sunken, B back. Fontface is 1 and not
        // 0 so that text (T) stays apart from true black (k).
        const char names[] = "FTWSDGEOKB";
        for (int i = 0; i < VNX::SKIN_COLOR_COUNT; ++i)
            legend[colors[i]] = names[i];
        // The bevel blends lie between 250 and 40, 210 apart: 250 - 70 = 180 is 'a' and 250 - 140
        // = 110 is 'b'. Changing shad1 or shad2 above means working these two out again.
        legend[makecol(180, 180, 180)] = 'a';
        legend[makecol(110, 110, 110)] = 'b';
        legend[Color::magenta] = 'M';
        legend[Color::black] = 'k';
    }

    // Draws into a fresh local bitmap, so no pixels carry over between calls. The result is
    // indexed [y][x], row first, in coordinates of the whole bitmap with all its frames.
    Rows PictureOf(int i)
    {
        Bitmap b;
        VNX::DrawDefaultBitmap(b, i, colors);
        return Picture(b, legend);
    }
    // Rows y0..y1 and columns x0..x1 of a picture.
    static Rows Cut(const Rows& rows, int x0, int y0, int x1, int y1)
    {
        // Both ends count, hence the + 1: Cut(button, 0, 18, 17, 21) gives 4 rows of 18 letters.
        // The rows are not range checked, so y1 must lie inside the picture; x0 == x1 gives
        // one-letter strings.
        Rows out;
        for (int y = y0; y <= y1; ++y)
            out.push_back(rows[y].substr(x0, x1 - x0 + 1));
        return out;
    }
};

// One drawn bitmap, freed with the handle.
struct Drawing
{
    Bitmap bmp;
    // The handle is local to each loop pass, so every bitmap is released before the next index is
    // drawn, and two drawings of one index can be held side by side.
    Drawing(int i, const Color* colors) { VNX::DrawDefaultBitmap(bmp, i, colors); }
};

} // namespace

TEST_F(DefaultSkinTest, EveryBitmapHasItsSizeAndThickness)
{
    // name, "W x H", thickness x / y, as the widgets expect them.
    const std::map<std::string, std::string> expected = {
        {"BOX", "64x64 60/48"},
        {"BOX_SHADDOW", "64x64 58/58"},
        {"BUTTON", "18x72 14/14"},
        {"CHECKBOX", "26x52 13/13"},
        {"CLEAR_BACK", "72x72 68/68"},
        {"COMBO_BUTTON", "18x80 18/20"},
        {"HSLIDER_BACK", "18x88 14/18"},
        {"HSLIDER_GRIP", "11x88 11/22"},
        {"ICONEXIT", "15x56 15/14"},
        {"ICONMAX", "15x56 15/14"},
        {"ICONMIN", "15x56 15/14"},
        {"ICONRESTORE", "15x56 15/14"},
        {"LIST", "36x96 32/8"},
        {"MENU_BACK", "64x64 60/60"},
        {"MENU_BUTTON", "18x24 18/12"},
        {"MENU_ITEM", "48x112 16/16"},
        {"PANEL_GROOVE", "64x64 60/60"},
        {"PANEL_RAISED", "64x64 60/60"},
        {"PANEL_RIDGE", "64x64 60/60"},
        {"PANEL_SUNKEN", "64x64 60/60"},
        {"PROGRESSH", "12x36 8/14"},
        {"PROGRESSV", "36x12 14/8"},
        {"RADIO", "26x52 13/13"},
        {"SCROLL_DOWN", "16x64 16/16"},
        {"SCROLL_HBACK", "18x64 14/12"},
        {"SCROLL_HGRIP", "18x64 14/12"},
        {"SCROLL_HGRIPOVERLAY", "16x64 12/12"},
        {"SCROLL_LEFT", "16x64 16/16"},
        {"SCROLL_RIGHT", "16x64 16/16"},
        {"SCROLL_UP", "16x64 16/16"},
        {"SCROLL_VBACK", "16x64 12/12"},
        {"SCROLL_VGRIP", "16x48 12/8"},
        {"SCROLL_VGRIPOVERLAY", "16x64 12/12"},
        {"SEPARATORH", "12x2 8/2"},
        {"SEPARATORV", "2x12 2/8"},
        {"TAB_BUTTON", "18x72 14/14"},
        {"TAB_WINDOW", "64x64 60/60"},
        {"VSLIDER_BACK", "88x18 18/14"},
        {"VSLIDER_GRIP", "88x11 22/11"},
        {"WINBOTTOM", "30x8 -1/-1"},
        {"WINDOW", "30x30 -1/-1"},
        {"WINGRIP", "30x36 -1/-1"},
        {"WINLEFT", "8x72 -1/-1"},
        {"WINRIGHT", "8x72 -1/-1"},
        {"WINTEXT", "12x17 -1/-1"},
        {"WINTOP", "30x8 -1/-1"},
    };
    // Together with the lookup of every index below, equal counts make the table complete: with
    // distinct names, a bitmap added to or dropped from the skin fails here until its row is
    // changed too.
    ASSERT_EQ(expected.size(), static_cast<size_t>(VNX::SKIN_BITMAP_COUNT));
    for (int i = 0; i < VNX::SKIN_BITMAP_COUNT; ++i) {
        Drawing d(i, colors);
        // Must stop the test, since the lines below read through the pointer.
        ASSERT_NE(d.bmp.bmp, nullptr) << i;
        EXPECT_TRUE(d.bmp.owned);
        EXPECT_EQ(d.bmp.type, VNX::BITMAP_MEMORY);
        EXPECT_EQ(bitmap_color_depth(d.bmp.bmp), 32);
        // All four numbers go into one string so that a mismatch prints the whole geometry at
        // once. BUTTON, 18 wide with four 18-row frames and 14 of thickness both ways, becomes
        // "18x72 14/14".
        std::string got = std::to_string(d.bmp.bmp->w) + "x" + std::to_string(d.bmp.bmp->h) + " " +
                          std::to_string(d.bmp.GetThickX()) + "/" +
                          std::to_string(d.bmp.GetThickY());
        auto it = expected.find(VNX::skinBitmapNames[i]);
        // Fatal because the next line dereferences the iterator, which is end() for a name not in
        // the table.
        ASSERT_NE(it, expected.end()) << VNX::skinBitmapNames[i];
        EXPECT_EQ(got, it->second) << VNX::skinBitmapNames[i];
    }
}

TEST_F(DefaultSkinTest, ButtonFramesAreRaisedExceptThePressedOne)
{
    // Four frames of 18 rows are stacked, so frame k starts at y = 18 * k. The light edge takes
    // the top right and bottom left corners of the sunken frame: row 18 ends in W and row 35 is W
    // throughout.
    Rows button = PictureOf(VNX::BUTTON);
    // Frame 1 (y 18-35) is sunken: the dark edge at the top left.
    EXPECT_EQ(Cut(button, 0, 18, 17, 21), (Rows{
                                              "bbbbbbbbbbbbbbbbbW",
                                              "bSSSSSSSSSSSSSSSaW",
                                              "bSGGGGGGGGGGGGGGaW",
                                              "bSGGGGGGGGGGGGGGaW",
                                          }));
    EXPECT_EQ(Cut(button, 0, 33, 17, 35), (Rows{
                                              "bSGGGGGGGGGGGGGGaW",
                                              "baaaaaaaaaaaaaaaaW",
                                              "WWWWWWWWWWWWWWWWWW",
                                          }));
    // Frames 0, 2 and 3 are raised and filled deselect, face and focus.
    for (int k : {0, 2, 3}) {
        // The letters are indexed by the frame number itself. The G of frame 1 is never picked in
        // this loop but keeps the others in their places: k = 2 gives F.
        const char fill = "EGFO"[k];
        // Raised means the lighter lines are at the top left: 'a' outside, W inside, and the fill
        // from the third pixel on. The frame's last row is solid S, at y = 71 for k = 3.
        EXPECT_EQ(Cut(button, 0, 18 * k, 3, 18 * k + 2),
                  (Rows{"aaaa", "aWWW", std::string("aW") + fill + fill}))
            << k;
        EXPECT_EQ(button[18 * k + 17], std::string(18, 'S')) << k;
    }
}

TEST_F(DefaultSkinTest, CheckBoxCrossOnlyInTheOnColumnAndGreyWhenDisabled)
{
    Rows box = PictureOf(VNX::CHECKBOX);
    Bitmap reference(26, 52);
    // A new Allegro bitmap holds undefined pixels, so it is cleared first; a stray pixel in the
    // font colour would count as part of the cross.
    clear_to_color(reference, Color::magenta);
    // The cells are 13 x 13 and the "on" ones start at x = 13, so the centre is 13 + 6 = 19 across
    // and 13 * k + 6 down. The shape comes from DrawCross itself: this test checks where the cross
    // is and its colour, not its outline.
    for (int k = 0; k < 4; ++k)
        reference.DrawCross(19, 13 * k + 6, 6, colors[VNX::COLOR_FONTFACE]);
    Rows cross = Picture(reference, legend);
    for (int k = 0; k < 4; ++k) {
        const char fill = "KGFO"[k];
        const char glyph = k == 2 ? 'D' : 'T';
        // Every pixel of both cells is visited, and outside the reference cross the glyph colour
        // must not occur at all. That is what shows the left cell has no cross and the right one
        // no extra pixels.
        for (int y = 13 * k; y < 13 * k + 13; ++y) {
            for (int x = 0; x < 26; ++x) {
                bool inCross = cross[y][x] == 'T';
                if (inCross)
                    EXPECT_EQ(box[y][x], glyph) << x << "," << y;
                else
                    EXPECT_NE(box[y][x], glyph) << x << "," << y;
            }
        }
        // Both cells sunken, filled by state.
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(box[13 * k][13 * c], 'b');
            EXPECT_EQ(box[13 * k + 12][13 * c + 12], 'W');
            // Offset 2 is the first pixel inside the two-pixel bevel, and the cross does not cover
            // it, so it shows the state's fill: K, G, F or O for frames 0 to 3.
            EXPECT_EQ(box[13 * k + 2][13 * c + 2], fill) << k << "," << c;
        }
    }
    reference.Destroy();
}

TEST_F(DefaultSkinTest, ScrollArrowMovesWhenPressedAndGreysWhenDisabled)
{
    Rows down = PictureOf(VNX::SCROLL_DOWN);
    // Frames are 16 rows high. In frame 0 the arrow's widest row is y = 6 with x from 4 to 10.
    EXPECT_EQ(Cut(down, 3, 5, 12, 10), (Rows{
                                           "EEEEEEEEEE",
                                           "ETTTTTTTEE",
                                           "EETTTTTEEE",
                                           "EEETTTEEEE",
                                           "EEEETEEEEE",
                                           "EEEEEEEEEE",
                                       }));
    // The pressed frame starts at y = 16. Its widest row is y = 23, row 7 of the frame, with x
    // from 5 to 11: one pixel right and one down from frame 0.
    EXPECT_EQ(Cut(down, 3, 22, 12, 27), (Rows{
                                            "GGGGGGGGGG",
                                            "GGTTTTTTTG",
                                            "GGGTTTTTGG",
                                            "GGGGTTTGGG",
                                            "GGGGGTGGGG",
                                            "GGGGGGGGGG",
                                        }));
    // The disabled frame starts at y = 32, and y = 38 is row 6 again with x from 4, so only the
    // pressed arrow is shifted.
    EXPECT_EQ(Cut(down, 4, 38, 10, 41), (Rows{"DDDDDDD", "FDDDDDF", "FFDDDFF", "FFFDFFF"}));
    // The disabled frame's bevel is flat.
    EXPECT_EQ(down[32].substr(0, 3), "SSS");
    // Two rows of S at the top left and S again at the bottom right: a raised frame would have 'a'
    // and W at the top, a sunken one W at the end.
    EXPECT_EQ(down[33].substr(0, 3), "SSS");
    EXPECT_EQ(down[47].substr(13, 3), "SSS");

    Rows left = PictureOf(VNX::SCROLL_LEFT);
    EXPECT_EQ(Cut(left, 5, 4, 8, 10), (Rows{
                                          "EEET",
                                          "EETT",
                                          "ETTT",
                                          "TTTT",
                                          "ETTT",
                                          "EETT",
                                          "EEET",
                                      }));
    Rows right = PictureOf(VNX::SCROLL_RIGHT);
    // Taken from the pressed frame, rows 5 to 7: the upper part of the arrow, down to the row
    // before its tip. The cut for the up arrow below is from the focus frame, at y = 48 + 6, and
    // is not shifted.
    EXPECT_EQ(Cut(right, 7, 21, 10, 23), (Rows{"TGGG", "TTGG", "TTTG"}));
    Rows up = PictureOf(VNX::SCROLL_UP);
    EXPECT_EQ(Cut(up, 4, 54, 10, 57), (Rows{"OOOTOOO", "OOTTTOO", "OTTTTTO", "TTTTTTT"}));
}

// 'M' is magenta, Allegro's mask colour at 32 bits, so a bitmap made of nothing else draws nothing
// in a masked blit.
TEST_F(DefaultSkinTest, TransparentAndPlainBitmapsAreOneColour)
{
    const struct
    {
        int index;
        char colour;
    } cases[] = {
        {VNX::SCROLL_HGRIPOVERLAY, 'M'}, {VNX::SCROLL_VGRIPOVERLAY, 'M'}, {VNX::WINTEXT, 'M'},
        {VNX::SCROLL_HBACK, 'F'},        {VNX::SCROLL_VBACK, 'F'},        {VNX::WINDOW, 'F'},
        {VNX::CLEAR_BACK, 'B'},
    };
    for (const auto& c : cases) {
        // The letter is repeated to the row's own length, so no size is stated here; the size
        // table in the first test holds it.
        for (const std::string& row : PictureOf(c.index))
            ASSERT_EQ(row, std::string(row.size(), c.colour)) << VNX::skinBitmapNames[c.index];
    }
}

// Whole pictures are compared, size included. The pixel table in the next test leaves out
// PANEL_RAISED, TAB_WINDOW and ICONRESTORE, which are covered through MENU_BACK and ICONMAX here;
// if one gets its own drawing, it needs rows there.
TEST_F(DefaultSkinTest, SharedDrawings)
{
    EXPECT_EQ(PictureOf(VNX::PANEL_RAISED), PictureOf(VNX::MENU_BACK));
    EXPECT_EQ(PictureOf(VNX::TAB_WINDOW), PictureOf(VNX::MENU_BACK));
    EXPECT_EQ(PictureOf(VNX::ICONRESTORE), PictureOf(VNX::ICONMAX));
}

TEST_F(DefaultSkinTest, SelectedPixelsOfEveryOtherBitmap)
{
    // Coordinates are those of the whole bitmap, so the frame has to be worked out from y, or from
    // x for strips laid out sideways. RADIO at 19,32 is the right cell of row 2, since 32 = 2 * 13
    // + 6: the centre of the disabled dot, hence D. TAB_BUTTON has 18-row frames: the last row is
    // W in frames 0, 2 and 3 (y 17, 53, 71) but F in frame 1 (y 35), where the tab has no bottom
    // line.
    const struct
    {
        int index, x, y;
        char colour;
    } cases[] = {
        // Group box: rows 0-2 stay face (the title sits there), double line.
        {VNX::BOX, 30, 1, 'F'},
        {VNX::BOX, 0, 3, 'S'},
        {VNX::BOX, 1, 4, 'W'},
        {VNX::BOX, 62, 62, 'S'},
        {VNX::BOX, 63, 63, 'W'},
        {VNX::BOX, 30, 30, 'F'},
        {VNX::BOX_SHADDOW, 63, 0, 'F'},
        {VNX::BOX_SHADDOW, 63, 1, 'k'},
        {VNX::BOX_SHADDOW, 1, 63, 'k'},
        {VNX::BOX_SHADDOW, 62, 62, 'S'},
        {VNX::COMBO_BUTTON, 0, 0, 'M'},
        {VNX::COMBO_BUTTON, 4, 9, 'T'},
        {VNX::COMBO_BUTTON, 7, 12, 'T'},
        {VNX::COMBO_BUTTON, 5, 29, 'T'},
        {VNX::COMBO_BUTTON, 4, 49, 'D'},
        {VNX::COMBO_BUTTON, 4, 69, 'T'},
        {VNX::HSLIDER_BACK, 5, 0, 'F'},
        {VNX::HSLIDER_BACK, 5, 9, 'b'},
        {VNX::HSLIDER_BACK, 5, 10, 'S'},
        {VNX::HSLIDER_BACK, 5, 11, 'a'},
        {VNX::HSLIDER_BACK, 5, 12, 'W'},
        {VNX::HSLIDER_BACK, 5, 75, 'b'},
        {VNX::HSLIDER_GRIP, 5, 5, 'E'},
        {VNX::HSLIDER_GRIP, 0, 22, 'b'},
        {VNX::HSLIDER_GRIP, 5, 27, 'G'},
        {VNX::HSLIDER_GRIP, 5, 71, 'O'},
        {VNX::ICONEXIT, 0, 14, 'b'},
        {VNX::ICONEXIT, 14, 27, 'W'},
        {VNX::ICONEXIT, 7, 7, 'T'},
        {VNX::ICONEXIT, 7, 21, 'T'},
        {VNX::ICONEXIT, 7, 35, 'D'},
        {VNX::ICONEXIT, 4, 4, 'T'},
        {VNX::ICONMAX, 3, 3, 'T'},
        {VNX::ICONMAX, 10, 10, 'T'},
        {VNX::ICONMAX, 6, 4, 'T'},
        {VNX::ICONMAX, 6, 5, 'F'},
        {VNX::ICONMAX, 6, 31, 'D'},
        {VNX::ICONMIN, 3, 3, 'F'},
        {VNX::ICONMIN, 3, 9, 'T'},
        {VNX::ICONMIN, 10, 10, 'T'},
        {VNX::ICONMIN, 6, 37, 'D'},
        {VNX::LIST, 0, 0, 'K'},
        {VNX::LIST, 35, 12, 'F'},
        {VNX::LIST, 0, 24, 'K'},
        {VNX::LIST, 0, 47, 'F'},
        {VNX::LIST, 0, 48, 'G'},
        {VNX::LIST, 0, 71, 'G'},
        {VNX::LIST, 0, 72, 'F'},
        {VNX::LIST, 35, 95, 'F'},
        {VNX::MENU_BACK, 0, 0, 'a'},
        {VNX::MENU_BACK, 63, 63, 'S'},
        {VNX::MENU_BACK, 30, 30, 'F'},
        {VNX::MENU_BUTTON, 0, 0, 'E'},
        {VNX::MENU_BUTTON, 17, 12, 'G'},
        {VNX::MENU_ITEM, 0, 16, 'F'},
        {VNX::MENU_ITEM, 2, 18, 'G'},
        {VNX::MENU_ITEM, 4, 38, 'S'},
        {VNX::MENU_ITEM, 43, 39, 'W'},
        {VNX::MENU_ITEM, 4, 37, 'F'},
        {VNX::MENU_ITEM, 40, 59, 'T'},
        {VNX::MENU_ITEM, 43, 56, 'T'},
        {VNX::MENU_ITEM, 40, 69, 'K'},
        {VNX::MENU_ITEM, 2, 66, 'G'},
        {VNX::MENU_ITEM, 5, 87, 'T'},
        {VNX::MENU_ITEM, 11, 85, 'T'},
        {VNX::MENU_ITEM, 5, 103, 'K'},
        {VNX::PANEL_GROOVE, 0, 0, 'W'},
        {VNX::PANEL_GROOVE, 1, 1, 'S'},
        {VNX::PANEL_GROOVE, 62, 62, 'W'},
        {VNX::PANEL_GROOVE, 63, 63, 'S'},
        {VNX::PANEL_RIDGE, 0, 0, 'S'},
        {VNX::PANEL_RIDGE, 1, 1, 'W'},
        {VNX::PANEL_RIDGE, 63, 63, 'W'},
        {VNX::PANEL_SUNKEN, 0, 0, 'b'},
        {VNX::PANEL_SUNKEN, 30, 30, 'K'},
        {VNX::PANEL_SUNKEN, 63, 63, 'W'},
        {VNX::PROGRESSH, 0, 0, 'b'},
        {VNX::PROGRESSH, 5, 5, 'F'},
        {VNX::PROGRESSH, 11, 17, 'W'},
        {VNX::PROGRESSH, 1, 19, 'M'},
        {VNX::PROGRESSH, 2, 20, 'G'},
        {VNX::PROGRESSH, 10, 33, 'G'},
        {VNX::PROGRESSH, 11, 35, 'M'},
        {VNX::PROGRESSV, 0, 0, 'b'},
        {VNX::PROGRESSV, 17, 11, 'W'},
        {VNX::PROGRESSV, 19, 1, 'M'},
        {VNX::PROGRESSV, 20, 2, 'G'},
        {VNX::PROGRESSV, 34, 9, 'G'},
        {VNX::PROGRESSV, 35, 11, 'M'},
        {VNX::RADIO, 0, 0, 'F'},
        {VNX::RADIO, 6, 6, 'K'},
        {VNX::RADIO, 19, 6, 'T'},
        {VNX::RADIO, 21, 6, 'T'},
        {VNX::RADIO, 17, 6, 'T'},
        {VNX::RADIO, 6, 19, 'G'},
        {VNX::RADIO, 16, 19, 'G'},
        {VNX::RADIO, 19, 32, 'D'},
        {VNX::RADIO, 6, 32, 'F'},
        {VNX::RADIO, 19, 45, 'T'},
        {VNX::RADIO, 6, 0, 'b'},
        {VNX::RADIO, 6, 12, 'W'},
        {VNX::SCROLL_HGRIP, 0, 0, 'a'},
        {VNX::SCROLL_HGRIP, 9, 8, 'E'},
        {VNX::SCROLL_HGRIP, 0, 16, 'b'},
        {VNX::SCROLL_HGRIP, 0, 32, 'S'},
        {VNX::SCROLL_HGRIP, 9, 40, 'F'},
        {VNX::SCROLL_HGRIP, 9, 56, 'G'},
        {VNX::SCROLL_VGRIP, 8, 6, 'E'},
        {VNX::SCROLL_VGRIP, 8, 18, 'G'},
        {VNX::SCROLL_VGRIP, 0, 24, 'S'},
        {VNX::SCROLL_VGRIP, 8, 30, 'F'},
        {VNX::SCROLL_VGRIP, 8, 42, 'G'},
        {VNX::SCROLL_VGRIP, 15, 47, 'S'},
        {VNX::SEPARATORH, 0, 0, 'S'},
        {VNX::SEPARATORH, 11, 0, 'S'},
        {VNX::SEPARATORH, 0, 1, 'W'},
        {VNX::SEPARATORV, 0, 11, 'S'},
        {VNX::SEPARATORV, 1, 0, 'W'},
        {VNX::TAB_BUTTON, 0, 0, 'a'},
        {VNX::TAB_BUTTON, 8, 17, 'W'},
        {VNX::TAB_BUTTON, 0, 17, 'M'},
        {VNX::TAB_BUTTON, 17, 17, 'M'},
        {VNX::TAB_BUTTON, 8, 35, 'F'},
        {VNX::TAB_BUTTON, 0, 35, 'M'},
        {VNX::TAB_BUTTON, 17, 35, 'M'},
        {VNX::TAB_BUTTON, 0, 36, 'a'},
        {VNX::TAB_BUTTON, 8, 53, 'W'},
        {VNX::TAB_BUTTON, 0, 53, 'M'},
        {VNX::TAB_BUTTON, 8, 71, 'W'},
        {VNX::TAB_BUTTON, 17, 71, 'M'},
        {VNX::TAB_BUTTON, 8, 60, 'F'},
        {VNX::VSLIDER_BACK, 0, 0, 'F'},
        {VNX::VSLIDER_BACK, 9, 0, 'b'},
        {VNX::VSLIDER_BACK, 12, 17, 'W'},
        {VNX::VSLIDER_BACK, 75, 5, 'b'},
        {VNX::VSLIDER_BACK, 77, 5, 'a'},
        {VNX::VSLIDER_GRIP, 11, 5, 'E'},
        {VNX::VSLIDER_GRIP, 22, 0, 'b'},
        {VNX::VSLIDER_GRIP, 33, 5, 'G'},
        {VNX::VSLIDER_GRIP, 55, 5, 'F'},
        {VNX::VSLIDER_GRIP, 77, 5, 'O'},
        {VNX::WINGRIP, 0, 0, 'G'},
        {VNX::WINGRIP, 29, 17, 'G'},
        {VNX::WINGRIP, 0, 18, 'S'},
        {VNX::WINGRIP, 29, 35, 'S'},
    };
    // Keeps one picture per index, so a bitmap with many rows in the table is drawn once. The rows
    // may stand in any order.
    std::map<int, Rows> pictures;
    for (const auto& c : cases) {
        if (!pictures.count(c.index))
            pictures[c.index] = PictureOf(c.index);
        // The table gives x before y, but a picture is a list of rows, so y is the first index.
        EXPECT_EQ(pictures[c.index][c.y][c.x], c.colour)
            << VNX::skinBitmapNames[c.index] << " at " << c.x << "," << c.y;
    }
}

TEST_F(DefaultSkinTest, WindowBorderHalvesShowTheSameEdge)
{
    // Two frames each: the light side outside for the top and left pieces,
    // the dark side outside for the bottom and right ones.
    Rows top = PictureOf(VNX::WINTOP);
    // The frames of the top and bottom pieces are 4 rows high and stacked, so one column runs
    // through both. Column 5 is away from the ends.
    EXPECT_EQ(Cut(top, 5, 0, 5, 7), (Rows{"a", "W", "F", "F", "a", "W", "F", "F"}));
    Rows bottom = PictureOf(VNX::WINBOTTOM);
    EXPECT_EQ(Cut(bottom, 5, 0, 5, 7), (Rows{"F", "F", "b", "S", "F", "F", "b", "S"}));
    // The side pieces have their frames next to each other, 4 columns each, so here a single row
    // crosses both.
    EXPECT_EQ(PictureOf(VNX::WINLEFT)[10], "aWFFaWFF");
    EXPECT_EQ(PictureOf(VNX::WINRIGHT)[10], "FFbSFFbS");
}

TEST_F(DefaultSkinTest, ANewFaceColourRecoloursEveryFacePixel)
{
    Color recoloured[VNX::SKIN_COLOR_COUNT];
    for (int i = 0; i < VNX::SKIN_COLOR_COUNT; ++i)
        recoloured[i] = colors[i];
    // This colour is in none of the ten and is neither blend, so a recoloured pixel can't be
    // mistaken for another. The blends come from shad1 and shad2 and must stay as they are.
    recoloured[VNX::COLOR_FACE] = makecol(10, 200, 30);
    int facePixels = 0;
    for (int i = 0; i < VNX::SKIN_BITMAP_COUNT; ++i) {
        // Both drawings live until the end of the pass; the two BITMAP pointers below only borrow
        // from them.
        Drawing before(i, colors), after(i, recoloured);
        BITMAP* a = before.bmp;
        BITMAP* b = after.bmp;
        for (int y = 0; y < a->h; ++y) {
            for (int x = 0; x < a->w; ++x) {
                // The second bitmap is read with the size of the first. Should it be smaller,
                // getpixel gives -1 outside it, which matches no expected colour.
                int p = getpixel(a, x, y), q = getpixel(b, x, y);
                // Works only because no other skin colour equals the face grey 200: a shared value
                // would demand the new colour from pixels drawn for something else.
                if (p == colors[VNX::COLOR_FACE]) {
                    ++facePixels;
                    ASSERT_EQ(q, recoloured[VNX::COLOR_FACE])
                        << VNX::skinBitmapNames[i] << " " << x << "," << y;
                } else {
                    ASSERT_EQ(q, p) << VNX::skinBitmapNames[i] << " " << x << "," << y;
                }
            }
        }
    }
    // Guards against passing with nothing compared, as when no pixel matches the face colour at
    // all. The plain face of SCROLL_VBACK alone gives 16 * 64 = 1024.
    EXPECT_GT(facePixels, 1000);
}

TEST_F(DefaultSkinTest, IndexOutsideTheSkinBitmapsChangesNothing)
{
    Bitmap b(3, 3);
    // Kept only to compare addresses; the handle still owns the bitmap.
    BITMAP* held = b.bmp;
    // One below the range, the first index past it, and one far beyond. The width is checked as
    // well as the address, since a new bitmap could be given the old address, and no skin bitmap
    // is 3 pixels wide.
    for (int i : {-1, VNX::SKIN_BITMAP_COUNT, 1000}) {
        VNX::DrawDefaultBitmap(b, i, colors);
        EXPECT_EQ(b.bmp, held);
        EXPECT_EQ(b.bmp->w, 3);
    }
}

TEST_F(DefaultSkinTest, RedrawingReplacesTheBitmap)
{
    // Drawing again releases the old bitmap: under the sanitizers a leak
    // here fails the run.
    Bitmap b;
    // The first round draws into an empty handle, the next two into one that already holds a
    // bitmap. Each must leave the handle as owner, or the bitmap of that round would not be
    // released by the next one or at the end of the test.
    for (int round = 0; round < 3; ++round) {
        VNX::DrawDefaultBitmap(b, VNX::BUTTON, colors);
        ASSERT_NE(b.bmp, nullptr);
        EXPECT_TRUE(b.owned);
    }
}
