// Widget drawing: the dirty list (Redraw and its splitting, shared with the
// screen-update DRS method through dirtyrect.h), MsgDraw with its clipping
// and transitions, and the per-tick stepping of a running transition.
#include "toolkit/core/widget.h"

#include "toolkit/core/animator.h"
#include "toolkit/core/bitmap.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/screenupdate.h"
#include "toolkit/platform/pages.h"

#include <algorithm>

namespace VNX {

Size GetScreenSize()
{
    VideoPages& pages = GetVideoPages();
    return Size(pages.Width(), pages.Height());
}

void DestroySubBitmap(BITMAP* bmp)
{
    if (bmp && is_sub_bitmap(bmp))
        destroy_bitmap(bmp);
}

ClipBitmap& ClipBitmap::operator=(ClipBitmap&& other) noexcept
{
    if (this != &other) {
        Release();
        bitmap = other.bitmap;
        canvas = other.canvas;
        visible = other.visible;
        canvasPos = other.canvasPos;
        other.bitmap = nullptr;
        other.canvas = nullptr;
    }
    return *this;
}

void ClipBitmap::Release()
{
    if (!bitmap)
        return;
    if (canvas) {
        // The canvas may still carry the clip of some earlier drawing; the
        // visible part goes back whole.
        int cx1, cy1, cx2, cy2;
        get_clip_rect(canvas, &cx1, &cy1, &cx2, &cy2);
        int clipping = get_clip_state(canvas);
        set_clip_rect(canvas, 0, 0, canvas->w - 1, canvas->h - 1);
        set_clip_state(canvas, TRUE);
        blit(bitmap, canvas, visible.origin.x, visible.origin.y, canvasPos.x, canvasPos.y,
             visible.size.w, visible.size.h);
        set_clip_rect(canvas, cx1, cy1, cx2, cy2);
        set_clip_state(canvas, clipping);
        destroy_bitmap(bitmap);
    } else {
        DestroySubBitmap(bitmap);
    }
    bitmap = nullptr;
    canvas = nullptr;
}

void Widget::Redraw()
{
    if (size.w <= 0 || size.h <= 0)
        return;
    dirtyRects.clear();
    dirtyRects.push_back(Rect(origin, size));
    SetFlag(WidgetFlag::Dirty);
}

void Widget::Redraw(const Rect& r)
{
    const Rect whole(origin, size);
    if (Dirty() && !dirtyRects.empty() && dirtyRects.front() == whole)
        return;
    if (r == whole) {
        dirtyRects.clear();
        dirtyRects.push_back(whole);
        SetFlag(WidgetFlag::Dirty);
        return;
    }

    // Clipped to the widget and the screen, in 64 bits so that far-off
    // rectangles cannot overflow on the way.
    Size screenSize = GetScreenSize();
    long long rx = r.origin.x, ry = r.origin.y;
    long long rx2 = rx + r.size.w, ry2 = ry + r.size.h;
    long long left = std::max(X(), 0), top = std::max(Y(), 0);
    long long right = std::min<long long>(X2(), screenSize.w);
    long long bottom = std::min<long long>(Y2(), screenSize.h);
    rx = std::max(rx, left);
    ry = std::max(ry, top);
    rx2 = std::min(rx2, right);
    ry2 = std::min(ry2, bottom);
    // Also drops a rectangle that came with a width or height of 0 or
    // less, which the overlap test would not catch.
    if (rx2 - rx <= 0 || ry2 - ry <= 0)
        return;
    Rect clipped(static_cast<int>(rx), static_cast<int>(ry), static_cast<int>(rx2 - rx),
                 static_cast<int>(ry2 - ry));

    if (MergeDirtyRect(dirtyRects, clipped, [this](const Rect& band) { Redraw(band); }))
        SetFlag(WidgetFlag::Dirty);
}

Rect* Widget::FindDirtyOverlap(const Rect& r)
{
    return VNX::FindDirtyOverlap(dirtyRects, r);
}

namespace {

void ClipTo(BITMAP* bmp, const Rect& r, const Point& corner)
{
    int x1 = r.origin.x - corner.x, y1 = r.origin.y - corner.y;
    set_clip_rect(bmp, x1, y1, x1 + r.size.w - 1, y1 + r.size.h - 1);
}

} // namespace

void Widget::MsgDraw()
{
    ClipBitmap clip = GetClipBitmap();
    if (clip.bitmap) {
        Bitmap canvas(clip.bitmap);
        const Point corner(X(), Y());
        while (!dirtyRects.empty()) {
            // The most recent entry first.
            Rect r = dirtyRects.back();
            ClipTo(canvas, r, corner);
            const bool pending = TestFlag(WidgetFlag::AnimationPending);
            const bool running = animator->IsRunning();
            if (pending && !running) {
                // The canvas still shows the old look: it becomes the
                // transition's first image, and the new look is drawn into
                // the animator's.
                animator->Start(canvas, animationLength);
                Bitmap next(animator->GetBitmap().bmp);
                if (next.bmp) {
                    ClipTo(next, r, corner);
                    Draw(next);
                    animator->Draw(canvas, animationType);
                }
                ClearFlag(WidgetFlag::AnimationPending);
            } else if (!pending && running) {
                animator->Draw(canvas, animationType);
            } else {
                Draw(canvas);
            }
            if (theScreenUpdate)
                theScreenUpdate->AddDirtyRect(r);
            dirtyRects.pop_back();
        }
    }
    clip.Release();
    Report(MSG_DRAW);
}

void Widget::MsgTick()
{
    if (!animator->IsRunning())
        return;
    animator->Step();
    // The root passes the rectangle to every widget that shares it, so the
    // next frame also repaints what lies above the animating widget.
    Dialog* root = parent ? parent->GetRoot() : nullptr;
    if (root)
        root->Redraw(Rect(origin, size));
}

} // namespace VNX
