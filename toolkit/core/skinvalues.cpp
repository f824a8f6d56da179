/*
 * Turns raw numbers and file names from a skin into values the loader can use. The number
 * functions depend only on their arguments and replace or limit a bad value instead of reporting
 * it, so the loader has no error to test. PropertyInt parses text first, and the loader then
 * range-checks its result.
 */
#include "toolkit/core/skinvalues.h"

#include "toolkit/core/skin.h"

#include <allegro.h>

#include <climits>

namespace VNX {

int SkinThickness(int value)
{
    return value < 1 ? THICKNESS_THIRD : value;
}

int CursorFrames(int value, int stripWidth)
{
    int most = stripWidth < 1 ? 1 : stripWidth;
    if (value < 1)
        return DEFAULT_CURSOR_FRAMES;
    return value > most ? most : value;
}

int FrameDuration(int value)
{
    return value <= 0 ? DEFAULT_FRAME_DURATION : value;
}

int AnimationLength(int value)
{
    return value < 0 ? 0 : value;
}

int StyleFontNumber(int value)
{
    return value < 0 || value >= FONT_TABLE_SIZE ? 0 : value;
}

int PropertyInt(const char* text, int def)
{
    if (!text || ugetc(text) == 0)
        return def;
    const char* p = text;
    int c = ugetxc(&p);
    while (c == ' ' || c == '\t')
        c = ugetxc(&p);
    bool negative = false;
    if (c == '-' || c == '+') {
        negative = c == '-';
        c = ugetxc(&p);
    }
    long long value = 0;
    while (c >= '0' && c <= '9') {
        // Stops growing once past INT_MAX, so value can't overflow long long however many digits
        // follow: 99999999999 stops at 9999999999 and returns INT_MAX.
        if (value <= INT_MAX)
            value = value * 10 + (c - '0');
        c = ugetxc(&p);
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool SkinFilePath(char* out, int size, const char* description, const char* value)
{
    if (!out || size < ucwidth(0))
        return false;
    usetc(out, 0);
    if (!description || !value)
        return false;
    // The slashes are changed in place, so this works on a copy and leaves the caller's value
    // alone.
    char name[SKIN_PATH_BUFFER];
    ustrzcpy(name, sizeof(name), value);
    fix_filename_slashes(name);
    replace_filename(out, description, name, size);
    return true;
}

} // namespace VNX
