#include "toolkit/core/error.h"
#include "toolkit/platform/msgbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

using VNX::Error;

TEST(Error, MessagesAsWritten)
{
    const char* expected[] = {
        "No error.\n",
        "Error: initializing Allegro!\n",
        "Error: installing keyboard module!\n",
        "Error: installing mouse module!\n",
        "Error: installing timer module!\n",
        "Error: initializing graphics mode!\n",
        "Error: installing sound module!\n",
        "Error: ran out of memory!!!\n",
        "Error: ran out of video memory!\n",
        "Error: triple buffering unavailable!\n",
        "Error: skin description file not found!\n",
        "Error: skin data file not found!\n",
        "Error: file not found!\n",
        "Error: couldn't load file!\n",
        "Error: Allegro Font error!\n",
        "Error: array index out of bounds!\n",
        "An unknown error occured!\n",
    };
    ASSERT_EQ(sizeof(expected) / sizeof(expected[0]), static_cast<size_t>(Error::ERROR_COUNT));
    for (int code = 0; code < Error::ERROR_COUNT; ++code) {
        SCOPED_TRACE(code);
        EXPECT_STREQ(Error(static_cast<Error::Type>(code)).GetDescription(), expected[code]);
        EXPECT_STREQ(VNX::errorMessages[code], expected[code]);
    }
    EXPECT_EQ(Error::ERR_FILE_NOT_FOUND, 12);
    EXPECT_EQ(Error::ERR_LOAD, 13);
    EXPECT_EQ(Error::ERR_UNKNOWN, 16);
}

TEST(Error, OnlyNoneAndSoundAreNotFailures)
{
    for (int code = 0; code < Error::ERROR_COUNT; ++code) {
        Error e(static_cast<Error::Type>(code));
        EXPECT_EQ(static_cast<bool>(e), code != Error::ERR_NONE && code != Error::ERR_SOUND)
            << code;
    }
    Error e(Error::ERR_SOUND);
    EXPECT_TRUE(e == Error::ERR_SOUND);
    EXPECT_FALSE(e != Error::ERR_SOUND);
    EXPECT_TRUE(e != Error::ERR_NONE);
    EXPECT_TRUE(Error() == Error::ERR_NONE);
}

// A code can only be forced out of range; it must not index past the table.
TEST(Error, CodeOutOfRangeReadsAsUnknown)
{
    Error e;
    e.code = 99;
    EXPECT_STREQ(e.GetDescription(), "An unknown error occured!\n");
    e.code = -1;
    EXPECT_STREQ(e.GetDescription(), "An unknown error occured!\n");
}

namespace {

// The child of a death test: no xmessage to run and no display, so a
// message box that were still reached could not block the test. The alarm
// ends a child that hangs all the same, with a status other than 1.
void ReportWithoutDisplay(Error::Type code)
{
    setenv("PATH", "/nonexistent", 1);
    unsetenv("DISPLAY");
    alarm(20);
    Error(code).Report();
}

} // namespace

TEST(ErrorDeathTest, ReportPrintsTheMessageAndExitsWithStatus1)
{
    EXPECT_EXIT(ReportWithoutDisplay(Error::ERR_SKIN_DATA), testing::ExitedWithCode(1),
                "^Error: skin data file not found!\n$");
    EXPECT_EXIT(ReportWithoutDisplay(Error::ERR_GFX_MODE), testing::ExitedWithCode(1),
                "Error: initializing graphics mode!");
}

// Headless there is no box to show, whatever DISPLAY says.
TEST(MessageBox, NotAvailableWithoutASystemDriver)
{
    setenv("DISPLAY", ":0", 1);
    EXPECT_FALSE(VNX::MessageBoxAvailable());
    unsetenv("DISPLAY");
    EXPECT_FALSE(VNX::MessageBoxAvailable());
}
