// The message box of the fatal start-up report. The message always goes to
// stderr first; Allegro's box is shown as well only when Allegro runs with a
// real system driver on a display. On X11 that box is xmessage, which
// blocks until it is clicked (without xmessage on PATH Allegro prints the
// text instead).
#ifndef VORNIX_PLATFORM_MSGBOX_H
#define VORNIX_PLATFORM_MSGBOX_H

namespace VNX {

// True when Allegro is installed with a system driver other than
// SYSTEM_NONE and DISPLAY names a display.
bool MessageBoxAvailable();

// text is shown as given (it is never used as a format); the box adds an
// empty line after it.
void ShowMessageBox(const char* text);

} // namespace VNX

#endif
