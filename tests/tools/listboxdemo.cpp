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
#include "toolkit/core/error.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/listbox.h"
#include "toolkit/widgets/panel.h"

#include <allegro.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

const char* const SETTINGS_TEXT = "[Vornix]\n"
                                  "skinPath = default\n"
                                  "screenWidth = 640\n"
                                  "screenHeight = 480\n"
                                  "colorDepth = 32\n"
                                  "gfxMode = 0\n"
                                  "fullscreen = 1\n"
                                  "soundDriver = 0\n"
                                  "midiDriver = 0\n";

const int ENTRIES = 40;

void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

void Log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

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
    if (argc != 2) {
        std::fprintf(stderr, "usage: listboxdemo FOLDER\n");
        return 2;
    }
    const std::string settings = std::string(argv[1]) + "/setup.cfg";
    std::FILE* f = std::fopen(settings.c_str(), "w");
    if (!f || std::fputs(SETTINGS_TEXT, f) < 0 || std::fclose(f) != 0) {
        std::fprintf(stderr, "listboxdemo: cannot write %s\n", settings.c_str());
        return 1;
    }
    VNX::Error e = VNX::InstallToolkit(settings.c_str());
    if (e) {
        e.Report();
        return 1;
    }
    {
        DemoDialog dialog;
        dialog.Execute();
    }
    VNX::ExitToolkit();
    Log("exit");
    return 0;
}
END_OF_MAIN()
