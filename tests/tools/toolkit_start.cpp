// toolkit_start: starts and stops the toolkit as the editor does, for the
// start-up tests.
//
//   toolkit_start SETTINGS   InstallToolkit(SETTINGS); an error is reported
//                            as the editor reports it (message, status 1);
//                            otherwise prints the mode set, the decimal
//                            point and LC_CTYPE, then ExitToolkit
#include "toolkit/core/settings.h"
#include "toolkit/core/toolkit.h"

#include <allegro.h>

#include <clocale>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: toolkit_start SETTINGS\n");
        return 2;
    }
    VNX::Error e = VNX::InstallToolkit(argv[1]);
    if (e)
        e.Report();
    std::printf("mode %d %dx%d@%d\n", VNX::gfxMode, VNX::screenWidth, VNX::screenHeight,
                VNX::colorDepth);
    std::printf("decimal point %s\n", std::localeconv()->decimal_point);
    std::printf("ctype %s\n", std::setlocale(LC_CTYPE, nullptr));
    std::fflush(stdout);
    VNX::ExitToolkit();
    return 0;
}
END_OF_MAIN()
