// ListBox: the list owners use. A sunken frame (a panel), a list view
// inside it and a vertical scroller that shows only while the entries do
// not fit. It counts as one widget; when it gets the focus it hands it to
// its list view, so the keys reach the list. A click on the scroller's
// arrows, track or grip leaves the keyboard focus with the list view.
//
// Every forwarder acts on the list view and then keeps the current entry in
// view and the scroller in step with the list's first visible entry.
//
// Reports to the owner (sender the list box, b = 0): MSG_SCROLL with the
// list's current index after the list reported a change of it, and
// MSG_ACTIVATE (or the activation id when one is set) with the chosen
// index. Every report of the parts reaches the owner too, first, with the
// part as sender.
//
// Skin: its own bitmap (PANEL_SUNKEN unless set), which the panel draws,
// and the text style LIST, whose fonts and colours the entries use.
#ifndef VORNIX_WIDGETS_LISTBOX_H
#define VORNIX_WIDGETS_LISTBOX_H

#include "toolkit/widgets/compoundwidget.h"
#include "toolkit/widgets/listview.h"
#include "toolkit/widgets/panel.h"
#include "toolkit/widgets/scroller.h"

namespace VNX {

class ListBox : public CompoundWidget
{
public:
    // Children in this order: panel, list, scroller.
    Panel panel;
    Scroller scroller;
    // Owned.
    ListView* list;

    ListBox();
    // Takes a list view made by the caller and owns it from then on; NULL
    // makes one.
    explicit ListBox(ListView* list);
    // Deletes the list view with its entries.
    ~ListBox() override;

    // The list view gets the focus.
    void MsgGotFocus() override;
    void MsgLostFocus() override;
    void MsgInitSkin() override;
    // Panel over the whole box, the list inside its frame; the scroller
    // shows at the right edge when the entries do not fit. Needs the skin's
    // SCROLL_VBACK.
    void UpdateChildGeometry() override;
    void HandleEvent(Widget* sender, int msg, int a, int b) override;

    // The list's operation, then the layout again (the scroller may show or
    // hide). InsertItem returns the list's answer.
    int InsertItem(ListItem* item, int pos = -1);
    void DeleteItem(int i);
    void DeleteAllItems();
    // The list's operation, then the current entry brought into view and
    // the scroller set to the list's first visible entry.
    using CompoundWidget::Deselect;
    using CompoundWidget::Select;
    void Select(int i);
    void Deselect(int i);
    void ScrollToSelection();
    void Sort();
    void Sort(ListItemLess less);
    void SetCurrent(int i);

    ListItem* GetItem(int i) const { return list->GetItem(i); }
    ListItem* GetCurrentItem() const { return list->GetCurrentItem(); }
    ListItem* FirstSelectedItem() const { return list->FirstSelectedItem(); }
    bool IsSelected(int i) const { return list->IsSelected(i); }
    int GetSelectedIndex() const { return list->GetSelectedIndex(); }
    int GetCurrent() const { return list->GetCurrent(); }
    int Size() const { return list->Size(); }
    bool GetTrackMouse() const { return list->GetTrackMouse(); }
    void SetTrackMouse(bool on) { list->SetTrackMouse(on); }
    bool GetMultiSelect() const { return list->GetMultiSelect(); }
    void SetMultiSelect(bool on);
    ListView* GetList() const { return list; }

private:
    void Build();
    // The scroller's position becomes the list's firstVisible.
    void SyncScroller();
};

} // namespace VNX

#endif
