// Bitmap drawing: the band copies, the 3-slice and 9-slice tiled copies
// made of them, and the primitives of the built-in skin.
#include "toolkit/core/bitmap.h"

#include <allegro.h>

namespace VNX {

namespace {

// thickness -1: a third of the frame. The middle is kept to 1..frame: 0
// never advances the band loops and a middle wider than the frame reads
// the neighbouring frame.
int MiddleOf(int thickness, int frame)
{
    int middle = thickness == -1 ? frame / 3 : thickness;
    if (middle < 1)
        middle = 1;
    if (middle > frame)
        middle = frame;
    return middle;
}

// The destination span along one axis that drawing can reach.
void VisibleSpan(BITMAP* dest, bool horizontal, long long& lo, long long& hi)
{
    if (horizontal) {
        lo = dest->clip ? dest->cl : 0;
        hi = dest->clip ? dest->cr : dest->w;
    } else {
        lo = dest->clip ? dest->ct : 0;
        hi = dest->clip ? dest->cb : dest->h;
    }
}

// One rectangle from source to destination; pieces that cannot reach the
// destination are skipped, which also keeps far-off coordinates in range.
void Copy(BITMAP* src, BITMAP* dest, bool masked, int sx, int sy, long long dx, long long dy,
          long long w, long long h)
{
    if (w <= 0 || h <= 0 || dx >= dest->w || dy >= dest->h || dx + w <= 0 || dy + h <= 0)
        return;
    int x = static_cast<int>(dx), y = static_cast<int>(dy);
    if (masked)
        masked_blit(src, dest, sx, sy, x, y, static_cast<int>(w), static_cast<int>(h));
    else
        blit(src, dest, sx, sy, x, y, static_cast<int>(w), static_cast<int>(h));
}

// A masked copy reads the source in the destination's pixel size, so it
// needs both of one depth.
bool CanDraw(BITMAP* src, BITMAP* dest, bool masked)
{
    return src && dest && (!masked || bitmap_color_depth(src) == bitmap_color_depth(dest));
}

// The two colours between light and dark of the bevels, per channel a
// third of the way from either end.
void Between(int light, int dark, int& c1, int& c2)
{
    int lr = getr(light), lg = getg(light), lb = getb(light);
    int dr = getr(dark), dg = getg(dark), db = getb(dark);
    c1 = makecol(lr + (dr - lr) / 3, lg + (dg - lg) / 3, lb + (db - lb) / 3);
    c2 = makecol(dr - (dr - lr) / 3, dg - (dg - lg) / 3, db - (db - lb) / 3);
}

} // namespace

// Along the band axis: near edge, middle pieces from edge while below
// total - edge, far edge at total - edge. Pieces wholly before the
// visible span are stepped over in one go and the loop ends past it, so the
// work follows what can be seen, not the band's length.
void Bitmap::Band(Bitmap& dest, bool horizontal, bool masked, int sx, int sy, int dx, int dy,
                  int edge, int across, int middle, int total)
{
    BITMAP* d = dest.bmp;
    if (!CanDraw(bmp, d, masked))
        return;
    // Checked to hold no mask pixel: a masked copy would copy every pixel.
    if (MaskFree())
        masked = false;
    if (middle < 1)
        middle = 1;
    long long lo, hi;
    VisibleSpan(d, horizontal, lo, hi);
    long long start = horizontal ? dx : dy;
    long long end = static_cast<long long>(total) - edge;

    auto piece = [&](int from, long long offset, long long length) {
        if (horizontal)
            Copy(bmp, d, masked, sx + from, sy, start + offset, dy, length, across);
        else
            Copy(bmp, d, masked, sx, sy + from, dx, start + offset, across, length);
    };

    piece(0, 0, edge);
    long long offset = edge;
    long long hidden = lo - start - edge;
    if (hidden > 0)
        offset += hidden / middle * middle;
    for (; offset < end && start + offset < hi; offset += middle) {
        long long length = offset + middle > end ? end - offset : middle;
        piece(edge, offset, length);
    }
    piece(edge + middle, end, edge);
}

void Bitmap::TileH(Bitmap& dest, int sx, int sy, int dx, int dy, int edge, int height, int middle,
                   int total)
{
    Band(dest, true, false, sx, sy, dx, dy, edge, height, middle, total);
}

void Bitmap::MaskedTileH(Bitmap& dest, int sx, int sy, int dx, int dy, int edge, int height,
                         int middle, int total)
{
    Band(dest, true, true, sx, sy, dx, dy, edge, height, middle, total);
}

void Bitmap::TileV(Bitmap& dest, int sx, int sy, int dx, int dy, int width, int edge, int middle,
                   int total)
{
    Band(dest, false, false, sx, sy, dx, dy, edge, width, middle, total);
}

void Bitmap::MaskedTileV(Bitmap& dest, int sx, int sy, int dx, int dy, int width, int edge,
                         int middle, int total)
{
    Band(dest, false, true, sx, sy, dx, dy, edge, width, middle, total);
}

void Bitmap::TiledBlit(Bitmap& dest, int frameX, int frameY, int x, int y, int w, int h, int countX,
                       int countY, bool masked)
{
    if (!CanDraw(bmp, dest.bmp, masked) || countX < 1 || countY < 1)
        return;
    int frameW = bmp->w / countX, frameH = bmp->h / countY;
    if (frameW < 1 || frameH < 1)
        return;
    int midX = MiddleOf(thick.x, frameW), midY = MiddleOf(thick.y, frameH);
    int edgeX = (frameW - midX) / 2, edgeY = (frameH - midY) / 2;
    int sx = frameX * frameW, sy = frameY * frameH;

    long long lo, hi;
    VisibleSpan(dest.bmp, false, lo, hi);
    auto band = [&](int from, long long offset, int height) {
        long long top = y + offset;
        if (top >= hi || top + height <= lo)
            return;
        Band(dest, true, masked, sx, sy + from, x, static_cast<int>(top), edgeX, height, midX, w);
    };

    band(0, 0, edgeY);
    long long end = static_cast<long long>(h) - edgeY;
    long long offset = edgeY;
    long long hidden = lo - y - edgeY;
    if (hidden > 0)
        offset += hidden / midY * midY;
    for (; offset < end && y + offset < hi; offset += midY)
        band(edgeY, offset, static_cast<int>(offset + midY > end ? end - offset : midY));
    band(edgeY + midY, end, edgeY);
}

void Bitmap::MaskedTiledBlit(Bitmap& dest, int frameX, int frameY, int x, int y, int w, int h,
                             int countX, int countY)
{
    TiledBlit(dest, frameX, frameY, x, y, w, h, countX, countY, true);
}

void Bitmap::HorizontalTile(Bitmap& dest, int frame, int x, int y, int w, int count, bool masked)
{
    if (!bmp || count < 1)
        return;
    int frameH = bmp->h / count;
    int middle = MiddleOf(thick.x, bmp->w);
    int edge = (bmp->w - middle) / 2;
    Band(dest, true, masked, 0, frame * frameH, x, y, edge, frameH, middle, w);
}

void Bitmap::VerticalTile(Bitmap& dest, int frame, int x, int y, int h, int count, bool masked)
{
    if (!bmp || count < 1)
        return;
    int frameW = bmp->w / count;
    int middle = MiddleOf(thick.y, bmp->h);
    int edge = (bmp->h - middle) / 2;
    Band(dest, false, masked, frame * frameW, 0, x, y, edge, frameW, middle, h);
}

void Bitmap::MaskedHorizontalTile(Bitmap& dest, int frame, int x, int y, int w, int count)
{
    HorizontalTile(dest, frame, x, y, w, count, true);
}

void Bitmap::MaskedVerticalTile(Bitmap& dest, int frame, int x, int y, int h, int count)
{
    VerticalTile(dest, frame, x, y, h, count, true);
}

void Bitmap::DrawDottedRect(int x1, int y1, int x2, int y2, int color)
{
    if (!bmp)
        return;
    for (long long x = x1; x <= x2; x += 2) {
        putpixel(bmp, static_cast<int>(x), y1, color);
        putpixel(bmp, static_cast<int>(x), y2, color);
    }
    for (long long y = y1; y <= y2; y += 2) {
        putpixel(bmp, x1, static_cast<int>(y), color);
        putpixel(bmp, x2, static_cast<int>(y), color);
    }
}

void Bitmap::Draw3DFrame(int x1, int y1, int x2, int y2, int fill, int light, int dark)
{
    if (!bmp)
        return;
    int c1, c2;
    Between(light, dark, c1, c2);
    if (fill >= 0)
        rectfill(bmp, x1, y1, x2, y2, fill);
    vline(bmp, x1, y1, y2, c1);
    hline(bmp, x1, y1, x2, c1);
    vline(bmp, x1 + 1, y1 + 1, y2 - 1, light);
    hline(bmp, x1 + 1, y1 + 1, x2 - 1, light);
    vline(bmp, x2 - 1, y1 + 1, y2, c2);
    hline(bmp, x1 + 1, y2 - 1, x2, c2);
    hline(bmp, x1, y2, x2, dark);
    vline(bmp, x2, y1, y2, dark);
}

// The upper-left half of each ring is drawn through one clip rectangle and
// the lower-right half through another.
void Bitmap::Draw3DCircle(int x, int y, int r, int fill, int light, int dark)
{
    if (!bmp)
        return;
    int c1, c2;
    Between(light, dark, c1, c2);
    if (fill >= 0)
        circlefill(bmp, x, y, r, fill);
    int half = r >> 1;
    set_clip_rect(bmp, 0, 0, x + half, y + half);
    circle(bmp, x, y, r, c1);
    circle(bmp, x, y, r - 1, light);
    set_clip_rect(bmp, x - half, y - half, bmp->w - 1, bmp->h - 1);
    circle(bmp, x, y, r - 1, c2);
    circle(bmp, x, y, r, dark);
    set_clip_rect(bmp, 0, 0, bmp->w - 1, bmp->h - 1);
}

void Bitmap::DrawCross(int x, int y, int size, int color)
{
    if (!bmp)
        return;
    int s = size >> 1;
    int a = x - s, b = y - s, e = x + s, f = y + s;
    line(bmp, a, b, e, f, color);
    line(bmp, a, b + 1, e - 1, f, color);
    line(bmp, a + 1, b, e, f - 1, color);
    line(bmp, a, f, e, b, color);
    line(bmp, a, f - 1, e - 1, b, color);
    line(bmp, a + 1, f, e, b + 1, color);
}

void Bitmap::DrawTick(int x, int y, int color)
{
    if (!bmp)
        return;
    line(bmp, x, y + 2, x + 2, y + 4, color);
    line(bmp, x, y + 3, x + 2, y + 5, color);
    line(bmp, x, y + 4, x + 2, y + 6, color);
    line(bmp, x + 3, y + 3, x + 6, y, color);
    line(bmp, x + 3, y + 4, x + 6, y + 1, color);
    line(bmp, x + 3, y + 5, x + 6, y + 2, color);
}

void Bitmap::DrawArrow(int x, int y, int color, int dir)
{
    if (!bmp)
        return;
    switch (dir) {
    case 0:
        putpixel(bmp, x, y + 3, color);
        vline(bmp, x + 1, y + 2, y + 4, color);
        vline(bmp, x + 2, y + 1, y + 5, color);
        vline(bmp, x + 3, y, y + 6, color);
        break;
    case 1:
        vline(bmp, x, y, y + 6, color);
        vline(bmp, x + 1, y + 1, y + 5, color);
        vline(bmp, x + 2, y + 2, y + 4, color);
        putpixel(bmp, x + 3, y + 3, color);
        break;
    case 2:
        putpixel(bmp, x + 3, y, color);
        hline(bmp, x + 2, y + 1, x + 4, color);
        hline(bmp, x + 1, y + 2, x + 5, color);
        hline(bmp, x, y + 3, x + 6, color);
        break;
    case 3:
        hline(bmp, x, y, x + 6, color);
        hline(bmp, x + 1, y + 1, x + 5, color);
        hline(bmp, x + 2, y + 2, x + 4, color);
        putpixel(bmp, x + 3, y + 3, color);
        break;
    default:
        break;
    }
}

} // namespace VNX
