// TrueType text layer: layer state, opening and closing fonts, the pixel-size
// search and the glyph cache. Drawing lives in ttf_draw.cpp.
//
//   State ......... TtfInit, TtfExit, FaceLive
//   Fonts ......... TtfOpen, TtfOpenMemory, TtfClose, accessors
//   Size .......... TtfSetSize (search for the pixel size of a text height)
//   Cache ......... TtfGlyphIndex, TtfCacheGlyph, TtfFlushCache, TtfTextLength
#include "toolkit/core/ttf.h"

#include "toolkit/core/ttf_bitmap.h"

#include <allegro.h>
#include <cstdlib>
#include <cstring>

#include FT_GLYPH_H

FT_Library ttfLibrary = nullptr;
int ttfInitialised = 0;
int ttfTextBackground = 0;

namespace {

// Counts successful TtfInit calls; a font remembers the round it was opened in.
int ttfGeneration = 0;

// The face is usable only while the FreeType library that made it lives.
bool FaceLive(const TtfFont* font)
{
    return font && font->face && ttfInitialised && font->generation == ttfGeneration;
}

void FreeGlyph(TtfGlyph& glyph)
{
    std::free(glyph.monoPixels);
    std::free(glyph.aaPixels);
    glyph.monoPixels = nullptr;
    glyph.aaPixels = nullptr;
    glyph.cached = 0;
}

void EmptyCache(TtfFont* font)
{
    if (!font->glyphs)
        return;
    for (int i = 0; i < font->glyphCount; i++)
        if (font->glyphs[i].cached)
            FreeGlyph(font->glyphs[i]);
}

bool AllocateCache(TtfFont* font)
{
    if (font->glyphCount == 0)
        return false;
    font->glyphs = static_cast<TtfGlyph*>(std::calloc(font->glyphCount, sizeof(TtfGlyph)));
    return font->glyphs != nullptr;
}

// Line height of the face's current size: whole-pixel ascender plus the
// whole-pixel depth of the descender (an arithmetic shift, so -200 gives 4).
int CurrentTextHeight(FT_Face face)
{
    const long asc = face->size->metrics.ascender >> 6;
    const long desc = face->size->metrics.descender >> 6;
    return static_cast<int>(std::labs(asc) + std::labs(desc));
}

void RestorePixelSize(TtfFont* font)
{
    if (font->pixelSize > 0)
        FT_Set_Pixel_Sizes(font->face, 0, font->pixelSize);
}

void FillFixedSizes(TtfFont* font)
{
    for (int i = 0; i < font->fixedCount; i++)
        font->fixedSizes[i] = font->face->available_sizes[i].height;
    font->fixedSizes[font->fixedCount < 0 ? 0 : font->fixedCount] = -1;
}

// Steps 3 to 6 of opening, once the face is there. Frees everything on failure.
TtfFont* FinishOpen(TtfFont* font)
{
    FT_Face face = font->face;
    font->generation = ttfGeneration;
    font->fixedCount = (face->face_flags & FT_FACE_FLAG_SCALABLE) ? -1 : face->num_fixed_sizes;
    const bool glyphsOk = face->num_glyphs >= 0 && face->num_glyphs <= kTtfMaxGlyphs;
    font->glyphCount = glyphsOk ? static_cast<int>(face->num_glyphs) : 0;
    const int sizeSlots = font->fixedCount < 0 ? 1 : font->fixedCount + 1;
    font->fixedSizes = static_cast<int*>(std::malloc(sizeSlots * sizeof(int)));
    if (!glyphsOk || !font->fixedSizes || (font->glyphCount > 0 && !AllocateCache(font))) {
        FT_Done_Face(face);
        std::free(font->fixedSizes);
        std::free(font->memory);
        std::free(font);
        return nullptr;
    }
    FillFixedSizes(font);
    TtfSetSize(font, font->fixedCount < 0 ? 8 : font->fixedSizes[0]);
    font->extraSpacing = 0;
    return font;
}

// One rendering of a glyph into a cache form; absent when FreeType gives no
// bitmap of the wanted pixel mode.
void RenderForm(FT_Glyph glyph, bool mono, TtfGlyph& entry)
{
    FT_Glyph copy = nullptr;
    if (FT_Glyph_Copy(glyph, &copy))
        return;
    if (copy->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Glyph_To_Bitmap(&copy, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL, nullptr, 1)) {
        FT_Done_Glyph(copy);
        return;
    }
    const FT_BitmapGlyph bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(copy);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    const int wanted = mono ? FT_PIXEL_MODE_MONO : FT_PIXEL_MODE_GRAY;
    if (bitmap.pixel_mode == wanted) {
        const size_t bytes = static_cast<size_t>(bitmap.width) * bitmap.rows;
        unsigned char* pixels = nullptr;
        if (bytes >= 1) {
            pixels = static_cast<unsigned char*>(std::malloc(bytes));
            if (pixels) {
                if (mono)
                    TtfBits::UnpackMono(bitmap, pixels);
                else
                    TtfBits::CopyGrey(bitmap, pixels);
            }
        }
        if (bytes == 0 || pixels) {
            const int width = static_cast<int>(bitmap.width);
            const int rows = static_cast<int>(bitmap.rows);
            if (mono) {
                entry.monoValid = 1;
                entry.monoWidth = width;
                entry.monoHeight = rows;
                entry.monoLeft = bitmapGlyph->left;
                entry.monoTop = bitmapGlyph->top;
                entry.monoPixels = pixels;
            } else {
                entry.aaValid = 1;
                entry.aaWidth = width;
                entry.aaHeight = rows;
                entry.aaLeft = bitmapGlyph->left;
                entry.aaTop = bitmapGlyph->top;
                entry.aaPixels = pixels;
            }
        }
    }
    FT_Done_Glyph(copy);
}

} // namespace

int TtfInit()
{
    if (ttfInitialised)
        return 0;
    const FT_Error error = FT_Init_FreeType(&ttfLibrary);
    if (error == 0) {
        ttfInitialised = 1;
        ttfGeneration++;
    }
    return error;
}

void TtfExit()
{
    if (!ttfInitialised)
        return;
    ttfInitialised = 0;
    FT_Done_FreeType(ttfLibrary);
    ttfLibrary = nullptr;
}

TtfFont* TtfOpen(const char* file)
{
    if (!file || !ttfInitialised)
        return nullptr;
    TtfFont* font = static_cast<TtfFont*>(std::calloc(1, sizeof(TtfFont)));
    if (!font)
        return nullptr;
    if (FT_New_Face(ttfLibrary, file, 0, &font->face)) {
        std::free(font);
        return nullptr;
    }
    return FinishOpen(font);
}

TtfFont* TtfOpenMemory(const void* data, int size)
{
    if (!data || size <= 0 || !ttfInitialised)
        return nullptr;
    TtfFont* font = static_cast<TtfFont*>(std::calloc(1, sizeof(TtfFont)));
    void* copy = std::malloc(size);
    if (!font || !copy) {
        std::free(font);
        std::free(copy);
        return nullptr;
    }
    std::memcpy(copy, data, size);
    font->memory = copy;
    font->memorySize = size;
    if (FT_New_Memory_Face(ttfLibrary, static_cast<const FT_Byte*>(copy), size, 0, &font->face)) {
        std::free(copy);
        std::free(font);
        return nullptr;
    }
    return FinishOpen(font);
}

void TtfClose(TtfFont* font)
{
    if (!font)
        return;
    TtfFlushCache(font);
    // After TtfExit FreeType has already freed the face with its library.
    if (FaceLive(font))
        FT_Done_Face(font->face);
    std::free(font->fixedSizes);
    std::free(font->memory);
    std::free(font);
}

int TtfSetSize(TtfFont* font, int height)
{
    // The height is tested before the equal-height shortcut: a fresh font whose
    // first size failed has height 0, and asking for 0 again must still fail.
    if (!font || height <= 0 || height > kTtfMaxHeight)
        return -1;
    if (height == font->height)
        return 0;
    if (!FaceLive(font))
        return -1;
    FT_Face face = font->face;
    int n = height;
    int direction = 0;
    for (;;) {
        if (FT_Set_Pixel_Sizes(face, 0, n)) {
            RestorePixelSize(font);
            return -1;
        }
        const int t = CurrentTextHeight(face);
        if (t == height)
            break;
        if (direction == 0) {
            direction = t < height ? 1 : -1;
        } else if (direction > 0 && t > height) {
            // Overshot on the way up: the size before was the largest below.
            n--;
            if (FT_Set_Pixel_Sizes(face, 0, n)) {
                RestorePixelSize(font);
                return -1;
            }
            break;
        } else if (direction < 0 && t < height) {
            break;
        }
        n += direction;
        if (n <= 0 || n > kTtfMaxPixelSize) {
            RestorePixelSize(font);
            return -1;
        }
    }
    EmptyCache(font);
    font->height = height;
    font->pixelSize = n;
    font->ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    return 0;
}

int TtfGetHeight(TtfFont* font)
{
    return font ? font->height : 0;
}

void TtfSetCharExtraSpacing(TtfFont* font, int pixels)
{
    if (!font)
        return;
    font->extraSpacing = pixels < 0                     ? 0
                         : pixels > kTtfMaxExtraSpacing ? kTtfMaxExtraSpacing
                                                        : pixels;
}

int TtfGetCharExtraSpacing(TtfFont* font)
{
    return font ? font->extraSpacing : 0;
}

bool TtfIsFixed(TtfFont* font)
{
    return font && font->fixedCount >= 0;
}

bool TtfIsScalable(TtfFont* font)
{
    return font && font->fixedCount < 0;
}

int* TtfGetFixedSizes(TtfFont* font)
{
    if (!font)
        return nullptr;
    if (FaceLive(font))
        FillFixedSizes(font);
    return font->fixedSizes;
}

int TtfGetFixedSizeCount(TtfFont* font)
{
    return font ? font->fixedCount : 0;
}

int TtfTextMode(int bg)
{
    const int previous = ttfTextBackground;
    ttfTextBackground = bg;
    return previous;
}

int TtfGlyphIndex(TtfFont* font, int code)
{
    if (!FaceLive(font) || font->glyphCount <= 0)
        return -1;
    unsigned long index;
    if (font->face->charmap)
        index = FT_Get_Char_Index(font->face, static_cast<FT_ULong>(code));
    else
        index = code < 0 ? 0 : static_cast<unsigned long>(code);
    return index < static_cast<unsigned long>(font->glyphCount) ? static_cast<int>(index) : 0;
}

void TtfCacheGlyph(TtfFont* font, int glyphIndex)
{
    if (!FaceLive(font) || glyphIndex < 0 || glyphIndex >= font->glyphCount)
        return;
    // A flushed font gets a fresh cache array when it is used again.
    if (!font->glyphs && !AllocateCache(font))
        return;
    TtfGlyph& entry = font->glyphs[glyphIndex];
    if (entry.cached)
        return;
    std::memset(&entry, 0, sizeof entry);
    // Marked first: a glyph that fails to load stays absent with advance 0
    // rather than showing whatever the glyph slot held before.
    entry.cached = 1;
    FT_Face face = font->face;
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_DEFAULT))
        return;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph))
        return;
    RenderForm(glyph, true, entry);
    RenderForm(glyph, false, entry);
    entry.advanceX = static_cast<int>(face->glyph->advance.x >> 6);
    entry.advanceY = static_cast<int>(face->glyph->advance.y >> 6);
    FT_Done_Glyph(glyph);
}

void TtfFlushCache(TtfFont* font)
{
    if (!font || !font->glyphs)
        return;
    EmptyCache(font);
    std::free(font->glyphs);
    font->glyphs = nullptr;
}

int TtfTextLength(TtfFont* font, const char* text)
{
    if (!text)
        return 0;
    int length = 0;
    int code;
    while ((code = ugetxc(&text)) != 0) {
        const int g = TtfGlyphIndex(font, code);
        if (g < 0)
            continue;
        TtfCacheGlyph(font, g);
        if (font->glyphs && font->glyphs[g].advanceX != 0)
            length += font->glyphs[g].advanceX + font->extraSpacing;
    }
    return length;
}
