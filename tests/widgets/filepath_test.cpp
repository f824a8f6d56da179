// The file selector's text functions: filter strings, path edits within the
// path box's bound, and the bytes of a path that shows names that are not
// valid UTF-8.
#include "toolkit/widgets/filepath.h"

#include <gtest/gtest.h>

using namespace VNX;

typedef std::vector<std::string> Strings;

TEST(FilePathTest, FilterStringsAndTheirPatterns)
{
    // A null string gives the one catch-all entry, while an empty string gives one empty entry, so
    // neither case leaves the list without an entry.
    EXPECT_EQ(SplitFilters(nullptr), Strings{"All files (*.*)"});
    EXPECT_EQ(SplitFilters("Setups (*.setup)|All files (*.*)"),
              (Strings{"Setups (*.setup)", "All files (*.*)"}));
    EXPECT_EQ(SplitFilters(""), Strings{""});
    // Empty pieces are kept: three bars always make four entries, the last one empty because the
    // text ends in a bar. Dropping them would shift the index of the entries behind them.
    EXPECT_EQ(SplitFilters("a||b|"), (Strings{"a", "", "b", ""}));
    // A filter string longer than FILESEL_FILTER_BYTES is cut to that many bytes rather than
    // refused.
    EXPECT_EQ(SplitFilters(std::string(5000, 'x').c_str()),
              Strings{std::string(FILESEL_FILTER_BYTES, 'x')});

    struct Case
    {
        const char* entry;
        Strings patterns;
    };
    // The patterns start after the first opening parenthesis, which is why "Two ((x)" gives "(x".
    // Only semicolons separate them, so blanks stay part of a pattern. An entry without a
    // parenthesis has no patterns, but "Open (" has one that is empty.
    const Case table[] = {
        {"Setups (*.setup)", {"*.setup"}},
        {"Cars (*.ini;*.setup)", {"*.ini", "*.setup"}},
        {"Blanks ( *.a; *.b )", {" *.a", " *.b "}},
        {"No patterns", {}},
        {"Open (", {""}},
        {"Two ((x)", {"(x"}},
    };
    for (const Case& c : table)
        EXPECT_EQ(FilterPatterns(c.entry), c.patterns) << c.entry;
}

TEST(FilePathTest, PatternsIgnoreCaseAndTakeBackslashAsAName)
{
    struct Case
    {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // "*.*" takes every name, even "README" with no dot in it. A backslash is an ordinary
    // character and does not escape the star after it, so "*\*" matches "a\b". Case is ignored
    // inside brackets too.
    const Case table[] = {
        {"*.setup", "race.setup", true},
        {"*.setup", "RACE.SETUP", true},
        {"*.setup", "race.setupx", false},
        {"*.*", "README", true},
        {"*.*", ".hidden", true},
        {"back\\slash", "back\\slash", true},
        {"*\\*", "a\\b", true},
        {"?.ini", "ab.ini", false},
        {"[ab]*", "Bcar", true},
    };
    for (const Case& c : table)
        EXPECT_EQ(PatternMatches(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

TEST(FilePathTest, PathEdits)
{
    struct Case
    {
        const char* path;
        // True when the last part of the path is a chosen name, which the next choice replaces.
        // That part may be a folder: with the flag set, "b.setup" replaces "sub/" in
        // "/home/u/cars/sub/" instead of going into it.
        bool holds;
        const char* name;
        const char* selected;
        const char* parent;
    };
    // parent: GoToParent of the path as given.
    const Case table[] = {
        {"/home/u/cars/", false, "a.setup", "/home/u/cars/a.setup", "/home/u/"},
        {"/home/u/cars/a.setup", true, "b.setup", "/home/u/cars/b.setup", "/home/u/"},
        {"/home/u/cars/sub/", true, "b.setup", "/home/u/cars/b.setup", "/home/u/"},
        {"/", false, "etc", "/etc", "/"},
        {"/etc", true, "usr", "/usr", "/"},
        {"", false, "race", "race", ""},
        {"race", true, "other", "other", ""},
        {"cars/", false, "x", "cars/x", ""},
    };
    for (const Case& c : table) {
        // SelectName changes both the path and the flag in place, so each row works on copies.
        std::string p = c.path;
        bool holds = c.holds;
        EXPECT_TRUE(SelectName(p, holds, c.name));
        EXPECT_EQ(p, c.selected) << c.path;
        EXPECT_TRUE(holds);
        p = c.path;
        // This takes the row's own flag, since the copy is true by now. With a name held, both the
        // name and its folder go: "/home/u/cars/a.setup" becomes "/home/u/".
        GoToParent(p, c.holds);
        EXPECT_EQ(p, c.parent) << c.path;
    }
    // Here the text alone decides: a name is held when something follows the last slash.
    EXPECT_TRUE(PathHoldsFileName("/a/new"));
    EXPECT_FALSE(PathHoldsFileName("/a/"));
    EXPECT_FALSE(PathHoldsFileName(""));
    EXPECT_EQ(FolderPart("/a/b.setup"), "/a/");
    EXPECT_EQ(FolderPart("b.setup"), "");
    EXPECT_EQ(AbsolutePath("race.setup", "/cwd/"), "/cwd/race.setup");
    EXPECT_EQ(AbsolutePath("/x", "/cwd/"), "/x");
}

TEST(FilePathTest, NoEditPassesThePathBound)
{
    // 4095 characters, three of them two bytes long: the bound counts
    // characters.
    std::string p = "/" + std::string(4088, 'd') + "/\xc3\xa9\xc3\xa9\xc3\xa9/";
    ASSERT_EQ(CharCount(p), 4094u);
    bool holds = false;
    std::string before = p;
    // Two characters are left up to 4096, so "ab" fits exactly, although the path is already 4097
    // bytes long.
    EXPECT_TRUE(SelectName(p, holds, "ab"));
    EXPECT_EQ(CharCount(p), 4096u);
    // With the flag still set, "c" would replace "ab" and fit. Clearing it makes the name an
    // addition to a full path.
    holds = false;
    EXPECT_FALSE(SelectName(p, holds, "c")) << "a link loop grows the path no further";
    EXPECT_EQ(CharCount(p), 4096u);
    EXPECT_FALSE(holds);
    EXPECT_FALSE(AppendToPath(p, "/"));
    // With the five characters of "/cwd/" in front this would be 4100 characters long.
    std::string rel(4095, 'r');
    EXPECT_EQ(AbsolutePath(rel, "/cwd/"), rel) << "does not fit: kept as typed";
}

TEST(FilePathTest, ATypedPathKeepsTheBytesOfTheFoldersLeftAsShown)
{
    // The three bytes EF BF BD are U+FFFD in UTF-8, the character shown in place of the byte FE,
    // which is never valid in UTF-8.
    const std::string shown = "/d/bad\xef\xbf\xbd/";
    struct Case
    {
        std::string typed;
        std::string onDisk;
    };
    const Case table[] = {
        {shown + "y.setup", "/d/bad\xfe/y.setup"},
        {shown, "/d/bad\xfe/"},
        {shown + "sub/y", "/d/bad\xfe/sub/y"},
        // Only whole folders, in the same places.
        {"/d/bad\xef\xbf\xbdx/y", "/d/bad\xef\xbf\xbdx/y"},
        {"/e" + shown + "x", "/e" + shown + "x"},
        {"/d/good", "/d/good"},
        {"", ""},
    };
    for (const Case& c : table) {
        SelectorPath p;
        p.Assign("/d/bad\xfe/x.setup");
        p.holdsFileName = true;
        ASSERT_EQ(p.text, shown + "x.setup");
        // Sync compares the typed text with the text shown before it. Leading folders that are
        // unchanged keep their bytes on disk, and the rest is taken as typed.
        p.Sync(c.typed);
        EXPECT_EQ(p.onDisk, c.onDisk) << c.typed;
        EXPECT_EQ(p.text, c.typed);
        EXPECT_EQ(p.holdsFileName, PathHoldsFileName(c.typed)) << c.typed;
    }
    EXPECT_EQ(ValidUtf8("bad\xff.setup"), "bad\xef\xbf\xbd.setup");
    EXPECT_EQ(ValidUtf8("caf\xc3\xa9"), "caf\xc3\xa9");
    // The bad sequences below are two, three and four bytes long. Nine marks therefore mean one
    // for each byte, not one for each sequence.
    std::string nine;
    for (int i = 0; i < 9; ++i)
        nine += "\xef\xbf\xbd";
    EXPECT_EQ(ValidUtf8("\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80"), nine)
        << "overlong, surrogate, past U+10FFFF: every byte replaced";
}

// Two names that show alike: the path is the one chosen last.
TEST(FilePathTest, TheChosenEntryGivesItsOwnBytes)
{
    FileInfo fe, ff, dfe, dff;
    fe.name = "bad\xfe.setup";
    ff.name = "bad\xff.setup";
    dfe.name = "d\xfe";
    dff.name = "d\xff";
    // After this both files show the same text, and so do both folders; only the name field still
    // tells them apart.
    for (FileInfo* f : {&fe, &ff, &dfe, &dff})
        f->shown = ValidUtf8(f->name);
    dfe.attrib = dff.attrib = FILE_ATTR_DIREC;

    SelectorPath p;
    p.Assign("/c/");
    ASSERT_TRUE(p.Select(fe));
    // The shown text does not change here, so a Select that compared only texts would keep the
    // bytes of the first file.
    ASSERT_TRUE(p.Select(ff));
    EXPECT_EQ(p.onDisk, "/c/bad\xff.setup");
    ASSERT_TRUE(p.Select(fe));
    EXPECT_EQ(p.onDisk, "/c/bad\xfe.setup");

    p.Assign("/c/");
    p.holdsFileName = false;
    // Entered, left, and the other one entered.
    ASSERT_TRUE(p.Select(dfe));
    // Clearing the flag is what turns a selected folder into an entered one. Left set, it would
    // make Up drop "c/" along with the folder and end at "/".
    p.holdsFileName = false;
    p.Up();
    ASSERT_TRUE(p.Select(dff));
    p.holdsFileName = false;
    EXPECT_EQ(p.text, "/c/d\xef\xbf\xbd/");
    EXPECT_EQ(p.onDisk, "/c/d\xff/");
    p.Sync(p.text + "new");
    EXPECT_EQ(p.onDisk, "/c/d\xff/new") << "typed in the folder shown last";
}

TEST(FilePathTest, TheFileNameFlagFollowsTypingToo)
{
    FileInfo a, sub, bad;
    a.name = a.shown = "a.setup";
    sub.name = sub.shown = "sub";
    sub.attrib = FILE_ATTR_DIREC;
    bad.name = "bad\xff.setup";
    bad.shown = ValidUtf8(bad.name);

    SelectorPath p;
    p.Sync("/home/u/cars/");
    // Typing a name after the last slash sets the flag, so the selection below replaces "new".
    p.Sync("/home/u/cars/new");
    ASSERT_TRUE(p.Select(a));
    EXPECT_EQ(p.text, "/home/u/cars/a.setup") << "a typed name is replaced";
    p.Sync("/home/u/cars/");
    ASSERT_TRUE(p.Select(a));
    EXPECT_EQ(p.text, "/home/u/cars/a.setup") << "a name typed away leaves the folder";
    ASSERT_TRUE(p.Select(sub));
    EXPECT_EQ(p.text, "/home/u/cars/sub/");
    EXPECT_TRUE(p.holdsFileName) << "the folder came from the list";
    // The flag is still set from choosing "sub", so this name takes the place of "sub/" and does
    // not go inside it.
    ASSERT_TRUE(p.Select(bad));
    EXPECT_EQ(p.text, "/home/u/cars/bad\xef\xbf\xbd.setup");
    EXPECT_EQ(p.onDisk, "/home/u/cars/bad\xff.setup");
    p.Up();
    EXPECT_EQ(p.text, "/home/u/");
    EXPECT_FALSE(p.holdsFileName);
}
