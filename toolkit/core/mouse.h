// Mouse: the toolkit's own pointer on the canvas of a screen-update method,
// and the raw mouse state the dialogs read. Once per logic tick the root
// dialog polls it (the queued button changes, then Update); around every
// drawn frame it hides the pointer (puts the saved canvas area back) and
// shows it again (saves the area under it, draws shadow and frame, reports
// the area dirty).
#ifndef VORNIX_CORE_MOUSE_H
#define VORNIX_CORE_MOUSE_H

#include "toolkit/core/bitmap.h"
#include "toolkit/core/geometry.h"

namespace VNX {

class Cursor;
class ScreenUpdate;

class Mouse
{
public:
    // The skin's cursor being shown (not owned); NULL until SetCursor.
    Cursor* cursor;
    // The canvas area under frame and shadow, saved by Show.
    Bitmap background;
    // Top-left corners on the canvas of the frame, the shadow and the
    // saved area.
    Point cursorPos;
    Point shadowPos;
    Point backgroundPos;
    // The method whose canvas the pointer is drawn into (not owned).
    ScreenUpdate* screenUpdate;
    // The pointer is not on the canvas.
    bool hidden;
    // The state at the last ReadState; the dialogs read these directly.
    Point position;
    // 1 left, 2 right, 4 middle.
    int buttons;
    int wheel;

    Mouse();
    // Puts the saved area back (as Hide does), then frees it.
    virtual ~Mouse();
    Mouse(const Mouse&) = delete;
    Mouse& operator=(const Mouse&) = delete;

    virtual void FreeBackground();
    // Copies the mouse state of the input in use (Allegro's mouse_x,
    // mouse_y, mouse_z and the buttons of its last change by default); the
    // caller polls the mouse first.
    virtual void ReadState();
    // Takes the oldest button change the input has queued: position and
    // buttons become the ones right after it. False, and nothing changed,
    // when none waits. The dialogs take every change before the state.
    bool ReadChange();
    virtual void CalcRects();
    // Switches to c, keeping the pointer shown or hidden. A NULL cursor or
    // one without frames is never drawn.
    virtual void SetCursor(Cursor* c);
    virtual Cursor* GetCursor() { return cursor; }
    // Show and Hide act only while showMouse is on and a method with a
    // canvas is attached, and do not look at hidden: callers pair them.
    virtual void Show();
    virtual void Hide();
    // Animates the cursor, then reads the state.
    virtual void Update();

    void SetScreenUpdate(ScreenUpdate* method) { screenUpdate = method; }

private:
    BITMAP* Canvas() const;
    // The area frame and shadow cover at the current positions.
    Size BackgroundSize() const;
    void MakeBackground();
    void Restore();
};

// The one pointer; it exists while a root dialog runs.
extern Mouse* theMouse;

} // namespace VNX

#endif
