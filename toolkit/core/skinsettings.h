// The skin's widget settings as one table: for each setting its section and
// key in a skin description, the member it lives in, the default the loader
// takes when a loaded skin lacks the key, and the value the built-in skin
// gives it. The two columns differ on purpose (the group box title sits at
// 6,1 in a loaded skin and at 10,1 in the built-in one; a loaded skin draws
// no dotted focus rectangle unless it asks for one). The constructor, Reset
// and Load of Skin all walk this table.
#ifndef VORNIX_CORE_SKINSETTINGS_H
#define VORNIX_CORE_SKINSETTINGS_H

#include "toolkit/core/color.h"

namespace VNX {

class Skin;

struct SkinSetting
{
    enum Kind {
        NUMBER, // an int, read as it stands
        LENGTH, // an animation length in ms: negative reads as 0
        COLOR,  // colour text, "-1" for no colour
    };
    // Built-in colour of a COLOR row: an RGB value, or the skin colour
    // builtinSkinColor when that is not -1.
    struct Rgb
    {
        int r, g, b;
    };

    const char* section;
    const char* key;
    Kind kind;
    // The member of a NUMBER or LENGTH row (one coordinate of a Point), or
    // of a COLOR row.
    int& (*number)(Skin& skin);
    Color& (*color)(Skin& skin);
    int loaderNumber;
    const char* loaderColor;
    int builtinNumber;
    Rgb builtinColor;
    int builtinSkinColor;
};

// In the order the loader reads them.
constexpr int SKIN_SETTING_COUNT = 32;
extern const SkinSetting skinSettings[SKIN_SETTING_COUNT];

} // namespace VNX

#endif
