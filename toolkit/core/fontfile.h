// Readers of the monochrome font files the toolkit parses itself: the 8x8
// ".itf" font, and the ".fnt" GRX and BIOS fonts. Each file is read whole
// (at most MAX_FONT_FILE_BYTES) through Allegro's packfiles and parsed in
// memory, so every count and length in it is checked against the bytes that
// are there. The results are ordinary Allegro monochrome fonts, freed with
// destroy_font.
//
// Byte layouts (all numbers little-endian):
//   .itf   256 glyphs of 8 x 8 for the codes 0-255, 8 bytes each, one row per
//          byte, top row first, bit 7 the leftmost pixel. Rows missing from a
//          short file are blank; bytes after the 2048th are ignored.
//   BIOS   the same for 256 glyphs of 8 x 16 (4096 bytes), or of 8 x 8 when
//          the file holds exactly 2048 bytes; missing rows blank.
//   GRX    a 56-byte header: magic 0x19590214 (u32), bitmap size (u32, not
//          used), width, height, first code, last code, fixed flag (u16 each),
//          then 38 bytes not used (baseline, underline, names). A font whose
//          fixed flag is 0 follows with one u16 width per code. Then each
//          glyph's rows, top first, (width + 7) / 8 bytes per row, bit 7 the
//          leftmost pixel. A file that does not hold every glyph whole is
//          refused.
#ifndef VORNIX_CORE_FONTFILE_H
#define VORNIX_CORE_FONTFILE_H

#include <cstddef>
#include <vector>

struct FONT;

namespace VNX {

const int ITF_GLYPH_SIDE = 8;
const int BIOS_TALL_HEIGHT = 16;
const int BYTE_FONT_GLYPHS = 256;
const size_t ITF_FILE_BYTES = BYTE_FONT_GLYPHS * ITF_GLYPH_SIDE;
const unsigned long GRX_MAGIC = 0x19590214UL;
const size_t GRX_HEADER_BYTES = 56;
// Widest and tallest glyph a GRX font may declare (Allegro keeps glyph
// sides in shorts).
const int MAX_FONT_GLYPH_SIDE = 1024;
// Largest font file read; the bytes after it are not looked at.
const size_t MAX_FONT_FILE_BYTES = 16u << 20;

FONT* ParseItfFont(const unsigned char* data, size_t size);
FONT* ParseBiosFont(const unsigned char* data, size_t size);
// NULL for a short header, a wrong magic number, a last code below the
// first, a glyph side of 0 or above MAX_FONT_GLYPH_SIDE, or a width table or
// glyph data that runs past the end.
FONT* ParseGrxFont(const unsigned char* data, size_t size);
// A GRX font when the first four bytes hold GRX_MAGIC, else a BIOS font.
FONT* ParseFntFont(const unsigned char* data, size_t size);

// Up to `limit` bytes of the file (read as a packfile, mode "r"); false when
// it cannot be opened or is no regular file.
bool ReadFontFile(const char* file, size_t limit, std::vector<unsigned char>& bytes);
// A ".fnt" file; NULL when it cannot be opened or parsed.
FONT* LoadFntFont(const char* file);

} // namespace VNX

#endif
