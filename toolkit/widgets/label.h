// Label: a single line or a wrapped block of text in the colours of its
// state, optionally over a solid text background, optionally sizing itself
// to its text. The base of the button and the edit box, which inherit its
// text storage, its alignment and its number operations.
//
//   Text ........... SetText, GetText and the number forms (label.cpp)
//   Layout ......... AutoSize, alignment, multi-line (label.cpp)
//   Drawing ........ Draw, MsgInitSkin (label.cpp)
//
// Numbers are written and read with "." as the decimal mark whatever the C
// locale says: installing the keyboard sets the locale from the
// environment, and the setup dialog copies these texts into car.ini.
#ifndef VORNIX_WIDGETS_LABEL_H
#define VORNIX_WIDGETS_LABEL_H

#include "toolkit/core/font.h"
#include "toolkit/core/widget.h"

namespace VNX {

// Bytes of the number formatter's buffer: any double in "%f" form fits
// (the largest has 309 digits before the point, then a sign, the point,
// six decimals and the terminator).
const int LABEL_NUMBER_BUFFER = 320;

class Label : public Widget
{
public:
    // Owned, in the current text encoding; NULL: no text.
    char* text;
    // TextAlign value.
    int alignment;
    // TextVAlign value; used by multi-line text only.
    int valignment;
    bool multiline;

    Label();
    ~Label() override;

    virtual void AutoSize();
    // A private copy of text is stored (NULL: no text), then the label
    // sizes itself and is redrawn. text may point into the label's own text.
    virtual void SetText(const char* text);
    virtual void SetNumber(int n);
    // Six decimals with the trailing zeros removed down to one: 2 -> "2.0",
    // 1.25 -> "1.25".
    virtual void SetNumber(double v);
    // The label's own text (NULL when none); never freed by the caller.
    virtual const char* GetText();
    // The leading number of the text truncated toward zero, held to the int
    // range; 0 for a text without a number, NaN, or no text.
    virtual int GetInt();
    // The leading number of the text, 0 without one or without a text.
    virtual double GetDouble();
    virtual void SetAlignment(int a);
    virtual int GetAlignment();
    virtual void AlignLeft();
    virtual void AlignRight();
    virtual void AlignCentre();
    virtual void SetVAlignment(int a);
    virtual int GetVAlignment();
    virtual bool IsMultiline();
    virtual void SetMultiline(bool on);
    // Wrapped lines at the current width times the font height; 0 without
    // a text.
    virtual int MultilineHeight();

    void Draw(Bitmap& canvas) override;
    void MsgInitSkin() override;

    using Widget::Setup;
    // The text first, then the alignment (0, 1 or 2; any other value keeps
    // it), then the geometry, so the given size wins over the automatic one.
    void Setup(int x, int y, int w, int h, int key, int flags, const char* text, int alignment);

protected:
    // Called by SetText once the new text is stored, before the label sizes
    // itself: a subclass that keeps indices into the text mends them here.
    virtual void TextReplaced() {}
    // STATE_DISABLED when disabled, else STATE_NORMAL.
    int LabelState() const;
};

} // namespace VNX

#endif
