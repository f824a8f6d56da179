// Animator::Draw: one frame of each transition type, composed from the old
// and the new image. Every frame starts from the whole old image; each type
// then copies parts of the new image, which Allegro's blit clips to both
// bitmaps and to the canvas's clip rectangle (a negative size copies
// nothing).
//
// Sections: frame arithmetic; fade; slides and wipes; blinds; opening and
// closing types; Draw.
#include "toolkit/core/animator.h"

#include <allegro.h>

namespace VNX {

namespace {

// --- frame arithmetic ------------------------------------------------------

// The fade's alpha scale: 256 is the whole new image.
const long long FADE_SCALE = 256;
// Allegro's blenders take 0-255, 255 being fully opaque; 256 is outside the
// range and leaves channels off by one.
const int MAX_BLENDER_ALPHA = 255;
// The blinds show one line in every BLIND_SPACING, shifted by up to
// BLIND_SPACING lines over the length.
const int BLIND_SPACING = 4;

// Frame c of L with the new image's size. A length below 1 (only a
// subclass or a caller setting the fields can have both images then) counts
// as 1, so nothing divides by zero. c is kept
// within 0..L, so every part below stays within the image's size and fits
// an int; the products are taken in 64 bits, since a skin's length can make
// L (and c) as large as an int holds.
struct Frame
{
    long long c, L;
    int W, H, hW, hH;

    Frame(int current, int length, int w, int h)
        : c(current), L(length < 1 ? 1 : length), W(w), H(h), hW(w / 2), hH(h / 2)
    {
        if (c > L)
            c = L;
        if (c < 0)
            c = 0;
    }
    // c * n / L and (L - c) * n / L for 0 <= n <= an image side.
    int Done(long long n) const { return static_cast<int>(c * n / L); }
    int Left(long long n) const { return static_cast<int>((L - c) * n / L); }
    // c * 256 * c / (L * L), exactly: for the longest lengths c * 256 * c
    // passes 64 bits, so with 256 * c = q * L + r the first division is
    // q * c + r * c / L, whose parts all fit.
    int Alpha() const
    {
        long long q = FADE_SCALE * c / L, r = FADE_SCALE * c % L;
        return static_cast<int>((q * c + r * c / L) / L);
    }
};

struct Copier
{
    BITMAP* from;
    BITMAP* to;
    void operator()(int sx, int sy, int dx, int dy, int w, int h) const
    {
        if (w > 0 && h > 0)
            blit(from, to, sx, sy, dx, dy, w, h);
    }
    void InPlace(int x, int y, int w, int h) const { (*this)(x, y, x, y, w, h); }
};

// --- fade --------------------------------------------------------------------

// Translucent drawing in 8-bit modes needs Allegro's colour map, which the
// toolkit never sets up (drawing without one crashes), and it needs image
// and canvas of one depth: otherwise the new image is copied at once.
void Fade(const Frame& f, const Copier& copy)
{
    int depth = bitmap_color_depth(copy.to);
    if (depth == 8 || depth != bitmap_color_depth(copy.from)) {
        copy.InPlace(0, 0, f.W, f.H);
        return;
    }
    int alpha = f.Alpha();
    set_trans_blender(0, 0, 0, alpha > MAX_BLENDER_ALPHA ? MAX_BLENDER_ALPHA : alpha);
    draw_trans_sprite(copy.to, copy.from, 0, 0);
}

// --- slides and wipes ----------------------------------------------------------

void SlideOrWipe(int type, const Frame& f, const Copier& copy)
{
    const int W = f.W, H = f.H;
    switch (type) {
    case ANIMATION_SLIDE_FROM_TOP: {
        int s = f.Left(H);
        copy(0, s, 0, 0, W, H - s);
        break;
    }
    case ANIMATION_SLIDE_FROM_BOTTOM: {
        int s = f.Left(H);
        copy(0, 0, 0, s, W, H - s);
        break;
    }
    case ANIMATION_SLIDE_FROM_RIGHT: {
        int s = f.Left(W);
        copy(0, 0, s, 0, W - s, H);
        break;
    }
    case ANIMATION_SLIDE_FROM_LEFT: {
        int s = f.Left(W);
        copy(s, 0, 0, 0, W - s, H);
        break;
    }
    case ANIMATION_WIPE_FROM_TOP:
        copy.InPlace(0, 0, W, f.Done(H));
        break;
    case ANIMATION_WIPE_FROM_BOTTOM: {
        int k = f.Done(H);
        copy.InPlace(0, H - k, W, k);
        break;
    }
    case ANIMATION_WIPE_FROM_RIGHT: {
        int k = f.Done(W);
        copy.InPlace(W - k, 0, k, H);
        break;
    }
    case ANIMATION_WIPE_FROM_LEFT:
        copy.InPlace(0, 0, f.Done(W), H);
        break;
    }
}

// --- blinds ------------------------------------------------------------------

// The first line always, further ones while i < extent - k: a fresh pattern
// over the old image each frame, it does not accumulate.
void Blinds(int type, const Frame& f, const Copier& copy)
{
    bool rows = type == ANIMATION_BLINDS_DOWN || type == ANIMATION_BLINDS_UP;
    bool forward = type == ANIMATION_BLINDS_DOWN || type == ANIMATION_BLINDS_RIGHT;
    int k = forward ? f.Done(BLIND_SPACING) : f.Left(BLIND_SPACING);
    int extent = rows ? f.H : f.W;
    int i = 0;
    do {
        if (rows)
            copy.InPlace(0, i + k, f.W, 1);
        else
            copy.InPlace(i + k, 0, 1, f.H);
        i += BLIND_SPACING;
    } while (i < extent - k);
}

// --- opening and closing types ---------------------------------------------------

void OpenOrClose(int type, const Frame& f, const Copier& copy)
{
    const int W = f.W, H = f.H, hW = f.hW, hH = f.hH;
    // Reached and remaining parts of the half sizes.
    const int ax = f.Done(hW), ay = f.Done(hH), bx = f.Left(hW), by = f.Left(hH);
    switch (type) {
    case ANIMATION_SLIDE_OPEN_VERTICAL: {
        copy(0, 0, 0, hH - ay, W, ay);
        int e = hH + by;
        copy(0, e, 0, hH, W, H - e);
        break;
    }
    case ANIMATION_SLIDE_OPEN_HORIZONTAL: {
        copy(0, 0, hW - ax, 0, ax, H);
        int e = hW + bx;
        copy(e, 0, hW, 0, W - e, H);
        break;
    }
    case ANIMATION_SLIDE_OPEN_QUADRANTS:
        copy(0, 0, hW - ax, hH - ay, ax, ay);
        copy(0, hH + by, hW - ax, hH, ax, hH - by);
        copy(hW + bx, 0, hW, hH - ay, hW - bx, ay);
        copy(hW + bx, hH + by, hW, hH, hW - bx, hH - by);
        break;
    case ANIMATION_WIPE_OPEN_VERTICAL:
        copy.InPlace(0, by, W, H - 2 * by);
        break;
    case ANIMATION_WIPE_OPEN_HORIZONTAL:
        copy.InPlace(bx, 0, W - 2 * bx, H);
        break;
    case ANIMATION_WIPE_OPEN_BOX:
        copy.InPlace(bx, by, W - 2 * bx, H - 2 * by);
        break;
    case ANIMATION_SLIDE_CLOSE_VERTICAL:
        copy(0, by, 0, 0, W, hH - by);
        copy(0, hH, 0, hH + by, W, hH - by);
        break;
    case ANIMATION_SLIDE_CLOSE_HORIZONTAL:
        copy(bx, 0, 0, 0, hW - bx, H);
        copy(hW, 0, hW + bx, 0, hW - bx, H);
        break;
    case ANIMATION_SLIDE_CLOSE_QUADRANTS: {
        int w = hW - bx, h = hH - by;
        copy(bx, by, 0, 0, w, h);
        copy(bx, hH, 0, hH + by, w, h);
        copy(hW, by, hW + bx, 0, w, h);
        copy(hW, hH, hW + bx, hH + by, w, h);
        break;
    }
    case ANIMATION_WIPE_CLOSE_VERTICAL:
        copy.InPlace(0, 0, W, ay);
        copy.InPlace(0, hH + by, W, hH - by);
        break;
    case ANIMATION_WIPE_CLOSE_HORIZONTAL:
        copy.InPlace(0, 0, ax, H);
        copy.InPlace(hW + bx, 0, hW - bx, H);
        break;
    case ANIMATION_WIPE_CLOSE_CORNERS:
        copy.InPlace(0, 0, ax, ay);
        copy.InPlace(0, hH + by, ax, hH - by);
        copy.InPlace(hW + bx, 0, hW - bx, ay);
        copy.InPlace(hW + bx, hH + by, hW - bx, hH - by);
        break;
    case ANIMATION_WIPE_CLOSE_FRAME:
        copy.InPlace(0, 0, W, ay);
        copy.InPlace(0, hH + by, W, hH - by);
        copy.InPlace(0, 0, ax, H);
        copy.InPlace(hW + bx, 0, hW - bx, H);
        break;
    }
}

} // namespace

// --- Draw --------------------------------------------------------------------------

void Animator::Draw(Bitmap& canvas, int type)
{
    if (!canvas.bmp || !oldImage.bmp || !newImage.bmp)
        return;
    blit(oldImage.bmp, canvas.bmp, 0, 0, 0, 0, oldImage.bmp->w, oldImage.bmp->h);

    const Frame f(current, length, newImage.bmp->w, newImage.bmp->h);
    const Copier copy{newImage.bmp, canvas.bmp};
    if (type == ANIMATION_NONE)
        copy.InPlace(0, 0, f.W, f.H);
    else if (type == ANIMATION_FADE)
        Fade(f, copy);
    else if (type >= ANIMATION_SLIDE_FROM_TOP && type <= ANIMATION_WIPE_FROM_LEFT)
        SlideOrWipe(type, f, copy);
    else if (type >= ANIMATION_BLINDS_DOWN && type <= ANIMATION_BLINDS_RIGHT)
        Blinds(type, f, copy);
    else if (type >= ANIMATION_SLIDE_OPEN_VERTICAL && type <= ANIMATION_WIPE_CLOSE_FRAME)
        OpenOrClose(type, f, copy);
}

} // namespace VNX
