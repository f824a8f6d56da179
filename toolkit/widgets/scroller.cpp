// Scroller: construction, set-up and counts, layout of the parts, grip
// length and placement, orientation and skin set-up, focus.
#include "toolkit/widgets/scroller.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/skin.h"

#include <algorithm>

namespace VNX {

namespace {

// Arrow, track and vertical grip bitmaps stack one frame per state.
const int PART_FRAMES = 4;

int BitmapW(const Widget& w)
{
    BITMAP* b = w.GetBitmap().bmp;
    return b ? b->w : 0;
}

int BitmapH(const Widget& w)
{
    BITMAP* b = w.GetBitmap().bmp;
    return b ? b->h : 0;
}

} // namespace

Scroller::Scroller()
    : pageSize(1), orientation(Orientation::Vertical), grabOffset(0, 0),
      pressAlong(SCROLLER_NO_PRESS), pressValue(0.0), takesFocus(true)
{
    // The grip comes after the track so that it lies above it.
    Add(&back);
    Add(&decrementArrow);
    Add(&grip);
    Add(&incrementArrow);
}

Scroller::~Scroller() {}

void Scroller::Setup(int x, int y, int w, int h, int, int, int total, int visible, int position,
                     int orientation)
{
    // ScrollObject::Setup calls the virtual SetPosition, so the grip is already placed once here,
    // with the old axis. SetCounts comes last because it needs the new axis and arrow bitmaps, and
    // it clamps again: total 100, visible 20 and position 90 end at 80.
    Shape(x, y, w, h);
    ScrollObject::Setup(0.0, static_cast<double>(total), static_cast<double>(position), 1.0);
    SetOrientation(orientation);
    SetCounts(total, visible);
}

void Scroller::SetCounts(int total, int visible)
{
    // Widened before subtracting, so a negative visible cannot overflow int.
    const long long range = static_cast<long long>(total) - visible;
    SetRange(0.0, range > 0 ? static_cast<double>(range) : 0.0);
    // A shrunk range must not leave the position beyond its end.
    ScrollObject::SetPosition(position);
    // An empty list, or one that fits entirely, gets a grip as long as the track; this also avoids
    // dividing by zero.
    const double ratio = (total != 0 && visible <= total)
                             ? static_cast<double>(visible) / static_cast<double>(total)
                             : 1.0;
    // Range and position are set by now; the grip's length needs the arrows' lengths, which come
    // from their bitmaps.
    if (!ArrowsHaveBitmaps())
        return;
    // With a track of 88 and 20 of 100 entries visible, 17.6 truncates to a grip of 17. The outer
    // min lets a track shorter than SCROLLER_MIN_GRIP win.
    const int track = TrackLength();
    const int length =
        std::min(track, std::max(SCROLLER_MIN_GRIP, static_cast<int>(track * ratio)));
    if (Horizontal())
        grip.SetW(length);
    else
        grip.SetH(length);
    pageSize = visible;
    PlaceGrip();
}

void Scroller::SetPosition(double value)
{
    ScrollObject::SetPosition(value);
    PlaceGrip();
    Redraw();
}

void Scroller::SetPosition(int value)
{
    // The cast picks the double overload; without it this method would call itself forever.
    SetPosition(static_cast<double>(value));
}

bool Scroller::ArrowsHaveBitmaps() const
{
    return decrementArrow.GetBitmap().bmp && incrementArrow.GetBitmap().bmp;
}

int Scroller::DecLen() const
{
    // The frames are stacked vertically, so only a height is divided: a vertical arrow bitmap 64
    // high gives 16.
    return Horizontal() ? BitmapW(decrementArrow) : BitmapH(decrementArrow) / PART_FRAMES;
}

int Scroller::IncLen() const
{
    return Horizontal() ? BitmapW(incrementArrow) : BitmapH(incrementArrow) / PART_FRAMES;
}

int Scroller::TrackLength() const
{
    const int length = Horizontal() ? W() : H();
    return std::max(0, length - DecLen() - IncLen());
}

int Scroller::GripLength() const
{
    return Horizontal() ? grip.W() : grip.H();
}

int Scroller::Travel() const
{
    return std::max(0, TrackLength() - GripLength());
}

void Scroller::PlaceGrip()
{
    if (!ArrowsHaveBitmaps())
        return;
    const int travel = Travel();
    const double range = GetRange();
    int offset = DecLen();
    // With a leading arrow of 16, travel 71, range 80 and position 40, the offset is 16 + 35 = 51.
    // Truncation lets neighbouring positions share a pixel, so the position cannot always be read
    // back from the grip.
    if (travel > 0 && range > 0)
        offset += static_cast<int>(travel * (position - min) / range);
    if (Horizontal())
        grip.SetX(offset);
    else
        grip.SetY(offset);
}

void Scroller::Increment()
{
    // HandleEvent compares the whole-number position before and after this call, so a step stopped
    // at the end is not reported.
    ScrollObject::Increment();
    PlaceGrip();
    Redraw();
}

void Scroller::Decrement()
{
    ScrollObject::Decrement();
    PlaceGrip();
    Redraw();
}

void Scroller::SetOrientation(int value)
{
    // Picks the bitmaps for the axis before the layout, because the layout measures them. The
    // grip's place along the axis is not updated here; Setup and MsgInitSkin do that afterwards
    // through SetCounts and PlaceGrip.
    orientation = value;
    back.orientation = value;
    if (value == Orientation::Horizontal) {
        decrementArrow.SetBitmap(SCROLL_LEFT);
        incrementArrow.SetBitmap(SCROLL_RIGHT);
        grip.SetBitmap(SCROLL_HGRIP);
        back.SetBitmap(SCROLL_HBACK);
        grip.overlayBitmap = SCROLL_HGRIPOVERLAY;
    } else {
        decrementArrow.SetBitmap(SCROLL_UP);
        incrementArrow.SetBitmap(SCROLL_DOWN);
        grip.SetBitmap(SCROLL_VGRIP);
        back.SetBitmap(SCROLL_VBACK);
        grip.overlayBitmap = SCROLL_VGRIPOVERLAY;
    }
    UpdateChildGeometry();
}

// Sizes are set only when they change: every set marks the widget resized,
// and the geometry delivery that follows lays the scroller out again.
void Scroller::UpdateChildGeometry()
{
    BITMAP* track = back.GetBitmap().bmp;
    if (!track)
        return;
    const int dec = DecLen(), inc = IncLen();
    if (Horizontal()) {
        // The skin decides the thickness, whatever size Setup was given: a horizontal track bitmap
        // 64 high makes the scroller 16 high. The vertical branch takes the full width, since its
        // frames do not lie side by side.
        const int thickness = track->h / PART_FRAMES;
        if (H() != thickness)
            SetH(thickness);
        back.Shape(dec, 0, TrackLength(), H());
        decrementArrow.Shape(0, 0, dec, H());
        // Only the cross axis is set for the grip; its place and length along the track belong to
        // PlaceGrip and SetCounts.
        grip.SetY(0);
        grip.SetH(H());
        // Not left of 0: a negative place counts from the far edge.
        incrementArrow.Shape(std::max(0, W() - inc), 0, inc, H());
    } else {
        const int thickness = track->w;
        if (W() != thickness)
            SetW(thickness);
        back.Shape(0, dec, W(), TrackLength());
        decrementArrow.Shape(0, 0, W(), dec);
        grip.SetX(0);
        grip.SetW(W());
        incrementArrow.Shape(0, std::max(0, H() - inc), W(), inc);
    }
    Dialog::UpdateChildGeometry();
}

void Scroller::MsgInitSkin()
{
    Dialog::MsgInitSkin();
    decrementArrow.SetSample(-1, SAMPLE_ACTIVATE);
    incrementArrow.SetSample(-1, SAMPLE_ACTIVATE);
    SetSample(SCROLLER_SCROLL_SAMPLE, SAMPLE_SCROLL);
    decrementArrow.SetFlag(WidgetFlag::AutoRepeat | WidgetFlag::AutoSize);
    incrementArrow.SetFlag(WidgetFlag::AutoRepeat | WidgetFlag::AutoSize);
    // Selects the part bitmaps again and lays the parts out from them. PlaceGrip follows because
    // the leading arrow's length, where the track starts, may have changed.
    SetOrientation(orientation);
    PlaceGrip();
}

bool Scroller::MsgWantFocus()
{
    // The base handler still runs, but its answer is dropped: takesFocus alone decides.
    CompoundWidget::MsgWantFocus();
    return takesFocus;
}

bool Scroller::MsgWantTab()
{
    return false;
}

void Scroller::MsgGotFocus()
{
    CompoundWidget::MsgGotFocus();
    // A child that already holds the focus keeps it.
    if (!focus && takesFocus)
        SetFocus(&grip);
}

} // namespace VNX
