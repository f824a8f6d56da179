// Start-up and shut-down on a real display: the mode set and stored back,
// the settings written at the end, and failing starts in a child process
// (the toolkit_start tool), which must print the message and end with
// status 1 without blocking: xmessage is kept off their PATH.
#include "toolkit/core/settings.h"
#include "toolkit/core/skin.h"
#include "toolkit/core/toolkit.h"
#include "toolkit/platform/devices.h"

#include "tests/support/settingsfile.h"
#include "tests/support/skinfiles.h"

#include <allegro.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <map>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Section = std::vector<std::pair<std::string, std::string>>;

// A whole settings section, every key in write order, so that what
// ExitToolkit writes back keeps that order and one test's values do not
// reach the next through the settings globals. The defaults are the
// built-in values except for a small windowed mode without sound.
std::string SettingsText(const std::map<std::string, std::string>& overrides,
                         const std::string& before = "")
{
    // The map sorts its keys, so the order of this list has no bearing on the file; the loop over
    // WriteOrder() decides that.
    std::map<std::string, std::string> values = {
        {"skinPath", "default"}, {"screenWidth", "320"},   {"screenHeight", "200"},
        {"refreshRate", "60"},   {"colorDepth", "16"},     {"gfxMode", "0"},
        {"fullscreen", "0"},     {"useVideoMemory", "0"},  {"fullDrag", "1"},
        {"fullResize", "1"},     {"logicFrameRate", "50"}, {"unlimitedFrameRate", "0"},
        {"showFrameRate", "0"},  {"antialiasing", "1"},    {"guiSound", "1"},
        {"soundVolume", "255"},  {"soundDriver", "0"},     {"midiDriver", "0"},
        {"showMouse", "1"},      {"mouseShadow", "1"},     {"doubleClickDelay", "200"},
        {"mouseSpeed", "2"},     {"useKeyboard", "1"},     {"keyDelay", "160"},
        {"keyRepeat", "80"},     {"useJoystick", "0"},     {"screenUpdateMethod", "3"},
        {"vsync", "0"},          {"yield", "1"},           {"runInBackground", "1"},
        {"maxFrameSkip", "5"},   {"tooltipDelay", "200"},  {"tooltipAutohideDelay", "5000"},
    };
    // An override replaces its default. A key that WriteOrder() does not list would land in the
    // map but not in the text.
    for (const auto& kv : overrides)
        values[kv.first] = kv.second;
    // `before` must end with a newline, or the section header would be glued to its last line.
    std::string text = before + "[Vornix]\n";
    // A key of WriteOrder() without an entry above is written with an empty value, since
    // operator[] creates it; a new setting therefore needs a default in the map.
    for (const std::string& key : settingsfile::WriteOrder())
        text += key + " = " + values[key] + "\n";
    return text;
}

// What RunChild learned of a child. The initial values are also the result when no pipe could be
// made.
struct ChildResult
{
    // The exit status, 127 if the program could not be executed, or -1 if the child was ended by a
    // signal.
    int status = -1;
    bool timedOut = false;
    std::string out;
    std::string err;
};

// Runs program with args and the environment changes (an empty value
// removes the variable), collecting its output; killed after `seconds`.
ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const std::map<std::string, std::string>& env, int seconds = 30)
{
    ChildResult r;
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        return r;
    pid_t pid = fork();
    if (pid == 0) {
        // The child's standard output and error become the write ends, which stay in place across
        // execv.
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        for (const auto& kv : env) {
            if (kv.second.empty())
                unsetenv(kv.first.c_str());
            else
                setenv(kv.first.c_str(), kv.second.c_str(), 1);
        }
        // execv wants pointers to non-const char but does not change the strings. They belong to
        // `program` and `args`, which outlive the call.
        std::vector<char*> argv = {const_cast<char*>(program.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // The path is used as given, without a search, so a PATH replaced through `env` does not
        // hinder the start.
        execv(program.c_str(), argv.data());
        // Reached when execv failed. _exit skips the exit handlers and stdio buffers inherited
        // from the test process, which would otherwise run and be flushed twice.
        _exit(127);
    }
    // The parent has to give up its copies of the write ends: while one is open, read reports no
    // end of file and the loop below would wait for its limit even after the child has gone.
    close(out[1]);
    close(err[1]);
    // Both pipes are polled together. Draining one first could leave the child blocked on the
    // other once that was full.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open = 2;
    const int stepMs = 100;
    // Time is counted in polls that brought nothing: the default 30 seconds are 300 of them at 100
    // ms. The loop ends earlier when both pipes have reached their end.
    for (int waited = 0; open > 0 && waited < seconds * 1000;) {
        int n = poll(fds, 2, stepMs);
        if (n == 0) {
            waited += stepMs;
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            // A closed pipe with nothing left to read may report POLLHUP alone, so that must lead
            // to the read as well, which then returns 0.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buf[512];
            ssize_t got = read(fds[i].fd, buf, sizeof(buf));
            if (got <= 0) {
                close(fds[i].fd);
                // poll ignores negative descriptors, and the closing loop further down skips them,
                // so the pipe is not closed twice.
                fds[i].fd = -1;
                --open;
            } else {
                (i == 0 ? r.out : r.err).append(buf, static_cast<size_t>(got));
            }
        }
    }
    // A pipe still open here means the limit was reached. SIGKILL cannot be caught, so the wait
    // below is sure to return.
    if (open > 0) {
        r.timedOut = true;
        kill(pid, SIGKILL);
    }
    for (auto& f : fds)
        if (f.fd >= 0)
            close(f.fd);
    int status = 0;
    waitpid(pid, &status, 0);
    // A killed child has no exit status; -1 cannot be confused with a real one, which lies between
    // 0 and 255.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The child program's path: in BUILD_DIR if that is set, else in the current directory.
std::string Tool()
{
    const char* dir = std::getenv("BUILD_DIR");
    return std::string(dir ? dir : ".") + "/toolkit_start";
}

class ToolkitXTest : public testing::Test
{
protected:
    skinfiles::Folder folder;
    std::string settings;

    void SetUp() override
    {
        // Without a display the test fails here and its body is not run; it is not skipped.
        ASSERT_NE(std::getenv("DISPLAY"), nullptr);
        settings = folder / "setup.cfg";
    }
    // This also runs after tests that called ExitToolkit themselves or whose start failed, so
    // ExitToolkit has to bear both.
    void TearDown() override { VNX::ExitToolkit(); }

    // Reads the file anew at each call, so it shows what is on disk at that moment.
    Section Written() { return settingsfile::Section(settingsfile::Read(settings), "Vornix"); }
};

} // namespace

TEST_F(ToolkitXTest, WindowedStartStoresTheModeAndExitWritesEverySetting)
{
    // The foreign section and the two comments are there to be found again after the toolkit has
    // rewritten the file.
    ASSERT_TRUE(skinfiles::WriteText(
        settings, SettingsText({{"colorDepth", "0"}},
                               "# the editor's limits\n[car]\nMAXGEAR = 6\n# gears\n")));
    VNX::Error e = VNX::InstallToolkit(settings.c_str());
    ASSERT_FALSE(e) << e.GetDescription();
    ASSERT_NE(gfx_driver, nullptr);
    EXPECT_EQ(gfx_driver->id, GFX_XWINDOWS);
    EXPECT_EQ(SCREEN_W, 320);
    EXPECT_EQ(SCREEN_H, 200);
    // The file says gfxMode 0 and fullscreen 0; the start turns that into Allegro's windowed
    // autodetection, whose number is the 2 expected in the file below.
    EXPECT_EQ(VNX::gfxMode, GFX_AUTODETECT_WINDOWED);
    // Depth 0 takes the desktop's, and that is what is stored.
    EXPECT_EQ(VNX::colorDepth, desktop_color_depth());
    EXPECT_EQ(bitmap_color_depth(screen), VNX::colorDepth);
    ASSERT_NE(VNX::theSkin, nullptr);
    // The path \"default\" selects the built-in skin, which has no description file.
    EXPECT_EQ(VNX::theSkin->skinFile, nullptr);
    // Skin bitmaps must have the depth finally chosen, not the 0 that was read.
    EXPECT_EQ(bitmap_color_depth(VNX::theSkin->GetBitmap(VNX::BUTTON).bmp), VNX::colorDepth);
    EXPECT_EQ(std::string(std::localeconv()->decimal_point), ".");

    // The settings are written on exit, so the file can be checked only after this call.
    VNX::ExitToolkit();
    EXPECT_EQ(VNX::theSkin, nullptr);
    std::string text = settingsfile::Read(settings);
    Section written = settingsfile::Section(text, "Vornix");
    // Comparing the whole key list catches a missing, doubled or misplaced key at once.
    EXPECT_EQ(settingsfile::Keys(written), settingsfile::WriteOrder());
    EXPECT_EQ(settingsfile::Value(written, "gfxMode"), "2");
    // The file held 0 before; the global still has the depth in use after the exit.
    EXPECT_EQ(settingsfile::Value(written, "colorDepth"), std::to_string(VNX::colorDepth));
    EXPECT_EQ(settingsfile::Value(written, "screenWidth"), "320");
    EXPECT_EQ(settingsfile::Value(settingsfile::Section(text, "car"), "MAXGEAR"), "6");
    EXPECT_NE(text.find("# the editor's limits"), std::string::npos);
    EXPECT_NE(text.find("# gears"), std::string::npos);
}

TEST_F(ToolkitXTest, FullScreenStart)
{
    // gfxMode 2 asks for a window and contradicts fullscreen 1. The full-screen flag wins, and the
    // exit stores gfxMode 1.
    ASSERT_TRUE(skinfiles::WriteText(settings, SettingsText({{"fullscreen", "1"},
                                                             {"gfxMode", "2"},
                                                             {"screenWidth", "640"},
                                                             {"screenHeight", "480"}})));
    VNX::Error e = VNX::InstallToolkit(settings.c_str());
    ASSERT_FALSE(e) << e.GetDescription();
    EXPECT_EQ(gfx_driver->id, GFX_XWINDOWS_FULLSCREEN);
    EXPECT_EQ(VNX::gfxMode, GFX_AUTODETECT_FULLSCREEN);
    EXPECT_EQ(VNX::colorDepth, 16);
    EXPECT_EQ(bitmap_color_depth(screen), 16);
    VNX::ExitToolkit();
    EXPECT_EQ(settingsfile::Value(Written(), "gfxMode"), "1");
}

TEST_F(ToolkitXTest, AnUnknownDriverFallsBackToAutodetection)
{
    // A driver id written on another platform.
    ASSERT_TRUE(skinfiles::WriteText(settings, SettingsText({{"gfxMode", "DXWN"}})));
    VNX::Error e = VNX::InstallToolkit(settings.c_str());
    ASSERT_FALSE(e) << e.GetDescription();
    EXPECT_EQ(gfx_driver->id, GFX_XWINDOWS);
    // The unknown name is not kept: with fullscreen 0 the mode becomes windowed autodetection.
    EXPECT_EQ(VNX::gfxMode, GFX_AUTODETECT_WINDOWED);
}

TEST_F(ToolkitXTest, VideoMemoryLeavesAllegrosScreenAlone)
{
    // Destroying or replacing the screen aborts the process on X11.
    ASSERT_TRUE(skinfiles::WriteText(settings, SettingsText({{"useVideoMemory", "1"}})));
    VNX::Error e = VNX::InstallToolkit(settings.c_str());
    ASSERT_FALSE(e) << e.GetDescription();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(is_screen_bitmap(screen));
    EXPECT_EQ(screen->w, 320);
    putpixel(screen, 5, 5, makecol(1, 2, 3));
    EXPECT_EQ(getpixel(screen, 5, 5), makecol(1, 2, 3));
    // A mode change gives Allegro a new screen bitmap, so the check is repeated with the new
    // width.
    ASSERT_FALSE(VNX::ChangeResolution(2, false, 400, 300, 16, nullptr));
    EXPECT_TRUE(is_screen_bitmap(screen));
    EXPECT_EQ(screen->w, 400);
}

TEST_F(ToolkitXTest, ExitAfterASkinWasLoadedWritesTheSettingsFile)
{
    std::string description = folder / "skin.cfg";
    // The skin has a [Vornix] section of its own as bait: 999 would turn up in the settings if
    // they were taken from the wrong file.
    const std::string skinText = "[COLORS]\nface = 10,200,30\n[Vornix]\nscreenWidth = 999\n";
    ASSERT_TRUE(skinfiles::WriteText(description, skinText));
    ASSERT_TRUE(skinfiles::WriteText(
        settings, SettingsText({{"skinPath", description}}, "[car]\nMAXGEAR = 6\n")));
    VNX::Error e = VNX::InstallToolkit(settings.c_str());
    ASSERT_FALSE(e) << e.GetDescription();
    ASSERT_NE(VNX::theSkin->skinFile, nullptr);
    EXPECT_EQ(std::string(VNX::theSkin->skinFile), description);
    EXPECT_EQ(VNX::theSkin->color[VNX::COLOR_FACE].value, makecol(10, 200, 30));
    // The skin's description is the current configuration now.
    EXPECT_EQ(get_config_int("Vornix", "screenWidth", 0), 999);

    VNX::ExitToolkit();
    // The exit must switch back to the settings file before writing; otherwise the description
    // would be changed instead.
    EXPECT_EQ(settingsfile::Read(description), skinText);
    std::string text = settingsfile::Read(settings);
    Section written = settingsfile::Section(text, "Vornix");
    EXPECT_EQ(settingsfile::Keys(written), settingsfile::WriteOrder());
    EXPECT_EQ(settingsfile::Value(written, "skinPath"), description);
    EXPECT_EQ(settingsfile::Value(written, "screenWidth"), "320");
    EXPECT_EQ(settingsfile::Value(settingsfile::Section(text, "car"), "MAXGEAR"), "6");
}

TEST_F(ToolkitXTest, ScreenSizesOutOfRangeAreRefusedAndTheModeStays)
{
    ASSERT_TRUE(skinfiles::WriteText(settings, SettingsText({})));
    ASSERT_FALSE(VNX::InstallToolkit(settings.c_str()));
    // Each row breaks the range in its own way: zero, negative, too wide with a height that works,
    // and 60000 x 60000, whose 3,600,000,000 pixels exceed a signed 32-bit int.
    const int sizes[][2] = {{0, 200}, {320, 0}, {-320, 200}, {8193, 200}, {60000, 60000}};
    for (const auto& s : sizes) {
        EXPECT_EQ(VNX::ChangeResolution(2, false, s[0], s[1], 16, nullptr).code,
                  VNX::Error::ERR_GFX_MODE);
        // A refused size must leave the running mode as it was, not close it first.
        EXPECT_EQ(SCREEN_W, 320);
        EXPECT_EQ(SCREEN_H, 200);
    }
    // The stored width matters too, as the exit writes it to the file.
    EXPECT_EQ(VNX::screenWidth, 320);
    // And a change that works is stored.
    ASSERT_FALSE(VNX::ChangeResolution(2, false, 400, 300, 24, nullptr));
    EXPECT_EQ(SCREEN_W, 400);
    EXPECT_EQ(VNX::screenWidth, 400);
    EXPECT_EQ(VNX::colorDepth, 24);
}

TEST_F(ToolkitXTest, MissingSkinDescriptionFailsTheStart)
{
    // Called directly, a failing start returns its error to the caller. The message and the exit
    // status belong to the child-process test below.
    ASSERT_TRUE(skinfiles::WriteText(
        settings, SettingsText({{"skinPath", folder / "no such folder/skin.cfg"}})));
    EXPECT_EQ(VNX::InstallToolkit(settings.c_str()).code, VNX::Error::ERR_SKIN_DESCRIPTION);
}

TEST_F(ToolkitXTest, FailingStartsReportAndEndWithStatus1)
{
    // Per case: a name for the failure output, settings overrides, environment changes and the
    // expected message. An empty DISPLAY is removed from the child's environment by RunChild.
    const struct
    {
        const char* what;
        std::map<std::string, std::string> settings;
        std::map<std::string, std::string> env;
        const char* message;
    } cases[] = {
        {"no display", {}, {{"DISPLAY", ""}}, "Error: initializing Allegro!"},
        {"impossible mode", {{"screenWidth", "0"}}, {}, "Error: initializing graphics mode!"},
        {"missing skin",
         {{"skinPath", "/nonexistent/skin.cfg"}},
         {},
         "Error: skin description file not found!"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(skinfiles::WriteText(settings, SettingsText(c.settings)));
        // The case is const, so PATH is added to a copy. Variables not named here are inherited,
        // which leaves DISPLAY intact in the other two cases.
        std::map<std::string, std::string> env = c.env;
        env["PATH"] = "/nonexistent";
        ChildResult r = RunChild(Tool(), {settings}, env);
        // Checked apart from the status, because a child that hung is killed and would show merely
        // as -1.
        EXPECT_FALSE(r.timedOut) << c.what;
        EXPECT_EQ(r.status, 1) << c.what << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << "\n" << r.err;
    }
}

TEST_F(ToolkitXTest, DecimalPointStaysADotInACommaLocale)
{
    // The locale is compiled into the test's own folder, so the test does not depend on which
    // locales the system has installed.
    std::string locales = folder / "locales";
    ASSERT_EQ(system(("mkdir -p '" + locales + "' && localedef -i de_DE -f UTF-8 '" + locales +
                      "/de_DE.UTF-8' >/dev/null 2>&1")
                         .c_str()),
              0);
    ASSERT_TRUE(skinfiles::WriteText(settings, SettingsText({})));
    // LOCPATH makes the C library look in that folder, and LC_ALL takes precedence over any other
    // locale variable inherited.
    ChildResult r = RunChild(Tool(), {settings},
                             {{"PATH", "/nonexistent"},
                              {"LOCPATH", locales},
                              {"LC_ALL", "de_DE.UTF-8"},
                              {"LANG", "de_DE.UTF-8"}});
    ASSERT_EQ(r.status, 0) << r.err;
    // The keyboard set the locale from the environment (so the test is not
    // vacuous), and numbers were set back to the C form.
    EXPECT_NE(r.out.find("ctype de_DE.UTF-8"), std::string::npos) << r.out;
    // The newline in the pattern pins the point down as the end of the line; German would give a
    // comma.
    EXPECT_NE(r.out.find("decimal point .\n"), std::string::npos) << r.out;
}

namespace {

// Records the start-up's device calls; the sound module can be refused.
class ScriptedDevices : public VNX::Devices
{
public:
    // Registers itself and keeps the devices that were in force, which the destructor puts back.
    // Objects must therefore end in the reverse order of their creation.
    ScriptedDevices() : previous(VNX::SetDevices(this)) {}
    ~ScriptedDevices() override { VNX::SetDevices(previous); }
    // A copy would restore the previous devices a second time, at the wrong moment.
    ScriptedDevices(const ScriptedDevices&) = delete;
    ScriptedDevices& operator=(const ScriptedDevices&) = delete;

    bool InstallSound(int digi, int midi) override
    {
        // All calls go into one list as text, so a single comparison covers their arguments,
        // number and order.
        calls.push_back("sound " + std::to_string(digi) + " " + std::to_string(midi));
        return !refuseSound;
    }
    void SetKeyboardRate(int delay, int repeat) override
    {
        calls.push_back("keyboard rate " + std::to_string(delay) + " " + std::to_string(repeat));
    }
    void SetMouseSpeed(int speed) override
    {
        calls.push_back("mouse speed " + std::to_string(speed));
    }
    void FollowSystemPointer() override { calls.push_back("system pointer"); }
    void RequestRefreshRate(int rate) override
    {
        calls.push_back("refresh rate " + std::to_string(rate));
    }

    // To be set before InstallToolkit, which asks for the sound module during the start.
    bool refuseSound = false;
    std::vector<std::string> calls;

private:
    // Borrowed, not owned: it is handed back but not deleted.
    VNX::Devices* previous;
};

} // namespace

// A refused sound module is no failure: start-up goes on and ends with
// ERR_SOUND; a key delay or repeat of -1 keeps the system's key rate; the
// mouse follows the system pointer in every case.
TEST_F(ToolkitXTest, DeviceSettingsAndARefusedSoundModule)
{
    // A -1 in either key setting drops the rate call altogether, as rows two and three show, while
    // 0 is an ordinary value and is passed on as \"keyboard rate 0 0\".
    const struct
    {
        const char* keyDelay;
        const char* keyRepeat;
        bool refuseSound;
        int code;
        std::vector<std::string> calls;
    } cases[] = {
        {"160",
         "80",
         false,
         VNX::Error::ERR_NONE,
         {"sound 0 0", "keyboard rate 160 80", "mouse speed 3", "system pointer",
          "refresh rate 75"}},
        {"-1",
         "80",
         true,
         VNX::Error::ERR_SOUND,
         {"sound 0 0", "mouse speed 3", "system pointer", "refresh rate 75"}},
        {"250",
         "-1",
         false,
         VNX::Error::ERR_NONE,
         {"sound 0 0", "mouse speed 3", "system pointer", "refresh rate 75"}},
        {"0",
         "0",
         false,
         VNX::Error::ERR_NONE,
         {"sound 0 0", "keyboard rate 0 0", "mouse speed 3", "system pointer", "refresh rate 75"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keyDelay) + " " + c.keyRepeat);
        ASSERT_TRUE(skinfiles::WriteText(settings, SettingsText({{"keyDelay", c.keyDelay},
                                                                 {"keyRepeat", c.keyRepeat},
                                                                 {"mouseSpeed", "3"},
                                                                 {"refreshRate", "75"}})));
        // Must exist before the start, and lives until the end of the round, so the exit below
        // still meets these devices and the next round finds the original ones.
        ScriptedDevices devices;
        devices.refuseSound = c.refuseSound;
        VNX::Error e = VNX::InstallToolkit(settings.c_str());
        EXPECT_EQ(e.code, c.code);
        // The error converts to false although its code is ERR_SOUND, so callers who want to know
        // about missing sound have to look at the code.
        EXPECT_FALSE(e) << "a missing sound module is no failure";
        EXPECT_EQ(devices.calls, c.calls);
        // The rest of the start-up ran.
        EXPECT_NE(VNX::theSkin, nullptr);
        EXPECT_EQ(SCREEN_W, 320);
        // Ends the toolkit within the round, so that the next case starts it afresh with its own
        // settings file.
        VNX::ExitToolkit();
    }
}
