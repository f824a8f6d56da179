// Dialog drawing: the canvases children draw into, their clip bitmaps, the
// dirty drawing of a widget tree with its overlap propagation, and the
// redraw and state forms that reach every child.
#include "toolkit/core/dialog.h"

#include "toolkit/core/animator.h"
#include "toolkit/core/bitmap.h"
#include "toolkit/core/mouse.h"
#include "toolkit/core/screenupdate.h"

#include <algorithm>

namespace VNX {

namespace {

Dialog* AsDialog(Widget* w)
{
    return w && w->IsDialog() ? static_cast<Dialog*>(w) : nullptr;
}

// Allegro sizes pixel memory in int arithmetic; a temporary beyond this is
// not made (the widget is then not drawn).
bool TemporaryFits(long long w, long long h)
{
    return w * h * 4 <= MAX_BITMAP_BYTES;
}

} // namespace

BITMAP* Dialog::GetCanvas(Point& pos)
{
    const bool pending = TestFlag(WidgetFlag::AnimationPending);
    const bool running = animator->IsRunning();
    if (pending && !running)
        return nullptr;
    if (!pending && running) {
        pos.x -= X();
        pos.y -= Y();
        return animator->GetBitmap().bmp;
    }
    if (!parent || IsRoot())
        return theScreenUpdate ? theScreenUpdate->GetCanvas() : nullptr;
    return parent->GetCanvas(pos);
}

ClipBitmap Dialog::GetClipBitmap(Widget* w)
{
    ClipBitmap clip;
    if (!w)
        return clip;
    Point pos(w->X(), w->Y());
    BITMAP* canvas = GetCanvas(pos);
    if (!canvas || pos.x >= canvas->w || pos.y >= canvas->h)
        return clip;

    // This dialog's far edges, moved into the canvas's coordinates as pos
    // was; the canvas's own edges cut as well.
    const long long shiftX = static_cast<long long>(pos.x) - w->X();
    const long long shiftY = static_cast<long long>(pos.y) - w->Y();
    const long long right = std::min<long long>(X2() + shiftX, canvas->w);
    const long long bottom = std::min<long long>(Y2() + shiftY, canvas->h);
    const long long width = std::min<long long>(w->W(), right - pos.x);
    const long long height = std::min<long long>(w->H(), bottom - pos.y);
    if (width <= 0 || height <= 0)
        return clip;

    if (pos.x >= 0 && pos.y >= 0) {
        clip.bitmap = create_sub_bitmap(canvas, pos.x, pos.y, static_cast<int>(width),
                                        static_cast<int>(height));
        return clip;
    }

    // The widget's corner lies off the canvas: it draws into a temporary
    // of its own coordinates, holding a copy of the canvas where the two
    // meet.
    const long long sx = std::max(0, -pos.x), sy = std::max(0, -pos.y);
    if (sx >= width || sy >= height || !TemporaryFits(width, height))
        return clip;
    BITMAP* tmp = create_bitmap_ex(bitmap_color_depth(canvas), static_cast<int>(width),
                                   static_cast<int>(height));
    if (!tmp)
        return clip;
    clear_to_color(tmp, 0);
    clip.visible = Rect(static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(width - sx),
                        static_cast<int>(height - sy));
    clip.canvasPos = Point(static_cast<int>(pos.x + sx), static_cast<int>(pos.y + sy));
    blit(canvas, tmp, clip.canvasPos.x, clip.canvasPos.y, clip.visible.origin.x,
         clip.visible.origin.y, clip.visible.size.w, clip.visible.size.h);
    clip.bitmap = tmp;
    clip.canvas = canvas;
    return clip;
}

void Dialog::MsgDraw()
{
    Widget::MsgDraw();
    Broadcast(MSG_DRAW);
}

void Dialog::PropagateDirty(Widget* changed, bool all)
{
    if (!changed)
        return;
    const std::vector<Widget*> snapshot = children;
    const unsigned long long changes = childChanges;
    size_t first = 0;
    if (!all) {
        auto it = std::find(snapshot.begin(), snapshot.end(), changed);
        if (it == snapshot.end())
            return;
        first = static_cast<size_t>(it - snapshot.begin());
    }
    // A copy: changed itself is among the receivers, and adding to a list
    // while walking it would not end well.
    const RectList rects = changed->dirtyRects;
    for (size_t i = first; i < snapshot.size(); ++i) {
        Widget* r = snapshot[i];
        if (!StillChild(r, changes))
            continue;
        for (const Rect& d : rects)
            if (r->Intersects(d))
                r->Redraw(d);
    }
}

void Dialog::PropagateDirtyUp(Dialog* dialog, Widget* changed)
{
    const std::vector<Widget*> snapshot = children;
    const unsigned long long changes = childChanges;
    auto it = std::find(snapshot.begin(), snapshot.end(), dialog);
    if (it == snapshot.end())
        return;
    for (; it != snapshot.end(); ++it) {
        if (!StillChild(*it, changes))
            continue;
        if (Dialog* q = AsDialog(*it))
            q->PropagateDirty(changed, true);
    }
}

void Dialog::DrawDirty()
{
    ScreenUpdate* update = theScreenUpdate;
    const std::vector<Widget*> snapshot = children;
    const unsigned long long changes = childChanges;
    auto isChild = [this, changes](Widget* c) { return StillChild(c, changes); };

    if (!update || !update->NeedsFullRedraw()) {
        if (!IsRoot() && parent) {
            for (Widget* c : snapshot)
                if (isChild(c) && c->Dirty() && !c->Hidden())
                    parent->PropagateDirtyUp(this, c);
        }
        for (Widget* c : snapshot)
            if (isChild(c) && c->Dirty() && !c->Hidden())
                PropagateDirty(c, false);
    }

    if (update)
        update->Acquire();
    // The pointer stays off the canvas for the whole frame.
    const bool root = IsRoot();
    if (root && theMouse)
        theMouse->Hide();

    if (Dirty()) {
        MsgDraw();
        dirtyRects.clear();
    }
    for (Widget* c : snapshot) {
        if (!isChild(c))
            continue;
        if (Dialog* d = AsDialog(c))
            d->DrawDirty();
        if (!isChild(c))
            continue;
        if (c->Dirty() && !c->Hidden())
            c->MsgDraw();
        // Hidden children's rectangles are dropped too, not kept for later.
        c->dirtyRects.clear();
        c->ClearFlag(WidgetFlag::Dirty);
    }

    if (root && theMouse)
        theMouse->Show();
    if (update)
        update->Release();
    ClearFlag(WidgetFlag::Dirty);
}

void Dialog::Redraw()
{
    Widget::Redraw();
    const std::vector<Widget*> snapshot = children;
    const unsigned long long changes = childChanges;
    for (Widget* c : snapshot)
        if (StillChild(c, changes))
            c->Redraw();
}

void Dialog::Redraw(const Rect& r)
{
    Widget::Redraw(r);
    const std::vector<Widget*> snapshot = children;
    const unsigned long long changes = childChanges;
    for (Widget* c : snapshot)
        if (StillChild(c, changes))
            c->Redraw(r);
}

void Dialog::Enable()
{
    Widget::Enable();
    const std::vector<Widget*> snapshot = children;
    const unsigned long long changes = childChanges;
    for (Widget* c : snapshot)
        if (StillChild(c, changes))
            c->Enable();
}

void Dialog::Disable()
{
    Widget::Disable();
    const std::vector<Widget*> snapshot = children;
    const unsigned long long changes = childChanges;
    for (Widget* c : snapshot)
        if (StillChild(c, changes))
            c->Disable();
}

void Dialog::Hide()
{
    Widget::Hide();
    const std::vector<Widget*> snapshot = children;
    const unsigned long long changes = childChanges;
    for (Widget* c : snapshot)
        if (StillChild(c, changes))
            c->Hide();
}

void Dialog::Unhide()
{
    Widget::Unhide();
    const std::vector<Widget*> snapshot = children;
    const unsigned long long changes = childChanges;
    for (Widget* c : snapshot)
        if (StillChild(c, changes) && c != tooltipObject)
            c->Unhide();
}

} // namespace VNX
