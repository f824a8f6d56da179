// carsetup: car-setup editor for Vantorq.
//
//   carsetup                   the editor window on car.ini in the current
//                              folder, with the settings of "setup.cfg"
//   carsetup FILE.setup [...]  applies FILE.setup to car.ini in the current
//                              folder without a window; further arguments
//                              are ignored
//
// Exit status: 0 done; 1 car.ini exists but cannot be read or would not be
// written back as read (sections deeper than 9 levels, a NUL byte), the window
// could not be started (the toolkit's message says why), or in
// command-line mode the .setup file could not be read or car.ini could not
// be written (one line on stderr says which; car.ini is then left as it was).
#include "editor/appglobals.h"
#include "editor/setupdialog.h"
#include "editor/setupfile.h"
#include "toolkit/core/toolkit.h"

#include <allegro.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

const char* const CAR_FILE = "car.ini";
const char* const SETTINGS_FILE = "setup.cfg";

// A car.ini that exists but could not be read must not be written: the
// tree holds only what the editor adds, and writing it would replace the car.
bool CarFileUnreadable()
{
    struct stat st;
    if (carInfo->WasLoaded() || stat(CAR_FILE, &st) != 0)
        return false;
    std::fprintf(stderr, "carsetup: %s exists but cannot be read; nothing changed\n", CAR_FILE);
    return true;
}

// A car.ini the tree would not write back as it was read must not be written
// either: each write would move or cut part of the car again.
bool CarFileNotWritableAsRead()
{
    int line = carInfo->ReadFaultLine();
    switch (carInfo->ReadFault()) {
    case QINFO_READ_TOO_DEEP:
        std::fprintf(stderr,
                     "carsetup: %s line %d: sections nest deeper than %d levels; nothing "
                     "changed\n",
                     CAR_FILE, line, QINFO_MAX_DEPTH);
        return true;
    case QINFO_READ_NUL:
        std::fprintf(stderr, "carsetup: %s line %d: holds a NUL byte; nothing changed\n", CAR_FILE,
                     line);
        return true;
    default:
        return false;
    }
}

int RunWindow()
{
    if (CarFileUnreadable() || CarFileNotWritableAsRead())
        return 1;
    VNX::Error err = VNX::InstallToolkit(SETTINGS_FILE);
    // Ends the process with status 1; car.ini is left alone.
    if (err)
        err.Report();
    LoadCarLimits();
    SetupDialog* dialog = new SetupDialog;
    dialog->Execute(nullptr);
    delete dialog;
    // Writes the toolkit settings back to setup.cfg.
    VNX::ExitToolkit();
    return 0;
}

int RunCommandLine(const char* setupFile)
{
    // Only for the packfile and Unicode functions, which work even when this
    // fails (there may be no display at all in batch use).
    install_allegro(SYSTEM_AUTODETECT, &errno, atexit);

    if (CarFileUnreadable() || CarFileNotWritableAsRead())
        return 1;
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
    int status = argc < 2 ? RunWindow() : RunCommandLine(argv[1]);
    // Writes car.ini when the tree changed since it was last written (a
    // .setup file loaded or saved without Write).
    delete carInfo;
    carInfo = nullptr;
    return status;
}
END_OF_MAIN()
