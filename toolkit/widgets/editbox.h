// EditBox: the single-line text entry. It keeps an editable text of bounded
// length on a sunken panel with a text cursor and a highlighted selection,
// scrolls the text sideways so the cursor stays in view, and takes keys,
// typed characters and mouse drags; Enter reports an activation.
//
//   Buffer ......... SetTextBuffer, SetText, SetCursorPos, the label setters'
//                    text taken over as the buffer (editbox.cpp)
//   Drawing ........ DrawText (draws and measures), Draw, ScrollToCursor,
//                    CharIndexAtMouse, MsgInitSkin (editbox.cpp)
//   Mouse .......... press, drag, release, double click, pointer shape
//                    (editbox.cpp)
//   Keys ........... MsgChar, MsgUChar, deleting the selection
//                    (editbox_keys.cpp)
//
// Indices count characters of the current text encoding, sizes count bytes.
// There is a selection while WidgetFlag::Selected is set: the characters i
// with selStart <= i < selEnd, possibly none. Every replacement of the text
// (the edit-box setters and the label ones alike) clears the selection and
// holds every index within the new text.
#ifndef VORNIX_WIDGETS_EDITBOX_H
#define VORNIX_WIDGETS_EDITBOX_H

#include "toolkit/widgets/label.h"

#include <cstddef>

namespace VNX {

// The maximum length a setter falls back on.
const int EDITBOX_DEFAULT_MAX_LENGTH = 256;
// Bytes of the widest character of any text encoding: the buffer holds
// maxLength of them plus one more for the terminator.
const int EDITBOX_CHAR_BYTES = 6;
// The last Unicode code; typing refuses codes beyond it.
const int EDITBOX_MAX_CHAR_CODE = MAX_CHAR_CODE;

class EditBox : public Label
{
public:
    // The most characters typing leaves in the box.
    int maxLength;
    // 0 .. length.
    int cursor;
    int firstVisible;
    int selStart;
    // One past the last selected character.
    int selEnd;
    // Where the current mouse press started.
    int anchor;
    // Bytes of the buffer `text` points to, terminator included; 0 without
    // one. Never below what maxLength characters need, nor below the text.
    size_t capacity;

    EditBox();
    ~EditBox() override;

    // A new buffer for max(maxLength, the text's length) characters (256
    // when that is below 1) holding a copy of text (empty for NULL); the
    // cursor goes after the text, the view to its start. No redraw. text may
    // be the box's own text.
    virtual void SetTextBuffer(const char* text, int maxLength);
    // Draws the visible part of the text from character `first`, with the
    // selection and, when focused, the caret; a canvas without a bitmap only
    // measures. Returns the character that crossed the right limit, or the
    // length when all fitted.
    virtual int DrawText(int first, Bitmap& canvas);
    // The character under the pointer's tip.
    virtual int CharIndexAtMouse();
    // Moves the view one character at a time until the cursor is at most
    // one character past the last one drawn.
    virtual void ScrollToCursor();
    using Label::Setup;
    // A negative maximum means 256.
    virtual void Setup(int x, int y, int w, int h, int key, int flags, const char* text,
                       int maxLength);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    // On an EditBox this setter hides the label's one-argument SetText on
    // purpose; that one still runs through a Label (the number setters).
    // NULL is the empty text; -1 keeps the maximum (256 when none). With the
    // same maximum the text is cut to it, otherwise the buffer is made anew.
    virtual void SetText(const char* text, int maxLength = -1);
#pragma GCC diagnostic pop
    // Clears the selection, then the cursor goes to index, held to the text.
    virtual void SetCursorPos(int index);

    int GetMaxLength() const
    {
        return maxLength;
    }

    void Draw(Bitmap& canvas) override;
    void MsgDClick() override;
    bool MsgChar(int key) override;
    bool MsgUChar(int character) override;
    bool MsgWantFocus() override;
    void MsgGotMouse() override;
    void MsgLostMouse() override;
    void MsgLPress() override;
    void MsgLRelease() override;
    void MsgMouseMove(const Point& delta) override;
    void MsgInitSkin() override;
    // Selects the whole text (as a double click does).
    void Select() override;
    // Clears the selection and puts cursor, view, selection and anchor at 0.
    void Deselect() override;

protected:
    // The label setters' exact-size copy becomes a buffer of full capacity.
    void TextReplaced() override;

private:
    int Length() const;
    // Holds cursor, firstVisible, selStart, selEnd and anchor to 0 .. length.
    void ClampIndices();
    // Clears the selection flag only: the indices stay (Deselect zeroes them).
    void DropSelection();
    // Moves the text after the selection down to its start; the cursor goes
    // there and the selection is cleared.
    void DeleteSelection();
    // Allegro's uremove measures the character by its first byte and so
    // reads past the end of a malformed last character; this steps over it
    // as the string functions read it.
    void RemoveChar(int index);
    // A buffer of at least `bytes` bytes (and of what maxLength needs),
    // keeping the text.
    void Reserve(size_t bytes);
    // Room for `extra` more bytes than the text holds now.
    void EnsureRoom(size_t extra);
    // Copies at most maxLength characters of src into the buffer; the
    // number copied.
    int CopyIn(const char* src);
    // The other end of the selection than the cursor.
    int SelectionOtherEnd() const;
    // One function per editing key of MsgChar; the cursor keys extend the
    // selection with Shift. MsgChar clamps the indices before and scrolls
    // and redraws after.
    void KeyLeft(bool shift);
    void KeyRight(bool shift);
    void KeyHome(bool shift);
    void KeyEnd(bool shift);
    void KeyDelete();
    void KeyBackspace();
    void KeyEnter();
    void ReportActivation();
    // Font of the state the text is measured in by the mouse.
    Font* MouseFont() const;
};

} // namespace VNX

#endif
