// The page-flipping methods: the frame is drawn into a hidden video page
// that is then shown (PageFlipping) or requested for the next retrace
// (TripleBuffer). On X11 the only video page is the visible screen, so both
// fail to create and the chooser falls back to the double buffer.
#include "toolkit/core/screenupdate.h"

#include "toolkit/platform/pages.h"

#include <allegro.h>

namespace VNX {

// ---- page flipping

PageFlipping::PageFlipping() : page1(nullptr), page2(nullptr), activePage(nullptr), pageShown(false)
{
}

PageFlipping::~PageFlipping()
{
    FreePages();
}

Error PageFlipping::Create()
{
    Destroy();
    // Both are attempted, so a failure frees whichever one was made.
    page1 = pages.MakePage();
    page2 = pages.MakePage();
    if (!page1 || !page2) {
        Destroy();
        return Error::ERR_VIDEO_MEMORY;
    }
    activePage = page1;
    pages.ShowPage(page1);
    pageShown = true;
    return Error::ERR_NONE;
}

// Only the pages made here are freed and Allegro's screen is never
// reassigned (taking a page as the new screen makes Allegro free it twice
// at exit). A page still on display is replaced by the screen first, so the
// display never shows freed video memory.
void PageFlipping::FreePages()
{
    if (pageShown)
        pages.ShowPage(pages.Screen());
    pageShown = false;
    if (page1)
        pages.Free(page1);
    if (page2)
        pages.Free(page2);
    page1 = page2 = activePage = nullptr;
}

void PageFlipping::Destroy()
{
    FreePages();
}

void PageFlipping::Update()
{
    if (!activePage)
        return;
    pages.ShowPage(activePage);
    activePage = activePage == page1 ? page2 : page1;
}

BITMAP* PageFlipping::GetCanvas()
{
    return activePage;
}

void PageFlipping::Acquire()
{
    if (activePage)
        acquire_bitmap(activePage);
}

void PageFlipping::Release()
{
    if (activePage)
        release_bitmap(activePage);
}

const char* PageFlipping::GetName()
{
    return "Page Flipping";
}

bool PageFlipping::NeedsFullRedraw()
{
    return true;
}

// ---- triple buffering

TripleBuffer::TripleBuffer() : page3(nullptr), pageIndex(0) {}

TripleBuffer::~TripleBuffer()
{
    TripleBuffer::Destroy();
}

// The capability is checked before any page is made: without a driver
// (no graphics mode) it is simply missing.
Error TripleBuffer::Create()
{
    Destroy();
    if (!pages.TripleBufferAvailable())
        return Error::ERR_TRIPLE_BUFFER;
    page1 = pages.MakePage();
    page2 = pages.MakePage();
    page3 = pages.MakePage();
    if (!page1 || !page2 || !page3) {
        Destroy();
        return Error::ERR_VIDEO_MEMORY;
    }
    activePage = page1;
    pageIndex = 0;
    pages.ShowPage(page1);
    pageShown = true;
    return Error::ERR_NONE;
}

void TripleBuffer::Destroy()
{
    FreePages();
    if (page3)
        pages.Free(page3);
    page3 = nullptr;
    pageIndex = 0;
}

void TripleBuffer::Update()
{
    if (!activePage)
        return;
    while (pages.FlipPending()) {
    }
    pages.RequestPage(activePage);
    switch (pageIndex) {
    case 0:
        pageIndex = 1;
        activePage = page2;
        break;
    case 1:
        pageIndex = 2;
        activePage = page3;
        break;
    case 2:
        pageIndex = 0;
        activePage = page1;
        break;
    default:
        break;
    }
}

const char* TripleBuffer::GetName()
{
    return "Triple Buferring";
}

} // namespace VNX
