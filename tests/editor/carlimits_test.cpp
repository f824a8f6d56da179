// LoadCarLimits: section "car" of setup.cfg over the built-in limits.
#include "editor/carlimits.h"
#include "tests/support/commalocale.h"
#include "tests/support/scratchdir.h"

#include <gtest/gtest.h>

namespace {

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

    CarLimits none;
    LoadCarLimits("/nonexistent/setup.cfg", none);
    EXPECT_EQ(none.maxArb1, 30000);
}

TEST(CarLimits, EveryKeyIsRead)
{
    CarLimits l = Read("[car]\nMINARB0=1\nMAXARB0=2\nMINARB1=3\nMAXARB1=4\nMINSPRING=5\n"
                       "MAXSPRING=6\nMINBUMP=7\nMAXBUMP=8\nMINREBOUND=9\nMAXREBOUND=10\n"
                       "MAXBRAKE=11\nMINGEAR=0.5\nMAXGEAR=9.5\nGEARCOUNT=5\n");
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
    EXPECT_EQ(Read("[car]\nGEARCOUNT = 9\n").gearCount, 7);
    EXPECT_EQ(Read("[car]\nGEARCOUNT = 0\n").gearCount, 0);
    EXPECT_EQ(Read("[car]\nGEARCOUNT = -2\n").gearCount, -2);
    EXPECT_EQ(Read("[car]\nGEARCOUNT = 7\n").gearCount, 7);
}

TEST(CarLimits, GearRatiosUseADotInACommaLocale)
{
    CommaLocaleGuard restore;
    std::string why;
    ASSERT_TRUE(UseCommaLocale(&why)) << why;
    CarLimits l = Read("[car]\nMINGEAR = 1.25\nMAXGEAR = 5.75\n");
    EXPECT_FLOAT_EQ(l.minGear, 1.25f);
    EXPECT_FLOAT_EQ(l.maxGear, 5.75f);
}

} // namespace
