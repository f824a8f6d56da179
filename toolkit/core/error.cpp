#include "toolkit/core/error.h"

#include "toolkit/platform/msgbox.h"

#include <allegro.h>

#include <cstdlib>

namespace VNX {

namespace {
// The text mode's size, as the text-mode switch expects it.
const int TEXT_COLUMNS = 80;
const int TEXT_ROWS = 25;
} // namespace

// The spelling of the last message is the one users and scripts know.
const char* const errorMessages[Error::ERROR_COUNT] = {
    "No error.\n",
    "Error: initializing Allegro!\n",
    "Error: installing keyboard module!\n",
    "Error: installing mouse module!\n",
    "Error: installing timer module!\n",
    "Error: initializing graphics mode!\n",
    "Error: installing sound module!\n",
    "Error: ran out of memory!!!\n",
    "Error: ran out of video memory!\n",
    "Error: triple buffering unavailable!\n",
    "Error: skin description file not found!\n",
    "Error: skin data file not found!\n",
    "Error: file not found!\n",
    "Error: couldn't load file!\n",
    "Error: Allegro Font error!\n",
    "Error: array index out of bounds!\n",
    "An unknown error occured!\n",
};

const char* Error::GetDescription() const
{
    if (code < 0 || code >= ERROR_COUNT)
        return errorMessages[ERR_UNKNOWN];
    return errorMessages[code];
}

Error::operator bool() const
{
    return code != ERR_NONE && code != ERR_SOUND;
}

void Error::Report() const
{
    // Card -1 is the text mode: it closes the window so the box is not hidden
    // behind a full-screen mode. Without a graphics driver there is nothing
    // to close, and calling into the missing driver would crash.
    if (gfx_driver)
        set_gfx_mode(GFX_TEXT, TEXT_COLUMNS, TEXT_ROWS, 0, 0);
    ShowMessageBox(GetDescription());
    if (system_driver)
        allegro_exit();
    std::exit(1);
}

} // namespace VNX
