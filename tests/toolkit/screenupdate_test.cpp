// The screen-update methods headless: through a scripted video driver for
// the fallback chain and the page-flipping paths X11 cannot take, and on
// Allegro's own driver without a graphics mode, where every method must
// fail cleanly instead of calling into a missing driver.
#include "toolkit/core/screenupdate.h"

#include "tests/support/scripted_pages.h"
#include "toolkit/core/settings.h"
#include "toolkit/platform/pages.h"

#include <allegro.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using pagestest::ScriptedPages;
using VNX::Error;

// Installs a scripted driver for one test and restores the settings the
// methods read.
class ScreenUpdateTest : public testing::Test
{
protected:
    // The fixture owns the driver, while the toolkit is only handed a raw pointer to it.
    std::unique_ptr<ScriptedPages> pages;

    void SetUp() override
    {
        set_color_depth(32);
        Use(new ScriptedPages(64, 48));
    }

    void Use(ScriptedPages* p)
    {
        // The toolkit lets go of the old driver before reset deletes it, so it never holds a
        // dangling pointer.
        VNX::SetVideoPages(nullptr);
        pages.reset(p);
        VNX::SetVideoPages(p);
    }

    void TearDown() override
    {
        // The method goes first because it frees its surfaces through the driver, which must still
        // be installed.
        delete VNX::theScreenUpdate;
        VNX::theScreenUpdate = nullptr;
        VNX::SetVideoPages(nullptr);
        pages.reset();
        VNX::useVideoMemory = false;
        VNX::vsync = false;
        VNX::screenUpdateMethod = VNX::UPDATE_DIRTY_RECTANGLES;
    }

    bool WasFreed(BITMAP* b) const
    {
        // Only addresses are compared, so a bitmap that is already freed can be looked up.
        return std::find(pages->freed.begin(), pages->freed.end(), b) != pages->freed.end();
    }
};

TEST_F(ScreenUpdateTest, NamesAndFullRedrawPerMethod)
{
    struct Row
    {
        VNX::ScreenUpdate* method;
        const char* name;
        bool fullRedraw;
    };
    VNX::ScreenUpdate base;
    VNX::DoubleBuffer doubleBuffer;
    VNX::DRS drs;
    VNX::PageFlipping flipping;
    VNX::TripleBuffer triple;
    const Row rows[] = {
        {&base, "default Allegro update driver", false},
        {&doubleBuffer, "Double Buffering", true},
        {&drs, "Dirty Rectangle System", false},
        {&flipping, "Page Flipping", true},
        {&triple, "Triple Buferring", true},
    };
    for (const Row& row : rows) {
        EXPECT_STREQ(row.method->GetName(), row.name);
        EXPECT_EQ(row.method->NeedsFullRedraw(), row.fullRedraw) << row.name;
        // Constructing a method allocates nothing; a canvas exists only after Create succeeds.
        EXPECT_EQ(row.method->GetCanvas(), nullptr) << row.name;
    }
}

struct ChainCase
{
    const char* what;
    // Value for screenUpdateMethod: 0 double buffer, 1 page flipping, 2 triple buffering, 3 dirty
    // rectangles. Any other value goes straight to the default method.
    int method;
    // How many video pages the driver can hand out before it fails.
    int videoPages;
    bool memory;
    bool triple;
    // Triple buffering is absent at first and appears once the method asks the driver to enable
    // it.
    bool tripleOnEnable;
    const char* ends;
};

TEST_F(ScreenUpdateTest, FallbackChainEndsOnTheFirstMethodThatCreates)
{
    const char* const def = "default Allegro update driver";
    // Triple buffering falls back to flipping, flipping to double buffering and that to the
    // default. With one page and no triple buffering, method 2 fails on the capability, then on
    // the second page, and ends in a memory buffer. Dirty rectangles go directly to the default.
    // Spare video pages do not help the buffered methods here, since useVideoMemory is off.
    const ChainCase cases[] = {
        {"triple buffering there", 2, 3, true, true, false, "Triple Buferring"},
        {"triple buffering once enabled", 2, 3, true, false, true, "Triple Buferring"},
        {"no triple buffering, two pages", 2, 2, true, false, false, "Page Flipping"},
        {"triple buffering but two pages", 2, 2, true, true, false, "Page Flipping"},
        {"one page, as on X11", 2, 1, true, false, false, "Double Buffering"},
        {"nothing at all", 2, 0, false, false, false, def},
        {"flipping with two pages", 1, 2, true, false, false, "Page Flipping"},
        {"flipping with one page", 1, 1, true, false, false, "Double Buffering"},
        {"double buffer", 0, 0, true, false, false, "Double Buffering"},
        {"double buffer without memory", 0, 3, false, false, false, def},
        {"dirty rectangles", 3, 0, true, false, false, "Dirty Rectangle System"},
        {"dirty rectangles without memory", 3, 3, false, false, false, def},
        {"unknown method 7", 7, 3, true, true, false, def},
        {"unknown method -1", -1, 3, true, true, false, def},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new driver per case starts the counts at zero. The previous case has deleted its
        // method by then, so nothing still refers to the old driver.
        Use(new ScriptedPages(64, 48));
        pages->videoPagesLeft = c.videoPages;
        pages->memoryAvailable = c.memory;
        pages->tripleBuffer = c.triple;
        pages->tripleBufferOnEnable = c.tripleOnEnable;
        VNX::screenUpdateMethod = c.method;
        VNX::ScreenUpdate* chosen = VNX::CreateScreenUpdate();
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen, VNX::theScreenUpdate);
        EXPECT_STREQ(chosen->GetName(), c.ends);
        // The chosen method draws somewhere unless even the screen view
        // failed; the methods given up on left nothing behind.
        EXPECT_EQ(chosen->GetCanvas() != nullptr, pages->Outstanding() > 0);
        // CreateScreenUpdate keeps a method that already exists, so the global must be cleared for
        // the next case to choose anew.
        delete VNX::theScreenUpdate;
        VNX::theScreenUpdate = nullptr;
        EXPECT_EQ(pages->Outstanding(), 0);
        // The default method frees its own view of the screen but must leave the screen itself to
        // the driver.
        EXPECT_FALSE(WasFreed(pages->Screen()));
    }
}

TEST_F(ScreenUpdateTest, ExistingMethodIsKept)
{
    // Create is not called on this object, so the canvas still being null afterwards shows it was
    // neither replaced nor set up again.
    VNX::theScreenUpdate = new VNX::DoubleBuffer;
    VNX::ScreenUpdate* existing = VNX::theScreenUpdate;
    VNX::screenUpdateMethod = VNX::UPDATE_DIRTY_RECTANGLES;
    EXPECT_EQ(VNX::CreateScreenUpdate(), existing);
    EXPECT_EQ(existing->GetCanvas(), nullptr);
}

TEST_F(ScreenUpdateTest, VideoMemoryBackBufferFallsBackToMemory)
{
    VNX::useVideoMemory = true;
    VNX::DoubleBuffer withVideo;
    EXPECT_EQ(withVideo.Create(), Error::ERR_NONE);
    // The driver starts with 3 pages and the back buffer took one of them.
    EXPECT_EQ(pages->videoPagesLeft, 2);

    // With no page left the request for video memory fails, and the buffer is made in ordinary
    // memory without reporting an error.
    pages->videoPagesLeft = 0;
    VNX::DRS withoutVideo;
    EXPECT_EQ(withoutVideo.Create(), Error::ERR_NONE);
    EXPECT_NE(withoutVideo.GetCanvas(), nullptr);

    pages->memoryAvailable = false;
    VNX::DoubleBuffer nothing;
    EXPECT_EQ(nothing.Create(), Error::ERR_MEMORY);
    EXPECT_EQ(nothing.canvas, nullptr);
}

TEST_F(ScreenUpdateTest, SecondCreateReleasesTheFirstSurfaces)
{
    VNX::DoubleBuffer buffer;
    ASSERT_EQ(buffer.Create(), Error::ERR_NONE);
    BITMAP* first = buffer.canvas;
    ASSERT_EQ(buffer.Create(), Error::ERR_NONE);
    EXPECT_TRUE(WasFreed(first));
    EXPECT_EQ(pages->Outstanding(), 1);

    // Two creates of two pages each need 4 in total if freed pages are not handed out again.
    pages->videoPagesLeft = 4;
    VNX::PageFlipping flipping;
    ASSERT_EQ(flipping.Create(), Error::ERR_NONE);
    BITMAP* old1 = flipping.page1;
    BITMAP* old2 = flipping.page2;
    ASSERT_EQ(flipping.Create(), Error::ERR_NONE);
    EXPECT_TRUE(WasFreed(old1));
    EXPECT_TRUE(WasFreed(old2));
    // One surface for the double buffer, which is still alive, and two for the new pair of pages.
    EXPECT_EQ(pages->Outstanding(), 3);
}

TEST_F(ScreenUpdateTest, PageFlippingAlternatesAndFreesOnlyItsPages)
{
    VNX::PageFlipping flipping;
    ASSERT_EQ(flipping.Create(), Error::ERR_NONE);
    BITMAP* p1 = flipping.page1;
    BITMAP* p2 = flipping.page2;
    EXPECT_EQ(flipping.GetCanvas(), p1);
    // Create already shows the first page while it is also the canvas, so the first frame is drawn
    // on the visible page.
    EXPECT_EQ(pages->shown, std::vector<BITMAP*>({p1}));
    flipping.Update();
    EXPECT_EQ(flipping.GetCanvas(), p2);
    flipping.Update();
    EXPECT_EQ(flipping.GetCanvas(), p1);
    // The first entry comes from Create. Each Update then shows the page just drawn and makes the
    // other one the canvas.
    EXPECT_EQ(pages->shown, std::vector<BITMAP*>({p1, p1, p2}));
    EXPECT_EQ(pages->retraceWaits, 0);

    flipping.Destroy();
    EXPECT_EQ(flipping.page1, nullptr);
    EXPECT_EQ(flipping.page2, nullptr);
    EXPECT_EQ(flipping.GetCanvas(), nullptr);
    // The screen is shown again before the pages go, and is not freed.
    EXPECT_EQ(pages->shown.back(), pages->Screen());
    EXPECT_EQ(pages->freed, std::vector<BITMAP*>({p1, p2}));
    EXPECT_EQ(pages->Outstanding(), 0);
    // After Destroy there is no page to show or lock, and these calls must simply return.
    flipping.Update();
    flipping.Acquire();
    flipping.Release();
}

TEST_F(ScreenUpdateTest, FailedPageFlippingHoldsNothing)
{
    // The first page is granted and the second refused, so Create has to give the first one back
    // before it fails.
    pages->videoPagesLeft = 1;
    VNX::PageFlipping flipping;
    EXPECT_EQ(flipping.Create(), Error::ERR_VIDEO_MEMORY);
    EXPECT_EQ(flipping.page1, nullptr);
    EXPECT_EQ(flipping.page2, nullptr);
    EXPECT_EQ(flipping.activePage, nullptr);
    EXPECT_EQ(pages->Outstanding(), 0);
    EXPECT_TRUE(pages->shown.empty());
}

TEST_F(ScreenUpdateTest, TripleBufferCyclesThreePagesAndWaitsForPendingFlips)
{
    pages->tripleBuffer = true;
    VNX::TripleBuffer triple;
    ASSERT_EQ(triple.Create(), Error::ERR_NONE);
    BITMAP* p[3] = {triple.page1, triple.page2, triple.page3};
    EXPECT_EQ(triple.GetCanvas(), p[0]);
    EXPECT_EQ(triple.pageIndex, 0);
    // The next two polls answer that a flip is still waiting, which makes Update poll again
    // instead of going on.
    pages->flipsPending = 2;
    const int expectIndex[] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        triple.Update();
        // The index goes up by one per update and wraps from 2 to 0.
        EXPECT_EQ(triple.pageIndex, expectIndex[i]);
        EXPECT_EQ(triple.GetCanvas(), p[expectIndex[i]]);
    }
    // Each update requests the page that was the canvas until then, before drawing moves on.
    EXPECT_EQ(pages->requested, std::vector<BITMAP*>({p[0], p[1], p[2]}));
    // Two polls found the flip pending, then one per update found it done.
    EXPECT_EQ(pages->pollCalls, 5);
    // The driver reported the capability at once, so there was no need to enable it.
    EXPECT_EQ(pages->enableCalls, 0);

    triple.Destroy();
    EXPECT_EQ(triple.page3, nullptr);
    EXPECT_EQ(triple.pageIndex, 0);
    EXPECT_EQ(pages->Outstanding(), 0);
    EXPECT_FALSE(WasFreed(pages->Screen()));
}

TEST_F(ScreenUpdateTest, TripleBufferWithoutTheCapabilityMakesNothing)
{
    VNX::TripleBuffer triple;
    EXPECT_EQ(triple.Create(), Error::ERR_TRIPLE_BUFFER);
    EXPECT_EQ(pages->enableCalls, 1);
    EXPECT_EQ(pages->Outstanding(), 0);
    // The capability is settled before any page is requested, so all 3 pages are still there.
    EXPECT_EQ(pages->videoPagesLeft, 3);

    // The same object can try again after a failure. Now the third page is refused and the two
    // already granted must be returned.
    pages->tripleBuffer = true;
    pages->videoPagesLeft = 2;
    EXPECT_EQ(triple.Create(), Error::ERR_VIDEO_MEMORY);
    EXPECT_EQ(pages->Outstanding(), 0);
}

// Fills the canvas, marks two overlapping areas and updates: only those
// pixels reach the stand-in screen, and the list is empty afterwards.
TEST_F(ScreenUpdateTest, UpdateCopiesListedAreasOrTheWholeBuffer)
{
    const int red = makecol(255, 0, 0);
    VNX::DRS drs;
    ASSERT_EQ(drs.Create(), Error::ERR_NONE);
    clear_to_color(drs.GetCanvas(), red);
    // With an empty list nothing is copied, although the whole canvas is red.
    drs.Update();
    EXPECT_EQ(getpixel(pages->Screen(), 0, 0), 0);
    drs.AddDirtyRect(4, 4, 10, 10);
    drs.AddDirtyRect(8, 8, 10, 10);
    drs.Update();
    EXPECT_TRUE(drs.dirtyRects.empty());
    int copied = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            copied += getpixel(pages->Screen(), x, y) == red;
    // The areas cover 4 to 13 and 8 to 17 on both axes. They share 8 to 13, which is 6 x 6 = 36
    // pixels counted once.
    EXPECT_EQ(copied, 100 + 100 - 36);
    EXPECT_EQ(getpixel(pages->Screen(), 17, 17), red);
    // This point lies in the box around both areas but in neither of them, so the areas are not
    // merged into one large copy.
    EXPECT_EQ(getpixel(pages->Screen(), 4, 17), 0);
    EXPECT_EQ(pages->retraceWaits, 0);

    VNX::DoubleBuffer buffer;
    ASSERT_EQ(buffer.Create(), Error::ERR_NONE);
    clear_to_color(buffer.GetCanvas(), makecol(0, 0, 255));
    VNX::vsync = true;
    // No area was added: the double buffer copies everything, after one wait for the retrace
    // because vsync is on.
    buffer.Update();
    EXPECT_EQ(pages->retraceWaits, 1);
    EXPECT_EQ(getpixel(pages->Screen(), 0, 0), makecol(0, 0, 255));
    EXPECT_EQ(getpixel(pages->Screen(), 63, 47), makecol(0, 0, 255));
}

// Allegro's own driver with no graphics mode: screen, create_sub_bitmap and
// enable_triple_buffer are not there to call.
TEST(ScreenUpdateHeadless, EveryMethodFailsCleanlyWithoutAGraphicsMode)
{
    // This test has no fixture, so Allegro's own driver is in use. If a graphics mode were set,
    // the results below would not hold, so the test stops here.
    ASSERT_EQ(gfx_driver, nullptr);
    ASSERT_FALSE(VNX::GetVideoPages().HasScreen());
    VNX::ScreenUpdate base;
    VNX::DoubleBuffer doubleBuffer;
    VNX::DRS drs;
    VNX::PageFlipping flipping;
    VNX::TripleBuffer triple;
    EXPECT_EQ(base.Create(), Error::ERR_MEMORY);
    EXPECT_EQ(doubleBuffer.Create(), Error::ERR_MEMORY);
    EXPECT_EQ(drs.Create(), Error::ERR_MEMORY);
    EXPECT_EQ(flipping.Create(), Error::ERR_VIDEO_MEMORY);
    EXPECT_EQ(triple.Create(), Error::ERR_TRIPLE_BUFFER);
    VNX::ScreenUpdate* all[] = {&base, &doubleBuffer, &drs, &flipping, &triple};
    for (VNX::ScreenUpdate* m : all) {
        EXPECT_EQ(m->GetCanvas(), nullptr) << m->GetName();
        m->Acquire();
        // An area added without a canvas must not stay in the list; the check after the loop looks
        // for it.
        m->AddDirtyRect(0, 0, 10, 10);
        m->Update();
        m->Release();
        m->Destroy();
    }
    EXPECT_TRUE(drs.dirtyRects.empty());

    for (int method : {0, 1, 2, 3, 7}) {
        VNX::screenUpdateMethod = method;
        VNX::ScreenUpdate* chosen = VNX::CreateScreenUpdate();
        EXPECT_STREQ(chosen->GetName(), "default Allegro update driver");
        EXPECT_EQ(chosen->GetCanvas(), nullptr);
        // Without this the next round would get the same method back and test nothing new.
        delete VNX::theScreenUpdate;
        VNX::theScreenUpdate = nullptr;
    }
    // No TearDown runs here to restore the setting for later tests.
    VNX::screenUpdateMethod = VNX::UPDATE_DIRTY_RECTANGLES;
}

} // namespace
