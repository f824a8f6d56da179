// Cursor: one mouse pointer image, a strip of equally wide animation frames
// with a hot spot, and a soft drop shadow per frame made once by blurring
// the frame's silhouette. The skin owns the cursors; the mouse pointer
// (mouse.h) draws the current frame and shadow.
//
// The transparent colour of the frames is the bitmaps' mask colour
// (magenta above 8 bits).
#ifndef VORNIX_CORE_CURSOR_H
#define VORNIX_CORE_CURSOR_H

#include "toolkit/core/bitmap.h"
#include "toolkit/core/geometry.h"

#include <memory>
#include <vector>

namespace VNX {

// Limits on the shadow values a skin may give: a negative size would make
// bitmaps of negative size, and the blur's cost grows with the square of
// the size.
const int MIN_SHADOW_SIZE = 0;
const int MAX_SHADOW_SIZE = 32;
const int MAX_SHADOW_OFFSET = 32;
// Shadows carry their alpha channel in 32-bit bitmaps whatever the mode.
const int SHADOW_DEPTH = 32;
// The shortest frame time SetAnimationInterval accepts, in ms.
const int MIN_FRAME_TIME = 1;

// A colour kept as its channels: a packed pixel value is only valid in the
// colour depth it was made in, and the shadow colour outlives mode changes.
struct RgbColor
{
    int r;
    int g;
    int b;
};

// The silhouette blur: each pixel of mask becomes the per-channel average
// of the (2r + 1) x (2r + 1) pixels centred on it, pixels beyond the mask
// counting as black. Averages truncate. Nothing happens for r below 0.
void BlurShadowMask(Bitmap& mask, int r);

class Cursor
{
public:
    std::vector<std::unique_ptr<Bitmap>> frames;
    // One 32-bit shadow per frame (a transparent 1 x 1 placeholder when
    // shadows are off).
    std::vector<std::unique_ptr<Bitmap>> shadows;
    // The frame pixel that sits at the mouse position.
    Point focus;
    int frameCount;
    // The current frame is its integer part.
    float position;
    // Frames advanced per logic tick.
    float speed;

    // Shared by every cursor; changed by ReadMouseSettings. A shadow takes
    // the values in force when it is made.
    static RgbColor shadowColor;
    // Blur radius and margin of the shadows, pixels.
    static int shadowSize;
    static Point shadowOffset;

    Cursor();
    virtual ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    void Destroy();
    // Cuts strip into frames side by side, then makes the shadows; the hot
    // spot is kept. A count below 1 gives one frame, a count above the
    // strip's width one frame per column; an empty strip gives no frames.
    void Create(Bitmap& strip, int frames);
    void CreateShadows();
    // The built-in pointer as the only frame: a 12 x 21 black arrow with a
    // white outline, its tip at (0, 0), where the hot spot starts.
    void CreateDefaultArrow();

    void SetFocus(int x, int y) { focus = Point(x, y); }
    void SetFocus(const Point& p) { focus = p; }
    Point& GetFocus() { return focus; }

    // Each frame stays ms milliseconds (at least MIN_FRAME_TIME).
    void SetAnimationInterval(int ms);
    // Advances position by speed and wraps it into the frames; nothing for
    // a cursor without frames.
    void Animate();
    // The frame or shadow at the current position; NULL without frames.
    Bitmap* GetFrame();
    Bitmap* GetShadow();

    // Reads section "MOUSE" of Allegro's current configuration (the skin
    // description file): shadowColor, shadowSize, shadowOffsetX,
    // shadowOffsetY, each clamped to its limits.
    static void ReadMouseSettings();

private:
    int CurrentIndex() const;
};

} // namespace VNX

#endif
