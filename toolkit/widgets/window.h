// Window: a framed, movable dialog. Four frame strips and a title bar (the
// grip) with a title text, an optional title background and three icons
// (roll up, maximise/restore, close) surround a client area that holds the
// content. It is dragged by its grip, resized by its frame, rolled up to
// its title bar, maximised over its parent and closed by its close icon;
// frames, title and icons show whether it holds the focus.
//
//   Window ......... construction, client area, popup, skin set-up
//                    (window.cpp)
//   Layout ......... frame strips, icons, title, minimum size, drag hit
//                    test (window_layout.cpp)
//   States ......... roll-up, maximise, automatic roll-up, focus, mouse,
//                    events (window_state.cpp)
//   Frame parts .... FrameBorder, TextBack, WinClientArea, WinIcon
//                    (window_parts.cpp)
//
// Every strip bitmap holds two frames: frame 0 is drawn while the strip has
// the focus flag, frame 1 otherwise. The left and right bitmaps hold them
// side by side, the others one above the other, so a strip is half its
// bitmap thick.
#ifndef VORNIX_WIDGETS_WINDOW_H
#define VORNIX_WIDGETS_WINDOW_H

#include "toolkit/core/dialog.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/panel.h"

namespace VNX {

namespace WindowState {
enum : int { RolledUp = 0x1, Maximized = 0x2, AutoRollUp = 0x4 };
} // namespace WindowState

// The title background is at least this much narrower than the window.
const int WINDOW_TITLE_MARGIN = 32;

// One frame strip.
class FrameBorder : public Widget
{
public:
    enum Type { LEFT = 0, RIGHT = 1, TOP = 2, BOTTOM = 3, GRIP = 4 };
    // The resize zones along a strip.
    enum Zone { ZONE_START = 0, ZONE_MIDDLE = 1, ZONE_END = 2 };

    int type;

    FrameBorder();
    ~FrameBorder() override;
    void Draw(Bitmap& canvas) override;
    // The bitmap of the type, then the Widget handler.
    void MsgInitSkin() override;

    // Types 0-4 also take their bitmap; other values are only stored.
    void SetType(int type);
    // Where along the strip the pointer is: near its start, its middle or
    // near its end. The grip and other types: ZONE_START.
    int GetResizeZone();
};

// The strip behind the title.
class TextBack : public Widget
{
public:
    TextBack();
    ~TextBack() override;
    void Draw(Bitmap& canvas) override;
};

// The built-in client area: a dialog with a background panel over the
// whole of it. It is no focus scope: the window decides focus and mouse
// moves, and the window's shortcut search goes through it.
class WinClientArea : public Dialog
{
public:
    Panel background;

    WinClientArea();
    ~WinClientArea() override;
    // The dialog's, then the background takes WINDOW.
    void MsgInitSkin() override;
    // Every report goes on unchanged to the window.
    void HandleEvent(Widget* sender, int msg, int a, int b) override;
};

// A title-bar icon: a button that Tab never stops on.
class WinIcon : public Button
{
public:
    ~WinIcon() override;
    bool MsgWantTab() override;
};

class Window : public Dialog
{
public:
    enum { BORDER_LEFT = 0, BORDER_RIGHT, BORDER_TOP, BORDER_BOTTOM, BORDER_GRIP, BORDER_COUNT };

    // "Window" at construction; the owner sets it with title.SetText.
    Label title;
    FrameBorder borders[BORDER_COUNT];
    WinIcon iconMin;
    WinIcon iconMax;
    WinIcon iconExit;
    TextBack textBack;
    // Not owned; the built-in one until replaced.
    Widget* clientArea;
    WinClientArea defaultClientArea;
    // The rectangle before roll-up or maximise.
    Rect savedRect;
    // WindowState bits.
    int windowState;
    // The window's own minimum size, without the frame (the dialog's
    // minimum at construction); the dialog's minimumSize is this plus the
    // frame, worked out at each skin set-up. Set it with SetMinimumSize.
    Size ownMinimumSize;

    Window();
    ~Window() override;

    virtual void SetClientArea(Widget* area);
    virtual void ToggleRollUp();
    virtual void ToggleMaximize();
    virtual void SetAutoRollUp(bool on);

    // Adds w to the client area and the client area to the window.
    void Add(Widget* w);
    // Removes w from the client area and from the window.
    void Remove(Widget* w);
    Widget* GetClientArea() { return clientArea; }
    // The minimum size without the frame.
    void SetMinimumSize(const Size& s);
    // Icons and title enabled while the window or a direct child has the
    // focus; roll-up and maximise icons only on a resizable window.
    void UpdateIconState();
    bool IsRolledUp() const { return (windowState & WindowState::RolledUp) != 0; }
    bool IsMaximized() const { return (windowState & WindowState::Maximized) != 0; }

    bool MsgWantFocus() override;
    void MsgGotFocus() override;
    void MsgLostFocus() override;
    void MsgGotMouse() override;
    void MsgLostMouse() override;
    void MsgInitSkin() override;
    // The dialog's handler, then the drag mode once more: the dialog works
    // it out before the pointer's new widget takes the mouse, so on an
    // icon it would keep the mode of the grip beside it.
    void MsgMouseMove(const Point& delta) override;
    int GetDragMode() override;
    void UpdateChildGeometry() override;
    void HandleEvent(Widget* sender, int msg, int a, int b) override;
    // The dialog's popup with the skin's window transition around it.
    Widget* Popup(Dialog* parent, int x, int y, Widget* focus = nullptr) override;

    // The frame thicknesses from the strip bitmaps (0 for a missing one).
    int LeftWidth() const;
    int RightWidth() const;
    int TopHeight() const;
    int BottomHeight() const;
    int GripHeight() const;

private:
    void SetIconSounds(int maxSample, int minSample);
    void DisableIconsUnlessMouse();
    void SetTitleEnabled(bool on);
};

} // namespace VNX

#endif
