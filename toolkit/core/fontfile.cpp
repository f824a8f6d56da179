// Readers of the .itf, BIOS and GRX font files (see fontfile.h).
//
//   Building ...... MakeMonoFont: an Allegro monochrome font of one range
//   Parsers ....... ParseItfFont, ParseBiosFont, ParseGrxFont, ParseFntFont
//   Files ......... ReadFontFile, LoadItfFont, LoadFntFont
#include "toolkit/core/fontfile.h"

#include "config/qfilecheck.h"
#include "toolkit/core/font.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <cstdlib>
#include <cstring>

namespace VNX {

namespace {

// Offsets of the GRX header fields used.
const size_t GRX_WIDTH_AT = 8;
const size_t GRX_HEIGHT_AT = 10;
const size_t GRX_FIRST_AT = 12;
const size_t GRX_LAST_AT = 14;
const size_t GRX_FIXED_AT = 16;
const size_t FONT_READ_CHUNK = 4096;

unsigned ReadU16(const unsigned char* p)
{
    return p[0] | (p[1] << 8);
}

unsigned long ReadU32(const unsigned char* p)
{
    return ReadU16(p) | (static_cast<unsigned long>(ReadU16(p + 2)) << 16);
}

size_t GlyphBytes(int w, int h)
{
    return static_cast<size_t>((w + 7) / 8) * h;
}

// Allegro's destroy_font frees a monochrome font's pieces with free(), so
// they are all taken with malloc here.
void FreeMonoFont(FONT* f, FONT_MONO_DATA* mf, int made)
{
    if (mf && mf->glyphs)
        for (int i = 0; i < made; i++)
            std::free(mf->glyphs[i]);
    if (mf)
        std::free(mf->glyphs);
    std::free(mf);
    std::free(f);
}

// One range of glyphs for the codes begin .. begin + widths.size() - 1, all
// of the given height; glyph i takes its rows from data in turn, starting at
// `at`. Rows past the end of data are blank.
FONT* MakeMonoFont(int begin, const std::vector<int>& widths, int height, const unsigned char* data,
                   size_t size, size_t at)
{
    const int count = static_cast<int>(widths.size());
    FONT* f = static_cast<FONT*>(std::calloc(1, sizeof(FONT)));
    FONT_MONO_DATA* mf = static_cast<FONT_MONO_DATA*>(std::calloc(1, sizeof(FONT_MONO_DATA)));
    if (!f || !mf || count == 0) {
        FreeMonoFont(f, mf, 0);
        return nullptr;
    }
    mf->glyphs = static_cast<FONT_GLYPH**>(std::calloc(count, sizeof(FONT_GLYPH*)));
    if (!mf->glyphs) {
        FreeMonoFont(f, mf, 0);
        return nullptr;
    }
    for (int i = 0; i < count; i++) {
        const size_t bytes = GlyphBytes(widths[i], height);
        FONT_GLYPH* g = static_cast<FONT_GLYPH*>(std::calloc(1, sizeof(FONT_GLYPH) + bytes));
        if (!g) {
            FreeMonoFont(f, mf, i);
            return nullptr;
        }
        g->w = static_cast<short>(widths[i]);
        g->h = static_cast<short>(height);
        if (at < size)
            std::memcpy(g->dat, data + at, size - at < bytes ? size - at : bytes);
        at += bytes;
        mf->glyphs[i] = g;
    }
    mf->begin = begin;
    mf->end = begin + count;
    mf->next = nullptr;
    f->data = mf;
    f->height = height;
    f->vtable = font_vtable_mono;
    return f;
}

FONT* ByteFont(const unsigned char* data, size_t size, int height)
{
    return MakeMonoFont(0, std::vector<int>(BYTE_FONT_GLYPHS, ITF_GLYPH_SIDE), height, data, size,
                        0);
}

} // namespace

FONT* ParseItfFont(const unsigned char* data, size_t size)
{
    return ByteFont(data, size < ITF_FILE_BYTES ? size : ITF_FILE_BYTES, ITF_GLYPH_SIDE);
}

FONT* ParseBiosFont(const unsigned char* data, size_t size)
{
    return ByteFont(data, size, size == ITF_FILE_BYTES ? ITF_GLYPH_SIDE : BIOS_TALL_HEIGHT);
}

FONT* ParseGrxFont(const unsigned char* data, size_t size)
{
    if (!data || size < GRX_HEADER_BYTES || ReadU32(data) != GRX_MAGIC)
        return nullptr;
    const int width = ReadU16(data + GRX_WIDTH_AT);
    const int height = ReadU16(data + GRX_HEIGHT_AT);
    const int first = ReadU16(data + GRX_FIRST_AT);
    const int last = ReadU16(data + GRX_LAST_AT);
    const bool fixed = ReadU16(data + GRX_FIXED_AT) != 0;
    if (last < first || height < 1 || height > MAX_FONT_GLYPH_SIDE)
        return nullptr;
    const int count = last - first + 1;
    size_t at = GRX_HEADER_BYTES;
    std::vector<int> widths(count, width);
    if (!fixed) {
        if ((size - at) / 2 < static_cast<size_t>(count))
            return nullptr;
        for (int i = 0; i < count; i++, at += 2)
            widths[i] = ReadU16(data + at);
    }
    // Allegro's glyph drawing reads wild memory for a glyph of width 0.
    for (int w : widths)
        if (w < 1 || w > MAX_FONT_GLYPH_SIDE)
            return nullptr;
    // Every glyph must be there whole before anything is allocated.
    size_t needed = 0;
    for (int w : widths)
        needed += GlyphBytes(w, height);
    if (needed > size - at)
        return nullptr;
    return MakeMonoFont(first, widths, height, data, size, at);
}

FONT* ParseFntFont(const unsigned char* data, size_t size)
{
    if (data && size >= 4 && ReadU32(data) == GRX_MAGIC)
        return ParseGrxFont(data, size);
    return ParseBiosFont(data, size);
}

bool ReadFontFile(const char* file, size_t limit, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    if (!file)
        return false;
    // pack_fopen would wait for ever on a FIFO; Allegro takes the descriptor
    // over (and closes it when it fails).
    int fd = QOpenRegularFile(file);
    if (fd < 0)
        return false;
    PACKFILE* pf = _pack_fdopen(fd, F_READ);
    if (!pf)
        return false;
    while (bytes.size() < limit) {
        const size_t want =
            limit - bytes.size() < FONT_READ_CHUNK ? limit - bytes.size() : FONT_READ_CHUNK;
        const size_t have = bytes.size();
        bytes.resize(have + want);
        const long got = pack_fread(bytes.data() + have, static_cast<long>(want), pf);
        bytes.resize(have + (got > 0 ? static_cast<size_t>(got) : 0));
        if (got < static_cast<long>(want))
            break;
    }
    pack_fclose(pf);
    return true;
}

FONT* LoadFntFont(const char* file)
{
    std::vector<unsigned char> bytes;
    if (!ReadFontFile(file, MAX_FONT_FILE_BYTES, bytes))
        return nullptr;
    return ParseFntFont(bytes.data(), bytes.size());
}

} // namespace VNX

FONT* LoadItfFont(const char* file)
{
    std::vector<unsigned char> bytes;
    if (!VNX::ReadFontFile(file, VNX::ITF_FILE_BYTES, bytes))
        return nullptr;
    return VNX::ParseItfFont(bytes.data(), bytes.size());
}
