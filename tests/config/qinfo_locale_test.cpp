// Numbers in the tree use "." in a decimal-comma locale as well.
#include "config/qinfo.h"
#include "config/qnumber.h"
#include "tests/support/commalocale.h"
#include "tests/support/treetext.h"

#include <gtest/gtest.h>

namespace {

TEST(QInfoLocale, FloatsUseADotInACommaLocale)
{
    // Declared ahead of the locale switch, so its destructor runs on every way out of the test, a
    // failed ASSERT included.
    CommaLocaleGuard restore;
    std::string why;
    ASSERT_TRUE(UseCommaLocale(&why)) << why;
    auto t = TreeFromText("ratio=3.4\nlist=0.5, 2.25\ncomma=1,5\n");
    EXPECT_FLOAT_EQ(t->GetFloat("ratio", 0), 3.4f);
    float f[2] = {};
    EXPECT_TRUE(t->GetFloats("list", 2, f));
    EXPECT_FLOAT_EQ(f[0], 0.5f);
    EXPECT_FLOAT_EQ(f[1], 2.25f);
    EXPECT_FLOAT_EQ(t->GetFloat("comma", 0), 1.0f) << "a comma is no decimal mark in car.ini";
    ASSERT_TRUE(t->SetFloat("gear", 1.5f));
    EXPECT_STREQ(t->GetString("gear", nullptr), "1.500000");
    ASSERT_TRUE(t->SetFloat("big", -12345.678f));
    // The nearest float to -12345.678 is -12345.677734375, which six decimals show as
    // -12345.677734.
    EXPECT_STREQ(t->GetString("big", nullptr), "-12345.677734");
    ASSERT_TRUE(t->SetInt("int", -1234567));
    EXPECT_STREQ(t->GetString("int", nullptr), "-1234567");
    // Leading blanks are skipped and parsing stops at the x, so 2.5e1 is what counts.
    EXPECT_DOUBLE_EQ(QParseDouble("  2.5e1x"), 25.0);
}

} // namespace
