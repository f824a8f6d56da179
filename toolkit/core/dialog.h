// Dialog: the toolkit's container, a widget holding an ordered list of
// children (the first drawn first, the last topmost) that it does not own.
// A dialog whose parent is itself is a root; every dialog is one from its
// construction until it is added to another. Only the root runs the loop,
// draws the frame through the screen-update method and polls the input.
//
//   Children ........ Add, Remove, BringToTop, Broadcast, tree queries,
//                     geometry, Centre, skin propagation (dialog.cpp)
//   Drawing ......... canvases, clip bitmaps, DrawDirty with the overlap
//                     propagation, the redraw forms (dialog_draw.cpp)
//   Focus ........... focus and mouse-object pointers, the mouse object
//                     under the pointer, drag modes (dialog_focus.cpp)
//   Tab and arrows .. directional focus moves and their scores
//                     (dialog_tab.cpp)
//   Dragging ........ the mouse-move handler: moving and resizing with
//                     the mouse, focus following the pointer
//                     (dialog_drag.cpp)
//   Run loop ........ Execute, start, idle turn, tick, end, the window
//                     callbacks, reports and closing (dialog_loop.cpp)
//   Mouse poll ...... button changes in order, double clicks, releases
//                     a press left behind (dialog_mouse.cpp)
//   Input ........... keyboard poll, key dispatch, forwarding of mouse
//                     events (dialog_input.cpp)
//   Popups .......... Popup over a running root, and without a parent in
//                     a temporary host (dialog_popup.cpp, dummydlg.h)
//
// Every walk over the children works on a copy of the list taken when the
// walk begins and passes over entries that are no longer children, so a
// handler may add or remove children (even itself) while it runs.
#ifndef VORNIX_CORE_DIALOG_H
#define VORNIX_CORE_DIALOG_H

#include "toolkit/core/tooltip.h"
#include "toolkit/core/widget.h"

#include <atomic>
#include <vector>

namespace VNX {

class Mouse;
class ScreenUpdate;

// A popup coordinate that keeps the dialog's own.
const int KEEP_POSITION = 0x8000;

// Room the child list reserves at construction.
const int DIALOG_CHILDREN_RESERVED = 50;
// Drag-resizing never goes below this size.
const int DIALOG_MIN_WIDTH = 20;
const int DIALOG_MIN_HEIGHT = 8;

enum DragMode {
    DRAG_NONE = 0,
    DRAG_MOVE = 1,
    DRAG_TOP_LEFT = 2,
    DRAG_TOP_RIGHT = 3,
    DRAG_BOTTOM_LEFT = 4,
    DRAG_BOTTOM_RIGHT = 5,
    DRAG_TOP = 6,
    DRAG_BOTTOM = 7,
    DRAG_LEFT = 8,
    DRAG_RIGHT = 9
};

enum FocusDirection {
    FOCUS_NEXT = 0,
    FOCUS_PREVIOUS = 1,
    FOCUS_RIGHT = 2,
    FOCUS_LEFT = 3,
    FOCUS_DOWN = 4,
    FOCUS_UP = 5
};

// One candidate of a directional focus move.
struct FocusCandidate
{
    int score;
    Widget* widget;
};

typedef std::vector<FocusCandidate> FocusCandidateList;
typedef int (*FocusScore)(Widget* from, Widget* candidate);

// What a widget on the wrong side of a directional move adds to its score,
// so that it comes after every widget on the requested side.
const int FOCUS_WRONG_SIDE = 65536;

// The double-click detector's states: waiting for a first press, a first
// press of one button seen, the second press seen.
enum DoubleClickState {
    DCLICK_IDLE = 0,
    DCLICK_LEFT = 1,
    DCLICK_RIGHT = 2,
    DCLICK_MIDDLE = 3,
    DCLICK_SECOND = 4
};

// Mouse button bits, in the order the mouse poll handles them.
const int MOUSE_LEFT = 1;
const int MOUSE_RIGHT = 2;
const int MOUSE_MIDDLE = 4;

// The run loop's globals, shared by whichever root runs.
// The logic timer's slot while a root runs; -2 when none runs, -1 when the
// running root could not install it.
extern int logicTimerId;
// Set by the window callbacks on Allegro's thread; the idle turn takes
// them with exchange.
extern std::atomic<bool> displaySwitchedIn;
extern std::atomic<bool> closeButtonPressed;
// Some widget was pressed at this tick's mouse poll; cleared at the end
// of the tick. Tab and the arrow keys move no focus while it is set.
extern bool mouseCaptured;
// The buttons that went down at the last mouse poll, also those up again
// before it ended (a click between two polls), where the tick's
// broadcast reads the button state.
extern int mousePressMask;
extern int doubleClickState;
// In logic ticks.
extern int doubleClickTimeout;
extern int doubleClickTicks;
// A press of this poll changed doubleClickState; the tick's step leaves the
// detector as it is.
extern bool doubleClickPressed;
// Counts the modal loops begun. A mouse poll compares it around each
// handler it calls: a handler that ran a modal loop has consumed the
// input that followed, so the poll stops there.
extern unsigned modalRuns;

class Dialog : public Widget
{
public:
    // Between the start and end handlers; children added or removed then
    // are started or ended.
    bool running;
    std::vector<Widget*> children;
    // May lie deeper than a direct child; NULL when none.
    Widget* focus;
    // The focus remembered when the dialog itself lost the focus.
    Widget* savedFocus;
    // The widget under the pointer that took it; may lie deeper.
    Widget* mouseObject;
    bool joystickHeld;
    // Esc closes a root or window dialog.
    bool escapeCloses;
    // Ends the loop of Execute or Popup.
    bool closeRequested;
    Tooltip defaultTooltip;
    // Added to the children while the dialog runs.
    Widget* tooltipObject;
    Size minimumSize;
    int dragMode;
    // Pointer position relative to the dialog at the last left press.
    Point dragOrigin;

    // A root covering the screen, with FocusScope; its tooltip is hidden.
    Dialog();
    // Children are neither deleted nor told; the dialog is neither removed
    // from its parent nor ended.
    ~Dialog() override;

    // Added after the Widget operations, in this order.
    virtual int GetDragMode();
    virtual void UpdateChildGeometry();
    virtual void PollMouse();
    virtual void PollKeyboard();
    virtual bool HandleKey(int ch, int scancode);
    virtual Widget* FindMouseObject();
    virtual void MoveFocusDirection(int direction);
    virtual void CollectFocusCandidates(FocusCandidateList& list, FocusScore score, Widget* from,
                                        int& index);
    virtual void SetMouseCursor(int cursorIndex);
    virtual void CreateScreenUpdate();
    // The report channel of the children.
    virtual void HandleEvent(Widget* sender, int msg, int a, int b);
    virtual void Close();
    virtual void SetFocus(Widget* w);
    virtual void ReleaseFocus(Widget* w);
    virtual void MoveFocus(Widget* from, Widget* to);
    virtual void SetMouseObject(Widget* w);
    virtual void ReleaseMouseObject(Widget* w);
    virtual void MoveMouseObject(Widget* from, Widget* to);
    // Runs a root dialog until it is closed and returns its focus at that
    // moment. NULL at once for a dialog that is not a root or already runs,
    // and after the start's end handler when the logic timer could not be
    // installed (the loop would wait for ticks for ever).
    virtual Widget* Execute(Widget* focus = nullptr);
    // The last Execute ended at once because the logic timer could not be
    // installed.
    bool TimerRefused() const { return timerRefused; }
    // Runs this dialog modally over parent's root at (x, y) relative to the
    // root (KEEP_POSITION keeps a coordinate), with focus given the focus
    // inside it, and returns the end of its focus chain when it closes.
    // Without a parent a temporary root hosts it. NULL at once, changing
    // nothing, for a dialog that runs already or is a child, for parent's
    // root or one of parent's ancestors, and when parent's root does not
    // run or runs without a logic timer (no tick would ever come).
    virtual Widget* Popup(Dialog* parent, int x, int y, Widget* focus = nullptr);
    virtual Widget* PopupAt(Dialog* parent, const Point& p, Widget* focus = nullptr);
    // In the middle of the parent, or of the screen for a root; a dialog
    // larger than that area goes to 0.
    virtual void Centre();

    // The first child, in list order, whose shortcut matches the key and
    // that is neither hidden nor disabled. Child dialogs that are not focus
    // scopes (group boxes, client areas) are searched in place, their
    // children before the later siblings; a dialog that counts as one
    // widget overrides this to keep its inside out of the search.
    virtual Widget* FindShortcut(int ch, int scancode);

    // Widget operations overridden here.
    void MsgStart() override;
    void MsgEnd() override;
    void MsgIdle() override;
    void MsgTick() override;
    void MsgTimer(int timerId) override;
    void MsgClick() override;
    void MsgDClick() override;
    void MsgWheel(int dz) override;
    void MsgLPress() override;
    void MsgMPress() override;
    void MsgRPress() override;
    void MsgLRelease() override;
    void MsgMRelease() override;
    void MsgRRelease() override;
    // False: a dialog passes the focus on to its children.
    bool MsgWantFocus() override;
    // Sets GotFocus and gives the focus back to savedFocus; no redraw, no
    // sound.
    void MsgGotFocus() override;
    // Clears GotFocus and keeps the own focus in savedFocus.
    void MsgLostFocus() override;
    void MsgGotMouse() override;
    void MsgLostMouse() override;
    void MsgMouseMove(const Point& delta) override;
    bool MsgWantTab() override;
    void MsgDraw() override;
    void MsgMove() override;
    void MsgResize() override;
    void MsgShape() override;
    void MsgInitSkin() override;
    // The Widget operation on the dialog, then on every child in order.
    void Enable() override;
    void Disable() override;
    void Hide() override;
    // The tooltip object is passed over: only its own Show unhides it.
    void Unhide() override;
    void Redraw() override;
    // Every child clips r to itself.
    void Redraw(const Rect& r) override;
    // Every child gets the dialog's resulting skin.
    void SetSkin(Skin* s) override;
    using Widget::Redraw;

    // Child list. Add refuses NULL, the dialog itself and its ancestors
    // and does nothing for a widget that is a child already.
    bool HasChild(const Widget* w) const;
    // w is a child, or a child of a child dialog, at any depth.
    bool LiesInTree(const Widget* w) const;
    void Add(Widget* w);
    // Ends w when running and clears, without messages, the focus, saved
    // focus and mouse object of this dialog and of every ancestor that are
    // w or lie inside w. w keeps its parent pointer.
    void Remove(Widget* w);
    // Raises the chain of dialogs up to the root, then puts w before the
    // first window that follows it (at the end when none does).
    void BringToTop(Widget* w);
    // Start, end, timer, tick and init-skin go to every child, the rest
    // only to children that are not hidden.
    void Broadcast(int msg, int arg = 0);

    Dialog* GetRoot();
    // The nearest dialog upward that is a root or a window.
    Dialog* GetWindow();
    // The absolute origin of the children: (0, 0) for a root.
    Point GetOffset();
    bool IsRoot() const { return parent == this; }
    bool HasFocusDeep() const;
    bool HasMouseDeep() const;
    // The end of the focus chain (or the mouse chain): NULL when some
    // dialog on the way has none.
    Widget* DeepFocus();
    Widget* DeepMouseObject();
    void FocusTo(Widget* w);

    // The bitmap children draw into, with pos (absolute on entry) turned
    // into its coordinates; NULL while a transition is pending.
    BITMAP* GetCanvas(Point& pos);
    ClipBitmap GetClipBitmap(Widget* w);

    void DrawDirty();
    void PropagateDirty(Widget* changed, bool all);
    void PropagateDirtyUp(Dialog* dialog, Widget* changed);
    void DeliverGeometryMessages();
    void InitSkinPending();

    static ScreenUpdate* GetScreenUpdate();
    static Mouse* GetMouse();
    // m becomes the pointer; an existing one hands over its state and is
    // deleted. NULL is ignored.
    void SetMouse(Mouse* m);
    // NULL: the embedded tooltip. Added to the children while running.
    void SetTooltipObject(Widget* w);
    // Sets dragMode and the cursor that shows it.
    void SetDragMode(int mode);
    // Sets mouseCaptured when some widget of the tree below is pressed.
    void UpdateCaptureFlag();

    // The window callbacks the root installs.
    static void OnDisplaySwitchIn();
    static void OnCloseButton();

    // Scores of a directional focus move from `from` to `candidate`, both
    // at their absolute top-left corners: the distance on the requested
    // side, sideways distance counting double, plus FOCUS_WRONG_SIDE for
    // a candidate not strictly on that side. Kept within int.
    static int ScoreRight(Widget* from, Widget* candidate);
    static int ScoreLeft(Widget* from, Widget* candidate);
    static int ScoreDown(Widget* from, Widget* candidate);
    static int ScoreUp(Widget* from, Widget* candidate);
    static bool CompareScores(const FocusCandidate& a, const FocusCandidate& b);

    // Debugging aid: formats the geometry of the dialog, its children and
    // its parent; the text goes nowhere.
    void DumpGeometry();

private:
    // What this dialog's start as a root made or installed. A root may run
    // inside the loop of another (a handler calling Execute): its end
    // undoes only this, so the outer root keeps its timer, callbacks,
    // screen-update method and pointer.
    struct RootRun
    {
        bool started = false;
        int timerId = -1;
        int outerTimerId = -2;
        bool switchCallback = false;
        bool closeCallback = false;
        bool madeScreenUpdate = false;
        bool madeMouse = false;
    };
    // Counts the changes of the child list (Add and Remove). A walk over a
    // copy of the list taken when this had some value knows every entry is
    // still a child while it has that value, and looks each one up only
    // after a change: a frame then costs time linear in its widgets, and an
    // entry that a handler removed (and perhaps deleted) is never touched.
    unsigned long long childChanges = 0;
    RootRun rootRun;
    bool timerRefused = false;
    // Per button (left, right, middle): the widgets the last press of the
    // mouse poll left pressed. Each one still pressed after the release
    // was forwarded gets the release itself.
    std::vector<Widget*> pressedByMouse[3];
    // The keyboard poll is handing out the waiting keys.
    bool drainingKeys = false;

    void StartRoot();
    void EndRoot();
    void DrawFirstFrame();
    // True when c, an entry of a copy of the list taken at change count
    // `changes`, is a child still.
    bool StillChild(const Widget* c, unsigned long long changes) const
    {
        return changes == childChanges || HasChild(c);
    }
    bool CanPopupOver(Dialog* parent);
    Widget* PopupHosted(int x, int y, Widget* focus);
    void Press(int button);
    void Release(int button);
    void ReleaseLeftovers(int button);
    void CollectPressed(std::vector<Widget*>& out);
    void PollJoystickKey();
    // A running popup is its root's focus and takes the root's polling.
    Dialog* RunningPopup() const;
    bool ModalRan(unsigned runs);
    bool MouseStep(const Point& oldPos, int oldButtons, unsigned runs);
    void ResetDoubleClick();
    void CountPress(int button);
    void StepDoubleClick();
    // The handler to the mouse object, then to its parent when that is a
    // dialog below this one.
    void ToMouseObject(void (Widget::*handler)());
    bool DragGeometry();
    void RedrawUncovered(const Rect& old);
    void FollowPointer();
    void CatchUpWithPointer();
};

} // namespace VNX

#endif
