#include "toolkit/platform/gfxmode.h"
#include "toolkit/platform/seam.h"

#include <allegro.h>

namespace VNX {

namespace {

AllegroGraphicsModes allegroModes;
Seam<GraphicsModes> current(allegroModes);

} // namespace

bool AllegroGraphicsModes::HasDriver(int card)
{
    if (card == GFX_SAFE)
        return true;
    // The system driver's own list where it has one (X11 does), else the
    // library's.
    _DRIVER_INFO* list = system_driver && system_driver->gfx_drivers ? system_driver->gfx_drivers()
                                                                     : _gfx_driver_list;
    for (; list && list->id; ++list) {
        if (list->id == card)
            return true;
    }
    return false;
}

int AllegroGraphicsModes::DesktopDepth()
{
    return system_driver ? desktop_color_depth() : 0;
}

bool AllegroGraphicsModes::SetMode(int card, int w, int h, int depth)
{
    // set_color_depth has no answer for a depth it lacks.
    if (depth != 8 && depth != 15 && depth != 16 && depth != 24 && depth != 32)
        return false;
    set_color_depth(depth);
    return set_gfx_mode(card, w, h, 0, 0) == 0;
}

void AllegroGraphicsModes::RunInBackground()
{
    if (system_driver)
        set_display_switch_mode(SWITCH_BACKGROUND);
}

GraphicsModes& GetGraphicsModes()
{
    return current.Get();
}

GraphicsModes* SetGraphicsModes(GraphicsModes* modes)
{
    return current.Set(modes);
}

} // namespace VNX
