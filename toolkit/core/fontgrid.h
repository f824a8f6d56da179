// Bitmap-grid fonts: an image in which each glyph is a cell framed by the
// border colour (yellow, 255 255 0; index 255 in 8-bit images), read row by
// row from the top left, for the codes from 32 on.
//
// Allegro's grabber makes its glyph table from the cells it counts and then
// reads the first entry whether it counted any or not: an image without a
// single cell (a 1x1 one, say) makes it read past a zero-sized block. So
// every grid image is checked for a cell before the grabber sees it.
#ifndef VORNIX_CORE_FONTGRID_H
#define VORNIX_CORE_FONTGRID_H

struct BITMAP;
struct FONT;
struct RGB;

namespace VNX {

// True when the image holds a glyph cell as the grabber finds one: a border
// pixel with border pixels to its right and below it and none diagonally
// inside.
bool GridHoldsGlyph(BITMAP* grid);

// load_bitmap_font with that check: NULL for an image that cannot be read
// or holds no glyph cell. Its signature is that of a font file loader.
FONT* LoadGridFont(const char* file, RGB* pal, void* param);

} // namespace VNX

#endif
