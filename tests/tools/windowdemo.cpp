// windowdemo: a framed window on a full-screen root dialog, run with
// Execute under real X input, logging the window's geometry and state as
// they change, for the end-to-end test tests/e2e/windows_x.sh. A button on
// the root below the window holds the focus at the start, so the window
// has it only once it is clicked.
//
//   windowdemo FOLDER     writes FOLDER/setup.cfg (full screen 640x480, no
//                         sound, the built-in skin, double clicks within
//                         600 ms so held clicks make one), starts the toolkit from
//                         it and runs until Esc closes the window. Status 0
//                         after ExitToolkit, 1 when the toolkit cannot
//                         start, 2 for a bad command line.
//
// The log goes to stdout, one line per event, flushed as it is written:
//   icon NAME X Y W H         the title-bar icons (min, max, exit) where they
//                             are after each change of the window
//   window X Y W H R M        the window's rectangle, rolled up (R) and
//                             maximised (M) as 0 or 1, at the start and after
//                             every tick that changed one of them
//   ready                     the first frame has been drawn
//   exit                      ExitToolkit has run
#include "toolkit/core/dialog.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/panel.h"
#include "toolkit/widgets/window.h"

#include "tests/tools/demo_main.h"

#include <allegro.h>

#include <cstdio>
#include <string>

namespace {

using demo::Log;

const char* const DOUBLE_CLICK_SETTING = "doubleClickDelay = 600\n";

class DemoDialog : public VNX::Dialog
{
public:
    VNX::ClearScreen background;
    VNX::Button other;
    VNX::Window window;
    VNX::Button button;

    DemoDialog()
    {
        Add(&background);
        other.Setup(20, 440, 96, 22, 0, 0, "Other");
        Add(&other);
        Add(&window);
        window.Shape(100, 100, 240, 160);
        window.title.SetText("Demo");
        button.Setup(20, 20, 96, 22, 0, 0, "Button");
        window.Add(&button);
    }

    // Esc closes the window, which asks its parent to close it.
    void HandleEvent(VNX::Widget* sender, int msg, int a, int b) override
    {
        VNX::Dialog::HandleEvent(sender, msg, a, b);
        if (sender == &window && msg == VNX::MSG_CLOSE)
            Close();
    }

    void MsgIdle() override
    {
        VNX::Dialog::MsgIdle();
        if (!ticked)
            return;
        const std::string now = State();
        if (now != logged) {
            logged = now;
            LogIcon("min", window.iconMin);
            LogIcon("max", window.iconMax);
            LogIcon("exit", window.iconExit);
            Log("%s", now.c_str());
        }
        if (!ready) {
            ready = true;
            Log("ready");
        }
    }

    void MsgTick() override
    {
        VNX::Dialog::MsgTick();
        ticked = true;
    }

    // Before the start gives the focus to the widget under the pointer.
    void MsgStart() override
    {
        FocusTo(&other);
        VNX::Dialog::MsgStart();
    }

private:
    std::string logged;
    bool ready = false;
    bool ticked = false;

    std::string State()
    {
        char line[128];
        std::snprintf(line, sizeof line, "window %d %d %d %d %d %d", window.X(), window.Y(),
                      window.W(), window.H(), window.IsRolledUp() ? 1 : 0,
                      window.IsMaximized() ? 1 : 0);
        return line;
    }

    static void LogIcon(const char* name, VNX::Widget& w)
    {
        Log("icon %s %d %d %d %d", name, w.X(), w.Y(), w.W(), w.H());
    }
};

} // namespace

int main(int argc, char** argv)
{
    return demo::Main<DemoDialog>(argc, argv, "windowdemo", DOUBLE_CLICK_SETTING);
}
END_OF_MAIN()
