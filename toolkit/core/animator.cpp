// Animator: the two images, the frame count and the course of a
// transition. The frames themselves are composed in animator_effects.cpp.
#include "toolkit/core/animator.h"

#include "toolkit/core/settings.h"

#include <allegro.h>

#include <climits>

namespace VNX {

namespace {

// A transition lasts at least one frame.
int FramesFor(int lengthMs)
{
    int frames = MsToTicks(lengthMs);
    return frames < 1 ? 1 : frames;
}

// The copy is made at the source's own colour depth, so the fade can blend
// image and canvas directly (translucent drawing needs equal depths).
void CopyOf(Bitmap& image, Bitmap& source)
{
    image.Destroy();
    if (!source.bmp)
        return;
    image.CreateEx(bitmap_color_depth(source.bmp), source.bmp->w, source.bmp->h);
    if (image.bmp)
        blit(source.bmp, image.bmp, 0, 0, 0, 0, source.bmp->w, source.bmp->h);
}

bool Fits(const Bitmap& image, const Bitmap& source)
{
    return image.bmp && source.bmp && image.bmp->w == source.bmp->w &&
           image.bmp->h == source.bmp->h &&
           bitmap_color_depth(image.bmp) == bitmap_color_depth(source.bmp);
}

} // namespace

Animator::Animator() : length(0), current(1) {}

Animator::~Animator()
{
    newImage.Destroy();
    oldImage.Destroy();
}

// A canvas of another size (the widget was resized) or depth (the graphics
// mode changed) makes both images again; after Stop only the old one is
// missing; otherwise the old image already holds what the screen shows.
void Animator::Start(Bitmap& source, int lengthMs)
{
    if (!Fits(newImage, source)) {
        CopyOf(newImage, source);
        CopyOf(oldImage, source);
    } else if (!oldImage.bmp) {
        CopyOf(oldImage, source);
    }
    length = FramesFor(lengthMs);
    current = 1;
}

bool Animator::Step()
{
    // Past the end a widget may still step; the frame stops at INT_MAX.
    if (current < INT_MAX)
        ++current;
    if (current >= length && newImage.bmp && oldImage.bmp)
        blit(newImage.bmp, oldImage.bmp, 0, 0, 0, 0, oldImage.bmp->w, oldImage.bmp->h);
    return current <= length;
}

void Animator::Stop()
{
    length = 0;
    current = 1;
    oldImage.Destroy();
}

} // namespace VNX
