// LoadCarLimits: section "car" of setup.cfg over the built-in limits.
#include "editor/carlimits.h"
#include "tests/support/commalocale.h"
#include "tests/support/scratchdir.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>

namespace {

// Loads cfg over a fresh CarLimits, so whatever the text leaves out shows its built-in value. The
// text is written as given: the caller supplies the [car] header.
CarLimits Read(const std::string& cfg)
{
    ScratchDir dir;
    std::string file = dir.File("setup.cfg");
    WriteFile(file, cfg);
    CarLimits limits;
    LoadCarLimits(file.c_str(), limits);
    return limits;
}

TEST(CarLimits, BuiltInValues)
{
    CarLimits l;
    EXPECT_EQ(l.minArb0, 60000);
    EXPECT_EQ(l.maxArb0, 200000);
    EXPECT_EQ(l.minArb1, 10000);
    EXPECT_EQ(l.maxArb1, 30000);
    EXPECT_EQ(l.minSpring, 100000);
    EXPECT_EQ(l.maxSpring, 200000);
    EXPECT_EQ(l.minBump, 2000);
    EXPECT_EQ(l.maxBump, 12000);
    EXPECT_EQ(l.minRebound, 3000);
    EXPECT_EQ(l.maxRebound, 16000);
    EXPECT_EQ(l.maxBrake, 3000);
    EXPECT_FLOAT_EQ(l.minGear, 1.5f);
    EXPECT_FLOAT_EQ(l.maxGear, 6.0f);
    EXPECT_EQ(l.gearCount, 7);
}

TEST(CarLimits, MissingKeysKeepTheBuiltInValues)
{
    CarLimits l = Read("[car]\nMAXBRAKE = 4000\nMINGEAR = 2.25\n[other]\nMINARB0 = 1\n");
    EXPECT_EQ(l.maxBrake, 4000);
    EXPECT_FLOAT_EQ(l.minGear, 2.25f);
    EXPECT_EQ(l.minArb0, 60000) << "a key of another section";
    EXPECT_FLOAT_EQ(l.maxGear, 6.0f);
    EXPECT_EQ(l.gearCount, 7);

    // A file that cannot be opened leaves the limits as they were passed in.
    CarLimits none;
    LoadCarLimits("/nonexistent/setup.cfg", none);
    EXPECT_EQ(none.maxArb1, 30000);
}

TEST(CarLimits, EveryKeyIsRead)
{
    // Eleven different integers, so two keys swapped in the loader would show. Each minimum also
    // lies below its maximum and GEARCOUNT below 7, which keeps the range checks from putting
    // other values in place.
    CarLimits l = Read("[car]\nMINARB0=1\nMAXARB0=2\nMINARB1=3\nMAXARB1=4\nMINSPRING=5\n"
                       "MAXSPRING=6\nMINBUMP=7\nMAXBUMP=8\nMINREBOUND=9\nMAXREBOUND=10\n"
                       "MAXBRAKE=11\nMINGEAR=0.5\nMAXGEAR=9.5\nGEARCOUNT=5\n");
    // The order must follow that of the keys in the text above, since the loop expects element i
    // to hold i + 1.
    int ints[] = {l.minArb0, l.maxArb0, l.minArb1,    l.maxArb1,    l.minSpring, l.maxSpring,
                  l.minBump, l.maxBump, l.minRebound, l.maxRebound, l.maxBrake};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(ints[i], i + 1);
    EXPECT_FLOAT_EQ(l.minGear, 0.5f);
    EXPECT_FLOAT_EQ(l.maxGear, 9.5f);
    EXPECT_EQ(l.gearCount, 5);
}

TEST(CarLimits, GearCountAboveSevenBecomesSeven)
{
    // Only the upper end is bounded. 0 and -2 come back as written, so gearCount alone does not
    // promise a positive number.
    EXPECT_EQ(Read("[car]\nGEARCOUNT = 9\n").gearCount, 7);
    EXPECT_EQ(Read("[car]\nGEARCOUNT = 0\n").gearCount, 0);
    EXPECT_EQ(Read("[car]\nGEARCOUNT = -2\n").gearCount, -2);
    EXPECT_EQ(Read("[car]\nGEARCOUNT = 7\n").gearCount, 7);
}

TEST(CarLimits, GearRatiosUseADotInACommaLocale)
{
    // Declared before the locale changes, so that its destructor also runs when the ASSERT below
    // leaves the test early.
    CommaLocaleGuard restore;
    std::string why;
    ASSERT_TRUE(UseCommaLocale(&why)) << why;
    // A reader that follows the locale would stop at the dot and give 1 and 5.
    CarLimits l = Read("[car]\nMINGEAR = 1.25\nMAXGEAR = 5.75\n");
    EXPECT_FLOAT_EQ(l.minGear, 1.25f);
    EXPECT_FLOAT_EQ(l.maxGear, 5.75f);
}

// A pair of limits that makes no range keeps its built-in values, with one
// line on stderr; the other limits are read as usual.
TEST(CarLimits, PairsWithoutARangeKeepTheirValues)
{
    const CarLimits builtIn;
    // A pair is judged after the built-in value has filled in for a missing key: MINGEAR = 7 alone
    // meets the maximum 6 and fails. nan needs care in the check, as every ordered comparison with
    // it is false. The last case holds the edges that pass: a brake of 0, and minimum equal to
    // maximum (6 and 6, 12000 and 12000).
    const struct
    {
        const char* cfg;
        // Searched for as a part of the output, so an entry may stop before the end of the line.
        const char* message; // empty: nothing said
    } cases[] = {
        {"MINGEAR = -1e308\nMAXGEAR = 1e308\n",
         "MINGEAR = -1e308 and MAXGEAR = 1e308 make no range; they stay 1.5 and 6"},
        {"MINGEAR = nan\n", "MINGEAR = nan and MAXGEAR = 6 make no range; they stay 1.5 and 6"},
        {"MAXGEAR = inf\n", "MINGEAR = 1.5 and MAXGEAR = inf make no range"},
        {"MINGEAR = 7\n", "MINGEAR = 7 and MAXGEAR = 6 make no range"},
        {"MINARB0 = 5\nMAXARB0 = 4\n",
         "MINARB0 = 5 and MAXARB0 = 4 make no range; they stay 60000 and 200000"},
        {"MAXARB1 = 9999\n", "MINARB1 = 10000 and MAXARB1 = 9999 make no range"},
        {"MINSPRING = 300000\n", "MINSPRING = 300000 and MAXSPRING = 200000"},
        {"MINBUMP = 20000\nMAXBUMP = 10000\n", "MINBUMP = 20000 and MAXBUMP = 10000"},
        {"MAXREBOUND = -1\n", "MINREBOUND = 3000 and MAXREBOUND = -1"},
        {"MAXBRAKE = -1073741824\n", "MAXBRAKE = -1073741824 is below 0; it stays 3000"},
        {"MAXBRAKE = 0\nMINGEAR = 6\nMINBUMP = 12000\n", ""},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        // GEARCOUNT = 4 differs from the built-in 7 and so proves, in each case, that the rest of
        // the section was still read.
        CarLimits l = Read(std::string("[car]\nGEARCOUNT = 4\n") + c.cfg);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(l.gearCount, 4) << c.cfg;
        if (*c.message) {
            EXPECT_NE(err.find(c.message), std::string::npos) << c.cfg << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.cfg << err;
            // rfind with position 0 can match only at the start, which makes this a test for the
            // prefix.
            EXPECT_EQ(err.rfind("carsetup: ", 0), 0u) << err;
        } else {
            EXPECT_EQ(err, "") << c.cfg;
        }
    }
    testing::internal::CaptureStderr();
    // Three lines are due: the gear pair, the ARB0 pair and the brake. MAXGEAR = 3 would be fine
    // against the built-in 1.5 but is dropped along with its partner nan.
    CarLimits l = Read("[car]\nMINGEAR = nan\nMAXGEAR = 3\nMINARB0 = 2\nMAXARB0 = 1\n"
                       "MINARB1 = 1\nMAXARB1 = 2\nMAXBRAKE = -5\n");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 3) << err;
    EXPECT_EQ(l.minGear, builtIn.minGear);
    EXPECT_EQ(l.maxGear, builtIn.maxGear) << "both of the pair";
    EXPECT_EQ(l.minArb0, builtIn.minArb0);
    EXPECT_EQ(l.maxArb0, builtIn.maxArb0);
    EXPECT_EQ(l.minArb1, 1) << "a sane pair beside a bad one";
    EXPECT_EQ(l.maxArb1, 2);
    EXPECT_EQ(l.maxBrake, builtIn.maxBrake);
}

// A whole number beyond int keeps the value it replaces, with one line
// that quotes it; Allegro's reader would wrap it.
TEST(CarLimits, NumbersBeyondIntKeepTheirValues)
{
    // Some of these would wrap to values that look sane: 4294967297 is 2^32 + 1 and would become
    // 1, and 0x100000000 would become 0, which the check for a brake below 0 lets through. INT_MIN
    // and INT_MAX themselves are still accepted.
    const struct
    {
        const char* cfg;
        // Pointer to the member to inspect, applied to the loaded limits as l.*c.field.
        int CarLimits::*field;
        // Hexadecimal and octal notation count: 0x2EE1 is 12001, and 030000 with its leading zero
        // is 12288, not 30000.
        int value;
        const char* message; // empty: nothing said
    } cases[] = {
        {"MAXARB0 = 99999999999999\n", &CarLimits::maxArb0, 200000,
         "MAXARB0 = 99999999999999 is beyond the range of int; it stays 200000"},
        {"MINARB1 = -2147483649\n", &CarLimits::minArb1, 10000,
         "MINARB1 = -2147483649 is beyond the range of int; it stays 10000"},
        {"MAXSPRING = 99999999999999999999999\n", &CarLimits::maxSpring, 200000,
         "MAXSPRING = 99999999999999999999999 is beyond"},
        {"MAXBRAKE = 0x100000000\n", &CarLimits::maxBrake, 3000,
         "MAXBRAKE = 0x100000000 is beyond the range of int; it stays 3000"},
        {"GEARCOUNT = 4294967297\n", &CarLimits::gearCount, 7,
         "GEARCOUNT = 4294967297 is beyond the range of int; it stays 7"},
        {"MINARB0 = -2147483648\nMAXARB0 = 2147483647\n", &CarLimits::minArb0, INT_MIN, ""},
        {"MINARB0 = -2147483648\nMAXARB0 = 2147483647\n", &CarLimits::maxArb0, INT_MAX, ""},
        {"MAXBUMP = 0x2EE1\n", &CarLimits::maxBump, 12001, ""},
        {"MAXBUMP = 030000\n", &CarLimits::maxBump, 12288, ""},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        CarLimits l = Read(std::string("[car]\n") + c.cfg);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(l.*c.field, c.value) << c.cfg;
        if (*c.message) {
            EXPECT_NE(err.find(c.message), std::string::npos) << c.cfg << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.cfg << err;
        } else {
            EXPECT_EQ(err, "") << c.cfg;
        }
    }
}

// The file name and the values come from outside: a control character in
// either is shown escaped, never sent to the terminal.
TEST(CarLimits, MessagesShowNamesAndValuesEscaped)
{
    ScratchDir dir;
    std::string file = dir.File("set\x01up.cfg");
    // Both damaged numbers are read up to the first character that does not belong to them, -5 and
    // 9, while the message quotes the whole value.
    WriteFile(file, "[car]\nMAXBRAKE = -5\x1b[2J\nMINBUMP = 9\x7f\nMAXBUMP = 8\n");
    CarLimits l;
    testing::internal::CaptureStderr();
    LoadCarLimits(file.c_str(), l);
    std::string err = testing::internal::GetCapturedStderr();
    // The bump pair is reported first although MAXBRAKE stands first in the file: the lines follow
    // the order of the checks. The folder's path is expected unchanged, so it must hold nothing
    // that gets escaped.
    EXPECT_EQ(err, "carsetup: " + dir.path +
                       "/set\\x01up.cfg: MINBUMP = 9\\x7f and MAXBUMP = 8 make no range; they "
                       "stay 2000 and 12000\n"
                       "carsetup: " +
                       dir.path +
                       "/set\\x01up.cfg: MAXBRAKE = -5\\x1b[2J is below 0; it stays 3000\n");
    EXPECT_EQ(l.maxBrake, 3000);
}

} // namespace
