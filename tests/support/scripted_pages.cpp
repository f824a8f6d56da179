/*
 * Imitates a page-flipping driver with ordinary bitmaps. What the makers create passes through
 * Keep into made, which owns it until Free or the destructor destroys it; video marks those
 * bitmaps in made that count against videoPagesLeft. Without a screen the makers return null and
 * the show and request calls fail.
 */
#include "tests/support/scripted_pages.h"

#include <allegro.h>

#include <algorithm>

namespace pagestest {

ScriptedPages::ScriptedPages(int w, int h) : screen(w > 0 && h > 0 ? create_bitmap(w, h) : nullptr)
{
    if (screen)
        clear_bitmap(screen);
}

ScriptedPages::~ScriptedPages()
{
    // A screen view is a sub-bitmap sharing the screen's pixels, so these go before the screen
    // itself.
    for (BITMAP* b : made)
        destroy_bitmap(b);
    if (screen)
        destroy_bitmap(screen);
}

int ScriptedPages::Width()
{
    return screen ? screen->w : 0;
}

int ScriptedPages::Height()
{
    return screen ? screen->h : 0;
}

BITMAP* ScriptedPages::Keep(BITMAP* bitmap)
{
    if (bitmap)
        made.push_back(bitmap);
    return bitmap;
}

BITMAP* ScriptedPages::MakeScreenView()
{
    if (!screen || !memoryAvailable)
        return nullptr;
    return Keep(create_sub_bitmap(screen, 0, 0, screen->w, screen->h));
}

BITMAP* ScriptedPages::MakeMemoryBuffer()
{
    if (!screen || !memoryAvailable)
        return nullptr;
    return Keep(create_bitmap(screen->w, screen->h));
}

BITMAP* ScriptedPages::MakeVideo()
{
    if (!screen || videoPagesLeft <= 0)
        return nullptr;
    BITMAP* page = Keep(create_bitmap(screen->w, screen->h));
    // Only a bitmap that was really created uses up room: with videoPagesLeft at 3, the fourth
    // call returns null until Free gives a page back.
    if (page) {
        --videoPagesLeft;
        video.push_back(page);
    }
    return page;
}

BITMAP* ScriptedPages::MakeVideoBuffer()
{
    return MakeVideo();
}

BITMAP* ScriptedPages::MakePage()
{
    return MakeVideo();
}

// Only what this driver made is destroyed; anything else (the screen, a
// bitmap freed twice) is recorded and left alone, so a test sees the fault
// instead of a crash.
void ScriptedPages::Free(BITMAP* bitmap)
{
    if (!bitmap)
        return;
    freed.push_back(bitmap);
    auto it = std::find(made.begin(), made.end(), bitmap);
    if (it == made.end())
        return;
    made.erase(it);
    // Memory buffers and screen views are not in video, so freeing them leaves the page count
    // alone.
    auto v = std::find(video.begin(), video.end(), bitmap);
    if (v != video.end()) {
        video.erase(v);
        ++videoPagesLeft;
    }
    destroy_bitmap(bitmap);
}

bool ScriptedPages::ShowPage(BITMAP* page)
{
    if (!screen || !page)
        return false;
    shown.push_back(page);
    return true;
}

bool ScriptedPages::RequestPage(BITMAP* page)
{
    if (!screen || !page)
        return false;
    requested.push_back(page);
    return true;
}

bool ScriptedPages::FlipPending()
{
    ++pollCalls;
    // With flipsPending at 2, three polls answer true, true, false.
    if (flipsPending <= 0)
        return false;
    --flipsPending;
    return true;
}

bool ScriptedPages::TripleBufferAvailable()
{
    if (!screen)
        return false;
    if (!tripleBuffer) {
        ++enableCalls;
        tripleBuffer = tripleBufferOnEnable;
    }
    return tripleBuffer;
}

} // namespace pagestest
