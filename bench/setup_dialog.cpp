// The setup dialog on the sample car, on the real X11 screen (run under
// Xvfb: scripts/bench), with the default settings but windowed and silent:
//
//   BM_StartupToFirstFrame   the window mode of main up to the first frame:
//                            toolkit start (mode, skin), car.ini read,
//                            limits read, dialog built, run until its first
//                            frame begins to be drawn (it is shown right
//                            after). The toolkit shut-down and the tree's
//                            deletion are not timed.
//   BM_BuildDialog           the dialog's construction alone (layout and
//                            load from the tree), with the toolkit running
//   BM_FrameAfterSliderStep  one key step of a slider in the running dialog
//                            and the frame that follows: every value box is
//                            redrawn; "pixels" is what the dirty rectangle
//                            method copies to the screen
//   BM_FullRedraw            the same frame with the whole dialog redrawn
//   BM_AllegroGuiFullRedraw  the peer: Allegro's own GUI drawing a dialog of
//                            its stock objects (d_clear_proc, d_box_proc,
//                            d_text_proc, d_edit_proc, d_slider_proc,
//                            d_button_proc) at the places of the setup
//                            dialog's widgets; /0 straight to the screen as
//                            its dialogs draw, /1 into a memory bitmap
//                            (gui_set_screen) then copied to the screen, as
//                            the toolkit's frames go
//   BM_AllegroGuiSliderStep  the peer of the slider step: one d_slider_proc
//                            moved and redrawn with its number box (/1: in a
//                            memory bitmap, the two rectangles copied)
#include <allegro.h>

// Allegro's GUI message id, taken before the toolkit's header replaces it.
namespace allegrogui {
const int DRAW = MSG_DRAW;
} // namespace allegrogui

#include "editor/appglobals.h"
#include "editor/setupdialog.h"
#include "toolkit/core/screenupdate.h"
#include "toolkit/core/settings.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/editbox.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/panel.h"
#include "toolkit/widgets/slider.h"

#include "bench/toolkit_bench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using benchsupport::DirtyPixels;
using benchsupport::settingsFile;

// The sample car beside the sources.
std::string SampleFile(const char* name)
{
    return std::string(CARSETUP_SOURCE_DIR) + "/examples/car/" + name;
}

const std::string carFile = SampleFile("car.ini");
const std::string limitsFile = SampleFile("setup.cfg");

double Seconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Notes when its first frame begins to be drawn (the frame is shown right
// after) and closes itself at the next idle turn.
class FirstFrameDialog : public SetupDialog
{
public:
    double drawnAt = 0;
    void MsgDraw() override
    {
        SetupDialog::MsgDraw();
        if (drawnAt == 0)
            drawnAt = Seconds();
    }
    void MsgIdle() override
    {
        if (drawnAt != 0) {
            Close();
            return;
        }
        SetupDialog::MsgIdle();
    }
};

void BM_StartupToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        double start = Seconds();
        VNX::Error err = VNX::InstallToolkit(settingsFile.c_str());
        if (err) {
            state.SkipWithError(err.GetDescription());
            return;
        }
        carInfo = new QInfo(carFile.c_str());
        LoadCarLimits(limitsFile.c_str(), carLimits);
        FirstFrameDialog* dialog = new FirstFrameDialog;
        dialog->Execute(nullptr);
        state.SetIterationTime(dialog->drawnAt - start);
        delete dialog;
        VNX::ExitToolkit();
        delete carInfo;
        carInfo = nullptr;
    }
}

// The toolkit and the car for the benchmarks of a running dialog.
class Running
{
public:
    bool ok = false;
    Running()
    {
        if (VNX::InstallToolkit(settingsFile.c_str()))
            return;
        carInfo = new QInfo(carFile.c_str());
        LoadCarLimits(limitsFile.c_str(), carLimits);
        ok = true;
    }
    // A failed start skips the benchmark.
    bool Ready(benchmark::State& state) const
    {
        if (!ok)
            state.SkipWithError("toolkit start failed");
        return ok;
    }
    ~Running()
    {
        if (!ok)
            return;
        VNX::ExitToolkit();
        delete carInfo;
        carInfo = nullptr;
    }
};

void BM_BuildDialog(benchmark::State& state)
{
    Running run;
    if (!run.Ready(state))
        return;
    for (auto _ : state) {
        SetupDialog dialog;
        benchmark::DoNotOptimize(dialog.suspValues[0].GetText());
    }
}

// The dialog started as Execute starts it, its first frame shown. The
// geometry changes of the layout reach the children at the first tick.
void StartDialog(SetupDialog& dialog)
{
    dialog.MsgStart();
    dialog.DeliverGeometryMessages();
    dialog.Redraw();
    dialog.DrawDirty();
    VNX::theScreenUpdate->Update();
}

// Draws what changed and shows it; the count of dirty pixels, taken
// between the two, is not timed.
long long ShowFrame(SetupDialog& dialog, benchmark::State& state)
{
    dialog.DrawDirty();
    state.PauseTiming();
    const long long pixels = DirtyPixels();
    state.ResumeTiming();
    VNX::theScreenUpdate->Update();
    return pixels;
}

void BM_FrameAfterSliderStep(benchmark::State& state)
{
    Running run;
    if (!run.Ready(state))
        return;
    SetupDialog dialog;
    StartDialog(dialog);
    if (DirtyPixels() < 0) {
        state.SkipWithError("screenUpdateMethod is not the dirty rectangle method");
        return;
    }
    VNX::Slider& slider = dialog.suspSliders[SUSP_ARB];
    long long pixels = 0;
    int step = 0;
    for (auto _ : state) {
        // Back and forth, so every step is a change.
        slider.MsgChar((++step % 2 ? KEY_RIGHT : KEY_LEFT) << 8);
        pixels = ShowFrame(dialog, state);
    }
    dialog.MsgEnd();
    state.counters["pixels"] = static_cast<double>(pixels);
}

void BM_FullRedraw(benchmark::State& state)
{
    Running run;
    if (!run.Ready(state))
        return;
    SetupDialog dialog;
    StartDialog(dialog);
    long long pixels = 0;
    for (auto _ : state) {
        dialog.Redraw();
        pixels = ShowFrame(dialog, state);
    }
    dialog.MsgEnd();
    state.counters["pixels"] = static_cast<double>(pixels);
}

// Allegro's GUI objects at the places of the dialog's visible widgets, in
// drawing order, with texts and slider ranges copied; the object of each
// slider and of its number box are remembered by the widgets' addresses.
class AllegroPeer
{
public:
    std::vector<DIALOG> objects;
    std::vector<std::vector<char>> texts;
    int sliderIndex = -1;
    int boxIndex = -1;

    AllegroPeer(SetupDialog& dialog, VNX::Widget* slider, VNX::Widget* box)
    {
        int fg = makecol(0, 0, 0), bg = makecol(212, 208, 200);
        texts.reserve(dialog.children.size());
        for (VNX::Widget* w : dialog.children) {
            if (w->Hidden())
                continue;
            DIALOG d = {};
            d.x = w->origin.x;
            d.y = w->origin.y;
            d.w = w->size.w;
            d.h = w->size.h;
            d.fg = fg;
            d.bg = bg;
            if (auto* s = dynamic_cast<VNX::Slider*>(w)) {
                d.proc = d_slider_proc;
                d.d1 = static_cast<int>(s->GetMax() - s->GetMin());
                d.d2 = static_cast<int>(s->GetPosition() - s->GetMin());
            } else if (auto* e = dynamic_cast<VNX::EditBox*>(w)) {
                d.proc = d_edit_proc;
                AddText(e->GetText());
                d.d1 = 63;
            } else if (auto* b = dynamic_cast<VNX::Button*>(w)) {
                d.proc = d_button_proc;
                AddText(b->GetText());
            } else if (auto* l = dynamic_cast<VNX::Label*>(w)) {
                d.proc = d_text_proc;
                AddText(l->GetText());
            } else if (dynamic_cast<VNX::ClearScreen*>(w)) {
                d.proc = d_clear_proc;
            } else {
                // Panels and group boxes.
                d.proc = d_box_proc;
            }
            if (w == slider)
                sliderIndex = static_cast<int>(objects.size());
            if (w == box)
                boxIndex = static_cast<int>(objects.size());
            objects.push_back(d);
        }
        // The texts are set once the vector no longer moves.
        size_t t = 0;
        for (DIALOG& d : objects) {
            if (d.proc == d_edit_proc || d.proc == d_button_proc || d.proc == d_text_proc) {
                d.dp = texts[t].data();
                ++t;
            }
        }
        DIALOG end = {};
        objects.push_back(end);
    }

private:
    // Room for a number box's new text too.
    static const size_t TEXT_ROOM = 64;
    void AddText(const char* text)
    {
        std::string t = text ? text : "";
        std::vector<char> room(std::max(TEXT_ROOM, t.size() + 1), '\0');
        std::copy(t.begin(), t.end(), room.begin());
        texts.push_back(room);
    }
};

void BM_AllegroGuiFullRedraw(benchmark::State& state)
{
    Running run;
    if (!run.Ready(state))
        return;
    SetupDialog dialog;
    StartDialog(dialog);
    AllegroPeer peer(dialog, nullptr, nullptr);
    const bool buffered = state.range(0) != 0;
    BITMAP* buffer = buffered ? create_bitmap(SCREEN_W, SCREEN_H) : nullptr;
    if (buffer)
        gui_set_screen(buffer);
    int obj = 0;
    for (auto _ : state) {
        dialog_message(peer.objects.data(), allegrogui::DRAW, 0, &obj);
        if (buffer)
            blit(buffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    }
    gui_set_screen(nullptr);
    if (buffer)
        destroy_bitmap(buffer);
    dialog.MsgEnd();
    state.counters["objects"] = static_cast<double>(peer.objects.size() - 1);
}

void BM_AllegroGuiSliderStep(benchmark::State& state)
{
    Running run;
    if (!run.Ready(state))
        return;
    SetupDialog dialog;
    StartDialog(dialog);
    AllegroPeer peer(dialog, &dialog.suspSliders[SUSP_ARB], &dialog.suspValues[SUSP_ARB]);
    if (peer.sliderIndex < 0 || peer.boxIndex < 0) {
        state.SkipWithError("slider or its box not found");
        return;
    }
    DIALOG* slider = &peer.objects[peer.sliderIndex];
    DIALOG* box = &peer.objects[peer.boxIndex];
    char* text = static_cast<char*>(box->dp);
    const bool buffered = state.range(0) != 0;
    BITMAP* buffer = buffered ? create_bitmap(SCREEN_W, SCREEN_H) : nullptr;
    if (buffer)
        gui_set_screen(buffer);
    int step = 0;
    for (auto _ : state) {
        slider->d2 = (++step % 2) ? slider->d2 + 1 : slider->d2 - 1;
        uszprintf(text, 64, "%d", slider->d2 * 1000);
        object_message(slider, allegrogui::DRAW, 0);
        object_message(box, allegrogui::DRAW, 0);
        if (buffer) {
            for (DIALOG* d : {slider, box})
                blit(buffer, screen, d->x, d->y, d->x, d->y, d->w, d->h);
        }
    }
    gui_set_screen(nullptr);
    if (buffer)
        destroy_bitmap(buffer);
    dialog.MsgEnd();
}

BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildDialog)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAfterSliderStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllegroGuiFullRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllegroGuiSliderStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWithSettings(argc, argv, "bench_setup_dialog");
}
