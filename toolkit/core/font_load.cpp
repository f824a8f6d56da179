// Font::Load: finding the font file (beside the caller, else in the system
// fonts folder) and choosing its loader by the file's extension.
#include "toolkit/core/font.h"

#include "config/qfilecheck.h"
#include "toolkit/core/fontfile.h"
#include "toolkit/core/fontgrid.h"
#include "toolkit/core/ttf.h"
#include "toolkit/platform/fontdir.h"

#include <allegro.h>
#include <cstring>
#include <initializer_list>
#include <string>

namespace VNX {

namespace {

// Room for an ASCII extension converted to the current encoding.
const int EXTENSION_BUFFER_SIZE = 32;

enum Loader { LOAD_GRID, LOAD_SCRIPT, LOAD_ITF, LOAD_FNT, LOAD_TRUETYPE };

bool FitsPathBuffer(const char* path)
{
    return std::strlen(path) < static_cast<size_t>(FONT_PATH_SIZE);
}

bool ExtensionIs(const char* ext, const char* ascii)
{
    char name[EXTENSION_BUFFER_SIZE];
    return ustricmp(ext, uconvert_ascii(ascii, name)) == 0;
}

Loader LoaderFor(const char* path)
{
    const char* ext = get_extension(path);
    if (ExtensionIs(ext, "bmp") || ExtensionIs(ext, "pcx") || ExtensionIs(ext, "lbm") ||
        ExtensionIs(ext, "tga"))
        return LOAD_GRID;
    if (ExtensionIs(ext, "txt"))
        return LOAD_SCRIPT;
    if (ExtensionIs(ext, "itf"))
        return LOAD_ITF;
    if (ExtensionIs(ext, "fnt"))
        return LOAD_FNT;
    return LOAD_TRUETYPE;
}

// The path as given when that file exists, else the system fonts folder's
// file of the same name; empty when neither exists or the path does not fit
// its buffer (a cut path could name another file).
std::string FindFontFile(const char* file)
{
    if (!file || !*file || !FitsPathBuffer(file))
        return std::string();
    if (QIsRegularFile(file))
        return file;
    std::string path = SystemFontPath(file);
    if (!FitsPathBuffer(path.c_str()))
        return std::string();
    return path;
}

// A text script's fonts are read by Allegro's load_font, which picks the
// loader registered for the extension: the checked grid loader takes the
// place of Allegro's for the grid images. (Allegro keeps its own GRX and
// BIOS loader for ".fnt" whatever is registered.)
void RegisterScriptLoaders()
{
    static bool registered = false;
    if (registered)
        return;
    for (const char* ext : {"bmp", "pcx", "lbm", "tga"})
        register_font_file_type(ext, LoadGridFont);
    registered = true;
}

} // namespace

Error Font::Load(const char* file)
{
    const std::string path = FindFontFile(file);
    if (path.empty())
        return Error::ERR_FILE_NOT_FOUND;
    Free();

    void* loaded = nullptr;
    int loadedType = FONT_ALLEGRO;
    switch (LoaderFor(path.c_str())) {
    case LOAD_GRID:
        loaded = LoadGridFont(path.c_str(), nullptr, nullptr);
        set_color_conversion(COLORCONV_TOTAL);
        break;
    case LOAD_SCRIPT:
        RegisterScriptLoaders();
        loaded = load_txt_font(path.c_str(), nullptr, nullptr);
        break;
    case LOAD_ITF:
        loaded = LoadItfFont(path.c_str());
        break;
    case LOAD_FNT:
        loaded = LoadFntFont(path.c_str());
        break;
    case LOAD_TRUETYPE:
        // FreeType takes the name in the current encoding (UTF-8), as the
        // file system does.
        loaded = TtfOpen(path.c_str());
        loadedType = FONT_TRUETYPE;
        break;
    }
    if (!loaded) {
        SetDefault();
        return Error::ERR_LOAD;
    }
    type = loadedType;
    font = loaded;
    owned = true;
    return Error::ERR_NONE;
}

} // namespace VNX
