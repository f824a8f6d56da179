/*
 * Runs the settings reader and writer against real files in a scratch folder. A typical test
 * writes a config text, has ReadSettings load it into the VNX globals, checks those, then calls
 * WriteSettings and parses the file again. ReadSettings remembers the file name and WriteSettings
 * takes no path, so the read has to come first. The globals and Allegro's current config file are
 * shared by the whole process, which is why the fixture resets them around a test.
 */
#include "toolkit/core/settings.h"

#include <allegro.h>

#include "tests/support/childprocess.h"
#include "tests/support/irregularfiles.h"
#include "tests/support/scratchdir.h"
#include "tests/support/settingsfile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

// All 33 keys in write order (fullDrag before fullResize) with the text
// the built-in values are written as.
const Lines kDefaults = {
    {"skinPath", "default"}, {"screenWidth", "640"},   {"screenHeight", "480"},
    {"refreshRate", "60"},   {"colorDepth", "16"},     {"gfxMode", "0"},
    {"fullscreen", "1"},     {"useVideoMemory", "0"},  {"fullDrag", "1"},
    {"fullResize", "1"},     {"logicFrameRate", "50"}, {"unlimitedFrameRate", "0"},
    {"showFrameRate", "0"},  {"antialiasing", "1"},    {"guiSound", "1"},
    {"soundVolume", "255"},  {"soundDriver", "-1"},    {"midiDriver", "-1"},
    {"showMouse", "1"},      {"mouseShadow", "1"},     {"doubleClickDelay", "200"},
    {"mouseSpeed", "2"},     {"useKeyboard", "1"},     {"keyDelay", "160"},
    {"keyRepeat", "80"},     {"useJoystick", "0"},     {"screenUpdateMethod", "3"},
    {"vsync", "0"},          {"yield", "1"},           {"runInBackground", "1"},
    {"maxFrameSkip", "5"},   {"tooltipDelay", "200"},  {"tooltipAutohideDelay", "5000"},
};

// Puts the pairs under one [Vornix] header in the order given: {{"screenWidth", "800"}} becomes
// "[Vornix]\nscreenWidth = 800\n". An empty list gives the bare header.
std::string ConfigText(const Lines& lines)
{
    std::string text = "[Vornix]\n";
    for (const auto& kv : lines)
        text += kv.first + " = " + kv.second + "\n";
    return text;
}

class SettingsTest : public testing::Test
{
protected:
    // Must stay declared before dir, which is initialised from its path; members are built in
    // declaration order.
    ScratchDir scratch;
    std::string dir = scratch.path;

    void SetUp() override
    {
        // With an empty path the tests would work on /setup.cfg in the root folder. A fatal
        // failure here keeps the test body from running.
        ASSERT_FALSE(dir.empty());
        // The globals outlive a test when the whole binary runs in one
        // process: read the built-in values back in first.
        std::string reset = dir + "/defaults.cfg";
        WriteFile(reset, ConfigText(kDefaults));
        VNX::ReadSettings(reset.c_str());
        // The read above recorded defaults.cfg as the settings file. Forgetting it again lets a
        // test tell whether its own read set the name.
        VNX::settingsFileGiven = false;
        VNX::settingsFileName.clear();
    }

    // Lets go of the file before its folder goes.
    void TearDown() override { set_config_data("", 0); }
};

} // namespace

TEST_F(SettingsTest, MissingFileKeepsDefaultsAndIsCreatedWithAll33Keys)
{
    std::string file = dir + "/setup.cfg";
    VNX::ReadSettings(file.c_str());
    EXPECT_TRUE(VNX::settingsFileGiven);
    EXPECT_EQ(VNX::settingsFileName, file);
    EXPECT_STREQ(VNX::skinPath, "default");
    EXPECT_EQ(VNX::screenWidth, 640);
    EXPECT_EQ(VNX::colorDepth, 16);
    EXPECT_TRUE(VNX::fullscreen);
    EXPECT_FALSE(VNX::vsync);

    VNX::WriteSettings();
    // Compares ordered pairs, so a key in the wrong place fails just as a wrong value does.
    EXPECT_EQ(settingsfile::Section(settingsfile::Read(file), "Vornix"), kDefaults);
}

TEST_F(SettingsTest, ReadsTheSectionAndKeepsTheRestOfTheFile)
{
    std::string file = dir + "/setup.cfg";
    // Holds 7 of the 33 keys between two foreign sections. The path with %s%d would come out
    // changed if it were ever used as a format string, vsync = 7 tests a flag that is neither 0
    // nor 1, and XWIN is a driver given by its four-letter ID instead of a number.
    const std::string before = "# settings of the editor\n"
                               "[car]\n"
                               "# slider limits\n"
                               "MINARB0 = 1000\n"
                               "GEARCOUNT = 6\n"
                               "\n"
                               "[Vornix]\n"
                               "# comment inside\n"
                               "skinPath = skins/100%s%d.skn\n"
                               "screenWidth = 800\n"
                               "fullscreen = 0\n"
                               "vsync = 7\n"
                               "gfxMode = XWIN\n"
                               "soundDriver = 0\n"
                               "tooltipDelay = 350\n"
                               "\n"
                               "[other]\n"
                               "key = value\n";
    WriteFile(file, before);
    VNX::ReadSettings(file.c_str());
    EXPECT_STREQ(VNX::skinPath, "skins/100%s%d.skn");
    EXPECT_EQ(VNX::screenWidth, 800);
    // screenHeight is not in the file, so it keeps its built-in value; the same goes for
    // maxFrameSkip below.
    EXPECT_EQ(VNX::screenHeight, 480);
    EXPECT_FALSE(VNX::fullscreen);
    EXPECT_TRUE(VNX::vsync);
    EXPECT_EQ(VNX::gfxMode, GFX_XWINDOWS);
    EXPECT_EQ(VNX::soundDriver, 0);
    EXPECT_EQ(VNX::tooltipDelay, 350);
    EXPECT_EQ(VNX::maxFrameSkip, 5);

    // Changed between read and write, so the 1024 expected below can come only from the variable
    // and not from the 800 in the file.
    VNX::screenWidth = 1024;
    VNX::WriteSettings();
    std::string after = settingsfile::Read(file);
    for (const char* kept : {"# settings of the editor", "# slider limits", "# comment inside"})
        EXPECT_NE(after.find(kept), std::string::npos) << kept;
    EXPECT_EQ(settingsfile::Section(after, "car"),
              (Lines{{"MINARB0", "1000"}, {"GEARCOUNT", "6"}}));
    EXPECT_EQ(settingsfile::Section(after, "other"), (Lines{{"key", "value"}}));

    Lines vornix = settingsfile::Section(after, "Vornix");
    // The 26 keys the file lacked must have been added, and the 7 it held must not appear twice.
    ASSERT_EQ(vornix.size(), kDefaults.size());
    Lines expected = kDefaults;
    for (auto& kv : expected) {
        if (kv.first == "skinPath")
            kv.second = "skins/100%s%d.skn";
        if (kv.first == "screenWidth")
            kv.second = "1024";
        if (kv.first == "fullscreen")
            kv.second = "0";
        // The flag is written from its bool, so the 7 that was read comes back as 1.
        if (kv.first == "vsync")
            kv.second = "1";
        if (kv.first == "gfxMode")
            kv.second = "XWIN";
        if (kv.first == "soundDriver")
            kv.second = "0";
        if (kv.first == "tooltipDelay")
            kv.second = "350";
    }
    // All 33 in write order, whichever of them the file held before.
    EXPECT_EQ(vornix, expected);
}

// Out-of-range values once reached a division by zero (rate), a loop that
// never catches up (frame skip) and volumes Allegro rejects.
TEST_F(SettingsTest, ClampsWhatItReadsAndWritesTheClampedValues)
{
    // The pointer to the global lets one loop check settings of different names. These entries
    // share one file, so a key may appear here just once.
    struct Case
    {
        const char* key;
        const char* text;
        int* variable;
        int expected;
    } cases[] = {
        {"logicFrameRate", "0", &VNX::logicFrameRate, 1},
        {"maxFrameSkip", "-4", &VNX::maxFrameSkip, 1},
        {"soundVolume", "300", &VNX::soundVolume, 255},
        {"doubleClickDelay", "-20", &VNX::doubleClickDelay, 0},
        {"keyDelay", "-1", &VNX::keyDelay, -1},
        {"keyRepeat", "-9", &VNX::keyRepeat, 0},
        {"tooltipDelay", "-1", &VNX::tooltipDelay, 0},
        {"tooltipAutohideDelay", "-5000", &VNX::tooltipAutohideDelay, 0},
    };
    // These repeat keys to try both sides of a limit, so they are read one file at a time. For
    // logicFrameRate, -3 rises to 1, 1000 stays and 5000 drops to 1000. For keyDelay and
    // keyRepeat, -1 is accepted as it stands, while -2 and -9 become 0.
    const Case ranges[] = {
        {"logicFrameRate", "-3", &VNX::logicFrameRate, 1},
        {"logicFrameRate", "1000", &VNX::logicFrameRate, 1000},
        {"logicFrameRate", "5000", &VNX::logicFrameRate, 1000},
        {"maxFrameSkip", "0", &VNX::maxFrameSkip, 1},
        {"maxFrameSkip", "40", &VNX::maxFrameSkip, 40},
        {"soundVolume", "-1", &VNX::soundVolume, 0},
        {"keyDelay", "-2", &VNX::keyDelay, 0},
        {"keyRepeat", "-1", &VNX::keyRepeat, -1},
        {"tooltipAutohideDelay", "0", &VNX::tooltipAutohideDelay, 0},
    };
    std::string file = dir + "/setup.cfg";
    Lines lines;
    for (const Case& c : cases)
        lines.emplace_back(c.key, c.text);
    WriteFile(file, ConfigText(lines));
    VNX::ReadSettings(file.c_str());
    for (const Case& c : cases)
        EXPECT_EQ(*c.variable, c.expected) << c.key;
    VNX::WriteSettings();
    Lines written = settingsfile::Section(settingsfile::Read(file), "Vornix");
    for (const Case& c : cases) {
        // Without this flag a key missing from the written file would skip the comparison and pass
        // unnoticed.
        bool found = false;
        for (const auto& kv : written)
            if (kv.first == c.key) {
                EXPECT_EQ(kv.second, std::to_string(c.expected)) << c.key;
                found = true;
            }
        EXPECT_TRUE(found) << c.key;
    }

    for (const Case& r : ranges) {
        WriteFile(file, ConfigText({{r.key, r.text}}));
        VNX::ReadSettings(file.c_str());
        EXPECT_EQ(*r.variable, r.expected) << r.key << " = " << r.text;
    }
}

TEST_F(SettingsTest, LongSkinPathIsCutToItsBufferAtACharacterBoundary)
{
    std::string file = dir + "/setup.cfg";
    std::string longPath;
    // Gives 3000 bytes. The path has to stay longer than SKIN_PATH_SIZE, or nothing would be cut.
    for (int i = 0; i < 1500; ++i)
        longPath += "\xc3\xa9"; // U+00E9, two bytes
    WriteFile(file, ConfigText({{"skinPath", longPath}}));
    VNX::ReadSettings(file.c_str());
    size_t len = std::strlen(VNX::skinPath);
    EXPECT_LT(len, static_cast<size_t>(VNX::SKIN_PATH_SIZE));
    // One byte goes to the terminator and at most one more is given up to avoid half a character.
    // With a buffer of 1024, for example, 1023 bytes would fit and the cut falls at 1022.
    EXPECT_GE(len, static_cast<size_t>(VNX::SKIN_PATH_SIZE - 2));
    EXPECT_EQ(len % 2, 0u);
    EXPECT_EQ(std::string(VNX::skinPath), longPath.substr(0, len));
}

// A name cut to a fixed buffer would send the settings to another file.
TEST_F(SettingsTest, LongFileNameIsKeptWhole)
{
    std::string path = dir;
    // mkdir makes one level at a time, and a single name of 1300 bytes would exceed the usual
    // limit of 255. Each level adds 201 bytes: from a 20-byte folder, seven levels give 1427.
    while (path.size() < 1300) {
        path += "/" + std::string(200, 'd');
        ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    }
    std::string file = path + "/setup.cfg";
    WriteFile(file, "[car]\nMAXGEAR = 7\n[Vornix]\nscreenHeight = 600\n");
    VNX::ReadSettings(file.c_str());
    EXPECT_EQ(VNX::screenHeight, 600);
    EXPECT_EQ(VNX::settingsFileName, file);
    VNX::screenHeight = 768;
    VNX::WriteSettings();
    std::string after = settingsfile::Read(file);
    EXPECT_EQ(settingsfile::Section(after, "car"), (Lines{{"MAXGEAR", "7"}}));
    EXPECT_EQ(settingsfile::Section(after, "Vornix").size(), kDefaults.size());
    EXPECT_NE(after.find("screenHeight = 768"), std::string::npos);
}

// Allegro adds a key a section lacks before the first empty line after the
// section's header, past any header in between: a section followed at once
// by the next one lost its keys to that one (and they piled up there at
// every write).
TEST_F(SettingsTest, SectionFollowedAtOnceByAnotherKeepsItsKeys)
{
    // The first case is the plain one. The second has CRLF ends, a comment between the sections
    // and no final line end. The third has an indented lower-case header and a line holding just a
    // space, which looks empty but is not.
    const char* cases[] = {
        "[Vornix]\nfullscreen = 0\n[car]\nMAXBRAKE = 2000\n",
        "[Vornix]\r\nfullscreen = 0\r\n# note\r\n[car]\r\nMAXBRAKE = 2000",
        "[car]\nMAXBRAKE = 2000\n  [vornix]\nfullscreen = 0\n \n[other]\nkey = value\n# end",
    };
    std::string file = dir + "/setup.cfg";
    for (const char* before : cases) {
        SCOPED_TRACE(before);
        WriteFile(file, before);
        // The second round reads what the first one wrote, so keys that pile up from write to
        // write would show.
        for (int write = 1; write <= 2; ++write) {
            SCOPED_TRACE(write);
            VNX::ReadSettings(file.c_str());
            EXPECT_FALSE(VNX::fullscreen);
            EXPECT_TRUE(VNX::WriteSettings());
            std::string after = settingsfile::Read(file);
            Lines vornix = settingsfile::Section(after, "Vornix");
            // The third case spells its header in lower case, and the writer may leave it so.
            if (vornix.empty())
                vornix = settingsfile::Section(after, "vornix");
            EXPECT_EQ(settingsfile::Keys(vornix), settingsfile::WriteOrder());
            EXPECT_EQ(settingsfile::Value(vornix, "fullscreen"), "0");
            EXPECT_EQ(settingsfile::Section(after, "car"), (Lines{{"MAXBRAKE", "2000"}}));
            // Just the third case has this section, with one key; more would mean that settings
            // had strayed into it.
            EXPECT_LE(settingsfile::Section(after, "other").size(), 1u);
        }
    }
    VNX::fullscreen = true;
}

TEST_F(SettingsTest, NullFileReadsNothingAndWritesNothing)
{
    std::string other = dir + "/other.cfg";
    WriteFile(other, "[Vornix]\nscreenWidth = 1\n");
    // Makes another file Allegro's current one, so a null name that fell through to it would read
    // a width of 1 or write settings there.
    set_config_file(other.c_str());
    VNX::ReadSettings(nullptr);
    EXPECT_FALSE(VNX::settingsFileGiven);
    EXPECT_EQ(VNX::screenWidth, 640);
    VNX::WriteSettings();
    // Forces out changes Allegro may still hold in memory, which the comparison below would
    // otherwise miss.
    flush_config_file();
    EXPECT_EQ(settingsfile::Read(other), "[Vornix]\nscreenWidth = 1\n");
}

// Allegro rewrote the file in place and said nothing, so a file size limit
// or a full disk cut it (to 0 bytes, or its [car] section lost). Two
// limits: one the old text already reaches, and one only the new text
// does.
TEST_F(SettingsTest, WriteThatDoesNotFitLeavesTheFileWhole)
{
    std::string file = dir + "/setup.cfg";
    const std::string before = "# limits\n[car]\nMAXBRAKE = 3000\nGEARCOUNT = 5\n\n[Vornix]\n"
                               "screenWidth = 800\n";
    for (rlim_t bytes : {rlim_t(0), rlim_t(before.size() + 100)}) {
        SCOPED_TRACE(bytes);
        WriteFile(file, before);
        VNX::ReadSettings(file.c_str());
        // The limit holds for a whole process, so the write runs apart from the test's own. Its
        // exit code is the one result that comes back, hence a number for each way to fail.
        int code = ExitCodeUnderFileSizeLimit(bytes, [&] {
            std::string why;
            bool written = VNX::WriteSettings(&why);
            return written                                                                    ? 1
                   : why != "cannot write " + file + ": File too large; the old file is kept" ? 2
                                                                                              : 0;
        });
        EXPECT_EQ(code, 0) << "1 written, 2 another message, -1 ended by a signal";
        EXPECT_EQ(settingsfile::Read(file), before);
        // defaults.cfg is there from SetUp; any further name would be a leftover of the failed
        // write.
        EXPECT_EQ(scratch.Listing(), "defaults.cfg\nsetup.cfg\n")
            << "the temporary file is removed";
    }
}

TEST_F(SettingsTest, FileThatIsNoRegularFileIsNeitherReadNorReplaced)
{
    for (const SpecialFile& s : SpecialFiles()) {
        SCOPED_TRACE(s.kind);
        // The index comes from pointer distance, which needs SpecialFiles() to return the same
        // container at every call. A folder per kind keeps one special file out of the way of the
        // next.
        std::string folder = dir + "/" + std::to_string(&s - &SpecialFiles()[0]);
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        std::string file = folder + "/setup.cfg";
        ASSERT_TRUE(MakeSpecialFile(file, s.kind));
        VNX::ReadSettings(file.c_str());
        EXPECT_EQ(VNX::screenWidth, 640);
        // Gives the write a value that differs from the built-in one; it is put back below so that
        // the next round's check for 640 still means something.
        VNX::screenWidth = 1024;
        std::string why;
        EXPECT_FALSE(VNX::WriteSettings(&why));
        EXPECT_EQ(why, file + " " + s.text + "; nothing written");
        VNX::screenWidth = 640;
        struct stat st;
        // lstat looks at the name itself without following a symbolic link, so a link to a regular
        // file is not mistaken for a replacement.
        EXPECT_TRUE(lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) << "replaced";
    }
}
