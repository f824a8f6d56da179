// The checks on numbers and file names read from skins.
#include "toolkit/core/skinvalues.h"

#include "toolkit/core/skin.h"

#include <allegro.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

TEST(SkinValuesTest, NumbersAreHeldToWhatTheirReadersCanUse)
{
    // Each row pairs a check with one input, so a single loop covers all four. Out-of-range values
    // are replaced, not clamped to the nearest bound: a thickness below 1 becomes -1, a duration
    // below 1 becomes 20, and font number 64 becomes 0 although 63 is accepted.
    const struct
    {
        int (*check)(int);
        int in, out;
    } cases[] = {
        {VNX::SkinThickness, 14, 14},   {VNX::SkinThickness, 1, 1},
        {VNX::SkinThickness, 0, -1},    {VNX::SkinThickness, -1, -1},
        {VNX::SkinThickness, -7, -1},   {VNX::SkinThickness, INT_MIN, -1},
        {VNX::FrameDuration, 100, 100}, {VNX::FrameDuration, 1, 1},
        {VNX::FrameDuration, 0, 20},    {VNX::FrameDuration, -5, 20},
        {VNX::AnimationLength, 0, 0},   {VNX::AnimationLength, INT_MAX, INT_MAX},
        {VNX::AnimationLength, -1, 0},  {VNX::StyleFontNumber, 0, 0},
        {VNX::StyleFontNumber, 63, 63}, {VNX::StyleFontNumber, 64, 0},
        {VNX::StyleFontNumber, -1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.check(c.in), c.out) << c.in;
}

// The second argument is the image width in pixels, and it caps the count: 65 frames in 64 pixels
// become 64. The lower bound of 1 wins over that cap, so a width of 0 still gives one frame.
TEST(SkinValuesTest, CursorFramesAtLeastOneAndNoneNarrowerThanAPixel)
{
    EXPECT_EQ(VNX::CursorFrames(4, 64), 4);
    EXPECT_EQ(VNX::CursorFrames(0, 64), 1);
    EXPECT_EQ(VNX::CursorFrames(-3, 64), 1);
    EXPECT_EQ(VNX::CursorFrames(64, 64), 64);
    EXPECT_EQ(VNX::CursorFrames(65, 64), 64);
    EXPECT_EQ(VNX::CursorFrames(INT_MAX, 12), 12);
    EXPECT_EQ(VNX::CursorFrames(5, 0), 1);
}

TEST(SkinValuesTest, DatafilePropertiesAreDecimalAndSaturate)
{
    // The fallback -1 is returned just for null or empty text. Text that doesn't start with a
    // number gives 0, and parsing stops at the first character that isn't a decimal digit, so
    // "0x10" is 0 and "12px" is 12.
    const struct
    {
        const char* text;
        int out;
    } cases[] = {
        {nullptr, -1},
        {"", -1},
        {"14", 14},
        {"  7", 7},
        {"-3", -3},
        {"+5", 5},
        {"12px", 12},
        {"abc", 0},
        {"0x10", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    // Streaming a null char pointer is undefined, so the message substitutes a word for it.
    for (const auto& c : cases)
        EXPECT_EQ(VNX::PropertyInt(c.text, -1), c.out) << (c.text ? c.text : "NULL");
}

TEST(SkinValuesTest, FilesAreTakenFromTheDescriptionsFolder)
{
    // The folder is the description's path up to its last slash, or nothing when it has none.
    // Backslashes in the value become slashes.
    const struct
    {
        const char* description;
        const char* value;
        const char* path;
    } cases[] = {
        {"skins/grey/skin.cfg", "grey.dat", "skins/grey/grey.dat"},
        {"skins/grey/skin.cfg", "data\\grey.dat", "skins/grey/data/grey.dat"},
        {"skin.cfg", "grey.dat", "grey.dat"},
        {"/opt/skins/skin.cfg", "fonts/a.ttf", "/opt/skins/fonts/a.ttf"},
        {"skins/skin.cfg", "a..b.dat", "skins/a..b.dat"},
        {"skins/skin.cfg", ".hidden/x.dat", "skins/.hidden/x.dat"},
        // Appended as given: naming files is the description's job.
        {"skins/grey/skin.cfg", "../fonts/x.ttf", "skins/grey/../fonts/x.ttf"},
        {"skins/skin.cfg", "sub\\..\\x.dat", "skins/sub/../x.dat"},
        {"/opt/skins/skin.cfg", "/usr/x.ttf", "/opt/skins//usr/x.ttf"},
    };
    for (const auto& c : cases) {
        // Starting from non-empty text shows that the path replaces the old contents.
        char out[VNX::SKIN_PATH_BUFFER] = "junk";
        EXPECT_TRUE(VNX::SkinFilePath(out, sizeof(out), c.description, c.value)) << c.value;
        EXPECT_STREQ(out, c.path) << c.value;
    }
}

TEST(SkinValuesTest, LongPathsAreCutToTheBuffer)
{
    std::string folder(3000, 'd');
    std::string description = folder + "/skin.cfg";
    char out[64];
    // With no zero byte in the buffer beforehand, a length of 63 means the call itself ended the
    // text in the last byte.
    std::memset(out, 'x', sizeof(out));
    ASSERT_TRUE(VNX::SkinFilePath(out, sizeof(out), description.c_str(), "a.dat"));
    EXPECT_EQ(std::strlen(out), sizeof(out) - 1);

    // Here the value is the long part, while the folder is short.
    std::string value(5000, 'v');
    char big[VNX::SKIN_PATH_BUFFER];
    ASSERT_TRUE(VNX::SkinFilePath(big, sizeof(big), "s/skin.cfg", value.c_str()));
    EXPECT_LT(std::strlen(big), sizeof(big));
}
