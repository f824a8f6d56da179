// fileseldemo: the file selector over a full-screen root dialog, run under
// real X input, logging what it shows, for tests/e2e/fileselect_x.sh.
//
//   fileseldemo FOLDER    as every demo (tests/tools/demo_main.h); pops up a
//                         selector started at $FILESEL_START (the current
//                         folder when unset) with the filter
//                         "Setups (*.setup)|All files (*.*)", $FILESEL_COUNT
//                         times (default 1), each after the last one closed,
//                         then ends.
//
// The log, one line per event (a byte of a path that is not printable
// ASCII as \xNN, in lower case):
//   part NAME X Y W H     a part's rectangle, once the selector runs
//   ready                 its first frame has been drawn
//   path [TEXT]           the path box's text whenever it changed
//   entries N FIRST       the file list after it changed: N entries, the
//                         first one's text
//   filter N              the combo box's selected entry changed to N
//   select files N        the file list reported entry N current
//   activate files N      the file list reported entry N chosen
//   result [PATH]|none    what Popup returned
//   exit                  ExitToolkit has run
#include "tests/tools/demo_main.h"
#include "toolkit/core/dialog.h"
#include "toolkit/widgets/fileselect.h"
#include "toolkit/widgets/panel.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Two presses held 120 ms each make one double click.
const char* const MORE_SETTINGS = "tooltipDelay = 1000000\n"
                                  "doubleClickDelay = 600\n";
const char* const FILTER = "Setups (*.setup)|All files (*.*)";

using demo::Log;

// Two names that differ only in bytes that are not UTF-8 stay apart.
std::string Printable(const std::string& path)
{
    std::string out;
    for (unsigned char c : path) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

class LoggingSelect : public VNX::FileSelect
{
public:
    LoggingSelect(const char* start) : FileSelect("Open setup...", start, FILTER, 0) {}

    void MsgTick() override
    {
        FileSelect::MsgTick();
        ++ticks;
    }
    void HandleEvent(VNX::Widget* sender, int msg, int a, int b) override
    {
        if (msg == VNX::MSG_ACTIVATE && sender == &fileList)
            Log("activate files %d", a);
        if (msg == VNX::MSG_SCROLL && sender == &fileList)
            Log("select files %d", a);
        FileSelect::HandleEvent(sender, msg, a, b);
    }
    void MsgIdle() override
    {
        FileSelect::MsgIdle();
        if (!ready && ticks > 0) {
            ready = true;
            LogGeometry();
            Log("ready");
        }
        LogChanges();
    }

private:
    bool ready = false;
    int ticks = 0;
    std::string path = "\n";
    std::string entries = "\n";
    int filter = -2;

    void LogWidget(const char* name, VNX::Widget& w)
    {
        Log("part %s %d %d %d %d", name, w.X(), w.Y(), w.W(), w.H());
    }
    void LogGeometry()
    {
        LogWidget("window", *this);
        LogWidget("client", *GetClientArea());
        LogWidget("files", fileList);
        LogWidget("path", pathBox);
        LogWidget("filter", filterCombo);
        LogWidget("drives", driveList);
        LogWidget("directories", directoryBox);
        LogWidget("hidden", hiddenBox);
        LogWidget("ok", okButton);
        LogWidget("cancel", cancelButton);
        LogWidget("close", iconExit);
    }
    void LogChanges()
    {
        const char* t = pathBox.GetText();
        if (path != (t ? t : "")) {
            path = t ? t : "";
            Log("path [%s]", Printable(path).c_str());
        }
        std::string now = std::to_string(fileList.Size());
        if (fileList.Size() > 0 && fileList.GetItem(0)->GetText())
            now += std::string(" ") + fileList.GetItem(0)->GetText();
        if (now != entries) {
            entries = now;
            Log("entries %s", now.c_str());
        }
        const int f = filterCombo.list.GetSelectedIndex();
        if (f != filter) {
            filter = f;
            Log("filter %d", f);
        }
    }
};

class HostDialog : public VNX::Dialog
{
public:
    VNX::ClearScreen background;
    VNX::Panel panel;
    std::string start;
    int count = 1;

    HostDialog()
    {
        Add(&background);
        panel.Shape(4, 4, 632, 472);
        Add(&panel);
        const char* s = std::getenv("FILESEL_START");
        start = s ? s : "";
        const char* n = std::getenv("FILESEL_COUNT");
        count = n ? std::atoi(n) : 1;
    }
    void MsgTick() override
    {
        VNX::Dialog::MsgTick();
        ++ticks;
    }
    void MsgIdle() override
    {
        VNX::Dialog::MsgIdle();
        if (ticks == 0 || running)
            return;
        running = true;
        for (int i = 0; i < count; ++i) {
            LoggingSelect selector(start.c_str());
            const char* chosen = selector.Popup(this, VNX::KEEP_POSITION, VNX::KEEP_POSITION);
            if (chosen)
                Log("result [%s]", Printable(chosen).c_str());
            else
                Log("result none");
        }
        Close();
    }

private:
    int ticks = 0;
    bool running = false;
};

} // namespace

int main(int argc, char** argv)
{
    return demo::Main<HostDialog>(argc, argv, "fileseldemo", MORE_SETTINGS);
}
END_OF_MAIN()
