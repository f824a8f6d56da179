// QInfoIterator: depth-first walks in file order, with and without entering
// sections, and the paths it reports.
#include "config/qinfo.h"
#include "tests/support/treetext.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Gathers what NextPath reports until it returns false. A start path that names no node gives an
// empty list, and comment nodes do not appear in it.
std::vector<std::string> Paths(QInfo* t, const char* start, bool recurse)
{
    std::vector<std::string> out;
    QInfoIterator it(t, start);
    QStr p;
    while (it.NextPath(p, recurse))
        out.push_back(p.CStr());
    return out;
}

using List = std::vector<std::string>;

TEST(QInfoIterator, WalksInFileOrder)
{
    auto t = TreeFromText("; head\na=1\ns\n{\n  ; inner\n  b=2\n  u\n  {\n    c=3\n  }\n  d=4\n}\n"
                          "e=5\n");
    EXPECT_EQ(Paths(t.get(), "", true), (List{"a", "s", "s.b", "s.u", "s.u.c", "s.d", "e"}));
    EXPECT_EQ(Paths(t.get(), "", false), (List{"a", "s", "e"}));
    EXPECT_EQ(Paths(t.get(), "s", true), (List{"s.b", "s.u", "s.u.c", "s.d"}))
        << "stays inside the start section";
    // The walk begins at s.b itself and goes on through its siblings. Without recursion s.u is
    // reported but not entered, so s.u.c is left out.
    EXPECT_EQ(Paths(t.get(), "s.b", false), (List{"s.b", "s.u", "s.d"}))
        << "a value node starts at itself";
    EXPECT_TRUE(Paths(t.get(), "missing", true).empty());
    // Remove hides the node but leaves it in the tree, so a walk still lists s.b.
    t->Remove("s.b");
    EXPECT_EQ(Paths(t.get(), "s", false), (List{"s.b", "s.u", "s.d"})) << "hidden nodes reported";
}

TEST(QInfoIterator, StepVisitsComments)
{
    auto t = TreeFromText("; one\n; two\nk=1\n");
    QInfoIterator it(t.get(), nullptr);
    // A new iterator already stands on the first node, so the count starts at 1; two steps then
    // reach "; two" and k, which makes 3.
    int visited = 1;
    while (it.Step(true))
        ++visited;
    EXPECT_EQ(visited, 3);
    EXPECT_FALSE(it.Step(true));
    auto comments = TreeFromText("; only\n");
    QInfoIterator c(comments.get(), "");
    QStr p;
    EXPECT_FALSE(c.NextPath(p, true));
}

TEST(QInfoIterator, DeeperThanTheStackResumesAfterTheDeepestRemembered)
{
    // Twelve nested sections built with the setters (the reader stops at 9).
    auto t = TreeFromText("");
    std::string path = "s1";
    for (int i = 2; i <= 12; ++i)
        path += ".s" + std::to_string(i);
    t->SetString((path + ".leaf").c_str(), "x");
    t->SetString("after", "y");
    std::vector<std::string> all = Paths(t.get(), "", true);
    // Twelve sections and the leaf give 13 paths, so the leaf is at index 12. This has to be an
    // ASSERT, because all[12] is read below.
    ASSERT_GE(all.size(), 13u);
    EXPECT_EQ(all.front(), "s1");
    EXPECT_EQ(all[12].substr(all[12].size() - 5), ".leaf");
    EXPECT_EQ(all.back(), "after") << "the walk comes back out and goes on";
}

} // namespace
