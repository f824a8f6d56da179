// carsetup: car-setup editor for Vantorq.
//
//   carsetup                   the editor window on car.ini in the current
//                              folder, with the settings of "setup.cfg"
//   carsetup FILE.setup [...]  applies FILE.setup to car.ini in the current
//                              folder without a window; further arguments
//                              are ignored
//
// Exit status: 0 done; 1 car.ini (or, for the window, setup.cfg) exists but
// cannot be read, is no regular file or is too large (car.ini 256 MB,
// setup.cfg 16 MB), car.ini (or,
// for the window, setup.cfg) would not be written back as read (sections
// deeper than 9 levels, a NUL byte), the window could not be started (the
// toolkit's message says why), the .setup file could not be read, or
// car.ini or setup.cfg could not be written (one line on stderr says which;
// the file is then left as it was).
#include "config/qfilecheck.h"
#include "config/qsafefile.h"
#include "editor/appglobals.h"
#include "editor/editorfont.h"
#include "editor/printable.h"
#include "editor/setupdialog.h"
#include "editor/setupfile.h"
#include "toolkit/core/configfile.h"
#include "toolkit/core/toolkit.h"

#include <algorithm>
#include <allegro.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const CAR_FILE = "car.ini";
const char* const SETTINGS_FILE = "setup.cfg";
// Largest car.ini the editor reads. Cars are a few kilobytes; the tree's
// memory grows to about six times the file, so this keeps a run on a stray
// multi-gigabyte file bounded while trees of tens of megabytes (generated
// cars, benchmarks) still load.
const size_t MAX_CAR_FILE = 256u << 20;

// A file that is there but cannot be used: no regular file (a link that
// leads nowhere included), or not readable, or a read that failed although
// it opens (readFailed). One line on stderr, and true; false for a missing
// file and for a readable one.
bool FileUnusable(const char* name, bool readFailed = false)
{
    QOpenFault fault = QOPEN_OK;
    std::string why;
    int fd = QOpenRegularFile(name, &fault, &why);
    if (fd >= 0)
        close(fd);
    if (fault == QOPEN_MISSING || (fd >= 0 && !readFailed))
        return false;
    if (fault == QOPEN_NOT_REGULAR)
        std::fprintf(stderr, "carsetup: %s %s; nothing changed\n", name, why.c_str());
    else
        std::fprintf(stderr, "carsetup: %s exists but cannot be read; nothing changed\n", name);
    return true;
}

// The tree reader takes a file of any size, and its memory grows with the
// file (a sparse car.ini of 4 GB took over a minute and 1.8 GB before it
// was refused), and setup.cfg is read only up to limit bytes: a larger file
// is refused before anything reads it. One line on stderr, and true.
bool FileTooLarge(const char* name, size_t limit)
{
    int fd = QOpenRegularFile(name);
    if (fd < 0)
        return false;
    struct stat st;
    bool tooLarge = fstat(fd, &st) == 0 && static_cast<unsigned long long>(st.st_size) > limit;
    close(fd);
    if (tooLarge)
        std::fprintf(stderr, "carsetup: %s is too large (more than %zu MB); nothing changed\n",
                     name, limit >> 20);
    return tooLarge;
}

// A car.ini that exists but could not be read must not be written: the
// tree holds only what the editor adds, and writing it would replace the car.
bool CarFileUnreadable()
{
    return !carInfo->WasLoaded() && FileUnusable(CAR_FILE, true);
}

// Writes car.ini when the tree changed since it was last written (a .setup
// file loaded or saved without Write, or applied from the command line).
// One try only: a failed write is reported and not repeated on deletion.
bool SaveCarFile()
{
    if (carInfo->Save(nullptr))
        return true;
    std::fprintf(
        stderr, "carsetup: %s\n",
        QSafeFile::FailureMessage(CAR_FILE, carInfo->SaveRefusal(), carInfo->SaveError()).c_str());
    carInfo->ClearModified();
    return false;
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

// Allegro ends a line of setup.cfg at a NUL byte and writes it back cut
// ("ju\0nk = 1" became "ju = " at every close): such a file is refused, as
// such a car.ini is.
bool SettingsFileHoldsNul()
{
    std::string text;
    if (!QReadRegularFile(SETTINGS_FILE, text, VNX::MAX_CONFIG_FILE))
        return false;
    size_t nul = text.find('\0');
    if (nul == std::string::npos)
        return false;
    long line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(nul), '\n');
    std::fprintf(stderr, "carsetup: %s line %ld: holds a NUL byte; nothing changed\n",
                 SETTINGS_FILE, line);
    return true;
}

int RunWindow()
{
    // setup.cfg is written back at the end; one that cannot be read would
    // lose its other sections then, and a FIFO would block the write.
    if (CarFileUnreadable() || CarFileNotWritableAsRead() || FileUnusable(SETTINGS_FILE) ||
        FileTooLarge(SETTINGS_FILE, VNX::MAX_CONFIG_FILE) || SettingsFileHoldsNul())
        return 1;
    VNX::Error err = VNX::InstallToolkit(SETTINGS_FILE);
    // Ends the process with status 1; car.ini is left alone.
    if (err)
        err.Report();
    UseEditorFont(*VNX::theSkin);
    LoadCarLimits();
    bool timerRefused = false;
    {
        // Gone before the toolkit shuts down: its widgets hold skin
        // resources.
        std::unique_ptr<SetupDialog> dialog = std::make_unique<SetupDialog>();
        dialog->Execute(nullptr);
        timerRefused = dialog->TimerRefused();
    }
    // Without its logic timer the window closes before it takes a single
    // key: that is a start that failed, and is reported as one.
    if (timerRefused)
        VNX::Error(VNX::Error::ERR_TIMER).Report();
    // Writes the toolkit settings back to setup.cfg.
    std::string why;
    int status = 0;
    if (!VNX::ExitToolkit(&why)) {
        std::fprintf(stderr, "carsetup: %s\n", why.c_str());
        status = 1;
    }
    return SaveCarFile() ? status : 1;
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
        std::fprintf(stderr, "carsetup: %s: %s; %s not changed\n", Printable(setupFile).c_str(),
                     why.c_str(), CAR_FILE);
        return 1;
    }
    return SaveCarFile() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (FileTooLarge(CAR_FILE, MAX_CAR_FILE))
        return 1;
    carInfo = new QInfo(CAR_FILE);
    int status = argc < 2 ? RunWindow() : RunCommandLine(argv[1]);
    // Each mode has written a changed tree (and said so when it could not).
    delete carInfo;
    carInfo = nullptr;
    return status;
}
END_OF_MAIN()
