// Shared by the demo programs that the X tests drive (tests/tools): the log
// line writer and the start, which takes the folder from the command line
// (or makes one), writes its setup.cfg there and starts the toolkit from it.
// Header only: every tool is one executable of its own source.
#ifndef CARSETUP_TESTS_SUPPORT_DEMO_TOOL_H
#define CARSETUP_TESTS_SUPPORT_DEMO_TOOL_H

#include "toolkit/core/error.h"
#include "toolkit/core/toolkit.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace demotool {

// Full screen 640x480 at 32 bits, no sound, the built-in skin.
const char* const SETTINGS_TEXT = "[Vornix]\n"
                                  "skinPath = default\n"
                                  "screenWidth = 640\n"
                                  "screenHeight = 480\n"
                                  "colorDepth = 32\n"
                                  "gfxMode = 0\n"
                                  "fullscreen = 1\n"
                                  "soundDriver = 0\n"
                                  "midiDriver = 0\n";

// One line on stdout, flushed at once: the test reads it while the demo
// runs.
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

inline bool WriteFile(const std::string& path, const std::string& text)
{
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return false;
    const bool ok = std::fputs(text.c_str(), f) >= 0;
    return std::fclose(f) == 0 && ok;
}

// `name [FOLDER]`: FOLDER/setup.cfg gets SETTINGS_TEXT and then `extra`
// (more settings of the section), and the toolkit starts from it; FOLDER
// defaults to a new folder under TMPDIR. 0 when the toolkit runs, else the
// status to end with: 1 when it cannot start, 2 for a bad command line.
inline int Start(int argc, char** argv, const char* name, const char* extra = "")
{
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [FOLDER]\n", name);
        return 2;
    }
    std::string folder;
    if (argc == 2) {
        folder = argv[1];
    } else {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + ".XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) {
            std::perror(name);
            return 1;
        }
        folder = buf.data();
    }
    const std::string settings = folder + "/setup.cfg";
    if (!WriteFile(settings, std::string(SETTINGS_TEXT) + extra)) {
        std::fprintf(stderr, "%s: cannot write %s\n", name, settings.c_str());
        return 1;
    }
    VNX::Error e = VNX::InstallToolkit(settings.c_str());
    // A missing sound module does not count as a failure.
    if (e) {
        e.Report();
        return 1;
    }
    return 0;
}

} // namespace demotool

#endif
