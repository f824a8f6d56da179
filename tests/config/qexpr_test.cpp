// EvalIntExpression: the table of texts and results, independence from
// earlier calls, texts beyond the item and nesting capacity, wrap-around.
#include "config/qexpr.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Row
{
    const char* text;
    int result;
};

// A minus or tilde applies to the whole rest of its expression, so "-2+3" is -(2+3) = -5, "2*-3+1"
// is 2*-(3+1) = -8 and "~0+1" is ~1 = -2. An operator with one operand missing uses the other one
// twice: "1+" is 1+1, "5-" is 5-5, "a*3" is 3*3 and "2*a" is 2*2. Division and remainder by zero
// give 0. In "08" the octal number ends before the 8, which leaves 0.
const std::vector<Row> table = {
    {"100", 100}, {"  7 + 2  ", 9}, {"2+3*4", 14},  {"1-2-3", -4}, {"16/4/2", 2},
    {"2x3", 6},   {"12 x 2", 24},   {"(1+2)*3", 9}, {"(1+2", 3},   {"(5))+1", 5},
    {"-2+3", -5}, {"2*-3+1", -8},   {"~0+1", -2},   {"1|2&3", 3},  {"3^5&6", 6},
    {"-7/2", -3}, {"-7%3", -1},     {"5/0", 0},     {"7%0", 0},    {"0x1F", 31},
    {"0X1f", 31}, {"$ff", 255},     {"$ 1F", 31},   {"#101", 5},   {"017", 15},
    {"08", 0},    {"1.5", 1},       {"3 4", 3},     {"abc", 0},    {"1+", 2},
    {"5-", 0},    {"a*3", 9},       {"2*a", 4},     {"\t5", 0},    {"2147483647*2", -2},
    {"", 0},      {"0", 0},         {"-", 0},       {"~", -1},     {"a-b", 0},
    {"+-+5", -5},
};

// Leave the most state behind that an evaluator with shared storage would
// carry into the next call.
void Disturb()
{
    EvalIntExpression("99999");
    // 23 numbers and 22 operators make 45 items, more than the 39 that the longest exact sum below
    // needs.
    EvalIntExpression("1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20+21+22+23");
    EvalIntExpression("((((((((((((7");
}

TEST(EvalIntExpression, Table)
{
    for (const Row& r : table)
        EXPECT_EQ(EvalIntExpression(r.text), r.result) << "text: \"" << r.text << "\"";
}

TEST(EvalIntExpression, EveryRowIgnoresEarlierCalls)
{
    for (const Row& r : table) {
        Disturb();
        EXPECT_EQ(EvalIntExpression(r.text), r.result) << "text: \"" << r.text << "\"";
    }
    // Going backwards gives the rows other predecessors than in the forward order, this time with
    // no Disturb in between.
    for (auto it = table.rbegin(); it != table.rend(); ++it)
        EXPECT_EQ(EvalIntExpression(it->text), it->result) << "text: \"" << it->text << "\"";
}

TEST(EvalIntExpression, LongTextsAreReadWhole)
{
    EXPECT_EQ(EvalIntExpression((std::string(300, ' ') + "42").c_str()), 42);
    EXPECT_EQ(EvalIntExpression(("1+" + std::string(200, ' ') + "1").c_str()), 2);
    // The number is far too large for an int, so only its repeatability is checked and no
    // particular result is fixed.
    EXPECT_EQ(EvalIntExpression(std::string(5000, '7').c_str()),
              EvalIntExpression(std::string(5000, '7').c_str()));
}

TEST(EvalIntExpression, BeyondCapacityIsSafeAndRepeatable)
{
    std::string sum = "1";
    for (int i = 0; i < 200; ++i)
        sum += "+1";
    std::string nested = std::string(100000, '(') + "3" + std::string(100000, ')');
    std::string minus(100000, '-');
    std::string tilde = std::string(50000, '~') + "1";
    // What these texts evaluate to is left open; they must come back without a crash and give the
    // same number again after Disturb.
    for (const std::string& t : {sum, nested, minus + "1", tilde}) {
        int first = EvalIntExpression(t.c_str());
        Disturb();
        EXPECT_EQ(EvalIntExpression(t.c_str()), first) << t.substr(0, 40);
    }
    // Up to the capacity the result is exact: 20 ones need 39 items.
    std::string twenty = "1";
    for (int i = 1; i < 20; ++i)
        twenty += "+1";
    EXPECT_EQ(EvalIntExpression(twenty.c_str()), 20);
}

TEST(EvalIntExpression, ArithmeticWraps)
{
    EXPECT_EQ(EvalIntExpression("-2147483647-1"), -2147483646) << "the minus covers the rest";
    // INT_MIN / -1 does not fit an int and is undefined in plain C++ arithmetic, so the evaluator
    // has to handle this pair itself; the remainder in the next case has the same problem.
    EXPECT_EQ(EvalIntExpression("($80000000)/(-1)"), INT_MIN);
    EXPECT_EQ(EvalIntExpression("($80000000)%(-1)"), 0);
    EXPECT_EQ(EvalIntExpression("-($80000000)"), INT_MIN);
    EXPECT_EQ(EvalIntExpression("4294967297"), 1);
    EXPECT_EQ(EvalIntExpression("$FFFFFFFF*$FFFFFFFF"), 1);
    // 0-2147483647-2 is -2147483649, and adding 2^32 gives 2147483647.
    EXPECT_EQ(EvalIntExpression("0-2147483647-2"), INT_MAX);
}

} // namespace
