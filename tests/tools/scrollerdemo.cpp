// scrollerdemo: a horizontal and a vertical scroller and a combo box over a
// button on a full-screen root dialog, run with Execute under real X input
// and logging what the dialog hears, for the end-to-end test
// tests/e2e/scroller_x.sh.
//
//   scrollerdemo FOLDER   writes FOLDER/setup.cfg (full screen 640x480, no
//                         sound, the built-in skin), starts the toolkit and
//                         runs until Esc; status 0 after ExitToolkit, 1 when
//                         the toolkit cannot start, 2 for a bad command line.
//
// The log goes to stdout, one line per event, flushed as written:
//   part NAME X Y W H      the rectangles of both scrollers' parts and of
//                          the combo box's button at start
//   row H                  the height of a combo box entry
//   ready                  the first frame has been drawn
//   scroll NAME VALUE X Y  a scroller reported a new position; its grip's
//                          top-left corner is at X Y
//   pick N                 the combo box reported the pick of entry N
//   hover N                the open list's current entry followed the
//                          pointer to entry N
//   combo open|closed N [TEXT]
//                          the combo box opened or closed (seen at the next
//                          frame), with its selected entry and field text
//   focus NAME             a part or the button got the focus
//   exit                   ExitToolkit has run
#include "toolkit/core/dialog.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/combobox.h"
#include "toolkit/widgets/panel.h"
#include "toolkit/widgets/scroller.h"

#include "tests/tools/demo_main.h"

#include <allegro.h>

namespace {

using demo::Log;

class DemoDialog : public VNX::Dialog
{
public:
    VNX::ClearScreen background;
    VNX::Scroller across;
    VNX::Scroller down;
    VNX::Button other;
    VNX::ComboBox combo;

    DemoDialog()
    {
        Add(&background);
        // 1000 entries of which 10 show: the shortest grip, range 0 .. 990.
        across.Setup(100, 100, 400, 16, 0, 0, 1000, 10, 0, VNX::Orientation::Horizontal);
        down.Setup(560, 60, 16, 300, 0, 0, 40, 10, 5, VNX::Orientation::Vertical);
        // The open list covers the button below the combo box.
        other.Setup(100, 210, 150, 40, 0, 0, "Other");
        for (const char* t : {"All files", "*.setup", "*.ini", "*.cfg"})
            combo.list.InsertItem(new VNX::ListItemString(t));
        combo.Setup(100, 180, 150, 20, 0, 0, 1);
        Add(&across);
        Add(&down);
        Add(&combo);
        Add(&other);
    }

    void HandleEvent(VNX::Widget* sender, int msg, int a, int b) override
    {
        if (msg == VNX::MSG_SCROLL && (sender == &across || sender == &down)) {
            const VNX::Scroller& s = *static_cast<VNX::Scroller*>(sender);
            Log("scroll %s %d %d %d", sender == &across ? "across" : "down", a, s.grip.X(),
                s.grip.Y());
        }
        if (msg == VNX::MSG_SCROLL && sender == combo.list.list)
            Log("hover %d", a);
        if (msg == VNX::MSG_ACTIVATE && sender == &combo)
            Log("pick %d", a);
        if (msg == VNX::MSG_GOTFOCUS && sender->IsDialog() == false)
            Log("focus %s", Name(sender));
        VNX::Dialog::HandleEvent(sender, msg, a, b);
    }

    void MsgTick() override
    {
        VNX::Dialog::MsgTick();
        ticked = true;
    }

    // The idle turn that handled the first tick has drawn the first frame.
    void MsgIdle() override
    {
        VNX::Dialog::MsgIdle();
        if (ready && combo.IsOpen() != wasOpen) {
            wasOpen = combo.IsOpen();
            const char* t = combo.editBox.GetText();
            Log("combo %s %d [%s]", wasOpen ? "open" : "closed", combo.list.GetSelectedIndex(),
                t ? t : "");
        }
        if (ready || !ticked)
            return;
        ready = true;
        for (VNX::Scroller* s : {&across, &down}) {
            const char* n = s == &across ? "across" : "down";
            LogPart(n, "dec", s->decrementArrow);
            LogPart(n, "inc", s->incrementArrow);
            LogPart(n, "track", s->back);
            LogPart(n, "grip", s->grip);
        }
        LogPart("combo", "button", combo.button);
        Log("row %d", combo.list.GetItem(0)->Height());
        Log("ready");
    }

private:
    bool ready = false;
    bool ticked = false;
    bool wasOpen = false;

    const char* Name(VNX::Widget* w)
    {
        if (w == &other)
            return "other";
        if (w == &across.grip)
            return "across.grip";
        if (w == &down.grip)
            return "down.grip";
        return "part";
    }

    static void LogPart(const char* scroller, const char* part, VNX::Widget& w)
    {
        Log("part %s.%s %d %d %d %d", scroller, part, w.X(), w.Y(), w.W(), w.H());
    }
};

} // namespace

int main(int argc, char** argv)
{
    return demo::Main<DemoDialog>(argc, argv, "scrollerdemo");
}
END_OF_MAIN()
