// The list view headless: the keys table, the drawing states by pixels, the
// entry under the pointer, the mouse handlers, sorting (texts of plain
// entries, malformed UTF-8, ties), the current entry through sorting,
// inserting and deleting, and the visible count.
#include "toolkit/widgets/listview.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/skin.h"

#include "tests/support/list_fixture.h"
#include "tests/support/widget_canvas.h"
#include "tests/support/widgetset_fixtures.h"

#include <allegro.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
using namespace widgetsettest;
using VNX::ListItem;
using VNX::ListItemString;
using VNX::ListView;
namespace WF = VNX::WidgetFlag;
// Drives a list view through its message handlers and checks what it leaves behind: the current
// index, the selected flags of the entries, the first visible index and the pixels drawn. The list
// reports to the fixture's root, which records the messages, and the tests read scroll and
// activation reports back as plain int vectors. Larger behaviours are tables of rows that reuse
// one list, so each pass empties it and sets it up again. Setup steps can report too, which is why
// the records are often cleared just before the step under examination.
typedef std::vector<std::string> Texts;
typedef std::vector<int> Ints;

namespace {

// ---- Keys -----------------------------------------------------------------

struct KeyCase
{
    // Shown by SCOPED_TRACE, so a failure names its row.
    const char* name;
    bool multi;
    // Entries; -1: three entries, all deleted again (current 0 remains).
    int size;
    // Index made current before the key; -1 means no current entry. Not applied when size is -1.
    int current;
    // Entries whose selected flag is set by hand, independent of the current one, so that multi
    // mode rows can have the cursor on 2 and the selection on 5.
    Ints selected;
    int scancode;
    int expectCurrent;
    Ints expectSelected;
    // Indices reported with the scroll message, in order. Empty means the key must not report a
    // move, as for Up on entry 0.
    Ints expectScrolls;
    Ints expectActivations;
    // What MsgChar returns: true if the list took the key, even when nothing moved.
    bool consumed;
};

// Eight entries are visible, so a page is 8: from 1 Page Down lands on 9, from 3 it would be 11
// and is held at the last index 9, and from 9 Page Up lands on 1. In single mode the selection
// follows the cursor; in multi mode moving leaves the selection alone, Space toggles it, and Enter
// selects first and activates only an entry that is already selected.
const KeyCase keyCases[] = {
    {"down moves and selects", false, 10, 3, {3}, KEY_DOWN, 4, {4}, {4}, {}, true},
    {"up at the top reports nothing", false, 10, 0, {0}, KEY_UP, 0, {0}, {}, {}, true},
    {"end goes to the last", false, 10, 3, {3}, KEY_END, 9, {9}, {9}, {}, true},
    {"home goes to the first", false, 10, 5, {5}, KEY_HOME, 0, {0}, {0}, {}, true},
    {"page down by the visible count, held at the end",
     false,
     10,
     3,
     {3},
     KEY_PGDN,
     9,
     {9},
     {9},
     {},
     true},
    {"page down by the visible count", false, 10, 1, {1}, KEY_PGDN, 9, {9}, {9}, {}, true},
    {"page up by the visible count", false, 10, 9, {9}, KEY_PGUP, 1, {1}, {1}, {}, true},
    {"down at the end reports nothing", false, 10, 9, {9}, KEY_DOWN, 9, {9}, {}, {}, true},
    {"enter chooses the current", false, 10, 4, {4}, KEY_ENTER, 4, {4}, {}, {4}, true},
    {"space chooses the current", false, 10, 4, {4}, KEY_SPACE, 4, {4}, {}, {4}, true},
    {"enter without a current makes the first current",
     false,
     10,
     -1,
     {},
     KEY_ENTER,
     0,
     {0},
     {0},
     {},
     true},
    {"space without a current makes the first current",
     false,
     10,
     -1,
     {},
     KEY_SPACE,
     0,
     {0},
     {0},
     {},
     true},
    {"another key is not taken", false, 10, 3, {3}, KEY_LEFT, 3, {3}, {}, {}, false},
    {"multi: space selects", true, 10, 2, {}, KEY_SPACE, 2, {2}, {}, {}, true},
    {"multi: space deselects", true, 10, 2, {2, 5}, KEY_SPACE, 2, {5}, {}, {}, true},
    {"multi: enter on an unselected entry selects it",
     true,
     10,
     2,
     {},
     KEY_ENTER,
     2,
     {2},
     {},
     {},
     true},
    {"multi: enter on a selected entry chooses it",
     true,
     10,
     2,
     {2},
     KEY_ENTER,
     2,
     {2},
     {},
     {2},
     true},
    {"multi: down moves only the cursor", true, 10, 2, {5}, KEY_DOWN, 3, {5}, {3}, {}, true},
    {"multi: emptied list, down", true, -1, 0, {}, KEY_DOWN, 0, {}, {}, {}, true},
    {"multi: emptied list, end", true, -1, 0, {}, KEY_END, 0, {}, {}, {}, true},
    {"multi: emptied list, enter", true, -1, 0, {}, KEY_ENTER, 0, {}, {}, {}, true},
    {"single: emptied list, page up", false, -1, 0, {}, KEY_PGUP, 0, {}, {}, {}, true},
};

TEST_F(ListViewTest, KeysTable)
{
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(c.name);
        list.DeleteAllItems();
        list.SetMultiSelect(c.multi);
        // Filling and emptying differs from a list that never had entries: the current index stays
        // at 0 although no entry 0 exists, and the keys have to cope with that.
        if (c.size < 0) {
            Fill(3);
            list.DeleteAllItems();
        } else {
            Fill(c.size);
            list.SetCurrent(c.current);
            // Comes after SetCurrent, which may change the selection itself; from here the flags
            // are exactly those of the row.
            list.DeselectAll();
            for (int i : c.selected)
                list.items[i]->selected = true;
            list.SetFirstVisible(0);
        }
        // SetCurrent reports a scroll of its own, which would otherwise be counted as the key's.
        root.reports.clear();
        // Allegro packs a key as scancode in the high byte and ASCII in the low one. The ASCII
        // byte is 0 here, so the handler has to go by the scancode.
        const int key = c.scancode * 256;
        EXPECT_EQ(list.MsgChar(key), c.consumed);
        EXPECT_EQ(list.GetCurrent(), c.expectCurrent);
        EXPECT_EQ(SelectedIndices(list), c.expectSelected);
        EXPECT_EQ(Scrolls(), c.expectScrolls);
        EXPECT_EQ(Activations(), c.expectActivations);
        // The key itself is the first report, ahead of any scroll or activation, and it is sent
        // even for a key the list does not take. The assertion also guards the access to
        // reports[0].
        ASSERT_FALSE(root.reports.empty());
        EXPECT_EQ(root.reports[0].msg, VNX::MSG_CHAR);
        EXPECT_EQ(root.reports[0].a, key);
        EXPECT_GE(list.GetFirstVisible(), 0);
        // The max covers the emptied list, where Size() - 1 is -1 and the first visible index has
        // to be 0.
        EXPECT_LE(list.GetFirstVisible(), std::max(0, list.Size() - 1));
    }
}

// The first Enter only makes entry 0 current and reports the move; activation needs a current
// entry, so it comes with the second press.
TEST_F(ListViewTest, EnterWithoutCurrentThenEnterAgainChooses)
{
    Fill(5);
    list.SetCurrent(-1);
    root.reports.clear();
    list.MsgChar(KEY_ENTER * 256);
    EXPECT_EQ(Scrolls(), Ints({0}));
    EXPECT_TRUE(Activations().empty());
    list.MsgChar(KEY_ENTER * 256);
    EXPECT_EQ(Activations(), Ints({0}));
}

// ---- Drawing --------------------------------------------------------------

// A LIST bitmap whose eight frames each have their own colour.
class StateColours
{
public:
    // Pixel values from makecol, directly comparable with what is read back from a canvas.
    int colour[VNX::LIST_ITEM_STATE_COUNT];

    explicit StateColours(VNX::Skin* skin)
    {
        // Eight frames of 12 rows stacked downwards make the 96 rows; frame n starts at row 12 *
        // n.
        BITMAP* b = create_bitmap(36, 96);
        for (int n = 0; n < VNX::LIST_ITEM_STATE_COUNT; ++n) {
            // Red rises by 25 and green falls by 20 per frame, from (30, 200, 90) to (205, 60,
            // 90). No two frames may look alike, or StateOf would return the lower one for both.
            colour[n] = makecol(30 + 25 * n, 200 - 20 * n, 90);
            rectfill(b, 0, 12 * n, 35, 12 * n + 11, colour[n]);
        }
        skin->SetBitmap(VNX::Bitmap(b), VNX::LIST, true);
        destroy_bitmap(b);
    }
    // The frame a pixel shows; -1 for none.
    int StateOf(int pixel) const
    {
        for (int n = 0; n < VNX::LIST_ITEM_STATE_COUNT; ++n)
            if (colour[n] == pixel)
                return n;
        return -1;
    }
};

// One combination of list mode, list flags and entry flags, with the frame number it must give.
struct StateCase
{
    bool multi;
    bool disabled;
    bool focused;
    bool selected;
    bool isCurrent;
    int state;
};

// Disabled wins over focus: 6, or 7 for a selected entry in multi mode. Without focus the frame is
// 1 if selected, else 0, whatever is current. With focus, single mode gives 5 or 0, while multi
// mode tells four cases apart: 2 plain, 3 current, 4 current and selected, 5 selected but not
// current.
const StateCase stateCases[] = {
    {false, true, false, true, true, 6},    {false, true, true, false, false, 6},
    {false, false, true, true, true, 5},    {false, false, false, true, true, 1},
    {false, false, false, false, false, 0}, {false, false, true, false, false, 0},
    {true, false, false, true, false, 1},   {true, false, false, false, true, 0},
    {true, true, false, true, false, 7},    {true, true, false, false, true, 6},
    {true, false, true, true, true, 4},     {true, false, true, false, true, 3},
    {true, false, true, true, false, 5},    {true, false, true, false, false, 2},
};

// Entry 1 of three is the one looked at; the current entry is 1 or 2.
TEST_F(ListViewTest, DrawingStatesByPixels)
{
    StateColours colours(skin.skin);
    for (const StateCase& c : stateCases) {
        SCOPED_TRACE(testing::Message()
                     << "multi " << c.multi << " disabled " << c.disabled << " focused "
                     << c.focused << " selected " << c.selected << " current " << c.isCurrent);
        list.DeleteAllItems();
        list.SetMultiSelect(c.multi);
        // Plain entries have no text, so no letter can cover the pixel that is sampled below.
        list.InsertItem(new ListItem);
        list.InsertItem(new ListItem);
        list.InsertItem(new ListItem);
        list.SetCurrent(c.isCurrent ? 1 : 2);
        list.DeselectAll();
        // Written directly after DeselectAll, because some rows need a selection that does not
        // match the current entry.
        list.items[1]->selected = c.selected;
        // Drops the Disabled and GotFocus flags of the previous row before this row's are set.
        list.SetFlags(0);
        if (c.disabled)
            list.SetFlag(WF::Disabled);
        if (c.focused)
            list.SetFlag(WF::GotFocus);
        EXPECT_EQ(list.ItemState(1), c.state);
        WidgetCanvas canvas(list);
        // The sample lies in the middle of entry 1, at y 12 + 6 = 18. ItemState checks the
        // computed state, this checks that the same frame is really painted.
        EXPECT_EQ(colours.StateOf(canvas.At(LIST_W / 2, ROW + ROW / 2)), c.state);
        // Below the last entry nothing is drawn.
        EXPECT_FALSE(canvas.PaintedInRows(3 * ROW, LIST_H - 1));
    }
}

// The rectangle is inset by one pixel, so in entry 1 its edges are at y 13 and 22. The 8-pixel
// text fills rows 2 to 9 of an entry, which leaves rows 1 and 10 free of letters: ink found there
// belongs to the rectangle. It has to be there with and without focus.
TEST_F(ListViewTest, DottedRectangleMarksOnlyTheCurrentEntry)
{
    ASSERT_TRUE(skin.skin->dottedRect);
    const int ink = skin.skin->color[VNX::COLOR_FONTFACE].value;
    for (bool focused : {false, true}) {
        list.DeleteAllItems();
        Fill(3);
        list.Select(1);
        list.SetFlags(focused ? WF::GotFocus : 0);
        WidgetCanvas canvas(list);
        auto inkOnRow = [&](int y) {
            for (int x = 1; x < LIST_W - 1; ++x)
                if (canvas.At(x, y) == ink)
                    return true;
            return false;
        };
        EXPECT_FALSE(inkOnRow(1)) << focused;
        EXPECT_TRUE(inkOnRow(ROW + 1)) << focused;
        EXPECT_TRUE(inkOnRow(2 * ROW - 2)) << focused;
        EXPECT_FALSE(inkOnRow(2 * ROW + 1)) << focused;
    }
}

// Each state's text takes the font colour of its StateIndex from the
// list's parent.
TEST_F(ListViewTest, TextColourOfEachState)
{
    const int ink[VNX::STATE_COUNT] = {makecol(250, 0, 0), makecol(0, 250, 0), makecol(0, 0, 250),
                                       makecol(250, 250, 0)};
    for (int s = 0; s < VNX::STATE_COUNT; ++s)
        root.SetFontColor(ink[s], -1, s);
    list.InsertItem(new ListItemString("Ab"));
    // Frames 0 and 1 use font colour 0, the multi mode frames 2 and 3 use 3, the focused selected
    // frames 4 and 5 use 1, and the disabled frames 6 and 7 use 2.
    const int expected[VNX::LIST_ITEM_STATE_COUNT] = {0, 0, 3, 3, 1, 1, 2, 2};
    for (int state = 0; state < VNX::LIST_ITEM_STATE_COUNT; ++state) {
        SCOPED_TRACE(state);
        EXPECT_EQ(VNX::ListItemTextState(state), expected[state]);
        BITMAP* strip = create_bitmap(36, ROW);
        // A background unlike any of the four inks, so that a match in the mask can only come from
        // drawn text.
        clear_to_color(strip, makecol(1, 2, 3));
        VNX::Bitmap canvas(strip);
        list.items[0]->Draw(canvas, list.GetBitmap(), state);
        // The 8x8 text at x 3, centred in the 12-pixel row.
        EXPECT_EQ(ColourMask(strip, ink[expected[state]]), CaptionAt(36, ROW, "Ab", 3, 2));
        destroy_bitmap(strip);
    }
}

// ---- Mouse ----------------------------------------------------------------

struct PointCase
{
    const char* name;
    int size;
    // Height given to the list. 90 is not a multiple of the 12-pixel row, so entry 7, rows 84 to
    // 95, is cut at the bottom edge.
    int height;
    int firstVisible;
    // Pointer position relative to the list's top left corner.
    int x;
    int y;
    // Expected index, counted over all entries and not from the first visible one; -1 for none.
    int item;
};

// The index is the first visible entry plus y / 12: with 2 on top, y 12 gives 2 + 1 = 3. A result
// past the last entry is none, as y 40 gives 3 in a list of three. Above the list the first
// visible entry is taken, but beside it there is none. On a cut entry the pointer may be below the
// edge and still hit it: y 92 gives 7 at height 90, y 96 gives none.
const PointCase pointCases[] = {
    {"above the list: the first visible", 10, 96, 0, 5, -3, 0},
    {"above a scrolled list", 10, 96, 2, 5, -3, 2},
    {"first pixel row of the second entry", 10, 96, 0, 5, ROW, 1},
    {"last pixel row of the first entry", 10, 96, 0, 5, ROW - 1, 0},
    {"second entry of a scrolled list", 10, 96, 2, 5, ROW, 3},
    {"left of the list", 10, 96, 0, -1, 5, -1},
    {"right of the list", 10, 96, 0, LIST_W, 5, -1},
    {"right edge inside", 10, 96, 0, LIST_W - 1, 5, 0},
    {"last row of the list", 10, 96, 0, 5, 95, 7},
    {"just below the list", 10, 96, 0, 5, 96, -1},
    {"far below the list", 10, 96, 0, 5, 300, -1},
    {"below the last entry", 3, 96, 0, 5, 40, -1},
    {"below the list on a cut entry", 10, 90, 0, 5, 92, 7},
    {"below the cut entry", 10, 90, 0, 5, 96, -1},
};

TEST_F(ListViewTest, ItemUnderMouseTable)
{
    for (const PointCase& c : pointCases) {
        SCOPED_TRACE(c.name);
        list.DeleteAllItems();
        list.SetH(c.height);
        Fill(c.size);
        list.SetFirstVisible(c.firstVisible);
        PointAt(c.x, c.y);
        EXPECT_EQ(list.ItemUnderMouse(), c.item);
    }
}

// Rows are half open: y 12 already belongs to entry 1, y 11 is the last row of entry 0.
TEST_F(ListViewTest, ClickOnTheFirstRowOfTheSecondEntryPicksIt)
{
    Fill(5);
    PointAt(10, ROW);
    list.MsgLPress();
    EXPECT_EQ(list.GetCurrent(), 1);
    EXPECT_EQ(SelectedIndices(list), Ints({1}));
    EXPECT_EQ(Scrolls(), Ints({1}));
    // A press on the current entry reports nothing; one below the entries
    // changes nothing.
    root.reports.clear();
    list.MsgLPress();
    // Five entries end at y 60, so y 80 is inside the list but on no entry.
    PointAt(10, 80);
    list.MsgLPress();
    EXPECT_EQ(list.GetCurrent(), 1);
    EXPECT_TRUE(Scrolls().empty());
}

// In multi mode a press moves the cursor and flips that one entry, leaving the others alone. Two
// presses on entry 1 bring the selection back to {3}, and none of the presses reports a scroll.
TEST_F(ListViewTest, MultiModePressTogglesWithoutReport)
{
    list.SetMultiSelect(true);
    Fill(5);
    PointAt(10, 3 * ROW + 2);
    list.MsgLPress();
    EXPECT_EQ(SelectedIndices(list), Ints({3}));
    EXPECT_EQ(list.GetCurrent(), 3);
    PointAt(10, ROW + 2);
    list.MsgLPress();
    EXPECT_EQ(SelectedIndices(list), Ints({1, 3}));
    list.MsgLPress();
    EXPECT_EQ(SelectedIndices(list), Ints({3}));
    EXPECT_TRUE(Scrolls().empty());
}

// With tracking the pointer makes current what it rests on and a release
// chooses it; a pointer beside or below the list changes nothing.
TEST_F(ListViewTest, TrackingFollowsThePointerOnlyOverTheEntries)
{
    list.SetTrackMouse(true);
    Fill(20);
    PointAt(10, 3 * ROW + 5);
    // The entry comes from where the pointer stands, y 41 / 12 = 3. The argument is not a
    // position: (0, 5) would mean entry 0.
    list.MsgMouseMove(VNX::Point(0, 5));
    EXPECT_EQ(list.GetCurrent(), 3);
    EXPECT_EQ(Scrolls(), Ints({3}));
    // Twenty entries make the points demanding: y 60 would be entry 5 if x were ignored, and just
    // under the list there are further entries scrolled out of view. Neither may become current.
    for (VNX::Point p : {VNX::Point(-5, 5 * ROW), VNX::Point(LIST_W + 3, 5 * ROW),
                         VNX::Point(10, LIST_H + 4), VNX::Point(10, LIST_H + 200)}) {
        PointAt(p.x, p.y);
        list.MsgMouseMove(VNX::Point(0, 1));
    }
    EXPECT_EQ(list.GetCurrent(), 3);
    EXPECT_EQ(Scrolls(), Ints({3}));
    PointAt(10, 3 * ROW + 5);
    list.MsgLRelease();
    EXPECT_EQ(Activations(), Ints({3}));
}

// y 24 lies on entry 2. At y 90 the row would be 7, past the five entries, so the second double
// click adds no activation.
TEST_F(ListViewTest, DoubleClickChoosesTheEntryUnderThePointer)
{
    Fill(5);
    PointAt(10, 2 * ROW);
    list.MsgDClick();
    EXPECT_EQ(Activations(), Ints({2}));
    PointAt(10, 90);
    list.MsgDClick();
    EXPECT_EQ(Activations(), Ints({2}));
}

// ---- Sorting ---------------------------------------------------------------

TEST_F(ListViewTest, SortsWithoutRegardToCase)
{
    for (const char* t : {"b", "A", "c"})
        list.InsertItem(new ListItemString(t));
    list.Sort();
    EXPECT_EQ(ListTexts(list), Texts({"A", "b", "c"}));
}

// A plain entry has no text; it sorts as "" instead of crashing.
TEST_F(ListViewTest, EntriesWithoutTextSortFirst)
{
    list.InsertItem(new ListItemString("b"));
    list.InsertItem(new ListItem);
    list.InsertItem(new ListItemString("a"));
    list.InsertItem(new ListItemString());
    list.Sort();
    // Both the plain entry and the string entry made without a text are listed as "-"; null and
    // empty compare equal, so they share the front.
    EXPECT_EQ(ListTexts(list), Texts({"-", "-", "a", "b"}));
    EXPECT_EQ(VNX::CompareTextsNoCase(nullptr, ""), 0);
    EXPECT_LT(VNX::CompareTextsNoCase(nullptr, "a"), 0);
}

// Malformed UTF-8 decodes to codes past Unicode (0x7fffffff, -1, 0x110000):
// they compare as '^', never by a subtraction that overflows.
TEST(ListCompare, CodesOutsideUnicodeCompareAsTheMark)
{
    const char* huge = "\xfd\xbf\xbf\xbf\xbf\xbf";
    const char* minusOne = "\xff\xbf\xbf\xbf\xbf\xbf\xbf\xbf";
    // Decodes to 0x110000, one past the last Unicode code 0x10ffff.
    const char* pastUnicode = "\xf4\x90\x80\x80";
    for (const char* bad : {huge, minusOne, pastUnicode}) {
        EXPECT_EQ(VNX::CompareTextsNoCase(bad, "^"), 0);
        // '^' is 0x5e, between ']' (0x5d) and 'a' (0x61). This also fixes the direction of case
        // folding: letters compare as lower case, since 'A' (0x41) would come before the mark.
        EXPECT_LT(VNX::CompareTextsNoCase(bad, "a"), 0);
        EXPECT_GT(VNX::CompareTextsNoCase(bad, "]"), 0);
    }
    EXPECT_EQ(VNX::CompareTextsNoCase(huge, minusOne), 0);
    // A text that is the beginning of another sorts before it.
    EXPECT_LT(VNX::CompareTextsNoCase("ab", "abc"), 0);
    // The bytes are capital and small a with diaeresis, so folding has to work on decoded
    // characters and not just on ASCII.
    EXPECT_EQ(VNX::CompareTextsNoCase("\xc3\x84x", "\xc3\xa4X"), 0);
}

TEST_F(ListViewTest, MalformedTextsSortConsistently)
{
    const char* texts[] = {"\xfd\xbf\xbf\xbf\xbf\xbf",
                           "\xff\xbf\xbf\xbf\xbf\xbf\xbf\xbf",
                           "a\xfd\xbf\xbf\xbf\xbf\xbf",
                           "a\xff\xbf\xbf\xbf\xbf\xbf\xbf\xbf",
                           "\xf4\x90\x80\x80z",
                           "a",
                           "^",
                           "_",
                           "]",
                           "",
                           "\xc3\xa9"};
    const int kinds = static_cast<int>(sizeof texts / sizeof texts[0]);
    for (int i = 0; i < 300; ++i)
        list.InsertItem(new ListItemString(texts[(i * 7) % kinds]));
    // Sorting moves pointers, so the addresses identify entries whose texts compare equal.
    std::vector<const ListItem*> before(list.items.begin(), list.items.end());
    list.Sort();
    ASSERT_EQ(list.Size(), 300);
    for (int i = 1; i < list.Size(); ++i) {
        // Checking neighbours is enough for the order. Runs of equals also mix different texts,
        // since both malformed sequences compare like "^".
        int order = VNX::CompareTextsNoCase(list.items[i - 1]->GetText(), list.items[i]->GetText());
        ASSERT_LE(order, 0) << i;
        // Equal texts keep the order they had.
        if (order == 0) {
            auto earlier = std::find(before.begin(), before.end(), list.items[i - 1]);
            auto later = std::find(before.begin(), before.end(), list.items[i]);
            ASSERT_LT(earlier, later) << i;
        }
    }
    // Swapping the arguments must flip the sign and keep equality. A comparison without that
    // symmetry is no valid ordering for a sort.
    for (const char* a : texts)
        for (const char* b : texts) {
            int ab = VNX::CompareTextsNoCase(a, b), ba = VNX::CompareTextsNoCase(b, a);
            EXPECT_EQ(ab<0, ba> 0);
            EXPECT_EQ(ab == 0, ba == 0);
        }
}

// ---- The current entry through sorting and inserting ---------------------

TEST_F(ListViewTest, CurrentFollowsItsEntryThroughSort)
{
    for (const char* t : {"c", "a", "b"})
        list.InsertItem(new ListItemString(t));
    // Selects "c", which sorts from index 0 to 2; the current index and the selection have to move
    // with the entry.
    list.Select(0);
    list.Sort();
    EXPECT_EQ(ListTexts(list), Texts({"a", "b", "c"}));
    EXPECT_EQ(list.GetCurrent(), 2);
    EXPECT_EQ(list.GetSelectedIndex(), 2);
    EXPECT_EQ(list.FirstSelectedItem(), list.GetItem(2));
    // The old selection now sits at index 2 and has to be cleared there. Using the index from
    // before the sort would leave two entries selected.
    list.Select(0);
    EXPECT_EQ(SelectedIndices(list), Ints({0}));

    // The caller's order too.
    list.Sort([](const ListItem* a, const ListItem* b) {
        // True means a goes before b, so > 0 sorts downwards. The selected "a" moves from 0 to 2.
        return VNX::CompareTextsNoCase(a->GetText(), b->GetText()) > 0;
    });
    EXPECT_EQ(ListTexts(list), Texts({"c", "b", "a"}));
    EXPECT_EQ(list.GetCurrent(), 2);
    EXPECT_EQ(SelectedIndices(list), Ints({2}));
}

TEST_F(ListViewTest, InsertReturnsTheIndexAndKeepsTheCurrentEntry)
{
    Fill(5);
    list.Select(3);
    // Inserting before the current entry pushes it from 3 to 4, and its text shows that it is
    // still the same entry.
    EXPECT_EQ(list.InsertItem(new ListItemString("x"), 1), 1);
    EXPECT_EQ(list.GetCurrent(), 4);
    EXPECT_STREQ(list.GetCurrentItem()->GetText(), "3");
    EXPECT_EQ(SelectedIndices(list), Ints({4}));
    // Inserting exactly at the current index also goes in front of it, so the current entry moves
    // on to 5.
    EXPECT_EQ(list.InsertItem(new ListItemString("y"), 4), 4);
    EXPECT_EQ(list.GetCurrent(), 5);
    // After the current entry, and appending.
    EXPECT_EQ(list.InsertItem(new ListItemString("z"), 6), 6);
    EXPECT_EQ(list.InsertItem(new ListItemString("w")), 8);
    // The list has nine entries here, so 99 is held to the end and the real index 9 is returned.
    EXPECT_EQ(list.InsertItem(new ListItemString("v"), 99), 9);
    EXPECT_EQ(list.GetCurrent(), 5);
    list.Select(0);
    EXPECT_EQ(SelectedIndices(list), Ints({0}));
    // The current index changed several times, but the entry stayed the same and Select does not
    // report, so no scroll is sent.
    EXPECT_TRUE(Scrolls().empty());
}

TEST_F(ListViewTest, InsertRefusesNullAndEntriesOfAList)
{
    Fill(2);
    ListView other;
    ListItemString* owned = new ListItemString("o");
    other.InsertItem(owned);
    // Starts from a clean drawing state, so that a refused insert can be seen to request no
    // redraw.
    list.dirtyRects.clear();
    list.ClearFlag(WF::Dirty);
    EXPECT_EQ(list.InsertItem(nullptr), -1);
    EXPECT_EQ(list.InsertItem(list.items[0], 0), -1);
    // An entry belongs to one list at a time. Refusing it leaves its parent and both lists as they
    // were.
    EXPECT_EQ(list.InsertItem(owned), -1);
    EXPECT_EQ(list.Size(), 2);
    EXPECT_EQ(other.Size(), 1);
    EXPECT_EQ(owned->parent, &other);
    EXPECT_TRUE(root.reports.empty());
    EXPECT_TRUE(list.dirtyRects.empty());
}

TEST_F(ListViewTest, FirstInsertSelectsAndReports)
{
    list.InsertItem(new ListItemString("a"));
    EXPECT_EQ(list.GetCurrent(), 0);
    EXPECT_EQ(SelectedIndices(list), Ints({0}));
    EXPECT_EQ(Scrolls(), Ints({0}));
    list.InsertItem(new ListItemString("b"));
    list.InsertItem(new ListItemString("c"), 0);
    // Later inserts are silent, even the one at 0 that moves the current "a" to index 1.
    EXPECT_EQ(Scrolls(), Ints({0}));
    EXPECT_STREQ(list.GetCurrentItem()->GetText(), "a");

    ListView multi;
    root.Add(&multi);
    multi.SetMultiSelect(true);
    multi.InsertItem(new ListItemString("a"));
    EXPECT_EQ(multi.GetCurrent(), 0);
    // In multi mode the first entry becomes current and is reported, but is not selected.
    EXPECT_TRUE(SelectedIndices(multi).empty());
    EXPECT_EQ(ReportedValues(root, &multi, VNX::MSG_SCROLL), Ints({0}));
}

// ---- Current and first visible within bounds ------------------------------

TEST_F(ListViewTest, SetCurrentTakesOnlyNoneOrAValidIndex)
{
    for (bool multi : {false, true}) {
        SCOPED_TRACE(multi);
        list.DeleteAllItems();
        list.SetMultiSelect(multi);
        Fill(3);
        list.SetCurrent(1);
        EXPECT_EQ(Scrolls(), Ints({1}));
        root.reports.clear();
        // 3 is the first index past the end and -2 the first below "none". Such values are ignored
        // without a report and are not held to the nearest valid one.
        for (int bad : {3, 7, -2, -100}) {
            list.SetCurrent(bad);
            EXPECT_EQ(list.GetCurrent(), 1);
        }
        EXPECT_TRUE(Scrolls().empty());
        // -1 is a valid value: it removes the current entry, is reported like any other change and
        // in single mode clears the selection.
        list.SetCurrent(-1);
        EXPECT_EQ(list.GetCurrent(), -1);
        EXPECT_EQ(Scrolls(), Ints({-1}));
        EXPECT_EQ(list.GetCurrentItem(), nullptr);
        if (!multi) {
            EXPECT_TRUE(SelectedIndices(list).empty());
        }
        EXPECT_EQ(list.VisibleCount(), 3);
    }
}

TEST_F(ListViewTest, LeavingMultiModeKeepsOnlyTheCurrentSelected)
{
    list.SetMultiSelect(true);
    Fill(6);
    list.SetCurrent(2);
    for (int i : {0, 4, 5})
        list.items[i]->selected = true;
    // Single mode relies on at most one selected entry. Without the clean-up, Down would move the
    // selection from 2 to 3 and leave 0, 4 and 5 selected.
    list.SetMultiSelect(false);
    EXPECT_EQ(SelectedIndices(list), Ints({2}));
    list.MsgChar(KEY_DOWN * 256);
    EXPECT_EQ(SelectedIndices(list), Ints({3}));
}

TEST_F(ListViewTest, EmptiedMultiListStaysInBoundsAndDraws)
{
    list.SetMultiSelect(true);
    Fill(20);
    list.SetFirstVisible(12);
    list.DeleteAllItems();
    // Index 0 has no entry behind it here, so the key handlers and the drawing have to check the
    // size before they use the current index.
    EXPECT_EQ(list.GetCurrent(), 0);
    EXPECT_EQ(list.GetFirstVisible(), 0);
    root.reports.clear();
    for (int sc : {KEY_DOWN, KEY_UP, KEY_END, KEY_PGDN, KEY_ENTER, KEY_SPACE})
        EXPECT_TRUE(list.MsgChar(sc * 256));
    EXPECT_EQ(list.GetCurrent(), 0);
    EXPECT_TRUE(Scrolls().empty());
    EXPECT_EQ(list.GetFirstVisible(), 0);
    EXPECT_EQ(list.VisibleCount(), 0);
    WidgetCanvas canvas(list);
    EXPECT_FALSE(canvas.PaintedInRows(0, LIST_H));
}

TEST_F(ListViewTest, FirstVisibleStaysWithinTheEntries)
{
    Fill(20);
    for (int v : {-5, 19, 25, 1000}) {
        list.SetFirstVisible(v);
        EXPECT_GE(list.GetFirstVisible(), 0);
        EXPECT_LE(list.GetFirstVisible(), 19);
    }
    list.SetFirstVisible(19);
    // Deletes from the end until five entries remain. The first visible index was set near 19 and
    // has to come down to 4 or less.
    for (int i = 0; i < 15; ++i)
        list.DeleteItem(list.Size() - 1);
    EXPECT_LE(list.GetFirstVisible(), list.Size() - 1);
}

// A list lower than one entry shows the selected entry at its top instead
// of scrolling past it.
TEST_F(ListViewTest, ScrollToSelectionInAListLowerThanOneEntry)
{
    list.SetH(5);
    Fill(10);
    EXPECT_EQ(list.VisibleCount(), 0);
    // The order makes the view move up, up again to the first entry, and then down.
    for (int i : {9, 4, 0, 7}) {
        list.Select(i);
        list.ScrollToSelection();
        EXPECT_EQ(list.GetFirstVisible(), i);
    }
}

TEST_F(ListViewTest, ScrollToSelectionBringsTheCurrentEntryIntoView)
{
    Fill(30);
    list.Select(20);
    list.ScrollToSelection();
    // Eight entries fit, so entry 20 becomes the bottom row: 20 - 8 + 1 = 13. Entry 5 lies above
    // that view and becomes the top row instead, so the view moves no further than needed.
    EXPECT_EQ(list.GetFirstVisible(), 13);
    list.Select(5);
    list.ScrollToSelection();
    EXPECT_EQ(list.GetFirstVisible(), 5);
    // Multi mode leaves the view alone.
    list.SetMultiSelect(true);
    list.SetCurrent(29);
    list.ScrollToSelection();
    EXPECT_EQ(list.GetFirstVisible(), 5);
}

// ---- Heights and the visible count ----------------------------------------

TEST_F(ListViewTest, VisibleCountOfEightAndNineEntries)
{
    Fill(8);
    EXPECT_EQ(list.VisibleCount(), 8);
    // Fill adds to the entries already there, which makes nine.
    Fill(1);
    EXPECT_EQ(list.VisibleCount(), 8);
    // From entry 5 only four fit below: the view moves up to entry 1.
    list.SetFirstVisible(5);
    // VisibleCount has to come before the check of the first visible index: once it has answered,
    // the view is moved up to 9 - 8 = 1, so that no empty rows are left at the bottom.
    EXPECT_EQ(list.VisibleCount(), 8);
    EXPECT_EQ(list.GetFirstVisible(), 1);
}

TEST_F(ListViewTest, HeightsWithoutAndWithSmallBitmaps)
{
    // This list has no parent and no MsgInitSkin call, so it works without a bitmap: entries fall
    // back to the default height and the visible count is 0.
    ListView bare;
    bare.Setup(0, 0, 50, 50, 0, 0);
    ListItemString* item = new ListItemString("x");
    EXPECT_EQ(item->Height(), VNX::LIST_ITEM_DEFAULT_HEIGHT);
    bare.InsertItem(item);
    EXPECT_EQ(item->Height(), VNX::LIST_ITEM_DEFAULT_HEIGHT);
    EXPECT_EQ(bare.VisibleCount(), 0);
    EXPECT_FALSE(bare.MsgWantFocus() && bare.Size() == 0);

    // Has to be more entries than the list has pixel rows, since entries shrink to one pixel
    // below.
    Fill(200);
    EXPECT_EQ(list.items[0]->Height(), ROW);
    // An entry is one eighth of the bitmap high. 4 / 8, 7 / 8 and 1 / 8 all round down to 0, so
    // the height is held at 1; with 0 the visible count and the entry under the pointer would
    // divide by zero.
    for (int h : {4, 7, 0}) {
        SCOPED_TRACE(h);
        BITMAP* b = create_bitmap(36, h > 0 ? h : 1);
        clear_to_color(b, makecol(9, 9, 9));
        skin.skin->SetBitmap(VNX::Bitmap(b), VNX::LIST, true);
        destroy_bitmap(b);
        EXPECT_EQ(list.items[0]->Height(), 1);
        EXPECT_EQ(list.VisibleCount(), LIST_H);
        PointAt(5, 10);
        EXPECT_EQ(list.ItemUnderMouse(), 10);
    }
}

TEST_F(ListViewTest, WantsTheFocusOnlyWithEntries)
{
    EXPECT_FALSE(list.MsgWantFocus());
    Fill(1);
    EXPECT_TRUE(list.MsgWantFocus());
    EXPECT_EQ(list.GetBitmapIndex(), VNX::LIST);
    EXPECT_EQ(list.GetSampleIndex(VNX::SAMPLE_ACTIVATE), VNX::SAMPLE_ACTIVATE);
    EXPECT_EQ(list.GetSampleIndex(VNX::SAMPLE_SCROLL), VNX::SAMPLE_SCROLL);
}

// ---- Deleting -------------------------------------------------------------

TEST_F(ListViewTest, DeletingAroundTheCurrentEntry)
{
    Fill(10);
    list.Select(3);
    list.DeleteItem(3);
    // The index stays at 3 and the next entry, "4", moves into it. It is current but not selected,
    // and no scroll is reported.
    EXPECT_EQ(list.GetCurrent(), 3);
    EXPECT_STREQ(list.GetCurrentItem()->GetText(), "4");
    EXPECT_FALSE(list.IsSelected(3));
    EXPECT_TRUE(Scrolls().empty());

    list.Select(8);
    // Deletes the last of nine entries. There is no next one, so the current index steps back to
    // 7, and this time the entry is selected and reported.
    list.DeleteItem(8);
    EXPECT_EQ(list.GetCurrent(), 7);
    EXPECT_TRUE(list.IsSelected(7));
    EXPECT_EQ(Scrolls(), Ints({7}));

    root.reports.clear();
    list.Select(5);
    // Deleting before the current entry moves it from 5 to 4. Unlike an insert, this reports the
    // new index although the entry "6" is still the same.
    list.DeleteItem(1);
    EXPECT_EQ(list.GetCurrent(), 4);
    EXPECT_STREQ(list.GetCurrentItem()->GetText(), "6");
    EXPECT_EQ(SelectedIndices(list), Ints({4}));
    EXPECT_EQ(Scrolls(), Ints({4}));
    // Indices outside the list are ignored: three of the ten entries were deleted, so seven
    // remain.
    list.DeleteItem(-1);
    list.DeleteItem(list.Size());
    EXPECT_EQ(list.Size(), 7);
}

// Starting position given to both lists before one is emptied at once and the other step by step.
struct DeleteAllCase
{
    bool multi;
    int size;
    int current;
    int firstVisible;
};

// Deleting everything at once ends as deleting entry 0 until none is left:
// the same entries, current, first visible entry and last report.
TEST_F(ListViewTest, DeleteAllEndsAsDeletingTheFirstUntilEmpty)
{
    // With eight rows visible, 22 is the last full view of 30 entries. The rows also cover no
    // current entry, a single entry, and a view that starts at the last entry.
    const DeleteAllCase cases[] = {{false, 30, 29, 22}, {false, 5, 0, 0},   {false, 5, -1, 0},
                                   {false, 1, -1, 0},   {true, 30, 29, 22}, {true, 1, 0, 0},
                                   {true, 4, -1, 3}};
    for (const DeleteAllCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.multi << " " << c.size << " " << c.current);
        ListView stepwise;
        root.Add(&stepwise);
        // Same geometry and skin setup as the fixture's list, since the visible count affects
        // where the view ends up.
        stepwise.Setup(LIST_X, LIST_Y, LIST_W, LIST_H, 0, 0);
        stepwise.MsgInitSkin();
        list.DeleteAllItems();
        for (ListView* l : {&list, &stepwise}) {
            l->SetMultiSelect(c.multi);
            for (int i = 0; i < c.size; ++i)
                l->InsertItem(new ListItemString("e"));
            l->SetCurrent(c.current);
            l->SetFirstVisible(c.firstVisible);
        }
        root.reports.clear();
        list.DeleteAllItems();
        while (stepwise.Size() > 0)
            stepwise.DeleteItem(0);
        std::vector<int> fast = Scrolls();
        std::vector<int> slow = ReportedValues(root, &stepwise, VNX::MSG_SCROLL);
        // Guards slow.back(), which is undefined on an empty vector.
        ASSERT_FALSE(slow.empty());
        // Stepwise deletion may report many times; deleting at once sends a single report with the
        // final value.
        EXPECT_EQ(fast, Ints({slow.back()}));
        EXPECT_EQ(list.Size(), 0);
        EXPECT_EQ(list.GetCurrent(), stepwise.GetCurrent());
        EXPECT_EQ(list.GetFirstVisible(), stepwise.GetFirstVisible());
        // The stepwise list is destroyed at the end of this pass, while root lives on, so it is
        // taken out first.
        root.Remove(&stepwise);
    }
    root.reports.clear();
    // The list is already empty, so a second call has nothing to change and must stay silent.
    list.DeleteAllItems();
    EXPECT_TRUE(root.reports.empty());
}

} // namespace
