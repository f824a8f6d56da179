/*
 * Writes a message to stderr and flushes it before any box opens, since the box may block.
 */
#include "toolkit/platform/msgbox.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>

namespace VNX {

namespace {
const int FORMAT_BUFFER = 16;
}

bool MessageBoxAvailable()
{
    const char* display = std::getenv("DISPLAY");
    return system_driver && system_driver->id != SYSTEM_NONE && display && *display;
}

void ShowMessageBox(const char* text)
{
    if (!text)
        return;
    std::fputs(text, stderr);
    std::fflush(stderr);
    if (!MessageBoxAvailable())
        return;
    char format[FORMAT_BUFFER];
    // uconvert_ascii is a macro that takes sizeof(format), so format must stay an array.
    allegro_message(uconvert_ascii("%s\n", format), text);
}

} // namespace VNX
