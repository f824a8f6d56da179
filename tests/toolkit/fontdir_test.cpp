// The system fonts folder: WINDIR / windir first, else the platform's font
// folders searched by file name.
#include "toolkit/platform/fontdir.h"

#include "toolkit/core/ttf.h"

#include "tests/support/ttf_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace ttftest;
using namespace VNX;
namespace fs = std::filesystem;

namespace {

// A fixture Windows folder with fonts/Skin.ttf (a real font) and a folder
// that only looks like a font.
class FontDir : public testing::Test
{
protected:
    void SetUp() override
    {
        windows = dir.Make("windows");
        fonts = dir.Make("windows/fonts");
        fs::copy_file(kDejaVuSans, fonts + "/Skin.ttf");
        dir.Make("windows/fonts/Folder.ttf");
        other = dir.Make("other");
        dir.Make("other/fonts");
        WriteText(other + "/fonts/Skin.ttf", "not the one");
    }
    ScratchDir dir;
    std::string windows, fonts, other;
};

TEST_F(FontDir, WindirFolderHoldsTheFileNamePartOfTheName)
{
    EnvGuard upper("WINDIR", windows.c_str());
    EnvGuard lower("windir", other.c_str());
    const std::string expected = fonts + "/Skin.ttf";
    for (const char* name :
         {"Skin.ttf", "skins/blue/Skin.ttf", "/elsewhere/Skin.ttf", "C:\\skins\\Skin.ttf"})
        EXPECT_EQ(SystemFontPath(name), expected) << name;
    for (const char* name : {"Missing.ttf", "Folder.ttf", "skins/", "", "..", "DejaVuSans.ttf"})
        EXPECT_EQ(SystemFontPath(name), "") << name;
    EXPECT_EQ(SystemFontPath(nullptr), "");

    // The path found is one FreeType opens.
    ASSERT_EQ(TtfInit(), 0);
    TtfFont* f = TtfOpen(SystemFontPath("skin/Skin.ttf").c_str());
    EXPECT_NE(f, nullptr);
    TtfClose(f);
    TtfExit();
}

TEST_F(FontDir, LowerCaseWindirCountsOnlyWhenWindirIsUnset)
{
    {
        EnvGuard upper("WINDIR", nullptr);
        EnvGuard lower("windir", other.c_str());
        EXPECT_EQ(SystemFontPath("Skin.ttf"), other + "/fonts/Skin.ttf");
    }
    {
        EnvGuard upper("WINDIR", "");
        EnvGuard lower("windir", windows.c_str());
        EXPECT_EQ(SystemFontPath("Skin.ttf"), fonts + "/Skin.ttf");
    }
}

TEST_F(FontDir, WithoutWindirTheFileIsSearchedInThePlatformFolders)
{
    EnvGuard upper("WINDIR", nullptr);
    EnvGuard lower("windir", nullptr);
    EnvGuard home("HOME", dir.Path().c_str());
    ASSERT_EQ(PlatformFontFolders(),
              (std::vector<std::string>{"/usr/share/fonts", dir.Path() + "/.local/share/fonts"}));
    EXPECT_EQ(SystemFontPath("skins/DejaVuSans.ttf"),
              "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    EXPECT_EQ(SystemFontPath("NoSuchFont-Anywhere.ttf"), "");
    const std::string mine = dir.Make(".local/share/fonts/mine");
    fs::copy_file(kDejaVuSans, mine + "/Personal.ttf");
    EXPECT_EQ(SystemFontPath("Personal.ttf"), mine + "/Personal.ttf");
}

TEST_F(FontDir, SearchPrefersExactNamesThenByteOrderThenTheEarlierFolder)
{
    const std::string a = dir.Make("a/x/deep/er");
    dir.Make("a/y");
    const std::string b = dir.Make("b");
    WriteText(dir.Path() + "/a/y/FONT.TTF", "case differs");
    WriteText(a + "/Font.ttf", "exact, deep");
    WriteText(b + "/Font.ttf", "exact, second folder");
    WriteText(dir.Path() + "/a/x/font.ttf", "case differs");
    const std::vector<std::string> both{dir.Path() + "/a", b};

    EXPECT_EQ(FindFontBelow(both, "Font.ttf"), a + "/Font.ttf");
    EXPECT_EQ(FindFontBelow(both, "FONT.TTF"), dir.Path() + "/a/y/FONT.TTF");
    EXPECT_EQ(FindFontBelow(both, "font.TTF"), a + "/Font.ttf");
    EXPECT_EQ(FindFontBelow({b, dir.Path() + "/a"}, "Font.ttf"), b + "/Font.ttf");
    EXPECT_EQ(FindFontBelow({dir.Path() + "/missing", b}, "Font.ttf"), b + "/Font.ttf");
    EXPECT_EQ(FindFontBelow(both, "er"), ""); // a folder is no font
    EXPECT_EQ(FindFontBelow(both, ""), "");

    // A link back up the tree is not followed, so the search ends.
    fs::create_directory_symlink(dir.Path() + "/a", a + "/loop");
    EXPECT_EQ(FindFontBelow(both, "Font.ttf"), a + "/Font.ttf");
    // A linked file counts.
    fs::create_symlink(b + "/Font.ttf", b + "/Linked.ttf");
    EXPECT_EQ(FindFontBelow(both, "Linked.ttf"), b + "/Linked.ttf");
}

// Within a scope an answer is given again without a new walk (a font added
// meanwhile is not seen, a missing one stays missing); after the last scope
// the folders are searched afresh.
TEST_F(FontDir, ScopeRemembersAnswersUntilItEnds)
{
    const std::string f = dir.Make("f");
    const std::vector<std::string> folders{f};
    {
        FontSearchScope outer;
        EXPECT_EQ(FindFontBelow(folders, "Late.ttf"), "");
        WriteText(f + "/Late.ttf", "added during the scope");
        {
            FontSearchScope inner;
            EXPECT_EQ(FindFontBelow(folders, "Late.ttf"), "");
        }
        EXPECT_EQ(FindFontBelow(folders, "Late.ttf"), "") << "the outer scope still remembers";
        EXPECT_EQ(FindFontBelow({f, f}, "Late.ttf"), f + "/Late.ttf")
            << "other folders, own answer";
    }
    EXPECT_EQ(FindFontBelow(folders, "Late.ttf"), f + "/Late.ttf");
}

} // namespace
