// listboxdemo: a list box of 40 entries and a button on a full-screen root
// dialog, run with Execute under real X input and logging what the dialog
// hears, for the end-to-end test tests/e2e/listbox_x.sh.
//
//   listboxdemo FOLDER    writes FOLDER/setup.cfg (full screen 640x480, no
//                         sound, the built-in skin), starts the toolkit and
//                         runs until Esc; status 0 after ExitToolkit, 1 when
//                         the toolkit cannot start, 2 for a bad command line.
//
// The log goes to stdout, one line per event, flushed as written:
//   part NAME X Y W H      the list and the scroller's parts at start
//   ready                  the first frame has been drawn
//   scroll N               the list box reported entry N current
//   activate N             the list box reported entry N chosen
//   view N                 the first entry shown became N (seen once a tick)
//   focus NAME             the list or the button got the focus
//   exit                   ExitToolkit has run
#include "toolkit/core/dialog.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/listbox.h"
#include "toolkit/widgets/panel.h"

#include "tests/tools/demo_main.h"

#include <allegro.h>

#include <string>

namespace {

using demo::Log;

const int ENTRIES = 40;

void LogPart(const char* name, VNX::Widget& w)
{
    Log("part %s %d %d %d %d", name, w.X(), w.Y(), w.W(), w.H());
}

class DemoDialog : public VNX::Dialog
{
public:
    VNX::ClearScreen background;
    VNX::ListBox box;
    VNX::Button other;

    DemoDialog()
    {
        Add(&background);
        // 196 pixels of list: 16 entries of 12 show.
        box.Setup(100, 60, 200, 200, 0, 0);
        for (int i = 0; i < ENTRIES; ++i)
            box.InsertItem(new VNX::ListItemString(("Entry " + std::to_string(i)).c_str()));
        other.Setup(400, 60, 100, 24, 0, 0, "Other");
        Add(&box);
        Add(&other);
    }

    void HandleEvent(VNX::Widget* sender, int msg, int a, int b) override
    {
        if (sender == &box && msg == VNX::MSG_SCROLL)
            Log("scroll %d", a);
        if (sender == &box && msg == VNX::MSG_ACTIVATE)
            Log("activate %d", a);
        if (msg == VNX::MSG_GOTFOCUS && (sender == box.list || sender == &other))
            Log("focus %s", sender == &other ? "other" : "list");
        VNX::Dialog::HandleEvent(sender, msg, a, b);
    }

    void MsgTick() override
    {
        VNX::Dialog::MsgTick();
        ticked = true;
        if (ready && box.list->GetFirstVisible() != shownFirst) {
            shownFirst = box.list->GetFirstVisible();
            Log("view %d", shownFirst);
        }
    }

    // The idle turn that handled the first tick has drawn the first frame.
    void MsgIdle() override
    {
        VNX::Dialog::MsgIdle();
        if (ready || !ticked)
            return;
        ready = true;
        LogPart("list", *box.list);
        LogPart("up", box.scroller.decrementArrow);
        LogPart("down", box.scroller.incrementArrow);
        LogPart("track", box.scroller.back);
        LogPart("grip", box.scroller.grip);
        Log("ready");
    }

private:
    bool ready = false;
    bool ticked = false;
    int shownFirst = 0;
};

} // namespace

int main(int argc, char** argv)
{
    return demo::Main<DemoDialog>(argc, argv, "listboxdemo");
}
END_OF_MAIN()
