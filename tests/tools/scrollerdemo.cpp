// scrollerdemo: a horizontal and a vertical scroller on a full-screen root
// dialog with a button, run with Execute under real X input and logging
// what the dialog hears, for the end-to-end test tests/e2e/scroller_x.sh.
//
//   scrollerdemo FOLDER   writes FOLDER/setup.cfg (full screen 640x480, no
//                         sound, the built-in skin), starts the toolkit and
//                         runs until Esc; status 0 after ExitToolkit, 1 when
//                         the toolkit cannot start, 2 for a bad command line.
//
// The log goes to stdout, one line per event, flushed as written:
//   part NAME X Y W H      the rectangles of both scrollers' parts at start
//   ready                  the first frame has been drawn
//   scroll NAME VALUE      a scroller reported a new position
//   focus NAME             a part or the button got the focus
//   exit                   ExitToolkit has run
#include "toolkit/core/dialog.h"
#include "toolkit/core/error.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/panel.h"
#include "toolkit/widgets/scroller.h"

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

class DemoDialog : public VNX::Dialog
{
public:
    VNX::ClearScreen background;
    VNX::Scroller across;
    VNX::Scroller down;
    VNX::Button other;

    DemoDialog()
    {
        Add(&background);
        // 1000 entries of which 10 show: the shortest grip, range 0 .. 990.
        across.Setup(100, 100, 400, 16, 0, 0, 1000, 10, 0, VNX::Orientation::Horizontal);
        down.Setup(560, 60, 16, 300, 0, 0, 40, 10, 5, VNX::Orientation::Vertical);
        other.Setup(100, 300, 100, 24, 0, 0, "Other");
        Add(&across);
        Add(&down);
        Add(&other);
    }

    void HandleEvent(VNX::Widget* sender, int msg, int a, int b) override
    {
        if (msg == VNX::MSG_SCROLL && (sender == &across || sender == &down))
            Log("scroll %s %d", sender == &across ? "across" : "down", a);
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
        Log("ready");
    }

private:
    bool ready = false;
    bool ticked = false;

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
    if (argc != 2) {
        std::fprintf(stderr, "usage: scrollerdemo FOLDER\n");
        return 2;
    }
    const std::string settings = std::string(argv[1]) + "/setup.cfg";
    std::FILE* f = std::fopen(settings.c_str(), "w");
    if (!f || std::fputs(SETTINGS_TEXT, f) < 0 || std::fclose(f) != 0) {
        std::fprintf(stderr, "scrollerdemo: cannot write %s\n", settings.c_str());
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
