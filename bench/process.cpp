// Whole processes, timed from outside, each beside its peer in one run:
//
//   BM_CarsetupApplySetup  `carsetup race.setup` in a folder whose car.ini
//                          is the sample car followed by about 10 MB of
//                          further nested sections; "peakMiB" is the
//                          process's peak resident memory, "fileMB" the
//                          size of car.ini
//   BM_AllegroConfigPeer   a small program that loads the same keys as a
//                          flat INI file with Allegro's set_config_file and
//                          reads the 28 keys of a .setup file
//   BM_LaunchToFirstPixel  the editor's window mode on the sample car (/0)
//                          and a bare Allegro program that opens its
//                          640 x 480 window and draws one frame through a
//                          memory buffer (/1; /2 the same after installing
//                          Allegro's keyboard, timer and mouse as the
//                          toolkit's start does): from the start of the process
//                          until a pixel of the black root window of a
//                          private Xvfb (-br) changes, polled with XGetImage
//
//   build/bench_process [--benchmark_filter=...]   (no X server needed)
#include "config/qinfo.h"
#include "editor/setupfile.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Filler after the sample car: sections x 50 subsections x 100 keys,
// about 86 kB per section.
const int FILLER_SECTIONS = 116;
const int FILLER_SUBSECTIONS = 50;
const int FILLER_KEYS = 100;
const int SCREEN_W_PX = 640;
const int SCREEN_H_PX = 480;
// Longest wait for a first pixel, and for the screen to turn black again.
const double PIXEL_TIMEOUT_S = 10.0;

std::string workDir, applyDir, windowDir, buildDir;
long carFileSize = 0;
std::vector<std::string> peerArgs;

std::string SourceDir()
{
    return CARSETUP_SOURCE_DIR;
}

std::string SelfDir()
{
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return ".";
    buf[n] = '\0';
    std::string p = buf;
    return p.substr(0, p.rfind('/'));
}

double Now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool Shell(const std::string& cmd)
{
    return std::system(cmd.c_str()) == 0;
}

// The flat INI form of tree: one [section] per section path holding values.
bool WriteFlat(QInfo& tree, const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return false;
    QInfoIterator it(&tree, nullptr);
    const QInfoNode* lastParent = nullptr;
    for (QInfoNode* n = it.Current(); n; n = it.Step(true) ? it.Current() : nullptr) {
        if (n->type != QINFO_VALUE || !n->value)
            continue;
        if (n->parent != lastParent) {
            QStr section;
            n->parent->GetPath(section);
            std::fprintf(f, "[%s]\n", n->parent->parent ? section.CStr() : "");
            lastParent = n->parent;
        }
        std::fprintf(f, "%s = %s\n", n->name, n->value);
    }
    return std::fclose(f) == 0;
}

bool Prepare()
{
    char pattern[] = "/tmp/carsetup-bench-process.XXXXXX";
    if (!mkdtemp(pattern))
        return false;
    workDir = pattern;
    applyDir = workDir + "/apply";
    windowDir = workDir + "/window";
    buildDir = SelfDir();
    std::string sample = SourceDir() + "/examples/car";
    if (!Shell("mkdir -p '" + applyDir + "' && cp -r '" + sample + "' '" + windowDir + "'"))
        return false;

    std::string car = applyDir + "/car.ini";
    if (!Shell("cp '" + sample + "/car.ini' '" + car + "'"))
        return false;
    std::FILE* f = std::fopen(car.c_str(), "a");
    if (!f)
        return false;
    for (int s = 0; s < FILLER_SECTIONS; ++s) {
        std::fprintf(f, "section%d\n{\n", s);
        for (int u = 0; u < FILLER_SUBSECTIONS; ++u) {
            std::fprintf(f, "  sub%d\n  {\n", u);
            for (int k = 0; k < FILLER_KEYS; ++k)
                std::fprintf(f, "    key%d=%d.%03d\n", k, s + u, k);
            std::fprintf(f, "  }\n");
        }
        std::fprintf(f, "}\n");
    }
    carFileSize = std::ftell(f);
    std::fclose(f);

    QInfo tree(car.c_str());
    if (!WriteFlat(tree, applyDir + "/car-flat.ini"))
        return false;
    std::string why;
    if (!SaveSetupFile((applyDir + "/race.setup").c_str(), tree, &why)) {
        std::fprintf(stderr, "bench_process: race.setup: %s\n", why.c_str());
        return false;
    }
    peerArgs = {applyDir + "/car-flat.ini"};
    for (int i = 0; setupKeys[i]; ++i) {
        std::string key = setupKeys[i];
        size_t dot = key.rfind('.');
        peerArgs.push_back(dot == std::string::npos ? "" : key.substr(0, dot));
        peerArgs.push_back(dot == std::string::npos ? key : key.substr(dot + 1));
    }
    return true;
}

// Starts argv in dir with stdout and stderr thrown away; -1 on failure.
pid_t Start(const std::vector<std::string>& argv, const std::string& dir, const char* display)
{
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    if (chdir(dir.c_str()) != 0)
        _exit(127);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 1);
    dup2(null, 2);
    if (display)
        setenv("DISPLAY", display, 1);
    else
        unsetenv("DISPLAY");
    // A failed start must not wait in a message box.
    setenv("PATH", "/nonexistent", 1);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

// Runs argv to its end: wall seconds, peak resident KiB and status.
bool RunOnce(const std::vector<std::string>& argv, const std::string& dir, double& seconds,
             long& peakKiB, int& status)
{
    double t0 = Now();
    pid_t pid = Start(argv, dir, nullptr);
    if (pid < 0)
        return false;
    struct rusage ru;
    if (wait4(pid, &status, 0, &ru) != pid)
        return false;
    seconds = Now() - t0;
    peakKiB = ru.ru_maxrss;
    return true;
}

void RunProcess(benchmark::State& state, const std::vector<std::string>& argv)
{
    long peak = 0;
    for (auto _ : state) {
        double seconds = 0;
        long kib = 0;
        int status = 0;
        if (!RunOnce(argv, applyDir, seconds, kib, status) || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the process failed");
            return;
        }
        state.SetIterationTime(seconds);
        peak = std::max(peak, kib);
    }
    state.counters["peakMiB"] = peak / 1024.0;
    state.counters["fileMB"] = carFileSize / 1e6;
    state.counters["peak/file"] = peak * 1024.0 / static_cast<double>(carFileSize);
}

void BM_CarsetupApplySetup(benchmark::State& state)
{
    RunProcess(state, {buildDir + "/carsetup", "race.setup"});
}

void BM_AllegroConfigPeer(benchmark::State& state)
{
    std::vector<std::string> argv = {buildDir + "/peer_config_load"};
    argv.insert(argv.end(), peerArgs.begin(), peerArgs.end());
    RunProcess(state, argv);
}

// A private Xvfb with a black root window.
class BlackScreen
{
public:
    Display* display = nullptr;
    std::string name;

    BlackScreen()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        server = fork();
        if (server == 0) {
            dup2(fds[1], 3);
            int null = open("/dev/null", O_RDWR);
            dup2(null, 1);
            dup2(null, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "640x480x24", "-nolisten",
                   "tcp", "-br", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buf[32] = {};
        ssize_t n = read(fds[0], buf, sizeof buf - 1);
        close(fds[0]);
        if (n <= 0)
            return;
        name = ":" + std::to_string(std::atoi(buf));
        display = XOpenDisplay(name.c_str());
    }
    ~BlackScreen()
    {
        if (display)
            XCloseDisplay(display);
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
    }
    bool AnyPixelSet()
    {
        XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, SCREEN_W_PX,
                                  SCREEN_H_PX, AllPlanes, ZPixmap);
        if (!image)
            return false;
        bool set = false;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(image->data);
        size_t bytes = static_cast<size_t>(image->bytes_per_line) * image->height;
        for (size_t i = 0; i < bytes && !set; ++i)
            set = p[i] != 0;
        XDestroyImage(image);
        return set;
    }
    bool WaitFor(bool set)
    {
        double end = Now() + PIXEL_TIMEOUT_S;
        while (AnyPixelSet() != set)
            if (Now() > end)
                return false;
        return true;
    }

private:
    pid_t server = -1;
};

// One server for every run, started at the first and stopped by main.
std::unique_ptr<BlackScreen> blackScreen;

void BM_LaunchToFirstPixel(benchmark::State& state)
{
    if (!blackScreen)
        blackScreen = std::make_unique<BlackScreen>();
    BlackScreen& x = *blackScreen;
    if (!x.display) {
        state.SkipWithError("no Xvfb");
        return;
    }
    std::vector<std::string> argv;
    if (state.range(0) == 0)
        argv = {buildDir + "/carsetup"};
    else if (state.range(0) == 1)
        argv = {buildDir + "/peer_bare_window", "16"};
    else
        argv = {buildDir + "/peer_bare_window", "16", "input"};
    for (auto _ : state) {
        if (!x.WaitFor(false)) {
            state.SkipWithError("the screen stays drawn");
            return;
        }
        double t0 = Now();
        pid_t pid = Start(argv, windowDir, x.name.c_str());
        bool seen = pid > 0 && x.WaitFor(true);
        double seconds = Now() - t0;
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (!seen) {
            state.SkipWithError("no pixel appeared");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

BENCHMARK(BM_CarsetupApplySetup)->UseManualTime()->MinTime(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllegroConfigPeer)->UseManualTime()->MinTime(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LaunchToFirstPixel)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0 || !Prepare()) {
        std::fprintf(stderr, "bench_process: could not prepare the scratch folder\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    blackScreen.reset();
    Shell("rm -rf '" + workDir + "'");
    return 0;
}
