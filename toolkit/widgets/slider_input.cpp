// Slider input: left press and release, drag, wheel and keys. Every change
// of the whole-number position the user makes is reported (ReportChange);
// a key or wheel turn that meets the end of the range reports nothing.
#include "toolkit/platform/input.h"
#include "toolkit/widgets/slider.h"

#include <allegro.h>

namespace VNX {

namespace {

// The shift state of the key being handled, as it was when it was queued.
bool ShiftHeld()
{
    return (KeyShifts() & KB_SHIFT_FLAG) != 0;
}

int Along(const Point& p, bool horizontal)
{
    return horizontal ? p.x : p.y;
}

} // namespace

void Slider::MsgLPress()
{
    bool horizontal = IsHorizontal();
    if (HasTravel(horizontal)) {
        int old = static_cast<int>(position);
        int along = Along(GetMousePos(), horizontal);
        int grip = GripOffset(horizontal);
        int length = GripLength(horizontal);
        double value = position;
        if (along >= grip && along < grip + length) {
            grabOffset = along - (grip + length / 2);
        } else {
            // Centres the grip on the pointer.
            value = ValueAt(horizontal, along);
            grabOffset = 0;
        }
        ReportChange(static_cast<int>(ClampToRange(value)), old);
        pressAlong = along;
        pressValue = position;
    } else {
        grabOffset = 0;
        pressAlong = SLIDER_NO_PRESS;
    }
    // Set, not toggled: a release taken by someone else (a popup) must not
    // leave the slider held after the next press and release.
    Select();
    Redraw();
    Animate();
    SetFlag(WidgetFlag::Pressed);
    Redraw();
    Widget::MsgLPress();
}

void Slider::MsgLRelease()
{
    if (TestFlag(WidgetFlag::Pressed)) {
        Deselect();
        Redraw();
        Animate();
        ClearFlag(WidgetFlag::Pressed);
    }
    pressAlong = SLIDER_NO_PRESS;
    Widget::MsgLRelease();
}

void Slider::MsgMouseMove(const Point& delta)
{
    bool horizontal = IsHorizontal();
    if (Selected() && HasTravel(horizontal)) {
        int old = static_cast<int>(position);
        int along = Along(GetMousePos(), horizontal);
        double value = along == pressAlong ? pressValue : ValueAt(horizontal, along - grabOffset);
        ReportChange(static_cast<int>(ClampToRange(value)), old);
    }
    Widget::MsgMouseMove(delta);
}

int Slider::ClampWhole(long long n) const
{
    if (n < min)
        return static_cast<int>(min);
    if (n > max)
        return static_cast<int>(max);
    return static_cast<int>(n);
}

void Slider::MsgWheel(int dz)
{
    Widget::MsgWheel(dz);
    int cur = static_cast<int>(position);
    long long n =
        IsHorizontal() ? static_cast<long long>(cur) + dz : static_cast<long long>(cur) - dz;
    ReportChange(ClampWhole(n), cur);
}

bool Slider::MsgChar(int key)
{
    Widget::MsgChar(key);
    int cur = static_cast<int>(position);
    int page = PageStep();
    int step = ShiftHeld() ? page : 1;
    bool horizontal = IsHorizontal();
    long long n;
    switch (key / 256) {
    case KEY_RIGHT:
    case KEY_LEFT:
        if (!horizontal)
            return false;
        n = static_cast<long long>(cur) + (key / 256 == KEY_RIGHT ? step : -step);
        break;
    case KEY_UP:
    case KEY_DOWN:
        if (horizontal)
            return false;
        n = static_cast<long long>(cur) + (key / 256 == KEY_UP ? step : -step);
        break;
    case KEY_HOME:
        n = static_cast<long long>(min);
        break;
    case KEY_END:
        n = static_cast<long long>(max);
        break;
    case KEY_PGUP:
        n = static_cast<long long>(cur) + page;
        break;
    case KEY_PGDN:
        n = static_cast<long long>(cur) - page;
        break;
    default:
        return false;
    }
    ReportChange(ClampWhole(n), cur);
    // Keys typed ahead are dropped: a held arrow stops when it is let go.
    // They wait in the toolkit's key queue, which Allegro's clear_keybuf
    // does not reach.
    GetInput().ClearKeys();
    return true;
}

} // namespace VNX
