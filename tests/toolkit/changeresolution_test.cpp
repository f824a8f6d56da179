// The mode change against a scripted graphics layer: which modes are asked
// for in which order, what the settings record, and what a running dialog's
// screen-update method, size and skin go through.
#include "tests/support/scripted_pages.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/screenupdate.h"
#include "toolkit/core/settings.h"
#include "toolkit/core/skin.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/platform/gfxmode.h"
#include "toolkit/platform/pages.h"

#include <allegro.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Refuses the depths in `refused`; has the drivers in `drivers`.
class ScriptedModes : public VNX::GraphicsModes
{
public:
    std::set<int> refused;
    std::set<int> drivers;
    // Zero means that the desktop's depth is unknown.
    int desktop = 0;
    // One line for each SetMode call, as driver, size and depth: "2 640x480@16". The dialog tests
    // add "create" and "destroy" to the same list.
    std::vector<std::string> calls;
    int backgroundCalls = 0;

    bool HasDriver(int card) override { return drivers.count(card) > 0; }
    int DesktopDepth() override { return desktop; }
    bool SetMode(int card, int w, int h, int depth) override
    {
        // Logged before the verdict, so refused attempts appear in the list too.
        calls.push_back(std::to_string(card) + " " + std::to_string(w) + "x" + std::to_string(h) +
                        "@" + std::to_string(depth));
        return refused.count(depth) == 0;
    }
    void RunInBackground() override { ++backgroundCalls; }
};

// Puts the scripted layer in place of the real one and gives the global settings known values,
// since ChangeResolution reads and writes these globals and they outlive each test.
class ChangeResolutionTest : public testing::Test
{
protected:
    ScriptedModes modes;

    void SetUp() override
    {
        VNX::SetGraphicsModes(&modes);
        VNX::gfxMode = 0;
        VNX::screenWidth = 640;
        VNX::screenHeight = 480;
        VNX::colorDepth = 16;
        VNX::mouseShadow = true;
        VNX::runInBackground = true;
    }
    void TearDown() override
    {
        // Unhooks modes before it is destroyed together with the fixture.
        VNX::SetGraphicsModes(nullptr);
        // Put back by hand, because an 8-bit mode switches it off and no later mode change
        // switches it on again.
        VNX::mouseShadow = true;
    }
};

} // namespace

TEST_F(ChangeResolutionTest, DepthFallbacks)
{
    const struct
    {
        // Each depth gets at most one substitute: 15 and 16 stand in for each other, as do 24 and
        // 32, and other depths fall back to 16. The leading 2 in the expected calls is Allegro's
        // windowed autodetect driver.
        int depth;
        std::set<int> refused;
        std::vector<std::string> calls;
        int result, stored;
    } cases[] = {
        {16, {}, {"2 640x480@16"}, VNX::Error::ERR_NONE, 16},
        {16, {16}, {"2 640x480@16", "2 640x480@15"}, VNX::Error::ERR_NONE, 15},
        {15, {15}, {"2 640x480@15", "2 640x480@16"}, VNX::Error::ERR_NONE, 16},
        {24, {24}, {"2 640x480@24", "2 640x480@32"}, VNX::Error::ERR_NONE, 32},
        {32, {32}, {"2 640x480@32", "2 640x480@24"}, VNX::Error::ERR_NONE, 24},
        {8, {8}, {"2 640x480@8", "2 640x480@16"}, VNX::Error::ERR_NONE, 16},
        {17, {17}, {"2 640x480@17", "2 640x480@16"}, VNX::Error::ERR_NONE, 16},
        {24, {24, 32}, {"2 640x480@24", "2 640x480@32"}, VNX::Error::ERR_GFX_MODE, 99},
    };
    for (const auto& c : cases) {
        modes.calls.clear();
        modes.refused = c.refused;
        // No row asks for depth 99, so it shows whether the setting was written. In the last row
        // 24 and 32 are both refused: 16 is not tried although it would work, and 99 stays.
        VNX::colorDepth = 99;
        VNX::Error e = VNX::ChangeResolution(0, false, 640, 480, c.depth, nullptr);
        EXPECT_EQ(e.code, c.result) << c.depth;
        EXPECT_EQ(modes.calls, c.calls) << c.depth;
        EXPECT_EQ(VNX::colorDepth, c.stored) << c.depth;
    }
}

TEST_F(ChangeResolutionTest, DriverChoiceAndWhatIsStoredBack)
{
    // AL_ID packs four characters into the int by which Allegro names a driver.
    const int xwin = AL_ID('X', 'W', 'I', 'N');
    // A Windows driver id in a settings file.
    const int directx = AL_ID('D', 'X', 'A', 'C');
    // Only this driver exists here, so the directx rows test an id that the platform does not
    // have.
    modes.drivers = {xwin};
    const struct
    {
        int card;
        bool fullscreen;
        // The fullscreen flag decides unless the card is a driver that exists. Card 1 is Allegro's
        // fullscreen constant, yet with the flag false it gives the windowed driver.
        int expected;
    } cases[] = {
        {0, true, GFX_AUTODETECT_FULLSCREEN},
        {1, false, GFX_AUTODETECT_WINDOWED},
        {2, true, GFX_AUTODETECT_FULLSCREEN},
        {GFX_TEXT, false, GFX_AUTODETECT_WINDOWED},
        {xwin, true, xwin},
        {directx, true, GFX_AUTODETECT_FULLSCREEN},
        {directx, false, GFX_AUTODETECT_WINDOWED},
    };
    for (const auto& c : cases) {
        modes.calls.clear();
        // An Error converts to true when something went wrong, so ASSERT_FALSE means success.
        ASSERT_FALSE(VNX::ChangeResolution(c.card, c.fullscreen, 800, 600, 32, nullptr));
        EXPECT_EQ(modes.calls,
                  std::vector<std::string>{std::to_string(c.expected) + " 800x600@32"});
        // The setting records the driver actually used, so an unavailable id is replaced by the
        // autodetect value.
        EXPECT_EQ(VNX::gfxMode, c.expected);
        EXPECT_EQ(VNX::screenWidth, 800);
        EXPECT_EQ(VNX::screenHeight, 600);
    }
}

TEST_F(ChangeResolutionTest, DepthZeroTakesTheDesktopsOr16)
{
    modes.desktop = 24;
    ASSERT_FALSE(VNX::ChangeResolution(0, false, 640, 480, 0, nullptr));
    EXPECT_EQ(VNX::colorDepth, 24);
    // With no desktop depth to go by, the result is 16. The call passes -1, which counts as "not
    // given" just like 0.
    modes.desktop = 0;
    ASSERT_FALSE(VNX::ChangeResolution(0, false, 640, 480, -1, nullptr));
    EXPECT_EQ(VNX::colorDepth, 16);
}

TEST_F(ChangeResolutionTest, ScreenSizesOutsideTheDriversRangeAreRefusedUnasked)
{
    // Each side has to lie within 1 to 8192. The rows step just outside either end, and 60000 x
    // 60000 has a product too large for a 32-bit int.
    const int sizes[][2] = {{0, 480},    {-640, 480}, {640, 0},      {640, -1},
                            {8193, 480}, {640, 8193}, {60000, 60000}};
    for (const auto& s : sizes) {
        VNX::Error e = VNX::ChangeResolution(2, false, s[0], s[1], 16, nullptr);
        EXPECT_EQ(e.code, VNX::Error::ERR_GFX_MODE) << s[0] << "x" << s[1];
    }
    // The check comes before any call to the graphics layer, so a refused size leaves the current
    // mode alone.
    EXPECT_TRUE(modes.calls.empty());
    EXPECT_EQ(VNX::screenWidth, 640);
    EXPECT_EQ(VNX::screenHeight, 480);
    EXPECT_EQ(modes.backgroundCalls, 0);
    // Both limits are themselves allowed, in either direction.
    EXPECT_FALSE(VNX::ChangeResolution(2, false, 8192, 1, 16, nullptr));
    EXPECT_FALSE(VNX::ChangeResolution(2, false, 1, 8192, 16, nullptr));
}

TEST_F(ChangeResolutionTest, AnEightBitModeTurnsTheShadowOffForGood)
{
    ASSERT_FALSE(VNX::ChangeResolution(0, false, 640, 480, 16, nullptr));
    EXPECT_TRUE(VNX::mouseShadow);
    ASSERT_FALSE(VNX::ChangeResolution(0, false, 640, 480, 8, nullptr));
    EXPECT_FALSE(VNX::mouseShadow);
    // Going back to 16 bits does not restore the shadow: the change works in one direction only.
    ASSERT_FALSE(VNX::ChangeResolution(0, false, 640, 480, 16, nullptr));
    EXPECT_FALSE(VNX::mouseShadow);
}

TEST_F(ChangeResolutionTest, FailedModeChangesNoSetting)
{
    // The substitute depth has to be refused as well, or the change would succeed at 15 bits.
    modes.refused = {16, 15};
    // A successful fullscreen call would store Allegro's value 1, so 7 proves that nothing was
    // written.
    VNX::gfxMode = 7;
    EXPECT_EQ(VNX::ChangeResolution(0, true, 800, 600, 16, nullptr).code, VNX::Error::ERR_GFX_MODE);
    EXPECT_EQ(VNX::gfxMode, 7);
    EXPECT_EQ(VNX::screenWidth, 640);
    EXPECT_EQ(VNX::screenHeight, 480);
    EXPECT_EQ(VNX::colorDepth, 16);
    EXPECT_EQ(modes.backgroundCalls, 0);
}

TEST_F(ChangeResolutionTest, BackgroundModeOnlyWhenAsked)
{
    ASSERT_FALSE(VNX::ChangeResolution(0, false, 640, 480, 16, nullptr));
    EXPECT_EQ(modes.backgroundCalls, 1);
    VNX::runInBackground = false;
    ASSERT_FALSE(VNX::ChangeResolution(0, false, 640, 480, 16, nullptr));
    // The count stays at 1: the second change succeeded but made no background call.
    EXPECT_EQ(modes.backgroundCalls, 1);
}

namespace {

// Records its Create and Destroy calls in the same list as the modes.
class RecordingUpdate : public VNX::ScreenUpdate
{
public:
    // Keeps a reference, not a copy, so its entries fall between the mode calls in true order. The
    // list must outlive this object.
    explicit RecordingUpdate(std::vector<std::string>& log) : log(log) {}
    VNX::Error Create() override
    {
        log.push_back("create");
        return VNX::Error::ERR_NONE;
    }
    void Destroy() override { log.push_back("destroy"); }

private:
    std::vector<std::string>& log;
};

// Adds a dialog with a skin, scripted video pages and a recording update method, which together
// stand for a running program at 640 x 480.
class ChangeResolutionDialogTest : public ChangeResolutionTest
{
protected:
    pagestest::ScriptedPages pages{640, 480};
    VNX::VideoPages* previousPages = nullptr;
    std::unique_ptr<VNX::Skin> skin;
    std::unique_ptr<VNX::Dialog> dialog;

    void SetUp() override
    {
        ChangeResolutionTest::SetUp();
        // The base fixture leaves 0 here. A real driver value makes the earlier mode one that can
        // be set again, which shows up as "2 640x480@16".
        VNX::gfxMode = GFX_AUTODETECT_WINDOWED;
        previousPages = VNX::SetVideoPages(&pages);
        skin.reset(new VNX::Skin("default"));
        dialog.reset(new VNX::Dialog());
        // The dialog gets a plain pointer while the fixture keeps ownership, so TearDown deletes
        // the dialog before the skin.
        dialog->SetSkin(skin.get());
        VNX::theScreenUpdate = new RecordingUpdate(modes.calls);
    }
    void TearDown() override
    {
        // Deleted and cleared first, so the global pointer never outlasts the object or the list
        // it writes to.
        delete VNX::theScreenUpdate;
        VNX::theScreenUpdate = nullptr;
        dialog.reset();
        skin.reset();
        VNX::SetVideoPages(previousPages);
        ChangeResolutionTest::TearDown();
    }
};

} // namespace

TEST_F(ChangeResolutionDialogTest, SurfacesGoBeforeTheModeChangeAndTheDialogFollows)
{
    // A value that differs from the default face colour, so that a rebuilt skin can be told from
    // an untouched one.
    skin->color[VNX::COLOR_FACE] = 1;
    ASSERT_FALSE(VNX::ChangeResolution(2, false, 800, 600, 16, dialog.get()));
    // The surfaces belong to the old mode, so they have to go before the switch and can be made
    // again only after it.
    EXPECT_EQ(modes.calls, (std::vector<std::string>{"destroy", "2 800x600@16", "create"}));
    EXPECT_EQ(dialog->size, VNX::Size(800, 600));
    // The skin was rebuilt for the new mode.
    EXPECT_EQ(skin->color[VNX::COLOR_FACE].value, VNX::Color(210, 210, 210).value);
    EXPECT_EQ(dialog->GetSkin(), skin.get());
}

TEST_F(ChangeResolutionDialogTest, AFailedChangeSetsThePreviousModeAgain)
{
    modes.refused = {24, 32};
    // Starts from a clean dialog, so the dirty flag checked at the end can only come from the
    // failed change.
    dialog->dirtyRects.clear();
    dialog->ClearFlag(VNX::WidgetFlag::Dirty);
    EXPECT_EQ(VNX::ChangeResolution(2, false, 800, 600, 24, dialog.get()).code,
              VNX::Error::ERR_GFX_MODE);
    // 24 and its substitute 32 are refused, then the old mode is set again. Create follows in the
    // failure case too, or the dialog would be left without surfaces.
    EXPECT_EQ(modes.calls, (std::vector<std::string>{"destroy", "2 800x600@24", "2 800x600@32",
                                                     "2 640x480@16", "create"}));
    EXPECT_EQ(dialog->size, VNX::Size(640, 480));
    EXPECT_TRUE(dialog->Dirty());
}

TEST_F(ChangeResolutionDialogTest, RefusedSizesTouchNothing)
{
    EXPECT_EQ(VNX::ChangeResolution(2, false, 0, 600, 16, dialog.get()).code,
              VNX::Error::ERR_GFX_MODE);
    // Not even "destroy" is logged, so the size is checked before the surfaces are given up.
    EXPECT_TRUE(modes.calls.empty());
}

TEST_F(ChangeResolutionDialogTest, WithoutAScreenUpdateMethodOnlyTheModeChanges)
{
    delete VNX::theScreenUpdate;
    VNX::theScreenUpdate = nullptr;
    ASSERT_FALSE(VNX::ChangeResolution(2, false, 800, 600, 16, dialog.get()));
    EXPECT_EQ(modes.calls, (std::vector<std::string>{"2 800x600@16"}));
    // The dialog still takes the new size, although there are no surfaces to destroy or create.
    EXPECT_EQ(dialog->size, VNX::Size(800, 600));
}
