// The bytes the tree writes for files read from disk, against outputs
// recorded from an earlier reader and writer (tests/config/data/baseline):
// each NAME.ini read and saved must give NAME.out exactly, and trees changed
// by the setters after loading (or built by them alone) must give their
// NAME.set.out. CARSETUP_RECORD_BASELINE=1 writes the .out files instead of
// comparing (only for recording a deliberate change of format).
#include "config/qinfo.h"
#include "tests/support/scratchdir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// Beside this file in the sources (the build names the tests' folder).
std::string BaselineDir()
{
    return std::string(CARSETUP_TESTS_DIR) + "/config/data/baseline/";
}

bool Recording()
{
    const char* r = std::getenv("CARSETUP_RECORD_BASELINE");
    return r && *r == '1';
}

// Saves tree to a scratch file and compares it with (or records it as)
// the expected file.
void ExpectWritten(QInfo& tree, const std::string& expected, const ScratchDir& dir)
{
    std::string out = dir.File("out.ini");
    ASSERT_TRUE(tree.Save(out.c_str()));
    std::string got = ReadFile(out);
    if (Recording()) {
        WriteFile(expected, got);
        return;
    }
    std::string want = ReadFile(expected);
    ASSERT_FALSE(want.empty() && !got.empty()) << expected << " missing";
    EXPECT_EQ(got, want) << "written bytes differ from " << expected;
}

const char* const readFixtures[] = {
    "comments", "links", "longlines", "deep",       "crlf",       "novalue",
    "nul",      "empty", "blanks",    "separators", "sample_car",
};

TEST(QInfoBaseline, ReadAndWrittenAsRecorded)
{
    ScratchDir dir;
    for (const char* name : readFixtures) {
        SCOPED_TRACE(name);
        std::string in = BaselineDir() + name + ".ini";
        QInfo tree(in.c_str());
        EXPECT_EQ(tree.WasLoaded(), true);
        ExpectWritten(tree, BaselineDir() + name + ".out", dir);
    }
}

// Changes that replace, hide and add texts of a loaded tree.
void ChangeCar(QInfo& t)
{
    EXPECT_TRUE(t.SetString("car.name", "Renamed GT"));
    EXPECT_TRUE(t.SetString("car.name", "Renamed GT 2")) << "a replaced text replaced again";
    EXPECT_TRUE(t.SetString("car.id", ""));
    EXPECT_TRUE(t.SetFloat("gearbox.gear1.ratio", 3.25f));
    EXPECT_TRUE(t.SetInt("steer.lock", -3));
    EXPECT_TRUE(t.SetString("newsection.sub.key", "made by a setter"));
    EXPECT_TRUE(t.SetString("car.extra", std::string(3000, 'x').c_str()));
    EXPECT_TRUE(t.Remove("engine.idle_rpm"));
    EXPECT_TRUE(t.Remove("susp_rear"));
    QInfoNode* mass = t.FindNode("car.mass");
    ASSERT_NE(mass, nullptr);
    mass->SetName("weight");
    mass->SetValue(mass->value); // its own text
    QInfoNode* credits = t.FindNode("car.credits");
    ASSERT_NE(credits, nullptr);
    credits->SetValue(nullptr);
    QInfoNode* section = t.FindNode("engine");
    ASSERT_NE(section, nullptr);
    section->AddChild(QINFO_COMMENT, ";", " added comment");
    section->AddChild(QINFO_VALUE, "added", "1");
}

TEST(QInfoBaseline, SettersAfterLoadingWriteTheNewTexts)
{
    ScratchDir dir;
    std::string car = dir.File("car.ini");
    WriteFile(car, ReadFile(BaselineDir() + "sample_car.ini"));
    {
        QInfo t(car.c_str());
        ChangeCar(t);
        EXPECT_STREQ(t.GetString("car.name", "?"), "Renamed GT 2");
        EXPECT_STREQ(t.GetString("car.weight", "?"), "1180");
        EXPECT_FLOAT_EQ(t.GetFloat("gearbox.gear1.ratio", 0), 3.25f);
        EXPECT_FALSE(t.Exists("car.mass"));
        ExpectWritten(t, BaselineDir() + "sample_car.set.out", dir);
        // Modified again with the same text: the destructor writes it.
        EXPECT_TRUE(t.SetString("car.name", "Renamed GT 2"));
    }
    if (!Recording()) {
        EXPECT_EQ(ReadFile(car), ReadFile(BaselineDir() + "sample_car.set.out"));
    }

    std::string links = dir.File("links.ini");
    WriteFile(links, ReadFile(BaselineDir() + "links.ini"));
    QInfo t(links.c_str());
    EXPECT_STREQ(t.GetString("derived.k", "?"), "1") << "through the link";
    EXPECT_TRUE(t.SetString("derived.k", "own now"));
    EXPECT_TRUE(t.SetString("base.k", "changed base"));
    QInfoNode* derived = t.FindNode("derived");
    ASSERT_NE(derived, nullptr);
    derived->SetName("renamed");
    EXPECT_STREQ(t.GetString("nobraces.k", "?"), "changed base");
    ExpectWritten(t, BaselineDir() + "links.set.out", dir);
}

TEST(QInfoBaseline, TreeBuiltBySettersAlone)
{
    ScratchDir dir;
    QInfo t(dir.File("none.ini").c_str());
    EXPECT_FALSE(t.WasLoaded());
    for (int i = 0; i < 50; ++i) {
        std::string key = "s" + std::to_string(i % 5) + ".k" + std::to_string(i);
        EXPECT_TRUE(t.SetInt(key.c_str(), i));
    }
    EXPECT_TRUE(t.SetString("s1.k6", "replaced"));
    EXPECT_TRUE(t.Remove("s2"));
    ExpectWritten(t, BaselineDir() + "built.set.out", dir);
}

// What applying a setup does to car.ini: read it, set a value, write it
// back. False when the read met a fault, for which the editor refuses the
// file and writes nothing.
bool ApplyTo(const std::string& path)
{
    QInfo tree(path.c_str());
    if (tree.ReadFault() != QINFO_READ_CLEAN)
        return false;
    EXPECT_TRUE(tree.SetString("setup.applied", "1"));
    EXPECT_TRUE(tree.Save(nullptr));
    return true;
}

// A file in the writer's own form comes back from an apply as it was, with
// only the applied value added; and a second apply leaves any file byte for
// byte as the first left it.
TEST(QInfoBaseline, ASecondApplyChangesNothing)
{
    const std::string applied = "setup\n{\n  applied=1\n}\n";
    const std::string longName(600, 's');
    std::string deep, indent;
    for (int level = 1; level <= QINFO_MAX_DEPTH; ++level) {
        deep += indent + "l" + std::to_string(level) + "\n" + indent + "{\n";
        indent += "  ";
    }
    deep += indent + "k=1\n";
    for (int level = QINFO_MAX_DEPTH; level >= 1; --level) {
        indent.resize(indent.size() - 2);
        deep += indent + "}\n";
    }
    const struct
    {
        const char* what;
        std::string text;
    } written[] = {
        {"long word", std::string(300, 'k') + "=5\n"},
        {"long value", "k=" + std::string(5000, 'v') + "\n"},
        {"value longer than a read block", "k=" + std::string(QINFO_READ_BLOCK + 1, 'b') + "\n"},
        {"long comment", ";" + std::string(3000, 'c') + "\n"},
        {"long link path", longName + "\n{\n  k=1\n}\nlink~" + longName + "\n{\n}\n"},
        {"long link path and a value",
         longName + "\n{\n  k=1\n}\nlink~" + longName + "\n=" + longName + "\n{\n  own=2\n}\n"},
        {"section named root below the top",
         "extra\n{\n  root\n  {\n    inner=1\n  }\n  after=2\n}\n"},
        {"section named root at the top", "root\n{\n  inner=1\n}\n"},
        {"nine levels", deep},
    };
    ScratchDir dir;
    const std::string car = dir.File("car.ini");
    for (const auto& c : written) {
        WriteFile(car, c.text);
        ASSERT_TRUE(ApplyTo(car)) << c.what;
        EXPECT_TRUE(ReadFile(car) == c.text + applied) << c.what << ": changed by the first apply";
    }

    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& c : written)
        files.emplace_back(c.what, c.text);
    for (const char* name : readFixtures) {
        files.emplace_back(name, ReadFile(BaselineDir() + name + ".ini"));
        ASSERT_TRUE(files.back().second.size() > 0 || files.back().first == "empty") << name;
    }
    for (const auto& f : files) {
        WriteFile(car, f.second);
        if (!ApplyTo(car)) {
            EXPECT_TRUE(f.first == "deep" || f.first == "nul") << f.first << ": read fault";
            continue;
        }
        const std::string first = ReadFile(car);
        ASSERT_TRUE(ApplyTo(car)) << f.first;
        EXPECT_TRUE(ReadFile(car) == first) << f.first << ": changed by the second apply";
    }
}

// A text of many blocks of the writer, pieces of every length lying across
// block ends: the file is the text it was read from.
TEST(QInfoBaseline, LongTreeWrittenWhole)
{
    ScratchDir dir;
    std::string text;
    for (int s = 0; s < 40; ++s) {
        text += "section" + std::to_string(s) + "\n{\n";
        for (int k = 0; k < 300; ++k)
            text += "  key" + std::to_string(k) + "=" +
                    std::string((s * 7 + k * 13) % 300, 'a' + k % 26) + "\n";
        text += "  ; comment " + std::to_string(s) + "\n}\n";
    }
    ASSERT_GT(text.size(), 4u * 64 * 1024);
    std::string in = dir.File("long.ini");
    WriteFile(in, text);
    QInfo tree(in.c_str());
    std::string out = dir.File("out.ini");
    ASSERT_TRUE(tree.Save(out.c_str()));
    EXPECT_EQ(ReadFile(out), text);
}

// The reader takes files in blocks of QINFO_READ_BLOCK bytes: the recorded
// fixtures repeated past a block end, shifted so that the block end falls
// on every kind of place (inside a word, a cut long line, a CR LF pair, a
// UTF-8 sequence), read as each copy alone is.
TEST(QInfoBaseline, BlockEndsFallAnywhere)
{
    ScratchDir dir;
    std::string unit, expected;
    for (const char* name : {"longlines", "comments", "crlf"}) {
        unit += ReadFile(BaselineDir() + name + ".ini") + "\n";
        expected += ReadFile(BaselineDir() + name + ".out");
    }
    ASSERT_FALSE(Recording());
    const size_t copies = QINFO_READ_BLOCK / unit.size() + 2;
    std::string body, want;
    for (size_t i = 0; i < copies; ++i) {
        body += unit;
        want += expected;
    }
    const std::string in = dir.File("blocks.ini"), out = dir.File("out.ini");
    for (size_t shift = 0; shift < unit.size(); shift += 97) {
        SCOPED_TRACE(shift);
        WriteFile(in, std::string(shift, ' ') + "\n" + body);
        QInfo tree(in.c_str());
        ASSERT_TRUE(tree.Save(out.c_str()));
        ASSERT_EQ(ReadFile(out), want);
    }
}

} // namespace
