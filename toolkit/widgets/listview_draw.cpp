// List view: the drawing states, drawing the entries in view, how many fit,
// keeping an entry in view and the entry under the pointer. Each walks only
// the entries from firstVisible down to the list's bottom edge, so none
// costs more with a longer list.
#include "toolkit/widgets/listview.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/skin.h"

#include <algorithm>

namespace VNX {

int ListView::ItemState(int i) const
{
    const bool sel = IsSelected(i);
    if (!multiSelect) {
        if (Disabled())
            return LIST_ITEM_DISABLED;
        if (i == current)
            return HasFocus() ? LIST_ITEM_SELECTED_FOCUS : LIST_ITEM_CURRENT;
        return LIST_ITEM_NORMAL;
    }
    if (!HasFocus()) {
        if (Disabled())
            return sel ? LIST_ITEM_DISABLED_SELECTED : LIST_ITEM_DISABLED;
        return sel ? LIST_ITEM_CURRENT : LIST_ITEM_NORMAL;
    }
    if (i == current)
        return sel ? LIST_ITEM_SELECTED : LIST_ITEM_FOCUS_CURRENT;
    return sel ? LIST_ITEM_SELECTED_FOCUS : LIST_ITEM_FOCUS_NORMAL;
}

void ListView::Draw(Bitmap& canvas)
{
    if (!canvas.bmp)
        return;
    Bitmap& listBitmap = GetBitmap();
    const int canvasH = canvas.bmp->h;
    int y = 0;
    for (int i = std::max(firstVisible, 0); i < Size(); ++i) {
        const int h = items[i]->Height();
        if (H() < y)
            break;
        if (y < canvasH) {
            Bitmap strip;
            strip.CreateSubBitmap(canvas, 0, y, W(), h);
            if (strip.bmp)
                items[i]->Draw(strip, listBitmap, ItemState(i));
            if (i == current && skin && skin->dottedRect)
                canvas.DrawDottedRect(1, y + 1, W() - 2, y + h - 2,
                                      skin->color[COLOR_FONTFACE].value);
        }
        y += h;
    }
}

int ListView::VisibleCount()
{
    if (!GetBitmap().bmp)
        return 0;
    const int h = H();
    int sum = 0;
    int i = firstVisible;
    while (i < Size()) {
        sum += items[i]->Height();
        if (sum > h)
            break;
        ++i;
    }
    // Room left at the bottom: earlier entries come into view.
    if (sum < h)
        while (firstVisible - 1 >= 0 && firstVisible - 1 < Size() &&
               sum + items[firstVisible - 1]->Height() <= h) {
            firstVisible--;
            sum += items[firstVisible]->Height();
        }
    return i - firstVisible;
}

bool ListView::BringIntoView(int i)
{
    if (!IsValid(i))
        return false;
    const int before = firstVisible;
    // A list lower than one entry still shows the entry at its top.
    const int visible = std::max(VisibleCount(), 1);
    if (i < firstVisible)
        firstVisible = i;
    else if (i >= firstVisible + visible)
        firstVisible = i - visible + 1;
    ClampIndices();
    return firstVisible != before;
}

void ListView::ScrollToSelection()
{
    if (multiSelect)
        return;
    const int a = GetSelectedIndex();
    if (a < 0)
        return;
    BringIntoView(a);
    Redraw();
}

int ListView::ItemUnderMouse() const
{
    const Point m = GetMousePos();
    if (m.x < 0 || m.x >= W())
        return -1;
    int bottom = 0;
    for (int i = std::max(firstVisible, 0); i < Size(); ++i) {
        // An entry whose top is at or below the list's bottom edge is not
        // shown: the pointer there is below the list.
        if (i > firstVisible && bottom >= H())
            return -1;
        bottom += items[i]->Height();
        if (m.y < bottom)
            return i;
    }
    return -1;
}

} // namespace VNX
