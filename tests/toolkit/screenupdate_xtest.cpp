// The screen-update methods on a real X11 screen: what each one creates
// there, what Update brings to the screen (read back with getpixel), and
// that every method setting ends on the method its fallback promises with
// a process that exits cleanly.
#include "toolkit/core/screenupdate.h"

#include "toolkit/core/settings.h"
#include "toolkit/platform/pages.h"

#include <allegro.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

using VNX::Error;

const int MODE_W = 320;
const int MODE_H = 240;
// A child that hangs (a wait for a retrace that never comes) is killed.
const int CHILD_SECONDS = 20;

bool SetMode()
{
    // Without xmessage on PATH an Allegro message prints instead of blocking.
    setenv("PATH", "/nonexistent", 1);
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0)
        return false;
    set_color_depth(32);
    return set_gfx_mode(GFX_AUTODETECT_WINDOWED, MODE_W, MODE_H, 0, 0) == 0;
}

int CountColor(BITMAP* b, int color)
{
    int n = 0;
    for (int y = 0; y < b->h; ++y)
        for (int x = 0; x < b->w; ++x)
            n += getpixel(b, x, y) == color;
    return n;
}

class ScreenUpdateX : public testing::Test
{
protected:
    static bool modeSet;

    static void SetUpTestSuite() { modeSet = SetMode(); }

    void SetUp() override
    {
        ASSERT_TRUE(modeSet) << "no windowed graphics mode on this display";
        clear_bitmap(screen);
    }

    void TearDown() override { VNX::useVideoMemory = false; }
};

bool ScreenUpdateX::modeSet = false;

TEST_F(ScreenUpdateX, EachMethodCreatesWhatThisDriverAllows)
{
    BITMAP* const theScreen = screen;
    ASSERT_EQ(VNX::GetVideoPages().Width(), MODE_W);

    VNX::ScreenUpdate base;
    ASSERT_EQ(base.Create(), Error::ERR_NONE);
    EXPECT_TRUE(is_same_bitmap(base.GetCanvas(), screen));
    EXPECT_EQ(base.GetCanvas()->w, MODE_W);

    VNX::DoubleBuffer doubleBuffer;
    ASSERT_EQ(doubleBuffer.Create(), Error::ERR_NONE);
    EXPECT_TRUE(is_memory_bitmap(doubleBuffer.GetCanvas()));

    VNX::DRS drs;
    ASSERT_EQ(drs.Create(), Error::ERR_NONE);
    EXPECT_TRUE(is_memory_bitmap(drs.GetCanvas()));

    // The one video page here is the visible screen, so a video back buffer
    // would show every half-drawn frame: the buffer is in memory.
    VNX::useVideoMemory = true;
    VNX::DoubleBuffer videoBuffer;
    ASSERT_EQ(videoBuffer.Create(), Error::ERR_NONE);
    EXPECT_FALSE(is_same_bitmap(videoBuffer.GetCanvas(), screen));
    EXPECT_TRUE(is_memory_bitmap(videoBuffer.GetCanvas()));

    // The second page fails; the first was given back, so it can be made
    // again, and the screen is still Allegro's own.
    VNX::PageFlipping flipping;
    EXPECT_EQ(flipping.Create(), Error::ERR_VIDEO_MEMORY);
    EXPECT_EQ(flipping.GetCanvas(), nullptr);
    EXPECT_EQ(screen, theScreen);
    BITMAP* page = create_video_bitmap(MODE_W, MODE_H);
    EXPECT_NE(page, nullptr);
    if (page)
        destroy_bitmap(page);

    VNX::TripleBuffer triple;
    EXPECT_EQ(triple.Create(), Error::ERR_TRIPLE_BUFFER);
    EXPECT_EQ(triple.GetCanvas(), nullptr);
    EXPECT_EQ(screen, theScreen);
}

TEST_F(ScreenUpdateX, DrsUpdateCopiesOnlyTheListedAreas)
{
    const int red = makecol(255, 0, 0);
    VNX::DRS drs;
    ASSERT_EQ(drs.Create(), Error::ERR_NONE);
    clear_to_color(drs.GetCanvas(), red);
    drs.Update();
    EXPECT_EQ(CountColor(screen, red), 0);

    drs.AddDirtyRect(10, 10, 40, 20);
    drs.AddDirtyRect(30, 20, 40, 20);
    drs.AddDirtyRect(300, 220, 40, 40); // partly off the screen
    drs.Update();
    EXPECT_TRUE(drs.dirtyRects.empty());
    EXPECT_EQ(CountColor(screen, red), 800 + 800 - 200 + 20 * 20);
    EXPECT_EQ(getpixel(screen, 10, 10), red);
    EXPECT_EQ(getpixel(screen, 69, 39), red);
    EXPECT_EQ(getpixel(screen, 50, 10), 0);
    EXPECT_EQ(getpixel(screen, 29, 39), 0);
    EXPECT_EQ(getpixel(screen, 319, 239), red);
}

TEST_F(ScreenUpdateX, DoubleBufferUpdateCopiesTheWholeFrame)
{
    const int blue = makecol(0, 0, 255);
    VNX::DoubleBuffer buffer;
    ASSERT_EQ(buffer.Create(), Error::ERR_NONE);
    clear_to_color(buffer.GetCanvas(), blue);
    buffer.AddDirtyRect(0, 0, 1, 1);
    buffer.Update();
    EXPECT_EQ(CountColor(screen, blue), MODE_W * MODE_H);
}

TEST_F(ScreenUpdateX, DefaultDriverDrawsStraightOntoTheScreen)
{
    const int green = makecol(0, 255, 0);
    VNX::ScreenUpdate base;
    ASSERT_EQ(base.Create(), Error::ERR_NONE);
    base.Acquire();
    rectfill(base.GetCanvas(), 5, 5, 14, 14, green);
    base.Release();
    base.Update();
    EXPECT_EQ(CountColor(screen, green), 100);
}

struct MethodCase
{
    int method;
    bool videoMemory;
    const char* ends;
};

// Run in a fresh child: pick the method, draw and show two frames, delete
// it and end the process the normal way (Allegro's atexit shutdown runs).
void RunMethodAndExit(const MethodCase& c)
{
    alarm(CHILD_SECONDS);
    if (!SetMode())
        std::_Exit(3);
    VNX::screenUpdateMethod = c.method;
    VNX::useVideoMemory = c.videoMemory;
    VNX::ScreenUpdate* method = VNX::CreateScreenUpdate();
    std::fprintf(stderr, "method: %s\n", method->GetName());
    for (int frame = 0; frame < 2; ++frame) {
        method->Acquire();
        rectfill(method->GetCanvas(), 0, 0, 20, 20, makecol(255, 255, 0));
        method->Release();
        method->AddDirtyRect(0, 0, 21, 21);
        method->Update();
    }
    delete VNX::theScreenUpdate;
    VNX::theScreenUpdate = nullptr;
    std::exit(0);
}

TEST(ScreenUpdateXDeathTest, EveryMethodEndsOnItsFallbackAndExitsCleanly)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const MethodCase cases[] = {
        {VNX::UPDATE_DOUBLE_BUFFER, false, "method: Double Buffering\n"},
        {VNX::UPDATE_PAGE_FLIPPING, false, "method: Double Buffering\n"},
        {VNX::UPDATE_PAGE_FLIPPING, true, "method: Double Buffering\n"},
        {VNX::UPDATE_TRIPLE_BUFFER, false, "method: Double Buffering\n"},
        {VNX::UPDATE_DIRTY_RECTANGLES, false, "method: Dirty Rectangle System\n"},
        {VNX::UPDATE_DIRTY_RECTANGLES, true, "method: Dirty Rectangle System\n"},
        {9, false, "method: default Allegro update driver\n"},
    };
    for (const MethodCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << " video " << c.videoMemory);
        EXPECT_EXIT(RunMethodAndExit(c), testing::ExitedWithCode(0), c.ends);
    }
}

} // namespace
