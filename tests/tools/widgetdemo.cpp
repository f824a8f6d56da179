// widgetdemo: one of each widget of the widget set on a full-screen root
// dialog, run with Execute under real X input, logging what its dialog is
// told, for the end-to-end test tests/e2e/widgets_x.sh.
//
//   widgetdemo [FOLDER]   writes FOLDER/setup.cfg (full screen 640x480, no
//                         sound, the built-in skin), starts the toolkit from
//                         it and runs the dialog until the "Exit" button (or
//                         its Ctrl+X) or Esc closes it; FOLDER defaults to a
//                         new folder under TMPDIR. Status 0 after
//                         ExitToolkit, 1 when the toolkit cannot start, 2 for
//                         a bad command line.
//
// The log goes to stdout, one line per event, flushed as it is written:
//   widget NAME X Y W H       every widget's rectangle, once it runs
//   grip X Y                  the centre of the slider's grip
//   ready                     the first frame has been drawn
//   focus NAME                NAME got the focus
//   press NAME, release NAME  left button press and release on NAME
//   activate NAME N [selected=0|1]
//                             the Nth activation of NAME; toggles and the
//                             check box show their state after it
//   scroll NAME VALUE         the slider reported a new position
//   key NAME SCANCODE CHAR    the focus NAME was offered a key
//   holding, held N           "h" offered to the slider holds the loop
//                             until HOLD_KEYS more keys are queued (or
//                             HOLD_LIMIT_MS passed): they wait typed ahead
//                             when it goes on
//   text [TEXT]               the edit box text after a key changed it
//   final text=[TEXT], final slider=N, final check=0|1, final toggle=0|1
//                             the state when the dialog closed
//   exit                      ExitToolkit has run
#include "toolkit/core/dialog.h"
#include "toolkit/core/skin.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/editbox.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/panel.h"
#include "toolkit/widgets/progress.h"
#include "toolkit/widgets/separator.h"
#include "toolkit/widgets/slider.h"

#include "tests/tools/demo_main.h"

#include <allegro.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using demo::Log;

// The slider's range and start; the progress bar shows the same value.
const int SLIDER_MIN = 0;
const int SLIDER_MAX = 40;
const int SLIDER_START = 10;
const int EDIT_MAX_LENGTH = 40;
// Shortcut keys in both forms the toolkit matches. A letter's scancode
// equals the control character Ctrl with that letter types, so these answer
// Ctrl+A, Ctrl+T and Ctrl+X.
const int KEY_CODE_APPLY = KEY_A;
const int KEY_CODE_TOGGLE = KEY_T;
const int KEY_CODE_EXIT = KEY_X;
// Alt with a letter types no character on X11, only the scancode: the
// scancode * 256 form answers it.
const int KEY_CODE_CHECK = KEY_C * 256;

const int CHAR_HOLD = 'h';
const int HOLD_KEYS = 12;
const int HOLD_LIMIT_MS = 60000;

// Keys queued since the start: Allegro's keyboard callback, which fills
// the toolkit's key queue on Allegro's thread, is wrapped to count them.
std::atomic<int> keysQueued{0};
int (*queueKey)(int, int*) = nullptr;

int CountKey(int key, int* scancode)
{
    const int result = queueKey ? queueKey(key, scancode) : key;
    keysQueued.fetch_add(1);
    return result;
}

void HoldForKeys()
{
    Log("holding");
    const int start = keysQueued.load();
    for (int waited = 0; keysQueued.load() - start < HOLD_KEYS && waited < HOLD_LIMIT_MS; ++waited)
        usleep(1000);
    Log("held %d", keysQueued.load() - start);
}

const char* const HELP_TEXT =
    "Type into the box, drag the slider or turn the wheel over it, press the buttons. "
    "Ctrl+A and Ctrl+T press Apply and Toggle, Alt+C the check box; Esc or Ctrl+X ends.";

// The grip's place is the slider's own business; the test needs its centre.
class DemoSlider : public VNX::Slider
{
public:
    VNX::Point GripCentre() const
    {
        return VNX::Point(X() + GripOffset(true) + GripLength(true) / 2, Y() + H() / 2);
    }
};

struct Named
{
    VNX::Widget* widget;
    const char* name;
    int activations;
};

class DemoDialog : public VNX::Dialog
{
public:
    VNX::ClearScreen background;
    VNX::Panel panel;
    VNX::Label title;
    VNX::GroupBox controls;
    VNX::Label editLabel;
    VNX::EditBox edit;
    VNX::Button apply;
    VNX::Button toggle;
    VNX::CheckBox check;
    VNX::Separator separator;
    VNX::Label sliderLabel;
    DemoSlider slider;
    VNX::Label sliderValue;
    VNX::Label progressLabel;
    VNX::Progress progress;
    VNX::GroupBox events;
    VNX::Label lastEvent;
    VNX::Label help;
    VNX::Button exitButton;

    DemoDialog();

    void HandleEvent(VNX::Widget* sender, int msg, int a, int b) override;
    void MsgTick() override;
    void MsgIdle() override;
    void MsgInitSkin() override;

    void LogFinalState();

private:
    std::vector<Named> names;
    std::string loggedText;
    bool ready = false;
    int ticks = 0;

    void AddNamed(VNX::Widget* w, const char* name);
    Named* Find(VNX::Widget* w);
    void Caption(VNX::Label& label, int x, int y, int w, const char* text, int align);
    void LogGeometry();
    void ShowLast(const char* what, const char* name);
};

void DemoDialog::Caption(VNX::Label& label, int x, int y, int w, const char* text, int align)
{
    // A caption keeps the size it is given instead of fitting its text.
    label.ClearFlag(VNX::WidgetFlag::AutoSize);
    label.Setup(x, y, w, 16, 0, 0, text, align);
}

DemoDialog::DemoDialog()
{
    // The toolkit runs: its key queue is installed.
    queueKey = keyboard_ucallback;
    keyboard_ucallback = CountKey;
    Add(&background);
    panel.Shape(4, 4, 632, 472);
    Add(&panel);
    title.Setup(20, 14, 0, 0, 0, 0, "Widget set", VNX::ALIGN_LEFT);
    Add(&title);

    // The rows are children of the root placed over their group box, as
    // in the setup dialog.
    controls.SetTitle("Controls");
    controls.Shape(12, 36, 616, 214);
    Add(&controls);
    Caption(editLabel, 24, 68, 80, "Text", VNX::ALIGN_RIGHT);
    edit.Setup(112, 64, 240, 22, 0, 0, "Setup", EDIT_MAX_LENGTH);
    apply.Setup(24, 104, 96, 22, KEY_CODE_APPLY, 0, "&Apply");
    toggle.Setup(132, 104, 96, 22, KEY_CODE_TOGGLE, VNX::WidgetFlag::Toggle, "&Toggle");
    check.Setup(240, 104, 96, 22, KEY_CODE_CHECK, 0, "&Check");
    separator.Setup(24, 142, 592, 0, 0, 0, VNX::Orientation::Horizontal);
    Caption(sliderLabel, 24, 164, 80, "Slider", VNX::ALIGN_RIGHT);
    slider.Setup(112, 162, 200, 22, 0, 0, SLIDER_MIN, SLIDER_MAX, SLIDER_START,
                 VNX::Orientation::Horizontal);
    Caption(sliderValue, 320, 164, 40, "", VNX::ALIGN_LEFT);
    sliderValue.SetNumber(SLIDER_START);
    Caption(progressLabel, 24, 204, 80, "Progress", VNX::ALIGN_RIGHT);
    progress.Setup(112, 206, 200, 0, 0, 0, 0, VNX::Orientation::Horizontal);
    progress.SetRange(SLIDER_MIN, SLIDER_MAX);
    progress.SetPosition(SLIDER_START);
    AddNamed(&editLabel, "editlabel");
    AddNamed(&edit, "edit");
    AddNamed(&apply, "apply");
    AddNamed(&toggle, "toggle");
    AddNamed(&check, "check");
    AddNamed(&separator, "separator");
    AddNamed(&sliderLabel, "sliderlabel");
    AddNamed(&slider, "slider");
    AddNamed(&sliderValue, "slidervalue");
    AddNamed(&progressLabel, "progresslabel");
    AddNamed(&progress, "progress");

    events.SetTitle("Events");
    events.Shape(12, 260, 616, 170);
    Add(&events);
    Caption(lastEvent, 24, 290, 592, "Last event: none", VNX::ALIGN_LEFT);
    help.ClearFlag(VNX::WidgetFlag::AutoSize);
    help.Shape(24, 318, 592, 100);
    help.SetMultiline(true);
    help.SetText(HELP_TEXT);
    AddNamed(&lastEvent, "lastevent");
    AddNamed(&help, "help");

    exitButton.Setup(528, 446, 96, 22, KEY_CODE_EXIT, VNX::WidgetFlag::Exit, "E&xit");
    AddNamed(&exitButton, "exit");
    names.push_back({&controls, "controls", 0});
    names.push_back({&events, "events", 0});
    names.push_back({&panel, "panel", 0});
    names.push_back({&title, "title", 0});
}

void DemoDialog::AddNamed(VNX::Widget* w, const char* name)
{
    Add(w);
    names.push_back({w, name, 0});
}

Named* DemoDialog::Find(VNX::Widget* w)
{
    for (Named& n : names)
        if (n.widget == w)
            return &n;
    return nullptr;
}

void DemoDialog::ShowLast(const char* what, const char* name)
{
    std::string s = std::string("Last event: ") + what + " " + name;
    lastEvent.SetText(s.c_str());
}

void DemoDialog::HandleEvent(VNX::Widget* sender, int msg, int a, int b)
{
    Named* n = Find(sender);
    if (n) {
        switch (msg) {
        case VNX::MSG_ACTIVATE:
            ++n->activations;
            if (sender == &toggle || sender == &check)
                Log("activate %s %d selected=%d", n->name, n->activations,
                    sender->Selected() ? 1 : 0);
            else
                Log("activate %s %d", n->name, n->activations);
            ShowLast("activated", n->name);
            break;
        case VNX::MSG_SCROLL:
            Log("scroll %s %d", n->name, a);
            if (sender == &slider) {
                sliderValue.SetNumber(a);
                progress.SetPosition(a);
            }
            ShowLast("moved", n->name);
            break;
        case VNX::MSG_GOTFOCUS:
            Log("focus %s", n->name);
            break;
        case VNX::MSG_LPRESS:
            Log("press %s", n->name);
            break;
        case VNX::MSG_LRELEASE:
            Log("release %s", n->name);
            break;
        case VNX::MSG_CHAR:
            Log("key %s %d %d", n->name, a / 256, a % 256);
            if (sender == &slider && a % 256 == CHAR_HOLD)
                HoldForKeys();
            [[fallthrough]];
        case VNX::MSG_UCHAR:
            // The box reports every key it is given; the log keeps only the
            // ones that changed the text.
            if (sender == &edit) {
                const char* t = edit.GetText();
                std::string now = t ? t : "";
                if (now != loggedText) {
                    loggedText = now;
                    Log("text [%s]", now.c_str());
                }
            }
            break;
        default:
            break;
        }
    }
    VNX::Dialog::HandleEvent(sender, msg, a, b);
}

// Labels whose text changes need a background of their own: a redrawn
// widget repaints only itself and what lies above it, so the old text would
// stay under the new one.
void DemoDialog::MsgInitSkin()
{
    VNX::Dialog::MsgInitSkin();
    if (VNX::Skin* s = GetSkin()) {
        sliderValue.SetTextBackground(s->color[VNX::COLOR_FACE]);
        lastEvent.SetTextBackground(s->color[VNX::COLOR_FACE]);
    }
}

void DemoDialog::LogGeometry()
{
    for (const Named& n : names)
        Log("widget %s %d %d %d %d", n.name, n.widget->X(), n.widget->Y(), n.widget->W(),
            n.widget->H());
    VNX::Point grip = slider.GripCentre();
    Log("grip %d %d", grip.x, grip.y);
}

void DemoDialog::MsgTick()
{
    VNX::Dialog::MsgTick();
    ++ticks;
}

// The idle turn that handled the first tick has drawn the first frame.
void DemoDialog::MsgIdle()
{
    VNX::Dialog::MsgIdle();
    if (!ready && ticks > 0) {
        ready = true;
        const char* t = edit.GetText();
        loggedText = t ? t : "";
        LogGeometry();
        Log("ready");
    }
}

void DemoDialog::LogFinalState()
{
    const char* t = edit.GetText();
    Log("final text=[%s]", t ? t : "");
    Log("final slider=%d", static_cast<int>(slider.GetPosition()));
    Log("final check=%d", check.Selected() ? 1 : 0);
    Log("final toggle=%d", toggle.Selected() ? 1 : 0);
}

void LogFinalState(DemoDialog& dialog)
{
    dialog.LogFinalState();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::fprintf(stderr, "usage: widgetdemo [FOLDER]\n");
        return 2;
    }
    std::string folder;
    if (argc == 2) {
        folder = argv[1];
    } else {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/widgetdemo.XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) {
            std::perror("widgetdemo: mkdtemp");
            return 1;
        }
        folder = buf.data();
    }
    char* args[] = {argv[0], &folder[0], nullptr};
    return demo::Main<DemoDialog>(2, args, "widgetdemo", "", LogFinalState);
}
END_OF_MAIN()
