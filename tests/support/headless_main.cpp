// Test entry for the headless unit tests: Allegro is installed without a
// system driver (no display, no timer), so memory bitmaps, packfiles,
// config files and the Unicode functions work and nothing needs X.
#include <allegro.h>
#include <cerrno>
#include <clocale>
#include <cstdio>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        std::fprintf(stderr, "headless_main: install_allegro(SYSTEM_NONE) failed\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
