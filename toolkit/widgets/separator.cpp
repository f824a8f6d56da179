/*
 * Draws a line by tiling one skin bitmap along the widget, whose thickness is kept equal to the
 * bitmap's. SetOrientation replaces the bitmap, while the skin set-up picks one only if the index
 * is still -1. Both end in SizeFromBitmap, which relies on the orientation already being stored.
 */
#include "toolkit/widgets/separator.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/skin.h"

#include <allegro.h>

namespace VNX {

Separator::Separator() : orientation(Orientation::Vertical) {}

Separator::~Separator() {}

void Separator::Setup(int x, int y, int w, int h, int key, int flags, int orientation)
{
    Widget::Setup(x, y, w, h, key, flags);
    SetOrientation(orientation);
}

void Separator::SetOrientation(int orientation)
{
    OrientWithBitmaps(orientation, SEPARATORH, SEPARATORV);
}

void Separator::OrientWithBitmaps(int orientation, int horizontalBitmap, int verticalBitmap)
{
    this->orientation = orientation;
    SetBitmap(IsHorizontal() ? horizontalBitmap : verticalBitmap);
    SizeFromBitmap();
}

void Separator::SizeFromBitmap()
{
    BITMAP* b = GetBitmap().bmp;
    if (!b)
        return;
    if (IsHorizontal())
        SetH(b->h);
    else
        SetW(b->w);
}

void Separator::MsgInitSkin()
{
    InitSkinWithBitmaps(SEPARATORH, SEPARATORV);
}

void Separator::InitSkinWithBitmaps(int horizontalBitmap, int verticalBitmap)
{
    Widget::MsgInitSkin();
    if (GetBitmapIndex() == -1)
        SetBitmap(IsHorizontal() ? horizontalBitmap : verticalBitmap);
    // Needed even when the index was kept, because the same number can stand for a bitmap of
    // another size in a different skin.
    SizeFromBitmap();
}

void Separator::Draw(Bitmap& canvas)
{
    Bitmap& b = GetBitmap();
    if (IsHorizontal())
        b.HorizontalTile(canvas, 0, 0, 0, W(), 1, false);
    else
        b.VerticalTile(canvas, 0, 0, 0, H(), 1, false);
}

} // namespace VNX
