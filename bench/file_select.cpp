// The file selector over a folder of 10,000 files, on the real X11 screen
// (run under Xvfb: scripts/bench), windowed and silent:
//
//   BM_FolderScan            the folder read, filtered and sorted, without
//                            widgets: the floor of every listing
//   BM_BuildToFirstFrame     the selector built (filters, roots, listing)
//                            and its first frame drawn and shown
//   BM_Relist                a box ticked or unticked and the frame after
//                            the new listing
//   BM_FrameAfterPageDown    Page Down (then Page Up) in the file list and
//                            the frame that follows; "pixels" is what the
//                            dirty rectangle method copies to the screen
//   BM_FrameAfterEnd         End (then Home) likewise
//   BM_FullRedraw            the same frame with the whole selector redrawn
#include "bench/toolkit_bench.h"
#include "toolkit/core/screenupdate.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/widgets/fileselect.h"

#include <allegro.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ftw.h>
#include <string>
#include <unistd.h>

namespace {

const int FILE_COUNT = 10000;
const char* const FILTER = "Setups (*.setup)|All files (*.*)";

std::string workDir;
std::string filesDir;
std::string settingsFile;

bool MakeWorkDir()
{
    char pattern[] = "/tmp/carsetup-bench-files.XXXXXX";
    if (!mkdtemp(pattern))
        return false;
    workDir = pattern;
    filesDir = workDir + "/files/";
    settingsFile = workDir + "/setup.cfg";
    std::ofstream cfg(settingsFile);
    cfg << "[Vornix]\nfullscreen = 0\nsoundDriver = 0\nmidiDriver = 0\nscreenUpdateMethod = 3\n"
           "tooltipDelay = 1000000\n";
    if (!cfg || mkdir(filesDir.c_str(), 0755) != 0)
        return false;
    for (int i = 0; i < FILE_COUNT; ++i) {
        // Mixed case and a few other kinds, as a real folder holds.
        char name[64];
        std::snprintf(name, sizeof name, "%s%05d.%s", i % 3 ? "car" : "Race", i,
                      i % 10 ? "setup" : "ini");
        std::ofstream(filesDir + name) << "x";
    }
    return true;
}

int Remove(const char* p, const struct stat*, int, struct FTW*)
{
    return std::remove(p);
}

using benchsupport::DirtyPixels;

class Running
{
public:
    bool ok = false;
    Running() { ok = !VNX::InstallToolkit(settingsFile.c_str()); }
    ~Running()
    {
        if (ok)
            VNX::ExitToolkit();
    }
};

// The selector started as its own root and its first frame shown.
void FirstFrame(VNX::FileSelect& s)
{
    s.MsgStart();
    s.DeliverGeometryMessages();
    s.Redraw();
    s.DrawDirty();
    VNX::theScreenUpdate->Update();
}

void BM_FolderScan(benchmark::State& state)
{
    VNX::ListingOptions o;
    o.patterns = VNX::FilterPatterns("Setups (*.setup)");
    size_t n = 0;
    for (auto _ : state)
        n = VNX::CollectListing(VNX::GetFileSystem(), filesDir, o).size();
    state.counters["entries"] = static_cast<double>(n);
}

void BM_BuildToFirstFrame(benchmark::State& state)
{
    Running run;
    if (!run.ok) {
        state.SkipWithError("toolkit start failed");
        return;
    }
    for (auto _ : state) {
        VNX::FileSelect s("Load setup...", filesDir.c_str(), FILTER, 0);
        FirstFrame(s);
        state.PauseTiming();
        s.MsgEnd();
        state.ResumeTiming();
    }
}

void BM_Relist(benchmark::State& state)
{
    Running run;
    if (!run.ok) {
        state.SkipWithError("toolkit start failed");
        return;
    }
    VNX::FileSelect s("Load setup...", filesDir.c_str(), FILTER, 0);
    FirstFrame(s);
    for (auto _ : state) {
        s.hiddenBox.ToggleSelected();
        s.HandleEvent(&s.hiddenBox, VNX::MSG_ACTIVATE, 0, 0);
        s.DrawDirty();
        VNX::theScreenUpdate->Update();
    }
    s.MsgEnd();
}

void FrameAfterKeys(benchmark::State& state, int forward, int back)
{
    Running run;
    if (!run.ok) {
        state.SkipWithError("toolkit start failed");
        return;
    }
    VNX::FileSelect s("Load setup...", filesDir.c_str(), FILTER, 0);
    FirstFrame(s);
    if (DirtyPixels() < 0) {
        state.SkipWithError("screenUpdateMethod is not the dirty rectangle method");
        return;
    }
    VNX::ListView& list = *s.fileList.list;
    long long pixels = 0;
    int step = 0;
    for (auto _ : state) {
        list.MsgChar((++step % 2 ? forward : back) << 8);
        s.DrawDirty();
        state.PauseTiming();
        pixels = DirtyPixels();
        state.ResumeTiming();
        VNX::theScreenUpdate->Update();
    }
    s.MsgEnd();
    state.counters["pixels"] = static_cast<double>(pixels);
}

void BM_FrameAfterPageDown(benchmark::State& state)
{
    FrameAfterKeys(state, KEY_PGDN, KEY_PGUP);
}

void BM_FrameAfterEnd(benchmark::State& state)
{
    FrameAfterKeys(state, KEY_END, KEY_HOME);
}

void BM_FullRedraw(benchmark::State& state)
{
    Running run;
    if (!run.ok) {
        state.SkipWithError("toolkit start failed");
        return;
    }
    VNX::FileSelect s("Load setup...", filesDir.c_str(), FILTER, 0);
    FirstFrame(s);
    long long pixels = 0;
    for (auto _ : state) {
        s.Redraw();
        s.DrawDirty();
        state.PauseTiming();
        pixels = DirtyPixels();
        state.ResumeTiming();
        VNX::theScreenUpdate->Update();
    }
    s.MsgEnd();
    state.counters["pixels"] = static_cast<double>(pixels);
}

BENCHMARK(BM_FolderScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Relist)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameAfterPageDown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAfterEnd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    setenv("PATH", "/nonexistent", 1);
    if (!MakeWorkDir()) {
        std::fprintf(stderr, "bench_file_select: no scratch folder\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    nftw(workDir.c_str(), Remove, 16, FTW_DEPTH | FTW_PHYS);
    return 0;
}
