// Animator: the transition one widget plays when its look changes. It keeps
// two images the size of the widget's canvas: the old look (a snapshot of
// the canvas, or the last frame of the previous transition) and the new look
// the widget draws right after Start. Each Draw composes the current frame
// from the two; each Step at a logic tick moves one frame on.
//
// Course of a transition of L frames: Start sets frame 1 and L (at least 1);
// the animator runs while the frame is below L; the Step that reaches L
// copies the new image over the old one, so the next transition starts from
// what the screen shows. Both images are kept between transitions and are
// made again only when the canvas changes size or depth; Stop drops the old
// one so that the next Start takes a fresh snapshot.
//
// Frame geometry: with c the current frame, W x H the new image's size and
// hW = W / 2, hH = H / 2, each type copies the parts of the new image named
// below; every product is taken before its division (c * H / L), in 64 bits,
// truncating. The fade blends the whole new image with alpha c * 256 * c /
// (L * L). Any other type shows the old image only.
#ifndef VORNIX_CORE_ANIMATOR_H
#define VORNIX_CORE_ANIMATOR_H

#include "toolkit/core/bitmap.h"

namespace VNX {

enum AnimationType {
    ANIMATION_NONE = 0,
    ANIMATION_FADE = 1,
    ANIMATION_SLIDE_FROM_TOP = 2,
    ANIMATION_SLIDE_FROM_BOTTOM = 3,
    ANIMATION_SLIDE_FROM_RIGHT = 4,
    ANIMATION_SLIDE_FROM_LEFT = 5,
    ANIMATION_WIPE_FROM_TOP = 6,
    ANIMATION_WIPE_FROM_BOTTOM = 7,
    ANIMATION_WIPE_FROM_RIGHT = 8,
    ANIMATION_WIPE_FROM_LEFT = 9,
    // One line in every four, moving by a line per quarter of the length.
    ANIMATION_BLINDS_DOWN = 10,
    ANIMATION_BLINDS_UP = 11,
    ANIMATION_BLINDS_LEFT = 12,
    ANIMATION_BLINDS_RIGHT = 13,
    ANIMATION_SLIDE_OPEN_VERTICAL = 14,
    ANIMATION_SLIDE_OPEN_HORIZONTAL = 15,
    ANIMATION_SLIDE_OPEN_QUADRANTS = 16,
    ANIMATION_WIPE_OPEN_VERTICAL = 17,
    ANIMATION_WIPE_OPEN_HORIZONTAL = 18,
    ANIMATION_WIPE_OPEN_BOX = 19,
    ANIMATION_SLIDE_CLOSE_VERTICAL = 20,
    ANIMATION_SLIDE_CLOSE_HORIZONTAL = 21,
    ANIMATION_SLIDE_CLOSE_QUADRANTS = 22,
    ANIMATION_WIPE_CLOSE_VERTICAL = 23,
    ANIMATION_WIPE_CLOSE_HORIZONTAL = 24,
    ANIMATION_WIPE_CLOSE_CORNERS = 25,
    ANIMATION_WIPE_CLOSE_FRAME = 26
};

// Number of transition types; ANIMATION_NONE (0) never arms a transition.
const int ANIMATION_TYPE_COUNT = 27;

class Animator
{
public:
    // Owned once made; empty when making it failed, and then Draw and the
    // copy at the last Step do nothing.
    Bitmap newImage;
    Bitmap oldImage;
    // In logic frames: 0 until the first Start and after Stop.
    int length;
    // From 1.
    int current;

    Animator();
    virtual ~Animator();
    // Both images are owned: an animator is never shared or copied.
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    // source is the widget's canvas, still showing the old look; lengthMs
    // becomes lengthMs * logicFrameRate / 1000 frames, at least 1.
    void Start(Bitmap& source, int lengthMs);
    // The new image; the widget draws its new look into it after Start.
    Bitmap& GetBitmap() { return newImage; }
    // Composes the current frame onto canvas. With either image empty the
    // frame is skipped whole (the old image is not drawn either).
    virtual void Draw(Bitmap& canvas, int type);
    // One frame on; reaching the length copies the new image over the old.
    // True while the frame has not passed the length.
    bool Step();
    bool IsRunning() const { return current < length; }
    // Back to idle; the old image is dropped for a fresh snapshot next time.
    void Stop();
};

} // namespace VNX

#endif
