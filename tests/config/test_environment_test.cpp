// What ctest hands every test: the folders, the sanitizers' options (the
// leak suppressions among them) and the locale. A list that reaches the
// tests cut to its first entry leaves the others to chance.
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

TEST(TestEnvironment, EveryEntryReachesADiscoveredTest)
{
    EXPECT_NE(Env("BUILD_DIR"), "");
    EXPECT_EQ(Env("TESTS_DIR"), CARSETUP_TESTS_DIR);
    EXPECT_EQ(Env("SOURCE_DIR") + "/tests", CARSETUP_TESTS_DIR);
    EXPECT_NE(Env("LSAN_OPTIONS").find("suppressions=" CARSETUP_TESTS_DIR "/lsan.supp"),
              std::string::npos)
        << Env("LSAN_OPTIONS");
    EXPECT_NE(Env("UBSAN_OPTIONS").find("halt_on_error=1"), std::string::npos);
    EXPECT_EQ(Env("LC_ALL"), "C.UTF-8");
}

} // namespace
