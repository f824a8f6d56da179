// Slider: a progress bar that the user changes with the mouse, the wheel
// and the keyboard, reporting every change of its whole-number position to
// its parent as MSG_SCROLL (position, 0). Positions set by program calls
// are never reported.
//
//   Set-up, orientation, thickness, skin, drawing ...... slider.cpp
//   Press, release, drag, wheel, keys .................. slider_input.cpp
//
// Skin bitmaps: a track and a grip, HSLIDER_BACK / HSLIDER_GRIP when
// horizontal, VSLIDER_BACK / VSLIDER_GRIP otherwise, four frames each (one
// per StateIndex), one above the other for the horizontal pair and side by
// side for the vertical one. The thickness is one track frame; the owner's
// other dimension is the length. A horizontal slider has its lower end on
// the left, a vertical one its upper end at the top.
//
// The grip travels over the length less the grip's own; a range of 0 or a
// track no longer than the grip leaves no travel: the grip is drawn at the
// start and the mouse does not change the value (keys and the wheel still
// work).
#ifndef VORNIX_WIDGETS_SLIDER_H
#define VORNIX_WIDGETS_SLIDER_H

#include "toolkit/widgets/progress.h"

#include <climits>

namespace VNX {

// Page steps of the keys: a quarter of the range, within these bounds.
const int SLIDER_MIN_PAGE = 1;
const int SLIDER_MAX_PAGE = 16;
// Slider::pressAlong outside a hold.
const int SLIDER_NO_PRESS = INT_MIN;

class Slider : public Progress
{
public:
    // Skin bitmap numbers of the track and the grip.
    int backBitmap;
    int gripBitmap;
    // Where the pointer held the grip, from the grip's centre along the
    // axis; set by every left press.
    int grabOffset;
    // The pointer along the axis at the last left press and the position
    // the press left. A drag back to that coordinate gives that position
    // again: the mapping from pointer to value truncates, so mapping the
    // grip's own place back would lose up to one step.
    int pressAlong;
    double pressValue;

    Slider();
    ~Slider() override;

    void Draw(Bitmap& canvas) override;
    bool MsgChar(int key) override;
    bool MsgWantFocus() override;
    void MsgWheel(int dz) override;
    void MsgLPress() override;
    void MsgLRelease() override;
    // Whatever size the owner gives, the thickness follows the skin.
    void MsgResize() override;
    void MsgMouseMove(const Point& delta) override;
    void MsgInitSkin() override;
    // Bitmaps and thickness by orientation; the widget's own bitmap index
    // is not used.
    void SetOrientation(int orientation) override;

    using Progress::Setup;
    // SetRange, Widget::Setup, Progress::SetPosition (clamped to the new
    // range), SetOrientation: a horizontal slider's height becomes the
    // track frame's.
    void Setup(int x, int y, int w, int h, int key, int flags, int min, int max, int position,
               int orientation);
    // Explicit track and grip bitmaps until the next skin set-up.
    void SetBitmaps(int back, int grip);
    // The drawing of one orientation, whatever the field says.
    void DrawHorizontal(Bitmap& canvas);
    void DrawVertical(Bitmap& canvas);
    // A quarter of the range, within SLIDER_MIN_PAGE .. SLIDER_MAX_PAGE.
    int PageStep() const;

protected:
    // Track, focus rectangle and grip along one axis.
    void DrawAxis(Bitmap& canvas, bool horizontal);
    Bitmap& TrackBitmap() const;
    Bitmap& GripBitmap() const;
    // One track frame across the axis; 0 without the bitmap.
    int Thickness() const;
    // Sets the thickness from the track bitmap; a skin without it changes
    // nothing.
    void ApplyThickness();
    // The grip frame's length along the axis of the given orientation.
    int GripLength(bool horizontal) const;
    // How far the grip moves: the length less the grip's.
    int Travel(bool horizontal) const;
    // The mouse can change the value only with some travel and a range
    // that is not empty.
    bool HasTravel(bool horizontal) const;
    // The grip's near edge along the axis, within 0 .. Travel; 0 without
    // travel.
    int GripOffset(bool horizontal) const;
    // The value for a pointer coordinate along the axis, before clamping.
    double ValueAt(bool horizontal, int along) const;
    // value held to min .. max.
    double ClampToRange(double value) const;
    // A whole-number step result held to (int)min .. (int)max.
    int ClampWhole(long long n) const;
    // Sets n; when the whole-number position then differs from old, the
    // redraw, the scroll sound and the MSG_SCROLL report.
    void ReportChange(int n, int old);
};

} // namespace VNX

#endif
