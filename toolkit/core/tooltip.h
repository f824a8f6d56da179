// Tooltip: the hint box shown near the pointer when it rests on a widget
// with a tooltip text (a widget without one shows its dialog's). Every
// dialog embeds one, hidden, and adds it to its children while it runs.
// Once per logic tick it watches the widget under the pointer: it shows
// itself after the pointer has rested tooltipDelay ms, follows the pointer
// to other widgets with a text at once, starts hiding after
// tooltipAutohideDelay ms (0: never) or when the pointer leaves for a widget
// without a text, and is dismissed by any mouse button.
#ifndef VORNIX_CORE_TOOLTIP_H
#define VORNIX_CORE_TOOLTIP_H

#include "toolkit/core/widget.h"

namespace VNX {

// Shared by every tooltip.
enum class TooltipState {
    Idle = 0,
    // Counting the ticks the pointer rests.
    Waiting = 1,
    // Visible; counting towards the automatic hiding.
    Shown = 2,
    // Still visible; delayCount counts down to the dismissal.
    Hiding = 3
};

extern TooltipState tooltipState;

// The box: text width + TOOLTIP_PAD_W, font height + TOOLTIP_PAD_H. A text
// wider than half the screen is wrapped, halving the width until the box
// is at most TOOLTIP_MAX_ASPECT times as wide as high.
const int TOOLTIP_PAD_W = 12;
const int TOOLTIP_PAD_H = 6;
const int TOOLTIP_MAX_ASPECT = 4;
// Placed this far below the pointer, or with its lower edge this far above
// it near the bottom of the screen.
const int TOOLTIP_BELOW_POINTER = 20;
const int TOOLTIP_ABOVE_POINTER = 8;

class Tooltip : public Widget
{
public:
    int delayCount;
    int autohideCount;
    Color backColor;
    Color borderColor;
    // Absolute pointer position at the last check.
    Point lastMousePos;
    // Owned copy of the text shown.
    char* text;
    // The innermost widget under the pointer; not owned.
    Widget* target;

    // Not hidden here: the dialog hides its embedded tooltip.
    Tooltip();
    ~Tooltip() override;

    void Draw(Bitmap& canvas) override;
    // Never the mouse object, so the pointer acts on what lies below.
    bool MsgWantMouse() override;
    void MsgTick() override;
    // Text colours of the skin's tooltip style where unset, the skin's
    // colours where still the construction values, and the skin's
    // transition.
    void MsgInitSkin() override;

    // Shows the target's text next to the pointer.
    virtual void Show();
    // Hides the box and starts over.
    virtual void Dismiss();
    virtual void UpdateGeometry();
    virtual void PlaceNearMouse();
    virtual void FitToText();
    virtual void SetBackColor(Color c);
    virtual void SetBorderColor(Color c);
    // A copy is kept; NULL clears; no redraw.
    virtual void SetText(const char* text);

private:
    // The construction colours, taken at the depth of the moment.
    Color initialBackColor;
    Color initialBorderColor;

    void Hiding(Widget* d, const Point& m);
};

} // namespace VNX

#endif
