// Dialog: construction, the child list (Add, Remove, BringToTop,
// Broadcast), tree queries, geometry (child layout, pending geometry
// messages, Centre) and skin propagation.
#include "toolkit/core/dialog.h"

#include "toolkit/core/mouse.h"
#include "toolkit/core/screenupdate.h"

#include <algorithm>
#include <cstdio>

namespace VNX {

namespace {

// Broadcasts that reach hidden children too.
bool ReachesHidden(int msg)
{
    return msg == MSG_START || msg == MSG_END || msg == MSG_TIMER || msg == MSG_TICK ||
           msg == MSG_INITSKIN;
}

// True when p is w or lies inside w: w is reached from p by parent links.
bool LiesInside(const Widget* p, const Widget* w)
{
    for (const Widget* q = p; q; q = q->parent) {
        if (q == w)
            return true;
        if (q->parent == q)
            break;
    }
    return false;
}

Dialog* AsDialog(Widget* w)
{
    return w && w->IsDialog() ? static_cast<Dialog*>(w) : nullptr;
}

} // namespace

Dialog::Dialog()
    : running(false), focus(nullptr), savedFocus(nullptr), mouseObject(nullptr),
      joystickHeld(false), escapeCloses(true), closeRequested(false), tooltipObject(nullptr),
      minimumSize(DIALOG_MIN_WIDTH, DIALOG_MIN_HEIGHT), dragMode(DRAG_NONE), dragOrigin(0, 0)
{
    children.reserve(DIALOG_CHILDREN_RESERVED);
    Size screenSize = GetScreenSize();
    Shape(0, 0, screenSize.w, screenSize.h, false);
    SetFlag(WidgetFlag::IsDialog | WidgetFlag::FocusScope);
    SetParent(this);
    tooltipObject = &defaultTooltip;
    defaultTooltip.Hide();
}

Dialog::~Dialog()
{
    children.clear();
    children.shrink_to_fit();
}

bool Dialog::HasChild(const Widget* w) const
{
    return std::find(children.begin(), children.end(), w) != children.end();
}

bool Dialog::LiesInTree(const Widget* w) const
{
    for (const Widget* c : children) {
        if (c == w)
            return true;
        if (c->IsDialog() && static_cast<const Dialog*>(c)->LiesInTree(w))
            return true;
    }
    return false;
}

void Dialog::Add(Widget* w)
{
    // The dialog itself or one of its ancestors as a child would make the
    // parent chain a loop.
    if (!w || HasChild(w) || LiesInside(this, w))
        return;
    children.push_back(w);
    ++childChanges;
    w->SetParent(this);
    if (running) {
        if (!w->GetSkin())
            w->SetSkin(skin);
        // Called directly, not dispatched: no transition is armed.
        w->MsgInitSkin();
        w->MsgStart();
    }
    w->Redraw();
    if (w->TestFlag(WidgetFlag::InPopup))
        MoveFocus(focus, w);
}

void Dialog::Remove(Widget* w)
{
    if (!w || !HasChild(w))
        return;
    if (running)
        w->MsgEnd();
    // Every dialog up to the root may hold a pointer into w; none may
    // outlive the removal.
    for (Dialog* d = this;; d = d->parent) {
        if (LiesInside(d->focus, w))
            d->focus = nullptr;
        if (LiesInside(d->savedFocus, w))
            d->savedFocus = nullptr;
        if (LiesInside(d->mouseObject, w))
            d->mouseObject = nullptr;
        if (!d->parent || d->IsRoot())
            break;
    }
    // The end handler may have changed the list: look w up again.
    auto it = std::find(children.begin(), children.end(), w);
    if (it != children.end()) {
        children.erase(it);
        ++childChanges;
    }
    GetRoot()->Redraw();
}

void Dialog::BringToTop(Widget* w)
{
    if (!IsRoot() && parent)
        parent->BringToTop(this);
    auto it = std::find(children.begin(), children.end(), w);
    if (it == children.end())
        return;
    size_t from = static_cast<size_t>(it - children.begin());
    children.erase(it);
    size_t to = from;
    while (to < children.size() && !children[to]->IsWindow())
        ++to;
    children.insert(children.begin() + static_cast<long>(to), w);
    Redraw();
}

void Dialog::Broadcast(int msg, int arg)
{
    const bool all = ReachesHidden(msg);
    const std::vector<Widget*> snapshot = children;
    const unsigned long long changes = childChanges;
    for (Widget* c : snapshot) {
        if (!StillChild(c, changes))
            continue;
        if (all || !c->Hidden())
            c->SendMessage(msg, arg);
    }
}

Dialog* Dialog::GetRoot()
{
    Dialog* d = this;
    while (d->parent && d->parent != d)
        d = d->parent;
    return d;
}

Dialog* Dialog::GetWindow()
{
    Dialog* d = this;
    while (d->parent && d->parent != d && !d->IsWindow())
        d = d->parent;
    return d;
}

Point Dialog::GetOffset()
{
    if (!parent || IsRoot())
        return Point(0, 0);
    Point p = parent->GetOffset();
    return Point(p.x + relativePos.x, p.y + relativePos.y);
}

bool Dialog::HasFocusDeep() const
{
    if (HasFocus())
        return true;
    for (const Widget* c : children)
        if (c->HasFocus())
            return true;
    return false;
}

bool Dialog::HasMouseDeep() const
{
    if (HasMouse())
        return true;
    for (const Widget* c : children)
        if (c->HasMouse())
            return true;
    return false;
}

void Dialog::UpdateChildGeometry()
{
    const std::vector<Widget*> snapshot = children;
    const unsigned long long changes = childChanges;
    for (Widget* c : snapshot) {
        if (!StillChild(c, changes))
            continue;
        c->SendMessage(MSG_SHAPE);
        c->UpdatePosition();
        if (Dialog* d = AsDialog(c))
            d->UpdateChildGeometry();
    }
}

void Dialog::MsgMove()
{
    Widget::MsgMove();
    UpdateChildGeometry();
}

void Dialog::MsgResize()
{
    Widget::MsgResize();
    UpdateChildGeometry();
}

void Dialog::MsgShape()
{
    Widget::MsgShape();
    UpdateChildGeometry();
}

namespace {

// The flags are cleared after the handler: a handler that sets them again
// (per-cent geometry re-applied through the setters) causes no second
// delivery.
void DeliverPending(Widget* w)
{
    const bool moved = w->TestFlag(WidgetFlag::Moved);
    const bool resized = w->TestFlag(WidgetFlag::Resized);
    if (moved && resized) {
        w->MsgShape();
        w->ClearFlag(WidgetFlag::Moved | WidgetFlag::Resized);
    } else if (moved) {
        w->MsgMove();
        w->ClearFlag(WidgetFlag::Moved);
    } else if (resized) {
        w->MsgResize();
        w->ClearFlag(WidgetFlag::Resized);
    }
}

} // namespace

void Dialog::DeliverGeometryMessages()
{
    DeliverPending(this);
    const std::vector<Widget*> snapshot = children;
    const unsigned long long changes = childChanges;
    for (Widget* c : snapshot) {
        if (!StillChild(c, changes))
            continue;
        DeliverPending(c);
        if (Dialog* d = AsDialog(c))
            d->DeliverGeometryMessages();
    }
}

void Dialog::Centre()
{
    int x, y;
    if (parent && !IsRoot()) {
        x = (parent->W() - W()) / 2;
        y = (parent->H() - H()) / 2;
    } else {
        Size screenSize = GetScreenSize();
        x = (screenSize.w - W()) / 2;
        y = (screenSize.h - H()) / 2;
    }
    // A negative result would count from the far edge in the setters; a
    // dialog larger than its area starts at its left or top edge instead.
    SetX(std::max(x, 0), false);
    SetY(std::max(y, 0), false);
}

void Dialog::SetSkin(Skin* s)
{
    Widget::SetSkin(s);
    const std::vector<Widget*> snapshot = children;
    const unsigned long long changes = childChanges;
    for (Widget* c : snapshot) {
        if (!StillChild(c, changes))
            continue;
        c->SetSkin(skin);
        if (Dialog* d = AsDialog(c))
            d->InitSkinPending();
    }
}

void Dialog::InitSkinPending()
{
    if (TestFlag(WidgetFlag::SkinChanged)) {
        MsgInitSkin();
        return;
    }
    const std::vector<Widget*> snapshot = children;
    const unsigned long long changes = childChanges;
    for (Widget* c : snapshot) {
        if (!StillChild(c, changes))
            continue;
        if (c->TestFlag(WidgetFlag::SkinChanged))
            c->MsgInitSkin();
        if (Dialog* d = AsDialog(c))
            d->InitSkinPending();
    }
}

void Dialog::MsgInitSkin()
{
    Broadcast(MSG_INITSKIN);
    Widget::MsgInitSkin();
}

ScreenUpdate* Dialog::GetScreenUpdate()
{
    return theScreenUpdate;
}

Mouse* Dialog::GetMouse()
{
    return theMouse;
}

void Dialog::CreateScreenUpdate()
{
    // A default method whose Create failed has no canvas: frames are then
    // drawn nowhere and the run goes on, as it always has.
    VNX::CreateScreenUpdate();
}

void Dialog::DumpGeometry()
{
    // Large enough for a line of five ints.
    char line[128];
    std::snprintf(line, sizeof line, "this: [%d, %d] - [%d, %d]\n", X(), Y(), X2(), Y2());
    for (size_t i = 0; i < children.size(); ++i) {
        Widget* c = children[i];
        std::snprintf(line, sizeof line, "%d: [%d, %d] - [%d, %d]\n", static_cast<int>(i), c->X(),
                      c->Y(), c->X2(), c->Y2());
    }
    if (parent)
        std::snprintf(line, sizeof line, "parent: [%d, %d] - [%d, %d]\n", parent->X(), parent->Y(),
                      parent->X2(), parent->Y2());
}

} // namespace VNX
