// listdemo: a list box of 40 entries, a horizontal scroller and two buttons
// that pop up dialogs, on a full-screen root dialog run with Execute under
// real X input, for the end-to-end test tests/e2e/lists_x.sh. Command line,
// settings and status: tests/tools/demo_main.h (no tooltips here).
//
// "Plain" pops up a plain dialog (no focus of its own, nothing to type
// into), "Edit" one with an edit box, which gets the focus, and an
// exit-flagged OK button. Esc closes a popup, OK the edit popup, Esc or the
// window's close button the demo.
//
// The log goes to stdout, one line per event:
//   part NAME X Y W H       a widget's rectangle on the screen, once it runs
//                           (a popup's widgets each time it starts)
//   itemheight N            the height of one list entry
//   ready                   the first frame has been drawn
//   focus NAME              NAME got the focus
//   current N               the list's current entry changed to N
//   view N                  the list's first shown entry changed to N
//   hscroll N X W           the scroller reported position N; its grip
//                           lies from X, W pixels long
//   open NAME               a popup begins
//   closed NAME RESULT      it returned RESULT (a widget's name or none)
//   text [TEXT]             the popup's edit box after a key changed it
//   exit                    ExitToolkit has run
#include "tests/tools/demo_main.h"

#include "toolkit/core/dialog.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/editbox.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/listbox.h"
#include "toolkit/widgets/listitem.h"
#include "toolkit/widgets/panel.h"
#include "toolkit/widgets/scroller.h"

#include <allegro.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using demo::Log;

const int LIST_ENTRIES = 40;
// The scroller's counts: positions 0 .. SCROLL_TOTAL - SCROLL_VISIBLE.
const int SCROLL_TOTAL = 100;
const int SCROLL_VISIBLE = 10;
const int EDIT_MAX_LENGTH = 30;
// Room for "Entry 40" and its terminator.
const int ENTRY_TEXT_SIZE = 16;

void LogGeometry(const char* name, VNX::Widget& w)
{
    Log("part %s %d %d %d %d", name, w.X(), w.Y(), w.W(), w.H());
}

struct Named
{
    VNX::Widget* widget;
    const char* name;
};

const char* NameOf(const std::vector<Named>& names, VNX::Widget* w)
{
    for (const Named& n : names)
        if (n.widget == w)
            return n.name;
    return nullptr;
}

// A popup: a panel with a caption, and whatever the kind adds. It logs the
// focus of its widgets and the text of its edit box.
class PopupDialog : public VNX::Dialog
{
public:
    VNX::Panel panel;
    VNX::Label caption;
    std::vector<Named> names;

    PopupDialog(const char* text, int h)
    {
        Shape(300, 150, 260, h, false);
        panel.Shape(0, 0, 260, h);
        Add(&panel);
        caption.ClearFlag(VNX::WidgetFlag::AutoSize);
        caption.Setup(12, 10, 236, 16, 0, 0, text, VNX::ALIGN_LEFT);
        Add(&caption);
    }

    // Where the popup's widgets lie on the screen: known once it runs.
    void MsgStart() override
    {
        VNX::Dialog::MsgStart();
        for (const Named& n : names)
            LogGeometry(n.name, *n.widget);
    }

    void HandleEvent(VNX::Widget* sender, int msg, int a, int b) override
    {
        if (const char* name = NameOf(names, sender)) {
            if (msg == VNX::MSG_GOTFOCUS)
                Log("focus %s", name);
            if (sender == editBox && (msg == VNX::MSG_CHAR || msg == VNX::MSG_UCHAR))
                LogText();
        }
        VNX::Dialog::HandleEvent(sender, msg, a, b);
    }

protected:
    // The edit box whose text is logged; none in a plain popup.
    VNX::EditBox* editBox = nullptr;
    std::string loggedText;

    void LogText()
    {
        const char* t = editBox->GetText();
        const std::string now = t ? t : "";
        if (now != loggedText) {
            loggedText = now;
            Log("text [%s]", now.c_str());
        }
    }
};

class EditPopup : public PopupDialog
{
public:
    VNX::EditBox edit;
    VNX::Button ok;

    EditPopup() : PopupDialog("Type a name:", 110)
    {
        edit.Setup(12, 36, 236, 22, 0, 0, "", EDIT_MAX_LENGTH);
        Add(&edit);
        ok.Setup(152, 74, 96, 22, 0, VNX::WidgetFlag::Exit, "OK");
        Add(&ok);
        names = {{&edit, "popupedit"}, {&ok, "ok"}};
        editBox = &edit;
    }
};

class DemoDialog : public VNX::Dialog
{
public:
    VNX::ClearScreen background;
    VNX::Panel panel;
    VNX::Label title;
    VNX::ListBox list;
    VNX::Scroller hscroll;
    VNX::Button plainButton;
    VNX::Button editButton;
    PopupDialog plain{"A plain dialog. Esc closes it.", 60};
    EditPopup editor;

    DemoDialog();

    void HandleEvent(VNX::Widget* sender, int msg, int a, int b) override;
    void MsgTick() override;
    void MsgIdle() override;

private:
    std::vector<Named> names;
    bool ready = false;
    int ticks = 0;
    int loggedView = 0;

    void RunPopup(PopupDialog& popup, VNX::Widget* focus, const char* name);
    void LogAll();
};

DemoDialog::DemoDialog()
{
    Add(&background);
    panel.Shape(4, 4, 632, 472);
    Add(&panel);
    title.Setup(20, 14, 0, 0, 0, 0, "List box, scroller and popups", VNX::ALIGN_LEFT);
    Add(&title);

    list.Setup(20, 40, 200, 302, 0, 0);
    for (int i = 1; i <= LIST_ENTRIES; ++i) {
        char text[ENTRY_TEXT_SIZE];
        std::snprintf(text, sizeof text, "Entry %02d", i);
        list.InsertItem(new VNX::ListItemString(text));
    }
    Add(&list);
    hscroll.Setup(20, 400, 300, 20, 0, 0, SCROLL_TOTAL, SCROLL_VISIBLE, 0,
                  VNX::Orientation::Horizontal);
    Add(&hscroll);
    plainButton.Setup(250, 40, 120, 24, 0, 0, "Plain");
    Add(&plainButton);
    editButton.Setup(250, 80, 120, 24, 0, 0, "Edit");
    Add(&editButton);

    names = {{list.list, "listview"},       {&list, "list"},
             {&hscroll, "hscroll"},         {&hscroll.grip, "hgrip"},
             {&plainButton, "plainbutton"}, {&editButton, "editbutton"}};
}

// The popups run from the report of the button that opens them, inside the
// root's mouse or keyboard poll.
void DemoDialog::RunPopup(PopupDialog& popup, VNX::Widget* focus, const char* name)
{
    Log("open %s", name);
    VNX::Widget* result = popup.Popup(this, VNX::KEEP_POSITION, VNX::KEEP_POSITION, focus);
    const char* resultName = result ? NameOf(popup.names, result) : "none";
    Log("closed %s %s", name, resultName ? resultName : "other");
}

void DemoDialog::HandleEvent(VNX::Widget* sender, int msg, int a, int b)
{
    const char* name = NameOf(names, sender);
    if (name && msg == VNX::MSG_GOTFOCUS)
        Log("focus %s", name);
    if (msg == VNX::MSG_SCROLL && sender == list.list)
        Log("current %d", a);
    if (msg == VNX::MSG_SCROLL && sender == &hscroll)
        Log("hscroll %d %d %d", a, hscroll.grip.X(), hscroll.grip.W());
    VNX::Dialog::HandleEvent(sender, msg, a, b);
    if (msg == VNX::MSG_ACTIVATE && sender == &plainButton)
        RunPopup(plain, nullptr, "plain");
    if (msg == VNX::MSG_ACTIVATE && sender == &editButton)
        RunPopup(editor, &editor.edit, "edit");
}

void DemoDialog::MsgTick()
{
    VNX::Dialog::MsgTick();
    ++ticks;
    const int view = list.list->GetFirstVisible();
    if (ready && view != loggedView) {
        loggedView = view;
        Log("view %d", view);
    }
}

void DemoDialog::LogAll()
{
    LogGeometry("list", list);
    LogGeometry("listview", *list.list);
    LogGeometry("listinc", list.scroller.incrementArrow);
    LogGeometry("hscroll", hscroll);
    LogGeometry("hdec", hscroll.decrementArrow);
    LogGeometry("hinc", hscroll.incrementArrow);
    LogGeometry("hgrip", hscroll.grip);
    LogGeometry("plainbutton", plainButton);
    LogGeometry("editbutton", editButton);
    VNX::ListItem* first = list.GetItem(0);
    Log("itemheight %d", first ? first->Height() : 0);
}

// The idle turn that handled the first tick has drawn the first frame.
void DemoDialog::MsgIdle()
{
    VNX::Dialog::MsgIdle();
    if (!ready && ticks > 0) {
        ready = true;
        loggedView = list.list->GetFirstVisible();
        LogAll();
        Log("ready");
    }
}

} // namespace

int main(int argc, char** argv)
{
    return demo::Main<DemoDialog>(argc, argv, "listdemo", "tooltipDelay = 1000000\n");
}
END_OF_MAIN()
