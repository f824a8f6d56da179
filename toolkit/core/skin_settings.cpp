// The widget settings table (skinsettings.h) and the three walks over it:
// zeroing in the constructor and the built-in values here, the loader's
// defaults in skin_load.cpp (LoadSettings).
#include "toolkit/core/skin.h"
#include "toolkit/core/skinsettings.h"

namespace VNX {

namespace {

// Fills builtinColor in the rows that never read it. It is also plain black, the same value the
// tooltip border row holds, so it can't serve as a mark for "no colour": the walks choose by the
// number pointer and builtinSkinColor instead.
const SkinSetting::Rgb NO_RGB = {0, 0, 0};

} // namespace

// One row per setting: section, key, member, loader default, built-in value.
#define SKIN_NUMBER(section, key, member, loader, builtin)                                         \
    {                                                                                              \
        section, key, SkinSetting::NUMBER, [](Skin& s) -> int& { return s.member; }, nullptr,      \
            loader, nullptr, builtin, NO_RGB, -1                                                   \
    }
// Differs from a number row only in its kind, which makes LoadSettings pass the value through
// AnimationLength, so -5 in a description is stored as 0. The built-in column skips that check and
// must not be negative itself.
#define SKIN_LENGTH(section, key, member, loader, builtin)                                         \
    {                                                                                              \
        section, key, SkinSetting::LENGTH, [](Skin& s) -> int& { return s.member; }, nullptr,      \
            loader, nullptr, builtin, NO_RGB, -1                                                   \
    }
// The null number accessor is what tells ResetSettings that this is a colour row, and the closing
// -1 makes it use r, g, b. The loader's colour is separate text, so changing one of the two leaves
// the other as it was.
#define SKIN_COLOR(section, key, member, loader, r, g, b)                                          \
    {                                                                                              \
        section, key, SkinSetting::COLOR, nullptr, [](Skin& s) -> Color& { return s.member; }, 0,  \
            loader, 0, {r, g, b}, -1                                                               \
    }
// skinColor is an index into the skin's color array, looked up when ResetSettings runs. The loader
// ignores it: a loaded skin without BOX backColor gets 222,222,222, whatever its own face colour
// is.
#define SKIN_COLOR_OF(section, key, member, loader, skinColor)                                     \
    {                                                                                              \
        section, key, SkinSetting::COLOR, nullptr, [](Skin& s) -> Color& { return s.member; }, 0,  \
            loader, 0, NO_RGB, skinColor                                                           \
    }

// clang-format off
const SkinSetting skinSettings[SKIN_SETTING_COUNT] = {
    SKIN_NUMBER("WALLPAPER", "style",           wallpaperStyle,         3,   3),
    SKIN_NUMBER("BUTTON",    "displacement",    buttonDisplacement,     1,   1),
    SKIN_NUMBER("BUTTON",    "animationType",   buttonAnimationType,    0,   0),
    SKIN_LENGTH("BUTTON",    "animationLength", buttonAnimationLength,  0,   0),
    SKIN_NUMBER("BOX",       "offX",            boxOffset.x,            6,   10),
    SKIN_NUMBER("BOX",       "offY",            boxOffset.y,            1,   1),
    SKIN_COLOR_OF("BOX",     "backColor",       boxBackColor,           "222,222,222", COLOR_FACE),
    SKIN_NUMBER("BOX",       "alignment",       boxAlignment,           0,   0),
    SKIN_NUMBER("WINDOW",    "textX",           winTextPos.x,           10,  10),
    SKIN_NUMBER("WINDOW",    "textY",           winTextPos.y,           8,   8),
    SKIN_NUMBER("WINDOW",    "alignment",       winTextAlignment,       0,   0),
    SKIN_NUMBER("WINDOW",    "textBack",        winTextBack,            0,   0),
    SKIN_NUMBER("WINDOW",    "exitX",           winExitPos.x,           -22, -22),
    SKIN_NUMBER("WINDOW",    "exitY",           winExitPos.y,           6,   6),
    SKIN_NUMBER("WINDOW",    "maxX",            winMaxPos.x,            -40, -40),
    SKIN_NUMBER("WINDOW",    "maxY",            winMaxPos.y,            6,   6),
    SKIN_NUMBER("WINDOW",    "minX",            winMinPos.x,            -56, -56),
    SKIN_NUMBER("WINDOW",    "minY",            winMinPos.y,            6,   6),
    SKIN_NUMBER("WINDOW",    "animationType",   winAnimationType,       0,   0),
    SKIN_LENGTH("WINDOW",    "animationLength", winAnimationLength,     0,   0),
    SKIN_NUMBER("COMBOBOX",  "animationType",   comboAnimationType,     0,   0),
    SKIN_LENGTH("COMBOBOX",  "animationLength", comboAnimationLength,   0,   0),
    SKIN_NUMBER("MENU",      "height",          menuHeight,             16,  16),
    SKIN_NUMBER("MENU",      "delay",           menuDelay,              300, 300),
    SKIN_NUMBER("MENU",      "animationType",   menuAnimationType,      0,   0),
    SKIN_LENGTH("MENU",      "animationLength", menuAnimationLength,    0,   0),
    SKIN_NUMBER("TOOLTIP",   "animationType",   tooltipAnimationType,   0,   0),
    SKIN_LENGTH("TOOLTIP",   "animationLength", tooltipAnimationLength, 0,   0),
    SKIN_COLOR("TOOLTIP",    "backColor",       tooltipBackColor,       "255,255,192", 255, 255, 192),
    SKIN_COLOR("TOOLTIP",    "borderColor",     tooltipBorderColor,     "0,0,0",       0,   0,   0),
    SKIN_NUMBER("Skin",      "dottedRect",      dottedRect,             0,   1),
    SKIN_NUMBER("Skin",      "focus",           focusPolicy,            1,   0),
};
// clang-format on

#undef SKIN_NUMBER
#undef SKIN_LENGTH
#undef SKIN_COLOR
#undef SKIN_COLOR_OF

// Gives the int members a defined value without touching bitmaps or colours, so it needs neither
// to be set up. Colour settings keep what they hold.
void Skin::ClearSettings()
{
    // The table must have exactly SKIN_SETTING_COUNT rows. A spare entry would be zero-filled:
    // this loop would skip it, but LoadSettings would take it for a NUMBER row and call its null
    // accessor.
    for (const SkinSetting& row : skinSettings) {
        if (row.number)
            row.number(*this) = 0;
    }
}

// Needs the bitmap objects in place and the color array already filled, because a row may copy its
// value from there.
void Skin::ResetSettings()
{
    // -1 is THICKNESS_THIRD. LoadData sets a thickness only for bitmaps it finds in the datafile,
    // so one left from an earlier skin would otherwise stay on a bitmap the next skin lacks.
    for (int i = 0; i < SKIN_BITMAP_COUNT; ++i) {
        bitmaps[i]->SetThickX(-1);
        bitmaps[i]->SetThickY(-1);
    }
    for (const SkinSetting& row : skinSettings) {
        // Covers NUMBER and LENGTH rows alike, since both carry this accessor.
        if (row.number) {
            row.number(*this) = row.builtinNumber;
        } else if (row.builtinSkinColor >= 0) {
            // Takes the colour as it is now; a later change to the color array does not reach the
            // setting. The box background gets color[COLOR_FACE] this way.
            row.color(*this) = color[row.builtinSkinColor];
        } else {
            // Index 0 is a valid skin colour, so only a negative one leads here, as in the tooltip
            // rows: 255, 255, 192 for the background.
            const SkinSetting::Rgb& c = row.builtinColor;
            row.color(*this) = Color(c.r, c.g, c.b);
        }
    }
}

} // namespace VNX
