// ListView: the widget that holds list entries (it owns them), draws the
// ones in view, keeps a current index and the entries' selected flags, and
// answers the keyboard and the mouse. It lives inside a list box: the
// entries draw in the font and colours of the list view's parent.
//
//   Entries, selection, current index, sorting, deleting ..... listview.cpp
//   Drawing, visible count, scrolling, the entry under the
//   pointer ................................................. listview_draw.cpp
//   Keys and mouse .......................................... listview_input.cpp
//
// Modes: in single mode (the default) the current entry is the selected one
// and at most one entry is selected; in multi mode every entry carries its
// own flag and current is only a cursor.
//
// Invariants every operation keeps: current is -1 (none) or a valid index,
// except that a list emptied by deleting keeps 0; firstVisible lies within
// 0 .. max(0, Size() - 1).
//
// Reports to the parent (sender the list view, b = 0): MSG_SCROLL with the
// current index whenever it changes through input or SetCurrent, when the
// first entry is inserted and when a deletion moves it; MSG_ACTIVATE with
// the index of an entry chosen (double click, Enter or Space, a release
// while the list tracks the mouse). Changes made through the other setters
// are not reported.
#ifndef VORNIX_WIDGETS_LISTVIEW_H
#define VORNIX_WIDGETS_LISTVIEW_H

#include "toolkit/core/widget.h"
#include "toolkit/widgets/listitem.h"

#include <vector>

namespace VNX {

// The order of Sort (predicate): true when a comes before b.
typedef bool (*ListItemLess)(const ListItem* a, const ListItem* b);

// Three-way comparison of two texts in the current encoding without regard
// to case: < 0, 0 or > 0. NULL counts as "". Characters are compared by
// their lowered codes; a code outside Unicode (malformed UTF-8) counts as
// '^', as the fonts show it.
int CompareTextsNoCase(const char* a, const char* b);
// Sort's default order: the entries' texts by CompareTextsNoCase.
bool CompareItemsByText(const ListItem* a, const ListItem* b);

class ListView : public Widget
{
public:
    // In display order; owned.
    std::vector<ListItem*> items;
    // The entry drawn at the top.
    int firstVisible;
    // -1: none.
    int current;
    bool multiSelect;
    // Mouse moves make the entry under the pointer current, and a left
    // release chooses it (the combo box's drop-down list).
    bool trackMouse;

    ListView();
    // Deletes every entry, first to last.
    ~ListView() override;

    void Draw(Bitmap& canvas) override;
    void MsgDClick() override;
    bool MsgChar(int key) override;
    // Only with at least one entry.
    bool MsgWantFocus() override;
    void MsgLPress() override;
    void MsgLRelease() override;
    void MsgMouseMove(const Point& delta) override;
    void MsgInitSkin() override;

    int Size() const { return static_cast<int>(items.size()); }
    bool IsValid(int i) const { return i >= 0 && i < Size(); }
    // n held to the entries, 0 .. Size() - 1, as the movement keys hold the
    // entry they lead to; -1 for an empty list.
    int ClampToItems(long long n) const;

    // Inserts before pos when pos is a valid index, else appends; the list
    // takes ownership. Returns the entry's index, or -1 (nothing done) for
    // NULL and for an entry that already belongs to a list. The current
    // entry stays current. The first entry becomes current (and selected in
    // single mode), with a redraw and MSG_SCROLL.
    int InsertItem(ListItem* item, int pos = -1);
    // NULL for an invalid index.
    ListItem* GetItem(int i) const;
    ListItem* GetCurrentItem() const;
    ListItem* FirstSelectedItem() const;
    // False for an invalid index.
    bool IsSelected(int i) const;
    // Invalid indices do nothing. Single mode first deselects the current
    // entry. Select makes i current; no report. (The forms without an index
    // are the widget's own Selected flag.)
    using Widget::Deselect;
    using Widget::Select;
    void Select(int i);
    void Deselect(int i);
    void DeselectAll();
    // Single mode: current; multi mode: the first selected entry, 0 when
    // none is selected.
    int GetSelectedIndex() const;
    int GetCurrent() const { return current; }
    // -1 or a valid index (others are ignored); reports MSG_SCROLL.
    void SetCurrent(int i);
    int GetFirstVisible() const { return firstVisible; }
    // Held to 0 .. max(0, Size() - 1); no redraw.
    void SetFirstVisible(int i);
    // How many entries fit from firstVisible; moves firstVisible up while
    // the entries from it leave room at the bottom. 0 while the list has no
    // skin bitmap.
    int VisibleCount();
    // Single mode: brings the current entry into view.
    void ScrollToSelection();
    // Moves firstVisible so that entry i is in view (a list lower than one
    // entry shows it at the top); true when firstVisible changed, also
    // through VisibleCount. Nothing for i < 0.
    bool BringIntoView(int i);
    // Invalid indices do nothing. A current entry after i moves with its
    // entry; when current is past the new end it moves to the entry before
    // (MSG_SCROLL either way). Deleting the current entry leaves current on
    // the index, naming the next entry, which is not selected.
    void DeleteItem(int i);
    // Ends as deleting entry 0 until the list is empty would: current 0,
    // firstVisible 0, one MSG_SCROLL 0 (none for an empty list).
    void DeleteAllItems();
    // Stable: equal texts keep their order. The current entry stays current;
    // firstVisible stays; no redraw.
    void Sort();
    void Sort(ListItemLess less);
    bool GetTrackMouse() const { return trackMouse; }
    void SetTrackMouse(bool on) { trackMouse = on; }
    bool GetMultiSelect() const { return multiSelect; }
    // Leaving multi mode keeps only the current entry selected.
    void SetMultiSelect(bool on);
    // The entry under the pointer: -1 beside the list, below both the list
    // and its last shown entry, or past the last entry; firstVisible above
    // the list.
    int ItemUnderMouse() const;
    // The drawing state (ListItemState) of entry i.
    int ItemState(int i) const;

private:
    // Makes n current (single mode: selects it), then the redraw, the report
    // and the scroll sound of a change made by input.
    void MoveCurrentByInput(int n);
    // Current and firstVisible back within their invariants.
    void ClampIndices();
};

} // namespace VNX

#endif
