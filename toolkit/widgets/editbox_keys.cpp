// EditBox: cursor keys, deletion, Enter and typed characters.
#include "toolkit/platform/input.h"
#include "toolkit/widgets/editbox.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>

namespace VNX {

namespace {

// Typed characters below this are control characters (Ctrl+letter among
// them) and never enter the text.
const int FIRST_PRINTABLE = 32;

} // namespace

// With 2..5 selected, a cursor at 2 gives 5 and one at 5 gives 2; a cursor at neither end gives
// selStart.
int EditBox::SelectionOtherEnd() const
{
    return cursor == selStart ? selEnd : selStart;
}

void EditBox::DeleteSelection()
{
    ClampIndices();
    int from = std::min(selStart, selEnd);
    int to = std::max(selStart, selEnd);
    if (text && to > from) {
        char* start = text + uoffset(text, from);
        const char* rest = text + uoffset(text, to);
        // The size counts the terminator, so the shortened text stays terminated; the two ranges
        // may overlap, hence memmove. Deleting 1..4 from "abcdef" moves "ef" down and leaves "aef"
        // with the cursor at 1.
        std::memmove(start, rest, ustrsizez(rest));
    }
    cursor = from;
    // Not the box's own Deselect, which would put the cursor back at 0.
    Widget::Deselect();
}

// index must name an existing character, or index + 1 would lie past the terminator. KeyDelete
// checks the cursor against Length(); KeyBackspace checks that it is above 0 and then steps back.
void EditBox::RemoveChar(int index)
{
    char* start = text + uoffset(text, index);
    const char* next = text + uoffset(text, index + 1);
    std::memmove(start, next, ustrsizez(next));
}

void EditBox::ReportActivation()
{
    PlaySample(SAMPLE_ACTIVATE);
    Report(messageId >= 0 ? messageId : MSG_ACTIVATE, 0, 0);
}

void EditBox::KeyLeft(bool shift)
{
    if (!shift) {
        if (cursor > 0)
            --cursor;
        DropSelection();
    } else if (cursor > 0) {
        --cursor;
        if (!Selected()) {
            Widget::Select();
            selStart = selEnd = cursor + 1;
        }
        // The end the cursor was on follows it: in 2..5, moving from 5 to 4 gives 2..4 and moving
        // from 2 to 1 gives 1..5. A fresh selection starts empty at the old position, so it grows
        // to one character.
        if (selStart > cursor)
            selStart = cursor;
        else
            selEnd = cursor;
    }
}

void EditBox::KeyRight(bool shift)
{
    if (!shift) {
        if (cursor < Length())
            ++cursor;
        DropSelection();
    } else if (cursor < Length()) {
        ++cursor;
        if (!Selected()) {
            Widget::Select();
            selStart = selEnd = cursor - 1;
        }
        // In 2..5, moving from 5 to 6 gives 2..6 and moving from 2 to 3 gives 3..5.
        if (selEnd >= cursor)
            selStart = cursor;
        else
            selEnd = cursor;
    }
}

void EditBox::KeyHome(bool shift)
{
    if (!shift) {
        DropSelection();
    } else {
        // The end away from the cursor stays, so a second Shift+Home
        // keeps what the first one selected.
        selEnd = Selected() ? SelectionOtherEnd() : cursor;
        selStart = 0;
        Widget::Select();
    }
    // Set last, because SelectionOtherEnd compares the old cursor with selStart.
    cursor = 0;
}

void EditBox::KeyEnd(bool shift)
{
    const int n = Length();
    if (!shift) {
        DropSelection();
    } else {
        // With 2..5 selected and the cursor at 2, the fixed end is 5, so the selection becomes
        // 5..n.
        selStart = Selected() ? SelectionOtherEnd() : cursor;
        selEnd = n;
        Widget::Select();
    }
    cursor = n;
}

void EditBox::KeyDelete()
{
    if (Selected()) {
        DeleteSelection();
        PlaySample(SAMPLE_KEY);
    } else if (cursor < Length()) {
        RemoveChar(cursor);
        PlaySample(SAMPLE_KEY);
    }
}

void EditBox::KeyBackspace()
{
    if (Selected()) {
        DeleteSelection();
        PlaySample(SAMPLE_KEY);
    } else if (cursor > 0) {
        --cursor;
        RemoveChar(cursor);
        // ScrollToCursor only has to move the view forward from here, so the text before the
        // cursor comes back into sight.
        if (cursor <= firstVisible)
            firstVisible = 0;
        PlaySample(SAMPLE_KEY);
    }
}

void EditBox::KeyEnter()
{
    Widget::Deselect();
    Redraw();
    ReportActivation();
}

bool EditBox::MsgChar(int key)
{
    // Allegro packs the scan code above the low eight bits, which hold the character.
    const int scancode = key >> 8;
    const bool shift = (KeyShifts() & KB_SHIFT_FLAG) != 0;
    const bool readOnly = TestFlag(WidgetFlag::ReadOnly);
    ClampIndices();
    bool used = true;
    switch (scancode) {
    case KEY_LEFT:
        KeyLeft(shift);
        break;
    case KEY_RIGHT:
        KeyRight(shift);
        break;
    case KEY_HOME:
        KeyHome(shift);
        break;
    case KEY_END:
        KeyEnd(shift);
        break;
    case KEY_DEL:
        if (readOnly)
            used = false;
        else
            KeyDelete();
        break;
    case KEY_BACKSPACE:
        if (readOnly)
            used = false;
        else
            KeyBackspace();
        break;
    case KEY_ENTER:
        KeyEnter();
        break;
    default:
        used = false;
        break;
    }
    ScrollToCursor();
    Redraw();
    Widget::MsgChar(key);
    return used;
}

bool EditBox::MsgUChar(int character)
{
    if (character < FIRST_PRINTABLE || character > EDITBOX_MAX_CHAR_CODE || !uisok(character) ||
        TestFlag(WidgetFlag::ReadOnly)) {
        Widget::MsgUChar(character);
        return false;
    }
    ClampIndices();
    // Deleting before the length test lets a full box accept a character that replaces a
    // selection.
    if (Selected())
        DeleteSelection();
    if (Length() < maxLength) {
        // uinsert does not check the buffer size, so the room must exist first.
        EnsureRoom(static_cast<size_t>(ucwidth(character)));
        uinsert(text, cursor, character);
        ++cursor;
        PlaySample(SAMPLE_KEY);
    }
    ScrollToCursor();
    Redraw();
    Widget::MsgUChar(character);
    return true;
}

} // namespace VNX
