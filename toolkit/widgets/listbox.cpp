// List box: construction, focus hand-off, skin set-up, layout, the event
// table and the forwarders to the list view.
#include "toolkit/widgets/listbox.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/skin.h"

namespace VNX {

ListBox::ListBox() : list(new ListView)
{
    Build();
}

ListBox::ListBox(ListView* l) : list(l ? l : new ListView)
{
    Build();
}

void ListBox::Build()
{
    panel.SetMasked(true);
    // Clicks on the arrows, the track or the grip leave the keyboard with
    // the list: otherwise Down would move the focus on and Enter press the
    // arrow.
    scroller.SetTakesFocus(false);
    Add(&panel);
    Add(list);
    Add(&scroller);
}

// Nothing is told: the dialog holding the box may be half destroyed already
// (its other members go first), so a Remove here would walk freed widgets.
ListBox::~ListBox()
{
    delete list;
    list = nullptr;
}

void ListBox::MsgGotFocus()
{
    CompoundWidget::MsgGotFocus();
    // The dialog's handler may have given it back already.
    if (focus != list)
        SetFocus(list);
}

void ListBox::MsgLostFocus()
{
    CompoundWidget::MsgLostFocus();
    ReleaseFocus(list);
}

void ListBox::MsgInitSkin()
{
    CompoundWidget::MsgInitSkin();
    if (GetBitmapIndex() == -1)
        SetBitmap(PANEL_SUNKEN);
    panel.SetBitmap(GetBitmapIndex());
    TakeTextStyle(STYLE_LIST);
    UpdateChildGeometry();
}

namespace {

// Half of what the panel bitmap's border leaves around its middle piece
// (-1: a third of the side).
int FrameEdge(int side, int thick)
{
    if (thick == -1)
        thick = side / 3;
    return (side - thick) / 2;
}

} // namespace

void ListBox::UpdateChildGeometry()
{
    if (!skin)
        return;
    Bitmap& track = skin->GetBitmap(SCROLL_VBACK);
    if (!track.bmp)
        return;
    panel.Shape(0, 0, W(), H());
    Bitmap& frame = GetBitmap();
    int ex = 0, ey = 0;
    if (frame.bmp) {
        ex = FrameEdge(frame.bmp->w, frame.GetThickX());
        ey = FrameEdge(frame.bmp->h, frame.GetThickY());
    }
    list->Shape(ex, ey, panel.W() - 2 * ex, panel.H() - 2 * ey);
    const int total = list->Size();
    const int visible = list->VisibleCount();
    if (visible < total) {
        const int width = track.bmp->w;
        panel.SetW(panel.W() - width);
        list->SetW(list->W() - width);
        scroller.Setup(W() - width, 0, width, H(), 0, 0, total, visible, 0, Orientation::Vertical);
        list->ScrollToSelection();
        SyncScroller();
        if (!Hidden())
            scroller.Unhide();
    } else {
        scroller.Hide();
    }
    CompoundWidget::UpdateChildGeometry();
}

void ListBox::SyncScroller()
{
    scroller.SetPosition(list->GetFirstVisible());
}

void ListBox::HandleEvent(Widget* sender, int msg, int a, int b)
{
    CompoundWidget::HandleEvent(sender, msg, a, b);
    if (sender == list) {
        switch (msg) {
        case MSG_WHEEL:
            if (!scroller.Hidden())
                scroller.HandleEvent(this, MSG_WHEEL, a, 0);
            break;
        case MSG_SCROLL: {
            const bool moved = list->BringIntoView(list->GetCurrent());
            if (moved || static_cast<int>(scroller.GetPosition()) != list->GetFirstVisible()) {
                list->ScrollToSelection();
                SyncScroller();
                Redraw();
            }
            Report(MSG_SCROLL, list->GetCurrent());
            break;
        }
        case MSG_ACTIVATE:
            Report(messageId != -1 ? messageId : MSG_ACTIVATE, a);
            break;
        default:
            break;
        }
    } else if (sender == &scroller && msg == MSG_SCROLL) {
        list->SetFirstVisible(static_cast<int>(scroller.GetPosition()));
        Redraw();
    }
}

int ListBox::InsertItem(ListItem* item, int pos)
{
    const int at = list->InsertItem(item, pos);
    if (at < 0)
        return at;
    list->Redraw();
    UpdateChildGeometry();
    return at;
}

void ListBox::DeleteItem(int i)
{
    list->DeleteItem(i);
    list->Redraw();
    UpdateChildGeometry();
}

void ListBox::DeleteAllItems()
{
    list->DeleteAllItems();
    list->Redraw();
    UpdateChildGeometry();
}

void ListBox::Select(int i)
{
    list->Select(i);
    ScrollToSelection();
}

void ListBox::Deselect(int i)
{
    list->Deselect(i);
    ScrollToSelection();
}

void ListBox::ScrollToSelection()
{
    list->ScrollToSelection();
    SyncScroller();
}

void ListBox::Sort()
{
    list->Sort();
    ScrollToSelection();
}

void ListBox::Sort(ListItemLess less)
{
    list->Sort(less);
    ScrollToSelection();
}

void ListBox::SetCurrent(int i)
{
    list->SetCurrent(i);
    ScrollToSelection();
}

void ListBox::SetMultiSelect(bool on)
{
    list->SetMultiSelect(on);
}

} // namespace VNX
