/*
 * Shows a number as a bar drawn over a track, with both frames taken from one skin bitmap. The
 * value and its limits come from ScrollObject, and Draw turns them into pixels through BarLength
 * on every paint, so no bar length is stored that could go stale.
 */
#include "toolkit/widgets/progress.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/skin.h"

namespace VNX {

namespace {

// Track and bar.
const int PROGRESS_FRAMES = 2;

} // namespace

Progress::Progress() {}

Progress::~Progress() {}

void Progress::Setup(int x, int y, int w, int h, int key, int flags, int, int orientation)
{
    Separator::Setup(x, y, w, h, key, flags, orientation);
    // Resets the range on each call, so a caller wanting other ends than 0 and 100 must set them
    // afterwards.
    ScrollObject::Setup(0.0, 100.0, 0.0, 1.0);
}

void Progress::SetOrientation(int orientation)
{
    OrientWithBitmaps(orientation, PROGRESSH, PROGRESSV);
}

void Progress::MsgInitSkin()
{
    InitSkinWithBitmaps(PROGRESSH, PROGRESSV);
}

void Progress::SetPosition(int value)
{
    ScrollObject::SetPosition(static_cast<double>(value));
    Redraw();
}

void Progress::Increment()
{
    ScrollObject::Increment();
    Redraw();
}

int Progress::BarLength(int extent) const
{
    double range = max - min;
    // An empty range would divide by zero below.
    if (range == 0.0 || extent <= 0)
        return 0;
    // Position 25 in 0 to 100 over 200 pixels gives 200 * 25 / 100 = 50.
    double length = extent * (position - min) / range;
    // Also catches NaN, before the conversion to int.
    if (!(length > 0.0))
        return 0;
    if (length >= extent)
        return extent;
    return static_cast<int>(length);
}

void Progress::Draw(Bitmap& canvas)
{
    Bitmap& b = GetBitmap();
    if (IsHorizontal()) {
        int length = BarLength(W());
        b.MaskedHorizontalTile(canvas, 0, 0, 0, W(), PROGRESS_FRAMES);
        if (length > 0)
            b.MaskedHorizontalTile(canvas, 1, 0, 0, length, PROGRESS_FRAMES);
    } else {
        int length = BarLength(H());
        b.VerticalTile(canvas, 0, 0, 0, H(), PROGRESS_FRAMES, false);
        if (length > 0)
            b.MaskedVerticalTile(canvas, 1, 0, 0, length, PROGRESS_FRAMES);
    }
}

} // namespace VNX
