// ComboBox: construction, set-up, opening and closing the list, layout,
// skin set-up and focus.
#include "toolkit/widgets/combobox.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/skin.h"

namespace VNX {

ComboBox::ComboBox() : committed(-1)
{
    // The list comes last: topmost, over the field and the button.
    Add(&editBox);
    Add(&button);
    Add(&list);
    list.Hide();
    list.SetH(COMBO_LIST_HEIGHT);
    list.SetTrackMouse(true);
    editBox.SetFlag(WidgetFlag::ReadOnly);
}

ComboBox::~ComboBox() {}

void ComboBox::Setup(int x, int y, int w, int h, int key, int flags, int index)
{
    Widget::Setup(x, y, w, h, key, flags);
    if (index < 0)
        index = 0;
    if (index >= list.Size())
        index = list.Size() - 1;
    if (index >= 0)
        list.Select(index);
    ListItem* item = index >= 0 ? list.GetItem(index) : nullptr;
    editBox.Setup(0, 0, w, h, key, flags, item ? item->GetText() : nullptr, -1);
    list.SetW(w);
    committed = SelectedIndex();
}

void ComboBox::ShowSelected()
{
    ListItem* item = list.FirstSelectedItem();
    editBox.SetText(item ? item->GetText() : nullptr, -1);
}

// An emptied list keeps current at 0, which GetSelectedIndex answers.
int ComboBox::SelectedIndex() const
{
    return list.FirstSelectedItem() ? list.GetSelectedIndex() : -1;
}

void ComboBox::OpenList()
{
    committed = SelectedIndex();
    button.SetSample(COMBO_ACTIVATE_SAMPLE, SAMPLE_ACTIVATE);
    SetH(editBox.H() + list.H());
    list.Animate();
    list.Unhide();
    if (parent && parent != this)
        parent->BringToTop(this);
    Redraw();
}

void ComboBox::RestoreCommitted()
{
    const int selected = SelectedIndex();
    if (committed >= 0 && committed < list.Size()) {
        if (selected != committed || list.GetCurrent() != committed)
            list.Select(committed);
    } else if (selected >= 0) {
        list.Deselect(selected);
    }
}

void ComboBox::Shut(bool picked)
{
    if (!picked && IsOpen()) {
        RestoreCommitted();
        ShowSelected();
    }
    button.SetSample(COMBO_OPEN_SAMPLE, SAMPLE_ACTIVATE);
    list.StopAnimation();
    list.Hide();
    SetH(editBox.H());
    // What lay under the list shows again.
    if (Dialog* root = GetRoot())
        root->Redraw(Rect(list.X(), list.Y(), list.W(), list.H()));
}

void ComboBox::CloseList()
{
    Shut(false);
}

// Sizes are set only when they change: each set marks a part resized, and
// its delivery lays the combo box out again.
void ComboBox::UpdateChildGeometry()
{
    Skin* s = GetSkin();
    BITMAP* arrow = s ? s->GetBitmap(COMBO_BUTTON).bmp : nullptr;
    if (!arrow)
        return;
    const int bw = arrow->w;
    const int h = IsOpen() ? H() - list.H() : H();
    button.Shape(W() - bw, 0, bw, h);
    if (editBox.W() != W() - bw || editBox.H() != h)
        editBox.Resize(W() - bw, h);
    ShowSelected();
    list.Place(0, editBox.H());
    if (list.W() != W())
        list.SetW(W());
    Dialog::UpdateChildGeometry();
}

void ComboBox::MsgInitSkin()
{
    Dialog::MsgInitSkin();
    button.SetArrowBitmap(COMBO_BUTTON);
    if (Skin* s = GetSkin())
        list.SetAnimationProperties(s->comboAnimationLength, s->comboAnimationType);
    button.SetSample(COMBO_OPEN_SAMPLE, SAMPLE_ACTIVATE);
}

void ComboBox::MsgGotFocus()
{
    Dialog::MsgGotFocus();
    SetFocus(&button);
}

void ComboBox::MsgLostFocus()
{
    Dialog::MsgLostFocus();
    ReleaseFocus(focus);
}

} // namespace VNX
