// One frame brought to the screen after a typical change of the setup
// dialog (a 200 x 20 slider and twelve 60 x 16 value boxes): the dirty
// rectangle system copies the changed areas, the double buffer the whole
// frame. Both run on the real X11 screen at 640 x 480 in 16 bits, the
// program's default mode; run under Xvfb (scripts/bench).
#include "toolkit/core/screenupdate.h"

#include <allegro.h>

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int MODE_W = 640;
const int MODE_H = 480;
const int MODE_DEPTH = 16;
const int BOX_COUNT = 12;

std::vector<VNX::Rect> ChangedAreas()
{
    std::vector<VNX::Rect> areas{VNX::Rect(100, 60, 200, 20)};
    for (int i = 0; i < BOX_COUNT; ++i)
        areas.push_back(VNX::Rect(400 + (i % 2) * 80, 40 + (i / 2) * 24, 60, 16));
    return areas;
}

// The drawing of the change is the same for both methods and not timed.
void DrawChange(VNX::ScreenUpdate& method, const std::vector<VNX::Rect>& areas, int frame)
{
    int color = makecol(frame & 0xff, 128, 255 - (frame & 0xff));
    for (const VNX::Rect& r : areas)
        rectfill(method.GetCanvas(), r.origin.x, r.origin.y, r.origin.x + r.size.w - 1,
                 r.origin.y + r.size.h - 1, color);
}

void BM_DirtyRectangles(benchmark::State& state)
{
    VNX::DRS drs;
    if (drs.Create()) {
        state.SkipWithError("no back buffer");
        return;
    }
    const std::vector<VNX::Rect> areas = ChangedAreas();
    long long pixels = 0;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DrawChange(drs, areas, ++frame);
        state.ResumeTiming();
        for (const VNX::Rect& r : areas)
            drs.AddDirtyRect(r);
        state.PauseTiming();
        pixels = 0;
        for (const VNX::Rect& r : drs.dirtyRects)
            pixels += static_cast<long long>(r.size.w) * r.size.h;
        state.ResumeTiming();
        drs.Update();
    }
    state.counters["pixels"] = static_cast<double>(pixels);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DoubleBuffer(benchmark::State& state)
{
    VNX::DoubleBuffer buffer;
    if (buffer.Create()) {
        state.SkipWithError("no back buffer");
        return;
    }
    const std::vector<VNX::Rect> areas = ChangedAreas();
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DrawChange(buffer, areas, ++frame);
        state.ResumeTiming();
        buffer.Update();
    }
    state.counters["pixels"] = static_cast<double>(MODE_W) * MODE_H;
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_DirtyRectangles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DoubleBuffer)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    setenv("PATH", "/nonexistent", 1);
    if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) {
        std::fprintf(stderr, "bench_screen_update: needs an X display\n");
        return 1;
    }
    set_color_depth(MODE_DEPTH);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, MODE_W, MODE_H, 0, 0) != 0) {
        std::fprintf(stderr, "bench_screen_update: no %dx%d window\n", MODE_W, MODE_H);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
