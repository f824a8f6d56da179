// ComboBox events: the button and the field open and close the list, a
// pick from the list or Up and Down in the field choose an entry, and the
// pointer leaving both the combo box and the list closes it. Also the
// field's keys and press, and the arrow button's drawing.
#include "toolkit/widgets/combobox.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/skin.h"

#include <allegro.h>

namespace VNX {

namespace {

// The arrow bitmap stacks one frame per state.
const int ARROW_FRAMES = 4;

} // namespace

void ComboBox::ReportPick(int index)
{
    Report(GetMessageId() >= 0 ? GetMessageId() : MSG_ACTIVATE, index, 0);
}

void ComboBox::HandleEvent(Widget* sender, int msg, int a, int b)
{
    Dialog::HandleEvent(sender, msg, a, b);
    Dialog* window = GetWindow();
    if (msg == MSG_ACTIVATE && (sender == &button || sender == &editBox)) {
        if (!IsOpen()) {
            OpenList();
            if (window)
                window->FocusTo(list.GetList());
        } else {
            CloseList();
        }
    } else if (msg == MSG_ACTIVATE && sender == &list) {
        ShowSelected();
        Shut(true);
        if (window)
            window->FocusTo(&button);
        ReportPick(a);
    } else if (msg == MSG_LOSTMOUSE) {
        const Point offset = GetOffset();
        const Point m = GetMousePos();
        const Point p(m.x + offset.x, m.y + offset.y);
        if (!p.IsInside(list) && !p.IsInside(*this))
            CloseList();
    } else if (msg == MSG_CHAR && sender == &editBox) {
        const int scancode = a >> 8;
        if (scancode != KEY_UP && scancode != KEY_DOWN)
            return;
        const int selected = list.GetSelectedIndex();
        const long long step = scancode == KEY_UP ? -1 : 1;
        const int i = list.GetList()->ClampToItems(selected + step);
        if (i < 0 || i == selected)
            return;
        list.Select(i);
        ShowSelected();
        committed = i;
        ReportPick(i);
    }
}

ComboButton::ComboButton() : arrowBitmap(-1) {}

ComboButton::~ComboButton() {}

void ComboButton::Draw(Bitmap& canvas)
{
    Button::Draw(canvas);
    Skin* s = GetSkin();
    if (!s || arrowBitmap < 0 || !canvas.bmp)
        return;
    BITMAP* arrow = s->GetBitmap(static_cast<unsigned>(arrowBitmap)).bmp;
    if (!arrow || bitmap_color_depth(arrow) != bitmap_color_depth(canvas.bmp))
        return;
    const int bw = arrow->w, bh = arrow->h, fh = bh / ARROW_FRAMES;
    const int state = DrawingState();
    masked_blit(arrow, canvas.bmp, 0, state * bh / ARROW_FRAMES, (W() - bw) / 2, (H() - fh) / 2, bw,
                fh);
}

ComboEditBox::~ComboEditBox() {}

bool ComboEditBox::MsgChar(int key)
{
    const int scancode = key >> 8;
    if (scancode == KEY_UP || scancode == KEY_DOWN) {
        Widget::MsgChar(key);
        return true;
    }
    return EditBox::MsgChar(key);
}

void ComboEditBox::MsgLPress()
{
    Widget::MsgLPress();
    if (parent)
        parent->HandleEvent(this, MSG_ACTIVATE, 0, 0);
}

} // namespace VNX
