// The fatal report with Allegro's X11 system driver and a graphics mode set:
// it leaves the mode, reaches the message box path and still ends with
// status 1. xmessage is kept off PATH, so Allegro prints instead of blocking.
#include "toolkit/core/error.h"
#include "toolkit/platform/msgbox.h"

#include <allegro.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace {

void ReportFromWindow()
{
    setenv("PATH", "/nonexistent", 1);
    alarm(20);
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0)
        std::_Exit(3);
    set_color_depth(16);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 320, 200, 0, 0) != 0)
        std::_Exit(4);
    if (!VNX::MessageBoxAvailable())
        std::_Exit(5);
    VNX::Error(VNX::Error::ERR_SKIN_DESCRIPTION).Report();
}

} // namespace

TEST(MessageBoxDeathTest, ReportUnderX11EndsWithStatus1)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    // Allegro runs threads under X: the child starts afresh.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ReportFromWindow(), testing::ExitedWithCode(1),
                "Error: skin description file not found!");
}
