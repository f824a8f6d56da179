// Tooltip: the tick machine, showing and dismissing, the box's size and
// place, and its drawing.
#include "toolkit/core/tooltip.h"

#include "toolkit/core/dialog.h"
#include "toolkit/core/font.h"
#include "toolkit/core/mouse.h"
#include "toolkit/core/settings.h"
#include "toolkit/core/skin.h"

#include <algorithm>
#include <cstring>

namespace VNX {

// Runs a hint box as a state machine stepped by MsgTick. Each tick compares the widget under the
// pointer with target, and the state decides whether to wait, show, keep or hide the box. Show
// copies the target's text, sizes the box and then places it, while Dismiss hides it and returns
// to Idle. The state is one global, but the counters, target and pointer position belong to each
// box.
TooltipState tooltipState = TooltipState::Idle;

namespace {

// The construction background, a pale yellow.
const int DEFAULT_BACK_R = 255;
const int DEFAULT_BACK_G = 255;
const int DEFAULT_BACK_B = 192;

bool HasText(const Widget* w)
{
    return w && w->GetTooltipText();
}

} // namespace

Tooltip::Tooltip()
    : delayCount(0), autohideCount(0),
      backColor(makecol(DEFAULT_BACK_R, DEFAULT_BACK_G, DEFAULT_BACK_B)), borderColor(Color::black),
      lastMousePos(-1, -1), text(nullptr), target(nullptr)
{
    // Kept so that MsgInitSkin can tell an untouched colour from a chosen one; a colour set to the
    // same value as the default still counts as untouched.
    initialBackColor = backColor;
    initialBorderColor = borderColor;
}

Tooltip::~Tooltip()
{
    delete[] text;
    text = nullptr;
}

bool Tooltip::MsgWantMouse()
{
    Widget::MsgWantMouse();
    return false;
}

void Tooltip::MsgTick()
{
    Widget::MsgTick();
    // Outside a running dialog there is no pointer to watch.
    if (!parent || !theMouse)
        return;
    Widget* d = parent->DeepMouseObject();
    const Point m = theMouse->position;
    const int delayTicks = MsToTicks(tooltipDelay);
    const int autohideTicks = MsToTicks(tooltipAutohideDelay);

    switch (tooltipState) {
    case TooltipState::Idle:
        // Only a change of widget starts the wait. Dismiss leaves target on the widget under the
        // pointer, so the box does not return until the pointer has moved to another one.
        if (d != target) {
            target = d;
            if (HasText(d)) {
                tooltipState = TooltipState::Waiting;
                delayCount = 0;
                lastMousePos = m;
            }
        }
        break;
    case TooltipState::Waiting:
        // Changing widgets does not restart the count, only movement does. Over a widget without
        // text the count runs on and the state stays Waiting.
        target = d;
        if (m == lastMousePos) {
            ++delayCount;
            if (delayCount >= delayTicks && HasText(target)) {
                Show();
                tooltipState = TooltipState::Shown;
                autohideCount = 0;
            }
        } else {
            lastMousePos = m;
            delayCount = 0;
        }
        break;
    case TooltipState::Shown:
        if (tooltipAutohideDelay > 0) {
            ++autohideCount;
            if (autohideCount >= autohideTicks) {
                // delayCount keeps the value it reached while waiting and becomes the countdown:
                // at 30, the box goes on the 30th tick spent in Hiding.
                tooltipState = TooltipState::Hiding;
                autohideCount = 0;
            }
        }
        // Checked after the automatic hiding, so reaching another widget with a text on that same
        // tick returns the state to Shown.
        if (d != target) {
            target = d;
            lastMousePos = m;
            if (!HasText(d)) {
                tooltipState = TooltipState::Hiding;
            } else {
                Show();
                autohideCount = 0;
                tooltipState = TooltipState::Shown;
            }
        }
        break;
    case TooltipState::Hiding:
        Hiding(d, m);
        break;
    }

    // A click between two polls is a press too, though no button is down
    // by now.
    if (!Hidden() && (theMouse->buttons != 0 || mousePressMask != 0))
        Dismiss();
}

// A different widget with a text takes the box over at once, any other change of widget dismisses
// it, and an unchanged one lets the countdown run.
void Tooltip::Hiding(Widget* d, const Point& m)
{
    lastMousePos = m;
    if (d && d != target && HasText(d)) {
        target = d;
        Show();
        tooltipState = TooltipState::Shown;
        autohideCount = 0;
    } else if (d != target) {
        Dismiss();
        target = d;
    } else if (--delayCount <= 0) {
        Dismiss();
        target = d;
    }
}

void Tooltip::Show()
{
    if (!HasText(target))
        return;
    // The text comes first because the geometry is measured from it.
    SetText(target->GetTooltipText());
    UpdateGeometry();
    if (parent) {
        if (Hidden())
            parent->BringToTop(this);
        else
            parent->Redraw();
    }
    Unhide();
    Animate();
}

void Tooltip::Dismiss()
{
    delayCount = 0;
    Hide();
    StopAnimation();
    tooltipState = TooltipState::Idle;
    if (parent) {
        parent->Redraw();
        target = parent->DeepMouseObject();
    } else {
        target = nullptr;
    }
}

void Tooltip::UpdateGeometry()
{
    // Size before place: PlaceNearMouse reads W() and H().
    FitToText();
    PlaceNearMouse();
}

void Tooltip::FitToText()
{
    Font* f = GetFont(STATE_NORMAL);
    if (!f)
        return;
    const char* t = text ? text : "";
    int w = f->GUITextLength(t) + TOOLTIP_PAD_W;
    int h = f->TextHeight() + TOOLTIP_PAD_H;
    if (w > GetScreenSize().w / 2) {
        // Each round halves the width, so the box ends up no more than a
        // few times as wide as high (h is at least the padding).
        do {
            // With a font height of 10, a width of 406 and 3 lines give a height of 36 and a ratio
            // of 11, so it halves again; 203 with 5 lines gives 56 and a ratio of 3, which ends
            // the loop. The division drops fractions, so 4.9 passes as 4.
            w /= 2;
            int lines = f->CountLines(t, w - TOOLTIP_PAD_W);
            h = f->TextHeight() * lines + TOOLTIP_PAD_H;
        } while (h > 0 && w / h > TOOLTIP_MAX_ASPECT);
    }
    Resize(w, h, false);
}

void Tooltip::PlaceNearMouse()
{
    // The two rules compare with the screen, so they work on the absolute
    // position; the result is then made relative to the parent's origin and
    // kept at 0 or more (a negative value would count from the far edge).
    const Size screenSize = GetScreenSize();
    int ax = lastMousePos.x;
    if (ax + W() >= screenSize.w)
        ax = screenSize.w - W();
    int ay = lastMousePos.y + TOOLTIP_BELOW_POINTER;
    // On a screen 480 high with the pointer at 450, a box 26 high would reach 496, so it goes to
    // 416 and ends 8 above the pointer.
    if (ay + H() >= screenSize.h)
        ay = lastMousePos.y - H() - TOOLTIP_ABOVE_POINTER;
    Point offset = parent && parent != static_cast<Widget*>(this) ? parent->GetOffset() : Point();
    Place(std::max(ax - offset.x, 0), std::max(ay - offset.y, 0), false);
}

void Tooltip::Draw(Bitmap& canvas)
{
    BITMAP* b = canvas;
    if (!b)
        return;
    clear_to_color(b, backColor);
    rect(b, 0, 0, W() - 1, H() - 1, borderColor);
    Font* f = GetFont(STATE_NORMAL);
    if (f && text)
        f->DrawTextBox(canvas, text, fontColor[STATE_NORMAL], shadowColor[STATE_NORMAL], -1, 0, 0,
                       W(), H(), ALIGN_CENTRE, VALIGN_CENTRE);
}

void Tooltip::MsgInitSkin()
{
    Widget::MsgInitSkin();
    if (!skin)
        return;
    // -1 marks an unset font colour. The shadow is replaced only together with it, so a state with
    // its own font colour keeps its shadow too.
    for (int s = 0; s < STATE_COUNT; ++s)
        if (fontColor[s] == -1)
            SetFontColor(skin->styleColor[STYLE_TOOLTIP][s], skin->styleShadow[STYLE_TOOLTIP][s],
                         s);
    if (backColor == initialBackColor)
        SetBackColor(skin->tooltipBackColor);
    if (borderColor == initialBorderColor)
        SetBorderColor(skin->tooltipBorderColor);
    SetAnimationProperties(skin->tooltipAnimationLength, skin->tooltipAnimationType);
}

void Tooltip::SetBackColor(Color c)
{
    backColor = c;
    Redraw();
}

void Tooltip::SetBorderColor(Color c)
{
    borderColor = c;
    Redraw();
}

void Tooltip::SetText(const char* newText)
{
    // Copied before the old text is freed, so newText may point into the current text. ustrsizez
    // counts bytes including the terminator, whatever the encoding.
    char* copy = nullptr;
    if (newText) {
        int bytes = ustrsizez(newText);
        copy = new char[bytes];
        std::memcpy(copy, newText, bytes);
    }
    delete[] text;
    text = copy;
}

} // namespace VNX
