// The toolkit settings: defaults, and reading and writing section "Vornix".
#include "toolkit/core/settings.h"

#include "toolkit/core/configfile.h"

#include <allegro.h>
#include <climits>

namespace VNX {

// Keeps the toolkit's settings in plain globals and moves them to and from a configuration file.
// The table settings ties each key to the address and kind of its global, so reading and writing
// are loops over the same rows. ReadSettings must run first with a file: it stores the name, loads
// the file as the current configuration, overwrites the globals and clamps some of them.
// WriteSettings depends on that stored name and hands its key rewriting to SaveConfigFile as a
// callback. MsToTicks uses the current logicFrameRate, so its results change with that setting.
char skinPath[SKIN_PATH_SIZE] = "default";
int screenWidth = 640;
int screenHeight = 480;
int refreshRate = 60;
int colorDepth = 16;
int gfxMode = 0;
bool fullscreen = true;
bool useVideoMemory = false;
bool fullResize = true;
bool fullDrag = true;
// At 50 ticks a second one tick lasts 20 ms, so a delay of 200 ms comes to 10 ticks in MsToTicks.
int logicFrameRate = 50;
bool unlimitedFrameRate = false;
bool showFrameRate = false;
bool antialiasing = true;
bool guiSound = true;
int soundVolume = 255;
int soundDriver = -1;
int midiDriver = -1;
bool showMouse = true;
bool mouseShadow = true;
int doubleClickDelay = 200;
int mouseSpeed = 2;
bool useKeyboard = true;
int keyDelay = 160;
int keyRepeat = 80;
bool useJoystick = false;
// The value of UPDATE_DIRTY_RECTANGLES: CreateScreenUpdate tries DRS first, then the default
// driver.
int screenUpdateMethod = 3;
bool vsync = false;
bool yield = true;
bool runInBackground = true;
int maxFrameSkip = 5;
int tooltipDelay = 200;
int tooltipAutohideDelay = 5000;

std::string settingsFileName;
bool settingsFileGiven = false;

namespace {

// Section and key names are ASCII literals converted to the current
// encoding; the longest key has 20 characters.
const int NAME_BUFFER = 64;
const char* const SECTION = "Vornix";

enum Kind { TEXT, INT, BOOL, DRIVER_ID };

// The pointer is untyped, so kind alone decides the cast in ReadSetting and WriteSetting. It must
// match the real type of the variable: INT and DRIVER_ID rows need an int, BOOL a bool, and TEXT a
// buffer of SKIN_PATH_SIZE bytes, because that is the bound used when copying.
struct Setting
{
    const char* key;
    Kind kind;
    void* variable;
};

// Read order; the write order swaps fullResize and fullDrag.
const Setting settings[] = {
    {"skinPath", TEXT, skinPath},
    {"screenWidth", INT, &screenWidth},
    {"screenHeight", INT, &screenHeight},
    {"refreshRate", INT, &refreshRate},
    {"colorDepth", INT, &colorDepth},
    {"gfxMode", DRIVER_ID, &gfxMode},
    {"fullscreen", BOOL, &fullscreen},
    {"useVideoMemory", BOOL, &useVideoMemory},
    {"fullResize", BOOL, &fullResize},
    {"fullDrag", BOOL, &fullDrag},
    {"logicFrameRate", INT, &logicFrameRate},
    {"unlimitedFrameRate", BOOL, &unlimitedFrameRate},
    {"showFrameRate", BOOL, &showFrameRate},
    {"antialiasing", BOOL, &antialiasing},
    {"guiSound", BOOL, &guiSound},
    {"soundVolume", INT, &soundVolume},
    {"soundDriver", DRIVER_ID, &soundDriver},
    {"midiDriver", DRIVER_ID, &midiDriver},
    {"showMouse", BOOL, &showMouse},
    {"mouseShadow", BOOL, &mouseShadow},
    {"doubleClickDelay", INT, &doubleClickDelay},
    {"mouseSpeed", INT, &mouseSpeed},
    {"useKeyboard", BOOL, &useKeyboard},
    {"keyDelay", INT, &keyDelay},
    {"keyRepeat", INT, &keyRepeat},
    {"useJoystick", BOOL, &useJoystick},
    {"screenUpdateMethod", INT, &screenUpdateMethod},
    {"vsync", BOOL, &vsync},
    {"yield", BOOL, &yield},
    {"runInBackground", BOOL, &runInBackground},
    {"maxFrameSkip", INT, &maxFrameSkip},
    {"tooltipDelay", INT, &tooltipDelay},
    {"tooltipAutohideDelay", INT, &tooltipAutohideDelay},
};
const int SETTING_COUNT = sizeof(settings) / sizeof(settings[0]);
// Positions of the two rows in settings, counted from 0. A row added or removed above them shifts
// both numbers, and WriteSettings would then swap the wrong pair.
const int FULL_RESIZE = 8;
const int FULL_DRAG = 9;

// The variable's current value is passed as the default of each lookup, which is how a missing key
// leaves the setting as it was.
void ReadSetting(const char* section, const Setting& s)
{
    char keyBuffer[NAME_BUFFER];
    const char* key = uconvert_ascii(s.key, keyBuffer);
    switch (s.kind) {
    case TEXT: {
        char* text = static_cast<char*>(s.variable);
        const char* value = get_config_string(section, key, text);
        // For a missing key Allegro returns the default pointer itself, here text; the comparison
        // avoids copying the buffer onto itself.
        if (value && value != text)
            ustrzcpy(text, SKIN_PATH_SIZE, value);
        break;
    }
    case INT:
        *static_cast<int*>(s.variable) =
            get_config_int(section, key, *static_cast<int*>(s.variable));
        break;
    // Stored as a number: 0 is false and any other value reads as true, while WriteSetting writes
    // back just 0 or 1.
    case BOOL: {
        bool* flag = static_cast<bool*>(s.variable);
        *flag = get_config_int(section, key, *flag ? 1 : 0) != 0;
        break;
    }
    case DRIVER_ID:
        *static_cast<int*>(s.variable) =
            get_config_id(section, key, *static_cast<int*>(s.variable));
        break;
    }
}

void WriteSetting(const char* section, const Setting& s)
{
    char keyBuffer[NAME_BUFFER];
    const char* key = uconvert_ascii(s.key, keyBuffer);
    switch (s.kind) {
    case TEXT:
        set_config_string(section, key, static_cast<const char*>(s.variable));
        break;
    case INT:
        set_config_int(section, key, *static_cast<int*>(s.variable));
        break;
    case BOOL:
        set_config_int(section, key, *static_cast<bool*>(s.variable) ? 1 : 0);
        break;
    case DRIVER_ID:
        set_config_id(section, key, *static_cast<int*>(s.variable));
        break;
    }
}

int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

int ClampDelay(int v)
{
    return v < MIN_DELAY ? MIN_DELAY : v;
}

// The value -1 has to pass untouched because it is a meaning, not a delay; other negatives become
// MIN_DELAY, so -5 gives 0.
int ClampKeyRate(int v)
{
    return v == KEY_RATE_UNCHANGED ? v : ClampDelay(v);
}

void ClampSettings()
{
    logicFrameRate = Clamp(logicFrameRate, MIN_LOGIC_FRAME_RATE, MAX_LOGIC_FRAME_RATE);
    if (maxFrameSkip < MIN_FRAME_SKIP)
        maxFrameSkip = MIN_FRAME_SKIP;
    soundVolume = Clamp(soundVolume, MIN_SOUND_VOLUME, MAX_SOUND_VOLUME);
    doubleClickDelay = ClampDelay(doubleClickDelay);
    tooltipDelay = ClampDelay(tooltipDelay);
    tooltipAutohideDelay = ClampDelay(tooltipAutohideDelay);
    keyDelay = ClampKeyRate(keyDelay);
    keyRepeat = ClampKeyRate(keyRepeat);
}

} // namespace

// NULL returns before anything is stored, so a file name kept from an earlier call stays in force.
void ReadSettings(const char* file)
{
    if (!file)
        return;
    settingsFileGiven = true;
    settingsFileName = file;
    // A file that is no regular file reads as an empty one; writing the
    // settings back refuses it.
    LoadConfigFile(settingsFileName.c_str());

    // uconvert_ascii returns either the literal or this buffer and takes the size with sizeof, so
    // it must be a real array that lives as long as section is used.
    char sectionBuffer[NAME_BUFFER];
    const char* section = uconvert_ascii(SECTION, sectionBuffer);
    for (int i = 0; i < SETTING_COUNT; ++i)
        ReadSetting(section, settings[i]);
    // Runs after the whole table is read, so values taken from the file and values that were kept
    // pass the same limits.
    ClampSettings();
}

// Without a stored file name there is nothing to do, and that counts as success.
bool WriteSettings(std::string* why)
{
    if (!settingsFileGiven)
        return true;
    // The file is read again (the skin loader made the skin description
    // current since), so its other sections survive.
    return SaveConfigFile(
        settingsFileName.c_str(), SECTION,
        [] {
            char sectionBuffer[NAME_BUFFER];
            const char* section = uconvert_ascii(SECTION, sectionBuffer);
            // Allegro updates a key that is already there in place and
            // appends the others, so a file holding only a few of the keys
            // would get them out of order: take ours out first (comments
            // and other keys stay), then write all 33 in order.
            for (int i = 0; i < SETTING_COUNT; ++i) {
                char keyBuffer[NAME_BUFFER];
                set_config_string(section, uconvert_ascii(settings[i].key, keyBuffer), nullptr);
            }
            for (int i = 0; i < SETTING_COUNT; ++i) {
                // Swaps one pair: i = 8 writes row 9 (fullDrag) and i = 9 writes row 8
                // (fullResize); other rows keep their own index.
                int index = i == FULL_RESIZE ? FULL_DRAG : (i == FULL_DRAG ? FULL_RESIZE : i);
                WriteSetting(section, settings[index]);
            }
        },
        why);
}

// At rate 50, 30 ms is 30 * 50 / 1000 = 1.5, cut to 1 tick, and -30 ms gives -1. A short positive
// time can therefore come out as 0 ticks.
int MsToTicks(int ms)
{
    const long long msPerSecond = 1000;
    long long ticks = static_cast<long long>(ms) * logicFrameRate / msPerSecond;
    // Up to the rate limit of 1000 the quotient is no larger than ms itself, so these bounds
    // matter when logicFrameRate has been set higher without passing through ClampSettings.
    if (ticks > INT_MAX)
        return INT_MAX;
    if (ticks < INT_MIN)
        return INT_MIN;
    return static_cast<int>(ticks);
}

} // namespace VNX
