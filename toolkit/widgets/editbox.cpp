// EditBox: buffer, setters, drawing and measuring, scrolling, mouse.
#include "toolkit/widgets/editbox.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/cursor.h"
#include "toolkit/core/mouse.h"
#include "toolkit/core/skin.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace VNX {

namespace {

// Left edge of the first character, and the margin kept free at the right.
const int TEXT_LEFT = 4;
const int TEXT_RIGHT_MARGIN = 10;
// Corner inset of the focus rectangle.
const int FOCUS_RECT_INSET = 2;
// One character and its terminator in any encoding.
const int ONE_CHAR_BYTES = 2 * EDITBOX_CHAR_BYTES;

// Size for that many characters plus the terminator, each taken at EDITBOX_CHAR_BYTES. A negative
// count is treated as 0, so even then there is room for the terminator.
size_t BufferBytes(int chars)
{
    return static_cast<size_t>(chars < 0 ? 0 : chars) * EDITBOX_CHAR_BYTES + EDITBOX_CHAR_BYTES;
}

int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// Character c alone, as a text of the current encoding. A malformed UTF-8
// sequence in a text from a file can decode to a code beyond Unicode, which
// Allegro's usetc never finishes encoding from 2^30 up: such a character
// shows as Allegro's mark for a bad character, as the fonts show it.
void OneChar(char (&out)[ONE_CHAR_BYTES], int c)
{
    int len = usetc(out, ShownCharCode(c));
    usetc(out + len, 0);
}

} // namespace

EditBox::EditBox()
    : maxLength(0), cursor(0), firstVisible(0), selStart(0), selEnd(0), anchor(0), capacity(0)
{
    ClearFlag(WidgetFlag::AutoSize);
}

EditBox::~EditBox() {}

int EditBox::Length() const
{
    return text ? ustrlen(text) : 0;
}

// Brings the indices back into 0..Length() after the text changed. Length() itself is allowed,
// since the cursor and the end of a selection can stand after the last character.
void EditBox::ClampIndices()
{
    int n = Length();
    cursor = Clamp(cursor, 0, n);
    firstVisible = Clamp(firstVisible, 0, n);
    selStart = Clamp(selStart, 0, n);
    selEnd = Clamp(selEnd, 0, n);
    anchor = Clamp(anchor, 0, n);
}

// Clears only the flag and leaves selStart and selEnd as they are; DrawText tests Selected()
// before it looks at the range.
void EditBox::DropSelection()
{
    ClearFlag(WidgetFlag::Selected);
}

// Never cuts the text: a limit below its length is raised to fit, so 8 characters with n = 5 give
// maxLength 8. With no characters and n below 1 the default limit applies.
void EditBox::SetTextBuffer(const char* newText, int n)
{
    int chars = newText ? ustrlen(newText) : 0;
    if (n < chars)
        n = chars;
    if (n < 1)
        n = EDITBOX_DEFAULT_MAX_LENGTH;
    size_t bytes = BufferBytes(n);
    // The new buffer is filled before the old one goes: newText may be it.
    char* buffer = new char[bytes];
    if (newText)
        std::memcpy(buffer, newText, ustrsizez(newText));
    else
        usetc(buffer, 0);
    delete[] text;
    text = buffer;
    capacity = bytes;
    maxLength = n;
    cursor = chars;
    firstVisible = 0;
    DropSelection();
    ClampIndices();
}

// capacity still describes the buffer that was replaced, so it is measured again before Reserve
// relies on it. Without that, Reserve could take the exact-size copy for a large enough buffer and
// leave no room for typing.
void EditBox::TextReplaced()
{
    // The label stored an exact-size copy.
    capacity = text ? static_cast<size_t>(ustrsizez(text)) : 0;
    if (text)
        Reserve(BufferBytes(maxLength));
    DropSelection();
    ClampIndices();
}

// Grows the buffer, never shrinks it, and gives it at least the room maxLength needs. The text may
// move, so pointers into it taken before the call are no longer valid.
void EditBox::Reserve(size_t bytes)
{
    if (text && capacity >= bytes)
        return;
    size_t size = std::max(BufferBytes(maxLength), bytes);
    char* buffer = new char[size];
    if (text)
        std::memcpy(buffer, text, ustrsizez(text));
    else
        usetc(buffer, 0);
    delete[] text;
    text = buffer;
    capacity = size;
}

void EditBox::EnsureRoom(size_t extra)
{
    Reserve((text ? static_cast<size_t>(ustrsizez(text)) : 0) + extra);
}

// Cuts src to maxLength characters and returns how many were stored. uoffset turns that count into
// bytes, so a multi-byte character is never split.
int EditBox::CopyIn(const char* src)
{
    int chars = std::min(ustrlen(src), maxLength);
    int bytes = uoffset(src, chars);
    // Through a copy: src may lie in the buffer itself.
    std::string part(src, static_cast<size_t>(bytes));
    Reserve(part.size() + EDITBOX_CHAR_BYTES);
    std::memcpy(text, part.data(), part.size());
    usetc(text + bytes, 0);
    return chars;
}

void EditBox::Setup(int x, int y, int w, int h, int key, int flags, const char* newText, int n)
{
    Widget::Setup(x, y, w, h, key, flags);
    SetTextBuffer(newText, n < 0 ? EDITBOX_DEFAULT_MAX_LENGTH : n);
}

void EditBox::SetText(const char* newText, int n)
{
    if (!newText)
        newText = "";
    if (n == -1)
        n = maxLength ? maxLength : EDITBOX_DEFAULT_MAX_LENGTH;
    // The same limit reuses the buffer and cuts the text; another limit goes through
    // SetTextBuffer, which keeps it whole. With maxLength 10, a text of 12 characters is cut to 10
    // for n = -1, but n = 5 raises the limit to 12.
    if (n == maxLength && text) {
        cursor = CopyIn(newText);
    } else {
        SetTextBuffer(newText, n);
    }
    firstVisible = 0;
    DropSelection();
    ClampIndices();
    Redraw();
}

void EditBox::SetCursorPos(int index)
{
    if (!text)
        return;
    // Must come first: Deselect also sets the cursor and the scroll position to 0.
    Deselect();
    cursor = Clamp(index, 0, Length());
    ScrollToCursor();
}

void EditBox::Select()
{
    MsgDClick();
}

void EditBox::Deselect()
{
    cursor = 0;
    firstVisible = 0;
    selStart = 0;
    selEnd = 0;
    anchor = 0;
    Widget::Deselect();
    Redraw();
}

bool EditBox::MsgWantFocus()
{
    return true;
}

Font* EditBox::MouseFont() const
{
    return GetFont(HasFocus() ? STATE_FOCUS : STATE_NORMAL);
}

// Draws from character first on, or only measures when canvas has no bitmap. Returns the index of
// the character that crosses the right limit, or the length when all fit. With W() 50 the limit is
// 40: characters 8 wide end at 12, 20, 28, 36 and 44, so from 0 the result is 4. The crossing
// character is still drawn.
int EditBox::DrawText(int first, Bitmap& canvas)
{
    int state = Disabled() ? STATE_DISABLED : (HasFocus() ? STATE_FOCUS : STATE_NORMAL);
    Font* f = GetFont(state);
    int n = Length();
    if (!f || !text)
        return n;
    first = Clamp(first, 0, n);
    Color color = fontColor[state];
    Color shadow = shadowColor[state];
    Color selColor = fontColor[STATE_SELECTED];
    Color selShadow = shadowColor[STATE_SELECTED];
    Color selectBack = skin ? skin->color[COLOR_SELECT] : Color();
    Color deselectBack = skin ? skin->color[COLOR_DESELECT] : Color();
    bool drawing = canvas.bmp != nullptr;
    bool focused = HasFocus();
    bool selected = Selected();

    int height = f->TextHeight();
    int x = TEXT_LEFT;
    int y = H() / 2 - height / 2 + 1;
    int limit = W() - TEXT_RIGHT_MARGIN;
    int caretX = cursor == first ? TEXT_LEFT : -1;
    bool atLimit = false;
    const char* p = text + uoffset(text, first);
    char one[ONE_CHAR_BYTES];
    int i = first;
    while (i < n) {
        OneChar(one, ugetxc(&p));
        int w = f->TextLength(one);
        if (drawing) {
            if (selected && selStart <= i && i < selEnd) {
                if (focused)
                    f->TextoutShadow(canvas, one, x, y, selColor, selShadow, selectBack,
                                     ALIGN_LEFT);
                else
                    f->TextoutShadow(canvas, one, x, y, color, shadow, deselectBack, ALIGN_LEFT);
            } else {
                f->TextoutShadow(canvas, one, x, y, color, shadow, -1, ALIGN_LEFT);
            }
        }
        x += w;
        if (x > limit) {
            atLimit = true;
            break;
        }
        ++i;
        if (i == cursor)
            caretX = x;
    }
    // The loop stops before it counts the crossing character, so a cursor just after that one has
    // no position yet and takes its right edge.
    if (atLimit && caretX < 0)
        caretX = x;
    if (caretX >= 0 && focused && drawing)
        vline(canvas.bmp, caretX - 1, y, y + height - 1, color);
    return i;
}

// Scrolls one character per pass until the cursor lies between firstVisible and last + 1, the
// place after the crossing character. If five characters reach the limit and the cursor is at 7,
// firstVisible goes 0, 1, 2 while last goes 4, 5, 6, and there it stops.
void EditBox::ScrollToCursor()
{
    ClampIndices();
    Bitmap measureOnly;
    for (;;) {
        int last = DrawText(firstVisible, measureOnly);
        if (firstVisible > cursor)
            --firstVisible;
        else if (cursor > last + 1)
            ++firstVisible;
        else
            break;
    }
}

// Gives the first visible character whose right edge lies beyond the pointer, or the length when
// the pointer is past the text. With characters 8 wide, a pointer at 15 passes the edge at 12 but
// not the one at 20, so the second visible character is hit.
int EditBox::CharIndexAtMouse()
{
    int mx = GetMousePos().x;
    // The pointer's position is its hot spot; the text-select image may put
    // the tip elsewhere.
    if (theMouse && theMouse->GetCursor())
        mx += theMouse->GetCursor()->GetFocus().x;
    int n = Length();
    int i = Clamp(firstVisible, 0, n);
    Font* f = MouseFont();
    if (!f || !text)
        return i;
    const char* p = text + uoffset(text, i);
    char one[ONE_CHAR_BYTES];
    int x = TEXT_LEFT;
    for (; i < n; ++i) {
        OneChar(one, ugetxc(&p));
        x += f->TextLength(one);
        if (x > mx)
            return i;
    }
    return n;
}

void EditBox::Draw(Bitmap& canvas)
{
    Bitmap& panel = GetBitmap();
    if (panel.bmp)
        panel.MaskedTiledBlit(canvas, 0, 0, 0, 0, W(), H(), 1, 1);
    DrawText(firstVisible, canvas);
    if (skin && skin->dottedRect && HasFocus())
        canvas.DrawDottedRect(FOCUS_RECT_INSET, FOCUS_RECT_INSET, W() - 1 - FOCUS_RECT_INSET,
                              H() - 1 - FOCUS_RECT_INSET, skin->color[COLOR_FONTFACE]);
}

void EditBox::MsgInitSkin()
{
    if (bitmapIndex == -1)
        SetBitmap(PANEL_SUNKEN);
    TakeSkinSamples({SAMPLE_GOTFOCUS, SAMPLE_LOSTFOCUS, SAMPLE_ACTIVATE, SAMPLE_KEY});
    ClearFlag(WidgetFlag::AutoSize);
    TakeTextStyle(STYLE_EDITBOX);
    AutoSize();
    Widget::MsgInitSkin();
}

void EditBox::MsgDClick()
{
    selStart = 0;
    selEnd = Length();
    // The base class's Select, since EditBox::Select calls this handler and would recurse without
    // end.
    Widget::Select();
    Redraw();
    Widget::MsgDClick();
}

void EditBox::MsgGotMouse()
{
    if (!TestFlag(WidgetFlag::ReadOnly))
        SetCursor(MOUSE_TEXTSELECT);
    Widget::MsgGotMouse();
}

void EditBox::MsgLostMouse()
{
    if (!TestFlag(WidgetFlag::ReadOnly))
        SetCursor(MOUSE_NORMAL);
    Widget::MsgLostMouse();
}

void EditBox::MsgLPress()
{
    Widget::Select();
    int i = CharIndexAtMouse();
    bool moved = i != cursor;
    // The press starts an empty selection at the pointer; anchor keeps this end while MsgMouseMove
    // moves the other.
    selStart = selEnd = cursor = anchor = i;
    if (moved) {
        ScrollToCursor();
        Redraw();
    }
    SetFlag(WidgetFlag::Pressed);
    Widget::MsgLPress();
}

void EditBox::MsgMouseMove(const Point& delta)
{
    if (TestFlag(WidgetFlag::Pressed)) {
        int i = CharIndexAtMouse();
        // The text may have become shorter since the press.
        anchor = Clamp(anchor, 0, Length());
        cursor = i;
        // Ordered so that dragging works both ways: from anchor 5 back to 2 the range is 2 to 5,
        // which covers characters 2, 3 and 4.
        selStart = std::min(anchor, i);
        selEnd = std::max(anchor, i);
        ScrollToCursor();
        Redraw();
    }
    Widget::MsgMouseMove(delta);
}

void EditBox::MsgLRelease()
{
    if (TestFlag(WidgetFlag::Pressed)) {
        cursor = CharIndexAtMouse();
        // A click without a drag leaves nothing selected. The base class's Deselect is called
        // because EditBox's own would send the cursor back to 0.
        if (selStart == selEnd)
            Widget::Deselect();
        ClearFlag(WidgetFlag::Pressed);
        ScrollToCursor();
        Redraw();
    }
    Widget::MsgLRelease();
}

} // namespace VNX
