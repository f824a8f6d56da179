/*
 * Glyph bitmaps from FreeType become plain arrays with one byte per pixel and no row padding. Both
 * copiers write width x rows bytes in top-down order and take every source row from RowStart,
 * which hides the pitch.
 */
#include "toolkit/core/ttf_bitmap.h"

#include <cstdlib>
#include <cstring>

namespace TtfBits {

const unsigned char* RowStart(const FT_Bitmap& bitmap, int r)
{
    const unsigned char* buffer = bitmap.buffer;
    const long pitch = bitmap.pitch;
    // With 3 rows and a pitch of -4, row 0 starts at byte 8 and row 2 at byte 0.
    if (pitch < 0)
        buffer += static_cast<long>(bitmap.rows - 1) * -pitch;
    return buffer + r * pitch;
}

void UnpackMono(const FT_Bitmap& bitmap, unsigned char* out)
{
    const int width = static_cast<int>(bitmap.width);
    const int rows = static_cast<int>(bitmap.rows);
    for (int r = 0; r < rows; r++) {
        const unsigned char* src = RowStart(bitmap, r);
        for (int c = 0; c < width; c++)
            *out++ = src[c >> 3] & (0x80 >> (c & 7));
    }
}

void CopyGrey(const FT_Bitmap& bitmap, unsigned char* out)
{
    const int width = static_cast<int>(bitmap.width);
    const int rows = static_cast<int>(bitmap.rows);
    // 256 levels give a scale of 1 and need no pass; a bitmap claiming no
    // levels at all is taken as it is.
    const unsigned scale = bitmap.num_grays ? (256u / bitmap.num_grays) & 0xff : 0;
    for (int r = 0; r < rows; r++) {
        std::memcpy(out, RowStart(bitmap, r), width);
        // Four grey levels give a scale of 64, so level 3 becomes 192.
        if (scale > 1)
            for (int c = 0; c < width; c++)
                out[c] = static_cast<unsigned char>(out[c] * scale);
        out += width;
    }
}

} // namespace TtfBits
