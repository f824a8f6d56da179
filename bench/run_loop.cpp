// The run loop on the real X11 screen (640 x 480, 16 bits, windowed; run
// under Xvfb by scripts/bench):
//   BM_IdleRootDialog      a root dialog of twelve widgets idling under
//                          Execute with yield on for a few seconds: CPU time
//                          of the whole process in per cent of one core
//   BM_AllegroGuiIdle      Allegro's own GUI (do_dialog) idling with a
//                          comparable dialog for as long, with and without
//                          its yielding helper object
//   BM_OneChangedWidget    one frame of a running 40-widget root dialog in
//                          which one widget changed: its drawing, the
//                          pointer taken off and put back, and the dirty
//                          rectangle method bringing it to the screen
#include <allegro.h>

// Allegro's GUI message ids, taken before the toolkit's header replaces
// them with its own.
namespace allegrogui {
const int IDLE = MSG_IDLE;
} // namespace allegrogui

#include "toolkit/core/bitmap.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/mouse.h"
#include "toolkit/core/screenupdate.h"
#include "toolkit/core/settings.h"
#include "toolkit/core/toolkit.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

namespace {

const int IDLE_SECONDS = 3;
const int IDLE_WIDGETS = 12;
const int FRAME_WIDGETS = 40;

double ProcessCpuSeconds()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

class Box : public VNX::Widget
{
public:
    int shade = 0;
    void Draw(VNX::Bitmap& canvas) override
    {
        BITMAP* b = canvas;
        rectfill(b, 0, 0, W() - 1, H() - 1, makecol(shade & 0xff, 160, 200));
        rect(b, 0, 0, W() - 1, H() - 1, makecol(0, 0, 0));
        textout_ex(b, font, "box", 4, 4, makecol(0, 0, 0), -1);
    }
};

// Closes its root after the given number of logic ticks.
class Closer : public VNX::Widget
{
public:
    int ticksLeft = 0;
    void MsgTick() override
    {
        Widget::MsgTick();
        if (--ticksLeft == 0 && parent)
            parent->Close();
    }
};

void Grid(VNX::Dialog& root, std::vector<std::unique_ptr<Box>>& boxes, int count)
{
    const int columns = 8;
    for (int i = 0; i < count; ++i) {
        boxes.emplace_back(new Box);
        Box& b = *boxes.back();
        b.Setup(10 + (i % columns) * 78, 10 + (i / columns) * 40, 70, 30, 0, 0);
        root.Add(&b);
    }
}

void Report(benchmark::State& state, double cpu, double wall)
{
    state.SetIterationTime(wall);
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
    state.counters["seconds"] = wall;
}

void BM_IdleRootDialog(benchmark::State& state)
{
    for (auto _ : state) {
        VNX::Dialog root;
        std::vector<std::unique_ptr<Box>> boxes;
        Grid(root, boxes, IDLE_WIDGETS);
        Closer closer;
        closer.ticksLeft = IDLE_SECONDS * VNX::logicFrameRate;
        root.Add(&closer);
        const double cpu0 = ProcessCpuSeconds(), wall0 = WallSeconds();
        root.Execute();
        Report(state, ProcessCpuSeconds() - cpu0, WallSeconds() - wall0);
    }
}

double idleUntil = 0;

int CloseWhenDue(int msg, DIALOG*, int)
{
    if (msg == allegrogui::IDLE && WallSeconds() >= idleUntil)
        return D_CLOSE;
    return D_O_K;
}

// A clear background, twelve buttons as the root's boxes, the closer and,
// for the yielding run, Allegro's yield helper.
void BM_AllegroGuiIdle(benchmark::State& state)
{
    const bool yieldHelper = state.range(0) != 0;
    std::vector<DIALOG> dialog;
    dialog.push_back({d_clear_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr});
    for (int i = 0; i < IDLE_WIDGETS; ++i)
        dialog.push_back({d_button_proc, 10 + (i % 8) * 78, 10 + (i / 8) * 40, 70, 30, 0, 0, 0, 0,
                          0, 0, const_cast<char*>("box"), nullptr, nullptr});
    dialog.push_back({CloseWhenDue, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr});
    if (yieldHelper)
        dialog.push_back({d_yield_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr});
    dialog.push_back({nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr});
    for (auto _ : state) {
        const double cpu0 = ProcessCpuSeconds(), wall0 = WallSeconds();
        idleUntil = wall0 + IDLE_SECONDS;
        do_dialog(dialog.data(), -1);
        Report(state, ProcessCpuSeconds() - cpu0, WallSeconds() - wall0);
    }
}

void BM_OneChangedWidget(benchmark::State& state)
{
    VNX::Dialog root;
    std::vector<std::unique_ptr<Box>> boxes;
    Grid(root, boxes, FRAME_WIDGETS);
    root.Add(root.tooltipObject);
    // The root's start makes the method and the pointer; the loop itself
    // is not run, so each frame here is one changed widget and no more.
    root.MsgStart();
    if (!VNX::theScreenUpdate) {
        state.SkipWithError("no screen-update method");
        return;
    }
    // The pointer on the screen, away from the changed widget, as when the
    // user drags a slider elsewhere.
    if (VNX::theMouse)
        VNX::theMouse->position = VNX::Point(320, 400);
    root.DrawDirty();
    VNX::theScreenUpdate->Update();
    Box& changed = *boxes[FRAME_WIDGETS / 2];
    for (auto _ : state) {
        ++changed.shade;
        changed.Redraw();
        root.DrawDirty();
        VNX::theScreenUpdate->Update();
    }
    root.MsgEnd();
    root.Remove(root.tooltipObject);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_IdleRootDialog)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_AllegroGuiIdle)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("yield_proc")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_OneChangedWidget)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // A failing start must print, not wait for a click on xmessage.
    setenv("PATH", "/nonexistent", 1);
    VNX::fullscreen = false;
    VNX::gfxMode = 0;
    VNX::screenWidth = 640;
    VNX::screenHeight = 480;
    VNX::colorDepth = 16;
    VNX::soundDriver = 0;
    VNX::midiDriver = 0;
    VNX::guiSound = false;
    VNX::Error e = VNX::InstallToolkit(nullptr);
    if (e) {
        std::fprintf(stderr, "bench_run_loop: %s\n", e.GetDescription());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    VNX::ExitToolkit();
    return 0;
}
END_OF_MAIN()
