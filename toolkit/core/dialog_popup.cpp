// Popups: a dialog run modally on top of the running root. The popup
// becomes the root's topmost child and its focus and mouse object, so the
// root's polls hand it all input (dialog_input.cpp) while the root keeps
// ticking and drawing; each popup runs its own loop of the root's idle
// turns until its closeRequested is set, so popups nest. A popup without
// a parent runs inside a temporary root, DummyDlg (dummydlg.h).
//
//   Refusals ...... what cannot be popped up, or where (CanPopupOver)
//   Restore points  where focus and mouse object go back afterwards
//   Popup ......... the run over a running root
//   Host .......... the run without a parent
#include "toolkit/core/dialog.h"

#include "toolkit/core/cursor.h"
#include "toolkit/core/dummydlg.h"

namespace VNX {

namespace {

// What a popup's run would overwrite (a run of its own, or a place in
// another dialog's child list) must not be running or held already.
bool IsFree(const Dialog* p)
{
    if (p->running)
        return false;
    return !p->parent || p->parent == p || !p->parent->HasChild(p);
}

// The running popup, a child of root, that w is or lies in; NULL when w
// lies in none.
Dialog* EnclosingPopup(Dialog* root, Widget* w)
{
    for (Widget* q = w; q && q != root; q = q->parent) {
        if (q->parent == root && q->IsDialog() && q->TestFlag(WidgetFlag::InPopup))
            return static_cast<Dialog*>(q);
        if (q->parent == q)
            break;
    }
    return nullptr;
}

// The root's focus never goes past a running popup: the popup's polls
// would stop while its loop still runs. A point inside one is given back
// inside it, and the root's pointer goes to the popup.
void RestoreFocus(Dialog* root, Widget* w)
{
    Dialog* popup = EnclosingPopup(root, w);
    if (!popup) {
        root->MoveFocus(root->focus, w);
        return;
    }
    root->MoveFocus(root->focus, popup);
    if (w != popup && popup->DeepFocus() != w)
        popup->MoveFocus(popup->DeepFocus(), w);
}

void RestoreMouse(Dialog* root, Widget* w)
{
    Dialog* popup = EnclosingPopup(root, w);
    if (!popup) {
        root->MoveMouseObject(root->DeepMouseObject(), w);
        return;
    }
    root->MoveMouseObject(root->DeepMouseObject(), popup);
    if (w != popup)
        popup->MoveMouseObject(popup->DeepMouseObject(), w);
}

} // namespace

// The loop of root idle turns waits for logic ticks: a root that is not
// running, or runs without a logic timer, would never give one.
bool Dialog::CanPopupOver(Dialog* over)
{
    if (!IsFree(this))
        return false;
    if (!over)
        return true;
    if (over == this || LiesInTree(over))
        return false;
    Dialog* root = over->GetRoot();
    return root->running && root->rootRun.timerId >= 0;
}

Widget* Dialog::Popup(Dialog* over, int x, int y, Widget* newFocus)
{
    if (!CanPopupOver(over))
        return nullptr;
    SetCursor(MOUSE_NORMAL);
    SetFlag(WidgetFlag::IsWindow);
    if (!over)
        return PopupHosted(x, y, newFocus);

    Dialog* root = over->GetRoot();
    Widget* restoreFocus = over;
    Widget* restoreMouse = over;
    if (over == root) {
        restoreFocus = root->DeepFocus();
        restoreMouse = root->DeepMouseObject();
    }

    // A key typed before the popup belongs to what had the focus then. When
    // a key's own handler opens the popup, the poll does nothing: the keys
    // typed after that one are the popup's.
    root->PollKeyboard();

    SetParent(root);
    if (x != KEEP_POSITION)
        SetX(x, false);
    if (y != KEEP_POSITION)
        SetY(y, false);
    closeRequested = false;
    const int savedFlags = flags;
    SetFlag(WidgetFlag::InPopup);

    Add(tooltipObject);
    root->Add(this);
    // The root's pointers may name this popup already (Add moved the
    // focus): moving from their chain ends, which lie inside it, would
    // take from the popup's own widgets what the next moves give them.
    if (root->mouseObject != this)
        root->MoveMouseObject(root->DeepMouseObject(), this);
    // A pointer already resting on one of the popup's widgets points at it:
    // a click there before the pointer moves is that widget's, not the
    // focus's (a press on a file selector's path box would reach its list).
    Widget* under = FindMouseObject();
    MoveMouseObject(DeepMouseObject(), under ? under : newFocus);
    if (root->focus != this)
        root->MoveFocus(root->DeepFocus(), this);
    MoveFocus(DeepFocus(), newFocus);

    ++modalRuns;
    while (!closeRequested)
        root->MsgIdle();

    Widget* result = DeepFocus();
    Remove(tooltipObject);
    root->Remove(this);
    // Every widget inside was told its end: a next popup starts from what
    // it is given, not from pointers into a finished run.
    focus = savedFocus = mouseObject = nullptr;
    flags = savedFlags;

    // A restore point taken away during the popup is no place for them.
    if (restoreFocus && root->LiesInTree(restoreFocus))
        RestoreFocus(root, restoreFocus);
    if (restoreMouse && root->LiesInTree(restoreMouse))
        RestoreMouse(root, restoreMouse);
    return result;
}

Widget* Dialog::PopupHosted(int x, int y, Widget* newFocus)
{
    Widget* result = nullptr;
    {
        DummyDlg host;
        host.target = this;
        host.x = x;
        host.y = y;
        host.popupFocus = newFocus;
        host.Execute();
        result = host.result;
    }
    SetParent(this);
    return result;
}

Widget* Dialog::PopupAt(Dialog* over, const Point& p, Widget* newFocus)
{
    return Popup(over, p.x, p.y, newFocus);
}

} // namespace VNX
