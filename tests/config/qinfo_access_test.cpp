// QInfo lookup, getters and setters: links, hidden nodes, sections made by
// the setters, the fallback tree, and bounded copies into callers' buffers.
#include "config/qinfo.h"
#include "tests/support/treetext.h"

#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Each test parses its own tree from text, so what a setter or Remove changes in one test cannot
// reach another. Most start from the text below, in which B~A makes B a section linked to A, and
// "empty=" and "bare" differ in whether the key has a value at all. Results are seen from three
// sides: the node pointers FindNode gives, the values and return flags of the getters, and the
// text TreeText writes back. The last test builds trees straight from paths that cannot be read.
const char* const car = "car\n{\n  name=Meridian\n  mass=1180\n  ;  a comment\n}\n"
                        "A\n{\n  k=1\n  sub\n  {\n    deep=4\n  }\n}\nB~A\n{\n  own=2\n}\n"
                        "list=1, 2\nhex=0x10\nfrac=1.5\nwords=abc\nempty=\nbare\n";

TEST(QInfoLookup, PathsAndLinks)
{
    auto t = TreeFromText(car);
    // A null path and an empty one both name the root, so neither counts as a failed lookup.
    EXPECT_EQ(t->FindNode(nullptr), t->FindNode(""));
    EXPECT_STREQ(t->FindNode("")->name, "root");
    EXPECT_EQ(t->FindNode("..."), nullptr) << "only dots: no segment";
    // Empty segments are skipped: ".car..name." comes down to car, then name, and ends at the same
    // node.
    EXPECT_EQ(t->FindNode("car.name"), t->FindNode(".car..name."));
    EXPECT_EQ(t->FindNode("Car.name"), nullptr) << "case-sensitive";
    EXPECT_EQ(t->FindNode("car.name.x"), nullptr) << "no path below a key";
    EXPECT_TRUE(t->IsSection("car"));
    EXPECT_TRUE(t->IsValue("car.mass"));
    EXPECT_FALSE(t->IsValue("car"));
    EXPECT_EQ(t->GetInt("B.k", 0), 1) << "found through the link";
    EXPECT_EQ(t->GetInt("B.sub.deep", 0), 4);
    EXPECT_EQ(t->GetInt("B.own", 0), 2);
    // A link leads to the very node under A, not to a copy, which is why the path below starts
    // with A although the lookup started with B.
    EXPECT_EQ(t->FindNode("B.k"), t->FindNode("A.k"));
    QStr path;
    t->FindNode("B.sub.deep")->GetPath(path);
    EXPECT_STREQ(path.CStr(), "A.sub.deep");
    t->FindNode("")->GetPath(path);
    EXPECT_STREQ(path.CStr(), "root");
}

TEST(QInfoLookup, SettingThroughALinkCreatesTheKeyInPlace)
{
    auto t = TreeFromText(car);
    // Reading follows the link but writing does not: B gets a k of its own, placed after own=2,
    // and from then on it is found before A's, which stays 1.
    ASSERT_TRUE(t->SetString("B.k", "9"));
    EXPECT_EQ(t->GetInt("B.k", 0), 9);
    EXPECT_EQ(t->GetInt("A.k", 0), 1);
    EXPECT_EQ(TreeText(*t).find("B~A\n{\n  own=2\n  k=9\n}\n") != std::string::npos, true);
}

TEST(QInfoGetters, StringForms)
{
    auto t = TreeFromText(car);
    char out[QINFO_VALUE_BUFFER];
    EXPECT_TRUE(t->GetString("car.name", out, "x"));
    EXPECT_STREQ(out, "Meridian");
    EXPECT_FALSE(t->GetString("car.missing", out, "x"));
    EXPECT_STREQ(out, "x");
    EXPECT_FALSE(t->GetString("car.missing", out, nullptr));
    EXPECT_STREQ(out, "");
    EXPECT_FALSE(t->GetString("car", out, "sec")) << "a section without a value";
    EXPECT_FALSE(t->GetString("bare", out, "d")) << "a key without a value";
    // "empty=" holds a value of no characters, so the getter succeeds and the default is not used;
    // "bare" above holds none and fails.
    EXPECT_TRUE(t->GetString("empty", out, "d"));
    EXPECT_STREQ(out, "");
    QStr s("old");
    EXPECT_TRUE(t->GetString("car.mass", s, nullptr));
    EXPECT_STREQ(s.CStr(), "1180");
    const char* a = t->GetString("car.name", nullptr);
    EXPECT_STREQ(a, "Meridian");
    // The form that returns a pointer reuses its buffer even for a default, so this call changes
    // the text a points to. A caller must copy the result before the next such call.
    EXPECT_EQ(t->GetString("car.missing", "def"), a) << "one shared buffer";
    EXPECT_STREQ(a, "def");
}

TEST(QInfoGetters, Numbers)
{
    auto t = TreeFromText(car);
    EXPECT_EQ(t->GetInt("hex", 7), 16);
    EXPECT_EQ(t->GetInt("frac", 7), 1);
    // The default stands in only for a missing key; a value that is present but holds no number
    // reads as 0.
    EXPECT_EQ(t->GetInt("words", 7), 0);
    EXPECT_EQ(t->GetInt("empty", 7), 0);
    EXPECT_EQ(t->GetInt("missing", 7), 7);
    EXPECT_FLOAT_EQ(t->GetFloat("frac", 0), 1.5f);
    EXPECT_FLOAT_EQ(t->GetFloat("words", 3), 0.0f);
    EXPECT_FLOAT_EQ(t->GetFloat("missing", 3), 3.0f);

    // Filled with 9 beforehand to show that the third element, for which "1, 2" has no number, is
    // set to 0 and not left alone.
    int three[3] = {9, 9, 9};
    EXPECT_TRUE(t->GetInts("list", 3, three));
    EXPECT_EQ(three[0], 1);
    EXPECT_EQ(three[1], 2);
    EXPECT_EQ(three[2], 0);
    int untouched[2] = {5, 6};
    EXPECT_FALSE(t->GetInts("missing", 2, untouched));
    EXPECT_EQ(untouched[0], 5);
    float f[3] = {};
    // Blanks and commas both separate, and a run of them counts once: the double comma adds no
    // zero between 0.5 and 2.25.
    ASSERT_TRUE(t->SetString("floats", " 0.5,,2.25  -1e2"));
    EXPECT_TRUE(t->GetFloats("floats", 3, f));
    EXPECT_FLOAT_EQ(f[0], 0.5f);
    EXPECT_FLOAT_EQ(f[1], 2.25f);
    EXPECT_FLOAT_EQ(f[2], -100.0f);

    // The decimal form only: what the C library would also read as a
    // number (nan, infinities, hexadecimal) stops at its first letter.
    const float inf = std::numeric_limits<float>::infinity();
    // An exponent without digits is dropped ("1e" gives 1, "2e+x" gives 2). Too large a number
    // becomes infinity and too small a one 0.
    const struct
    {
        const char* value;
        float expected;
    } decimals[] = {
        {" -2.5e-1x", -0.25f}, {"1e3", 1000.0f},   {"\t+.5", 0.5f}, {"5.", 5.0f},
        {"3.4.5", 3.4f},       {"1e", 1.0f},       {"2e+x", 2.0f},  {"7E-1", 0.7f},
        {"0x10", 0.0f},        {"0x1p4", 0.0f},    {"nan", 0.0f},   {"-nan", 0.0f},
        {"inf", 0.0f},         {"infinity", 0.0f}, {"-INF", 0.0f},  {".", 0.0f},
        {"-", 0.0f},           {"e5", 0.0f},       {"1e39", inf},   {"-1e39", -inf},
        {"1e-50", 0.0f},       {"1,5", 1.0f},      {"0.1", 0.1f},
    };
    for (const auto& d : decimals) {
        ASSERT_TRUE(t->SetString("decimal", d.value));
        // Compared exactly: EXPECT_FLOAT_EQ allows a few units in the last place and would take
        // the largest finite float for infinity.
        EXPECT_EQ(t->GetFloat("decimal", 9), d.expected) << d.value;
        float one[2] = {9, 9};
        // The added " 1" makes a list of the value, so the list getter must stop at the same
        // character as GetFloat.
        std::string list = std::string(d.value) + " 1";
        ASSERT_TRUE(t->SetString("decimals", list.c_str()));
        EXPECT_TRUE(t->GetFloats("decimals", 2, one));
        EXPECT_EQ(one[0], d.expected) << "in a list: " << d.value;
    }

    struct Point
    {
        int x, y;
    } p{3, 3};
    struct Rect
    {
        int x, y, w, h;
    } r{1, 1, 1, 1};
    EXPECT_TRUE(t->GetInts2("list", p));
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 2);
    // Unlike GetInts, which returns false and leaves the array alone, this form succeeds on a
    // missing key and overwrites the struct. The OR below is 0 only if all four fields are.
    EXPECT_TRUE(t->GetInts4("missing", r));
    EXPECT_EQ(r.x | r.y | r.w | r.h, 0) << "a missing key gives zeros";
}

TEST(QInfoSetters, CreateSectionsAndRefuseImpossiblePaths)
{
    auto t = TreeFromText(car);
    t->SetFallback(nullptr);
    EXPECT_FALSE(t->IsModified());
    // Neither gearbox nor gear1 exists yet; the setter makes both on the way to the key.
    EXPECT_TRUE(t->SetString("gearbox.gear1.ratio", "3.4"));
    EXPECT_TRUE(t->IsSection("gearbox.gear1"));
    EXPECT_TRUE(t->IsModified());
    EXPECT_FALSE(t->SetString("car", "x")) << "a section's value is not set this way";
    EXPECT_FALSE(t->SetString("car.name.first", "x")) << "no path below a key";
    EXPECT_FALSE(t->SetString("...", "x"));
    EXPECT_TRUE(t->SetInt("steer.lock", -3));
    EXPECT_STREQ(t->GetString("steer.lock", nullptr), "-3");
    // Floats are stored as text with six decimals, so finer digits are not kept.
    EXPECT_TRUE(t->SetFloat("aero.cd", 0.05f));
    EXPECT_STREQ(t->GetString("aero.cd", nullptr), "0.050000");
    EXPECT_TRUE(t->SetFloat("aero.x", 1.5f));
    EXPECT_STREQ(t->GetString("aero.x", nullptr), "1.500000");
    EXPECT_TRUE(t->CanSetString("car.name"));
    EXPECT_TRUE(t->CanSetString("brand.new.key"));
    EXPECT_FALSE(t->CanSetString("car"));
    EXPECT_FALSE(t->CanSetString("car.name.x"));
    EXPECT_FALSE(t->CanSetString(""));
}

TEST(QInfoSetters, RemoveHidesButKeepsTheNode)
{
    auto t = TreeFromText(car);
    EXPECT_FALSE(t->Remove("car.nothing"));
    EXPECT_TRUE(t->Remove("car.name"));
    EXPECT_TRUE(t->IsModified());
    // Lookup still returns a hidden node when the path ends at it, while getters and the writer
    // pass over it. Setting it succeeds without showing it again.
    EXPECT_NE(t->FindNode("car.name"), nullptr);
    EXPECT_STREQ(t->GetString("car.name", "gone"), "gone");
    EXPECT_EQ(TreeText(*t).find("name"), std::string::npos);
    EXPECT_TRUE(t->SetString("car.name", "again"));
    EXPECT_STREQ(t->GetString("car.name", "still hidden"), "still hidden");
    EXPECT_TRUE(t->Remove("A"));
    EXPECT_EQ(t->FindNode("A.k"), nullptr) << "a hidden section is not entered";
    EXPECT_TRUE(t->Remove(""));
    EXPECT_EQ(TreeText(*t), "") << "hiding the root empties the file";
}

TEST(QInfoGetters, FallbackTreeAnswersMissingKeys)
{
    auto main = TreeFromText("a=1\nhidden=7\n");
    auto second = TreeFromText("a=2\nb=3\nhidden=8\n");
    auto third = TreeFromText("c=4\n");
    main->SetFallback(second.get());
    second->SetFallback(third.get());
    main->Remove("hidden");
    EXPECT_EQ(main->GetInt("a", 0), 1);
    EXPECT_EQ(main->GetInt("b", 0), 3);
    EXPECT_EQ(main->GetInt("c", 0), 4);
    // Main's own 7 is hidden, so the search goes on to the second tree and finds 8.
    EXPECT_EQ(main->GetInt("hidden", 0), 8);
    EXPECT_FALSE(main->Exists("b")) << "lookup itself stays in the tree";
    third->SetFallback(main.get()); // a cycle must not hang
    EXPECT_EQ(main->GetInt("nowhere", -1), -1);
}

// The getters that fill a fixed buffer cut their copy (never within a
// character) and never write past it; the tree, the QStr form and the
// number getters keep the whole value.
TEST(QInfoGetters, LongValuesNeverOverrunTheCallersBuffer)
{
    auto t = TreeFromText("");
    std::string huge(5000, 'z');
    // A two-byte character straddles the cut at 1023 bytes.
    std::string utf8 = std::string(1022, 'u') + "\xc3\xa9" + "tail";
    ASSERT_TRUE(t->SetString("huge", huge.c_str()));
    ASSERT_TRUE(t->SetString("utf8", utf8.c_str()));
    char buf[QINFO_VALUE_BUFFER + 16];
    // The getter is given no size and counts on QINFO_VALUE_BUFFER bytes; the 16 extra bytes keep
    // their '#' unless it writes too far.
    std::memset(buf, '#', sizeof buf);
    EXPECT_TRUE(t->GetString("huge", buf, nullptr));
    EXPECT_EQ(std::strlen(buf), static_cast<size_t>(QINFO_MAX_VALUE));
    for (size_t i = QINFO_VALUE_BUFFER; i < sizeof buf; ++i)
        ASSERT_EQ(buf[i], '#') << "written past the buffer at " << i;
    std::memset(buf, '#', sizeof buf);
    t->GetString("missing", buf, huge.c_str());
    EXPECT_EQ(std::strlen(buf), static_cast<size_t>(QINFO_MAX_VALUE)) << "a long default too";
    EXPECT_EQ(std::strlen(t->GetString("huge", nullptr)), static_cast<size_t>(QINFO_MAX_VALUE));
    t->GetString("utf8", buf, nullptr);
    // 1022 bytes plus the two-byte character make 1024, one over the limit, so the whole character
    // goes.
    EXPECT_EQ(std::strlen(buf), 1022u) << "the cut does not split a character";
    QStr s;
    EXPECT_TRUE(t->GetString("utf8", s, nullptr));
    EXPECT_EQ(s.CStr(), utf8) << "the QStr form is whole";
    EXPECT_FALSE(t->GetString("missing", s, huge.c_str()));
    EXPECT_EQ(s.CStr(), huge) << "and so is its default";
    EXPECT_EQ(TreeText(*t).find("utf8=" + utf8 + "\n") != std::string::npos, true)
        << "the tree keeps the whole value";
    // 251 blanks and "12,3" make 255 characters, so the 4 is cut off and 34 reads as 3.
    std::string list = std::string(251, ' ') + "12,34";
    ASSERT_TRUE(t->SetString("list", list.c_str()));
    int v[2] = {-1, -1};
    t->GetInts("list", 2, v);
    EXPECT_EQ(v[0], 12);
    EXPECT_EQ(v[1], 3) << "only the first 255 characters count";
    EXPECT_EQ(t->GetInt("huge", 5), 0);
    // A number that starts past byte 1023 is still read.
    ASSERT_TRUE(t->SetString("far", (std::string(1100, ' ') + "42").c_str()));
    // GetInt has no such limit: it passes over 1100 blanks to reach the number.
    EXPECT_EQ(t->GetInt("far", 0), 42);
    EXPECT_FLOAT_EQ(t->GetFloat("far", 0), 42.0f);
}

TEST(QInfo, ReadsItsFileAndKnowsWhetherItCould)
{
    QInfo none("/nonexistent/car.ini");
    EXPECT_FALSE(none.WasLoaded());
    // A failed load still leaves a usable tree, with a root and nothing below it.
    EXPECT_EQ(none.FindNode("")->child, nullptr);
    EXPECT_STREQ(none.ClassName(), "info");
    EXPECT_STREQ(none.GetName(), "<unnamed>");
    // On Linux a directory can be opened for reading and fails only at the first read, so a
    // successful open alone must not count as loaded.
    QInfo folder("/");
    EXPECT_FALSE(folder.WasLoaded()) << "a file that opens but cannot be read";
}

} // namespace
