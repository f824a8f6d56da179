// The graphics-mode change: driver and depth choice, the one fallback
// depth, and what the settings record afterwards.
#include "toolkit/core/toolkit.h"

#include "toolkit/core/color.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/screenupdate.h"
#include "toolkit/core/settings.h"
#include "toolkit/core/skin.h"
#include "toolkit/platform/gfxmode.h"

#include <allegro.h>

namespace VNX {

namespace {

const int PALETTE_DEPTH = 8;

// The second depth tried when a mode fails at the first. An 8-bit mode
// falls back to 16 bits like any other depth: there is no other palette
// depth to try.
int FallbackDepth(int depth)
{
    switch (depth) {
    case 16:
        return 15;
    case 24:
        return 32;
    case 32:
        return 24;
    default:
        return DEFAULT_COLOR_DEPTH;
    }
}

bool SaneSide(int side)
{
    return side >= MIN_SCREEN_SIDE && side <= MAX_SCREEN_SIDE;
}

// Without a screen-update method there are no surfaces to follow the mode;
// the root dialog's start makes one for the mode then in force.
Error RemakeScreenUpdate()
{
    return theScreenUpdate ? theScreenUpdate->Create() : Error(Error::ERR_NONE);
}

} // namespace

Error ChangeResolution(int card, bool fullscreenMode, int w, int h, int depth, Dialog* dialog)
{
    if (!SaneSide(w) || !SaneSide(h))
        return Error::ERR_GFX_MODE;
    GraphicsModes& modes = GetGraphicsModes();
    // A settings file written on another platform may name a driver this
    // one lacks; Allegro would refuse it outright.
    if (card <= GFX_AUTODETECT_WINDOWED || !modes.HasDriver(card))
        card = fullscreenMode ? GFX_AUTODETECT_FULLSCREEN : GFX_AUTODETECT_WINDOWED;
    if (depth <= 0) {
        int desktop = modes.DesktopDepth();
        depth = desktop > 0 ? desktop : DEFAULT_COLOR_DEPTH;
    }

    // set_gfx_mode frees every video bitmap of the old mode: the surfaces
    // of the screen-update method must go first, or its Destroy would free
    // them a second time.
    if (dialog && theScreenUpdate)
        theScreenUpdate->Destroy();

    bool set = modes.SetMode(card, w, h, depth);
    if (!set) {
        int fallback = FallbackDepth(depth);
        set = modes.SetMode(card, w, h, fallback);
        if (set)
            depth = fallback;
    }
    if (!set) {
        if (dialog) {
            // The dialog runs on: back to the mode the settings record.
            modes.SetMode(gfxMode, screenWidth, screenHeight, colorDepth);
            // The mode change failed whatever the surfaces do: that is the
            // error to report.
            static_cast<void>(RemakeScreenUpdate());
            dialog->Redraw();
        }
        return Error::ERR_GFX_MODE;
    }

    gfxMode = card;
    screenHeight = h;
    screenWidth = w;
    colorDepth = depth;
    // Shadows need true colour; once off they stay off for the run.
    mouseShadow = mouseShadow && depth != PALETTE_DEPTH;
    Color::InitNamedColors();
    // useVideoMemory would make the screen a video bitmap of its own here.
    // Allegro's screen is never destroyed or replaced (on X11 that aborts
    // the process), and where the visible screen is the only video bitmap
    // there is nothing to gain: the screen-update methods put their buffers
    // in video memory themselves when the driver has any.
    Error surfaces = Error::ERR_NONE;
    if (dialog) {
        // Reported after the rest of the change is made: the dialog and its
        // skin follow the new mode even when the surfaces could not.
        surfaces = RemakeScreenUpdate();
        dialog->Resize(w, h);
        // Reloading rebuilds the skin's bitmaps in the new pixel format.
        if (Skin* skin = dialog->GetSkin()) {
            skin->Reload();
            dialog->SetSkin(skin);
        }
    }
    if (runInBackground)
        modes.RunInBackground();
    return surfaces;
}

} // namespace VNX
