// Graphics modes: the calls a mode change makes into Allegro's graphics
// layer (the drivers this platform has, the desktop's depth, setting a
// mode, the display-switch mode), behind one small interface. Allegro's is
// the default; tests script one, since no mode can be set headless and
// X11 accepts nearly every mode.
//
// Measured on X11: the drivers are "X11 fullscreen" (XWFS), "X11 window"
// (XWIN) and the two DGA ones, every depth of 8, 15, 16, 24 and 32 bits is
// accepted, and SWITCH_BACKGROUND is the only display-switch mode there is.
#ifndef VORNIX_PLATFORM_GFXMODE_H
#define VORNIX_PLATFORM_GFXMODE_H

namespace VNX {

class GraphicsModes
{
public:
    virtual ~GraphicsModes() = default;

    // True when the platform has a graphics driver of that id (Allegro's
    // GFX_SAFE always counts: Allegro picks one itself).
    virtual bool HasDriver(int card) = 0;
    // The desktop's bits per pixel, or 0 when the platform reports none.
    virtual int DesktopDepth() = 0;
    // set_color_depth(depth), then set_gfx_mode(card, w, h, 0, 0); true
    // when the mode is set.
    virtual bool SetMode(int card, int w, int h, int depth) = 0;
    // Keep running while the window is in the background. A platform that
    // refuses the mode keeps its own; that is no error.
    virtual void RunInBackground() = 0;
};

class AllegroGraphicsModes : public GraphicsModes
{
public:
    bool HasDriver(int card) override;
    int DesktopDepth() override;
    bool SetMode(int card, int w, int h, int depth) override;
    void RunInBackground() override;
};

// The modes in use: Allegro's unless SetGraphicsModes gave others.
GraphicsModes& GetGraphicsModes();
// modes is not owned; NULL restores Allegro's. Returns the previous ones.
GraphicsModes* SetGraphicsModes(GraphicsModes* modes);

} // namespace VNX

#endif
