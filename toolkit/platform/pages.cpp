#include "toolkit/platform/pages.h"
#include "toolkit/platform/seam.h"

#include <allegro.h>

namespace VNX {

namespace {

// Allegro's screen, or NULL while no graphics driver is set: create_sub_bitmap,
// create_video_bitmap and enable_triple_buffer crash without one.
BITMAP* LiveScreen()
{
    return gfx_driver ? screen : nullptr;
}

// A video bitmap that shares memory with the visible part of the screen (on
// X11 the one video bitmap there is, a sub-bitmap of the screen at 0, 0).
bool OverlapsVisibleScreen(BITMAP* b)
{
    BITMAP* s = LiveScreen();
    if (!s || !is_same_bitmap(b, s))
        return false;
    return b->x_ofs < s->x_ofs + SCREEN_W && s->x_ofs < b->x_ofs + b->w &&
           b->y_ofs < s->y_ofs + SCREEN_H && s->y_ofs < b->y_ofs + b->h;
}

class AllegroPages : public VideoPages
{
public:
    BITMAP* Screen() override { return LiveScreen(); }
    int Width() override { return LiveScreen() ? SCREEN_W : 0; }
    int Height() override { return LiveScreen() ? SCREEN_H : 0; }

    BITMAP* MakeScreenView() override
    {
        BITMAP* s = LiveScreen();
        return s ? create_sub_bitmap(s, 0, 0, SCREEN_W, SCREEN_H) : nullptr;
    }

    BITMAP* MakeMemoryBuffer() override
    {
        return LiveScreen() ? create_bitmap(SCREEN_W, SCREEN_H) : nullptr;
    }

    // Drawing into a "back buffer" that is the visible screen would show
    // every half-drawn frame, so such a bitmap does not count as one.
    BITMAP* MakeVideoBuffer() override
    {
        BITMAP* b = MakePage();
        if (b && OverlapsVisibleScreen(b)) {
            destroy_bitmap(b);
            return nullptr;
        }
        return b;
    }

    BITMAP* MakePage() override
    {
        return LiveScreen() ? create_video_bitmap(SCREEN_W, SCREEN_H) : nullptr;
    }

    // Allegro's own screen is never ours to free; a video page carved out
    // of it is, and freeing it gives its video memory back.
    void Free(BITMAP* bitmap) override
    {
        if (bitmap && bitmap != screen)
            destroy_bitmap(bitmap);
    }

    bool ShowPage(BITMAP* page) override
    {
        return LiveScreen() && page && show_video_bitmap(page) == 0;
    }

    bool RequestPage(BITMAP* page) override
    {
        return LiveScreen() && page && request_video_bitmap(page) == 0;
    }

    bool FlipPending() override { return LiveScreen() && poll_scroll() != 0; }

    bool TripleBufferAvailable() override
    {
        if (!LiveScreen())
            return false;
        if (!(gfx_capabilities & GFX_CAN_TRIPLE_BUFFER))
            enable_triple_buffer();
        return (gfx_capabilities & GFX_CAN_TRIPLE_BUFFER) != 0;
    }

    void WaitRetrace() override
    {
        if (LiveScreen())
            ::vsync();
    }
};

AllegroPages allegroPages;
Seam<VideoPages> current(allegroPages);

} // namespace

VideoPages& GetVideoPages()
{
    return current.Get();
}

VideoPages* SetVideoPages(VideoPages* pages)
{
    return current.Set(pages);
}

} // namespace VNX
