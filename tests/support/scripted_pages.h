// A video-page driver for headless tests, made of memory bitmaps (see
// toolkit/platform/pages.h for the interface it scripts).
#ifndef CARSETUP_TESTS_SUPPORT_SCRIPTED_PAGES_H
#define CARSETUP_TESTS_SUPPORT_SCRIPTED_PAGES_H
#include "toolkit/platform/pages.h"

#include <vector>

struct BITMAP;

namespace pagestest {

// A driver made of memory bitmaps whose answers the test sets: how many
// video pages fit, whether memory buffers can be had, whether triple
// buffering is there or appears once enabled, how long a flip stays
// pending. It records what was shown, requested and freed.
class ScriptedPages : public VNX::VideoPages
{
public:
    // The screen is a w x h memory bitmap of the current colour depth; w or
    // h below 1 gives a driver without a screen.
    ScriptedPages(int w, int h);
    // Destroys the screen and every bitmap made and not freed.
    ~ScriptedPages() override;
    ScriptedPages(const ScriptedPages&) = delete;
    ScriptedPages& operator=(const ScriptedPages&) = delete;

    // Video bitmaps (pages and video buffers) that can still be made; a
    // freed one gives its room back.
    int videoPagesLeft = 3;
    bool memoryAvailable = true;
    bool tripleBuffer = false;
    bool tripleBufferOnEnable = false;
    // FlipPending answers true this many more times.
    int flipsPending = 0;

    std::vector<BITMAP*> shown;
    std::vector<BITMAP*> requested;
    std::vector<BITMAP*> freed;
    int enableCalls = 0;
    int retraceWaits = 0;
    int pollCalls = 0;

    // Bitmaps made and not freed yet.
    int Outstanding() const { return static_cast<int>(made.size()); }

    BITMAP* Screen() override { return screen; }
    int Width() override;
    int Height() override;
    BITMAP* MakeScreenView() override;
    BITMAP* MakeMemoryBuffer() override;
    BITMAP* MakeVideoBuffer() override;
    BITMAP* MakePage() override;
    void Free(BITMAP* bitmap) override;
    bool ShowPage(BITMAP* page) override;
    bool RequestPage(BITMAP* page) override;
    bool FlipPending() override;
    bool TripleBufferAvailable() override;
    void WaitRetrace() override { ++retraceWaits; }

private:
    BITMAP* screen;
    std::vector<BITMAP*> made;
    std::vector<BITMAP*> video;

    BITMAP* Keep(BITMAP* bitmap);
    BITMAP* MakeVideo();
};

} // namespace pagestest

#endif
