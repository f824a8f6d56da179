// A 40-character line of 12-pixel TrueType text drawn from the glyph cache,
// monochrome and anti-aliased, against rendering the same glyphs with
// FreeType on every draw and putting the same pixels.
#include "toolkit/core/ttf.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char kLine[] = "Sphinx of black quartz, judge my vow 123";
// sizeof counts the terminating zero as well, hence the minus one.
static_assert(sizeof kLine - 1 == 40, "the line is 40 characters");
constexpr int kHeight = 12;

TtfFont* ttfFont = nullptr;
// A second, independent face on the same font file, so the direct drawing shares no glyph cache
// with ttfFont. main sets both to the same pixel size before a benchmark runs.
FT_Face directFace = nullptr;
BITMAP* target = nullptr;
int ink = 0, paper = 0;

void CachedMono(benchmark::State& state)
{
    for (auto _ : state)
        TtfTextout(target, ttfFont, kLine, 2, 2, ink, -1);
}

void CachedAAOpaque(benchmark::State& state)
{
    for (auto _ : state)
        TtfTextoutAA(target, ttfFont, kLine, 2, 2, ink, paper);
}

void CachedAATransparent(benchmark::State& state)
{
    for (auto _ : state)
        TtfTextoutAA(target, ttfFont, kLine, 2, 2, ink, -1);
}

// What the layer would do without its cache: load and render every glyph of
// the line again, then put the same pixels the same way (32-bit target).
enum class Direct { Mono, AAOpaque, AATransparent };

// Walks the line with a pen position x on a fixed baseline, starting at 2, 2 like the cached
// calls.
void DrawDirect(Direct mode)
{
    int ramp[256];
    // Coverage maps straight to a grey here, which equals blending only because main sets ink to
    // white and paper to black. Other colours would need a ramp between the two.
    if (mode == Direct::AAOpaque)
        for (int i = 0; i < 256; i++)
            ramp[i] = makecol(i, i, i);
    const FT_Render_Mode render =
        mode == Direct::Mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL;
    int x = 2;
    // FreeType metrics are in 1/64 pixel, so the shift by 6 gives whole pixels.
    const int baseline = 2 + static_cast<int>(directFace->size->metrics.ascender >> 6);
    for (const char* p = kLine; *p; p++) {
        const FT_UInt g = FT_Get_Char_Index(directFace, static_cast<unsigned char>(*p));
        // A glyph that fails to load or render is left out and does not move the pen.
        if (FT_Load_Glyph(directFace, g, FT_LOAD_DEFAULT) ||
            FT_Render_Glyph(directFace->glyph, render))
            continue;
        const FT_GlyphSlot slot = directFace->glyph;
        const FT_Bitmap& b = slot->bitmap;
        const int left = x + slot->bitmap_left;
        const int top = baseline - slot->bitmap_top;
        for (unsigned r = 0; r < b.rows; r++) {
            const unsigned char* row = b.buffer + static_cast<long>(r) * b.pitch;
            for (unsigned c = 0; c < b.width; c++) {
                if (mode == Direct::Mono) {
                    // Mono rows pack eight pixels to a byte, leftmost in the highest bit: column
                    // 10 is byte 1, mask 0x20.
                    if (row[c >> 3] & (0x80 >> (c & 7)))
                        putpixel(target, left + c, top + r, ink);
                } else if (const int v = row[c]) {
                    // Pixels of zero coverage never get here, so the background stays as main
                    // cleared it.
                    if (mode == Direct::AAOpaque) {
                        putpixel(target, left + c, top + r, ramp[v]);
                    } else {
                        // _putpixel32 does not clip as putpixel does, so the clip rectangle is
                        // checked by hand; cr and cb are exclusive.
                        const int px = left + c, py = top + r;
                        if (px < target->cl || px >= target->cr || py < target->ct ||
                            py >= target->cb)
                            continue;
                        // Partial coverage reads the target back, so repeated rounds blend over
                        // the text already drawn.
                        _putpixel32(target, px, py,
                                    v == 255 ? ink
                                             : static_cast<int>(_blender_trans24(
                                                   ink, _getpixel32(target, px, py), v)));
                    }
                }
            }
        }
        // The advance is in 1/64 pixel too; an advance of 448 moves the pen 7 pixels.
        x += static_cast<int>(slot->advance.x >> 6);
    }
}

void DirectMono(benchmark::State& state)
{
    for (auto _ : state)
        DrawDirect(Direct::Mono);
}

void DirectAAOpaque(benchmark::State& state)
{
    for (auto _ : state)
        DrawDirect(Direct::AAOpaque);
}

void DirectAATransparent(benchmark::State& state)
{
    for (auto _ : state)
        DrawDirect(Direct::AATransparent);
}

BENCHMARK(CachedMono);
BENCHMARK(DirectMono);
BENCHMARK(CachedAAOpaque);
BENCHMARK(DirectAAOpaque);
BENCHMARK(CachedAATransparent);
BENCHMARK(DirectAATransparent);

} // namespace

int main(int argc, char** argv)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0 || TtfInit() != 0) {
        std::fprintf(stderr, "bench_ttf_text: cannot start Allegro or FreeType\n");
        return 1;
    }
    // Must precede create_bitmap and makecol, which both follow the current depth; DrawDirect
    // writes 32-bit pixels directly.
    set_color_depth(32);
    target = create_bitmap(320, 24);
    ttfFont = TtfOpen(kFontFile);
    // The order matters: pixelSize is read only after TtfSetSize has succeeded, and the width of 0
    // means the same as the height.
    if (!target || !ttfFont || TtfSetSize(ttfFont, kHeight) != 0 ||
        FT_New_Face(ttfLibrary, kFontFile, 0, &directFace) ||
        FT_Set_Pixel_Sizes(directFace, 0, ttfFont->pixelSize)) {
        std::fprintf(stderr, "bench_ttf_text: cannot open %s\n", kFontFile);
        return 1;
    }
    ink = makecol(255, 255, 255);
    paper = makecol(0, 0, 0);
    clear_to_color(target, paper);
    TtfTextLength(ttfFont, kLine); // fill the cache before timing

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The face was created from ttfLibrary, so it is released before TtfExit.
    FT_Done_Face(directFace);
    TtfClose(ttfFont);
    TtfExit();
    destroy_bitmap(target);
    return 0;
}
