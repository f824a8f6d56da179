// Slider: set-up, orientation and thickness, skin set-up, the grip's
// geometry shared by drawing and input, and drawing.
#include "toolkit/widgets/slider.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/skin.h"
#include "toolkit/widgets/button.h"

#include <allegro.h>

namespace VNX {

namespace {

// One frame per StateIndex in the track and grip bitmaps.
const int SLIDER_FRAMES = 4;

} // namespace

Slider::Slider()
    : backBitmap(-1), gripBitmap(-1), grabOffset(0), pressAlong(SLIDER_NO_PRESS), pressValue(0.0)
{
}

Slider::~Slider() {}

void Slider::Setup(int x, int y, int w, int h, int key, int flags, int min, int max, int position,
                   int orientation)
{
    SetRange(static_cast<double>(min), static_cast<double>(max));
    Widget::Setup(x, y, w, h, key, flags);
    Progress::SetPosition(position);
    // Last, so that the track's thickness overrides the w or h passed to Widget::Setup.
    SetOrientation(orientation);
}

void Slider::SetOrientation(int orientation)
{
    this->orientation = orientation;
    if (IsHorizontal()) {
        backBitmap = HSLIDER_BACK;
        gripBitmap = HSLIDER_GRIP;
    } else {
        backBitmap = VSLIDER_BACK;
        gripBitmap = VSLIDER_GRIP;
    }
    // The numbers must be in place by now, as the thickness is measured through backBitmap.
    ApplyThickness();
    Redraw();
}

void Slider::SetBitmaps(int back, int grip)
{
    backBitmap = back;
    gripBitmap = grip;
    ApplyThickness();
    Redraw();
}

Bitmap& Slider::TrackBitmap() const
{
    // Without a skin the result is Bitmap::null, so the code that measures the bitmap tests its
    // bmp first.
    Skin* s = GetSkin();
    return s ? s->GetBitmap(static_cast<unsigned>(backBitmap)) : Bitmap::null;
}

Bitmap& Slider::GripBitmap() const
{
    Skin* s = GetSkin();
    return s ? s->GetBitmap(static_cast<unsigned>(gripBitmap)) : Bitmap::null;
}

int Slider::Thickness() const
{
    BITMAP* track = TrackBitmap().bmp;
    if (!track)
        return 0;
    // The frames are stacked across the axis, so a horizontal track 80 pixels high gives a
    // thickness of 20; a remainder is dropped.
    return IsHorizontal() ? track->h / SLIDER_FRAMES : track->w / SLIDER_FRAMES;
}

void Slider::ApplyThickness()
{
    // Tested here because Thickness returns 0 for a missing bitmap, which would flatten the
    // widget.
    if (!TrackBitmap().bmp)
        return;
    if (IsHorizontal())
        SetH(Thickness());
    else
        SetW(Thickness());
}

void Slider::MsgResize()
{
    Widget::MsgResize();
    if (!TrackBitmap().bmp)
        return;
    int thickness = Thickness();
    // Sets the size only on a difference, so a further resize message raised by the set would end
    // here.
    if (IsHorizontal() && H() != thickness)
        SetH(thickness);
    else if (!IsHorizontal() && W() != thickness)
        SetW(thickness);
}

void Slider::MsgInitSkin()
{
    // Passing the current orientation back in chooses both bitmap numbers again, which is what
    // ends an earlier SetBitmaps, and measures the track in the present skin.
    SetOrientation(orientation);
    TakeSkinSamples({SAMPLE_GOTFOCUS, SAMPLE_LOSTFOCUS, SAMPLE_SCROLL});
    Widget::MsgInitSkin();
}

bool Slider::MsgWantFocus()
{
    return true;
}

int Slider::PageStep() const
{
    // A range of 100 gives 25, cut to 16; a range of 10 gives 2; a range of 3 gives 0, raised to 1
    // so that a page key still moves.
    int page = static_cast<int>(GetRange()) / 4;
    if (page < SLIDER_MIN_PAGE)
        return SLIDER_MIN_PAGE;
    if (page > SLIDER_MAX_PAGE)
        return SLIDER_MAX_PAGE;
    return page;
}

int Slider::GripLength(bool horizontal) const
{
    BITMAP* grip = GripBitmap().bmp;
    if (!grip)
        return 0;
    // Not divided by SLIDER_FRAMES: the grip's frames lie across the axis, so each has the
    // bitmap's full length along it.
    return horizontal ? grip->w : grip->h;
}

int Slider::Travel(bool horizontal) const
{
    // Zero or negative when the grip is as long as the track or longer; HasTravel turns those
    // cases away.
    return (horizontal ? W() : H()) - GripLength(horizontal);
}

bool Slider::HasTravel(bool horizontal) const
{
    double range = GetRange();
    // Written so that NaN counts as empty.
    return Travel(horizontal) > 0 && (range > 0.0 || range < 0.0);
}

int Slider::GripOffset(bool horizontal) const
{
    if (!HasTravel(horizontal))
        return 0;
    int travel = Travel(horizontal);
    // With a travel of 100, a range of 50 from 0 and position 10, the grip stands at 20 when
    // horizontal and at 80 when vertical, where the upper end is at the top.
    double along = horizontal ? (position - min) * travel / GetRange()
                              : (max - position) * travel / GetRange();
    // A position left outside the range by SetRange would put the grip
    // beyond the track, where none of it shows.
    if (!(along > 0.0))
        return 0;
    if (along >= travel)
        return travel;
    return static_cast<int>(along);
}

double Slider::ValueAt(bool horizontal, int along) const
{
    // Inverse of GripOffset, taking the pointer as the grip's centre. With a grip of 20, a travel
    // of 100 and a range of 50 from 0, a horizontal pointer at 30 gives 20 pixels and the value
    // 10. Callers check HasTravel first, since travel is the divisor, and clamp the result, which
    // is -2.5 for a pointer at 5.
    double pixels = along - GripLength(horizontal) / 2;
    double range = GetRange();
    int travel = Travel(horizontal);
    return horizontal ? min + pixels * range / travel : max - pixels * range / travel;
}

double Slider::ClampToRange(double value) const
{
    // The negated test also sends NaN to min, so callers can convert the result to int.
    if (!(value >= min))
        return min;
    if (value > max)
        return max;
    return value;
}

void Slider::ReportChange(int n, int old)
{
    Progress::SetPosition(n);
    // Read back instead of using n, which Progress::SetPosition may clamp. Going from 2.7 to 2
    // counts as no change, as both truncate to 2.
    int now = static_cast<int>(position);
    if (now == old)
        return;
    Redraw();
    PlaySample(SAMPLE_SCROLL);
    // Comes last, so the parent's handler finds the new position already stored.
    Report(MSG_SCROLL, now, 0);
}

void Slider::Draw(Bitmap& canvas)
{
    if (IsHorizontal())
        DrawHorizontal(canvas);
    else
        DrawVertical(canvas);
}

namespace {

// masked_blit needs one colour depth on both sides.
void BlitGrip(BITMAP* grip, BITMAP* dest, int sx, int sy, int dx, int dy, int w, int h)
{
    if (!grip || !dest || bitmap_color_depth(grip) != bitmap_color_depth(dest))
        return;
    masked_blit(grip, dest, sx, sy, dx, dy, w, h);
}

} // namespace

void Slider::DrawHorizontal(Bitmap& canvas)
{
    DrawAxis(canvas, true);
}

void Slider::DrawVertical(Bitmap& canvas)
{
    DrawAxis(canvas, false);
}

void Slider::DrawAxis(Bitmap& canvas, bool horizontal)
{
    // Read once, so the track and the grip show the same state's frame.
    int state = DrawingStateOf(*this);
    if (horizontal)
        TrackBitmap().HorizontalTile(canvas, state, 0, 0, W(), SLIDER_FRAMES, false);
    else
        TrackBitmap().VerticalTile(canvas, state, 0, 0, H(), SLIDER_FRAMES, false);
    Skin* s = GetSkin();
    if (s && s->dottedRect && HasFocus())
        canvas.DrawDottedRect(0, 0, W() - 1, H() - 1, s->color[COLOR_FONTFACE].value);
    // Drawn after the focus rectangle, so the grip covers the dots where they meet.
    BITMAP* grip = GripBitmap().bmp;
    if (!grip)
        return;
    // The grip's state frames run across the axis: stacked for a horizontal
    // slider, side by side for a vertical one; the grip is centred across.
    int gw = horizontal ? grip->w : grip->w / SLIDER_FRAMES;
    int gh = horizontal ? grip->h / SLIDER_FRAMES : grip->h;
    // Multiplied before dividing: state 2 of a vertical grip bitmap 80 wide starts at 40.
    int sx = horizontal ? 0 : state * grip->w / SLIDER_FRAMES;
    int sy = horizontal ? state * grip->h / SLIDER_FRAMES : 0;
    int dx = horizontal ? GripOffset(true) : (W() - gw) / 2;
    int dy = horizontal ? (H() - gh) / 2 : GripOffset(false);
    BlitGrip(grip, canvas.bmp, sx, sy, dx, dy, gw, gh);
}

} // namespace VNX
