// ComboBox: a drop-down list. A read-only text field (ComboEditBox) that
// shows the chosen entry, an arrow button (ComboButton) at its right end
// and a list box that opens below them. The owner fills `list` before
// Setup and hears from the combo box through its dialog's HandleEvent:
// MSG_ACTIVATE (or the activation id when one is set), a = the picked
// entry's index, b = 0, each time the user picks an entry with the list or
// with Up and Down in the field. Opening and closing are not reported.
//
//   Construction, set-up, open and close, layout, skin, focus . combobox.cpp
//   The event handler, the field and the arrow button ........ combobox_events.cpp
//
// Open exactly while the list is not hidden; the combo box is then as high
// as the field and the list together. The list's selection follows the
// pointer while open, so closing it without a pick selects again the entry
// that was selected when it opened (committed), not the one the pointer
// passed over last.
#ifndef VORNIX_WIDGETS_COMBOBOX_H
#define VORNIX_WIDGETS_COMBOBOX_H

#include "toolkit/widgets/button.h"
#include "toolkit/widgets/compoundwidget.h"
#include "toolkit/widgets/editbox.h"
#include "toolkit/widgets/listbox.h"

namespace VNX {

// The open list's height in pixels.
const int COMBO_LIST_HEIGHT = 80;
// Skin samples of the arrow button's activation: open while closed,
// activate while open.
const int COMBO_OPEN_SAMPLE = 5;
const int COMBO_ACTIVATE_SAMPLE = 0;

class ComboButton : public Button
{
public:
    // A skin bitmap number; -1 until the combo box's skin set-up.
    int arrowBitmap;

    ComboButton();
    ~ComboButton() override;

    void SetArrowBitmap(int bitmapIndex) { arrowBitmap = bitmapIndex; }
    // The button, then the arrow frame of its state centred on it.
    void Draw(Bitmap& canvas) override;
};

class ComboEditBox : public EditBox
{
public:
    ~ComboEditBox() override;

    // Up and Down go to the combo box as MSG_CHAR and are consumed; every
    // other key is the edit box's (read-only: no editing).
    bool MsgChar(int key) override;
    // Opens or closes the list: MSG_LPRESS, then MSG_ACTIVATE to the combo
    // box. No cursor placement.
    void MsgLPress() override;
};

class ComboBox : public CompoundWidget
{
public:
    ComboEditBox editBox;
    ComboButton button;
    ListBox list;
    // The list's selected index when it last opened; -1 for none.
    int committed;

    // Closed, the list 80 high and following the pointer, the field
    // read-only.
    ComboBox();
    ~ComboBox() override;

    using CompoundWidget::Setup;
    // Geometry, key and flags of the closed combo box; index (clamped into
    // the list, -1 for an empty one) is selected and shown.
    void Setup(int x, int y, int w, int h, int key, int flags, int index);
    void OpenList();
    // Without a pick: the committed entry is selected and shown again.
    void CloseList();
    bool IsOpen() const { return !list.Hidden(); }

    // The arrow button takes the focus inside the combo box.
    void MsgGotFocus() override;
    void MsgLostFocus() override;
    void MsgInitSkin() override;
    // Button at the right end, field beside it, list below the field; needs
    // the skin's COMBO_BUTTON.
    void UpdateChildGeometry() override;
    void HandleEvent(Widget* sender, int msg, int a, int b) override;

private:
    // The field shows the list's first selected entry; empty for none.
    void ShowSelected();
    // The first selected entry's index; -1 when none is selected.
    int SelectedIndex() const;
    void RestoreCommitted();
    // Closing, after a pick or not (Close is the dialog's).
    void Shut(bool picked);
    void ReportPick(int index);
};

} // namespace VNX

#endif
