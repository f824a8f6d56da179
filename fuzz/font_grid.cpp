// Fuzz target: the check that stands between a bitmap-grid font image and
// Allegro's grabber. The first two bytes give the image's width and height
// (1 to 16 each), each further byte one pixel (its value modulo 4: border
// yellow, cyan, black, magenta), row by row; missing pixels are magenta.
// An image the check passes is grabbed, measured and drawn, so an image it
// wrongly passes (no glyph cell) shows up under AddressSanitizer.
#include "toolkit/core/fontgrid.h"

#include <allegro.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const int MAX_SIDE = 16;
BITMAP* canvas = nullptr;
int colors[4];

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        std::abort();
    set_color_depth(32);
    canvas = create_bitmap(64, 32);
    colors[0] = makecol(255, 255, 0);
    colors[1] = makecol(0, 255, 255);
    colors[2] = makecol(0, 0, 0);
    colors[3] = makecol(255, 0, 255);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int w = 1 + data[0] % MAX_SIDE;
    const int h = 1 + data[1] % MAX_SIDE;
    BITMAP* grid = create_bitmap(w, h);
    size_t at = 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            putpixel(grid, x, y, colors[at < size ? data[at++] % 4 : 3]);
    if (VNX::GridHoldsGlyph(grid)) {
        FONT* f = grab_font_from_bitmap(grid);
        if (f) {
            text_length(f, " !\"#");
            textout_ex(canvas, f, " !\"#$%", 0, 0, colors[2], -1);
            destroy_font(f);
        }
    }
    destroy_bitmap(grid);
    return 0;
}
