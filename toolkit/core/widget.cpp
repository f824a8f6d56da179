// Widget: construction, the base handlers and their reports, the message
// dispatcher, geometry, flags, transitions control, tooltip text and the
// appearance accessors. Drawing and the dirty list: widget_draw.cpp.
#include "toolkit/core/widget.h"

#include "toolkit/core/animator.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/mouse.h"
#include "toolkit/core/sample.h"
#include "toolkit/core/settings.h"
#include "toolkit/core/skin.h"

#include <climits>
#include <cstring>

namespace VNX {

namespace {

// parent's extent * p / 100, truncated toward zero, in 64 bits and kept
// within int so that a large percentage cannot overflow.
int PercentOf(int extent, int p)
{
    // The division drops the fraction: 50 percent of 333 gives 166.
    long long v = static_cast<long long>(extent) * p / 100;
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

} // namespace

// Returns a new[] copy that the caller must free with delete[], or null for null. The size comes
// from ustrsizez, which counts bytes including the terminator in Allegro's current encoding, so
// wide characters are copied whole.
char* CopyText(const char* text)
{
    if (!text)
        return nullptr;
    int bytes = ustrsizez(text);
    char* copy = new char[bytes];
    std::memcpy(copy, text, bytes);
    return copy;
}

// A new widget has no parent, takes the global skin and owns a fresh Animator. In the colours,
// sample indices and relativeGeometry, -1 means "not set"; TakeTextStyle, TakeSkinSamples and the
// ApplyPercent methods test for that value.
Widget::Widget()
    : Rect(0, 0, 0, 0), flags(0), key(0), messageId(-1), textBackground(-1), bitmapIndex(-1),
      parent(nullptr), skin(theSkin), relativePos(0, 0), relativeGeometry(-1, -1, -1, -1),
      animator(new Animator), animationLength(1), animationType(ANIMATION_NONE),
      tooltipText(nullptr)
{
    for (int i = 0; i < STATE_COUNT; ++i) {
        fontColor[i] = -1;
        shadowColor[i] = -1;
        fontIndex[i] = 0;
    }
    for (int& s : sampleIndex)
        s = -1;
    flags |= WidgetFlag::SkinChanged;
    if (!Hidden())
        Redraw();
}

// The animator and the tooltip copy belong to the widget and are freed here. The parent and the
// skin are only borrowed, so their pointers are just cleared.
Widget::~Widget()
{
    delete animator;
    animator = nullptr;
    delete[] tooltipText;
    tooltipText = nullptr;
    dirtyRects.clear();
    parent = nullptr;
    skin = nullptr;
}

// Passes an event to the parent's HandleEvent with this widget as the sender. Without a parent the
// event is dropped, so the base handlers also work on a widget that stands alone.
void Widget::Report(int msg, int a, int b)
{
    if (parent)
        parent->HandleEvent(this, msg, a, b);
}

void Widget::SetCursor(int cursorIndex)
{
    if (parent)
        parent->SetMouseCursor(cursorIndex);
}

void Widget::MsgStart()
{
    // The position is brought up to date first, so that the parent's handler for MSG_START already
    // sees the right coordinates.
    UpdatePosition();
    Report(MSG_START);
}

void Widget::MsgEnd()
{
    // The report goes out before the flags are cleared, so the parent can still read the state the
    // widget ended in.
    Report(MSG_END);
    ClearFlag(END_CLEARED_FLAGS);
    StopAnimation();
}

void Widget::Draw(Bitmap&) {}

void Widget::MsgClick()
{
    Report(MSG_CLICK);
}

void Widget::MsgDClick()
{
    Report(MSG_DCLICK);
}

void Widget::MsgKey()
{
    Report(MSG_KEY);
}

// The base handler reports the key but does not consume it. SendMessage turns a true result into
// MSG_RESULT_USED_CHAR, so a handler that uses the key must return true; the same holds for
// MsgUChar and MsgXChar.
bool Widget::MsgChar(int key)
{
    Report(MSG_CHAR, key);
    return false;
}

bool Widget::MsgUChar(int character)
{
    Report(MSG_UCHAR, character);
    return false;
}

bool Widget::MsgXChar(int key)
{
    Report(MSG_XCHAR, key);
    return false;
}

// A plain widget declines the focus, although the parent still hears that it was asked.
bool Widget::MsgWantFocus()
{
    Report(MSG_WANTFOCUS);
    return false;
}

void Widget::MsgGotFocus()
{
    // The flag changes before the report, so a parent handler that looks at the widget finds the
    // new focus state; MsgLostFocus keeps the same order.
    SetFlag(WidgetFlag::GotFocus);
    Redraw();
    Report(MSG_GOTFOCUS);
    PlaySample(SAMPLE_GOTFOCUS);
}

void Widget::MsgLostFocus()
{
    ClearFlag(WidgetFlag::GotFocus);
    Redraw();
    Report(MSG_LOSTFOCUS);
    PlaySample(SAMPLE_LOSTFOCUS);
}

// Unlike the focus, the mouse is accepted by default.
bool Widget::MsgWantMouse()
{
    Report(MSG_WANTMOUSE);
    return true;
}

void Widget::MsgGotMouse()
{
    SetFlag(WidgetFlag::GotMouse);
    Report(MSG_GOTMOUSE);
}

void Widget::MsgLostMouse()
{
    ClearFlag(WidgetFlag::GotMouse);
    Report(MSG_LOSTMOUSE);
}

void Widget::MsgIdle() {}
void Widget::MsgRadio(int group)
{
    Report(MSG_RADIO, group);
}

void Widget::MsgWheel(int dz)
{
    Report(MSG_WHEEL, dz);
}

void Widget::MsgLPress()
{
    Report(MSG_LPRESS);
}

void Widget::MsgMPress()
{
    Report(MSG_MPRESS);
}

void Widget::MsgRPress()
{
    Report(MSG_RPRESS);
}

void Widget::MsgLRelease()
{
    Report(MSG_LRELEASE);
}

void Widget::MsgMRelease()
{
    Report(MSG_MRELEASE);
}

void Widget::MsgRRelease()
{
    Report(MSG_RRELEASE);
}

void Widget::MsgTimer(int)
{
    Report(MSG_TIMER);
}

void Widget::MsgMove()
{
    // The parent is told before any percentage is applied, so its handler sees the position as the
    // last setter left it. MsgResize and MsgShape follow the same order.
    Report(MSG_MOVE);
    ClearFlag(WidgetFlag::Moved);
    ApplyPercentPosition();
}

void Widget::MsgResize()
{
    Report(MSG_RESIZE);
    ClearFlag(WidgetFlag::Resized);
    ApplyPercentSize();
}

void Widget::MsgShape()
{
    Report(MSG_SHAPE);
    ClearFlag(WidgetFlag::Moved | WidgetFlag::Resized);
    ApplyPercentPosition();
    ApplyPercentSize();
}

// The percentages need the parent's size; without a parent they wait.
void Widget::ApplyPercentPosition()
{
    if (!parent)
        return;
    // A stored -1 means no percentage on that axis. Passing false makes the result a pixel
    // position and leaves the stored percentage alone. In a parent 640 wide, 25 gives x = 160,
    // while -25 gives -160, which SetX then counts from the right edge as 480.
    if (relativeGeometry.origin.x != -1)
        SetX(PercentOf(parent->W(), relativeGeometry.origin.x), false);
    if (relativeGeometry.origin.y != -1)
        SetY(PercentOf(parent->H(), relativeGeometry.origin.y), false);
}

void Widget::ApplyPercentSize()
{
    if (!parent)
        return;
    // Sizes use the same -1 marker, but SetW and SetH do not wrap negative values as SetX and SetY
    // do.
    if (relativeGeometry.size.w != -1)
        SetW(PercentOf(parent->W(), relativeGeometry.size.w), false);
    if (relativeGeometry.size.h != -1)
        SetH(PercentOf(parent->H(), relativeGeometry.size.h), false);
}

void Widget::MsgMouseMove(const Point& delta)
{
    Report(MSG_MOUSEMOVE, delta.x, delta.y);
}

void Widget::MsgInitSkin()
{
    Report(MSG_INITSKIN);
    ClearFlag(WidgetFlag::SkinChanged);
}

bool Widget::MsgClose()
{
    return true;
}

// Tabbing follows the answer to the focus question, so a change to MsgWantFocus changes both.
bool Widget::MsgWantTab()
{
    return MsgWantFocus();
}

// A percentage is only stored here; the origin stays as it is until MsgMove or MsgShape works it
// out. A pixel value takes effect at once, in relativePos relative to the parent and in origin
// with the parent's offset added.
void Widget::SetX(int x, bool percent)
{
    if (percent) {
        relativeGeometry.origin.x = x;
    } else {
        // A negative x counts back from the parent's right edge: -30 in a parent 200 wide becomes
        // 170.
        if (x < 0 && parent)
            x += parent->W();
        relativePos.x = x;
        // A widget may be its own parent; adding its own offset would then build on the position
        // being replaced.
        if (parent && parent != this)
            origin.x = parent->GetOffset().x + x;
        else
            origin.x = x;
    }
    Redraw();
    SetFlag(WidgetFlag::Moved);
}

void Widget::SetY(int y, bool percent)
{
    if (percent) {
        relativeGeometry.origin.y = y;
    } else {
        if (y < 0 && parent)
            y += parent->H();
        relativePos.y = y;
        if (parent && parent != this)
            origin.y = parent->GetOffset().y + y;
        else
            origin.y = y;
    }
    Redraw();
    SetFlag(WidgetFlag::Moved);
}

// As with the position, a percentage waits for MsgResize or MsgShape, while a pixel width applies
// immediately.
void Widget::SetW(int w, bool percent)
{
    if (percent)
        relativeGeometry.size.w = w;
    else
        size.w = w;
    Redraw();
    SetFlag(WidgetFlag::Resized);
}

void Widget::SetH(int h, bool percent)
{
    if (percent)
        relativeGeometry.size.h = h;
    else
        size.h = h;
    Redraw();
    SetFlag(WidgetFlag::Resized);
}

void Widget::Enable()
{
    ClearFlag(WidgetFlag::Disabled);
    Redraw();
}

void Widget::Disable()
{
    SetFlag(WidgetFlag::Disabled);
    Redraw();
}

void Widget::Hide()
{
    SetFlag(WidgetFlag::Hidden);
}

void Widget::Unhide()
{
    ClearFlag(WidgetFlag::Hidden);
    Redraw();
}

void Widget::MakeExit()
{
    SetFlag(WidgetFlag::Exit);
    Redraw();
}

void Widget::DontExit()
{
    ClearFlag(WidgetFlag::Exit);
    Redraw();
}

void Widget::Place(int x, int y, bool percent)
{
    SetX(x, percent);
    SetY(y, percent);
}

void Widget::Place(const Point& p, bool percent)
{
    Place(p.x, p.y, percent);
}

void Widget::Resize(int w, int h, bool percent)
{
    SetW(w, percent);
    SetH(h, percent);
}

void Widget::Resize(const Size& s, bool percent)
{
    Resize(s.w, s.h, percent);
}

void Widget::Shape(int x, int y, int w, int h, bool percent)
{
    Resize(w, h, percent);
    Place(x, y, percent);
}

void Widget::Shape(const Point& p, const Size& s, bool percent)
{
    Resize(s, percent);
    Place(p, percent);
}

void Widget::Shape(const Rect& r, bool percent)
{
    Shape(r.origin.x, r.origin.y, r.size.w, r.size.h, percent);
}

void Widget::Select()
{
    SetFlag(WidgetFlag::Selected);
    Redraw();
}

void Widget::Deselect()
{
    ClearFlag(WidgetFlag::Selected);
    Redraw();
}

void Widget::ToggleSelected()
{
    if (Selected())
        Deselect();
    else
        Select();
    Redraw();
    Animate();
}

// Takes ownership of the new animator and deletes the old one. Null is ignored because
// StopAnimation calls through the pointer without a test, and the current animator is ignored
// because it would be deleted and then kept.
void Widget::SetAnimator(Animator* a)
{
    if (!a || a == animator)
        return;
    delete animator;
    animator = a;
}

void Widget::SetAnimationProperties(int lengthMs, int type)
{
    animationLength = lengthMs;
    animationType = type;
}

// Only marks a transition as pending; the animator is not touched here. The mark is cleared first,
// so with ANIMATION_NONE an earlier request does not survive.
void Widget::Animate()
{
    CancelAnimation();
    if (animationType != ANIMATION_NONE)
        SetFlag(WidgetFlag::AnimationPending);
}

void Widget::Animate(int type)
{
    // The type is kept, so later calls without an argument, such as the one after MSG_START, use
    // it too.
    animationType = type;
    Animate();
}

void Widget::CancelAnimation()
{
    ClearFlag(WidgetFlag::AnimationPending);
}

// Drops a pending transition and also stops the animator, which CancelAnimation leaves running.
void Widget::StopAnimation()
{
    ClearFlag(WidgetFlag::AnimationPending);
    animator->Stop();
}

void Widget::SetTooltipText(const char* text)
{
    // Copying before freeing lets a caller pass the pointer it got from GetTooltipText. Null
    // removes the widget's own text, so the parent's shows again.
    char* copy = CopyText(text);
    delete[] tooltipText;
    tooltipText = copy;
}

// Climbs the parents until one has a text; a widget that is its own parent ends the search. An
// empty string still counts as a text and stops the climb. The pointer belongs to the widget that
// supplied it and lasts until its text is replaced or it is destroyed.
const char* Widget::GetTooltipText() const
{
    if (tooltipText)
        return tooltipText;
    if (!parent || parent == static_cast<const Widget*>(this))
        return nullptr;
    return parent->GetTooltipText();
}

void Widget::Setup(int x, int y, int w, int h, int key, int flags)
{
    Shape(x, y, w, h, false);
    this->key = key;
    // The flags are added to those already set, so SkinChanged from the constructor survives.
    this->flags |= flags;
}

void Widget::SetSkin(Skin* s)
{
    SetFlag(WidgetFlag::SkinChanged);
    // Null selects the global skin again.
    skin = s ? s : theSkin;
    if (!Hidden())
        Redraw();
}

// Gives the mouse position relative to the widget's corner: a mouse at (130, 85) over a widget at
// (100, 50) gives (30, 35). Left of or above the widget the values are negative.
Point Widget::GetMousePos() const
{
    if (!theMouse)
        return Point(0, 0);
    return Point(theMouse->position.x - X(), theMouse->position.y - Y());
}

// Rebuilds origin from the parent's current offset and the relativePos that SetX and SetY keep,
// which is needed once the parent itself has moved. It sets no flag and asks for no redraw.
void Widget::UpdatePosition()
{
    if (!parent || parent == this)
        return;
    Point offset = parent->GetOffset();
    origin.x = offset.x + relativePos.x;
    origin.y = offset.y + relativePos.y;
}

// Calls the handler for a message and turns the yes-or-no answers into MSG_RESULT codes. Handlers
// without an answer give 0, the same value as a refusal or an unknown message.
int Widget::SendMessage(int msg, int arg)
{
    switch (msg) {
    case MSG_START:
        MsgStart();
        // This comes after MsgStart, so an animation type chosen while that runs, for instance by
        // the parent's handler, still counts.
        Animate();
        return 0;
    case MSG_END:
        MsgEnd();
        return 0;
    case MSG_DRAW:
        MsgDraw();
        return 0;
    case MSG_CLICK:
        MsgClick();
        return 0;
    case MSG_DCLICK:
        MsgDClick();
        return 0;
    case MSG_KEY:
        MsgKey();
        return 0;
    case MSG_CHAR:
        return MsgChar(arg) ? MSG_RESULT_USED_CHAR : 0;
    case MSG_UCHAR:
        return MsgUChar(arg) ? MSG_RESULT_USED_CHAR : 0;
    case MSG_XCHAR:
        return MsgXChar(arg) ? MSG_RESULT_USED_CHAR : 0;
    case MSG_WANTFOCUS:
        return MsgWantFocus() ? MSG_RESULT_WANTS : 0;
    case MSG_GOTFOCUS:
        MsgGotFocus();
        return 0;
    case MSG_LOSTFOCUS:
        MsgLostFocus();
        return 0;
    case MSG_GOTMOUSE:
        MsgGotMouse();
        return 0;
    case MSG_LOSTMOUSE:
        MsgLostMouse();
        return 0;
    case MSG_IDLE:
        MsgIdle();
        return 0;
    case MSG_RADIO:
        MsgRadio(arg);
        return 0;
    case MSG_WHEEL:
        MsgWheel(arg);
        return 0;
    case MSG_LPRESS:
        MsgLPress();
        return 0;
    case MSG_LRELEASE:
        MsgLRelease();
        return 0;
    case MSG_MPRESS:
        MsgMPress();
        return 0;
    case MSG_MRELEASE:
        MsgMRelease();
        return 0;
    case MSG_RPRESS:
        MsgRPress();
        return 0;
    case MSG_RRELEASE:
        MsgRRelease();
        return 0;
    case MSG_TIMER:
        MsgTimer(arg);
        return 0;
    case MSG_TICK:
        MsgTick();
        return 0;
    case MSG_INITSKIN:
        MsgInitSkin();
        return 0;
    case MSG_MOVE:
        MsgMove();
        return 0;
    case MSG_RESIZE:
        MsgResize();
        return 0;
    case MSG_SHAPE:
        MsgShape();
        return 0;
    case MSG_CLOSE:
        return MsgClose() ? MSG_RESULT_CLOSE : 0;
    case MSG_WANTMOUSE:
        return MsgWantMouse() ? MSG_RESULT_WANTS : 0;
    case MSG_WANTTAB:
        return MsgWantTab() ? MSG_RESULT_WANTS : 0;
    default:
        // MSG_ACTIVATE, MSG_SCROLL and MSG_MOUSEMOVE are reports only; 28,
        // 0 and anything above MSG_WANTTAB are no events.
        return 0;
    }
}

void Widget::PlaySample(int sampleEvent)
{
    if (!guiSound || !skin || sampleEvent < 0 || sampleEvent >= SKIN_SAMPLE_COUNT)
        return;
    // A negative index means the widget has no sample for this event and stays silent.
    if (sampleIndex[sampleEvent] >= 0)
        skin->PlaySample(sampleIndex[sampleEvent]);
}

// The state must lie between 0 and STATE_COUNT - 1, as it indexes both arrays directly.
void Widget::SetFontColor(Color text, Color shadow, int state)
{
    fontColor[state] = text;
    shadowColor[state] = shadow;
}

Font* Widget::GetFont(int state) const
{
    return skin ? skin->GetFont(fontIndex[state]) : nullptr;
}

Bitmap& Widget::GetBitmap() const
{
    // An unset index of -1 reaches the skin as the largest unsigned value.
    return skin ? skin->GetBitmap(static_cast<unsigned>(bitmapIndex)) : Bitmap::null;
}

Sample& Widget::GetSample(int sampleEvent) const
{
    // Handed out when the skin has no sample for the event; callers only
    // read it, and it stays empty.
    static Sample none;
    Sample* s = skin ? skin->GetSample(sampleIndex[sampleEvent]) : nullptr;
    return s ? *s : none;
}

ClipBitmap Widget::GetClipBitmap()
{
    if (!parent)
        return ClipBitmap();
    return parent->GetClipBitmap(this);
}

// Each listed event without a sample gets the skin sample of the same number. Indices chosen
// earlier are kept, so this can follow a caller's own settings.
void Widget::TakeSkinSamples(std::initializer_list<int> sampleEvents)
{
    for (int event : sampleEvents)
        if (GetSampleIndex(event) == -1)
            SetSample(event, event);
}

void Widget::TakeTextStyle(int style)
{
    if (!skin)
        return;
    for (int state = 0; state < STATE_COUNT; ++state) {
        // Text colour and shadow are taken as a pair, and the text colour alone decides: a state
        // with its own text colour keeps its shadow, even one of -1.
        if (fontColor[state] == -1)
            SetFontColor(skin->styleColor[style][state], skin->styleShadow[style][state], state);
        // The constructor's font index 0 counts as chosen; only a state set to -1 takes the
        // style's font.
        if (fontIndex[state] == -1)
            SetFontIndex(skin->styleFont[style][state], state);
    }
}

} // namespace VNX
