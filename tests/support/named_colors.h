// The named colours for one scope. They come from the graphics mode, which
// headless tests never set: without them Color::magenta is 0 and the
// built-in skin's transparent parts are black. Make it after the colour
// depth is set and before the skin.
#ifndef CARSETUP_TESTS_SUPPORT_NAMED_COLORS_H
#define CARSETUP_TESTS_SUPPORT_NAMED_COLORS_H

#include "toolkit/core/color.h"

namespace widgettest {

struct NamedColors
{
    NamedColors() { VNX::Color::InitNamedColors(); }
};

} // namespace widgettest

#endif
