// Toolkit start-up and shut-down.
#include "toolkit/core/toolkit.h"

#include "toolkit/core/settings.h"
#include "toolkit/core/skin.h"
#include "toolkit/core/timer.h"
#include "toolkit/core/ttf.h"
#include "toolkit/platform/devices.h"
#include "toolkit/platform/input.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <new>

namespace VNX {

bool savedAntialiasing = true;
bool savedMouseShadow = true;

Error InstallToolkit(const char* configFile)
{
    Error result = Error::ERR_NONE;
    // With atexit, Allegro removes itself and its modules when the process
    // ends; an early return below relies on that.
    if (_allegro_count <= 0 && install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0)
        return Error::ERR_ALLEGRO;
    if (configFile)
        ReadSettings(configFile);
    savedAntialiasing = antialiasing;
    savedMouseShadow = mouseShadow;

    if (install_keyboard() != 0)
        return Error::ERR_KEYBOARD;
    // install_keyboard sets the whole locale from the environment: with a
    // decimal comma, numbers written to files would change form.
    std::setlocale(LC_NUMERIC, "C");
    InstallKeyQueue();
    if (install_timer() != 0)
        return Error::ERR_TIMER;
    Timer::Init();
    if (install_mouse() < 0)
        return Error::ERR_MOUSE;
    InstallMouseQueue();
    Devices& devices = GetDevices();
    if (!devices.InstallSound(soundDriver, midiDriver))
        result = Error::ERR_SOUND;
    if (keyDelay != KEY_RATE_UNCHANGED && keyRepeat != KEY_RATE_UNCHANGED)
        devices.SetKeyboardRate(keyDelay, keyRepeat);
    devices.SetMouseSpeed(mouseSpeed);
    devices.FollowSystemPointer();
    devices.RequestRefreshRate(refreshRate);

    Error mode =
        ChangeResolution(gfxMode, fullscreen, screenWidth, screenHeight, colorDepth, nullptr);
    if (mode)
        return mode;
    if (TtfInit() != 0)
        return Error::ERR_FONT;

    // After the mode is set, so the skin's bitmaps take the screen's pixel
    // format. A second start-up replaces the skin of the first.
    delete theSkin;
    theSkin = new (std::nothrow) Skin(skinPath);
    if (!theSkin)
        return Error::ERR_MEMORY;
    Error skin = theSkin->GetError();
    if (skin)
        return skin;
    return result;
}

bool ExitToolkit(std::string* why)
{
    // The skin's fonts go before the TrueType layer that holds them.
    delete theSkin;
    theSkin = nullptr;
    TtfExit();
    RemoveKeyQueue();
    RemoveMouseQueue();
    antialiasing = savedAntialiasing;
    mouseShadow = savedMouseShadow;
    return WriteSettings(why);
}

} // namespace VNX
