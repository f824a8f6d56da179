// Dialog reports and closing: the channel children report through, the
// close protocol, and the pointer's cursor.
#include "toolkit/core/dialog.h"

#include "toolkit/core/mouse.h"
#include "toolkit/core/skin.h"

namespace VNX {

void Dialog::HandleEvent(Widget* sender, int msg, int a, int b)
{
    if (msg == MSG_ACTIVATE && sender && sender->IsExit())
        Close();
    // A root or a window is where reports stop.
    if (!IsRoot() && !IsWindow() && parent)
        parent->HandleEvent(sender, msg, a, b);
}

void Dialog::Close()
{
    if (!MsgClose())
        return;
    if (IsRoot() || TestFlag(WidgetFlag::InPopup))
        closeRequested = true;
    else if (parent)
        parent->HandleEvent(this, MSG_CLOSE, 0, 0);
}

void Dialog::SetMouseCursor(int cursorIndex)
{
    if (theMouse && skin)
        theMouse->SetCursor(skin->GetCursor(cursorIndex));
}

} // namespace VNX
