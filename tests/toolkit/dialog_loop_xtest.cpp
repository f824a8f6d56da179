// The run loop on a real display with real X input: the loop_demo tool
// runs a root dialog with Execute; xdotool presses the mouse button and
// releases it once the demo has said the press reached its widget, types
// and tabs; the xwin tool sends the window manager's close request. The
// demo prints what reaches each widget; the test reads it in order, and
// each wait ends only at a bound for a hang.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// How long a wait for the demo lasts before it counts as a hang: generous,
// since a busy machine may be slow to answer anything, and longer in a
// sanitized build (CARSETUP_SLOWDOWN).
int HangMs()
{
    const int BASE_HANG_MS = 20000;
    const char* slowdown = std::getenv("CARSETUP_SLOWDOWN");
    const int factor = slowdown ? std::atoi(slowdown) : 1;
    return BASE_HANG_MS * (factor > 0 ? factor : 1);
}

std::string Tool(const char* name)
{
    const char* dir = std::getenv("BUILD_DIR");
    return std::string(dir ? dir : ".") + "/" + name;
}

// A child process whose output lines are read as they come.
class Child
{
public:
    explicit Child(const std::string& program)
    {
        int out[2];
        if (pipe(out) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            dup2(out[1], 2);
            close(out[0]);
            // No xmessage: an error must reach the terminal, not block.
            setenv("PATH", "/nonexistent", 1);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        fd = out[0];
    }
    ~Child()
    {
        if (pid > 0 && !reaped) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (fd >= 0)
            close(fd);
    }

    // True once `line` is read as a whole line after the last one found.
    bool WaitFor(const std::string& line)
    {
        const int timeoutMs = HangMs();
        for (int waited = 0;;) {
            for (size_t i = next; i < lines.size(); ++i) {
                if (lines[i] == line) {
                    next = i + 1;
                    return true;
                }
            }
            if (fd < 0 || waited >= timeoutMs)
                return false;
            pollfd p = {fd, POLLIN, 0};
            const int stepMs = 50;
            if (poll(&p, 1, stepMs) <= 0) {
                waited += stepMs;
                continue;
            }
            char buf[512];
            ssize_t got = read(fd, buf, sizeof buf);
            if (got <= 0) {
                close(fd);
                fd = -1;
                continue;
            }
            partial.append(buf, static_cast<size_t>(got));
            for (size_t nl; (nl = partial.find('\n')) != std::string::npos;) {
                lines.push_back(partial.substr(0, nl));
                partial.erase(0, nl + 1);
            }
        }
    }

    // The exit status, or -1 when it did not end in time.
    int Wait()
    {
        const int timeoutMs = HangMs();
        for (int waited = 0; waited < timeoutMs; waited += 50) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                reaped = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(50 * 1000);
        }
        return -1;
    }

    std::string Output() const
    {
        std::string all;
        for (const std::string& l : lines)
            all += l + "\n";
        return all + partial;
    }

private:
    pid_t pid = -1;
    int fd = -1;
    bool reaped = false;
    std::vector<std::string> lines;
    std::string partial;
    size_t next = 0;
};

struct Window
{
    unsigned long id = 0;
    int x = 0, y = 0;
};

Window FindWindow(const char* title)
{
    Window w;
    const std::string command = Tool("xwin") + " find '" + title + "'";
    for (int waited = 0; waited < HangMs() && !w.id; waited += 50) {
        if (FILE* p = popen(command.c_str(), "r")) {
            int width, height;
            if (std::fscanf(p, "%lu %d %d %d %d", &w.id, &w.x, &w.y, &width, &height) != 5)
                w.id = 0;
            pclose(p);
        }
        if (!w.id)
            usleep(50 * 1000);
    }
    return w;
}

bool Shell(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

std::string PressAt(const Window& w, int x, int y)
{
    std::ostringstream s;
    s << "xdotool mousemove " << w.x + x << " " << w.y + y << " mousedown 1";
    return s.str();
}

TEST(DialogLoopX, RealInputReachesTheRightWidgetsAndTheCloseRequestEndsTheRun)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    Child demo(Tool("loop_demo"));
    ASSERT_TRUE(demo.WaitFor("ready")) << demo.Output();
    const Window w = FindWindow("loop demo");
    ASSERT_NE(w.id, 0u);
    ASSERT_TRUE(Shell("xdotool windowfocus --sync " + std::to_string(w.id)));

    // A press and release on "one", which also takes the focus.
    ASSERT_TRUE(Shell(PressAt(w, 80, 70)));
    EXPECT_TRUE(demo.WaitFor("one click")) << demo.Output();
    EXPECT_TRUE(demo.WaitFor("one lpress")) << demo.Output();
    ASSERT_TRUE(Shell("xdotool mouseup 1"));
    EXPECT_TRUE(demo.WaitFor("one lrelease")) << demo.Output();

    // Tab moves to the right, Shift+Tab back: X gives Shift+Tab as a Tab
    // without character, and Shift is let go long before the loop reads
    // the key, so only the shift state queued with it tells the two apart.
    ASSERT_TRUE(Shell("xdotool key Tab"));
    EXPECT_TRUE(demo.WaitFor("one lostfocus")) << demo.Output();
    EXPECT_TRUE(demo.WaitFor("two gotfocus")) << demo.Output();
    ASSERT_TRUE(Shell("xdotool key shift+Tab"));
    EXPECT_TRUE(demo.WaitFor("one gotfocus")) << demo.Output();
    ASSERT_TRUE(Shell("xdotool key Tab"));
    EXPECT_TRUE(demo.WaitFor("two gotfocus")) << demo.Output();

    // A character the focus does not take reaches the shortcut.
    ASSERT_TRUE(Shell("xdotool key t"));
    EXPECT_TRUE(demo.WaitFor("three key")) << demo.Output();

    // Typing into the box that takes characters.
    ASSERT_TRUE(Shell(PressAt(w, 100, 220)));
    EXPECT_TRUE(demo.WaitFor("text lpress")) << demo.Output();
    ASSERT_TRUE(Shell("xdotool mouseup 1"));
    EXPECT_TRUE(demo.WaitFor("text lrelease")) << demo.Output();
    ASSERT_TRUE(Shell("xdotool type --delay 60 ab"));
    EXPECT_TRUE(demo.WaitFor("text char 97")) << demo.Output();
    EXPECT_TRUE(demo.WaitFor("text char 98")) << demo.Output();

    // The window manager's close request ends the run with the focus as
    // its result, and the process ends cleanly.
    ASSERT_TRUE(Shell(Tool("xwin") + " close " + std::to_string(w.id)));
    EXPECT_TRUE(demo.WaitFor("result text")) << demo.Output();
    EXPECT_TRUE(demo.WaitFor("exit")) << demo.Output();
    EXPECT_EQ(demo.Wait(), 0) << demo.Output();
}

} // namespace
