// Popups: a dialog run modally on top of a running root. Popup is not
// built yet: it shows nothing and returns NULL at once, as if the popup
// had been closed without a choice. When it is built, its loop counts
// itself in modalRuns as Execute does, so that a mouse poll that ran it
// stops there.
#include "toolkit/core/dialog.h"

namespace VNX {

Widget* Dialog::Popup(Dialog*, int, int, Widget*)
{
    return nullptr;
}

Widget* Dialog::PopupAt(Dialog* parent, const Point& p, Widget* focus)
{
    return Popup(parent, p.x, p.y, focus);
}

} // namespace VNX
