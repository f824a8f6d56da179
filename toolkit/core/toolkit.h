// Toolkit start-up and shut-down, and the graphics-mode change with its
// colour-depth fallback.
//
// InstallToolkit starts Allegro and its keyboard, timer, mouse and sound
// modules, reads the settings, sets the mode, starts the TrueType layer and
// makes theSkin; ExitToolkit deletes the skin, stops the TrueType layer
// and writes the settings back. An error result of InstallToolkit is
// fatal: the caller reports it (Error::Report) and ends. Modules installed
// before a failure stay installed; Allegro removes them at exit.
#ifndef VORNIX_CORE_TOOLKIT_H
#define VORNIX_CORE_TOOLKIT_H

#include "toolkit/core/error.h"

#include <string>

namespace VNX {

class Dialog;

// Screen sizes a mode change asks the driver for; anything else is refused
// before the driver is called (X11 takes negative sizes and aborts the
// process on huge ones).
const int MIN_SCREEN_SIDE = 1;
const int MAX_SCREEN_SIDE = 8192;
// The depth used when neither the settings nor the desktop name one.
const int DEFAULT_COLOR_DEPTH = 16;

// antialiasing and mouseShadow as read at start-up: ExitToolkit writes
// these back, so a mode that turned the shadow off is not saved.
extern bool savedAntialiasing;
extern bool savedMouseShadow;

// configFile NULL reads no settings (and none are written back). ERR_NONE,
// ERR_SOUND (no sound module: not an error) or the first error.
Error InstallToolkit(const char* configFile);

// Sets a mode. card 2 or less, or a driver this platform lacks:
// autodetection, full screen or windowed by `fullscreen`. depth 0 or less:
// the desktop's, else 16. A mode that fails is tried once more at a
// fallback depth (16 -> 15, 24 -> 32, 32 -> 24, any other -> 16). On
// success the five mode settings and mouseShadow hold what was set.
// With a dialog, its screen-update method, size and skin follow the new
// mode; when both tries fail the previous mode is set again for it.
// ERR_NONE or ERR_GFX_MODE.
Error ChangeResolution(int card, bool fullscreen, int w, int h, int depth, Dialog* dialog);

// False when the settings could not be written back; why then holds one
// line for the user (the settings file is left as it was).
bool ExitToolkit(std::string* why = nullptr);

} // namespace VNX

#endif
