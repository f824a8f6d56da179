// Check boxes headless, with the built-in skin and the 8x8 font: the skin
// set-up that makes them toggle buttons, checking by click and key, the
// cell drawn per state, the layout of box and caption, and a check box
// without a caption.
#include "toolkit/widgets/button.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/skin.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/widget_fixtures.h"
#include "tests/support/widgetset_fixtures.h"

#include <allegro.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
using namespace widgetsettest;
using VNX::CheckBox;
namespace WF = VNX::WidgetFlag;

namespace {

// The built-in CHECKBOX bitmap: 2 x 4 cells of 13 x 13.
const int CELL = 13;

// The fixture places a 60 x 16 check box in a recording dialog and is built anew for each test, so
// changed skin colours and bitmaps stay within one test. Clicks are sent by calling the handlers,
// and drawing goes to a canvas of the box's own size, with (0, 0) as its top left corner.
class CheckBoxTest : public testing::Test
{
protected:
    TestScreen screen{64, 48};
    BuiltinSkin skin;
    RecordingDialog root;
    CheckBox box;
    int red = makecol(255, 0, 0);

    void SetUp() override
    {
        root.Add(&box);
        box.Setup(2, 2, 60, 16, 'c', 0, "&Cap");
        // Has to follow Setup: this call turns on Toggle, without which a click would not leave
        // the box checked.
        box.MsgInitSkin();
        // Leaves just the reports of the test itself to be counted.
        root.reports.clear();
    }

    // Takes any arguments of the report, and counts from the last time the list was cleared.
    int Activations() const
    {
        int n = 0;
        for (const ReceivedReport& r : root.reports)
            if (r.sender == &box && r.msg == VNX::MSG_ACTIVATE)
                ++n;
        return n;
    }

    // Black removes the picture of the case before, so what a test finds on the canvas comes from
    // this one drawing.
    void Draw(VNX::Bitmap& canvas)
    {
        clear_to_color(canvas, makecol(0, 0, 0));
        box.Draw(canvas);
    }
};

TEST_F(CheckBoxTest, SkinSetUpMakesAToggleButtonDrawnFromCheckbox)
{
    VNX::Skin* s = skin.skin;
    const int green = makecol(0, 255, 0), blue = makecol(0, 0, 255);
    // The two styles get different colours, so the font colour shows which of them the set-up has
    // read.
    for (int k = 0; k < VNX::STATE_COUNT; ++k) {
        s->styleColor[VNX::STYLE_CHECKBOX][k] = green;
        s->styleColor[VNX::STYLE_BUTTON][k] = blue;
    }
    // One box leaves everything to the skin, and the other two each bring one value of their own
    // that has to survive.
    CheckBox fresh, ownBitmap, ownBackground;
    for (CheckBox* c : {&fresh, &ownBitmap, &ownBackground}) {
        root.Add(c);
        // AutoRepeat and AutoSize are asked for on purpose, to show that the skin set-up takes
        // them away again.
        c->Setup(0, 0, 40, 13, 0, WF::AutoRepeat | WF::AutoSize, "x");
    }
    // Set before MsgInitSkin, because the test is about which values that call leaves alone.
    ownBitmap.SetBitmap(100);
    ownBackground.SetTextBackground(red);
    for (CheckBox* c : {&fresh, &ownBitmap, &ownBackground})
        c->MsgInitSkin();

    EXPECT_TRUE(fresh.TestFlag(WF::Toggle));
    EXPECT_FALSE(fresh.TestFlag(WF::AutoRepeat));
    EXPECT_FALSE(fresh.TestFlag(WF::AutoSize));
    EXPECT_EQ(fresh.GetBitmapIndex(), VNX::CHECKBOX);
    EXPECT_EQ(ownBitmap.GetBitmapIndex(), 100);
    EXPECT_EQ(fresh.GetTextBackground().value, s->color[VNX::COLOR_FACE].value);
    EXPECT_EQ(ownBackground.GetTextBackground().value, red);
    for (int k = 0; k < VNX::STATE_COUNT; ++k)
        EXPECT_EQ(fresh.GetFontColor(k).value, green) << "the check box style, state " << k;
}

TEST_F(CheckBoxTest, ClicksAndKeysFlipTheCheckAndReportEachTime)
{
    box.MsgGotMouse();
    box.MsgLPress();
    // The check flips on the press, while the report waits for the release.
    EXPECT_TRUE(box.Selected()) << "checked while held";
    box.MsgLRelease();
    EXPECT_TRUE(box.Selected());
    EXPECT_EQ(Activations(), 1);
    // The pointer has not left since MsgGotMouse, so the second click needs no new one.
    box.MsgLPress();
    box.MsgLRelease();
    EXPECT_FALSE(box.Selected());
    EXPECT_EQ(Activations(), 2);

    box.MsgKey();
    // Asks the box for its press time, so the loop holds at any logic rate. The report comes with
    // the last of these ticks.
    for (int t = 0; t < box.KeyPressTicks(); ++t)
        box.MsgTick();
    EXPECT_TRUE(box.Selected());
    EXPECT_EQ(Activations(), 3);
}

// The column is the check and the row is the state: 0 normal, 1 pressed, 2 disabled, 3 focused.
// Disabled wins over pressed, so a disabled box that is checked and pressed uses column 1, row 2,
// which starts at (13, 26) in the bitmap.
TEST_F(CheckBoxTest, DrawsTheCellOfItsCheckAndState)
{
    struct Case
    {
        const char* name;
        int flags;
        int column, row;
    };
    // The row follows the press, not the check.
    const Case cases[] = {
        {"unchecked", 0, 0, 0},
        {"checked", WF::Selected, 1, 0},
        {"pressed while checking", WF::Selected | WF::Pressed, 1, 1},
        {"pressed while unchecking", WF::Pressed, 0, 1},
        {"disabled and checked", WF::Disabled | WF::Selected | WF::Pressed, 1, 2},
        {"focused", WF::GotFocus, 0, 3},
        {"focused and checked", WF::GotFocus | WF::Selected, 1, 3},
    };
    // The built-in colours fill the pressed and the focused rows alike.
    skin.skin->color[VNX::COLOR_FOCUS] = VNX::Color(makecol(200, 100, 0));
    // Draws the bitmap again with the new focus colour. The pointer is fetched afterwards, so the
    // comparison uses the recoloured cells.
    skin.skin->CreateDefaultBitmap(VNX::CHECKBOX);
    BITMAP* cells = skin.skin->GetBitmap(VNX::CHECKBOX).bmp;
    ASSERT_TRUE(cells);
    ASSERT_EQ(cells->w, 2 * CELL);
    ASSERT_EQ(cells->h, 4 * CELL);
    VNX::Bitmap canvas(60, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box.ClearFlag(WF::Selected | WF::Pressed | WF::Disabled | WF::GotFocus);
        box.SetFlag(c.flags);
        Draw(canvas);
        // Just one of the eight cells may match, so the test also fails when two cells look the
        // same.
        for (int col = 0; col < 2; ++col)
            for (int row = 0; row < 4; ++row)
                EXPECT_EQ(
                    DifferingPixels(canvas, 0, 0, cells, CELL * col, CELL * row, CELL, CELL) == 0,
                    col == c.column && row == c.row)
                    << "cell " << col << ", " << row;
    }
}

TEST_F(CheckBoxTest, BoxAndCaptionArePlacedByCellAndFontHeight)
{
    struct Case
    {
        const char* name;
        int cellW, cellH;
        int boxY;
        int textX, textY;
    };
    // Caption x = cell height + 4; a cell taller than the font centres the
    // caption on it, a font taller than the cell centres the box on it.
    const Case cases[] = {
        {"built-in cell 13 x 13", CELL, CELL, 0, 17, 2},
        {"cell 4 x 4", 4, 4, 2, 8, 1},
        {"cell as high as the font", 6, 8, 0, 12, 1},
        {"narrow cell 3 x 12", 3, 12, 0, 16, 2},
    };
    for (int k = 0; k < VNX::STATE_COUNT; ++k)
        box.SetFontColor(red, -1, k);
    const int back = makecol(1, 2, 3), mark = makecol(9, 9, 9);
    box.SetTextBackground(back);
    skin.skin->dottedRect = 0;
    VNX::Bitmap canvas(60, 16);
    // With the 8-pixel font, a 13-high cell puts the text at y = (13 - 8) / 2 = 2, and a 4-high
    // cell puts the box at y = (8 - 4) / 2 = 2 with the text at 1. The 3 x 12 cell shows that the
    // text's x comes from the height: 12 + 4 = 16, not 3 + 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two columns by four rows of the case's cell size, the layout from which the box works
        // out its cell.
        VNX::Bitmap cells(2 * c.cellW, 4 * c.cellH);
        // All the cells are one colour, so the comparison tests the place and size of the box,
        // whatever its state.
        clear_to_color(cells, mark);
        skin.skin->SetBitmap(cells, 100, true);
        box.SetBitmap(100);
        Draw(canvas);
        EXPECT_EQ(ColourMask(canvas, red), CaptionAt(60, 16, "&Cap", c.textX, c.textY));
        EXPECT_EQ(DifferingPixels(canvas, 0, c.boxY, cells, 0, 0, c.cellW, c.cellH), 0);
        EXPECT_NE(getpixel(canvas, 0, c.boxY + c.cellH), mark) << "the cell ends there";
        // The far corner lies outside both cell and caption. Draw left it black, so this colour
        // comes from the check box itself.
        EXPECT_EQ(getpixel(canvas, 59, 15), back) << "the canvas is cleared to the background";
    }
}

TEST_F(CheckBoxTest, FocusRectangleSurroundsTheCaption)
{
    for (int k = 0; k < VNX::STATE_COUNT; ++k)
        box.SetFontColor(red, -1, k);
    box.SetFlag(WF::GotFocus);
    VNX::Bitmap canvas(60, 16);
    Draw(canvas);
    // From (17 - 2, 2 - 1) to (17 + 24 + 2, 2 + 8): "Cap" is 24 wide.
    EXPECT_EQ(getpixel(canvas, 15, 1), red);
    // 28 pixels from the left edge at 15, an even distance like the other points on the rectangle.
    // The caption covers x from 17 to 40, so it cannot be what is red here.
    EXPECT_EQ(getpixel(canvas, 43, 1), red);
    EXPECT_EQ(getpixel(canvas, 15, 9), red);
    EXPECT_NE(getpixel(canvas, 14, 1), red);
    EXPECT_NE(getpixel(canvas, 45, 1), red);
}

// A check box is expected to have a caption; one without is drawn as a
// box with an empty caption.
TEST_F(CheckBoxTest, WithoutCaptionDrawsTheBoxAndAnEmptyFocusRectangle)
{
    // The focus rectangle takes the font colour too, so red marks it even with no text to draw.
    for (int k = 0; k < VNX::STATE_COUNT; ++k)
        box.SetFontColor(red, -1, k);
    box.SetText(nullptr);
    box.SetFlag(WF::GotFocus | WF::Selected);
    VNX::Bitmap canvas(60, 16);
    Draw(canvas);
    BITMAP* cells = skin.skin->GetBitmap(VNX::CHECKBOX).bmp;
    // Checked and focused is column 1, row 3, so the source starts at (13, 39). The rectangle
    // begins at x = 15 and leaves the cell untouched.
    EXPECT_EQ(DifferingPixels(canvas, 0, 0, cells, CELL, 3 * CELL, CELL, CELL), 0);
    // The rectangle of an empty caption: (15, 1) to (19, 10).
    EXPECT_EQ(getpixel(canvas, 15, 1), red);
    EXPECT_EQ(getpixel(canvas, 19, 1), red);
    EXPECT_NE(getpixel(canvas, 21, 1), red);
    // The point lies where the caption "Cap" would have been, and shows plain background.
    EXPECT_EQ(getpixel(canvas, 30, 5), skin.skin->color[VNX::COLOR_FACE].value);
}

} // namespace
