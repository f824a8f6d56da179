// Start-up and shut-down without a display. Allegro is already installed
// (SYSTEM_NONE), so start-up must not install it again; the keyboard
// cannot be installed, which ends the start after the settings are read.
#include "toolkit/core/settings.h"
#include "toolkit/core/skin.h"
#include "toolkit/core/toolkit.h"

#include "tests/support/settingsfile.h"
#include "tests/support/skinfiles.h"

#include <allegro.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class ToolkitTest : public testing::Test
{
protected:
    skinfiles::Folder folder;

    void SetUp() override
    {
        VNX::settingsFileGiven = false;
        VNX::settingsFileName.clear();
        VNX::mouseShadow = true;
        VNX::antialiasing = true;
    }
    void TearDown() override
    {
        VNX::settingsFileGiven = false;
        VNX::mouseShadow = true;
        VNX::antialiasing = true;
        VNX::screenWidth = 640;
    }
};

} // namespace

TEST_F(ToolkitTest, StartUpWithAllegroInstalledReadsTheSettingsAndStopsAtTheKeyboard)
{
    std::string settings = folder / "setup.cfg";
    ASSERT_TRUE(skinfiles::WriteText(settings, "[Vornix]\nscreenWidth = 800\nmouseShadow = 0\n"));
    VNX::Error e = VNX::InstallToolkit(settings.c_str());
    EXPECT_EQ(e.code, VNX::Error::ERR_KEYBOARD);
    ASSERT_NE(system_driver, nullptr);
    EXPECT_EQ(system_driver->id, SYSTEM_NONE);
    EXPECT_EQ(VNX::screenWidth, 800);
    EXPECT_FALSE(VNX::savedMouseShadow);
    EXPECT_EQ(VNX::theSkin, nullptr);
}

TEST_F(ToolkitTest, ExitWritesEverySettingWithTheStartUpShadowAndKeepsTheRest)
{
    std::string settings = folder / "setup.cfg";
    ASSERT_TRUE(skinfiles::WriteText(settings, "# the editor's limits\n[car]\nMAXGEAR = 6\n"
                                               "# gears\nGEARCOUNT = 5\n"));
    // Headless, the mode cannot be set; the settings are read all the same.
    static_cast<void>(VNX::InstallToolkit(settings.c_str()));
    // What an 8-bit mode and a caller did in between.
    VNX::mouseShadow = false;
    VNX::antialiasing = false;
    VNX::theSkin = new VNX::Skin("default");
    VNX::ExitToolkit();
    EXPECT_EQ(VNX::theSkin, nullptr);
    EXPECT_TRUE(VNX::mouseShadow);
    EXPECT_TRUE(VNX::antialiasing);

    std::string text = settingsfile::Read(settings);
    auto section = settingsfile::Section(text, "Vornix");
    EXPECT_EQ(settingsfile::Keys(section), settingsfile::WriteOrder());
    EXPECT_EQ(settingsfile::Value(section, "mouseShadow"), "1");
    EXPECT_EQ(settingsfile::Value(section, "antialiasing"), "1");
    auto car = settingsfile::Section(text, "car");
    EXPECT_EQ(settingsfile::Value(car, "MAXGEAR"), "6");
    EXPECT_EQ(settingsfile::Value(car, "GEARCOUNT"), "5");
    EXPECT_NE(text.find("# the editor's limits"), std::string::npos);
    EXPECT_NE(text.find("# gears"), std::string::npos);
}

TEST_F(ToolkitTest, WithoutASettingsFileNothingIsReadOrWritten)
{
    VNX::screenWidth = 1234;
    EXPECT_EQ(VNX::InstallToolkit(nullptr).code, VNX::Error::ERR_KEYBOARD);
    EXPECT_EQ(VNX::screenWidth, 1234);
    EXPECT_FALSE(VNX::settingsFileGiven);
    VNX::ExitToolkit();
    EXPECT_FALSE(VNX::settingsFileGiven);
}
