// setuptool: .setup files for the end-to-end tests, made with the project's
// own writer.
//
//   setuptool write OUT.setup TREE.ini   the 28 values of TREE.ini, as the
//                                        Save command writes them
//   setuptool pack OUT.setup < BYTES     BYTES as the packed content, to make
//                                        damaged files
#include "editor/setupfile.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    // As the editor's command line starts it: packfiles report their errors
    // through Allegro's errno, which is not there before install_allegro, so
    // a packfile that fails to open would crash.
    install_allegro(SYSTEM_AUTODETECT, &errno, atexit);
    if (argc == 4 && std::strcmp(argv[1], "write") == 0) {
        QInfo tree(argv[3]);
        if (!tree.WasLoaded()) {
            std::fprintf(stderr, "setuptool: cannot read %s\n", argv[3]);
            return 1;
        }
        std::string why;
        if (!SaveSetupFile(argv[2], tree, &why)) {
            std::fprintf(stderr, "setuptool: %s: %s\n", argv[2], why.c_str());
            return 1;
        }
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "pack") == 0) {
        std::string bytes((std::istreambuf_iterator<char>(std::cin)),
                          std::istreambuf_iterator<char>());
        // By its bytes: pack_fopen would convert the name first.
        int fd = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        PACKFILE* f = fd >= 0 ? _pack_fdopen(fd, F_WRITE_PACKED) : nullptr;
        if (!f)
            return 1;
        pack_fwrite(bytes.data(), static_cast<long>(bytes.size()), f);
        return pack_fclose(f) == 0 ? 0 : 1;
    }
    std::fprintf(stderr, "usage: setuptool write OUT.setup TREE.ini | pack OUT.setup < BYTES\n");
    return 2;
}
