// List view: the entries, the selection and the current index, sorting and
// deleting, and the skin set-up.
#include "toolkit/widgets/listview.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/font.h"
#include "toolkit/core/skin.h"

#include <algorithm>

#include <allegro.h>

namespace VNX {

int CompareTextsNoCase(const char* a, const char* b)
{
    if (!a)
        a = "";
    if (!b)
        b = "";
    // Compared by <, never by subtracting: codes decoded from malformed
    // UTF-8 reach 2^31, and a difference of two of them overflows into an
    // order that is not consistent (std::sort then reads past the array).
    for (;;) {
        int ca = utolower(ShownCharCode(ugetxc(&a)));
        int cb = utolower(ShownCharCode(ugetxc(&b)));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

bool CompareItemsByText(const ListItem* a, const ListItem* b)
{
    return CompareTextsNoCase(a->GetText(), b->GetText()) < 0;
}

ListView::ListView() : firstVisible(0), current(-1), multiSelect(false), trackMouse(false) {}

ListView::~ListView()
{
    for (ListItem* item : items)
        delete item;
    items.clear();
}

int ListView::InsertItem(ListItem* item, int pos)
{
    // An entry of some list would be deleted twice.
    if (!item || item->parent)
        return -1;
    item->parent = this;
    const bool first = items.empty();
    int at = Size();
    if (IsValid(pos)) {
        at = pos;
        items.insert(items.begin() + pos, item);
        if (IsValid(current) && current >= pos)
            current++;
    } else {
        items.push_back(item);
    }
    if (first) {
        if (multiSelect)
            current = 0;
        else
            Select(0);
        Redraw();
        Report(MSG_SCROLL, current);
    }
    return at;
}

ListItem* ListView::GetItem(int i) const
{
    return IsValid(i) ? items[i] : nullptr;
}

ListItem* ListView::GetCurrentItem() const
{
    return GetItem(current);
}

ListItem* ListView::FirstSelectedItem() const
{
    for (ListItem* item : items)
        if (item->selected)
            return item;
    return nullptr;
}

bool ListView::IsSelected(int i) const
{
    return IsValid(i) && items[i]->selected;
}

void ListView::Select(int i)
{
    if (!IsValid(i))
        return;
    if (!multiSelect && IsValid(current)) {
        items[current]->selected = false;
        Redraw();
    }
    items[i]->selected = true;
    current = i;
    Redraw();
}

void ListView::Deselect(int i)
{
    if (!IsValid(i))
        return;
    items[i]->selected = false;
    Redraw();
}

void ListView::DeselectAll()
{
    for (ListItem* item : items)
        item->selected = false;
    Redraw();
}

int ListView::GetSelectedIndex() const
{
    if (!multiSelect)
        return current;
    for (int i = 0; i < Size(); ++i)
        if (items[i]->selected)
            return i;
    return 0;
}

void ListView::SetCurrent(int i)
{
    if (i != -1 && !IsValid(i))
        return;
    if (multiSelect) {
        current = i;
    } else if (i == -1) {
        // No current entry in single mode means none selected.
        if (IsValid(current))
            items[current]->selected = false;
        current = -1;
    } else {
        Select(i);
    }
    Redraw();
    Report(MSG_SCROLL, current);
}

void ListView::SetFirstVisible(int i)
{
    firstVisible = i;
    ClampIndices();
}

void ListView::ClampIndices()
{
    const int last = std::max(0, Size() - 1);
    firstVisible = std::min(std::max(firstVisible, 0), last);
}

void ListView::SetMultiSelect(bool on)
{
    if (multiSelect && !on) {
        for (int i = 0; i < Size(); ++i)
            items[i]->selected = i == current;
        Redraw();
    }
    multiSelect = on;
}

void ListView::DeleteItem(int i)
{
    if (!IsValid(i))
        return;
    VisibleCount();
    delete items[i];
    items.erase(items.begin() + i);
    if (current > i || !IsValid(current)) {
        int n = std::max(current - 1, 0);
        if (multiSelect)
            current = n;
        else
            Select(n);
        Redraw();
        Report(MSG_SCROLL, current);
    }
    const int before = firstVisible;
    const int visible = VisibleCount();
    if (before + visible > Size() && firstVisible > 0)
        firstVisible--;
    ClampIndices();
}

// Deleting entry 0 until none is left moves current down to 0 one report
// at a time and then keeps it there, reporting 0 once more for the last
// entry; every deletion shifts the whole vector. The end state and the
// last report are made here at once. A single-mode list of one entry and
// no current one keeps -1: the one deletion selects nothing.
void ListView::DeleteAllItems()
{
    if (items.empty())
        return;
    const bool keepsNone = !multiSelect && items.size() == 1 && current == -1;
    for (ListItem* item : items)
        delete item;
    items.clear();
    current = keepsNone ? -1 : 0;
    firstVisible = 0;
    Redraw();
    Report(MSG_SCROLL, current);
}

void ListView::Sort()
{
    Sort(CompareItemsByText);
}

void ListView::Sort(ListItemLess less)
{
    if (items.empty() || !less)
        return;
    ListItem* named = GetItem(current);
    std::stable_sort(items.begin(), items.end(), less);
    if (named)
        current = static_cast<int>(std::find(items.begin(), items.end(), named) - items.begin());
}

void ListView::MsgInitSkin()
{
    Widget::MsgInitSkin();
    if (GetBitmapIndex() == -1)
        SetBitmap(LIST);
    TakeSkinSamples({SAMPLE_GOTFOCUS, SAMPLE_LOSTFOCUS, SAMPLE_ACTIVATE, SAMPLE_SCROLL});
}

} // namespace VNX
