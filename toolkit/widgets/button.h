// Button: a caption on a four-frame skin bitmap (BUTTON: normal, selected,
// disabled, focused, stacked vertically), pressed with the left mouse button
// or from the keyboard, reporting its activation to its parent. A toggle
// button stays down after a click; an auto-repeat button reports while held
// and not on release. CheckBox is a toggle button drawn as a box and a
// caption.
//
//   Button ..... set-up, pressing, key presses and auto-repeat in ticks,
//                drawing (button.cpp)
//   CheckBox ... skin set-up and drawing (checkbox.cpp)
//
// Flags with a meaning here: Selected (looks pressed; a check box is
// checked), Pressed (a mouse button or a key holds it down), Toggle,
// AutoRepeat, AutoSize (takes the size of one bitmap frame) and Exit.
#ifndef VORNIX_WIDGETS_BUTTON_H
#define VORNIX_WIDGETS_BUTTON_H

#include "toolkit/widgets/label.h"

namespace VNX {

class Bitmap;

// How long a key press shows the button down, and the auto-repeat
// interval, in milliseconds (7 and 3 ticks at 50 ticks a second).
const int BUTTON_KEY_PRESS_MS = 150;
const int BUTTON_REPEAT_MS = 60;

// The four-state frame a widget shows: 2 disabled, else 1 selected, else
// 3 focused, else 0.
int DrawingStateOf(const Widget& w);

class Button : public Label
{
public:
    // Ticks left before a key press is released; 0: no key press showing.
    int keyTimer;
    // Ticks left before the next auto-repeat report.
    int repeatCounter;

    Button();
    ~Button() override;

    void Setup(int x, int y, int w, int h, int key, int flags, const char* text);
    // The bitmap goes into the skin at bitmapIndex (a failed load is
    // ignored) and becomes the button's.
    void SetupFromFile(int x, int y, int w, int h, int key, int flags, const char* file,
                       int bitmapIndex, const char* text);
    void SetupFromBitmap(int x, int y, int w, int h, int key, int flags, const Bitmap& bmp,
                         int bitmapIndex, const char* text);
    void SetupWithSkinBitmap(int x, int y, int w, int h, int key, int flags, int bitmapIndex,
                             const char* text);

    void MsgStart() override;
    void Draw(Bitmap& canvas) override;
    void MsgKey() override;
    bool MsgWantFocus() override;
    void MsgGotFocus() override;
    void MsgLostFocus() override;
    void MsgLPress() override;
    void MsgLRelease() override;
    void MsgTick() override;
    void MsgInitSkin() override;
    // With AutoSize and a bitmap: one frame's size. The text plays no part.
    void AutoSize() override;

    // 2 disabled, else 1 selected, else 3 focused, else 0.
    int DrawingState() const;

    // At least one tick, so a key press always ends.
    static int KeyPressTicks();
    static int RepeatTicks();

protected:
    // The activation sound, then MSG_ACTIVATE (or the activation id) to
    // the parent.
    void ReportActivation();
    // The button styles and sounds, bitmap, animation from the skin; the
    // per-state text colours and fonts still unset come from textStyle.
    void InitButtonSkin(int textStyle);
};

class CheckBox : public Button
{
public:
    ~CheckBox() override;

    void Draw(Bitmap& canvas) override;
    // A toggle button from its first skin set-up on, drawn from CHECKBOX.
    void MsgInitSkin() override;

    // 2 disabled, else 1 while pressed, else 3 focused, else 0: the row
    // shows the press, the column the check.
    int DrawingState() const;
};

} // namespace VNX

#endif
