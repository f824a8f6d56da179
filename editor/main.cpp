// carsetup: car-setup editor for Vantorq.
//
//   carsetup                   the editor window (not built yet: exit status 2)
//   carsetup FILE.setup [...]  applies FILE.setup to car.ini in the current
//                              folder without a window; further arguments
//                              are ignored
//
// Exit status: 0 done; 1 the .setup file or car.ini could not be read, or
// car.ini could not be written (one line on stderr says which; car.ini is
// then left as it was); 2 no file given.
#include "editor/appglobals.h"
#include "editor/setupfile.h"

#include <allegro.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

const char* const CAR_FILE = "car.ini";

int RunCommandLine(const char* setupFile)
{
    // Only for the packfile and Unicode functions, which work even when this
    // fails (there may be no display at all in batch use).
    install_allegro(SYSTEM_AUTODETECT, &errno, atexit);

    struct stat st;
    if (!carInfo->WasLoaded() && stat(CAR_FILE, &st) == 0) {
        // Writing now would replace the car with only the setup's keys.
        std::fprintf(stderr, "carsetup: %s exists but cannot be read; nothing changed\n", CAR_FILE);
        return 1;
    }
    std::string why;
    if (!LoadSetupFile(setupFile, *carInfo, &why)) {
        std::fprintf(stderr, "carsetup: %s: %s; %s not changed\n", setupFile, why.c_str(),
                     CAR_FILE);
        return 1;
    }
    if (!carInfo->Save(nullptr)) {
        int e = carInfo->SaveError();
        std::fprintf(stderr, "carsetup: cannot write %s: %s; the old file is kept\n", CAR_FILE,
                     e ? std::strerror(e) : "write error");
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    carInfo = new QInfo(CAR_FILE);
    int status;
    if (argc < 2) {
        std::fprintf(stderr, "carsetup: the editor window is not built yet; use "
                             "'carsetup FILE.setup' to apply a setup to car.ini\n");
        status = 2;
    } else {
        status = RunCommandLine(argv[1]);
    }
    delete carInfo;
    carInfo = nullptr;
    return status;
}
END_OF_MAIN()
