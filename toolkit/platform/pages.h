// Video pages: what the screen-update methods ask of the graphics driver
// (the visible screen, screen-sized buffers and video pages, showing and
// requesting a page, triple buffering, the vertical retrace), behind one
// small interface so that tests can script a driver that X11 cannot be.
//
// Index: VideoPages (the interface), GetVideoPages/SetVideoPages (the one in
// use; Allegro's by default). Tests script a driver of their own
// (tests/support/scripted_pages.h).
//
// Allegro on X11, measured: exactly one screen-sized video bitmap exists and
// it is the visible screen itself, triple buffering is never available and
// waiting for the retrace does nothing useful. Without a graphics mode every
// call that needs the screen is answered with "none" here, since the Allegro
// calls behind them crash without a driver.
#ifndef VORNIX_PLATFORM_PAGES_H
#define VORNIX_PLATFORM_PAGES_H

#include <vector>

struct BITMAP;

namespace VNX {

class VideoPages
{
public:
    virtual ~VideoPages() = default;

    // The visible screen, NULL while no graphics mode is set.
    virtual BITMAP* Screen() = 0;
    bool HasScreen() { return Screen() != nullptr; }
    // Size of the graphics mode; 0 x 0 without one.
    virtual int Width() = 0;
    virtual int Height() = 0;

    // Each Make* gives a screen-sized bitmap the caller frees with Free, or
    // NULL when there is no screen or no room.
    // A sub-bitmap covering the whole visible screen.
    virtual BITMAP* MakeScreenView() = 0;
    // A back buffer in system memory.
    virtual BITMAP* MakeMemoryBuffer() = 0;
    // A back buffer in video memory that is not part of the visible screen.
    virtual BITMAP* MakeVideoBuffer() = 0;
    // A video page for flipping; the first one may be the visible screen.
    virtual BITMAP* MakePage() = 0;
    virtual void Free(BITMAP* bitmap) = 0;

    // Shows the page at once (page flipping); false when the driver refused.
    virtual bool ShowPage(BITMAP* page) = 0;
    // Asks for the page to be shown at the next retrace (triple buffering).
    virtual bool RequestPage(BITMAP* page) = 0;
    // True while the last requested page is not on the screen yet.
    virtual bool FlipPending() = 0;
    // True when triple buffering can be used; the first call that finds it
    // missing tries to enable it once.
    virtual bool TripleBufferAvailable() = 0;
    virtual void WaitRetrace() = 0;
};

// The pages in use; Allegro's unless SetVideoPages gave others.
VideoPages& GetVideoPages();
// Makes pages (not owned) the ones in use, NULL for Allegro's again, and
// returns the previous ones. Screen-update objects keep the pages that were
// in use when they were constructed.
VideoPages* SetVideoPages(VideoPages* pages);

} // namespace VNX

#endif
