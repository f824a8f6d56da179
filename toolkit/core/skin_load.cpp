// Skin loading: the description file, its three datafiles and its fonts,
// and the single-file loaders. Every number read here passes the checks of
// skinvalues.h once, so the widgets, the tiling and the cursor animation
// never see one they cannot use.
#include "toolkit/core/skin.h"

#include "config/qfilecheck.h"
#include "toolkit/core/configfile.h"
#include "toolkit/core/cursor.h"
#include "toolkit/core/font.h"
#include "toolkit/core/skinsettings.h"
#include "toolkit/core/skinvalues.h"
#include "toolkit/platform/fontdir.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace VNX {

namespace {

// Section, key and object names are ASCII literals converted to the
// current encoding; the longest, "SCROLL_VGRIPOVERLAY_TCKX", has 24
// characters.
const int NAME_BUFFER = 128;
const int DEFAULT_FONT_SIZE = 10;

// uconvert_ascii hands back its input when nothing needs converting, so
// the name is always copied from what it returns.
class Name
{
public:
    explicit Name(const char* ascii) { Keep(ascii); }
    // ascii followed by suffix, as "BUTTON" "_TCKX".
    Name(const char* ascii, const char* suffix)
    {
        char joined[NAME_BUFFER];
        std::snprintf(joined, sizeof(joined), "%s%s", ascii, suffix);
        Keep(joined);
    }
    operator const char*() const { return text; }

private:
    char text[NAME_BUFFER];

    void Keep(const char* ascii)
    {
        char converted[NAME_BUFFER];
        ustrzcpy(text, sizeof(text), uconvert_ascii(ascii, converted));
    }
};

bool Exists(const char* path)
{
    return path && ugetc(path) != 0 && QIsRegularFile(path);
}

const char* ReadString(const char* section, const char* key, const char* asciiDefault)
{
    Name def(asciiDefault);
    const char* value = get_config_string(Name(section), Name(key), def);
    // The default lives in this frame: hand out a copy that outlives it.
    static char kept[NAME_BUFFER];
    if (value == static_cast<const char*>(def)) {
        ustrzcpy(kept, sizeof(kept), def);
        return kept;
    }
    return value;
}

int ReadInt(const char* section, const char* key, int def)
{
    return get_config_int(Name(section), Name(key), def);
}

Color ReadColor(const char* section, const char* key, const char* asciiDefault)
{
    return Color(ReadString(section, key, asciiDefault));
}

// The [section] key made of the element's name and suffix when it is
// present and not -1, else the object's property when it is not empty,
// else def.
int KeyOrProperty(const char* section, const char* element, const char* suffix,
                  const DATAFILE* object, int property, int def)
{
    int value = get_config_int(Name(section), Name(element, suffix), -1);
    if (value != -1)
        return value;
    return PropertyInt(get_datafile_property(object, property), def);
}

// The object of that name and kind, or NULL: an object of another kind
// under a skin name counts as absent.
DATAFILE* FindObject(DATAFILE* dat, const char* asciiName, int type)
{
    DATAFILE* object = find_datafile_object(dat, Name(asciiName));
    return object && object->type == type ? object : nullptr;
}

int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// The [Skin] key's file in the description's folder; NULL when the key is
// absent.
const char* SkinFile(char* out, const char* description, const char* key)
{
    const char* value = get_config_string(Name("Skin"), Name(key), nullptr);
    if (!value)
        return nullptr;
    SkinFilePath(out, SKIN_PATH_BUFFER, description, value);
    return out;
}

const char* const STYLE_COLOR_DEFAULTS[STYLE_STATE_COUNT] = {"0,0,0", "0,0,0", "128,128,128",
                                                             "0,0,0"};

} // namespace

Error Skin::Load(const char* file)
{
    FontSearchScope fontSearch;
    status = Error::ERR_NONE;
    char path[SKIN_PATH_BUFFER];
    if (file) {
        ustrzcpy(path, sizeof(path), file);
        fix_filename_slashes(path);
    }
    if (!file || !Exists(path)) {
        status = Error::ERR_SKIN_DESCRIPTION;
        return status;
    }
    // Stays the current configuration file after Load: the cursor loader
    // and the widget settings read from it, and so may callers.
    LoadConfigFile(path);
    Reset();
    if (file != skinFile) {
        std::free(skinFile);
        size_t bytes = ustrsizez(path);
        skinFile = static_cast<char*>(std::malloc(bytes));
        if (skinFile)
            std::memcpy(skinFile, path, bytes);
    }

    char data[SKIN_PATH_BUFFER];
    const char* mainData = SkinFile(data, path, "main_data");
    if (mainData) {
        status = LoadData(mainData);
        if (status)
            return status;
    }

    static const char* const colorDefaults[SKIN_COLOR_COUNT] = {
        "210,210,210", " 16, 16, 16", "255,255,255", " 80, 80, 80", "128,128,128",
        "128,192,128", "224,224,224", "128,192,128", "232,232,232", "180,180,180"};
    for (int i = 0; i < SKIN_COLOR_COUNT; ++i)
        color[i] = ReadColor("COLORS", skinColorKeys[i], colorDefaults[i]);
    if (!mainData)
        CreateDefaultBitmaps();

    const char* cursorData = SkinFile(data, path, "cursors");
    if (cursorData) {
        status = LoadCursors(cursorData);
        if (status)
            return status;
    }
    const char* soundData = SkinFile(data, path, "sounds");
    if (soundData) {
        status = LoadSamples(soundData);
        if (status)
            return status;
    }

    for (int i = 0; i < SKIN_FONT_COUNT; ++i) {
        char section[16];
        std::snprintf(section, sizeof(section), "FONT%d", i);
        int size = ReadInt(section, "size", DEFAULT_FONT_SIZE);
        char fontPath[SKIN_PATH_BUFFER];
        // A failed load leaves Allegro's font; SetSize does nothing to it. A
        // file not found in the skin's folder comes from the system fonts
        // folder, by its file name (Font::Load).
        if (SkinFilePath(fontPath, sizeof(fontPath), path, ReadString(section, "file", "none")))
            static_cast<void>(fonts[i]->Load(fontPath));
        fonts[i]->SetSize(size);
    }

    for (int s = 0; s < TEXT_STYLE_COUNT; ++s) {
        const char* section = textStyleSections[s];
        for (int k = 0; k < STYLE_STATE_COUNT; ++k) {
            char key[16];
            std::snprintf(key, sizeof(key), "font%d", k + 1);
            styleFont[s][k] = StyleFontNumber(ReadInt(section, key, 0));
            std::snprintf(key, sizeof(key), "f_col%d", k + 1);
            styleColor[s][k] = ReadColor(section, key, STYLE_COLOR_DEFAULTS[k]);
            std::snprintf(key, sizeof(key), "s_col%d", k + 1);
            styleShadow[s][k] = ReadColor(section, key, "-1");
        }
    }

    LoadSettings();

    RGB black = {0, 0, 0, 0};
    set_color(0, &black);
    return Error::ERR_NONE;
}

void Skin::LoadSettings()
{
    for (const SkinSetting& row : skinSettings) {
        switch (row.kind) {
        case SkinSetting::NUMBER:
            row.number(*this) = ReadInt(row.section, row.key, row.loaderNumber);
            break;
        case SkinSetting::LENGTH:
            row.number(*this) = AnimationLength(ReadInt(row.section, row.key, row.loaderNumber));
            break;
        case SkinSetting::COLOR:
            row.color(*this) = ReadColor(row.section, row.key, row.loaderColor);
            break;
        }
    }
}

Error Skin::LoadData(const char* datafile)
{
    if (!Exists(datafile))
        return Error::ERR_SKIN_DATA;
    set_color_conversion(COLORCONV_TOTAL);
    DATAFILE* dat = load_datafile(datafile);
    if (!dat)
        return Error::ERR_LOAD;
    // 8-bit images convert through the current palette: select the skin's
    // and load again so they are converted with it.
    if (DATAFILE* palette = FindObject(dat, "XTRA_PALETTE", DAT_PALETTE)) {
        set_palette(static_cast<RGB*>(palette->dat));
        unload_datafile(dat);
        dat = load_datafile(datafile);
        if (!dat)
            return Error::ERR_LOAD;
    }
    for (int i = 0; i < SKIN_BITMAP_COUNT; ++i) {
        DATAFILE* object = FindObject(dat, skinBitmapNames[i], DAT_BITMAP);
        if (!object)
            continue;
        Bitmap& b = *bitmaps[i];
        b.Set(static_cast<BITMAP*>(object->dat), true, BITMAP_MEMORY);
        b.CheckMask();
        const char* name = skinBitmapNames[i];
        b.SetThickX(SkinThickness(
            KeyOrProperty("TILING", name, "_TCKX", object, DAT_ID('T', 'C', 'K', 'X'), -1)));
        b.SetThickY(SkinThickness(
            KeyOrProperty("TILING", name, "_TCKY", object, DAT_ID('T', 'C', 'K', 'Y'), -1)));
    }
    unload_datafile(dat);
    return Error::ERR_NONE;
}

Error Skin::LoadCursors(const char* datafile)
{
    if (!Exists(datafile))
        return Error::ERR_FILE_NOT_FOUND;
    Cursor::ReadMouseSettings();
    set_color_conversion(COLORCONV_TOTAL);
    DATAFILE* dat = load_datafile(datafile);
    if (!dat)
        return Error::ERR_LOAD;
    for (int i = 0; i < SKIN_CURSOR_COUNT; ++i) {
        DATAFILE* object = FindObject(dat, skinCursorNames[i], DAT_BITMAP);
        if (!object)
            continue;
        const char* name = skinCursorNames[i];
        Bitmap strip(static_cast<BITMAP*>(object->dat));
        int frames = CursorFrames(KeyOrProperty("CURSOR", name, "_FRMS", object,
                                                DAT_ID('F', 'R', 'M', 'S'), DEFAULT_CURSOR_FRAMES),
                                  strip.bmp->w);
        int duration = FrameDuration(KeyOrProperty(
            "CURSOR", name, "_FDUR", object, DAT_ID('F', 'D', 'U', 'R'), DEFAULT_FRAME_DURATION));
        // The hot spot is a pixel of the frame.
        int x = KeyOrProperty("CURSOR", name, "_FCSX", object, DAT_ID('F', 'C', 'S', 'X'), 0);
        int y = KeyOrProperty("CURSOR", name, "_FCSY", object, DAT_ID('F', 'C', 'S', 'Y'), 0);
        cursors[i]->Create(strip, frames);
        cursors[i]->SetFocus(Clamp(x, 0, strip.bmp->w / frames - 1), Clamp(y, 0, strip.bmp->h - 1));
        cursors[i]->SetAnimationInterval(duration);
    }
    unload_datafile(dat);
    return Error::ERR_NONE;
}

Error Skin::LoadSamples(const char* datafile)
{
    if (!Exists(datafile))
        return Error::ERR_FILE_NOT_FOUND;
    DATAFILE* dat = load_datafile(datafile);
    if (!dat)
        return Error::ERR_LOAD;
    for (int i = 0; i < SKIN_SAMPLE_COUNT; ++i) {
        if (DATAFILE* object = FindObject(dat, skinSampleNames[i], DAT_SAMPLE))
            samples[i]->Set(static_cast<SAMPLE*>(object->dat), true);
    }
    unload_datafile(dat);
    return Error::ERR_NONE;
}

Error Skin::LoadBitmap(const char* file, unsigned index)
{
    if (index >= static_cast<unsigned>(BITMAP_TABLE_SIZE))
        return Error::ERR_INDEX;
    set_color_conversion(COLORCONV_TOTAL);
    Error result = bitmaps[index]->Load(file, BITMAP_MEMORY);
    if (!result)
        bitmaps[index]->CheckMask();
    return result;
}

Error Skin::LoadCursor(const char* file, unsigned index, int frames, int interval)
{
    if (index >= static_cast<unsigned>(CURSOR_TABLE_SIZE))
        return Error::ERR_INDEX;
    if (!Exists(file))
        return Error::ERR_FILE_NOT_FOUND;
    set_color_conversion(COLORCONV_TOTAL);
    Bitmap strip;
    // Whether it loaded is read from strip.bmp below.
    static_cast<void>(strip.Load(file, BITMAP_MEMORY));
    if (!strip.bmp)
        return Error::ERR_LOAD;
    cursors[index]->Create(strip, CursorFrames(frames, strip.bmp->w));
    cursors[index]->SetAnimationInterval(FrameDuration(interval));
    return Error::ERR_NONE;
}

Error Skin::LoadFont(const char* file, unsigned index, int size)
{
    if (index >= static_cast<unsigned>(FONT_TABLE_SIZE))
        return Error::ERR_INDEX;
    Error result = fonts[index]->Load(file);
    if (!result)
        fonts[index]->SetSize(size);
    return result;
}

Error Skin::LoadSample(const char* file, unsigned index)
{
    if (index >= static_cast<unsigned>(SAMPLE_COUNT))
        return Error::ERR_INDEX;
    return samples[index]->Load(file);
}

} // namespace VNX
