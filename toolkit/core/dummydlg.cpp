/*
 * Runs a popup from inside the start handler of a temporary host. The background's start copies
 * the visible screen and covers it, while the host's start runs the base handler, then the
 * target's popup, keeps its result and closes. Target, position and focus must be set before the
 * start, as the constructor leaves them null or zero.
 */
#include "toolkit/core/dummydlg.h"

#include "toolkit/core/mouse.h"
#include "toolkit/platform/pages.h"

#include <allegro.h>

// The toolkit's pointer lies on the screen between frames; taken along, a
// frozen copy of it would stay behind the popup.
void DummyBack::MsgStart()
{
    Widget::MsgStart();
    const VNX::Size size = VNX::GetScreenSize();
    snapshot.Destroy();
    BITMAP* visible = VNX::GetVideoPages().Screen();
    if (visible) {
        snapshot.Create(size.w, size.h, VNX::BITMAP_MEMORY);
        if (snapshot.bmp) {
            VNX::Mouse* pointer = VNX::theMouse;
            const bool pointerShown = pointer && !pointer->hidden;
            // A pointer that was already hidden stays hidden afterwards.
            if (pointerShown)
                pointer->Hide();
            blit(visible, snapshot.bmp, 0, 0, 0, 0, size.w, size.h);
            if (pointerShown)
                pointer->Show();
        }
    }
    Shape(0, 0, size.w, size.h, false);
}

void DummyBack::MsgEnd()
{
    Widget::MsgEnd();
    snapshot.Destroy();
}

void DummyBack::Draw(VNX::Bitmap& canvas)
{
    if (snapshot.bmp && canvas.bmp)
        blit(snapshot.bmp, canvas.bmp, 0, 0, 0, 0, snapshot.bmp->w, snapshot.bmp->h);
}

DummyDlg::DummyDlg() : result(nullptr), target(nullptr), x(0), y(0), popupFocus(nullptr)
{
    Add(&back);
}

void DummyDlg::MsgStart()
{
    Dialog::MsgStart();
    if (target)
        result = target->Popup(this, x, y, popupFocus);
    Close();
}
