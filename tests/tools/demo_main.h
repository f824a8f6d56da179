// What the demo programs of the X tests share: their log, one line per
// event on stdout, flushed as written, and their main:
//
//   NAME FOLDER   writes FOLDER/setup.cfg (full screen 640x480, 32 bits, no
//                 sound, the built-in skin, plus the demo's own lines),
//                 starts the toolkit and runs the demo dialog until it
//                 closes; status 0 after ExitToolkit (logged as "exit"), 1
//                 when the toolkit cannot start, 2 for a bad command line.
#ifndef CARSETUP_TESTS_TOOLS_DEMO_MAIN_H
#define CARSETUP_TESTS_TOOLS_DEMO_MAIN_H

#include "toolkit/core/error.h"
#include "toolkit/core/toolkit.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace demo {

const char* const SETTINGS_TEXT = "[Vornix]\n"
                                  "skinPath = default\n"
                                  "screenWidth = 640\n"
                                  "screenHeight = 480\n"
                                  "colorDepth = 32\n"
                                  "gfxMode = 0\n"
                                  "fullscreen = 1\n"
                                  "soundDriver = 0\n"
                                  "midiDriver = 0\n";

inline void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline void Log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// moreSettings: further lines of section Vornix. afterRun, when given, sees
// the dialog once Execute has returned, while the toolkit still runs.
template <class DemoDialog>
int Main(int argc, char** argv, const char* name, const char* moreSettings = "",
         void (*afterRun)(DemoDialog&) = nullptr)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", name);
        return 2;
    }
    const std::string settings = std::string(argv[1]) + "/setup.cfg";
    std::FILE* f = std::fopen(settings.c_str(), "w");
    if (!f || std::fputs(SETTINGS_TEXT, f) < 0 || std::fputs(moreSettings, f) < 0 ||
        std::fclose(f) != 0) {
        std::fprintf(stderr, "%s: cannot write %s\n", name, settings.c_str());
        return 1;
    }
    VNX::Error e = VNX::InstallToolkit(settings.c_str());
    if (e) {
        e.Report();
        return 1;
    }
    {
        DemoDialog dialog;
        dialog.Execute();
        if (afterRun)
            afterRun(dialog);
    }
    VNX::ExitToolkit();
    Log("exit");
    return 0;
}

} // namespace demo

#endif
