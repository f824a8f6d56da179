// TrueType text layer: plain functions between FreeType 2 and Allegro bitmaps.
//
//   Layer state ..... TtfInit / TtfExit, ttfTextBackground
//   Fonts ........... TtfOpen, TtfOpenMemory, TtfClose, sizes, fixed sizes, spacing
//   Glyph cache ..... TtfCacheGlyph, TtfFlushCache (both renderings per glyph)
//   Text ............ TtfTextLength, TtfTextout (1-bit), TtfTextoutAA (8-bit coverage),
//                     centred / right-aligned / printf forms (ttf_draw.cpp)
//
// Text is read character by character in Allegro's current text encoding.
// Colours are packed colour values of the current depth; a background below 0
// is transparent.
#ifndef VORNIX_CORE_TTF_H
#define VORNIX_CORE_TTF_H
#include <ft2build.h>
#include FT_FREETYPE_H

struct BITMAP;

// Largest text height a font can be asked for; larger requests fail.
constexpr int kTtfMaxHeight = 1000;
// The pixel-size search never walks past this size, so a face whose line
// height grows slowly (or not at all) with the size cannot loop for ever.
constexpr int kTtfMaxPixelSize = 4 * kTtfMaxHeight;
// Widest extra spacing between glyphs, in pixels.
constexpr int kTtfMaxExtraSpacing = 4096;
// A face claiming more glyphs than this is refused (TrueType stops at 65535).
constexpr int kTtfMaxGlyphs = 1 << 20;
// Buffer of the printf forms, in bytes.
constexpr int kTtfPrintfBufferSize = 512;

// One glyph cache entry: both renderings of one glyph at the font's current size.
struct TtfGlyph
{
    unsigned char cached;      // filled at the current size
    int monoWidth, monoHeight; // 1-bit rendering, pixels
    int aaWidth, aaHeight;     // 8-bit rendering, pixels
    int monoLeft, monoTop;     // offset from the pen, rows above the baseline
    int aaLeft, aaTop;
    int advanceX, advanceY;    // whole pixels
    int monoValid, aaValid;    // that rendering exists
    unsigned char* monoPixels; // monoWidth x monoHeight, non-zero where set; NULL when empty
    unsigned char* aaPixels;   // aaWidth x aaHeight coverage 0-255; NULL when empty
};

// One open font (allocated by the layer, freed by TtfClose).
struct TtfFont
{
    FT_Face face;
    int height;    // requested text height, the line height
    int pixelSize; // FreeType pixel size that yields it
    int ascender;  // ascender of that size, whole pixels
    void* memory;  // own copy of a font opened from memory, else NULL
    int memorySize;
    int extraSpacing; // pixels after every glyph's advance, 0-4096
    int fixedCount;   // -1 for a scalable face, else its number of fixed sizes
    TtfGlyph* glyphs; // one entry per glyph index (glyphCount entries)
    int* fixedSizes;  // heights of the fixed sizes, ended by -1
    // Kept here because the face may already be gone when the cache is freed.
    int glyphCount;
    // The TtfInit round the face belongs to: TtfExit frees every face, so a
    // font from an earlier round must not reach FreeType again.
    int generation;
};

extern FT_Library ttfLibrary;
extern int ttfInitialised;
extern int ttfTextBackground;

int TtfInit();
void TtfExit();

// The file name goes to FreeType as it is (bytes of the current encoding).
TtfFont* TtfOpen(const char* file);
// The layer keeps its own copy of the image; the caller's may go at once.
TtfFont* TtfOpenMemory(const void* data, int size);
void TtfClose(TtfFont* font);

int TtfSetSize(TtfFont* font, int height);
int TtfGetHeight(TtfFont* font);
void TtfSetCharExtraSpacing(TtfFont* font, int pixels);
int TtfGetCharExtraSpacing(TtfFont* font);
bool TtfIsFixed(TtfFont* font);
bool TtfIsScalable(TtfFont* font);
int* TtfGetFixedSizes(TtfFont* font);
int TtfGetFixedSizeCount(TtfFont* font);

int TtfTextMode(int bg);

// Glyph index of a character code: through the face's character map when it
// has one, else the code itself; anything outside the face gives glyph 0.
// -1 when the font has no glyphs or its face is gone.
int TtfGlyphIndex(TtfFont* font, int code);
void TtfCacheGlyph(TtfFont* font, int glyphIndex);
void TtfFlushCache(TtfFont* font);

int TtfTextLength(TtfFont* font, const char* text);

// (x, y) is the top-left corner of the text box. The forms without bg take
// ttfTextBackground.
void TtfTextout(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color, int bg);
void TtfTextout(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color);
void TtfTextoutCentre(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color,
                      int bg);
void TtfTextoutCentre(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color);
void TtfTextoutRight(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color, int bg);
void TtfTextoutRight(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color);

void TtfTextoutAA(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color, int bg);
void TtfTextoutAA(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color);
void TtfTextoutAACentre(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color,
                        int bg);
void TtfTextoutAACentre(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color);
void TtfTextoutAARight(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color,
                       int bg);
void TtfTextoutAARight(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color);

// The format is the caller's (never text read from a file); the result is cut
// to kTtfPrintfBufferSize bytes.
#define TTF_PRINTF_FORMAT __attribute__((format(printf, 7, 8)))
void TtfPrintf(BITMAP* bmp, TtfFont* font, int x, int y, int color, int bg, const char* format,
               ...) TTF_PRINTF_FORMAT;
void TtfPrintfCentre(BITMAP* bmp, TtfFont* font, int x, int y, int color, int bg,
                     const char* format, ...) TTF_PRINTF_FORMAT;
void TtfPrintfRight(BITMAP* bmp, TtfFont* font, int x, int y, int color, int bg, const char* format,
                    ...) TTF_PRINTF_FORMAT;
void TtfPrintfAA(BITMAP* bmp, TtfFont* font, int x, int y, int color, int bg, const char* format,
                 ...) TTF_PRINTF_FORMAT;
void TtfPrintfAACentre(BITMAP* bmp, TtfFont* font, int x, int y, int color, int bg,
                       const char* format, ...) TTF_PRINTF_FORMAT;
void TtfPrintfAARight(BITMAP* bmp, TtfFont* font, int x, int y, int color, int bg,
                      const char* format, ...) TTF_PRINTF_FORMAT;
#undef TTF_PRINTF_FORMAT

#endif
