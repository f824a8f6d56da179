// Widget: the base of everything on the screen (every widget, every dialog,
// the tooltip). It holds the geometry (absolute in the Rect part, relative
// to the parent dialog, optionally in per cent of the parent's size), the
// flags word, the shortcut key, per-state colours and fonts, skin indices,
// the tooltip text, the transition animator and the dirty-rectangle list,
// and it defines the event protocol: one integer id and one virtual handler
// per event; the base handlers report the event to the parent dialog.
//
//   Message, WidgetFlag, StateIndex ... the ids and bits (this header)
//   Widget ............................ construction, handlers, geometry,
//                                       flags, appearance (widget.cpp)
//   Drawing ........................... Redraw, the dirty list, MsgDraw,
//                                       MsgTick (widget_draw.cpp)
//
// Allegro's GUI header defines MSG_START to MSG_WANTMOUSE as macros, with
// MSG_WANTMOUSE at a different value than here. This header includes
// Allegro first and removes those macros, so the ids below are the ones
// every file that includes it sees, whatever the include order.
#ifndef VORNIX_CORE_WIDGET_H
#define VORNIX_CORE_WIDGET_H

#include <allegro.h>

#undef MSG_START
#undef MSG_END
#undef MSG_DRAW
#undef MSG_CLICK
#undef MSG_DCLICK
#undef MSG_KEY
#undef MSG_CHAR
#undef MSG_UCHAR
#undef MSG_XCHAR
#undef MSG_WANTFOCUS
#undef MSG_GOTFOCUS
#undef MSG_LOSTFOCUS
#undef MSG_GOTMOUSE
#undef MSG_LOSTMOUSE
#undef MSG_IDLE
#undef MSG_RADIO
#undef MSG_WHEEL
#undef MSG_LPRESS
#undef MSG_LRELEASE
#undef MSG_MPRESS
#undef MSG_MRELEASE
#undef MSG_RPRESS
#undef MSG_RRELEASE
#undef MSG_WANTMOUSE

#include "toolkit/core/color.h"
#include "toolkit/core/dirtyrect.h"
#include "toolkit/core/geometry.h"
#include "toolkit/core/skin.h"

#include <initializer_list>
#include <utility>

namespace VNX {

class Animator;
class Bitmap;
class Dialog;
class Font;
class Sample;
class Skin;

// Event ids. MSG_ACTIVATE, MSG_SCROLL and MSG_MOUSEMOVE are only reported
// to parents; 28 is not used.
enum Message {
    MSG_START = 1,
    MSG_END = 2,
    MSG_DRAW = 3,
    MSG_CLICK = 4,
    MSG_DCLICK = 5,
    MSG_KEY = 6,
    MSG_CHAR = 7,
    MSG_UCHAR = 8,
    MSG_XCHAR = 9,
    MSG_WANTFOCUS = 10,
    MSG_GOTFOCUS = 11,
    MSG_LOSTFOCUS = 12,
    MSG_GOTMOUSE = 13,
    MSG_LOSTMOUSE = 14,
    MSG_IDLE = 15,
    MSG_RADIO = 16,
    MSG_WHEEL = 17,
    MSG_LPRESS = 18,
    MSG_LRELEASE = 19,
    MSG_MPRESS = 20,
    MSG_MRELEASE = 21,
    MSG_RPRESS = 22,
    MSG_RRELEASE = 23,
    MSG_TIMER = 24,
    MSG_TICK = 25,
    MSG_INITSKIN = 26,
    MSG_ACTIVATE = 27,
    MSG_SCROLL = 29,
    MSG_MOVE = 30,
    MSG_RESIZE = 31,
    MSG_SHAPE = 32,
    MSG_MOUSEMOVE = 33,
    MSG_CLOSE = 34,
    MSG_WANTMOUSE = 35,
    MSG_WANTTAB = 36
};

// What SendMessage returns when the handler answers true.
const int MSG_RESULT_USED_CHAR = 16;
const int MSG_RESULT_WANTS = 8;
const int MSG_RESULT_CLOSE = 1;

// Bits of Widget::flags. 0x80 has no meaning. The base class sets and
// clears only Exit to AnimationPending (and reports IsDialog and IsWindow);
// the other bits are kept for the classes that use them.
namespace WidgetFlag {
enum : int {
    // Reporting MSG_ACTIVATE closes the widget's dialog.
    Exit = 0x1,
    Selected = 0x2,
    GotFocus = 0x4,
    // The mouse object, or on the path to it.
    GotMouse = 0x8,
    // Not drawn; gets only the broadcasts that reach every child.
    Hidden = 0x10,
    Disabled = 0x20,
    // The dirty list holds something.
    Dirty = 0x40,
    // MsgMove / MsgResize pending (both: MsgShape).
    Moved = 0x100,
    Resized = 0x200,
    // MsgInitSkin pending.
    SkinChanged = 0x400,
    // The next draw starts a transition.
    AnimationPending = 0x800,
    IsDialog = 0x1000,
    // A top-level window or a popup.
    IsWindow = 0x2000,
    // A mouse button is held on the widget.
    Pressed = 0x4000,
    AutoSize = 0x8000,
    Toggle = 0x10000,
    AutoRepeat = 0x20000,
    Movable = 0x40000,
    Resizable = 0x80000,
    InPopup = 0x100000,
    ReadOnly = 0x200000,
    // The dialog decides focus and mouse-object moves itself.
    FocusScope = 0x400000
};
} // namespace WidgetFlag

// Index of the per-state arrays and of the frames of four-state bitmaps.
enum StateIndex { STATE_NORMAL = 0, STATE_SELECTED = 1, STATE_DISABLED = 2, STATE_FOCUS = 3 };
const int STATE_COUNT = 4;

// MsgEnd clears GotFocus, GotMouse, Moved, Resized and SkinChanged.
const int END_CLEARED_FLAGS = WidgetFlag::GotFocus | WidgetFlag::GotMouse | WidgetFlag::Moved |
                              WidgetFlag::Resized | WidgetFlag::SkinChanged;

// Size of the graphics mode, 0 x 0 without one: the limit of every dirty
// rectangle and the area a new dialog covers. Asked of the video pages in
// use, so tests can give a size without a display.
Size GetScreenSize();

// Where a widget draws during one MsgDraw: a bitmap whose (0, 0) is the
// widget's top-left corner, cut at its dialog's right and bottom edges.
// Usually a sub-bitmap of the drawing canvas. Allegro accepts a sub-bitmap
// with a negative origin and then draws outside its parent, so a widget
// whose corner lies left of or above the canvas draws into a temporary
// bitmap instead, which starts as a copy of the canvas beneath it and whose
// visible part goes back to the canvas on Release. Release (or the
// destructor) frees what was made.
class ClipBitmap
{
public:
    // NULL: nothing can be drawn.
    BITMAP* bitmap = nullptr;
    // For a temporary only: the canvas, and the part of the temporary that
    // lies on it (in the temporary's coordinates) with its place there.
    BITMAP* canvas = nullptr;
    Rect visible;
    Point canvasPos;

    ClipBitmap() = default;
    ~ClipBitmap() { Release(); }
    ClipBitmap(ClipBitmap&& other) noexcept { *this = std::move(other); }
    ClipBitmap& operator=(ClipBitmap&& other) noexcept;
    ClipBitmap(const ClipBitmap&) = delete;
    ClipBitmap& operator=(const ClipBitmap&) = delete;

    void Release();
};

// Destroys bmp only when it is a sub-bitmap.
void DestroySubBitmap(BITMAP* bmp);

// A copy made with new[] of a text in the current encoding; NULL for NULL.
char* CopyText(const char* text);

class Widget : public Rect
{
public:
    int flags;
    int key;
    // Activation id; -1: activations report MSG_ACTIVATE.
    int messageId;
    Color textBackground;
    Color fontColor[STATE_COUNT];
    Color shadowColor[STATE_COUNT];
    int fontIndex[STATE_COUNT];
    int bitmapIndex;
    int sampleIndex[SKIN_SAMPLE_COUNT];
    // A root dialog is its own parent; NULL before the widget is added.
    Dialog* parent;
    Skin* skin;
    Point relativePos;
    // Per cent of the parent's width (x, w) and height (y, h); -1 unused.
    Rect relativeGeometry;
    Animator* animator;
    int animationLength;
    int animationType;
    char* tooltipText;
    // Absolute, in the order added, no two overlapping.
    RectList dirtyRects;

    Widget();
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    virtual void SetCursor(int cursorIndex);
    virtual void MsgStart();
    virtual void MsgEnd();
    virtual void MsgDraw();
    // Paints the widget into canvas, whose origin is its top-left corner.
    virtual void Draw(Bitmap& canvas);
    virtual void MsgClick();
    virtual void MsgDClick();
    virtual void MsgKey();
    virtual bool MsgChar(int key);
    virtual bool MsgUChar(int character);
    virtual bool MsgXChar(int key);
    virtual bool MsgWantFocus();
    virtual void MsgGotFocus();
    virtual void MsgLostFocus();
    virtual bool MsgWantMouse();
    virtual void MsgGotMouse();
    virtual void MsgLostMouse();
    virtual void MsgIdle();
    virtual void MsgRadio(int group);
    virtual void MsgWheel(int dz);
    virtual void MsgLPress();
    virtual void MsgMPress();
    virtual void MsgRPress();
    virtual void MsgLRelease();
    virtual void MsgMRelease();
    virtual void MsgRRelease();
    // The timer id is not passed on.
    virtual void MsgTimer(int timerId);
    virtual void MsgTick();
    virtual void MsgMove();
    virtual void MsgResize();
    virtual void MsgShape();
    virtual void MsgMouseMove(const Point& delta);
    virtual void MsgInitSkin();
    virtual bool MsgClose();
    virtual bool MsgWantTab();

    virtual int X() const { return origin.x; }
    virtual int Y() const { return origin.y; }
    virtual int X2() const { return origin.x + size.w; }
    virtual int Y2() const { return origin.y + size.h; }
    virtual int W() const { return size.w; }
    virtual int H() const { return size.h; }
    virtual Point GetRelativePosition() const { return relativePos; }
    virtual int GetKey() const { return key; }
    virtual int GetFlags() const { return flags; }
    // All bits of mask set.
    virtual bool TestFlag(int mask) const { return (flags & mask) == mask; }
    virtual bool HasFocus() const { return TestFlag(WidgetFlag::GotFocus); }
    virtual bool HasMouse() const { return TestFlag(WidgetFlag::GotMouse); }
    virtual bool Hidden() const { return TestFlag(WidgetFlag::Hidden); }
    virtual bool IsExit() const { return TestFlag(WidgetFlag::Exit); }
    virtual bool Selected() const { return TestFlag(WidgetFlag::Selected); }
    virtual bool Disabled() const { return TestFlag(WidgetFlag::Disabled); }
    virtual bool Dirty() const { return TestFlag(WidgetFlag::Dirty); }
    virtual bool IsDialog() const { return TestFlag(WidgetFlag::IsDialog); }
    virtual bool IsWindow() const { return TestFlag(WidgetFlag::IsWindow); }
    virtual Dialog* GetParent() const { return parent; }

    // Without percent a negative value counts from the parent's far edge
    // (a root's own, since it is its own parent; kept as given without a
    // parent). With percent the value is stored and takes effect at the
    // next geometry delivery. Either way the widget is redrawn and Moved
    // (or Resized) set.
    virtual void SetX(int x, bool percent = false);
    virtual void SetY(int y, bool percent = false);
    // Stored unchecked: 0 and negative sizes are kept.
    virtual void SetW(int w, bool percent = false);
    virtual void SetH(int h, bool percent = false);
    virtual void SetKey(int key) { this->key = key; }
    virtual void SetFlag(int mask) { flags |= mask; }
    virtual void SetFlags(int value) { flags = value; }
    virtual void ClearFlag(int mask) { flags &= ~mask; }
    virtual void Enable();
    virtual void Disable();
    // No redraw: the caller redraws what lies below.
    virtual void Hide();
    virtual void Unhide();
    virtual void MakeExit();
    virtual void DontExit();
    // The whole widget becomes dirty.
    virtual void Redraw();
    // Adds the part of r (absolute) within the widget and the screen that
    // is not dirty yet.
    virtual void Redraw(const Rect& r);
    virtual void Place(int x, int y, bool percent = false);
    virtual void Place(const Point& p, bool percent = false);
    virtual void Resize(int w, int h, bool percent = false);
    virtual void Resize(const Size& s, bool percent = false);
    // Size first, then position.
    virtual void Shape(int x, int y, int w, int h, bool percent = false);
    virtual void Shape(const Point& p, const Size& s, bool percent = false);
    virtual void Shape(const Rect& r, bool percent = false);
    virtual void Select();
    virtual void Deselect();
    // Select or Deselect, whichever the state is not, then redraw and arm the
    // transition: how a pressed button or slider grip shows the press.
    void ToggleSelected();
    virtual void SetParent(Dialog* d) { parent = d; }
    // NULL is ignored; the widget owns a.
    virtual void SetAnimator(Animator* a);
    virtual void SetAnimationProperties(int lengthMs, int type);
    // Arms the transition of animationType for the next draw (type 0: none).
    virtual void Animate();
    virtual void Animate(int type);
    virtual void CancelAnimation();
    virtual void StopAnimation();
    // A copy is kept; NULL clears.
    virtual void SetTooltipText(const char* text);
    // The own text, else the parent's; NULL for a root without one and for
    // a widget without a parent.
    virtual const char* GetTooltipText() const;
    // Flags are added, none removed.
    virtual void Setup(int x, int y, int w, int h, int key, int flags);
    // NULL: theSkin.
    virtual void SetSkin(Skin* s);
    virtual Skin* GetSkin() const { return skin; }
    // Relative to the widget's corner; (0, 0) while there is no pointer.
    virtual Point GetMousePos() const;

    // Absolute position = parent's offset + relative position; nothing for
    // a root or a widget without a parent. No redraw.
    void UpdatePosition();
    // Calls the handler of msg: MSG_RESULT_USED_CHAR for a consumed
    // character, MSG_RESULT_WANTS for a true want-focus, want-mouse or
    // want-tab, MSG_RESULT_CLOSE for an allowed close, else 0. MSG_START
    // also arms the transition. Ids without a handler do nothing.
    int SendMessage(int msg, int arg = 0);
    // When guiSound is on and the event has a sample.
    void PlaySample(int sampleEvent);
    // Identity.
    bool operator==(const Widget& other) const { return this == &other; }
    bool operator!=(const Widget& other) const { return this != &other; }

    void SetTextBackground(Color c) { textBackground = c; }
    void SetFontColor(Color text, Color shadow, int state);
    void SetFontIndex(int fontIndex, int state) { this->fontIndex[state] = fontIndex; }
    // The skin's font of fontIndex[state]; NULL without a skin.
    Font* GetFont(int state) const;
    Color& GetTextBackground() { return textBackground; }
    Color& GetFontColor(int state) { return fontColor[state]; }
    Color& GetShadowColor(int state) { return shadowColor[state]; }
    int GetFontIndex(int state) const { return fontIndex[state]; }
    void SetBitmap(int bitmapIndex) { this->bitmapIndex = bitmapIndex; }
    int GetBitmapIndex() const { return bitmapIndex; }
    // Bitmap::null for -1, an index outside the skin's table, or no skin.
    Bitmap& GetBitmap() const;
    void SetSample(int sampleIndex, int sampleEvent)
    {
        this->sampleIndex[sampleEvent] = sampleIndex;
    }
    int GetSampleIndex(int sampleEvent) const { return sampleIndex[sampleEvent]; }
    // An empty sample when the event has none the skin can give.
    Sample& GetSample(int sampleEvent) const;
    // Every listed event without a sound gets the skin's sample of the same
    // number (the skin's named samples are the events').
    void TakeSkinSamples(std::initializer_list<int> sampleEvents);
    // For every state whose text colour is unset (-1): the colour and shadow
    // of the skin's text style; whose font index is unset: its font. Nothing
    // without a skin.
    void TakeTextStyle(int style);
    int GetMessageId() const { return messageId; }
    // The parent's clip bitmap for this widget; empty without a parent.
    ClipBitmap GetClipBitmap();

    // The first dirty entry that overlaps r, or NULL.
    Rect* FindDirtyOverlap(const Rect& r);

protected:
    // HandleEvent(this, msg, a, b) on the parent; nothing without one.
    void Report(int msg, int a = 0, int b = 0);
    // Re-applies the per-cent x, y (position) and w, h (size) in use.
    void ApplyPercentPosition();
    void ApplyPercentSize();
};

} // namespace VNX

#endif
