// The toolkit's 33 settings, globals named like their keys in section
// "Vornix" of the settings file, holding the built-in defaults until
// ReadSettings. They live in namespace VNX because Allegro has a global
// vsync(): inside the namespace call Allegro's as ::vsync().
#ifndef VORNIX_CORE_SETTINGS_H
#define VORNIX_CORE_SETTINGS_H

#include <string>

namespace VNX {

// skinPath's buffer in bytes, terminator included; longer paths are cut.
const int SKIN_PATH_SIZE = 1024;

// What ReadSettings accepts; values outside are clamped into these ranges
// (and written back clamped). A rate of 0 would divide by zero when
// milliseconds are turned into ticks, and a frame skip below 1 never
// catches up with the timer.
const int MIN_LOGIC_FRAME_RATE = 1;
const int MAX_LOGIC_FRAME_RATE = 1000;
const int MIN_FRAME_SKIP = 1;
const int MIN_SOUND_VOLUME = 0;
const int MAX_SOUND_VOLUME = 255;
const int MIN_DELAY = 0;
// keyDelay or keyRepeat -1: leave Allegro's key repeat rate alone.
const int KEY_RATE_UNCHANGED = -1;

extern char skinPath[SKIN_PATH_SIZE];
extern int screenWidth;
extern int screenHeight;
extern int refreshRate;
extern int colorDepth;
extern int gfxMode;
extern bool fullscreen;
extern bool useVideoMemory;
extern bool fullResize;
extern bool fullDrag;
extern int logicFrameRate;
extern bool unlimitedFrameRate;
extern bool showFrameRate;
extern bool antialiasing;
extern bool guiSound;
extern int soundVolume;
extern int soundDriver;
extern int midiDriver;
extern bool showMouse;
extern bool mouseShadow;
extern int doubleClickDelay;
extern int mouseSpeed;
extern bool useKeyboard;
extern int keyDelay;
extern int keyRepeat;
extern bool useJoystick;
extern int screenUpdateMethod;
extern bool vsync;
extern bool yield;
extern bool runInBackground;
extern int maxFrameSkip;
extern int tooltipDelay;
extern int tooltipAutohideDelay;

// The file given to ReadSettings, kept whole so the settings are written
// back to that same file.
extern std::string settingsFileName;
extern bool settingsFileGiven;

// A time in milliseconds as logic ticks at logicFrameRate (truncated
// toward zero). The product is taken in 64 bits, so any int time from a
// skin or settings file converts; the result is kept within int.
int MsToTicks(int ms);

// Makes the text of file Allegro's current configuration and reads the
// settings from it; a missing file, section or key keeps the current value
// (so does a file that is no regular file). NULL reads nothing, and nothing
// will be written back.
void ReadSettings(const char* file);
// Writes all 33 settings back to the file ReadSettings was given (other
// sections and comments of that file are kept); nothing without one. The
// file is replaced whole or not at all: false, with one line for the user
// in why, when it could not be (it is then left as it was).
bool WriteSettings(std::string* why = nullptr);

} // namespace VNX

#endif
