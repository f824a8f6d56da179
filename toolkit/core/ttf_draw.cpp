// TrueType text layer: drawing text from the glyph cache into Allegro bitmaps.
//
//   Frame ......... BoxMeetsClip, FillBackground, WalkGlyphs (clip test, box, glyphs)
//   Monochrome .... TtfTextout and its centred / right forms
//   Anti-aliased .. TtfTextoutAA (colour ramp when opaque, blending when
//                   transparent) and its forms
//   printf ........ TtfPrintf and its siblings
#include "toolkit/core/ttf.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <cstdarg>

namespace {

// The part of a cache entry one output mode draws from.
struct GlyphForm
{
    int valid, width, height, left, top;
    const unsigned char* pixels;
};

GlyphForm MonoForm(const TtfGlyph& g)
{
    return {g.monoValid, g.monoWidth, g.monoHeight, g.monoLeft, g.monoTop, g.monoPixels};
}

GlyphForm AaForm(const TtfGlyph& g)
{
    return {g.aaValid, g.aaWidth, g.aaHeight, g.aaLeft, g.aaTop, g.aaPixels};
}

// Whether a text box of the font's height at (x, y) can meet the clip
// rectangle (Allegro's ct/cb/cr, as the bitmap keeps them).
bool BoxMeetsClip(BITMAP* bmp, int x, int y, int height)
{
    return bmp->ct <= y + height && y <= bmp->cb && x <= bmp->cr;
}

// Fills the text's background box when bg is a colour. An empty text or a
// font without a height fills nothing (rectfill would swap the corners and
// paint a two-pixel strip).
void FillBackground(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int bg)
{
    if (bg < 0)
        return;
    const int length = TtfTextLength(font, text);
    if (length > 0 && font->height > 0)
        rectfill(bmp, x, y, x + length - 1, y + font->height - 1, bg);
}

// Walks the text from the pen at (x, y) and hands each covered pixel of each
// glyph to plot(px, py, value).
template <class Form, class Plot>
void WalkGlyphs(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, Form form, Plot plot)
{
    const int baseline = y + font->ascender;
    int code;
    while (x <= bmp->cr && (code = ugetxc(&text)) != 0) {
        const int g = TtfGlyphIndex(font, code);
        if (g < 0)
            continue;
        TtfCacheGlyph(font, g);
        if (!font->glyphs)
            continue;
        const TtfGlyph& glyph = font->glyphs[g];
        const GlyphForm f = form(glyph);
        if (f.valid && f.pixels) {
            const unsigned char* p = f.pixels;
            const int left = x + f.left;
            const int top = baseline - f.top;
            for (int r = 0; r < f.height; r++)
                for (int c = 0; c < f.width; c++, p++)
                    if (*p)
                        plot(left + c, top + r, *p);
        }
        if (glyph.advanceX != 0)
            x += glyph.advanceX + font->extraSpacing;
        if (glyph.advanceY != 0)
            y += glyph.advanceY + font->extraSpacing;
    }
}

bool CanDraw(BITMAP* bmp, TtfFont* font, const char* text, int x, int y)
{
    return bmp && font && text && BoxMeetsClip(bmp, x, y, font->height);
}

// makecol of a colour ramp from bg (entry 0) to color in 8.8 fixed point:
// 256 entries, so each covered pixel costs one look-up.
void BuildRamp(int color, int bg, int ramp[256])
{
    const int from[3] = {getr(bg), getg(bg), getb(bg)};
    const int to[3] = {getr(color), getg(color), getb(color)};
    int step[3];
    for (int ch = 0; ch < 3; ch++)
        step[ch] = to[ch] == from[ch] ? 0 : to[ch] - from[ch] + 1;
    for (int i = 0; i < 256; i++) {
        int v[3];
        for (int ch = 0; ch < 3; ch++)
            v[ch] = (from[ch] * 256 + i * step[ch]) >> 8;
        ramp[i] = makecol(v[0], v[1], v[2]);
    }
}

using BlenderFunc = unsigned long (*)(unsigned long, unsigned long, unsigned long);

// The blenders set_trans_blender installs for each depth above 8 bits.
BlenderFunc TransBlender(int depth)
{
    return depth == 15 ? _blender_trans15 : depth == 16 ? _blender_trans16 : _blender_trans24;
}

// Unclipped pixel access for the depths above 8 bits.
unsigned long GetPixel(BITMAP* bmp, int depth, int x, int y)
{
    switch (depth) {
    case 15:
        return _getpixel15(bmp, x, y);
    case 16:
        return _getpixel16(bmp, x, y);
    case 24:
        return _getpixel24(bmp, x, y);
    default:
        return _getpixel32(bmp, x, y);
    }
}

void PutPixel(BITMAP* bmp, int depth, int x, int y, int color)
{
    switch (depth) {
    case 15:
        _putpixel15(bmp, x, y, color);
        break;
    case 16:
        _putpixel16(bmp, x, y, color);
        break;
    case 24:
        _putpixel24(bmp, x, y, color);
        break;
    default:
        _putpixel32(bmp, x, y, color);
        break;
    }
}

void DrawAA(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color, int bg)
{
    if (!CanDraw(bmp, font, text, x, y))
        return;
    // Translucent putpixel at 8 bits needs a colour map, which the toolkit
    // never sets up: transparent text there is drawn monochrome.
    if (bg < 0 && bitmap_color_depth(bmp) == 8) {
        TtfTextout(bmp, font, text, x, y, color, bg);
        return;
    }
    FillBackground(bmp, font, text, x, y, bg);
    acquire_bitmap(bmp);
    if (bg >= 0) {
        int ramp[256];
        BuildRamp(color, bg, ramp);
        WalkGlyphs(bmp, font, text, x, y, AaForm,
                   [&](int px, int py, int v) { putpixel(bmp, px, py, ramp[v]); });
    } else {
        // The pixel Allegro's translucent putpixel makes with
        // set_trans_blender(0, 0, 0, v), blended here with the same blender
        // (full coverage gives the colour itself, as in solid mode): switching
        // the blender for every pixel cost more than the drawing. The pixels
        // are clipped here, so the unclipped accessors do.
        const int depth = bitmap_color_depth(bmp);
        const BlenderFunc blend = TransBlender(depth);
        solid_mode();
        WalkGlyphs(bmp, font, text, x, y, AaForm, [&](int px, int py, int v) {
            if (px < bmp->cl || px >= bmp->cr || py < bmp->ct || py >= bmp->cb)
                return;
            const int c =
                v == 255 ? color : static_cast<int>(blend(color, GetPixel(bmp, depth, px, py), v));
            PutPixel(bmp, depth, px, py, c);
        });
        solid_mode();
    }
    release_bitmap(bmp);
}

using DrawFn = void (*)(BITMAP*, TtfFont*, const char*, int, int, int, int);

void PrintfWith(DrawFn draw, BITMAP* bmp, TtfFont* font, int x, int y, int color, int bg,
                const char* format, va_list args)
{
    char buffer[kTtfPrintfBufferSize];
    uvszprintf(buffer, sizeof buffer, format, args);
    draw(bmp, font, buffer, x, y, color, bg);
}

} // namespace

void TtfTextout(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color, int bg)
{
    if (!CanDraw(bmp, font, text, x, y))
        return;
    FillBackground(bmp, font, text, x, y, bg);
    acquire_bitmap(bmp);
    WalkGlyphs(bmp, font, text, x, y, MonoForm,
               [&](int px, int py, int) { putpixel(bmp, px, py, color); });
    release_bitmap(bmp);
}

void TtfTextoutAA(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color, int bg)
{
    DrawAA(bmp, font, text, x, y, color, bg);
}

void TtfTextout(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color)
{
    TtfTextout(bmp, font, text, x, y, color, ttfTextBackground);
}

void TtfTextoutAA(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color)
{
    TtfTextoutAA(bmp, font, text, x, y, color, ttfTextBackground);
}

void TtfTextoutCentre(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color, int bg)
{
    TtfTextout(bmp, font, text, x - TtfTextLength(font, text) / 2, y, color, bg);
}

void TtfTextoutCentre(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color)
{
    TtfTextoutCentre(bmp, font, text, x, y, color, ttfTextBackground);
}

void TtfTextoutRight(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color, int bg)
{
    TtfTextout(bmp, font, text, x - TtfTextLength(font, text), y, color, bg);
}

void TtfTextoutRight(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color)
{
    TtfTextoutRight(bmp, font, text, x, y, color, ttfTextBackground);
}

void TtfTextoutAACentre(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color,
                        int bg)
{
    TtfTextoutAA(bmp, font, text, x - TtfTextLength(font, text) / 2, y, color, bg);
}

void TtfTextoutAACentre(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color)
{
    TtfTextoutAACentre(bmp, font, text, x, y, color, ttfTextBackground);
}

void TtfTextoutAARight(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color,
                       int bg)
{
    TtfTextoutAA(bmp, font, text, x - TtfTextLength(font, text), y, color, bg);
}

void TtfTextoutAARight(BITMAP* bmp, TtfFont* font, const char* text, int x, int y, int color)
{
    TtfTextoutAARight(bmp, font, text, x, y, color, ttfTextBackground);
}

#define TTF_PRINTF_BODY(draw)                                                                      \
    va_list args;                                                                                  \
    va_start(args, format);                                                                        \
    PrintfWith(draw, bmp, font, x, y, color, bg, format, args);                                    \
    va_end(args)

void TtfPrintf(BITMAP* bmp, TtfFont* font, int x, int y, int color, int bg, const char* format, ...)
{
    TTF_PRINTF_BODY(static_cast<DrawFn>(TtfTextout));
}

void TtfPrintfCentre(BITMAP* bmp, TtfFont* font, int x, int y, int color, int bg,
                     const char* format, ...)
{
    TTF_PRINTF_BODY(static_cast<DrawFn>(TtfTextoutCentre));
}

void TtfPrintfRight(BITMAP* bmp, TtfFont* font, int x, int y, int color, int bg, const char* format,
                    ...)
{
    TTF_PRINTF_BODY(static_cast<DrawFn>(TtfTextoutRight));
}

void TtfPrintfAA(BITMAP* bmp, TtfFont* font, int x, int y, int color, int bg, const char* format,
                 ...)
{
    TTF_PRINTF_BODY(static_cast<DrawFn>(TtfTextoutAA));
}

void TtfPrintfAACentre(BITMAP* bmp, TtfFont* font, int x, int y, int color, int bg,
                       const char* format, ...)
{
    TTF_PRINTF_BODY(static_cast<DrawFn>(TtfTextoutAACentre));
}

void TtfPrintfAARight(BITMAP* bmp, TtfFont* font, int x, int y, int color, int bg,
                      const char* format, ...)
{
    TTF_PRINTF_BODY(static_cast<DrawFn>(TtfTextoutAARight));
}
