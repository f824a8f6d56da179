#include "toolkit/core/fontgrid.h"

#include <allegro.h>

namespace VNX {

namespace {

// The border colour in the grid's own depth.
int BorderColor(BITMAP* grid)
{
    const int depth = bitmap_color_depth(grid);
    return depth == 8 ? 255 : makecol_depth(depth, 255, 255, 0);
}

} // namespace

bool GridHoldsGlyph(BITMAP* grid)
{
    if (!grid || grid->w < 1 || grid->h < 1)
        return false;
    // getpixel answers -1 outside the image, never the border colour, so the
    // probes past the last row and column need no test of their own.
    const int border = BorderColor(grid);
    for (int y = 0; y < grid->h; ++y) {
        for (int x = 0; x < grid->w; ++x) {
            // A corner starts a cell at least one pixel wide and high: the
            // border pixels right of and below it are each edge's first.
            if (getpixel(grid, x, y) == border && getpixel(grid, x + 1, y) == border &&
                getpixel(grid, x, y + 1) == border && getpixel(grid, x + 1, y + 1) != border)
                return true;
        }
    }
    return false;
}

FONT* LoadGridFont(const char* file, RGB* pal, void*)
{
    // As load_bitmap_font reads it: 8-bit images stay 8-bit (a monochrome
    // font), others take the current depth, magenta stays transparent.
    const int saved = get_color_conversion();
    set_color_conversion(COLORCONV_MOST | COLORCONV_KEEP_TRANS);
    BITMAP* grid = load_bitmap(file, pal);
    set_color_conversion(saved);
    if (!grid)
        return nullptr;
    FONT* f = GridHoldsGlyph(grid) ? grab_font_from_bitmap(grid) : nullptr;
    destroy_bitmap(grid);
    return f;
}

} // namespace VNX
