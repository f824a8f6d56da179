// 9-slice tiled copy of a 200 x 100 panel from a 64 x 64 skin image, the
// way panels and buttons paint themselves: thickness 60 (the built-in
// skin's panels, 2-pixel edges), -1 (a third: 21-pixel pieces) and 1 (the
// worst case, one blit per pixel of middle), opaque and masked, at the
// editor's default 16 bits and at 32.
#include "toolkit/core/bitmap.h"

#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdlib>

namespace {

const int PANEL_W = 200;
const int PANEL_H = 100;
const int SKIN_SIZE = 64;

void TiledPanel(benchmark::State& state)
{
    const int depth = static_cast<int>(state.range(0));
    const int thickness = static_cast<int>(state.range(1));
    const bool masked = state.range(2) != 0;
    set_color_depth(depth);
    VNX::Bitmap skin(SKIN_SIZE, SKIN_SIZE, VNX::BITMAP_MEMORY);
    for (int y = 0; y < SKIN_SIZE; ++y)
        for (int x = 0; x < SKIN_SIZE; ++x)
            putpixel(skin, x, y, (x + y) % 7 ? makecol(x * 4, y * 4, 90) : makecol(255, 0, 255));
    skin.SetThick(VNX::Point(thickness, thickness));
    VNX::Bitmap canvas(PANEL_W + 20, PANEL_H + 20, VNX::BITMAP_MEMORY);

    for (auto _ : state) {
        skin.TiledBlit(canvas, 0, 0, 10, 10, PANEL_W, PANEL_H, 1, 1, masked);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["pixels"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * PANEL_W * PANEL_H, benchmark::Counter::kIsRate);
}

BENCHMARK(TiledPanel)
    ->ArgNames({"depth", "thick", "masked"})
    ->ArgsProduct({{16, 32}, {60, -1, 1}, {0, 1}});

} // namespace

int main(int argc, char** argv)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
