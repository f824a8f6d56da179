// A list box of 100, 1,000 and 10,000 entries in a running root dialog on
// the real X11 screen (windowed, silent, the dirty rectangle method; run
// under Xvfb by scripts/bench). Each frame figure has "pixels", what the
// dirty rectangle method copies to the screen; frame time and pixels must
// not grow with the number of entries.
//
//   BM_FrameAfterWheelStep   one wheel notch over the list (up and down in
//                            turn, from the middle) and the frame after it
//   BM_FrameAfterDownKey     Down (and Up in turn) on the list and the frame
//   BM_FillItemByItem        a new list box filled one InsertItem at a time
//   BM_SortTexts             sorting shuffled texts of 6 to 20 characters
//   BM_DeleteAll             deleting every entry with the last one current
//   BM_DeleteFirstUntilEmpty the same end reached by deleting entry 0 until
//                            none is left, for comparison
//   BM_ItemUnderMouseAtScreenBottom  the entry under a pointer at the
//                            bottom row of the screen, below the list
#include "toolkit/core/dialog.h"
#include "toolkit/core/mouse.h"
#include "toolkit/core/screenupdate.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/widgets/listbox.h"

#include "bench/toolkit_bench.h"

#include <allegro.h>

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

const int BOX_X = 40;
const int BOX_Y = 40;
const int BOX_W = 200;
const int BOX_H = 100;

using benchsupport::settingsFile;

std::vector<std::string> Texts(int n)
{
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> length(6, 20), letter('A', 'z');
    std::vector<std::string> texts;
    for (int i = 0; i < n; ++i) {
        std::string t;
        for (int k = length(random); k > 0; --k)
            t += static_cast<char>(letter(random));
        texts.push_back(t);
    }
    return texts;
}

void Fill(VNX::ListBox& box, int n)
{
    for (int i = 0; i < n; ++i)
        box.InsertItem(new VNX::ListItemString(std::to_string(i).c_str()));
}

// The same entries put into the list view directly and the box laid out
// once: a list to empty again, made far faster than a deletion of it takes,
// so that the set-up outside the timing does not make the run last minutes.
void FillAtOnce(VNX::ListBox& box, int n)
{
    for (int i = 0; i < n; ++i)
        box.list->InsertItem(new VNX::ListItemString(std::to_string(i).c_str()));
    box.UpdateChildGeometry();
}

// The toolkit running and a root dialog holding one list box, its first
// frame shown.
class Running
{
public:
    bool ok = false;
    VNX::Dialog* root = nullptr;
    VNX::ListBox* box = nullptr;

    explicit Running(int entries)
    {
        if (VNX::InstallToolkit(settingsFile.c_str()))
            return;
        root = new VNX::Dialog;
        box = new VNX::ListBox;
        box->Setup(BOX_X, BOX_Y, BOX_W, BOX_H, 0, 0);
        root->Add(box);
        Fill(*box, entries);
        root->MsgStart();
        root->DeliverGeometryMessages();
        root->Redraw();
        root->DrawDirty();
        VNX::theScreenUpdate->Update();
        ok = true;
    }
    ~Running()
    {
        if (!ok)
            return;
        root->MsgEnd();
        root->Remove(box);
        delete box;
        delete root;
        VNX::ExitToolkit();
    }
};

// One input step on the list (down and up in turn, from the middle entry) and
// the frame after it.
void FrameAfterStep(benchmark::State& state, void (*step)(VNX::ListView&, bool))
{
    const int n = static_cast<int>(state.range(0));
    Running run(n);
    if (!run.ok) {
        state.SkipWithError("toolkit start failed");
        return;
    }
    run.box->SetCurrent(n / 2);
    run.root->DrawDirty();
    VNX::theScreenUpdate->Update();
    long long pixels = 0;
    bool first = false;
    for (auto _ : state) {
        step(*run.box->list, first = !first);
        run.root->DrawDirty();
        state.PauseTiming();
        pixels = benchsupport::DirtyPixels();
        state.ResumeTiming();
        VNX::theScreenUpdate->Update();
    }
    state.counters["pixels"] = static_cast<double>(pixels);
}

void BM_FrameAfterWheelStep(benchmark::State& state)
{
    FrameAfterStep(state, [](VNX::ListView& list, bool down) { list.MsgWheel(down ? -1 : 1); });
}

void BM_FrameAfterDownKey(benchmark::State& state)
{
    FrameAfterStep(state, [](VNX::ListView& list, bool down) {
        list.MsgChar((down ? KEY_DOWN : KEY_UP) << 8);
    });
}

void BM_FillItemByItem(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Running run(0);
    if (!run.ok) {
        state.SkipWithError("toolkit start failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        VNX::ListBox* box = new VNX::ListBox;
        box->Setup(BOX_X, BOX_Y, BOX_W, BOX_H, 0, 0);
        box->MsgInitSkin();
        state.ResumeTiming();
        Fill(*box, n);
        state.PauseTiming();
        delete box;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_SortTexts(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Running run(0);
    if (!run.ok) {
        state.SkipWithError("toolkit start failed");
        return;
    }
    for (const std::string& t : Texts(n))
        run.box->InsertItem(new VNX::ListItemString(t.c_str()));
    std::vector<VNX::ListItem*> shuffled = run.box->list->items;
    for (auto _ : state) {
        state.PauseTiming();
        run.box->list->items = shuffled;
        state.ResumeTiming();
        run.box->Sort();
    }
    run.box->list->items = shuffled;
}

// Deleting every entry of a full list whose last entry is current.
void DeleteEverything(benchmark::State& state, void (*empty)(VNX::ListBox&))
{
    const int n = static_cast<int>(state.range(0));
    Running run(0);
    if (!run.ok) {
        state.SkipWithError("toolkit start failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        FillAtOnce(*run.box, n);
        run.box->SetCurrent(n - 1);
        state.ResumeTiming();
        empty(*run.box);
    }
}

void BM_DeleteAll(benchmark::State& state)
{
    DeleteEverything(state, [](VNX::ListBox& box) { box.DeleteAllItems(); });
}

void BM_DeleteFirstUntilEmpty(benchmark::State& state)
{
    DeleteEverything(state, [](VNX::ListBox& box) {
        while (box.Size() > 0)
            box.DeleteItem(0);
    });
}

void BM_ItemUnderMouseAtScreenBottom(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Running run(n);
    if (!run.ok || !VNX::theMouse) {
        state.SkipWithError("toolkit start failed");
        return;
    }
    VNX::theMouse->position = VNX::Point(BOX_X + 10, SCREEN_H - 1);
    int found = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(found = run.box->list->ItemUnderMouse());
    state.counters["item"] = found;
}

BENCHMARK(BM_FrameAfterWheelStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAfterDownKey)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillItemByItem)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortTexts)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteAll)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteFirstUntilEmpty)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemUnderMouseAtScreenBottom)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWithSettings(argc, argv, "bench_list_box");
}
