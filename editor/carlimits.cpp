#include "editor/carlimits.h"

#include "config/qnumber.h"
#include "editor/appglobals.h"
#include "toolkit/core/configfile.h"

#include <allegro.h>

namespace {

// Key and section names are ASCII and converted to the current text
// encoding, as every configuration key is.
const int KEY_BUFFER = 64;

int ReadInt(const char* section, const char* key, int def)
{
    char k[KEY_BUFFER];
    return get_config_int(section, uconvert_ascii(key, k), def);
}

// get_config_float reads with the C library, whose decimal mark follows the
// locale (a comma once the keyboard is installed in such a locale), so the
// text is read here with "." always.
float ReadFloat(const char* section, const char* key, float def)
{
    char k[KEY_BUFFER];
    const char* text = get_config_string(section, uconvert_ascii(key, k), nullptr);
    if (!text || !ugetc(text))
        return def;
    char ascii[KEY_BUFFER];
    return QParseFloat(uconvert_toascii(text, ascii));
}

} // namespace

void LoadCarLimits(const char* file, CarLimits& limits)
{
    push_config_state();
    VNX::LoadConfigFile(file);
    char s[KEY_BUFFER];
    const char* section = uconvert_ascii("car", s);
    limits.minArb0 = ReadInt(section, "MINARB0", limits.minArb0);
    limits.maxArb0 = ReadInt(section, "MAXARB0", limits.maxArb0);
    limits.minArb1 = ReadInt(section, "MINARB1", limits.minArb1);
    limits.maxArb1 = ReadInt(section, "MAXARB1", limits.maxArb1);
    limits.minSpring = ReadInt(section, "MINSPRING", limits.minSpring);
    limits.maxSpring = ReadInt(section, "MAXSPRING", limits.maxSpring);
    limits.minBump = ReadInt(section, "MINBUMP", limits.minBump);
    limits.maxBump = ReadInt(section, "MAXBUMP", limits.maxBump);
    limits.minRebound = ReadInt(section, "MINREBOUND", limits.minRebound);
    limits.maxRebound = ReadInt(section, "MAXREBOUND", limits.maxRebound);
    limits.maxBrake = ReadInt(section, "MAXBRAKE", limits.maxBrake);
    limits.minGear = ReadFloat(section, "MINGEAR", limits.minGear);
    limits.maxGear = ReadFloat(section, "MAXGEAR", limits.maxGear);
    limits.gearCount = ReadInt(section, "GEARCOUNT", limits.gearCount);
    if (limits.gearCount > MAX_GEARS)
        limits.gearCount = MAX_GEARS;
    pop_config_state();
}

void LoadCarLimits()
{
    LoadCarLimits("setup.cfg", carLimits);
}
