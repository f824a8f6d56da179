// Fixtures for the TrueType layer tests: the DejaVu fonts of fonts-dejavu-core,
// a tiny hand-made bitmap (BDF) font with known pixels, font images patched in
// memory, and scratch folders.
#ifndef CARSETUP_TESTS_SUPPORT_TTF_FIXTURES_H
#define CARSETUP_TESTS_SUPPORT_TTF_FIXTURES_H
#include <string>
#include <vector>

namespace ttftest {

extern const char* const kDejaVuSans; // /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
extern const char* const kDejaVuSansMono;

std::vector<unsigned char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);
void WriteText(const std::string& path, const std::string& text);

// A BDF font of one 8-pixel strike: ascent 7, descent 1, advance 5.
//   'A' (65): 3 x 3 at the baseline     'B' (66): 2 x 2, raised 2 rows, left 1
//   .#.                                  ##
//   #.#                                  .#
//   ###
// `ascent`/`descent` change the strike's declared height (their sum) while the
// pixel size stays 8, which makes a strike no height request can select.
std::string TinyBdf(int ascent = 7, int descent = 1);

// Offset of a table in a TrueType image, or 0 when it has none.
size_t TableOffset(const std::vector<unsigned char>& font, const char tag[4]);
// Sets the horizontal header's ascender and descender (font units), which
// FreeType scales into every size's line metrics.
void PatchLineMetrics(std::vector<unsigned char>& font, int ascender, int descender);
// Makes glyph `index` unloadable: its contour count claims far more data than
// the glyph holds.
void CorruptGlyph(std::vector<unsigned char>& font, int index);

// A fresh folder below the system's temporary folder, removed with its contents.
class ScratchDir
{
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& Path() const { return path; }
    std::string Make(const std::string& relative) const; // creates the folder, returns its path

private:
    std::string path;
};

// Sets or unsets an environment variable for a scope and puts it back after.
class EnvGuard
{
public:
    EnvGuard(const char* name, const char* value); // value NULL: unset
    ~EnvGuard();
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    std::string name, old;
    bool had;
};

} // namespace ttftest

#endif
