// Font: the handle, metrics and single-line text (aligned, printf, shadowed
// and captions with a shortcut). Loading is in font_load.cpp, word wrapping
// in font_text.cpp.
#include "toolkit/core/font.h"

#include "toolkit/core/settings.h"
#include "toolkit/core/ttf.h"

#include <allegro.h>
#include <cstdarg>

namespace VNX {

Font::Font() : type(FONT_ALLEGRO), font(::font), owned(false) {}

Font::Font(FONT* f) : type(FONT_ALLEGRO), font(f), owned(false) {}

Font::Font(TtfFont* f) : type(FONT_TRUETYPE), font(f), owned(false) {}

Font::Font(const char* file) : type(FONT_ALLEGRO), font(::font), owned(false)
{
    // A constructor has no result: a failed load keeps Allegro's font.
    static_cast<void>(Load(file));
}

// The copy is unowned even when the other handle is an owner, so two handles never free the same
// font.
Font::Font(const Font& other) : type(other.type), font(other.font), owned(false) {}

Font::~Font()
{
    Free();
}

void Font::Free()
{
    if (!owned || !font)
        return;
    // An owned font that is now Allegro's global one is not destroyed, because default handles and
    // the library still use it; the handle then returns with its state unchanged.
    if (type == FONT_TRUETYPE)
        TtfClose(static_cast<TtfFont*>(font));
    else if (font == ::font)
        return;
    else
        destroy_font(static_cast<FONT*>(font));
    // Back to the default state, so a second call, or the destructor after an explicit call, finds
    // nothing owned.
    type = FONT_ALLEGRO;
    font = ::font;
    owned = false;
}

// The font this handle already holds stays as it is, owned or not: freeing
// it first would leave the handle pointing at freed memory. Any other owned
// font is freed only once the new one is in place (by `old`, on leaving).
void Font::Adopt(int newType, void* newFont)
{
    if (newFont && newFont == font) {
        type = newType;
        return;
    }
    // A temporary handle takes over the previous font together with its ownership flag, and its
    // destructor runs after the members below are set. If this handle was an alias, the flag is
    // false and nothing is freed. A null new font also gets here: an Allegro handle then measures
    // 0 and draws nothing.
    Font old;
    old.type = type;
    old.font = font;
    old.owned = owned;
    type = newType;
    font = newFont;
    owned = false;
}

Font& Font::operator=(const Font& other)
{
    if (this != &other)
        Adopt(other.type, other.font);
    return *this;
}

Font& Font::operator=(FONT* f)
{
    Adopt(FONT_ALLEGRO, f);
    return *this;
}

Font& Font::operator=(TtfFont* f)
{
    Adopt(FONT_TRUETYPE, f);
    return *this;
}

void Font::Set(FONT* f)
{
    *this = f;
}

void Font::Set(TtfFont* f)
{
    *this = f;
}

void Font::SetDefault()
{
    // Free leaves an alias as it is, so the assignments below are needed to bring that case to the
    // default state too.
    Free();
    type = FONT_ALLEGRO;
    font = ::font;
    owned = false;
}

// Null for a TrueType handle, so the untyped pointer is never read as the wrong kind of font.
FONT* Font::AllegroFont() const
{
    return type == FONT_ALLEGRO ? static_cast<FONT*>(font) : nullptr;
}

TtfFont* Font::TrueTypeFont() const
{
    return type == FONT_TRUETYPE ? static_cast<TtfFont*>(font) : nullptr;
}

int Font::SetSize(int height)
{
    return type == FONT_TRUETYPE ? TtfSetSize(TrueTypeFont(), height) : -1;
}

int Font::TextHeight() const
{
    if (type == FONT_TRUETYPE)
        return TtfGetHeight(TrueTypeFont());
    // text_height reads through the font pointer, so a handle set to a null font has to answer 0
    // here.
    return AllegroFont() ? text_height(AllegroFont()) : 0;
}

int Font::TextLength(const char* text) const
{
    if (!text)
        return 0;
    if (type == FONT_TRUETYPE)
        return TtfTextLength(TrueTypeFont(), text);
    return AllegroFont() ? text_length(AllegroFont(), text) : 0;
}

bool Font::IsFixed() const
{
    // An Allegro font answers false here and in IsScalable, so false from one does not imply true
    // from the other.
    return type == FONT_TRUETYPE && TtfIsFixed(TrueTypeFont());
}

bool Font::IsScalable() const
{
    return type == FONT_TRUETYPE && TtfIsScalable(TrueTypeFont());
}

int* Font::GetFixedSizes() const
{
    return type == FONT_TRUETYPE ? TtfGetFixedSizes(TrueTypeFont()) : nullptr;
}

int Font::GetFixedSizeCount() const
{
    return type == FONT_TRUETYPE ? TtfGetFixedSizeCount(TrueTypeFont()) : 0;
}

void Font::SetCharExtraSpacing(int pixels)
{
    // For an Allegro font the value is dropped, and GetCharExtraSpacing goes on returning 0.
    if (type == FONT_TRUETYPE)
        TtfSetCharExtraSpacing(TrueTypeFont(), pixels);
}

int Font::GetCharExtraSpacing() const
{
    return type == FONT_TRUETYPE ? TtfGetCharExtraSpacing(TrueTypeFont()) : 0;
}

void Font::Textout(Bitmap& dest, const char* text, int x, int y, int color, int bg, int align)
{
    if (!dest.bmp || !text || !font)
        return;
    if (align != ALIGN_LEFT && align != ALIGN_RIGHT && align != ALIGN_CENTRE)
        return;
    if (type == FONT_ALLEGRO) {
        FONT* f = AllegroFont();
        if (align == ALIGN_LEFT)
            textout_ex(dest.bmp, f, text, x, y, color, bg);
        else if (align == ALIGN_RIGHT)
            textout_right_ex(dest.bmp, f, text, x, y, color, bg);
        else
            textout_centre_ex(dest.bmp, f, text, x, y, color, bg);
        return;
    }
    TtfFont* f = TrueTypeFont();
    TtfTextMode(bg);
    // The TrueType drawing calls get x as the left end, so the other alignments shift it by the
    // measured width. Centring text 41 pixels wide at x = 100 subtracts 41 / 2 = 20 and starts at
    // 80.
    if (align == ALIGN_RIGHT)
        x -= TtfTextLength(f, text);
    else if (align == ALIGN_CENTRE)
        x -= TtfTextLength(f, text) / 2;
    if (antialiasing && TtfIsScalable(f))
        TtfTextoutAA(dest.bmp, f, text, x, y, color, bg);
    else
        TtfTextout(dest.bmp, f, text, x, y, color, bg);
}

void Font::Textout(Bitmap& dest, const char* text, const Point& pos, const Color& color,
                   const Color& bg, int align)
{
    Textout(dest, text, pos.x, pos.y, color.value, bg.value, align);
}

void Font::VTextPrintf(Bitmap& dest, int x, int y, int color, int bg, int align, const char* format,
                       va_list args)
{
    if (!format)
        return;
    char buf[TEXT_PRINTF_BUFFER_SIZE];
    uvszprintf(buf, sizeof buf, format, args);
    Textout(dest, buf, x, y, color, bg, align);
}

void Font::TextPrintf(Bitmap& dest, int x, int y, int color, int bg, int align, const char* format,
                      ...)
{
    va_list args;
    va_start(args, format);
    VTextPrintf(dest, x, y, color, bg, align, format, args);
    va_end(args);
}

void Font::TextPrintf(Bitmap& dest, const Point& pos, const Color& color, const Color& bg,
                      int align, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    VTextPrintf(dest, pos.x, pos.y, color.value, bg.value, align, format, args);
    va_end(args);
}

void Font::TextoutShadow(Bitmap& dest, const char* text, int x, int y, int color, int shadow,
                         int bg, int align)
{
    if (shadow != -1) {
        Textout(dest, text, x + 1, y + 1, shadow, bg, align);
        // The background is -1 here because the shadow pass has already painted it; painting it
        // again would wipe out most of the shadow.
        Textout(dest, text, x, y, color, -1, align);
    } else {
        Textout(dest, text, x, y, color, bg, align);
    }
}

void Font::TextoutShadow(Bitmap& dest, const char* text, const Point& pos, const Color& color,
                         const Color& shadow, const Color& bg, int align)
{
    TextoutShadow(dest, text, pos.x, pos.y, color.value, shadow.value, bg.value, align);
}

// Works in two steps: the loop copies the caption without its markers and notes which character is
// the shortcut, then the copy is measured, drawn and underlined. "Save &As" gives the copy "Save
// As" with shortcut 5. A single "&" at the very end is dropped and marks nothing.
int Font::GUITextout(Bitmap& dest, const char* text, int x, int y, int color, int shadow, int bg,
                     int align)
{
    if (!text)
        return 0;
    // The caption without its ampersands, cut where the next character and
    // the terminator would no longer fit.
    char copy[CAPTION_BUFFER_SIZE];
    int used = 0;
    int count = 0;
    // Counted in characters of the copy, not bytes, as ustrzncpy and uoffset below expect; -1
    // means no underline.
    int shortcut = -1;
    bool marked = false;
    const int terminator = ucwidth(0);
    for (int c = ugetxc(&text); c != 0; c = ugetxc(&text)) {
        // Has to come before the ucwidth call below, which may not return for codes far out of
        // range.
        c = ShownCharCode(c);
        if (c == '&' && !marked) {
            marked = true;
            continue;
        }
        // With one-byte characters and terminator, 1022 bytes used still leave room for one more
        // (1022 + 1 + 1 = 1024), while a two-byte character ends the caption there.
        if (used + ucwidth(c) + terminator > CAPTION_BUFFER_SIZE)
            break;
        // "&&" is a plain "&"; after a single "&" this character is the
        // shortcut, and a later single "&" replaces an earlier choice.
        if (marked && c != '&')
            shortcut = count;
        marked = false;
        used += usetc(copy + used, c);
        count++;
    }
    usetc(copy + used, 0);

    // Measured on the copy, so the markers add no width. After the shift x is the left end, which
    // is why the calls below pass ALIGN_LEFT whatever the caller asked for.
    const int width = TextLength(copy);
    if (align == ALIGN_RIGHT)
        x -= width;
    else if (align == ALIGN_CENTRE)
        x -= width / 2;
    // This test must stay after the measuring: GUITextLength passes an empty bitmap and relies on
    // getting the width back.
    if (!dest.bmp)
        return width;
    if (shadow != -1) {
        Textout(dest, copy, x + 1, y + 1, shadow, bg, ALIGN_LEFT);
        // The shadow pass has painted the background, so the text goes over it transparently.
        bg = -1;
    }
    Textout(dest, copy, x, y, color, bg, ALIGN_LEFT);
    if (shortcut >= 0) {
        char part[CAPTION_BUFFER_SIZE];
        // The text before the shortcut gives the underline's offset, the shortcut character alone
        // its length. In the 8x8 font, "Save &As" drawn at x = 10 has p = 40 and w = 8, so the
        // line runs from 50 to 57; hline includes both ends, hence the - 1.
        ustrzncpy(part, sizeof part, copy, shortcut);
        const int p = TextLength(part);
        // uoffset turns the character index into a byte offset, which differs once a character of
        // several bytes stands before the shortcut.
        ustrzncpy(part, sizeof part, copy + uoffset(copy, shortcut), 1);
        const int w = TextLength(part);
        const int h = TextHeight();
        hline(dest.bmp, x + p, y + h, x + p + w - 1, color);
    }
    return width;
}

int Font::GUITextout(Bitmap& dest, const char* text, const Point& pos, const Color& color,
                     const Color& shadow, const Color& bg, int align)
{
    return GUITextout(dest, text, pos.x, pos.y, color.value, shadow.value, bg.value, align);
}

int Font::GUITextLength(const char* text)
{
    Bitmap none;
    return GUITextout(none, text, 0, 0, 0, 0, -1, ALIGN_LEFT);
}

} // namespace VNX
