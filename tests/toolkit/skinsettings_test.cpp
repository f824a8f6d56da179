// The widget settings table against the two columns the skin format fixes:
// the loader's default for a missing key and the built-in skin's value, row
// by row in the order the loader reads them. Whether each row reaches its
// member is skin_test.cpp's WidgetSettingsOfTheBuiltInSkinAndOfTheLoader.
#include "toolkit/core/skin.h"
#include "toolkit/core/skinsettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using VNX::SkinSetting;

struct Expected
{
    const char* section;
    const char* key;
    // Numbers as text, colours as the loader's text and the built-in
    // colour ("face" for the skin's face colour).
    const char* loader;
    const char* builtin;
};

// clang-format off
const Expected EXPECTED[] = {
    {"WALLPAPER", "style",           "3",           "3"},
    {"BUTTON",    "displacement",    "1",           "1"},
    {"BUTTON",    "animationType",   "0",           "0"},
    {"BUTTON",    "animationLength", "0",           "0"},
    {"BOX",       "offX",            "6",           "10"},
    {"BOX",       "offY",            "1",           "1"},
    {"BOX",       "backColor",       "222,222,222", "face"},
    {"BOX",       "alignment",       "0",           "0"},
    {"WINDOW",    "textX",           "10",          "10"},
    {"WINDOW",    "textY",           "8",           "8"},
    {"WINDOW",    "alignment",       "0",           "0"},
    {"WINDOW",    "textBack",        "0",           "0"},
    {"WINDOW",    "exitX",           "-22",         "-22"},
    {"WINDOW",    "exitY",           "6",           "6"},
    {"WINDOW",    "maxX",            "-40",         "-40"},
    {"WINDOW",    "maxY",            "6",           "6"},
    {"WINDOW",    "minX",            "-56",         "-56"},
    {"WINDOW",    "minY",            "6",           "6"},
    {"WINDOW",    "animationType",   "0",           "0"},
    {"WINDOW",    "animationLength", "0",           "0"},
    {"COMBOBOX",  "animationType",   "0",           "0"},
    {"COMBOBOX",  "animationLength", "0",           "0"},
    {"MENU",      "height",          "16",          "16"},
    {"MENU",      "delay",           "300",         "300"},
    {"MENU",      "animationType",   "0",           "0"},
    {"MENU",      "animationLength", "0",           "0"},
    {"TOOLTIP",   "animationType",   "0",           "0"},
    {"TOOLTIP",   "animationLength", "0",           "0"},
    {"TOOLTIP",   "backColor",       "255,255,192", "255,255,192"},
    {"TOOLTIP",   "borderColor",     "0,0,0",       "0,0,0"},
    {"Skin",      "dottedRect",      "0",           "1"},
    {"Skin",      "focus",           "1",           "0"},
};
// clang-format on

std::string Loader(const SkinSetting& row)
{
    return row.kind == SkinSetting::COLOR ? row.loaderColor : std::to_string(row.loaderNumber);
}

std::string Builtin(const SkinSetting& row)
{
    if (row.kind != SkinSetting::COLOR)
        return std::to_string(row.builtinNumber);
    if (row.builtinSkinColor == VNX::COLOR_FACE)
        return "face";
    const SkinSetting::Rgb& c = row.builtinColor;
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

TEST(SkinSettingsTable, EachRowHoldsTheLoaderDefaultAndTheBuiltInValue)
{
    const int expected = static_cast<int>(sizeof(EXPECTED) / sizeof(EXPECTED[0]));
    ASSERT_EQ(VNX::SKIN_SETTING_COUNT, expected);
    for (int i = 0; i < expected; ++i) {
        const SkinSetting& row = VNX::skinSettings[i];
        const Expected& want = EXPECTED[i];
        SCOPED_TRACE(std::string(want.section) + "/" + want.key);
        EXPECT_STREQ(row.section, want.section);
        EXPECT_STREQ(row.key, want.key);
        EXPECT_EQ(Loader(row), want.loader);
        EXPECT_EQ(Builtin(row), want.builtin);
        // Exactly one member per row, of the row's kind.
        EXPECT_EQ(row.number != nullptr, row.kind != SkinSetting::COLOR);
        EXPECT_EQ(row.color != nullptr, row.kind == SkinSetting::COLOR);
    }
}

} // namespace
