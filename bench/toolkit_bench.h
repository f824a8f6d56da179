// What the benchmarks of a running toolkit share: a scratch settings file
// (windowed, silent, the dirty rectangle method, no tooltips), the pixels
// the dirty rectangle method is about to copy, and a main that runs the
// benchmarks with that file in place.
#ifndef CARSETUP_BENCH_TOOLKIT_BENCH_H
#define CARSETUP_BENCH_TOOLKIT_BENCH_H

#include "toolkit/core/screenupdate.h"

#include <allegro.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace benchsupport {

// The scratch folder and the settings file in it, set by RunWithSettings.
inline std::string workDir;
inline std::string settingsFile;

inline bool MakeSettings()
{
    char pattern[] = "/tmp/carsetup-bench.XXXXXX";
    if (!mkdtemp(pattern))
        return false;
    workDir = pattern;
    settingsFile = workDir + "/setup.cfg";
    std::ofstream cfg(settingsFile);
    cfg << "[Vornix]\nfullscreen = 0\nsoundDriver = 0\nmidiDriver = 0\nscreenUpdateMethod = 3\n"
           "tooltipDelay = 1000000\n";
    return static_cast<bool>(cfg);
}

// What the dirty rectangle method copies at its next update: its list, cut
// at the screen's edges as the copy cuts it. -1 with another method.
inline long long DirtyPixels()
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

// The benchmarks' main: the settings file made before and removed after.
inline int RunWithSettings(int argc, char** argv, const char* name)
{
    benchmark::Initialize(&argc, argv);
    // A failed start must not wait in a message box.
    setenv("PATH", "/nonexistent", 1);
    if (!MakeSettings()) {
        std::fprintf(stderr, "%s: no scratch folder\n", name);
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(settingsFile.c_str());
    rmdir(workDir.c_str());
    return 0;
}

} // namespace benchsupport

#endif
