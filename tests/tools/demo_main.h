// What the demo programs of the X tests share: their log (demo_log.h), in
// which the input they run on also says what their polls took
// (input_log.h), and their main:
//
//   NAME FOLDER   writes FOLDER/setup.cfg (full screen 640x480, 32 bits, no
//                 sound, the built-in skin, plus the demo's own lines),
//                 starts the toolkit and runs the demo dialog until it
//                 closes; status 0 after ExitToolkit (logged as "exit"), 1
//                 when the toolkit cannot start, 2 for a bad command line.
//
// SIGTERM, SIGINT and SIGQUIT end a demo at once, as they would any
// program, and so does the loss of its X connection (status 1, one line on
// stderr). Allegro's own handlers shut the library down inside the signal
// handler: when the X server has gone too, that shutdown meets the dead
// connection, Xlib's exit runs Allegro's shutdown a second time, which
// waits for ever on a lock the first one holds, with the signal blocked,
// so the demo outlived every later SIGTERM. And Xlib's exit on a lost
// connection ran the program's static destructors while the loop still ran.
#ifndef CARSETUP_TESTS_TOOLS_DEMO_MAIN_H
#define CARSETUP_TESTS_TOOLS_DEMO_MAIN_H

#include "tests/tools/demo_log.h"
#include "tests/tools/input_log.h"
#include "toolkit/core/error.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/platform/input.h"

#include <X11/Xlib.h>
#include <csignal>
#include <cstdio>
#include <string>
#include <unistd.h>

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

const int ENDING_SIGNALS[] = {SIGTERM, SIGINT, SIGQUIT};
const int ENDING_SIGNAL_COUNT = sizeof ENDING_SIGNALS / sizeof ENDING_SIGNALS[0];

inline int OnConnectionLost(Display*)
{
    static const char message[] = "X connection lost\n";
    ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    static_cast<void>(written);
    _exit(1);
}

// What the process had for the ending signals before Allegro's start-up,
// put back after it.
class SignalsKept
{
public:
    SignalsKept()
    {
        for (int i = 0; i < ENDING_SIGNAL_COUNT; ++i)
            sigaction(ENDING_SIGNALS[i], nullptr, &before[i]);
    }
    void PutBack() const
    {
        for (int i = 0; i < ENDING_SIGNAL_COUNT; ++i)
            sigaction(ENDING_SIGNALS[i], &before[i], nullptr);
    }

private:
    struct sigaction before[ENDING_SIGNAL_COUNT];
};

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
    const SignalsKept signalsKept;
    VNX::Error e = VNX::InstallToolkit(settings.c_str());
    if (e) {
        e.Report();
        return 1;
    }
    signalsKept.PutBack();
    XSetIOErrorHandler(OnConnectionLost);
    InputLog inputLog(VNX::GetInput());
    VNX::SetInput(&inputLog);
    {
        DemoDialog dialog;
        dialog.Execute();
        if (afterRun)
            afterRun(dialog);
    }
    VNX::ExitToolkit();
    VNX::SetInput(nullptr);
    Log("exit");
    return 0;
}

} // namespace demo

#endif
