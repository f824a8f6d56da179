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

#include <allegro.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::string workDir;
std::string settingsFile;
std::string carFile;
std::string limitsFile;

// The sample car beside the sources.
std::string SampleFile(const char* name)
{
    std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/../examples/car/" + name;
}

bool MakeWorkDir()
{
    char pattern[] = "/tmp/carsetup-bench.XXXXXX";
    if (!mkdtemp(pattern))
        return false;
    workDir = pattern;
    settingsFile = workDir + "/setup.cfg";
    carFile = SampleFile("car.ini");
    limitsFile = SampleFile("setup.cfg");
    std::ofstream cfg(settingsFile);
    cfg << "[Vornix]\nfullscreen = 0\nsoundDriver = 0\nmidiDriver = 0\nscreenUpdateMethod = 3\n"
           "tooltipDelay = 1000000\n";
    return static_cast<bool>(cfg);
}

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

// What the dirty rectangle method copies at its next update: its list, cut
// at the screen's edges as the copy cuts it (the About label reaches below
// the screen).
long long DirtyPixels()
{
    long long pixels = 0;
    auto* drs = dynamic_cast<VNX::DRS*>(VNX::theScreenUpdate);
    if (!drs)
        return -1;
    for (const VNX::Rect& r : drs->dirtyRects) {
        long long x1 = std::max(r.origin.x, 0), y1 = std::max(r.origin.y, 0);
        long long x2 = std::min(r.origin.x + r.size.w, SCREEN_W);
        long long y2 = std::min(r.origin.y + r.size.h, SCREEN_H);
        if (x2 > x1 && y2 > y1)
            pixels += (x2 - x1) * (y2 - y1);
    }
    return pixels;
}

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
    benchmark::Initialize(&argc, argv);
    // A failed start must not wait in a message box.
    setenv("PATH", "/nonexistent", 1);
    if (!MakeWorkDir()) {
        std::fprintf(stderr, "bench_setup_dialog: no scratch folder\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(settingsFile.c_str());
    rmdir(workDir.c_str());
    return 0;
}
