/*
 * Checks how Color turns text, RGB, HSV and alpha components into one int pixel value and back
 * into channels, with -1 standing for no colour. Expected values mostly come from Allegro itself,
 * so they depend on the depth set just before. That depth is global: the fixture sets 32 before
 * each of its tests, and tests that change it do not put it back. The named colours are tested
 * without the fixture, and the check that they start at zero has to run before the one that
 * initialises them in the same process.
 */
#include "toolkit/core/color.h"

#include <allegro.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using VNX::Color;

namespace {

class ColorTest : public testing::Test
{
protected:
    void SetUp() override { set_color_depth(32); }
};

// The 32-bit layout with alpha, computed independently of the class.
int Layout32(unsigned r, unsigned g, unsigned b, unsigned a)
{
    // Shifting unsigned values lets an alpha of 255 fill the top bits without signed overflow. The
    // cast then yields a negative int.
    return static_cast<int>(r << _rgb_r_shift_32 | g << _rgb_g_shift_32 | b << _rgb_b_shift_32 |
                            a << _rgb_a_shift_32);
}

} // namespace

TEST_F(ColorTest, TextForms)
{
    struct Case
    {
        // Blanks, commas and semicolons separate components, and a run of them counts as one.
        // Missing components are 0 and those after the third are ignored. A number ends at its
        // first non-digit, so "12abc" is 12 and "x" is 0.
        const char* text;
        int r, g, b;
    } cases[] = {
        {"210,210,210", 210, 210, 210},
        {" 16, 16, 16", 16, 16, 16},
        {"128; 192 128", 128, 192, 128},
        {"128 ;;, 192,,128", 128, 192, 128},
        {"255", 255, 0, 0},
        {"", 0, 0, 0},
        {" ,; ", 0, 0, 0},
        {"1,2,3,4,5", 1, 2, 3},
        {"x,7", 0, 7, 0},
        {"12abc,3", 12, 3, 0},
        {"+20,-0,0", 20, 0, 0},
        // Components are clamped to 0-255, so only the exact text "-1" is no colour.
        {"-1,0,0", 0, 0, 0},
        {"-1 ", 0, 0, 0},
        {"300,-5,12", 255, 0, 12},
        {"99999999999999999999999,256,-99999999999999999999", 255, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(Color(c.text).value, makecol(c.r, c.g, c.b));
    }
    // Only this exact text means no colour. With a trailing blank, "-1 " is a component clamped to
    // 0, which gives black.
    EXPECT_EQ(Color("-1").value, -1);
    EXPECT_EQ(Color(static_cast<const char*>(nullptr)).value, -1);
}

// "-1,0,0" once made makecol(-1, 0, 0): -1 (no colour) here, and a wrong
// colour or a palette index out of range at other depths.
TEST_F(ColorTest, OutOfRangeTextComponentsStayValidAtEveryDepth)
{
    const int depths[] = {8, 15, 16, 24, 32};
    for (int depth : depths) {
        SCOPED_TRACE(depth);
        // makecol follows the current depth, so the same text has to be converted anew in every
        // round. At 8 bits the result is a palette index.
        set_color_depth(depth);
        Color c("-1,0,0");
        EXPECT_TRUE(c.IsValid());
        EXPECT_EQ(c.value, makecol(0, 0, 0));
        EXPECT_EQ(Color("999,999,999").value, makecol(255, 255, 255));
    }
}

// The tokenizer needs the terminator in its working copy; heap texts of
// exactly their own size show an overrun under the address sanitizer.
TEST_F(ColorTest, TextIsReadWithinItsOwnBytes)
{
    struct Case
    {
        // The 5000 leading blanks would overrun a small fixed buffer, and the last text starts
        // with two bytes that are negative where char is signed.
        std::string text;
        int r, g, b;
    } cases[] = {
        {"7", 7, 0, 0},
        {"1,2,3", 1, 2, 3},
        {std::string(5000, ' ') + "9,8,7", 9, 8, 7},
        {"\xc3\xa9,5", 0, 5, 0},
    };
    for (const Case& c : cases) {
        std::vector<char> exact(c.text.begin(), c.text.end());
        exact.push_back('\0');
        EXPECT_EQ(Color(exact.data()).value, makecol(c.r, c.g, c.b)) << c.r << c.g << c.b;
    }
}

TEST_F(ColorTest, AlphaFormUsesThe32BitLayoutAndClamps)
{
    // 16 is included to show that the alpha form keeps the 32-bit layout whatever the current
    // depth.
    const int depths[] = {16, 32};
    for (int depth : depths) {
        set_color_depth(depth);
        EXPECT_EQ(Color(1, 2, 3, 4).value, Layout32(1, 2, 3, 4));
    }
    set_color_depth(32);
    Color c(300, -1, 7, 999);
    EXPECT_EQ(c.value, Layout32(255, 0, 7, 255));
    EXPECT_EQ(c.GetAlpha(), 255);
    // A full alpha lands in the sign bit: such a value is not "no colour".
    EXPECT_LT(Color(255, 255, 255, 255).value, 0);
    // The sign therefore says nothing about validity. Only the exact value -1 may count as no
    // colour.
    EXPECT_EQ(Color(255, 255, 255, 255).GetAlpha(), 255);

    Color s(0);
    s.Set(9, 8, 7, 6);
    EXPECT_EQ(s.value, Layout32(9, 8, 7, 6));
    // Replaces the alpha bits and leaves the three colour channels as they were.
    s.SetAlpha(128);
    EXPECT_EQ(s.value, Layout32(9, 8, 7, 128));
}

TEST_F(ColorTest, ChannelsAndSetters)
{
    Color c(10, 20, 30);
    EXPECT_EQ(c.value, makecol(10, 20, 30));
    EXPECT_EQ(c.GetRed(), 10);
    EXPECT_EQ(c.GetGreen(), 20);
    EXPECT_EQ(c.GetBlue(), 30);
    c.SetRed(200);
    // Each setter clamps its own channel and keeps the others: 300 becomes 255 and -4 becomes 0.
    c.SetGreen(300);
    c.SetBlue(-4);
    EXPECT_EQ(c.value, makecol(200, 255, 0));
    c.Set(1, 2, 3);
    EXPECT_EQ(c.value, makecol(1, 2, 3));
    EXPECT_EQ(Color(400, 0, -3).value, makecol(255, 0, 0));
    // Assigning an int stores it as a finished pixel value, with no conversion or clamping.
    c = 1234;
    EXPECT_EQ(static_cast<int>(c), 1234);
    EXPECT_FALSE(Color(-1).IsValid());
    EXPECT_TRUE(Color(0).IsValid());
}

TEST_F(ColorTest, HsvForm)
{
    // The float arguments select the HSV constructor, since three ints would be read as red, green
    // and blue. Hue is in degrees, the other two run from 0 to 1.
    EXPECT_EQ(Color(0.0f, 1.0f, 1.0f).value, makecol(255, 0, 0));
    EXPECT_EQ(Color(240.0f, 1.0f, 1.0f).value, makecol(0, 0, 255));
    EXPECT_EQ(Color(0.0f, 0.0f, 0.0f).value, makecol(0, 0, 0));
    int r, g, b;
    hsv_to_rgb(75.0f, 0.5f, 0.8f, &r, &g, &b);
    EXPECT_EQ(Color(75.0f, 0.5f, 0.8f).value, makecol(r, g, b));
}

// At 8 bits a pixel value indexes the palette; -1 must not read before it.
TEST_F(ColorTest, ChannelsOfNoColourAt8BitsReadNothing)
{
    set_color_depth(8);
    Color none(-1);
    EXPECT_EQ(none.GetRed(), 0);
    EXPECT_EQ(none.GetGreen(), 0);
    EXPECT_EQ(none.GetBlue(), 0);
    // With full alpha the value is negative too, so at 8 bits it is no usable palette index and
    // its channels read as 0.
    Color alpha(255, 255, 255, 255);
    EXPECT_EQ(alpha.GetRed(), 0);
    // No colour counts as black here, and the blend produces a real palette index.
    none.Colorize(Color(17), 128);
    EXPECT_TRUE(none.IsValid());
}

namespace {

// The recolouring by its definition, for comparison.
int Tinted(Color base, Color tint, float f)
{
    float h, s, v, ht, st, vt;
    rgb_to_hsv(base.GetRed(), base.GetGreen(), base.GetBlue(), &h, &s, &v);
    rgb_to_hsv(tint.GetRed(), tint.GetGreen(), tint.GetBlue(), &ht, &st, &vt);
    int r, g, b;
    // The tint supplies the hue, while saturation and value are the products of both colours. For
    // base (60, 90, 180) and tint (200, 40, 0) the value is 180/255 * 200/255, about 0.554, so red
    // becomes 141.
    hsv_to_rgb(ht, st * s, vt * v, &r, &g, &b);
    // Mixes by f and drops the fraction. At f = 0.5 the red above is (141 + 60) / 2 = 100.5,
    // stored as 100.
    return makecol(static_cast<int>(r * f + base.GetRed() * (1 - f)),
                   static_cast<int>(g * f + base.GetGreen() * (1 - f)),
                   static_cast<int>(b * f + base.GetBlue() * (1 - f)));
}

} // namespace

TEST_F(ColorTest, ColorizeBlendsTowardsTheTintHue)
{
    const Color base(60, 90, 180);
    const Color tint(200, 40, 0);

    Color full = base;
    // Alpha counts in 256ths, so 256 is the full tint and 128 is exactly one half.
    full.Colorize(tint, 256);
    EXPECT_EQ(full.value, Tinted(base, tint, 1.0f));
    // Full tint of a saturated colour takes the tint's hue at the colour's
    // own value: pure blue tinted red is pure red.
    Color blue(0, 0, 255);
    blue.Colorize(Color(255, 0, 0), 256);
    EXPECT_EQ(blue.value, makecol(255, 0, 0));

    Color half = base;
    half.Colorize(tint, 128);
    EXPECT_EQ(half.value, Tinted(base, tint, 0.5f));

    Color none = base;
    none.Colorize(tint, 0);
    EXPECT_EQ(none.value, base.value);
}

TEST_F(ColorTest, ColorizeClampsAlphaToTheFullTint)
{
    const Color base(60, 90, 180);
    const Color tint(200, 40, 0);
    Color over = base, full = base, under = base;
    // Alpha 1000 acts as 256 and -300 as 0. Unclamped, the blend would push channels beyond either
    // colour.
    over.Colorize(tint, 1000);
    full.Colorize(tint, 256);
    under.Colorize(tint, -300);
    EXPECT_EQ(over.value, full.value);
    EXPECT_EQ(under.value, base.value);
}

TEST(NamedColors, ZeroUntilInitialised)
{
    const Color* all[] = {&Color::white,    &Color::black,  &Color::red,       &Color::green,
                          &Color::blue,     &Color::cyan,   &Color::magenta,   &Color::yellow,
                          &Color::darkGray, &Color::gray,   &Color::lightGray, &Color::orange,
                          &Color::brown,    &Color::purple, &Color::darkRed,   &Color::darkGreen,
                          &Color::darkBlue};
    for (const Color* c : all)
        EXPECT_EQ(c->value, 0);
    // Before initialisation even black and white cannot be told apart.
    EXPECT_EQ(Color::black.value, Color::white.value);
}

TEST(NamedColors, FollowTheDepthOfTheLastInit)
{
    struct Named
    {
        // Holds a reference, so the table can be built before InitNamedColors and still see the
        // values of each later round.
        const Color& color;
        int r, g, b;
    } table[] = {
        {Color::white, 255, 255, 255},     {Color::black, 0, 0, 0},
        {Color::red, 255, 0, 0},           {Color::green, 0, 255, 0},
        {Color::blue, 0, 0, 255},          {Color::cyan, 0, 255, 255},
        {Color::magenta, 255, 0, 255},     {Color::yellow, 255, 255, 0},
        {Color::darkGray, 96, 96, 96},     {Color::gray, 128, 128, 128},
        {Color::lightGray, 192, 192, 192}, {Color::orange, 255, 170, 0},
        {Color::brown, 150, 96, 0},        {Color::purple, 144, 0, 168},
        {Color::darkRed, 128, 0, 0},       {Color::darkGreen, 0, 128, 0},
        {Color::darkBlue, 0, 0, 128},
    };
    // 16 comes last on purpose: the check after the loop needs 16-bit values left in the named
    // colours.
    const int depths[] = {32, 16};
    for (int depth : depths) {
        SCOPED_TRACE(depth);
        set_color_depth(depth);
        Color::InitNamedColors();
        for (const Named& n : table)
            EXPECT_EQ(n.color.value, makecol(n.r, n.g, n.b)) << n.r << "," << n.g << "," << n.b;
    }
    // Stale until the next init: still the 16-bit values at 32 bits.
    set_color_depth(32);
    EXPECT_EQ(Color::orange.value, makecol16(255, 170, 0));
}
