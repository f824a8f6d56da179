// MessageWindow: a small window with a message and an OK button, popped up
// over a running dialog until the user closes it (OK, Enter, Esc or the
// close icon). ShowMessage is the one call most callers need.
#ifndef VORNIX_WIDGETS_MESSAGEWINDOW_H
#define VORNIX_WIDGETS_MESSAGEWINDOW_H

#include "toolkit/widgets/button.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/window.h"

namespace VNX {

// Client-area room around the text and the button, in pixels.
const int MESSAGE_MARGIN = 8;
const int MESSAGE_BUTTON_W = 64;
const int MESSAGE_BUTTON_H = 20;

class MessageWindow : public Window
{
public:
    Label message;
    // "OK", exit-flagged, the focus when shown.
    Button ok;

    // NULL title: "Message".
    MessageWindow(const char* title, const char* text);
    ~MessageWindow() override;
    // Centred over parent's root; returns once closed. The text stays on
    // one line up to the width of the root, and is wrapped at blanks
    // beyond it.
    void Show(Dialog* parent);
};

// A MessageWindow over parent (which must belong to a running root).
void ShowMessage(Dialog* parent, const char* title, const char* text);

// Tests replace ShowMessage's popup with a recorder; NULL puts the window
// back.
typedef void (*MessageHook)(Dialog* parent, const char* title, const char* text);
void SetMessageHook(MessageHook hook);

} // namespace VNX

#endif
