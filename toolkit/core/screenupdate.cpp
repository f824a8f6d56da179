#include "toolkit/core/screenupdate.h"

#include "toolkit/core/settings.h"
#include "toolkit/platform/pages.h"

#include <allegro.h>

namespace VNX {

ScreenUpdate* theScreenUpdate = nullptr;

// ---- default driver: the canvas is a view of the screen itself

ScreenUpdate::ScreenUpdate() : canvas(nullptr), pages(GetVideoPages()) {}

ScreenUpdate::~ScreenUpdate()
{
    FreeCanvas();
}

void ScreenUpdate::FreeCanvas()
{
    if (canvas)
        pages.Free(canvas);
    canvas = nullptr;
}

// Without a graphics mode there is no screen to take a view of (Allegro's
// create_sub_bitmap would crash on it): the canvas stays NULL.
Error ScreenUpdate::Create()
{
    Destroy();
    canvas = pages.MakeScreenView();
    return canvas ? Error::ERR_NONE : Error::ERR_MEMORY;
}

void ScreenUpdate::Destroy()
{
    FreeCanvas();
}

void ScreenUpdate::Update() {}

BITMAP* ScreenUpdate::GetCanvas()
{
    return canvas;
}

void ScreenUpdate::Acquire()
{
    if (canvas)
        acquire_bitmap(canvas);
}

void ScreenUpdate::Release()
{
    if (canvas)
        release_bitmap(canvas);
}

const char* ScreenUpdate::GetName()
{
    return "default Allegro update driver";
}

bool ScreenUpdate::NeedsFullRedraw()
{
    return false;
}

void ScreenUpdate::AddDirtyRect(const Rect&) {}

void ScreenUpdate::AddDirtyRect(int x, int y, int w, int h)
{
    AddDirtyRect(Rect(x, y, w, h));
}

// ---- double buffer

// A screen-sized buffer needs a screen: without one there is nothing to
// size it by or to copy it to, so that counts as no buffer.
Error DoubleBuffer::Create()
{
    Destroy();
    if (useVideoMemory)
        canvas = pages.MakeVideoBuffer();
    if (!canvas)
        canvas = pages.MakeMemoryBuffer();
    return canvas ? Error::ERR_NONE : Error::ERR_MEMORY;
}

void DoubleBuffer::Update()
{
    BITMAP* target = pages.Screen();
    if (!canvas || !target)
        return;
    if (vsync)
        pages.WaitRetrace();
    blit(canvas, target, 0, 0, 0, 0, pages.Width(), pages.Height());
}

const char* DoubleBuffer::GetName()
{
    return "Double Buffering";
}

bool DoubleBuffer::NeedsFullRedraw()
{
    return true;
}

// ---- dirty rectangle system

DRS::~DRS()
{
    dirtyRects.clear();
}

void DRS::Update()
{
    BITMAP* target = pages.Screen();
    if (!canvas || !target) {
        dirtyRects.clear();
        return;
    }
    acquire_bitmap(target);
    while (!dirtyRects.empty()) {
        const Rect& r = dirtyRects.front();
        blit(canvas, target, r.origin.x, r.origin.y, r.origin.x, r.origin.y, r.size.w, r.size.h);
        dirtyRects.pop_front();
    }
    release_bitmap(target);
}

const char* DRS::GetName()
{
    return "Dirty Rectangle System";
}

bool DRS::NeedsFullRedraw()
{
    return false;
}

// Each band goes through the virtual call again, so a class built on this
// one sees every piece that is added.
void DRS::AddDirtyRect(const Rect& r)
{
    MergeDirtyRect(dirtyRects, r, [this](const Rect& band) { AddDirtyRect(band); });
}

Rect* DRS::FindOverlap(const Rect& r)
{
    return FindDirtyOverlap(dirtyRects, r);
}

// ---- choosing a method

namespace {

enum Step { STEP_TRIPLE, STEP_FLIP, STEP_DOUBLE, STEP_DRS, STEP_DEFAULT };

ScreenUpdate* Construct(int step)
{
    switch (step) {
    case STEP_TRIPLE:
        return new TripleBuffer;
    case STEP_FLIP:
        return new PageFlipping;
    case STEP_DOUBLE:
        return new DoubleBuffer;
    case STEP_DRS:
        return new DRS;
    default:
        return new ScreenUpdate;
    }
}

} // namespace

ScreenUpdate* CreateScreenUpdate(Error* error)
{
    if (error)
        *error = Error::ERR_NONE;
    if (theScreenUpdate)
        return theScreenUpdate;
    static const int tripleChain[] = {STEP_TRIPLE, STEP_FLIP, STEP_DOUBLE};
    static const int flipChain[] = {STEP_FLIP, STEP_DOUBLE};
    static const int doubleChain[] = {STEP_DOUBLE};
    static const int drsChain[] = {STEP_DRS};
    const int* chain = nullptr;
    int length = 0;
    switch (screenUpdateMethod) {
    case UPDATE_TRIPLE_BUFFER:
        chain = tripleChain;
        length = 3;
        break;
    case UPDATE_PAGE_FLIPPING:
        chain = flipChain;
        length = 2;
        break;
    case UPDATE_DOUBLE_BUFFER:
        chain = doubleChain;
        length = 1;
        break;
    case UPDATE_DIRTY_RECTANGLES:
        chain = drsChain;
        length = 1;
        break;
    default:
        break;
    }
    for (int i = 0; i < length; ++i) {
        theScreenUpdate = Construct(chain[i]);
        if (!theScreenUpdate->Create())
            return theScreenUpdate;
        delete theScreenUpdate;
        theScreenUpdate = nullptr;
    }
    theScreenUpdate = Construct(STEP_DEFAULT);
    Error created = theScreenUpdate->Create();
    if (error)
        *error = created;
    return theScreenUpdate;
}

} // namespace VNX
