// Label: text storage, number display and reading, automatic size, drawing.
#include "toolkit/widgets/label.h"

#include "config/qnumber.h"
#include "toolkit/core/bitmap.h"
#include "toolkit/core/skin.h"

#include <allegro.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

namespace VNX {

namespace {

// Decimals of the "%f" form.
const int NUMBER_DECIMALS = 6;
// A number converted to the current encoding: UTF-16 takes two bytes a
// character, and no encoding Allegro offers needs more for ASCII.
const int NUMBER_TEXT_BYTES = LABEL_NUMBER_BUFFER * 2;

// Removes the zeros that "%f" leaves after the last significant decimal,
// keeping one zero after the point: "2.000000" -> "2.0", "1.250000" ->
// "1.25". A text with fewer than two characters after its point stays.
void TrimZeros(char* s)
{
    int n = static_cast<int>(std::strlen(s));
    for (int i = n - 1; i > 0; --i) {
        if (s[i] == '0')
            continue;
        if (s[i] == '.') {
            if (n - i - 1 >= 2)
                s[i + 2] = '\0';
        } else {
            s[i + 1] = '\0';
        }
        return;
    }
}

// ASCII "%f" of v in the C locale (to_chars is printf in the C locale),
// then trimmed; "inf" and "nan" come out as words.
void FormatDouble(double v, char (&out)[LABEL_NUMBER_BUFFER])
{
    auto r = std::to_chars(out, out + LABEL_NUMBER_BUFFER - 1, v, std::chars_format::fixed,
                           NUMBER_DECIMALS);
    *(r.ec == std::errc() ? r.ptr : out) = '\0';
    TrimZeros(out);
}

bool AsciiCompatible(int format)
{
    return format == U_UTF8 || format == U_ASCII || format == U_ASCII_CP;
}

} // namespace

Label::Label() : text(nullptr), alignment(ALIGN_LEFT), valignment(VALIGN_TOP), multiline(false)
{
    SetFlag(WidgetFlag::AutoSize);
}

Label::~Label()
{
    delete[] text;
    text = nullptr;
}

int Label::LabelState() const
{
    return Disabled() ? STATE_DISABLED : STATE_NORMAL;
}

void Label::SetText(const char* newText)
{
    // The copy is made before the old text goes: newText may be GetText().
    char* copy = nullptr;
    if (newText) {
        int size = ustrsizez(newText);
        copy = new char[size];
        std::memcpy(copy, newText, size);
    }
    delete[] text;
    text = copy;
    TextReplaced();
    AutoSize();
    Redraw();
}

void Label::SetNumber(int n)
{
    char ascii[LABEL_NUMBER_BUFFER];
    auto r = std::to_chars(ascii, ascii + LABEL_NUMBER_BUFFER - 1, n);
    *r.ptr = '\0';
    char converted[NUMBER_TEXT_BYTES];
    SetText(uconvert_ascii(ascii, converted));
}

void Label::SetNumber(double v)
{
    char ascii[LABEL_NUMBER_BUFFER];
    FormatDouble(v, ascii);
    char converted[NUMBER_TEXT_BYTES];
    SetText(uconvert_ascii(ascii, converted));
}

const char* Label::GetText()
{
    return text;
}

double Label::GetDouble()
{
    if (!text)
        return 0.0;
    // Every byte of a UTF-8 character beyond ASCII is 0x80 or more, never
    // part of a number, so such a text reads as it stands.
    if (AsciiCompatible(get_uformat()))
        return QParseDouble(text);
    int chars = ustrlen(text);
    std::vector<char> ascii(static_cast<size_t>(chars) + 1);
    do_uconvert(text, U_CURRENT, ascii.data(), U_ASCII, static_cast<int>(ascii.size()));
    return QParseDouble(ascii.data());
}

int Label::GetInt()
{
    double v = GetDouble();
    if (std::isnan(v))
        return 0;
    // Both limits are exact in a double; anything at or past them holds there.
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

void Label::SetAlignment(int a)
{
    alignment = a;
    AutoSize();
    Redraw();
}

int Label::GetAlignment()
{
    return alignment;
}

void Label::AlignLeft()
{
    SetAlignment(ALIGN_LEFT);
}

void Label::AlignRight()
{
    SetAlignment(ALIGN_RIGHT);
}

void Label::AlignCentre()
{
    SetAlignment(ALIGN_CENTRE);
}

void Label::SetVAlignment(int a)
{
    valignment = a;
    Redraw();
}

int Label::GetVAlignment()
{
    return valignment;
}

bool Label::IsMultiline()
{
    return multiline;
}

void Label::SetMultiline(bool on)
{
    if (on == multiline)
        return;
    multiline = on;
    AutoSize();
    Redraw();
}

int Label::MultilineHeight()
{
    Font* f = GetFont(LabelState());
    if (!text || !f)
        return 0;
    return f->CountLines(text, W()) * f->TextHeight();
}

void Label::AutoSize()
{
    if (!text || !TestFlag(WidgetFlag::AutoSize))
        return;
    Font* f = GetFont(LabelState());
    if (!f)
        return;
    if (multiline)
        SetH(MultilineHeight());
    else
        Resize(f->GUITextLength(text), f->TextHeight());
}

void Label::Draw(Bitmap& canvas)
{
    if (!text || !canvas.bmp)
        return;
    int state = LabelState();
    Font* f = GetFont(state);
    if (!f)
        return;
    Color color = fontColor[state];
    Color shadow = shadowColor[state];
    if (textBackground.IsValid())
        clear_to_color(canvas.bmp, textBackground);
    if (multiline) {
        f->DrawTextBox(canvas, text, color, shadow, textBackground, 0, 0, W(), H(), alignment,
                       valignment);
        return;
    }
    int x = 0;
    int align = ALIGN_LEFT;
    if (alignment == ALIGN_RIGHT) {
        x = W();
        align = ALIGN_RIGHT;
    } else if (alignment == ALIGN_CENTRE) {
        x = W() / 2;
        align = ALIGN_CENTRE;
    }
    int y = (H() - f->TextHeight()) / 2;
    f->TextoutShadow(canvas, text, x, y, color, shadow, textBackground, align);
}

void Label::MsgInitSkin()
{
    TakeTextStyle(STYLE_TEXT);
    AutoSize();
    Widget::MsgInitSkin();
}

void Label::Setup(int x, int y, int w, int h, int key, int flags, const char* newText, int align)
{
    SetText(newText);
    if (align == ALIGN_LEFT)
        AlignLeft();
    else if (align == ALIGN_RIGHT)
        AlignRight();
    else if (align == ALIGN_CENTRE)
        AlignCentre();
    Widget::Setup(x, y, w, h, key, flags);
}

} // namespace VNX
