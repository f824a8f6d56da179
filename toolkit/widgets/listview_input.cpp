// List view input: the keys, the left button, double clicks and mouse
// moves. The list never scrolls itself: the list box keeps the current
// entry in view when it hears the MSG_SCROLL.
#include "toolkit/widgets/listview.h"

#include "toolkit/core/skin.h"

#include <allegro.h>

namespace VNX {

void ListView::MoveCurrentByInput(int n)
{
    if (multiSelect)
        current = n;
    else
        Select(n);
    Redraw();
    Report(MSG_SCROLL, current);
    PlaySample(SAMPLE_SCROLL);
    Redraw();
}

int ListView::ClampToItems(long long n) const
{
    if (items.empty())
        return -1;
    if (n < 0)
        return 0;
    if (n > Size() - 1)
        return Size() - 1;
    return static_cast<int>(n);
}

bool ListView::MsgChar(int key)
{
    Widget::MsgChar(key);
    const int scancode = key / 256;
    const int b = current;
    long long n;
    switch (scancode) {
    case KEY_ENTER:
    case KEY_SPACE:
        if (!IsValid(b)) {
            n = 0;
            break;
        }
        // The owner may change the list while it hears MSG_ACTIVATE, so
        // nothing of the list is read after the report.
        if (scancode == KEY_SPACE && multiSelect) {
            items[b]->selected = !items[b]->selected;
            PlaySample(SAMPLE_SCROLL);
            Redraw();
        } else if (scancode == KEY_ENTER && multiSelect && !items[b]->selected) {
            items[b]->selected = true;
            Redraw();
        } else {
            if (scancode == KEY_ENTER)
                Redraw();
            PlaySample(SAMPLE_ACTIVATE);
            Report(MSG_ACTIVATE, b);
        }
        return true;
    case KEY_HOME:
        n = 0;
        break;
    case KEY_END:
        n = Size() - 1;
        break;
    case KEY_PGUP:
        n = static_cast<long long>(b) - VisibleCount();
        break;
    case KEY_PGDN:
        n = static_cast<long long>(b) + VisibleCount();
        break;
    case KEY_UP:
        n = static_cast<long long>(b) - 1;
        break;
    case KEY_DOWN:
        n = static_cast<long long>(b) + 1;
        break;
    default:
        return false;
    }
    // On an empty list every key of the table is taken and changes nothing:
    // there is no entry to make current.
    const int target = ClampToItems(n);
    if (target >= 0 && target != current)
        MoveCurrentByInput(target);
    return true;
}

void ListView::MsgLPress()
{
    Widget::MsgLPress();
    const int i = ItemUnderMouse();
    if (i == -1) {
        Redraw();
        return;
    }
    if (multiSelect) {
        if (items[i]->selected) {
            items[i]->selected = false;
        } else {
            items[i]->selected = true;
            current = i;
        }
        Redraw();
        PlaySample(SAMPLE_SCROLL);
    } else if (i != current) {
        MoveCurrentByInput(i);
    }
    Redraw();
}

void ListView::MsgLRelease()
{
    Widget::MsgLRelease();
    // A list that follows the pointer chooses the entry under it on release.
    if (trackMouse)
        MsgDClick();
}

void ListView::MsgDClick()
{
    Widget::MsgDClick();
    const int i = ItemUnderMouse();
    if (i == -1)
        return;
    PlaySample(SAMPLE_ACTIVATE);
    Report(MSG_ACTIVATE, i);
}

// No button needs to be held: while the list has the focus every mouse
// move reaches it.
void ListView::MsgMouseMove(const Point& delta)
{
    Widget::MsgMouseMove(delta);
    // A hidden list (a closed combo box's, still the mouse object right
    // after a pick) is under no pointer.
    if ((!multiSelect && !trackMouse) || Hidden())
        return;
    const int i = ItemUnderMouse();
    if (i != -1 && i != current)
        MoveCurrentByInput(i);
}

bool ListView::MsgWantFocus()
{
    Widget::MsgWantFocus();
    return !items.empty();
}

} // namespace VNX
