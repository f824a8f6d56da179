// Font: word-wrapped text. The text is walked character by character in the
// current encoding, so a character of several bytes is measured whole;
// counts are byte counts.
#include "toolkit/core/font.h"

#include <allegro.h>
#include <vector>

namespace VNX {

namespace {

// Longest character ugetxc takes from a UTF-8 text (a lead byte 0xff and
// seven continuation bytes), with room for a terminator of any encoding.
const int CHAR_BUFFER_SIZE = 16;

bool IsBlank(int c)
{
    return c >= 1 && c <= ' ';
}

// The character at s: its code, and its size in bytes through `bytes`.
// ugetxc stops at a byte that cannot continue a sequence, so a cut
// sequence never reaches past the terminator.
int PeekChar(const char* s, int* bytes)
{
    const char* p = s;
    const int c = ugetxc(&p);
    *bytes = static_cast<int>(p - s);
    return c;
}

// Bytes of the blanks at s other than newlines.
int BlanksBeforeLine(const char* s)
{
    int skipped = 0;
    int bytes;
    for (int c = PeekChar(s, &bytes); IsBlank(c) && c != '\n'; c = PeekChar(s + skipped, &bytes))
        skipped += bytes;
    return skipped;
}

bool AtEnd(const char* s)
{
    return ugetc(s) == 0;
}

} // namespace

int Font::CharWidth(const char* ch, int bytes)
{
    char one[CHAR_BUFFER_SIZE];
    if (bytes <= 0 || bytes > CHAR_BUFFER_SIZE - ucwidth(0))
        return 0;
    for (int i = 0; i < bytes; i++)
        one[i] = ch[i];
    usetc(one + bytes, 0);
    return GUITextLength(one);
}

int Font::WrapLine(const char* text, int width, int* lineWidth, int* newlineBytes)
{
    int n = 0, lw = 0; // the line so far
    int k = 0, kw = 0; // the pending word, with the blank before it
    int ending = 0;
    const char* s = text;
    for (;;) {
        int bytes;
        const int c = PeekChar(s, &bytes);
        if (c == 0 || c == '\n') {
            if (lw + kw <= width || lw == 0) {
                lw += kw;
                n += k;
                if (c == '\n') {
                    n += bytes;
                    ending = bytes;
                }
            }
            break;
        }
        const int w = CharWidth(s, bytes);
        if (!IsBlank(c)) {
            kw += w;
            k += bytes;
        } else {
            if (lw + kw > width && lw != 0)
                break;
            lw += kw;
            n += k;
            kw = w;
            k = bytes;
        }
        s += bytes;
    }
    if (lineWidth)
        *lineWidth = lw;
    if (newlineBytes)
        *newlineBytes = ending;
    return n;
}

int Font::NextLineLength(const char* text, int width, int* lineWidth)
{
    if (!text) {
        if (lineWidth)
            *lineWidth = 0;
        return 0;
    }
    return WrapLine(text, width, lineWidth, nullptr);
}

int Font::NextLineLength(const char* text, int width)
{
    return NextLineLength(text, width, nullptr);
}

int Font::CountLines(const char* text, int width)
{
    if (!text)
        return 0;
    int count = 0;
    const char* s = text;
    while (!AtEnd(s)) {
        count++;
        s += BlanksBeforeLine(s);
        if (AtEnd(s))
            break;
        const int n = WrapLine(s, width, nullptr, nullptr);
        if (n <= 0)
            break;
        s += n;
    }
    return count;
}

void Font::DrawWrapped(Bitmap& dest, const char* text, int color, int shadow, int bg, int x, int y,
                       int width, int align)
{
    if (!text)
        return;
    // Every alignment but left and right centres, the lines as well as
    // their reference point.
    if (align != ALIGN_LEFT && align != ALIGN_RIGHT)
        align = ALIGN_CENTRE;
    if (align == ALIGN_RIGHT)
        x += width;
    else if (align == ALIGN_CENTRE)
        x += width / 2;
    const int height = TextHeight();
    std::vector<char> line;
    const char* s = text;
    for (;;) {
        s += BlanksBeforeLine(s);
        if (AtEnd(s))
            break;
        int newline;
        const int n = WrapLine(s, width, nullptr, &newline);
        if (n <= 0)
            break;
        // A copy with its own terminator: the caller's text stays untouched.
        line.assign(s, s + n - newline);
        line.resize(line.size() + CHAR_BUFFER_SIZE, 0);
        if (shadow != -1) {
            Textout(dest, line.data(), x + 1, y + 1, shadow, bg, align);
            Textout(dest, line.data(), x, y, color, -1, align);
        } else {
            Textout(dest, line.data(), x, y, color, bg, align);
        }
        y += height;
        s += n;
    }
}

void Font::DrawTextBox(Bitmap& dest, const char* text, int color, int shadow, int bg, int x, int y,
                       int w, int h, int align, int valign)
{
    const int total = CountLines(text, w) * TextHeight();
    if (valign == VALIGN_BOTTOM)
        y += h - total;
    else if (valign != VALIGN_TOP)
        y += (h - total) / 2;
    DrawWrapped(dest, text, color, shadow, bg, x, y, w, align);
}

int Font::SkipBlanks(const char* text)
{
    if (!text)
        return 0;
    int n = 0;
    for (const unsigned char* s = reinterpret_cast<const unsigned char*>(text); IsBlank(*s); s++) {
        n++;
        if (*s == '\n')
            break;
    }
    return n;
}

} // namespace VNX
