/*
 * Turns readable descriptions into font data and drawn bitmaps into something a test can compare.
 * GlyphRows packs rows of characters into bytes and ByteFont places them in a table of 256 glyphs;
 * GrxFont appends glyph bits to a header whose numbers PatchU16 fills in. WriteGridFont draws and
 * saves an image instead, and the remaining functions only read bitmaps through getpixel.
 */
#include "tests/support/font_fixtures.h"

#include <stdexcept>

namespace fonttest {

std::vector<unsigned char> GlyphRows(const std::vector<std::string>& rows)
{
    std::vector<unsigned char> bytes;
    for (const std::string& row : rows) {
        unsigned char b = 0;
        // Columns past the eighth are dropped: "#..#" gives 0x80 | 0x10 = 0x90.
        for (size_t x = 0; x < row.size() && x < 8; x++)
            if (row[x] == '#')
                b |= 0x80 >> x;
        bytes.push_back(b);
    }
    return bytes;
}

std::vector<unsigned char> ByteFont(const std::map<int, std::vector<std::string>>& glyphs,
                                    int height, size_t size)
{
    std::vector<unsigned char> bytes(256 * height, 0);
    for (const auto& g : glyphs) {
        const std::vector<unsigned char> rows = GlyphRows(g.second);
        // Rows past height are dropped, as they would land in the next code's glyph. At height 8,
        // row 2 of code 65 goes to byte 522.
        for (size_t r = 0; r < rows.size() && r < static_cast<size_t>(height); r++)
            bytes.at(g.first * height + r) = rows[r];
    }
    if (size)
        bytes.resize(size, 0);
    return bytes;
}

void PatchU16(std::vector<unsigned char>& bytes, size_t at, int value)
{
    // Low byte first: 300 (0x012c) is stored as 2c 01. Both writes throw if the position is
    // outside the vector.
    bytes.at(at) = static_cast<unsigned char>(value & 0xff);
    bytes.at(at + 1) = static_cast<unsigned char>((value >> 8) & 0xff);
}

std::vector<unsigned char> GrxFont(const GrxShape& shape)
{
    std::vector<unsigned char> b(56, 0);
    const int count = static_cast<int>(shape.widths.size());
    b[0] = 0x14;
    b[1] = 0x02;
    b[2] = 0x59;
    b[3] = 0x19;
    PatchU16(b, 8, shape.widths.empty() ? 0 : shape.widths[0]);
    PatchU16(b, 10, shape.height);
    PatchU16(b, 12, shape.first);
    // Inclusive: first 65 with two widths gives 66.
    PatchU16(b, 14, shape.first + count - 1);
    PatchU16(b, 16, shape.fixed ? 1 : 0);
    if (!shape.fixed)
        for (int w : shape.widths) {
            b.push_back(static_cast<unsigned char>(w & 0xff));
            b.push_back(static_cast<unsigned char>(w >> 8));
        }
    for (int i = 0; i < count; i++) {
        const int w = shape.fixed ? shape.widths[0] : shape.widths[i];
        // Whole bytes per row, so width 5 takes one byte and width 9 takes two.
        const int stride = (w + 7) / 8;
        for (int y = 0; y < shape.height; y++)
            for (int byte = 0; byte < stride; byte++) {
                unsigned char v = 0;
                for (int bit = 0; bit < 8; bit++) {
                    const int x = byte * 8 + bit;
                    // The test against w keeps the padding bits clear; without a pixel function
                    // every glyph is blank.
                    if (x < w && shape.pixel && shape.pixel(shape.first + i, x, y))
                        v |= 0x80 >> bit;
                }
                b.push_back(v);
            }
    }
    return b;
}

void WriteGridFont(const std::string& path, const std::vector<int>& widths, int height)
{
    // One border column at the left and one after each glyph: widths 2 and 5 give 1 + 3 + 6 = 10.
    int w = 1;
    for (int cw : widths)
        w += cw + 1;
    BITMAP* b = create_bitmap(w, height + 2);
    clear_to_color(b, makecol(255, 255, 0));
    int x = 1;
    for (int cw : widths) {
        // rectfill includes both corners, hence the - 1.
        rectfill(b, x, 1, x + cw - 1, height, makecol(255, 0, 255));
        putpixel(b, x, 1, makecol(0, 0, 0));
        putpixel(b, x + cw - 1, height, makecol(0, 0, 0));
        x += cw + 1;
    }
    const int saved = save_bitmap(path.c_str(), b, nullptr);
    // Freed before the check, so that the throw does not leak it.
    destroy_bitmap(b);
    if (saved != 0)
        throw std::runtime_error("cannot save " + path);
}

std::vector<std::string> Picture(BITMAP* b, int ground, int ink, int other)
{
    std::vector<std::string> rows;
    for (int y = 0; y < b->h; y++) {
        std::string s;
        for (int x = 0; x < b->w; x++) {
            const int p = getpixel(b, x, y);
            s += p == ground ? '.' : p == ink ? '#' : p == other ? '~' : '?';
        }
        rows.push_back(s);
    }
    return rows;
}

std::pair<int, int> InkSpan(BITMAP* b, int top, int height, int ground)
{
    int first = -1, last = -1;
    // The range may reach past either edge of the bitmap; rows outside are skipped.
    for (int y = top; y < top + height && y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            if (y >= 0 && getpixel(b, x, y) != ground) {
                if (first < 0 || x < first)
                    first = x;
                if (x > last)
                    last = x;
            }
    return {first, last};
}

bool SameBitmaps(BITMAP* a, BITMAP* b)
{
    // Sizes first, so that the loops stay inside both bitmaps. Pixels are compared as raw values,
    // which depend on the colour depth.
    if (a->w != b->w || a->h != b->h)
        return false;
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y))
                return false;
    return true;
}

} // namespace fonttest
