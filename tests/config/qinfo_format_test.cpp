// The tree text format: what the reader makes of text, shown through what
// the writer gives back, and that the writer's text reads back the same.
#include "config/qinfo.h"
#include "tests/support/scratchdir.h"
#include "tests/support/treetext.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Case
{
    const char* what;
    std::string input;
    std::string written;
};

const std::vector<Case> cases = {
    {"comments, values, sections, link; blank lines dropped, CRLF and TAB indent",
     "; top comment\r\n\r\ncar\r\n{\r\n\tname = Meridian\r\n\t;  indented comment\r\n"
     "\tmass=1180\r\n}\r\nsteer=section value\r\n{\r\n lock=100\r\n}\r\n\r\n"
     "base\n{\nk=1\n}\nderived~base\n{\n  own=2\n}\n",
     "; top comment\ncar\n{\n  name= Meridian\n  ;  indented comment\n  mass=1180\n}\n"
     "steer=section value\n{\n  lock=100\n}\nbase\n{\n  k=1\n}\nderived~base\n{\n  own=2\n}\n"},
    {"key without a value", "alone\n", "alone=\n"},
    {"link to a later section is no link", "a~b\nb\n{\nk=1\n}\n", "a=\nb\n{\n  k=1\n}\n"},
    {"link to a section without children", "b\n{\n}\na~b\n", "b\n{\n}\na=\n"},
    {"link path with a blank", "b\n{\nk=1\n}\na~ b\n", "b\n{\n  k=1\n}\na=\n"},
    {"link without braces", "A\n{\nk=1\n}\nB~A\n", "A\n{\n  k=1\n}\nB~A\n{\n}\n"},
    {"brace glued to a name belongs to it", "s\n{\na{\nx=1\n}\ny=2\n}\n",
     "s\n{\n  a{=\n  x=1\n}\ny=2\n"},
    {"brace after a closed section reopens the last key", "s\n{\nk=1\n}\n{\nm=2\n}\n",
     "s\n{\n  k=1\n  {\n    m=2\n  }\n}\n"},
    {"= after a closed section replaces the last key's value", "s\n{\nk=1\n}\n=9\n",
     "s\n{\n  k=9\n}\n"},
    {"last line without a line end", "k=last", "k=last\n"},
    {"several items on a line, = on the next", "s { a=1\n}\nk\n=v\n", "s\n{\n  a=1\n}\nk=v\n"},
    {"stray tokens before any key", "=\n{\n~\n}\nk=1\n", "k=1\n"},
    {"stray = reads the rest of its line as tokens", "=x y\n", "x=\ny=\n"},
    {"extra closing braces", "}\n}\ns\n{\n}\n}\nk=1\n", "s\n{\n}\nk=1\n"},
    {"CR alone ends a line", "a=1\rb=2\r", "a=1\nb=2\n"},
    {"TAB, ; and braces inside a word", "a\tb;c}=1\n", "a\tb;c}=1\n"},
    {"section named root below the top keeps header and braces",
     "extra\n{\nroot\n{\ninner=1\n}\nafter=2\n}\n",
     "extra\n{\n  root\n  {\n    inner=1\n  }\n  after=2\n}\n"},
    {"section named root at the top keeps header and braces", "root\n{\nk=1\n}\nk=2\n",
     "root\n{\n  k=1\n}\nk=2\n"},
    {"comment opened as a section keeps the comment form", "; note\n{\nk=1\n}\n",
     "; note\n{\n  k=1\n}\n"},
    {"section with a link and a value", "A\n{\nk=1\n}\nB=v\n~A\n{\nm=2\n}\n",
     "A\n{\n  k=1\n}\nB~A\n=v\n{\n  m=2\n}\n"},
    {"link to the root", "a=1\nx~\n", "a=1\nx~\n{\n}\n"},
    {"a word starting with a NUL byte has no name and is not written",
     std::string("a=1\n\0b=2\nc=3\n", 14), "a=1\nc=3\n"},
    {"empty input", "", ""},
    {"blanks only", " \t\r\n\n ", ""},
};

TEST(TreeFormat, ReadAndWritten)
{
    for (const Case& c : cases)
        EXPECT_EQ(Reformat(c.input), c.written) << c.what;
}

TEST(TreeFormat, WrittenTextIsStable)
{
    for (const Case& c : cases)
        EXPECT_EQ(Reformat(c.written), c.written) << c.what;
}

TEST(TreeFormat, KeyWithoutValueIsNotFoundUntilWritten)
{
    auto t = TreeFromText("alone\n");
    EXPECT_TRUE(t->Exists("alone"));
    char out[QINFO_VALUE_BUFFER];
    EXPECT_FALSE(t->GetString("alone", out, "def"));
    EXPECT_STREQ(out, "def");
    auto again = TreeFromText(TreeText(*t));
    EXPECT_TRUE(again->GetString("alone", out, "def"));
    EXPECT_STREQ(out, "");
}

TEST(TreeFormat, LinkAndValueSurviveTheWriter)
{
    auto t = TreeFromText("A\n{\nk=1\n}\nB=v\n~A\n{\nm=2\n}\n");
    auto again = TreeFromText(TreeText(*t));
    for (QInfo* tree : {t.get(), again.get()}) {
        EXPECT_STREQ(tree->GetString("B", nullptr), "v");
        EXPECT_EQ(tree->GetInt("B.k", 0), 1) << "inherited through the link";
        EXPECT_EQ(tree->GetInt("B.m", 0), 2);
    }
}

TEST(TreeFormat, LinkToTheRootSurvivesTheWriter)
{
    auto t = TreeFromText(Reformat("a=1\nx~\n"));
    EXPECT_EQ(t->GetInt("x.a", 0), 1);
}

TEST(TreeFormat, LinkWithoutBracesInherits)
{
    auto t = TreeFromText("A\n{\nk=1\n}\nB~A\n");
    EXPECT_TRUE(t->IsSection("B"));
    EXPECT_EQ(t->GetInt("B.k", 0), 1);
}

TEST(TreeFormat, TenthLevelStaysAtTheNinth)
{
    std::string text;
    for (int i = 1; i <= 10; ++i)
        text += "l" + std::to_string(i) + "\n{\n";
    text += "x=1\n}\ny=2\n";
    for (int i = 1; i <= 9; ++i)
        text += "}\n";
    auto t = TreeFromText(text);
    EXPECT_EQ(t->GetInt("l1.l2.l3.l4.l5.l6.l7.l8.l9.l10.x", 0), 1);
    EXPECT_TRUE(t->Exists("l1.l2.l3.l4.l5.l6.l7.l8.y"))
        << "after the tenth level closes, the ninth level's lines land one level up";
    EXPECT_FALSE(t->Exists("l1.l2.l3.l4.l5.l6.l7.l8.l9.y"));
}

// Words, values, comments and link paths are kept whole at any length: past
// the reader's block, past a UTF-8 sequence at byte 1023, and with what
// follows them read as usual. (Cut, a long word became two keys and a long
// value lost its tail at every write.)
TEST(TreeFormat, LongTextsAreReadAndWrittenWhole)
{
    const std::string block(QINFO_READ_BLOCK + 123, 'v');
    const std::string utf8 = std::string(1022, 'a') + "\xc3\xa9" + std::string(500, 'z') + " x=1";
    const std::string word(300, 'w'), hugeWord(QINFO_READ_BLOCK * 2 + 5, 'W');
    const std::string section(400, 's'), comment = std::string(2000, 'c') + block;
    const std::string text = "k=" + block + "\nu=" + utf8 + "\n" + word + "=1\n" + hugeWord +
                             "=2\n;" + comment + "\n" + section + "\n{\n  inner=3\n}\nlink~" +
                             section + "\n{\n}\nnext=4\n";
    EXPECT_TRUE(Reformat(text) == text) << "written back as read";

    auto t = TreeFromText(text);
    QStr s;
    ASSERT_TRUE(t->GetString("k", s, nullptr));
    EXPECT_TRUE(s.CStr() == block);
    ASSERT_TRUE(t->GetString("u", s, nullptr));
    EXPECT_TRUE(s.CStr() == utf8);
    EXPECT_EQ(t->GetInt(word.c_str(), 0), 1);
    EXPECT_EQ(t->GetInt(hugeWord.c_str(), 0), 2);
    EXPECT_FALSE(t->Exists(word.substr(0, 255).c_str()));
    EXPECT_EQ(t->GetInt("link.inner", 0), 3) << "through a link of 400 characters";
    EXPECT_FALSE(t->Exists("x"));
    EXPECT_EQ(t->GetInt("next", 0), 4);

    // CR and CR LF end long lines too; a value running to the end of the
    // data ends there.
    auto cr = TreeFromText("a=" + block + "\rb=" + utf8 + "\r\nc=" + block);
    EXPECT_TRUE(TreeText(*cr) == "a=" + block + "\nb=" + utf8 + "\nc=" + block + "\n");
}

TEST(TreeFormat, NamesWithSeparatorsAreWrittenUnchanged)
{
    auto t = TreeFromText("");
    ASSERT_TRUE(t->SetString("a b", "1"));
    ASSERT_TRUE(t->SetString("c=d", "2"));
    ASSERT_TRUE(t->SetString("e~f", "3"));
    std::string text = TreeText(*t);
    EXPECT_EQ(text, "a b=1\nc=d=2\ne~f=3\n");
    auto back = TreeFromText(text);
    EXPECT_EQ(back->GetInt("b", 0), 1) << "read back as several tokens";
    EXPECT_STREQ(back->GetString("c", nullptr), "d=2");
}

TEST(TreeFormat, DeepTreesAreWrittenAndFreed)
{
    // At the deepest level each "{" goes one level deeper without limit, so
    // a small file can hold a very deep tree; writing and freeing it must
    // not recurse, and its indent must not grow without bound.
    const int depth = 100000;
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "k {\n";
    auto t = TreeFromText(text);
    std::string written = TreeText(*t);
    size_t lines = 0;
    for (char c : written)
        lines += c == '\n';
    EXPECT_EQ(lines, 3u * depth);
    EXPECT_LT(written.size(), lines * (2u * QINFO_MAX_INDENT + 3));
    EXPECT_EQ(Reformat(written), written);
}

// The reader keeps reading past a level it does not keep and past a NUL byte,
// but says what it met first and on which line, so that the program can
// refuse to write such a file back.
TEST(TreeFormat, ReadFaultsNameTheirLine)
{
    auto nested = [](int levels, const std::string& eol) {
        std::string text = "a=1" + eol;
        for (int i = 1; i <= levels; ++i)
            text += "l" + std::to_string(i) + eol + "{" + eol;
        text += "x=1" + eol;
        for (int i = 1; i <= levels; ++i)
            text += "}" + eol;
        return text;
    };
    // Each "{" after a "}" reopens the key just read in the closed section,
    // one level deeper in the tree while the read level stays at 1.
    auto reopened = [](int levels) {
        std::string text = "s\n{\n";
        for (int i = 1; i <= levels; ++i)
            text += "k" + std::to_string(i) + "=1\n}\n{\n";
        return text + "x=1\n}\n";
    };
    // A link on a key that stands levels deep.
    auto linkAt = [](int levels) {
        std::string text = "A\n{\nk=1\n}\n";
        for (int i = 1; i < levels; ++i)
            text += "l" + std::to_string(i) + "\n{\n";
        text += "x~A\n";
        for (int i = 1; i < levels; ++i)
            text += "}\n";
        return text;
    };
    const std::string nul("\0", 1);
    std::string oneLine;
    for (int i = 0; i < 10; ++i)
        oneLine += "k { ";
    struct
    {
        const char* what;
        std::string text;
        int fault;
        int line;
    } faults[] = {
        {"nine levels", nested(9, "\n"), QINFO_READ_CLEAN, 0},
        {"extra closing braces and stray tokens", "}\n}\n=\n{\nk=1\n", QINFO_READ_CLEAN, 0},
        {"braces in values and comments", "k={{{{{{{{{{\n;{{{{{{{{{{\n", QINFO_READ_CLEAN, 0},
        {"tenth level, its brace on line 21", nested(10, "\n"), QINFO_READ_TOO_DEEP, 21},
        {"tenth level, CR LF line ends", nested(10, "\r\n"), QINFO_READ_TOO_DEEP, 21},
        {"tenth level, CR line ends", nested(10, "\r"), QINFO_READ_TOO_DEEP, 21},
        {"tenth level on one line", "a=1\n\n" + oneLine, QINFO_READ_TOO_DEEP, 3},
        {"ninth level of the tree by reopened keys", reopened(8), QINFO_READ_CLEAN, 0},
        {"tenth level of the tree by reopened keys", reopened(9), QINFO_READ_TOO_DEEP, 29},
        {"link on a key at the ninth level", linkAt(9), QINFO_READ_CLEAN, 0},
        {"link on a key at the tenth level", linkAt(10), QINFO_READ_TOO_DEEP, 23},
        {"NUL in a name", "a=1\n;c\nma" + nul + "ss=1180\n", QINFO_READ_NUL, 3},
        {"NUL starting a word", "a=1\n" + nul + "b=2\n", QINFO_READ_NUL, 2},
        {"NUL in a value, CR LF", "a=1\r\nb=2\r\nc=x" + nul + "y\r\n", QINFO_READ_NUL, 3},
        {"NUL in a comment", "\n\n;note" + nul + "\n", QINFO_READ_NUL, 3},
        {"NUL in a link path", "A\n{\nk=1\n}\nB~A" + nul + "\n", QINFO_READ_NUL, 5},
        {"the first fault wins", "a=1\nb=" + nul + "\n" + nested(10, "\n"), QINFO_READ_NUL, 2},
        {"NUL after a tenth level", nested(10, "\n") + nul, QINFO_READ_TOO_DEEP, 21},
    };
    for (const auto& c : faults) {
        auto t = TreeFromText(c.text);
        EXPECT_EQ(t->ReadFault(), c.fault) << c.what;
        EXPECT_EQ(t->ReadFaultLine(), c.line) << c.what;
    }
    // Read from a file (not preloaded when empty, preloaded otherwise) the
    // same: the constructor's read finds the line too.
    ScratchDir dir;
    WriteFile(dir.File("car.ini"), "a=1\nb=2\nc" + nul + "=3\n");
    QInfo fromFile(dir.File("car.ini").c_str());
    EXPECT_EQ(fromFile.ReadFault(), QINFO_READ_NUL);
    EXPECT_EQ(fromFile.ReadFaultLine(), 3);
    EXPECT_EQ(fromFile.GetInt("c", 0), 3) << "the reader itself keeps its tolerance";
}

} // namespace
