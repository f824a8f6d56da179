#include "editor/carlimits.h"

#include "config/qnumber.h"
#include "editor/appglobals.h"
#include "toolkit/core/configfile.h"

#include <allegro.h>

#include <cmath>
#include <cstdio>
#include <string>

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

// A minimum and maximum read as one range.
template <class T> struct Pair
{
    const char* minKey;
    const char* maxKey;
    T CarLimits::*min;
    T CarLimits::*max;
};

const Pair<int> INT_PAIRS[] = {
    {"MINARB0", "MAXARB0", &CarLimits::minArb0, &CarLimits::maxArb0},
    {"MINARB1", "MAXARB1", &CarLimits::minArb1, &CarLimits::maxArb1},
    {"MINSPRING", "MAXSPRING", &CarLimits::minSpring, &CarLimits::maxSpring},
    {"MINBUMP", "MAXBUMP", &CarLimits::minBump, &CarLimits::maxBump},
    {"MINREBOUND", "MAXREBOUND", &CarLimits::minRebound, &CarLimits::maxRebound},
};
const Pair<float> GEAR_PAIR = {"MINGEAR", "MAXGEAR", &CarLimits::minGear, &CarLimits::maxGear};

// A pair that makes no range (a bound that is no finite number, or a
// minimum above its maximum) would give sliders without a usable range and
// Write would store values outside it (-inf, nan, or below the minimum):
// such a pair keeps the values it had.
std::string Shown(int v)
{
    return std::to_string(v);
}

std::string Shown(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

template <class T>
void KeepSaneRange(const char* file, const Pair<T>& pair, CarLimits& limits,
                   const CarLimits& before)
{
    const T lo = limits.*pair.min;
    const T hi = limits.*pair.max;
    if (std::isfinite(static_cast<double>(lo)) && std::isfinite(static_cast<double>(hi)) &&
        lo <= hi)
        return;
    std::fprintf(stderr, "carsetup: %s: %s = %s and %s = %s make no range; they stay %s and %s\n",
                 file, pair.minKey, Shown(lo).c_str(), pair.maxKey, Shown(hi).c_str(),
                 Shown(before.*pair.min).c_str(), Shown(before.*pair.max).c_str());
    limits.*pair.min = before.*pair.min;
    limits.*pair.max = before.*pair.max;
}

} // namespace

void LoadCarLimits(const char* file, CarLimits& limits)
{
    const CarLimits before = limits;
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

    for (const Pair<int>& pair : INT_PAIRS)
        KeepSaneRange(file, pair, limits, before);
    KeepSaneRange(file, GEAR_PAIR, limits, before);
    // The balance divides the brake force between the wheels: a negative
    // one would be written as negative braking.
    if (limits.maxBrake < 0) {
        std::fprintf(stderr, "carsetup: %s: MAXBRAKE = %d is below 0; it stays %d\n", file,
                     limits.maxBrake, before.maxBrake);
        limits.maxBrake = before.maxBrake;
    }
}

void LoadCarLimits()
{
    LoadCarLimits("setup.cfg", carLimits);
}
