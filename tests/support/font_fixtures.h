// Fixtures for the font tests: small font files generated at test time
// (8x8 .itf, BIOS and GRX fonts, bitmap-grid images, text scripts) and
// helpers that show drawn text as rows of characters.
#ifndef CARSETUP_TESTS_SUPPORT_FONT_FIXTURES_H
#define CARSETUP_TESTS_SUPPORT_FONT_FIXTURES_H
#include <allegro.h>

#include <map>
#include <string>
#include <vector>

namespace fonttest {

// Rows of '#' (set) and '.' (clear), top row first, at most 8 columns, as
// the byte rows of an 8-pixel-wide glyph (bit 7 the leftmost pixel).
std::vector<unsigned char> GlyphRows(const std::vector<std::string>& rows);

// 256 glyphs of `height` rows each; glyphs not in `glyphs` are blank. The
// image is cut (or left) at `size` bytes; 0 keeps it whole.
std::vector<unsigned char> ByteFont(const std::map<int, std::vector<std::string>>& glyphs,
                                    int height, size_t size = 0);

// A GRX font of the codes first..first + widths.size() - 1 and the given
// height; fixed uses widths[0] for every glyph and writes no width table.
// Glyph pixels come from `pixel(code, x, y)`.
struct GrxShape
{
    int first = 65;
    int height = 3;
    bool fixed = false;
    std::vector<int> widths{2, 5};
    bool (*pixel)(int code, int x, int y) = nullptr;
};
std::vector<unsigned char> GrxFont(const GrxShape& shape);
// Header fields overwritten after the fact: width, height, first, last,
// fixed (little-endian u16 at offsets 8, 10, 12, 14, 16).
void PatchU16(std::vector<unsigned char>& bytes, size_t at, int value);

// A bitmap-grid font image for the codes from 32: glyph i is widths[i] x
// height, opaque black in its top-left pixel and its bottom-right pixel,
// magenta elsewhere, in cells separated by a yellow border. Saved in the
// format of the file's extension (the colour depth must be set).
void WriteGridFont(const std::string& path, const std::vector<int>& widths, int height);

// The bitmap as rows: '.' for `ground`, '#' for `ink`, '~' for `other`,
// '?' for anything else.
std::vector<std::string> Picture(BITMAP* b, int ground, int ink, int other = -2);
// Columns (x) where the row range [top, top + height) holds a pixel other
// than `ground`: the first and last such column, or {-1, -1}.
std::pair<int, int> InkSpan(BITMAP* b, int top, int height, int ground);
bool SameBitmaps(BITMAP* a, BITMAP* b);

} // namespace fonttest

#endif
