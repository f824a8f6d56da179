// Operations of the run loop, the input dispatch, the directional focus
// and the popups that are not built yet. They are declared so that the
// class has its whole shape; until they are built each does nothing and
// answers "nothing" (no key taken, no widget found, no result).
#include "toolkit/core/dialog.h"

namespace VNX {

void Dialog::PollMouse() {}

void Dialog::PollKeyboard() {}

bool Dialog::HandleKey(int, int)
{
    return false;
}

Widget* Dialog::FindMouseObject()
{
    return nullptr;
}

void Dialog::MoveFocusDirection(int) {}

void Dialog::CollectFocusCandidates(FocusCandidateList&, FocusScore, Widget*, int&) {}

Widget* Dialog::Execute(Widget*)
{
    return nullptr;
}

Widget* Dialog::Popup(Dialog*, int, int, Widget*)
{
    return nullptr;
}

Widget* Dialog::PopupAt(Dialog* parent, const Point& p, Widget* focus)
{
    return Popup(parent, p.x, p.y, focus);
}

} // namespace VNX
