// Font: the toolkit's font handle, either an Allegro bitmap font or a font of
// the TrueType layer, with aligned, shadowed, shortcut-underlined and
// word-wrapped text.
//
//   Handle ......... construction, assignment, Set, SetDefault, Free (font.cpp)
//   Loading ........ Load: by the file's extension, from the system fonts
//                    folder when the file is not found (font_load.cpp)
//   Metrics ........ SetSize, TextHeight, TextLength, fixed sizes, spacing
//   Text ........... Textout, TextPrintf, TextoutShadow, GUITextout (font.cpp)
//   Layout ......... NextLineLength, CountLines, DrawWrapped, DrawTextBox,
//                    SkipBlanks (font_text.cpp)
//
// A handle is in the default state (Allegro's built-in 8x8 `font`, not
// owned), an owner or an alias. Loading makes an owner; wrapping and copying
// make aliases, which never free anything and are valid only while the owner
// still holds the font. TrueType fonts need the TrueType layer started
// (TtfInit) while they are loaded and drawn.
//
// Text is in Allegro's current text encoding (UTF-8 by default); colours are
// packed colour values of the current depth, and a background of -1 is
// transparent.
#ifndef VORNIX_CORE_FONT_H
#define VORNIX_CORE_FONT_H

#include "toolkit/core/bitmap.h"
#include "toolkit/core/color.h"
#include "toolkit/core/error.h"
#include "toolkit/core/geometry.h"

#include <cstdarg>

struct FONT;
struct TtfFont;

namespace VNX {

enum FontType { FONT_ALLEGRO = 0, FONT_TRUETYPE = 1 };

// Horizontal: x is the left end, the right end or the middle of the text.
enum TextAlign { ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTRE = 2 };
enum TextVAlign { VALIGN_TOP = 0, VALIGN_BOTTOM = 1, VALIGN_CENTRE = 2 };

// Paths of font files are built in buffers of this many bytes, terminator
// included; a longer path is not looked up at all.
const int FONT_PATH_SIZE = 2048;
// Caption buffer of GUITextout, terminator included; longer captions are cut.
const int CAPTION_BUFFER_SIZE = 1024;
// Buffer of the printf forms, terminator included.
const int TEXT_PRINTF_BUFFER_SIZE = 512;

// The last Unicode code. A malformed UTF-8 sequence can decode to a code
// past it (up to 2^31 - 1, or negative), and Allegro's ucwidth never
// returns for codes from 2^30 up.
const int MAX_CHAR_CODE = 0x10ffff;
// Allegro's mark for a bad character, which the toolkit shows (and sorts)
// in place of a code outside 0 .. MAX_CHAR_CODE.
const int BAD_CHAR_CODE = '^';

inline int ShownCharCode(int c)
{
    return c < 0 || c > MAX_CHAR_CODE ? BAD_CHAR_CODE : c;
}

class Font
{
public:
    int type;
    // The Allegro FONT or the TtfFont, by type.
    void* font;
    bool owned;

    Font();
    Font(FONT* f);
    Font(TtfFont* f);
    // Default state, then Load (its result is dropped).
    Font(const char* file);
    Font(const Font& other);
    virtual ~Font();

    // Aliases the other handle's font. A handle already holding that font
    // releases nothing and keeps its ownership; otherwise the font it owned
    // is freed after the new one is taken.
    Font& operator=(const Font& other);
    Font& operator=(FONT* f);
    Font& operator=(TtfFont* f);
    void Set(FONT* f);
    void Set(TtfFont* f);
    void SetDefault();
    // Frees an owned font (never Allegro's global one) and returns to the
    // default state; an alias keeps its type and pointer.
    void Free();

    // ERR_FILE_NOT_FOUND: neither the path (at most FONT_PATH_SIZE - 1 bytes)
    // nor the system fonts folder has the file, and the handle is untouched.
    // ERR_LOAD: the loader failed and the handle is in the default state.
    // Extensions, compared without regard to case: bmp, pcx, lbm, tga a
    // bitmap-grid font; txt a text script; itf an 8x8 font of 256 glyphs; fnt
    // a GRX font (by its magic number) or else a BIOS font; anything else is
    // opened as TrueType, at the layer's initial size.
    Error Load(const char* file);

    // TrueType: 0 done, -1 failed. An Allegro font: -1, nothing changes.
    int SetSize(int height);
    int TextHeight() const;
    int TextLength(const char* text) const;
    bool IsFixed() const;
    bool IsScalable() const;
    // TrueType: the heights of the fixed sizes ended by -1; Allegro: NULL.
    int* GetFixedSizes() const;
    // TrueType: the number of fixed sizes, -1 for a scalable font; Allegro: 0.
    int GetFixedSizeCount() const;
    void SetCharExtraSpacing(int pixels);
    int GetCharExtraSpacing() const;

    // Text with its left end (ALIGN_LEFT), right end (ALIGN_RIGHT) or middle
    // (ALIGN_CENTRE) at x and its top at y; another align draws nothing.
    // Scalable TrueType text is anti-aliased while the setting antialiasing
    // is on.
    void Textout(Bitmap& dest, const char* text, int x, int y, int color, int bg, int align);
    void Textout(Bitmap& dest, const char* text, const Point& pos, const Color& color,
                 const Color& bg, int align);
    // The format is the caller's, never text read from a file; the result is
    // cut to TEXT_PRINTF_BUFFER_SIZE bytes.
    void TextPrintf(Bitmap& dest, int x, int y, int color, int bg, int align, const char* format,
                    ...) __attribute__((format(printf, 8, 9)));
    void TextPrintf(Bitmap& dest, const Point& pos, const Color& color, const Color& bg, int align,
                    const char* format, ...) __attribute__((format(printf, 7, 8)));
    // shadow -1: no shadow; else the shadow (over bg) one pixel right and
    // down, then the text over it without a background.
    void TextoutShadow(Bitmap& dest, const char* text, int x, int y, int color, int shadow, int bg,
                       int align);
    void TextoutShadow(Bitmap& dest, const char* text, const Point& pos, const Color& color,
                       const Color& shadow, const Color& bg, int align);
    // A caption: "&x" makes x the shortcut, underlined in the text colour on
    // the first row below the text; "&&" shows one "&". Returns the width;
    // an empty dest draws nothing and only measures.
    int GUITextout(Bitmap& dest, const char* text, int x, int y, int color, int shadow, int bg,
                   int align);
    int GUITextout(Bitmap& dest, const char* text, const Point& pos, const Color& color,
                   const Color& shadow, const Color& bg, int align);
    // Width of a caption, ampersands removed.
    int GUITextLength(const char* text);

    // Word wrapping. Blanks are the characters 1-32, a newline ends a line,
    // every other character belongs to a word and is measured whole as a
    // caption character (a lone "&" measures 0). A line holds whole words,
    // each with the blank before it; a first word wider than the width
    // stays whole on its line.
    //
    // Bytes of the next line, its newline included; lineWidth gets the
    // line's width in pixels.
    int NextLineLength(const char* text, int width, int* lineWidth);
    int NextLineLength(const char* text, int width);
    // Blanks after the last line count as one more line.
    int CountLines(const char* text, int width);
    // Lines from (x, y) down, one TextHeight apart, aligned within width:
    // ALIGN_LEFT at x, ALIGN_RIGHT at x + width, any other value centred.
    // The text is only read.
    void DrawWrapped(Bitmap& dest, const char* text, int color, int shadow, int bg, int x, int y,
                     int width, int align);
    // DrawWrapped placed in the box: at its top (VALIGN_TOP), its bottom
    // (VALIGN_BOTTOM) or centred (any other value); text taller than the box
    // overhangs.
    void DrawTextBox(Bitmap& dest, const char* text, int color, int shadow, int bg, int x, int y,
                     int w, int h, int align, int valign);
    // Number of leading bytes 1-32, counting a "\n" and stopping after it.
    int SkipBlanks(const char* text);

private:
    // Both TextPrintf forms: format into the bounded buffer, then Textout.
    void VTextPrintf(Bitmap& dest, int x, int y, int color, int bg, int align, const char* format,
                     va_list args) __attribute__((format(printf, 8, 0)));
    void Adopt(int newType, void* newFont);
    FONT* AllegroFont() const;
    TtfFont* TrueTypeFont() const;
    // Width of one character of `bytes` bytes, measured as a caption.
    int CharWidth(const char* ch, int bytes);
    // NextLineLength; newlineBytes gets the size of the newline that ends
    // the line (0 when none does).
    int WrapLine(const char* text, int width, int* lineWidth, int* newlineBytes);
};

} // namespace VNX

// The .itf loader: 256 glyphs of 8 x 8 pixels for the codes 0-255, 8 bytes
// each (one row per byte, top row first, bit 7 the leftmost pixel); rows
// missing from a short file are blank. NULL when the file cannot be opened.
FONT* LoadItfFont(const char* file);

#endif
