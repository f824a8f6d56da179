// Copying FreeType glyph bitmaps into the layer's own row-by-row pixel arrays
// (used by the glyph cache; separate so the row handling can be tested on
// hand-made bitmaps).
#ifndef VORNIX_CORE_TTF_BITMAP_H
#define VORNIX_CORE_TTF_BITMAP_H
#include <ft2build.h>
#include FT_FREETYPE_H

namespace TtfBits {

// Start of row r counted from the top. A negative pitch means the rows are
// stored bottom-up: the buffer then starts with the lowest row.
const unsigned char* RowStart(const FT_Bitmap& bitmap, int r);

// width x rows bytes, one per pixel, non-zero exactly where the 1-bit
// bitmap's bit is set (bit 7 of each source byte is the leftmost pixel).
void UnpackMono(const FT_Bitmap& bitmap, unsigned char* out);

// width x rows coverage bytes; coverage of fewer than 256 grey levels is
// scaled up by 256 / num_grays (modulo 256).
void CopyGrey(const FT_Bitmap& bitmap, unsigned char* out);

} // namespace TtfBits

#endif
