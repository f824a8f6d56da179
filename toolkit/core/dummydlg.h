// The host of a popup without a parent: DummyDlg, a temporary root covering
// the screen that pops the dialog up over itself as soon as it starts and
// closes when the popup returns, and DummyBack, its first child, which shows
// a copy of the screen as it was when the host started, so what lay on the
// screen stays visible behind the popup.
//
// Both stand outside namespace VNX: they are no part of the toolkit's
// interface, only the means of VNX::Dialog::Popup.
#ifndef VORNIX_CORE_DUMMYDLG_H
#define VORNIX_CORE_DUMMYDLG_H

#include "toolkit/core/bitmap.h"
#include "toolkit/core/dialog.h"

class DummyBack : public VNX::Widget
{
public:
    // The screen at the start; empty without a graphics mode.
    VNX::Bitmap snapshot;

    // Takes the snapshot and covers the screen.
    void MsgStart() override;
    void MsgEnd() override;
    void Draw(VNX::Bitmap& canvas) override;
};

class DummyDlg : public VNX::Dialog
{
public:
    // What the target's popup returned.
    VNX::Widget* result;
    // The dialog to pop up, at (x, y), with popupFocus given the focus.
    VNX::Dialog* target;
    int x;
    int y;
    VNX::Widget* popupFocus;
    DummyBack back;

    DummyDlg();
    // The root's start, then the target's popup over this dialog, then the
    // close that ends the host's own loop before its first turn.
    void MsgStart() override;
};

#endif
