// Loading a configuration tree: the tree reader on a generated car.ini-like
// file of about 10 MB (1x) and 100 MB (10x), to show that the cost grows
// linearly, and Allegro's own config reader on the same keys as a flat INI
// file (set_config_file, then one lookup). The raw limits beside them:
//
//   BM_TreeLoadLongLine  a car whose one table value is a line of 10 MB and
//                        of 100 MB: linear in the line too
//
//   BM_RawReadLines      the whole file read with one read() and every line
//                        end found with memchr
//   BM_TreeLoadSave      the tree loaded and saved beside the file (temporary
//                        file, fsync, rename: what Save does)
//   BM_RawReadWriteSync  the same bytes read, written to a new file in
//                        blocks, fsynced and renamed over the copy
//
//   build/bench_tree_load [--benchmark_filter=...]
#include "config/qinfo.h"

#include <algorithm>
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// One scale unit: 100 sections x 50 subsections x 100 keys, about 10 MB.
const int SECTIONS_PER_SCALE = 100;
const int SUBSECTIONS = 50;
const int KEYS = 100;
// Block size of the raw writer.
const size_t RAW_BLOCK = 64 * 1024;

std::string TempName(const char* what, int scale)
{
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/carsetup-bench-" + what + "-" +
           std::to_string(scale) + "-" + std::to_string(getpid());
}

// Writes the nested tree (tree text format) or the flat INI form of the
// same keys; returns the file's size.
long Generate(const std::string& path, int scale, bool flat)
{
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return 0;
    std::fprintf(f, "; generated for the tree load benchmark\n");
    for (int s = 0; s < SECTIONS_PER_SCALE * scale; ++s) {
        if (!flat)
            std::fprintf(f, "section%d\n{\n", s);
        for (int u = 0; u < SUBSECTIONS; ++u) {
            if (flat)
                std::fprintf(f, "[section%d.sub%d]\n", s, u);
            else
                std::fprintf(f, "  sub%d\n  {\n", u);
            for (int k = 0; k < KEYS; ++k) {
                if (flat)
                    std::fprintf(f, "key%d = %d.%03d\n", k, s + u, k);
                else
                    std::fprintf(f, "    key%d=%d.%03d\n", k, s + u, k);
            }
            if (!flat)
                std::fprintf(f, "  }\n");
        }
        if (!flat)
            std::fprintf(f, "}\n");
    }
    long size = std::ftell(f);
    std::fclose(f);
    return size;
}

// Removes the generated file and reports its size, once per round.
void Finish(benchmark::State& state, const std::string& path, long size)
{
    std::remove(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
    state.counters["MB"] = size / 1e6;
}

void BM_TreeLoad(benchmark::State& state)
{
    int scale = static_cast<int>(state.range(0));
    std::string path = TempName("tree", scale);
    long size = Generate(path, scale, false);
    std::string key = "section" + std::to_string(SECTIONS_PER_SCALE * scale - 1) + ".sub" +
                      std::to_string(SUBSECTIONS - 1) + ".key" + std::to_string(KEYS - 1);
    for (auto _ : state) {
        QInfo* tree = new QInfo(path.c_str());
        benchmark::DoNotOptimize(tree->GetFloat(key.c_str(), 0.0f));
        state.PauseTiming();
        delete tree;
        // Gives the freed blocks back now, so no round pays for tidying up
        // the previous round's memory: each load is like the program's one
        // load at start-up.
        malloc_trim(0);
        state.ResumeTiming();
    }
    Finish(state, path, size);
    state.counters["keys"] = static_cast<double>(SECTIONS_PER_SCALE) * scale * SUBSECTIONS * KEYS;
}

// A small car with one value of about mb megabytes (a long table of
// numbers); returns the file's size.
long GenerateLongLine(const std::string& path, int mb)
{
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return 0;
    std::fprintf(f, "engine\n{\n  idle_rpm=900\n  torque_map=");
    const long want = static_cast<long>(mb) << 20;
    for (long written = 0, i = 0; written < want; ++i)
        written += std::fprintf(f, "%ld.%02ld, ", 1000 + i % 9000, i % 100);
    std::fprintf(f, "\n  redline=7500\n}\n");
    long size = std::ftell(f);
    std::fclose(f);
    return size;
}

void BM_TreeLoadLongLine(benchmark::State& state)
{
    int mb = static_cast<int>(state.range(0));
    std::string path = TempName("line", mb);
    long size = GenerateLongLine(path, mb);
    for (auto _ : state) {
        QInfo* tree = new QInfo(path.c_str());
        benchmark::DoNotOptimize(tree->GetInt("engine.redline", 0));
        state.PauseTiming();
        delete tree;
        malloc_trim(0);
        state.ResumeTiming();
    }
    Finish(state, path, size);
}

void BM_AllegroConfigLoad(benchmark::State& state)
{
    int scale = static_cast<int>(state.range(0));
    std::string path = TempName("flat", scale);
    long size = Generate(path, scale, true);
    std::string section = "section" + std::to_string(SECTIONS_PER_SCALE * scale - 1) + ".sub" +
                          std::to_string(SUBSECTIONS - 1);
    std::string key = "key" + std::to_string(KEYS - 1);
    // set_config_file(NULL) crashes here, so an empty file unloads the big one.
    std::string empty = TempName("empty", scale);
    std::fclose(std::fopen(empty.c_str(), "w"));
    for (auto _ : state) {
        set_config_file(path.c_str());
        benchmark::DoNotOptimize(get_config_string(section.c_str(), key.c_str(), nullptr));
        state.PauseTiming();
        set_config_file(empty.c_str());
        malloc_trim(0);
        state.ResumeTiming();
    }
    std::remove(empty.c_str());
    Finish(state, path, size);
}

// The whole file in memory, read with one call; empty on failure.
std::vector<char> RawRead(const std::string& path)
{
    std::vector<char> data;
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return data;
    struct stat st;
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
        data.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < data.size()) {
            ssize_t n = read(fd, data.data() + got, data.size() - got);
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
        }
        data.resize(got);
    }
    close(fd);
    return data;
}

long CountLines(const std::vector<char>& data)
{
    long lines = 0;
    const char* p = data.data();
    const char* end = p + data.size();
    while (p < end) {
        const void* nl = std::memchr(p, '\n', static_cast<size_t>(end - p));
        if (!nl)
            break;
        ++lines;
        p = static_cast<const char*>(nl) + 1;
    }
    return lines;
}

void BM_RawReadLines(benchmark::State& state)
{
    int scale = static_cast<int>(state.range(0));
    std::string path = TempName("raw", scale);
    long size = Generate(path, scale, false);
    for (auto _ : state) {
        std::vector<char> data = RawRead(path);
        benchmark::DoNotOptimize(CountLines(data));
        state.PauseTiming();
        data = std::vector<char>();
        malloc_trim(0);
        state.ResumeTiming();
    }
    Finish(state, path, size);
}

void BM_TreeLoadSave(benchmark::State& state)
{
    int scale = static_cast<int>(state.range(0));
    std::string path = TempName("save", scale);
    long size = Generate(path, scale, false);
    for (auto _ : state) {
        QInfo* tree = new QInfo(path.c_str());
        if (!tree->Save(path.c_str())) {
            state.SkipWithError("save failed");
            delete tree;
            break;
        }
        state.PauseTiming();
        delete tree;
        malloc_trim(0);
        state.ResumeTiming();
    }
    Finish(state, path, size);
}

void BM_RawReadWriteSync(benchmark::State& state)
{
    int scale = static_cast<int>(state.range(0));
    std::string path = TempName("rawsave", scale);
    long size = Generate(path, scale, false);
    std::string temp = path + ".new";
    for (auto _ : state) {
        std::vector<char> data = RawRead(path);
        int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        bool ok = fd >= 0;
        for (size_t at = 0; ok && at < data.size(); at += RAW_BLOCK) {
            size_t n = std::min(RAW_BLOCK, data.size() - at);
            ok = write(fd, data.data() + at, n) == static_cast<ssize_t>(n);
        }
        ok = ok && fsync(fd) == 0;
        if (fd >= 0)
            close(fd);
        if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
            state.SkipWithError("raw write failed");
            break;
        }
        state.PauseTiming();
        data = std::vector<char>();
        malloc_trim(0);
        state.ResumeTiming();
    }
    Finish(state, path, size);
}

// Several rounds even at 10x, so the figure is not that of a first touch of
// fresh memory.
BENCHMARK(BM_TreeLoad)->Arg(1)->Arg(10)->MinTime(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TreeLoadLongLine)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawReadLines)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AllegroConfigLoad)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TreeLoadSave)->Arg(1)->MinTime(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawReadWriteSync)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
