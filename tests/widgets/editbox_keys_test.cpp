// Edit box editing headless: cursor keys with and without Shift, deletion,
// Enter and typed characters as one table of starting state, keys and
// resulting state; the reports; and the faults of stale indices after the
// text is replaced.
#include "toolkit/platform/input.h"
#include "toolkit/widgets/editbox.h"

#include "tests/support/editbox_fixture.h"

#include <allegro.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;

namespace {

// A key (scancode, character) for MsgChar, or a typed character alone for
// MsgUChar (scancode -1).
struct Key
{
    // Also selects the route: a negative value sends ch to MsgUChar, anything else is packed with
    // ch for MsgChar.
    int scancode;
    int ch;
    bool shift;
};

// The cursor keys carry character 0, whereas Delete, Backspace, Enter and Tab carry their control
// codes, as both halves arrive together in one MsgChar value.
const Key LEFT{KEY_LEFT, 0, false};
const Key RIGHT{KEY_RIGHT, 0, false};
const Key HOME{KEY_HOME, 0, false};
const Key END{KEY_END, 0, false};
const Key SHIFT_LEFT{KEY_LEFT, 0, true};
const Key SHIFT_RIGHT{KEY_RIGHT, 0, true};
const Key SHIFT_HOME{KEY_HOME, 0, true};
const Key SHIFT_END{KEY_END, 0, true};
const Key DEL{KEY_DEL, 127, false};
const Key BACKSPACE{KEY_BACKSPACE, 8, false};
const Key ENTER{KEY_ENTER, 13, false};
const Key UP{KEY_UP, 0, false};
const Key TAB{KEY_TAB, 9, false};

Key Typed(int ch)
{
    return Key{-1, ch, false};
}

// No selection: selected false, the indices not compared.
struct State
{
    const char* text;
    // Counted in characters, not bytes. In the row beyond ASCII, a two-byte character typed at 3
    // puts the cursor at 4, Right moves it to 5, and Backspace removes the d, ending at 4 with the
    // two-byte character whole.
    int cursor;
    bool selected;
    // The lower end of the selection, whichever side the cursor is on: Shift+Left twice from 5
    // gives start 3, end 5 and the cursor at 3. The selection covers the characters from selStart
    // up to, but not including, selEnd.
    int selStart;
    int selEnd;
};

// One table entry, run as a test of its own. Shift rows turn on the end that stays fixed: from 3,
// two Shift+Rights select 3 to 5, and Shift+Home then selects 0 to 3, because 3 is where the
// selection began.
struct Row
{
    // Becomes the test's name with each character other than a letter or digit turned into an
    // underscore, so two names must still differ after that; Google Test rejects duplicates.
    const char* name;
    State before;
    // 0 stands for no particular limit and is run as 256. With 8 the eight-letter text fills the
    // box: a typed character is dropped but still answered as used, unless a selection makes room
    // for it.
    int maxLength;
    bool readOnly;
    // Pressed in order on the same box. At least one key is needed for used to mean anything.
    std::vector<Key> keys;
    State after;
    // What the last key answered.
    bool used;
};

// Eight characters, so 8 is the cursor position at the end and also the maximum length that makes
// a full box.
const char* const ABC = "abcdefgh";

// clang-format off
const Row ROWS[] = {
    {"left",
     {ABC, 3, false, 0, 0}, 0, false, {LEFT}, {ABC, 2, false, 0, 0}, true},
    {"left at 0 clears the selection",
     {ABC, 0, true, 0, 3}, 0, false, {LEFT}, {ABC, 0, false, 0, 0}, true},
    {"shift+left at 0 keeps it",
     {ABC, 0, true, 0, 3}, 0, false, {SHIFT_LEFT}, {ABC, 0, true, 0, 3}, true},
    {"shift+left starts a selection",
     {ABC, 5, false, 0, 0}, 0, false, {SHIFT_LEFT, SHIFT_LEFT}, {ABC, 3, true, 3, 5}, true},
    {"right",
     {ABC, 3, false, 0, 0}, 0, false, {RIGHT}, {ABC, 4, false, 0, 0}, true},
    {"right at the end clears the selection",
     {ABC, 8, true, 5, 8}, 0, false, {RIGHT}, {ABC, 8, false, 0, 0}, true},
    {"shift+right three times",
     {ABC, 2, false, 0, 0}, 0, false, {SHIFT_RIGHT, SHIFT_RIGHT, SHIFT_RIGHT},
     {ABC, 5, true, 2, 5}, true},
    {"shift+right then shift+left",
     {ABC, 2, false, 0, 0}, 0, false, {SHIFT_RIGHT, SHIFT_RIGHT, SHIFT_LEFT},
     {ABC, 3, true, 2, 3}, true},
    {"shift+right at the end keeps it",
     {ABC, 8, true, 5, 8}, 0, false, {SHIFT_RIGHT}, {ABC, 8, true, 5, 8}, true},
    {"home",
     {ABC, 5, true, 2, 5}, 0, false, {HOME}, {ABC, 0, false, 0, 0}, true},
    {"end",
     {ABC, 2, true, 2, 5}, 0, false, {END}, {ABC, 8, false, 0, 0}, true},
    {"shift+home without a selection",
     {ABC, 5, false, 0, 0}, 0, false, {SHIFT_HOME}, {ABC, 0, true, 0, 5}, true},
    {"shift+home twice keeps the selection",
     {ABC, 5, false, 0, 0}, 0, false, {SHIFT_HOME, SHIFT_HOME}, {ABC, 0, true, 0, 5}, true},
    {"shift+home keeps the start when the cursor is at the end",
     {ABC, 3, false, 0, 0}, 0, false, {SHIFT_RIGHT, SHIFT_RIGHT, SHIFT_HOME},
     {ABC, 0, true, 0, 3}, true},
    {"shift+end without a selection",
     {ABC, 3, false, 0, 0}, 0, false, {SHIFT_END}, {ABC, 8, true, 3, 8}, true},
    {"shift+end twice keeps the selection",
     {ABC, 3, false, 0, 0}, 0, false, {SHIFT_END, SHIFT_END}, {ABC, 8, true, 3, 8}, true},
    {"shift+end keeps the end when the cursor is at the start",
     {ABC, 5, false, 0, 0}, 0, false, {SHIFT_LEFT, SHIFT_LEFT, SHIFT_END},
     {ABC, 8, true, 5, 8}, true},
    {"shift+end keeps the start when the cursor is at the end",
     {ABC, 2, false, 0, 0}, 0, false, {SHIFT_RIGHT, SHIFT_RIGHT, SHIFT_END},
     {ABC, 8, true, 2, 8}, true},
    {"delete",
     {ABC, 3, false, 0, 0}, 0, false, {DEL}, {"abcefgh", 3, false, 0, 0}, true},
    {"delete at the end",
     {ABC, 8, false, 0, 0}, 0, false, {DEL}, {ABC, 8, false, 0, 0}, true},
    {"delete the selection",
     {ABC, 5, true, 2, 5}, 0, false, {DEL}, {"abfgh", 2, false, 0, 0}, true},
    {"delete an empty selection",
     {ABC, 4, true, 4, 4}, 0, false, {DEL}, {ABC, 4, false, 0, 0}, true},
    {"backspace",
     {ABC, 3, false, 0, 0}, 0, false, {BACKSPACE}, {"abdefgh", 2, false, 0, 0}, true},
    {"backspace at 0",
     {ABC, 0, false, 0, 0}, 0, false, {BACKSPACE}, {ABC, 0, false, 0, 0}, true},
    {"backspace the selection",
     {ABC, 3, true, 1, 3}, 0, false, {BACKSPACE}, {"adefgh", 1, false, 0, 0}, true},
    {"read-only delete",
     {ABC, 3, false, 0, 0}, 0, true, {DEL}, {ABC, 3, false, 0, 0}, false},
    {"read-only backspace",
     {ABC, 3, true, 1, 3}, 0, true, {BACKSPACE}, {ABC, 3, true, 1, 3}, false},
    {"read-only cursor keys",
     {ABC, 3, false, 0, 0}, 0, true, {SHIFT_RIGHT, RIGHT, SHIFT_HOME}, {ABC, 0, true, 0, 5}, true},
    {"enter clears the selection",
     {ABC, 3, true, 1, 3}, 0, false, {ENTER}, {ABC, 3, false, 0, 0}, true},
    {"up is not used",
     {ABC, 3, true, 1, 3}, 0, false, {UP}, {ABC, 3, true, 1, 3}, false},
    {"tab is not used",
     {ABC, 3, false, 0, 0}, 0, false, {TAB}, {ABC, 3, false, 0, 0}, false},
    {"typing",
     {ABC, 3, false, 0, 0}, 0, false, {Typed('X')}, {"abcXdefgh", 4, false, 0, 0}, true},
    {"typing replaces the selection",
     {ABC, 5, true, 2, 5}, 0, false, {Typed('X')}, {"abXfgh", 3, false, 0, 0}, true},
    {"a full box drops the character",
     {ABC, 3, false, 0, 0}, 8, false, {Typed('X')}, {ABC, 3, false, 0, 0}, true},
    {"a full box with a selection replaces it",
     {ABC, 5, true, 2, 5}, 8, false, {Typed('X')}, {"abXfgh", 3, false, 0, 0}, true},
    {"typing up to the maximum",
     {"abc", 3, false, 0, 0}, 5, false, {Typed('d'), Typed('e'), Typed('f')},
     {"abcde", 5, false, 0, 0}, true},
    {"control characters are refused",
     {ABC, 3, false, 0, 0}, 0, false, {Typed(12)}, {ABC, 3, false, 0, 0}, false},
    {"read-only typing",
     {ABC, 3, false, 0, 0}, 0, true, {Typed('X')}, {ABC, 3, false, 0, 0}, false},
    {"characters beyond ASCII count as one",
     {ABC, 3, false, 0, 0}, 0, false, {Typed(0xe9), RIGHT, BACKSPACE},
     {"abc\xc3\xa9" "efgh", 4, false, 0, 0}, true},
    {"a letter key is left to the typed character",
     {ABC, 3, false, 0, 0}, 0, false, {Key{KEY_X, 'x', false}}, {ABC, 3, false, 0, 0}, false},
    {"ctrl+letter is left to the shortcuts",
     {ABC, 3, false, 0, 0}, 0, false, {Key{KEY_L, 12, false}}, {ABC, 3, false, 0, 0}, false},
    {"typing a character above 255",
     {ABC, 3, false, 0, 0}, 0, false, {Typed(0x20ac)},
     {"abc\xe2\x82\xac" "defgh", 4, false, 0, 0}, true},
    {"a character beyond Unicode is refused",
     {ABC, 3, false, 0, 0}, 0, false, {Typed(0x40000000)}, {ABC, 3, false, 0, 0}, false},
};
// clang-format on

class EditBoxKeysTest : public EditBoxTest, public testing::WithParamInterface<Row>
{
protected:
    bool Press(const Key& k)
    {
        // The live state says the opposite: the box must read the state
        // the key was queued with.
        key_shifts = k.shift ? 0 : KB_SHIFT_FLAG;
        // Holds the Shift state for the key until Press returns, so it has to be a named local
        // that outlives the call into the box.
        VNX::KeyShiftsScope queued(k.shift ? KB_SHIFT_FLAG : 0);
        if (k.scancode < 0)
            return box.MsgUChar(k.ch);
        // The scancode sits above the low eight bits and the character in them, so ch must fit in
        // a byte on this route. Larger codes such as 0x20ac go through MsgUChar.
        return box.MsgChar((k.scancode << 8) | k.ch);
    }
};

TEST_P(EditBoxKeysTest, Edits)
{
    const Row& r = GetParam();
    // The text goes in first, because setting it resets the selection and may move the cursor; the
    // starting state written before it would be lost.
    box.SetText(r.before.text, r.maxLength ? r.maxLength : 256);
    box.cursor = r.before.cursor;
    if (r.before.selected)
        box.SetFlag(VNX::WidgetFlag::Selected);
    // The anchor stays as SetText left it. Rows that start with a selection therefore use Shift
    // only where the cursor cannot move, at 0 or at the end; rows that extend a selection build it
    // with keys.
    box.selStart = r.before.selStart;
    box.selEnd = r.before.selEnd;
    if (r.readOnly)
        box.SetFlag(VNX::WidgetFlag::ReadOnly);

    bool used = false;
    // Each round overwrites the answer, so only the last key's is compared. Typing d, e, f into
    // "abc" with a maximum of 5 ends on the dropped f, which still answers true.
    for (const Key& k : r.keys)
        used = Press(k);
    EXPECT_EQ(Text(), r.after.text);
    EXPECT_EQ(box.cursor, r.after.cursor);
    EXPECT_EQ(box.Selected(), r.after.selected);
    // Without a selection the indices carry no meaning and may hold anything.
    if (r.after.selected) {
        EXPECT_EQ(box.selStart, r.after.selStart);
        EXPECT_EQ(box.selEnd, r.after.selEnd);
    }
    EXPECT_EQ(used, r.used);
}

INSTANTIATE_TEST_SUITE_P(Table, EditBoxKeysTest, testing::ValuesIn(ROWS),
                         [](const testing::TestParamInfo<Row>& info) {
                             std::string name;
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char can have.
                             for (const char* p = info.param.name; *p; ++p)
                                 name += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST_F(EditBoxTest, KeysAreReportedWhetherUsedOrNot)
{
    box.SetText("abc");
    const int up = KEY_UP << 8;
    const int left = KEY_LEFT << 8;
    EXPECT_FALSE(box.MsgChar(up));
    EXPECT_TRUE(box.MsgChar(left));
    EXPECT_TRUE(box.MsgUChar('x'));
    EXPECT_FALSE(box.MsgUChar(3));
    // Two keys were used and two were not, yet all four are reported. This has to be an ASSERT, as
    // the lines below index the reports.
    ASSERT_EQ(root.reports.size(), 4u);
    EXPECT_EQ(root.reports[0].msg, VNX::MSG_CHAR);
    EXPECT_EQ(root.reports[0].a, up);
    EXPECT_EQ(root.reports[1].a, left);
    EXPECT_EQ(root.reports[2].msg, VNX::MSG_UCHAR);
    EXPECT_EQ(root.reports[2].a, 'x');
    EXPECT_EQ(root.reports[3].msg, VNX::MSG_UCHAR);
}

TEST_F(EditBoxTest, EnterReportsAnActivationAlsoWhenReadOnly)
{
    box.SetText("abc");
    for (bool readOnly : {false, true}) {
        if (readOnly)
            box.SetFlag(VNX::WidgetFlag::ReadOnly);
        root.reports.clear();
        EXPECT_TRUE(box.MsgChar((KEY_ENTER << 8) | 13));
        // The activation comes before the report of the key itself, so the owner hears of Enter
        // first as a command.
        EXPECT_EQ(root.Messages(), (std::vector<int>{VNX::MSG_ACTIVATE, VNX::MSG_CHAR}));
        EXPECT_EQ(root.reports[0].sender, &box);
    }
    // A message id of its own replaces MSG_ACTIVATE in the first report. The box is still
    // read-only here from the loop's second round.
    box.messageId = 40;
    root.reports.clear();
    box.MsgChar((KEY_ENTER << 8) | 13);
    EXPECT_EQ(root.reports[0].msg, 40);
}

// A selection made in the old text, then the text replaced by a shorter one
// (as loading a setup file does), then Backspace: the selection used to
// survive, its deletion put the cursor past the end, Backspace removed at
// the terminator and the view scrolled for ever.
TEST_F(EditBoxTest, ReplacingTheTextDropsAStaleSelection)
{
    struct Replace
    {
        const char* name;
        // A plain function pointer suffices, since the lambdas capture nothing.
        void (*replace)(VNX::EditBox&);
    };
    // Each way leaves a text of two characters, the number 12 included, so one set of checks
    // serves them all. The cast to Label reaches the base class's setter, which the edit box's own
    // SetText hides.
    const Replace ways[] = {
        {"edit-box setter", [](VNX::EditBox& b) { b.SetText("ab"); }},
        {"edit-box setter, new maximum", [](VNX::EditBox& b) { b.SetText("ab", 30); }},
        {"label setter", [](VNX::EditBox& b) { static_cast<VNX::Label&>(b).SetText("ab"); }},
        {"number setter", [](VNX::EditBox& b) { b.SetNumber(12); }},
        {"buffer setter", [](VNX::EditBox& b) { b.SetTextBuffer("ab", 20); }},
    };
    for (const Replace& w : ways) {
        box.SetText("front wing angle", 20);
        // The old text has 16 characters, so all five indices are valid in it, and each lies past
        // the end of a two-character text. The round starts afresh for every setter.
        box.cursor = 14;
        box.firstVisible = 9;
        box.SetFlag(VNX::WidgetFlag::Selected);
        box.selStart = 10;
        box.selEnd = 14;
        box.anchor = 10;
        w.replace(box);
        EXPECT_FALSE(box.Selected()) << w.name;
        for (int index : {box.cursor, box.firstVisible, box.selStart, box.selEnd, box.anchor}) {
            EXPECT_GE(index, 0) << w.name;
            EXPECT_LE(index, 2) << w.name;
        }
        // The cursor was cut back from 14 to the new end, 2, so Backspace removes the second
        // character and leaves one, with the cursor at 1.
        EXPECT_TRUE(box.MsgChar((KEY_BACKSPACE << 8) | 8)) << w.name;
        EXPECT_EQ(Text().size(), 1u) << w.name;
        EXPECT_EQ(box.cursor, 1) << w.name;
    }
}

TEST_F(EditBoxTest, TheLabelSettersKeepTheIndicesThatStillFit)
{
    box.SetText("abcdef", 10);
    // Position 2 still exists in "4.5", which has three characters, so it stays where it is
    // instead of jumping to an end. The maximum of 10 is kept as well.
    box.cursor = 2;
    box.SetNumber(4.5);
    EXPECT_EQ(Text(), "4.5");
    EXPECT_EQ(box.cursor, 2);
    EXPECT_EQ(box.GetMaxLength(), 10);
}

// The label setters store an exact-size copy; a later SetText with the same
// maximum copied up to maxLength characters into it, and typing inserted
// past its end.
TEST_F(EditBoxTest, TextFromTheLabelSettersCanBeEditedAndReplaced)
{
    box.SetText("", 8);
    LabelSetText("a");
    // No maximum is passed, so the 8 from the first call still holds: ten characters come in,
    // eight are stored, and the cursor goes to their end.
    box.SetText("abcdefghij");
    EXPECT_EQ(Text(), "abcdefgh");
    EXPECT_EQ(box.cursor, 8);

    box.SetNumber(7);
    // Typing starts behind the 7. Seven of the nine digits fill the box to eight characters; the 8
    // and the 9 are dropped.
    box.cursor = 1;
    for (char c : std::string("123456789"))
        box.MsgUChar(c);
    EXPECT_EQ(Text(), "71234567");
    // Room for eight characters of the largest encoded size plus the terminator, so typing up to
    // the maximum cannot run past the buffer whatever the characters are.
    EXPECT_GE(box.capacity, static_cast<size_t>(8 * VNX::EDITBOX_CHAR_BYTES + 1));

    // A number longer than the maximum is shown whole; typing adds nothing
    // until it is shorter.
    box.SetNumber(123456789.5);
    EXPECT_EQ(Text(), "123456789.5");
    // The number has 11 characters against a maximum of 8. Four Backspaces bring it to the 7 of
    // "1234567", and only then does the typed 0 fit.
    box.cursor = 11;
    box.MsgUChar('0');
    EXPECT_EQ(Text(), "123456789.5");
    for (int i = 0; i < 4; ++i)
        box.MsgChar((KEY_BACKSPACE << 8) | 8);
    box.MsgUChar('0');
    EXPECT_EQ(Text(), "12345670");

    // No text at all: the box makes a buffer when typed into.
    LabelSetText(nullptr);
    EXPECT_EQ(box.GetText(), nullptr);
    // With no text there is nothing to delete, but the key still counts as used and must not read
    // through the null pointer.
    EXPECT_TRUE(box.MsgChar((KEY_BACKSPACE << 8) | 8));
    box.MsgUChar('z');
    EXPECT_EQ(Text(), "z");
}

// A malformed UTF-8 sequence from a file: a lead byte cut short by the
// terminator, and one that decodes to a code beyond Unicode.
TEST_F(EditBoxTest, MalformedTextIsEditedAndMeasuredSafely)
{
    box.SetText("ab\xf0");
    // Right before the lone lead byte. Delete has to remove that one byte and stop at the
    // terminator, although the byte announces a longer sequence.
    box.cursor = 2;
    EXPECT_TRUE(box.MsgChar((KEY_DEL << 8) | 127));
    EXPECT_EQ(Text(), "ab");

    // The six bytes after the a decode to 0x40000000, the code that the table has refused as a
    // typed character. The literal is split because b is a hexadecimal digit and would otherwise
    // be read as part of the last escape.
    box.SetText("a\xfd\x80\x80\x80\x80\x80"
                "b");
    box.SetFlag(VNX::WidgetFlag::GotFocus);
    VNX::Bitmap none;
    // The malformed sequence counts as a single character, which gives three with the a and the b.
    // End therefore lands on 3, and the two Backspaces below remove the b and then all six bytes
    // at once.
    EXPECT_EQ(box.DrawText(0, none), 3);
    box.MsgChar(KEY_END << 8);
    EXPECT_EQ(box.cursor, 3);
    box.MsgChar((KEY_BACKSPACE << 8) | 8);
    box.MsgChar((KEY_BACKSPACE << 8) | 8);
    EXPECT_EQ(Text(), "a");
}

} // namespace
