#include "editor/carlimits.h"

#include "config/qnumber.h"
#include "editor/appglobals.h"
#include "editor/printable.h"
#include "toolkit/core/configfile.h"

#include <allegro.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// Key and section names are ASCII and converted to the current text
// encoding, as every configuration key is.
const int KEY_BUFFER = 64;
// A number needs far fewer characters; a longer value is read cut to this.
const int NUMBER_BUFFER = 256;

// The 14 keys of section "car", in the order they are read; each fills an
// int or a float field.
struct Key
{
    const char* name;
    int CarLimits::*intField;
    float CarLimits::*floatField;
};

const Key KEYS[] = {
    {"MINARB0", &CarLimits::minArb0, nullptr},
    {"MAXARB0", &CarLimits::maxArb0, nullptr},
    {"MINARB1", &CarLimits::minArb1, nullptr},
    {"MAXARB1", &CarLimits::maxArb1, nullptr},
    {"MINSPRING", &CarLimits::minSpring, nullptr},
    {"MAXSPRING", &CarLimits::maxSpring, nullptr},
    {"MINBUMP", &CarLimits::minBump, nullptr},
    {"MAXBUMP", &CarLimits::maxBump, nullptr},
    {"MINREBOUND", &CarLimits::minRebound, nullptr},
    {"MAXREBOUND", &CarLimits::maxRebound, nullptr},
    {"MAXBRAKE", &CarLimits::maxBrake, nullptr},
    {"MINGEAR", nullptr, &CarLimits::minGear},
    {"MAXGEAR", nullptr, &CarLimits::maxGear},
    {"GEARCOUNT", &CarLimits::gearCount, nullptr},
};

// The values of section "car" as written in the file (Allegro trims the
// blanks around them), by key; a missing or empty key is absent.
using Written = std::map<std::string, std::string>;

Written ReadSection(const char* file)
{
    Written written;
    push_config_state();
    VNX::LoadConfigFile(file);
    char s[KEY_BUFFER];
    const char* section = uconvert_ascii("car", s);
    for (const Key& key : KEYS) {
        char k[KEY_BUFFER];
        const char* text = get_config_string(section, uconvert_ascii(key.name, k), nullptr);
        if (text && ugetc(text))
            written[key.name] = text;
    }
    pop_config_state();
    return written;
}

// For the C library's number readers; other characters become '^'.
std::string Ascii(const std::string& text)
{
    char ascii[NUMBER_BUFFER];
    return uconvert(text.c_str(), U_CURRENT, ascii, U_ASCII, sizeof ascii);
}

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

// What a message shows for key: its text as written, or the value in use
// when the file does not hold the key.
template <class T> std::string Quoted(const Written& written, const char* key, T value)
{
    auto found = written.find(key);
    return found == written.end() ? Shown(value) : Printable(found->second);
}

// The number as get_config_int reads it (strtol with base 0: "0x10" is 16,
// "010" is 8, text after the number is ignored), but a number beyond int,
// which Allegro wraps (99999999999999 became 276447231), keeps def with one
// line on stderr.
int ReadInt(const char* file, const Written& written, const char* key, int def)
{
    auto found = written.find(key);
    if (found == written.end())
        return def;
    errno = 0;
    const long v = std::strtol(Ascii(found->second).c_str(), nullptr, 0);
    if (errno != ERANGE && v >= INT_MIN && v <= INT_MAX)
        return static_cast<int>(v);
    std::fprintf(stderr, "carsetup: %s: %s = %s is beyond the range of int; it stays %d\n",
                 Printable(file).c_str(), key, Printable(found->second).c_str(), def);
    return def;
}

// get_config_float reads with the C library, whose decimal mark follows the
// locale (a comma once the keyboard is installed in such a locale), so the
// text is read here with "." always.
float ReadFloat(const Written& written, const char* key, float def)
{
    auto found = written.find(key);
    return found == written.end() ? def : QParseFloat(Ascii(found->second).c_str());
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
template <class T>
void KeepSaneRange(const char* file, const Written& written, const Pair<T>& pair, CarLimits& limits,
                   const CarLimits& before)
{
    const T lo = limits.*pair.min;
    const T hi = limits.*pair.max;
    if (std::isfinite(static_cast<double>(lo)) && std::isfinite(static_cast<double>(hi)) &&
        lo <= hi)
        return;
    std::fprintf(stderr, "carsetup: %s: %s = %s and %s = %s make no range; they stay %s and %s\n",
                 Printable(file).c_str(), pair.minKey, Quoted(written, pair.minKey, lo).c_str(),
                 pair.maxKey, Quoted(written, pair.maxKey, hi).c_str(),
                 Shown(before.*pair.min).c_str(), Shown(before.*pair.max).c_str());
    limits.*pair.min = before.*pair.min;
    limits.*pair.max = before.*pair.max;
}

} // namespace

void LoadCarLimits(const char* file, CarLimits& limits)
{
    const CarLimits before = limits;
    const Written written = ReadSection(file);
    for (const Key& key : KEYS) {
        if (key.intField)
            limits.*key.intField = ReadInt(file, written, key.name, limits.*key.intField);
        else
            limits.*key.floatField = ReadFloat(written, key.name, limits.*key.floatField);
    }
    if (limits.gearCount > MAX_GEARS)
        limits.gearCount = MAX_GEARS;

    for (const Pair<int>& pair : INT_PAIRS)
        KeepSaneRange(file, written, pair, limits, before);
    KeepSaneRange(file, written, GEAR_PAIR, limits, before);
    // The balance divides the brake force between the wheels: a negative
    // one would be written as negative braking.
    if (limits.maxBrake < 0) {
        std::fprintf(stderr, "carsetup: %s: MAXBRAKE = %s is below 0; it stays %d\n",
                     Printable(file).c_str(), Quoted(written, "MAXBRAKE", limits.maxBrake).c_str(),
                     before.maxBrake);
        limits.maxBrake = before.maxBrake;
    }
}

void LoadCarLimits()
{
    LoadCarLimits("setup.cfg", carLimits);
}
