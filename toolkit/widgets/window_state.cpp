// Window states: roll-up, maximise and automatic roll-up; the look of
// icons, title and frames by focus and mouse; the window's reports.
#include "toolkit/widgets/window.h"

#include "toolkit/core/screenupdate.h"
#include "toolkit/core/skin.h"

namespace VNX {

// Switches a window between normal, rolled up and maximised, and keeps its icons, title and frame
// strips in step with focus and mouse. Icon activations and title-bar double clicks arrive in
// HandleEvent and end in one of the two toggles, while gaining or losing the mouse drives
// automatic roll-up. Both toggles store the normal geometry in the same savedRect, so each returns
// early while the other state is set.
void Window::SetTitleEnabled(bool on)
{
    if (on)
        title.Enable();
    else
        title.Disable();
}

void Window::UpdateIconState()
{
    const bool focused = HasFocusDeep();
    WinIcon* icons[] = {&iconMax, &iconMin, &iconExit};
    for (WinIcon* icon : icons) {
        if (focused)
            icon->Enable();
        else
            icon->Disable();
    }
    SetTitleEnabled(focused);
    // Without the Resizable flag only the exit icon stays visible, so the icons that trigger the
    // two toggles can't be clicked.
    if (TestFlag(WidgetFlag::Resizable)) {
        iconMax.Unhide();
        iconMin.Unhide();
    } else {
        iconMax.Hide();
        iconMin.Hide();
    }
}

// Called after a roll-up toggle: with the mouse still over the window the icons keep their state,
// so the one just clicked stays usable.
void Window::DisableIconsUnlessMouse()
{
    if (HasMouseDeep())
        return;
    iconExit.Disable();
    if (TestFlag(WidgetFlag::Resizable)) {
        iconMin.Disable();
        iconMax.Disable();
    }
}

void Window::ToggleRollUp()
{
    if (IsMaximized())
        return;
    if (!IsRolledUp()) {
        savedRect = Rect(relativePos.x, relativePos.y, W(), H());
        windowState |= WindowState::RolledUp;
        Dialog::Remove(clientArea);
        // Only the strips remain: with heights of 4, 20 and 4, a window 200 high shrinks to 28,
        // and savedRect keeps the 200 for unrolling.
        Resize(W(), TopHeight() + GripHeight() + BottomHeight());
        if (parent)
            parent->Redraw();
        SetIconSounds(SAMPLE_ACTIVATE, SAMPLE_OPEN);
    } else {
        windowState &= ~WindowState::RolledUp;
        // The position stays: a window dragged while rolled up unrolls
        // where it was dragged.
        Resize(savedRect.size.w, savedRect.size.h);
        Dialog::Add(clientArea);
        Redraw();
        SetIconSounds(SAMPLE_OPEN, SAMPLE_CLOSE);
    }
    DisableIconsUnlessMouse();
    MsgShape();
    Redraw();
}

void Window::ToggleMaximize()
{
    if (IsRolledUp())
        return;
    if (!IsMaximized()) {
        savedRect = Rect(relativePos.x, relativePos.y, W(), H());
        windowState |= WindowState::Maximized;
        iconMax.SetBitmap(ICONRESTORE);
        if (parent && parent != this) {
            // Relative to the parent: its own corner, whatever its place.
            Place(0, 0);
            Resize(parent->W(), parent->H());
        }
        SetIconSounds(SAMPLE_CLOSE, SAMPLE_ACTIVATE);
    } else {
        windowState &= ~WindowState::Maximized;
        iconMax.SetBitmap(ICONMAX);
        // Unlike unrolling, this restores position as well as size, because maximising moved the
        // window to 0, 0.
        Shape(savedRect);
        if (parent)
            parent->Redraw();
        SetIconSounds(SAMPLE_OPEN, SAMPLE_ACTIVATE);
    }
    MsgShape();
    Redraw();
}

void Window::SetAutoRollUp(bool on)
{
    if (on) {
        windowState |= WindowState::AutoRollUp;
        // A focused window stays open here; it rolls up later, when the mouse leaves.
        if (!HasFocusDeep() && !IsRolledUp() && theScreenUpdate)
            ToggleRollUp();
    } else {
        // Turning the mode off also unrolls a window that was rolled up by hand, as both ways set
        // the same RolledUp flag.
        const bool wasRolledUp = IsRolledUp();
        windowState &= ~WindowState::AutoRollUp;
        if (wasRolledUp && theScreenUpdate)
            ToggleRollUp();
    }
}

bool Window::MsgWantFocus()
{
    Dialog::MsgWantFocus();
    return true;
}

void Window::MsgGotFocus()
{
    for (FrameBorder& b : borders)
        b.SendMessage(MSG_GOTFOCUS);
    textBack.SendMessage(MSG_GOTFOCUS);
    UpdateIconState();
    Dialog::MsgGotFocus();
}

void Window::MsgLostFocus()
{
    Dialog::MsgLostFocus();
    for (FrameBorder& b : borders)
        b.SendMessage(MSG_LOSTFOCUS);
    textBack.SendMessage(MSG_LOSTFOCUS);
    UpdateIconState();
    MoveFocus(focus, nullptr);
    // UpdateIconState goes by HasFocusDeep; these calls disable the icons and title whatever it
    // reported.
    iconExit.Disable();
    iconMin.Disable();
    iconMax.Disable();
    title.Disable();
}

void Window::MsgGotMouse()
{
    Dialog::MsgGotMouse();
    if ((windowState & WindowState::AutoRollUp) && IsRolledUp()) {
        ToggleRollUp();
        UpdateIconState();
    }
}

void Window::MsgLostMouse()
{
    Dialog::MsgLostMouse();
    SetCursor(MOUSE_NORMAL);
    // Focus is not checked, so even a focused window rolls up once the mouse leaves.
    if ((windowState & WindowState::AutoRollUp) && !IsRolledUp()) {
        ToggleRollUp();
        UpdateIconState();
    }
    MoveMouseObject(mouseObject, nullptr);
}

void Window::HandleEvent(Widget* sender, int msg, int a, int b)
{
    Dialog::HandleEvent(sender, msg, a, b);
    if (msg == MSG_ACTIVATE) {
        if (sender == &iconMin)
            ToggleRollUp();
        else if (sender == &iconMax)
            ToggleMaximize();
    } else if (msg == MSG_DCLICK) {
        const bool onTitleBar =
            sender == &borders[BORDER_GRIP] || sender == &textBack || sender == &title;
        if (onTitleBar && TestFlag(WidgetFlag::Resizable)) {
            // Must come before the toggle, since the sample is chosen by the state being left.
            PlaySample(IsMaximized() ? SAMPLE_CLOSE : SAMPLE_OPEN);
            ToggleMaximize();
        }
    } else if (msg == MSG_CLOSE && sender == clientArea) {
        // WinClientArea passes on its children's events with their original sender, so a MSG_CLOSE
        // from a widget inside it does not close the window.
        Close();
    }
}

} // namespace VNX
