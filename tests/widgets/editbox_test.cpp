// Edit box headless: the buffer setters, the cursor setter and selection,
// mouse selection and double click, scrolling, and the drawing of text,
// selection and caret by pixels with the 8x8 font.
#include "toolkit/widgets/editbox.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/cursor.h"
#include "toolkit/core/mouse.h"
#include "toolkit/core/skin.h"

#include "tests/support/editbox_fixture.h"
#include "tests/support/pixels.h"
#include "tests/support/widget_fixtures.h"

#include <allegro.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;

namespace {

TEST_F(EditBoxTest, BufferSetterTakesTheLargerOfMaximumAndText)
{
    // The first two fields go into SetTextBuffer and the last two are what the box must hold
    // afterwards.
    struct Row
    {
        const char* text;
        int max;
        int maxLength;
        const char* stored;
    };
    // When neither the text nor the argument gives a positive maximum, the default of 256 applies,
    // so an empty text with -5 ends at 256. Otherwise the larger one wins: "abc" with 1 gives 3,
    // with 10 gives 10. The last row is five bytes but three characters, and its maximum of 3
    // shows that the count is in characters.
    const Row rows[] = {
        {nullptr, 0, 256, ""}, {"", -5, 256, ""},
        {"abc", 1, 3, "abc"},  {"abc", 10, 10, "abc"},
        {"abc", 0, 3, "abc"},  {"\xc3\xa9t\xc3\xa9", 2, 3, "\xc3\xa9t\xc3\xa9"},
    };
    for (const Row& r : rows) {
        box.SetTextBuffer(r.text, r.max);
        EXPECT_EQ(box.GetMaxLength(), r.maxLength) << r.max;
        EXPECT_EQ(Text(), r.stored);
        // ustrlen counts characters, so the last row expects a cursor of 3 although its text takes
        // five bytes. A cursor kept in bytes would fail only there.
        EXPECT_EQ(box.cursor, ustrlen(r.stored)) << "the cursor goes after the text";
        EXPECT_EQ(box.firstVisible, 0);
        // The buffer must hold six bytes for each allowed character and six more: a maximum of 3
        // needs at least 24 bytes, the default 256 at least 1542. Sizing by the bytes of the
        // present text would leave no room for wider characters entered later.
        EXPECT_GE(box.capacity, static_cast<size_t>(r.maxLength * 6 + 6));
    }
}

TEST_F(EditBoxTest, SetupFallsBackOnTheDefaultMaximum)
{
    // A maximum of -1 together with a three-character text still gives 256, not 3: Setup replaces
    // the negative value before the text length can become the limit.
    box.Setup(1, 2, 80, 16, 0, 0, "abc", -1);
    EXPECT_EQ(box.GetMaxLength(), 256);
    EXPECT_EQ(Text(), "abc");
    EXPECT_EQ(box.W(), 80);
    EXPECT_EQ(box.H(), 16);
}

TEST_F(EditBoxTest, TextSetterCutsToTheMaximumOrMakesANewBuffer)
{
    box.SetText("abcd", 5);
    // Moved off 0 by hand, so that the reset by the next SetText can be seen.
    box.firstVisible = 2;
    // Without a second argument the current maximum of 5 stays in force, and the eight characters
    // are cut to "abcde" with the cursor behind the last one kept.
    box.SetText("abcdefgh");
    EXPECT_EQ(Text(), "abcde");
    EXPECT_EQ(box.cursor, 5);
    EXPECT_EQ(box.firstVisible, 0);
    EXPECT_EQ(box.GetMaxLength(), 5);

    // An explicit maximum takes the other path: the limit becomes the larger of 3 and the text's 8
    // characters, so nothing is cut.
    box.SetText("abcdefgh", 3);
    EXPECT_EQ(Text(), "abcdefgh") << "a new maximum makes room for the whole text";
    EXPECT_EQ(box.GetMaxLength(), 8);
    EXPECT_EQ(box.cursor, 8);

    // Null counts as an empty text, and the cursor must come back from 8 to 0 or it would point
    // past the end.
    box.SetText(nullptr);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(box.cursor, 0);

    // Multi-byte characters are cut by characters.
    box.SetText("\xc3\xa9\xc3\xa9", 2);
    // Three characters of two bytes each against a maximum of 2: four bytes stay. A cut by bytes
    // would keep only the first character.
    box.SetText("\xc3\xa9\xc3\xa9\xc3\xa9");
    EXPECT_EQ(Text(), "\xc3\xa9\xc3\xa9");
}

TEST_F(EditBoxTest, SettersAcceptTheBoxsOwnText)
{
    box.SetText("steer lock", 20);
    // The argument points into the buffer that the setter is about to replace, so the text has to
    // be copied before the old storage is given up or overwritten.
    box.SetTextBuffer(box.GetText(), 20);
    EXPECT_EQ(Text(), "steer lock");
    // Source and destination overlap here: the pointer starts six characters in, after "steer ",
    // and the tail has to move to the front of the same buffer intact.
    box.SetText(box.GetText() + 6);
    EXPECT_EQ(Text(), "lock");
    box.SetText(box.GetText());
    EXPECT_EQ(Text(), "lock");
    // Four characters against a maximum of 3 take the path that makes room for the whole text,
    // again with the box's own buffer as the source.
    box.SetText(box.GetText(), 3);
    EXPECT_EQ(Text(), "lock");
}

TEST_F(EditBoxTest, CursorSetterClampsAndDeselects)
{
    box.SetText("abcdef");
    // The selection is built by hand, flag and indices together, since the cursor setter has to
    // undo both.
    box.SetFlag(VNX::WidgetFlag::Selected);
    box.selStart = 1;
    box.selEnd = 4;
    // 99 lies past the six characters and is pulled back to 6, the position after the last one.
    // That is the highest valid cursor, one more than the last character's index.
    box.SetCursorPos(99);
    EXPECT_EQ(box.cursor, 6);
    EXPECT_FALSE(box.Selected());
    EXPECT_EQ(box.selStart, 0);
    box.SetCursorPos(-3);
    EXPECT_EQ(box.cursor, 0);
}

TEST_F(EditBoxTest, SelectTakesTheWholeTextAndDeselectResetsTheIndices)
{
    box.SetText("abcdef");
    // SetText left the cursor at 6, which is also the end of the coming selection. At 3 it is
    // clear that Select does not move it.
    box.cursor = 3;
    box.Select();
    EXPECT_TRUE(box.Selected());
    EXPECT_EQ(box.selStart, 0);
    EXPECT_EQ(box.selEnd, 6);
    EXPECT_EQ(box.cursor, 3) << "the cursor stays";
    // Select reports to the parent with the double click message, even when it is called directly
    // and no mouse is involved.
    EXPECT_EQ(root.MessagesFrom(&box), std::vector<int>{VNX::MSG_DCLICK});

    // The anchor is given a value other than 0 so that its reset shows. The cursor is still 3 and
    // selEnd still 6 from above.
    box.anchor = 2;
    box.Deselect();
    EXPECT_FALSE(box.Selected());
    // Deselect resets more than the selection: the cursor and the first visible character go to 0
    // as well, so a caller that wants to keep the cursor has to save it first.
    for (int index : {box.cursor, box.firstVisible, box.selStart, box.selEnd, box.anchor})
        EXPECT_EQ(index, 0);
}

TEST_F(EditBoxTest, TakesTheFocusWithoutReporting)
{
    EXPECT_TRUE(box.MsgWantFocus());
    EXPECT_TRUE(root.reports.empty());
}

TEST_F(EditBoxTest, SkinInitialisationTakesTheEditBoxStyle)
{
    VNX::Skin& s = *builtin.skin;
    VNX::EditBox fresh;
    // Set before the skin is applied, to show that MsgInitSkin fills in sounds without overwriting
    // one that was chosen.
    fresh.SetSample(9, VNX::SAMPLE_KEY);
    fresh.SetFontIndex(-1, VNX::STATE_FOCUS);
    // The style's font is changed before MsgInitSkin runs, because the box picks up its indices at
    // that call. The 2 comes back in the font check near the end.
    s.styleFont[VNX::STYLE_EDITBOX][VNX::STATE_FOCUS] = 2;
    root.Add(&fresh);
    // Switched on so that MsgInitSkin has something to clear: an edit box keeps the size it was
    // given.
    fresh.SetFlag(VNX::WidgetFlag::AutoSize);
    fresh.MsgInitSkin();
    EXPECT_EQ(fresh.GetBitmapIndex(), VNX::PANEL_SUNKEN);
    EXPECT_EQ(fresh.GetSampleIndex(VNX::SAMPLE_GOTFOCUS), VNX::SAMPLE_GOTFOCUS);
    EXPECT_EQ(fresh.GetSampleIndex(VNX::SAMPLE_LOSTFOCUS), VNX::SAMPLE_LOSTFOCUS);
    EXPECT_EQ(fresh.GetSampleIndex(VNX::SAMPLE_ACTIVATE), VNX::SAMPLE_ACTIVATE);
    EXPECT_EQ(fresh.GetSampleIndex(VNX::SAMPLE_KEY), 9) << "a set sound stays";
    // The edit box style brings no scroll sound, so this index stays at -1 while the other four
    // are set.
    EXPECT_EQ(fresh.GetSampleIndex(VNX::SAMPLE_SCROLL), -1);
    EXPECT_FALSE(fresh.TestFlag(VNX::WidgetFlag::AutoSize));
    for (int state = 0; state < VNX::STATE_COUNT; ++state)
        EXPECT_EQ(fresh.GetFontColor(state), s.styleColor[VNX::STYLE_EDITBOX][state]);
    EXPECT_EQ(fresh.GetFontIndex(VNX::STATE_FOCUS), 2);
    // The box is a local object, so it is taken out of the root before it is destroyed. Otherwise
    // the root would keep a pointer to a dead widget.
    root.Remove(&fresh);
}

// The pointer over characters: press, drags, release.
class EditBoxMouseTest : public EditBoxTest
{
protected:
    TestMouse pointer{0, 0};

    void SetUp() override
    {
        EditBoxTest::SetUp();
        box.SetText("abcdefghij");
        // Anything reported during the setup is dropped, so that the message lists in the tests
        // begin with the test's own first action.
        root.reports.clear();
    }
    // Places the pointer only. The handlers read the position themselves, so each helper below
    // moves first and calls its handler second.
    void At(int k) { pointer.MoveTo(OverChar(k), BOX_Y + 8); }
    void Press(int k)
    {
        At(k);
        box.MsgLPress();
    }
    void Drag(int k)
    {
        At(k);
        // The movement passed is always one pixel to the right, even when the drag goes left. The
        // selection must therefore come from the pointer's position, not from this value.
        box.MsgMouseMove(VNX::Point(1, 0));
    }
    void Release(int k)
    {
        At(k);
        box.MsgLRelease();
    }
    // The range is half open: start is the first selected character and end is one past the last.
    // Equal values with the flag set are the state right after a press.
    void ExpectSelection(int start, int end)
    {
        EXPECT_TRUE(box.Selected());
        EXPECT_EQ(box.selStart, start);
        EXPECT_EQ(box.selEnd, end);
    }
};

TEST_F(EditBoxMouseTest, DragSelectsFromTheAnchor)
{
    // The press fixes the anchor at 5 and starts an empty selection there. It is already flagged
    // as selected, though it covers nothing.
    Press(5);
    EXPECT_EQ(box.cursor, 5);
    EXPECT_TRUE(box.TestFlag(VNX::WidgetFlag::Pressed));
    ExpectSelection(5, 5);
    // Left of the anchor the indices are swapped to keep start at or below end: anchor 5 and
    // pointer 2 give 2 to 5.
    Drag(2);
    ExpectSelection(2, 5);
    Drag(4);
    ExpectSelection(4, 5);
    // Crossing the anchor turns the range round: it becomes 5 to 7, not 4 to 7, since each move is
    // measured from the anchor and not from the previous selection.
    Drag(7);
    ExpectSelection(5, 7);
    EXPECT_EQ(box.cursor, 7);
    // A selection that covers something survives the release. Only the Pressed flag goes, and with
    // it the effect of later moves.
    Release(7);
    ExpectSelection(5, 7);
    EXPECT_FALSE(box.TestFlag(VNX::WidgetFlag::Pressed));
    // Moving without a press selects nothing more.
    Drag(9);
    ExpectSelection(5, 7);
    // The parent hears of every step in order, including the last move, which came after the
    // release and changed nothing in the box.
    EXPECT_EQ(root.MessagesFrom(&box),
              (std::vector<int>{VNX::MSG_LPRESS, VNX::MSG_MOUSEMOVE, VNX::MSG_MOUSEMOVE,
                                VNX::MSG_MOUSEMOVE, VNX::MSG_LRELEASE, VNX::MSG_MOUSEMOVE}));
}

TEST_F(EditBoxMouseTest, PressAndReleaseOnOneCharacterLeaveNoSelection)
{
    // Press leaves the empty range 3 to 3, and the release on the same character drops the
    // Selected flag but keeps the cursor where the click put it.
    Press(3);
    Release(3);
    EXPECT_FALSE(box.Selected());
    EXPECT_EQ(box.cursor, 3);
}

TEST_F(EditBoxMouseTest, CharacterUnderThePointer)
{
    struct Row
    {
        int x;
        int index;
    };
    // Relative to the box; the text starts at 4 and each character is 8 wide.
    const Row rows[] = {{0, 0}, {11, 0}, {12, 1}, {19, 1}, {20, 2}, {83, 9}, {84, 10}, {190, 10}};
    // The index is (x - 4) / 8, rounded down and held between 0 and the text length. So 11 gives
    // 0, 12 gives 1, 83 gives 9 and 84 gives 10, the position after the text. Left of the text it
    // is 0, and far to the right it stays 10.
    for (const Row& r : rows) {
        pointer.MoveTo(BOX_X + r.x, BOX_Y + 3);
        EXPECT_EQ(box.CharIndexAtMouse(), r.index) << r.x;
    }
    // From the first visible character on.
    box.firstVisible = 4;
    // Offset 12 is the second cell on screen, and with four characters scrolled away that is index
    // 4 + 1 = 5.
    pointer.MoveTo(BOX_X + 12, BOX_Y);
    EXPECT_EQ(box.CharIndexAtMouse(), 5);
    box.firstVisible = 0;

    // The pointer's tip is its hot spot moved by the image's focus x.
    VNX::Cursor beam;
    // A focus of 8 moves the tip from offset 12 to 20, one cell further, so the index becomes 2
    // instead of 1.
    beam.SetFocus(8, 0);
    pointer.mouse->cursor = &beam;
    pointer.MoveTo(BOX_X + 12, BOX_Y);
    EXPECT_EQ(box.CharIndexAtMouse(), 2);
    // The cursor object ends with this test body while the mouse fixture lives on, so the pointer
    // to it is cleared first.
    pointer.mouse->cursor = nullptr;
}

TEST_F(EditBoxMouseTest, DoubleClickSelectsAll)
{
    // A full click comes first, as with a real double click. It leaves the cursor at 4, which the
    // selection of all ten characters must not change.
    Press(4);
    Release(4);
    box.MsgDClick();
    ExpectSelection(0, 10);
    EXPECT_EQ(box.cursor, 4);
    EXPECT_EQ(root.MessagesFrom(&box).back(), VNX::MSG_DCLICK);
}

TEST_F(EditBoxMouseTest, PointerShapeFollowsUnlessReadOnly)
{
    VNX::Skin& s = *builtin.skin;
    box.MsgGotMouse();
    EXPECT_EQ(pointer.mouse->cursor, s.GetCursor(VNX::MOUSE_TEXTSELECT));
    box.MsgLostMouse();
    EXPECT_EQ(pointer.mouse->cursor, s.GetCursor(VNX::MOUSE_NORMAL));
    // Cleared so that an untouched shape can be told from the normal one that MsgLostMouse has
    // just set.
    pointer.mouse->cursor = nullptr;
    box.SetFlag(VNX::WidgetFlag::ReadOnly);
    box.MsgGotMouse();
    EXPECT_EQ(pointer.mouse->cursor, nullptr);
    // A read-only box still reports that the mouse arrived. Only the change of shape is left out.
    EXPECT_EQ(root.MessagesFrom(&box),
              (std::vector<int>{VNX::MSG_GOTMOUSE, VNX::MSG_LOSTMOUSE, VNX::MSG_GOTMOUSE}));
}

// A 50-pixel box: the right limit is 40, so from any first character four
// fit and the fifth crosses the limit.
class EditBoxScrollTest : public EditBoxTest
{
protected:
    void SetUp() override
    {
        EditBoxTest::SetUp();
        box.Resize(50, BOX_H);
        box.SetText("abcdefghijklmnop");
    }
    // Key codes follow Allegro's layout, scancode in the high byte and character in the low one.
    // The character is 0 here, as the movement keys need none.
    void Key(int scancode) { box.MsgChar(scancode << 8); }
};

TEST_F(EditBoxScrollTest, TheViewFollowsTheCursor)
{
    // A bitmap without pixels behind it, so DrawText serves only to measure. From 0 it gives 4,
    // the index of the character that crosses the limit; from 14 the text ends first and it gives
    // the length, 16.
    VNX::Bitmap none;
    EXPECT_EQ(box.DrawText(0, none), 4);
    EXPECT_EQ(box.DrawText(14, none), 16);

    // The cursor goes to 16. From 11 the last character drawn is 15, and 15 + 1 reaches the
    // cursor; from 10 it would be 14 and fall one short. So 11 is the smallest first character
    // that works.
    Key(KEY_END);
    EXPECT_EQ(box.firstVisible, 11) << "the cursor at most one past the last drawn";
    Key(KEY_HOME);
    EXPECT_EQ(box.firstVisible, 0);
    // Five steps fit without scrolling, since the last character drawn from 0 is 4. The sixth puts
    // the cursor at 6 and moves the view by one.
    for (int i = 0; i < 6; ++i)
        Key(KEY_RIGHT);
    EXPECT_EQ(box.firstVisible, 1);
    // Going back does not scroll as long as the cursor is at or after the first visible character:
    // at 3 and then at 1 the view stays at 1. Only the step to 0 passes its left edge.
    for (int i = 0; i < 3; ++i)
        Key(KEY_LEFT);
    EXPECT_EQ(box.cursor, 3);
    EXPECT_EQ(box.firstVisible, 1);
    Key(KEY_LEFT);
    Key(KEY_LEFT);
    EXPECT_EQ(box.firstVisible, 1);
    Key(KEY_LEFT);
    EXPECT_EQ(box.cursor, 0);
    EXPECT_EQ(box.firstVisible, 0);
}

TEST_F(EditBoxScrollTest, BackspaceAtTheFirstVisibleCharacterReturnsToTheStart)
{
    Key(KEY_END);
    ASSERT_EQ(box.firstVisible, 11);
    // Placed one after the first visible character, so that the deletion brings the cursor exactly
    // onto the view's left edge at 11.
    box.cursor = 12;
    box.MsgChar((KEY_BACKSPACE << 8) | 8);
    EXPECT_EQ(box.cursor, 11);
    // From 6 the last character drawn is 10, so 6 is the first start that lets the cursor at 11
    // follow it. Without the return to 0 the view would have stayed at 11 and hidden the text
    // before the cursor.
    EXPECT_EQ(box.firstVisible, 6) << "back to 0, then scrolled to the cursor";
}

TEST_F(EditBoxScrollTest, ScrollingClampsAStaleCursor)
{
    // The index is written directly, past the setter's clamp, as after a change that shortened the
    // text. ScrollToCursor has to clamp before it measures.
    box.cursor = 99;
    box.ScrollToCursor();
    EXPECT_EQ(box.cursor, 16);
    EXPECT_EQ(box.firstVisible, 11);
    box.cursor = 99;
    // Here the first visible character is stale too. It is clamped to 16, the end of the text, and
    // as the cursor is also there, no scrolling follows.
    box.firstVisible = 50;
    box.ScrollToCursor();
    EXPECT_EQ(box.cursor, 16);
    EXPECT_EQ(box.firstVisible, 16);
}

TEST_F(EditBoxTest, NumberLongerThanTheMaximumIsShownWhole)
{
    box.SetText("", 8);
    box.Disable();
    // The number has 13 characters against a maximum of 8. SetText would cut it to "12345678", a
    // different number, so SetNumber has to make room for all of it.
    box.SetNumber(1234567890.25);
    EXPECT_EQ(Text(), "1234567890.25");
    VNX::Bitmap none;
    EXPECT_EQ(box.DrawText(0, none), 13) << "every character drawn";
}

// Drawing by pixels: a 64 x 16 box, text from x 4, the text row at
// 16 / 2 - 8 / 2 + 1 = 5.
class EditBoxDrawTest : public EditBoxTest
{
protected:
    BITMAP* bmp = nullptr;
    int back = makecol(0, 0, 0);

    void SetUp() override
    {
        EditBoxTest::SetUp();
        box.Resize(64, 16);
        // The same size as the box. Drawing is relative to the box's own corner, so pixel
        // coordinates on this bitmap are offsets within the box.
        bmp = create_bitmap(64, 16);
    }
    void TearDown() override
    {
        destroy_bitmap(bmp);
        EditBoxTest::TearDown();
    }
    // Only the text: the panel is left out, the canvas starts black.
    void DrawText()
    {
        clear_to_color(bmp, back);
        // The wrapper ends with this function, yet the tests read bmp afterwards, so bmp stays the
        // fixture's to destroy.
        VNX::Bitmap canvas(bmp);
        box.DrawText(box.firstVisible, canvas);
    }
    // Columns of row y (or every row) holding colour c.
    std::vector<int> Columns(int c, int y = -1)
    {
        std::vector<int> xs;
        for (int x = 0; x < bmp->w; ++x)
            for (int row = y < 0 ? 0 : y; row <= (y < 0 ? bmp->h - 1 : y); ++row)
                if (getpixel(bmp, x, row) == c) {
                    xs.push_back(x);
                    // One hit is enough for a column. Each x appears once and in rising order,
                    // which lets the result be compared directly with a span.
                    break;
                }
        return xs;
    }
    bool ColumnIs(int x, int top, int bottom, int c)
    {
        // Both ends are included: rows 5 to 12 are the eight rows of the font.
        for (int y = top; y <= bottom; ++y)
            if (getpixel(bmp, x, y) != c)
                return false;
        return true;
    }
};

TEST_F(EditBoxDrawTest, CaretStandsBeforeTheCursorCharacterWhenFocused)
{
    box.SetText("IIII");
    box.cursor = 2;
    DrawText();
    EXPECT_TRUE(Columns(yellow).empty()) << "no focus: state 0, no caret";
    EXPECT_FALSE(Columns(red).empty());

    box.SetFlag(VNX::WidgetFlag::GotFocus);
    DrawText();
    EXPECT_TRUE(ColumnIs(4 + 16 - 1, 5, 12, yellow)) << "caret at x - 1, font height tall";
    // The rows just above and below the caret, so that one taller than the font would be noticed.
    EXPECT_NE(getpixel(bmp, 19, 4), yellow);
    EXPECT_NE(getpixel(bmp, 19, 13), yellow);

    box.cursor = 0;
    DrawText();
    EXPECT_TRUE(ColumnIs(3, 5, 12, yellow));

    // The focus flag is still set, so both states apply at once and the drawing has to choose.
    box.Disable();
    DrawText();
    EXPECT_TRUE(Columns(yellow).empty());
    EXPECT_FALSE(Columns(blue).empty()) << "disabled wins over focus";
}

TEST_F(EditBoxDrawTest, CaretAfterTheLastCharacterDrawnWhenTheTextIsCut)
{
    box.Resize(50, 16);
    box.SetText("abcdefghijklmnop");
    box.SetFlag(VNX::WidgetFlag::GotFocus);
    // End has to come before the drawing, because DrawText starts at the box's first visible
    // character. It moves that to 11 and the cursor to 16.
    box.MsgChar(KEY_END << 8);
    DrawText();
    // Characters 11-15 from x 4: the fifth ends at 44, beyond the limit 40.
    EXPECT_TRUE(ColumnIs(43, 5, 12, yellow));
}

TEST_F(EditBoxDrawTest, SelectionIsDrawnOverTheSelectColours)
{
    const VNX::Skin& s = *builtin.skin;
    int select = s.color[VNX::COLOR_SELECT];
    int deselect = s.color[VNX::COLOR_DESELECT];
    // If the two colours were equal, the focused and the unfocused selection could not be told
    // apart below.
    ASSERT_NE(select, deselect);
    // Blanks, so the background fills whole cells.
    box.SetText("a  d");
    box.SetFlag(VNX::WidgetFlag::Selected);
    // Characters 1 and 2, as the end index is not included. Their cells run from 4 + 8 = 12 to 4 +
    // 3 * 8 - 1 = 27.
    box.selStart = 1;
    box.selEnd = 3;
    // The caret stays left of the selection.
    box.cursor = 0;

    box.SetFlag(VNX::WidgetFlag::GotFocus);
    DrawText();
    EXPECT_EQ(Columns(select), testpixels::Span(12, 27)) << "cells of characters 1 and 2";
    EXPECT_EQ(Columns(deselect).size(), 0u);

    box.ClearFlag(VNX::WidgetFlag::GotFocus);
    DrawText();
    EXPECT_EQ(Columns(deselect), testpixels::Span(12, 27));

    // The indices still say 1 to 3. The flag alone decides whether a selection is drawn.
    box.ClearFlag(VNX::WidgetFlag::Selected);
    DrawText();
    EXPECT_TRUE(Columns(deselect).empty());

    // The selected characters themselves: state 1's colour only with focus.
    box.SetText("abcd");
    box.SetFlag(VNX::WidgetFlag::Selected | VNX::WidgetFlag::GotFocus);
    box.selStart = 1;
    box.selEnd = 3;
    DrawText();
    std::vector<int> selected = Columns(green);
    // front() and back() need at least one element, so the test stops here if nothing was found.
    ASSERT_FALSE(selected.empty());
    // Letters do not fill their cells, so only the bounds of the two cells are checked and not an
    // exact span.
    EXPECT_GE(selected.front(), 12);
    EXPECT_LE(selected.back(), 27);
    box.ClearFlag(VNX::WidgetFlag::GotFocus);
    DrawText();
    EXPECT_TRUE(Columns(green).empty());
}

TEST_F(EditBoxDrawTest, PanelTextAndFocusRectangle)
{
    VNX::Skin& s = *builtin.skin;
    box.SetText("ab");
    VNX::Bitmap& panel = s.GetBitmap(VNX::PANEL_SUNKEN);
    ASSERT_NE(panel.bmp, nullptr);
    // Read from the panel's own bitmap, so the check follows the skin instead of a fixed colour.
    int corner = getpixel(panel.bmp, 0, 0);
    int fontface = s.color[VNX::COLOR_FONTFACE];

    clear_to_color(bmp, back);
    VNX::Bitmap canvas(bmp);
    box.Draw(canvas);
    EXPECT_EQ(getpixel(bmp, 0, 0), corner);
    EXPECT_FALSE(Columns(red).empty());

    s.dottedRect = 1;
    box.SetFlag(VNX::WidgetFlag::GotFocus);
    box.Draw(canvas);
    // The rectangle is inset by two pixels, from (2, 2) to (61, 13) in a 64 x 16 box. The other
    // two points lie on its bottom and right edges, next to the corner, where dots fall.
    EXPECT_EQ(getpixel(bmp, 2, 2), fontface);
    EXPECT_EQ(getpixel(bmp, 60, 13), fontface);
    EXPECT_EQ(getpixel(bmp, 61, 12), fontface);
    s.dottedRect = 0;
}

} // namespace
