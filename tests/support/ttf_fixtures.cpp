/*
 * Supplies font tests with raw material: whole files as byte vectors, a two-glyph BDF font as
 * text, and edits to a TrueType font held in memory. The usual path is ReadBytes, then a patch
 * that finds its table through TableOffset, then WriteBytes into a ScratchDir. File and font
 * problems throw, while ScratchDir and EnvGuard undo their effects when they go out of scope.
 */
#include "tests/support/ttf_fixtures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace ttftest {

const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kDejaVuSansMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

std::vector<unsigned char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void WriteText(const std::string& path, const std::string& text)
{
    WriteBytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

// The arguments reach only FONT_ASCENT and FONT_DESCENT; the bounding box and both glyphs stay
// fixed, so a test can vary the line metrics alone.
std::string TinyBdf(int ascent, int descent)
{
    char head[512];
    std::snprintf(head, sizeof head,
                  "STARTFONT 2.1\n"
                  "FONT -test-tiny-medium-r-normal--8-80-75-75-c-50-iso10646-1\n"
                  "SIZE 8 75 75\n"
                  "FONTBOUNDINGBOX 4 8 0 -1\n"
                  "STARTPROPERTIES 3\n"
                  "PIXEL_SIZE 8\n"
                  "FONT_ASCENT %d\n"
                  "FONT_DESCENT %d\n"
                  "ENDPROPERTIES\n",
                  ascent, descent);
    return std::string(head) + "CHARS 2\n"
                               "STARTCHAR A\nENCODING 65\nSWIDTH 625 0\nDWIDTH 5 0\nBBX 3 3 0 0\n"
                               "BITMAP\n40\nA0\nE0\nENDCHAR\n"
                               "STARTCHAR B\nENCODING 66\nSWIDTH 625 0\nDWIDTH 5 0\nBBX 2 2 1 2\n"
                               "BITMAP\nC0\n40\nENDCHAR\n"
                               "ENDFONT\n";
}

namespace {

unsigned Be16(const std::vector<unsigned char>& b, size_t at)
{
    // at() throws on a truncated font instead of reading past its end. The bytes 01 02 give 258.
    return (b.at(at) << 8) | b.at(at + 1);
}

unsigned long Be32(const std::vector<unsigned char>& b, size_t at)
{
    return (static_cast<unsigned long>(Be16(b, at)) << 16) | Be16(b, at + 2);
}

// Keeps the low 16 bits, so a negative metric is stored in two's complement: -200 becomes FF 38.
void SetBe16(std::vector<unsigned char>& b, size_t at, int value)
{
    b.at(at) = static_cast<unsigned char>((value >> 8) & 0xff);
    b.at(at + 1) = static_cast<unsigned char>(value & 0xff);
}

} // namespace

// Table records are 16 bytes each and start at byte 12, so the second begins at 28 and its offset
// is read at 36. Zero can mean "not found" because the font header occupies the start of the file.
size_t TableOffset(const std::vector<unsigned char>& font, const char tag[4])
{
    const unsigned tables = Be16(font, 4);
    for (unsigned i = 0; i < tables; i++) {
        const size_t entry = 12 + 16 * i;
        if (std::memcmp(&font.at(entry), tag, 4) == 0)
            return Be32(font, entry + 8);
    }
    return 0;
}

// Edits the font in place and leaves the table checksums as they were.
void PatchLineMetrics(std::vector<unsigned char>& font, int ascender, int descender)
{
    const size_t hhea = TableOffset(font, "hhea");
    if (hhea == 0)
        throw std::runtime_error("font without hhea");
    SetBe16(font, hhea + 4, ascender);
    SetBe16(font, hhea + 6, descender);
}

void CorruptGlyph(std::vector<unsigned char>& font, int index)
{
    const size_t head = TableOffset(font, "head");
    const size_t loca = TableOffset(font, "loca");
    const size_t glyf = TableOffset(font, "glyf");
    if (!head || !loca || !glyf)
        throw std::runtime_error("font without head/loca/glyf");
    // This field selects the loca format: 32-bit byte offsets, or 16-bit entries holding half the
    // offset. For index 3 the short form reads at loca + 6 and doubles the result, the long form
    // reads at loca + 12.
    const bool longOffsets = Be16(font, head + 50) != 0;
    const size_t start =
        longOffsets ? Be32(font, loca + 4 * index) : 2 * Be16(font, loca + 2 * index);
    // A glyph record opens with its contour count, which now claims 4080 while the outline data is
    // unchanged. The index must name a glyph with an outline, since an empty one shares its start
    // with the next glyph.
    SetBe16(font, glyf + start, 0x0ff0);
}

ScratchDir::ScratchDir()
{
    std::string pattern = (fs::temp_directory_path() / "ttftest-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so it holds the real path only after this
    // call.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path = pattern;
}

ScratchDir::~ScratchDir()
{
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
}

std::string ScratchDir::Make(const std::string& relative) const
{
    const std::string full = path + "/" + relative;
    fs::create_directories(full);
    return full;
}

EnvGuard::EnvGuard(const char* n, const char* value) : name(n)
{
    const char* current = std::getenv(n);
    // A variable set to an empty string differs from an unset one, hence the separate flag. The
    // text is copied before setenv, which may invalidate the pointer from getenv.
    had = current != nullptr;
    if (had)
        old = current;
    if (value)
        setenv(n, value, 1);
    else
        unsetenv(n);
}

EnvGuard::~EnvGuard()
{
    if (had)
        setenv(name.c_str(), old.c_str(), 1);
    else
        unsetenv(name.c_str());
}

} // namespace ttftest
