// The setup dialog on the sample car, on the real X11 screen (run under
// Xvfb: scripts/bench), with the default settings but windowed and silent:
//
//   BM_StartupToFirstFrame   the window mode of main up to the first frame
//                            on the screen: toolkit start (mode, skin),
//                            car.ini read, limits read, dialog built, run
//                            until its first frame is shown. The toolkit
//                            shut-down and the tree's deletion are not timed.
//   BM_BuildDialog           the dialog's construction alone (layout and
//                            load from the tree), with the toolkit running
//   BM_FrameAfterSliderStep  one key step of a slider in the running dialog
//                            and the frame that follows: every value box is
//                            redrawn; "pixels" is what the dirty rectangle
//                            method copies to the screen
//   BM_FullRedraw            the same frame with the whole dialog redrawn
#include "editor/appglobals.h"
#include "editor/setupdialog.h"
#include "toolkit/core/screenupdate.h"
#include "toolkit/core/settings.h"
#include "toolkit/core/toolkit.h"

#include "bench/toolkit_bench.h"

#include <allegro.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using benchsupport::DirtyPixels;
using benchsupport::settingsFile;

// The sample car beside the sources.
std::string SampleFile(const char* name)
{
    std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/../examples/car/" + name;
}

const std::string carFile = SampleFile("car.ini");
const std::string limitsFile = SampleFile("setup.cfg");

// Closes itself once its first frame is on the screen: the idle turn that
// ran a tick has drawn and shown the frame when the base handler returns.
class FirstFrameDialog : public SetupDialog
{
public:
    bool ticked = false;
    void MsgTick() override
    {
        SetupDialog::MsgTick();
        ticked = true;
    }
    void MsgIdle() override
    {
        SetupDialog::MsgIdle();
        if (ticked)
            Close();
    }
};

void BM_StartupToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        VNX::Error err = VNX::InstallToolkit(settingsFile.c_str());
        if (err) {
            state.SkipWithError(err.GetDescription());
            return;
        }
        carInfo = new QInfo(carFile.c_str());
        LoadCarLimits(limitsFile.c_str(), carLimits);
        FirstFrameDialog* dialog = new FirstFrameDialog;
        dialog->Execute(nullptr);
        state.PauseTiming();
        delete dialog;
        VNX::ExitToolkit();
        delete carInfo;
        carInfo = nullptr;
        state.ResumeTiming();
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
    if (!run.ok) {
        state.SkipWithError("toolkit start failed");
        return;
    }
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

void BM_FrameAfterSliderStep(benchmark::State& state)
{
    Running run;
    if (!run.ok) {
        state.SkipWithError("toolkit start failed");
        return;
    }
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
        dialog.DrawDirty();
        state.PauseTiming();
        pixels = DirtyPixels();
        state.ResumeTiming();
        VNX::theScreenUpdate->Update();
    }
    dialog.MsgEnd();
    state.counters["pixels"] = static_cast<double>(pixels);
}

void BM_FullRedraw(benchmark::State& state)
{
    Running run;
    if (!run.ok) {
        state.SkipWithError("toolkit start failed");
        return;
    }
    SetupDialog dialog;
    StartDialog(dialog);
    long long pixels = 0;
    for (auto _ : state) {
        dialog.Redraw();
        dialog.DrawDirty();
        state.PauseTiming();
        pixels = DirtyPixels();
        state.ResumeTiming();
        VNX::theScreenUpdate->Update();
    }
    dialog.MsgEnd();
    state.counters["pixels"] = static_cast<double>(pixels);
}

BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildDialog)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAfterSliderStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWithSettings(argc, argv, "bench_setup_dialog");
}
