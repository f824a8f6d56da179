// Scroller: the scroll bar, a track (ScrollBack), two arrows (ArrowButton)
// and a grip (ScrollButton) over a value range from 0 to the number of
// entries that do not fit. Every change the user makes (arrows, track,
// grip drag and keys, wheel) is reported to the parent as MSG_SCROLL with
// the whole-number position; program calls report nothing. Every report of
// the parts is passed on to the parent as well.
//
//   Set-up, counts, layout, grip placement, skin ..... scroller.cpp
//   The event table: arrows, track, drag, keys, wheel . scroller_events.cpp
//   The parts: track, arrows, grip .................... scrollparts.cpp
//
// Measures: decLen and incLen are the arrows' lengths along the axis, taken
// from their skin bitmaps (one frame of four stacked ones when vertical);
// the track runs between them. The grip is at least SCROLLER_MIN_GRIP long
// but never longer than the track; when the track leaves the grip no room
// to travel, or the range is empty, the grip sits at the track's start and
// dragging changes nothing (keys and the wheel still do).
//
// Focus: the arrows and the track never take the focus. A click on them
// gives it to the scroller (however the pointer got there), which hands it
// to its grip, so the keys keep working on a scroller of its own; an owner
// that keeps the keyboard for itself (a list box) calls
// SetTakesFocus(false), and then the focus climbs past the scroller to the
// owner.
#ifndef VORNIX_WIDGETS_SCROLLER_H
#define VORNIX_WIDGETS_SCROLLER_H

#include "toolkit/widgets/button.h"
#include "toolkit/widgets/compoundwidget.h"
#include "toolkit/widgets/scrollobject.h"

#include <climits>

namespace VNX {

// The shortest grip, in pixels (shorter only when the track is).
const int SCROLLER_MIN_GRIP = 10;
// A held track pages by this share of the range per tick, at least 1.
const double SCROLLER_PAGE_SHARE = 0.01;
// The skin sample the scroller plays when its position changes.
const int SCROLLER_SCROLL_SAMPLE = 6;
// Scroller::pressAlong outside a drag.
const int SCROLLER_NO_PRESS = INT_MIN;
// The a of the grip's MSG_SCROLL for a step of a drag; for a key it is the
// key's scancode.
const int GRIP_DRAG_STEP = -1;

class ScrollBack : public Widget
{
public:
    // Copied here by the scroller; the track does not read it.
    int orientation;

    ScrollBack();
    ~ScrollBack() override;

    void Draw(Bitmap& canvas) override;
    void MsgLostMouse() override;
    void MsgLPress() override;
    void MsgLRelease() override;
    // While held with the pointer on it: MSG_ACTIVATE to the parent, once
    // per tick.
    void MsgTick() override;
};

class ArrowButton : public Button
{
public:
    ~ArrowButton() override;

    // False: a click on an arrow leaves the focus to the scroller.
    bool MsgWantFocus() override;
    bool MsgWantTab() override;
};

class ScrollButton : public Button
{
public:
    // Drawn centred on the grip, one frame per state.
    int overlayBitmap;
    // A left press on the grip began a drag that has not ended (the left
    // button is still held); a key press also selects the grip, but only
    // this flag drags. It lasts while the pointer is off the grip.
    bool dragging;
    // The pointer's screen position at the last drag step.
    Point dragPointer;

    ScrollButton();
    ~ScrollButton() override;

    void SetOverlayBitmap(int bitmapIndex) { overlayBitmap = bitmapIndex; }

    void MsgEnd() override;
    void Draw(Bitmap& canvas) override;
    bool MsgChar(int key) override;
    bool MsgWantFocus() override;
    void MsgLPress() override;
    void MsgLRelease() override;
    void MsgMouseMove(const Point& delta) override;
    void MsgTick() override;
    bool MsgWantTab() override;

private:
    void DragStep();
};

class Scroller : public CompoundWidget, public ScrollObject
{
public:
    ScrollBack back;
    ArrowButton decrementArrow;
    ArrowButton incrementArrow;
    ScrollButton grip;
    int pageSize;
    int orientation;
    // The pointer's offset from the grip's centre at the press.
    Point grabOffset;
    // The pointer along the axis (relative to the scroller) at the press
    // on the grip, and the position then: a drag back to that coordinate
    // gives that position again, although placing the grip truncated.
    int pressAlong;
    double pressValue;
    // See the header comment; true by default.
    bool takesFocus;

    Scroller();
    ~Scroller() override;

    // Shape; range 0 .. total and the position clamped into it; orientation;
    // SetCounts. key and flags are ignored.
    void Setup(int x, int y, int w, int h, int key, int flags, int total, int visible, int position,
               int orientation);
    // Range 0 .. max(0, total - visible), the position clamped into it,
    // grip length and page size (visible), grip placed.
    void SetCounts(int total, int visible);
    using CompoundWidget::Setup;
    using ScrollObject::Setup;
    // Clamped; the grip follows; no report. Both forms do the same.
    void SetPosition(int value);
    void SetPosition(double value) override;
    int GetPageSize() const { return pageSize; }
    void PlaceGrip();
    void SetTakesFocus(bool on) { takesFocus = on; }

    virtual void SetOrientation(int orientation);
    virtual int GetOrientation() const { return orientation; }
    // The range's step, then the grip placed and redrawn; no report.
    void Increment() override;
    void Decrement() override;

    void MsgInitSkin() override;
    bool MsgWantFocus() override;
    bool MsgWantTab() override;
    // Hands the focus to the grip when nothing inside had it before.
    void MsgGotFocus() override;
    void UpdateChildGeometry() override;
    void HandleEvent(Widget* sender, int msg, int a, int b) override;

    // Measures along the axis; 0 for an arrow without its bitmap.
    int DecLen() const;
    int IncLen() const;
    // The length between the arrows, at least 0.
    int TrackLength() const;
    int GripLength() const;
    // How far the grip can move: track less grip, at least 0.
    int Travel() const;

private:
    bool Horizontal() const { return orientation == Orientation::Horizontal; }
    bool ArrowsHaveBitmaps() const;
    // Clamps v, truncates it; when the whole number differs from the old
    // position: set, grip placed, redrawn, sound and report.
    void Apply(double v);
    // The grip's report: a is GRIP_DRAG_STEP or a key's scancode.
    void GripScroll(int a);
    void FollowDrag();
    void TrackPage();
    void ReportPosition();
    void TakeFocusOnClick();
};

} // namespace VNX

#endif
