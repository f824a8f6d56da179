// Screen-update methods: where the toolkit draws a frame (GetCanvas) and how
// the finished frame reaches the visible screen (Update).
//
// Index:
//   ScreenUpdate   the default driver: draws straight onto the screen
//   DoubleBuffer   a screen-sized back buffer, copied whole
//   DRS            the same buffer, only the areas reported dirty copied
//   PageFlipping   two video pages shown in turn
//   TripleBuffer   three video pages, each requested for the next retrace
//   CreateScreenUpdate, theScreenUpdate: the fallback chain and its result
//
// All of them reach the driver through the video pages in use when they are
// constructed (toolkit/platform/pages.h). Methods that need full frames
// (NeedsFullRedraw) get the whole widget tree redrawn every tick.
#ifndef VORNIX_CORE_SCREENUPDATE_H
#define VORNIX_CORE_SCREENUPDATE_H

#include "toolkit/core/dirtyrect.h"
#include "toolkit/core/error.h"
#include "toolkit/core/geometry.h"

struct BITMAP;

namespace VNX {

class VideoPages;

// The values of the setting screenUpdateMethod.
enum ScreenUpdateMethod {
    UPDATE_DOUBLE_BUFFER = 0,
    UPDATE_PAGE_FLIPPING = 1,
    UPDATE_TRIPLE_BUFFER = 2,
    UPDATE_DIRTY_RECTANGLES = 3
};

class ScreenUpdate
{
public:
    // Everything is drawn into it; NULL before Create, after Destroy and
    // for the page-flipping methods, which draw into their pages.
    BITMAP* canvas;

    ScreenUpdate();
    virtual ~ScreenUpdate();
    ScreenUpdate(const ScreenUpdate&) = delete;
    ScreenUpdate& operator=(const ScreenUpdate&) = delete;

    // Releases what an earlier Create made, then makes the drawing surfaces
    // for the current graphics mode: ERR_NONE, ERR_MEMORY, ERR_VIDEO_MEMORY
    // or ERR_TRIPLE_BUFFER.
    virtual Error Create();
    virtual void Destroy();
    virtual void Update();
    virtual BITMAP* GetCanvas();
    // acquire_bitmap/release_bitmap on the canvas; nothing without one.
    virtual void Acquire();
    virtual void Release();
    virtual const char* GetName();
    virtual bool NeedsFullRedraw();
    // r, in screen coordinates, was drawn and must reach the screen.
    virtual void AddDirtyRect(const Rect& r);
    void AddDirtyRect(int x, int y, int w, int h);

protected:
    VideoPages& pages;

    void FreeCanvas();
};

class DoubleBuffer : public ScreenUpdate
{
public:
    // The buffer is in video memory when useVideoMemory is on and the driver
    // has a video bitmap apart from the visible screen, else in system
    // memory. Its contents are not cleared.
    Error Create() override;
    // Waits for the retrace first when the setting vsync is on.
    void Update() override;
    const char* GetName() override;
    bool NeedsFullRedraw() override;
};

class DRS : public DoubleBuffer
{
public:
    // Screen rectangles drawn since the last Update, no two overlapping.
    RectList dirtyRects;

    ~DRS() override;
    // Copies each listed area to the screen once and empties the list.
    void Update() override;
    const char* GetName() override;
    bool NeedsFullRedraw() override;
    void AddDirtyRect(const Rect& r) override;
    using ScreenUpdate::AddDirtyRect;

    // The first entry that overlaps r, or NULL.
    Rect* FindOverlap(const Rect& r);
};

class PageFlipping : public ScreenUpdate
{
public:
    BITMAP* page1;
    BITMAP* page2;
    // The page being drawn into.
    BITMAP* activePage;

    PageFlipping();
    // Releases the pages.
    ~PageFlipping() override;
    Error Create() override;
    // Frees the pages this method made (the screen is left alone), showing
    // the screen again first when one of them was shown.
    void Destroy() override;
    void Update() override;
    BITMAP* GetCanvas() override;
    void Acquire() override;
    void Release() override;
    const char* GetName() override;
    bool NeedsFullRedraw() override;

protected:
    // A page has been shown since Create.
    bool pageShown;

    void FreePages();
};

class TripleBuffer : public PageFlipping
{
public:
    BITMAP* page3;
    // The active page: 0 page1, 1 page2, 2 page3.
    int pageIndex;

    TripleBuffer();
    ~TripleBuffer() override;
    Error Create() override;
    void Destroy() override;
    void Update() override;
    const char* GetName() override;
};

// The method in use while a root dialog runs; NULL when none exists.
extern ScreenUpdate* theScreenUpdate;

// Unless theScreenUpdate exists, walks the fallback chain of the method the
// setting screenUpdateMethod names: each class is constructed, stored in
// theScreenUpdate and created; on an error it is deleted and the next one
// tried. The chain ends with the default driver, kept whatever its Create
// gave; what that Create answered goes to *error when error is given (an
// existing method, or a method of the chain that was created, gives
// ERR_NONE). Returns theScreenUpdate.
//   2 TripleBuffer, PageFlipping, DoubleBuffer, default
//   1 PageFlipping, DoubleBuffer, default
//   0 DoubleBuffer, default
//   3 DRS, default
//   any other value: default
ScreenUpdate* CreateScreenUpdate(Error* error = nullptr);

} // namespace VNX

#endif
