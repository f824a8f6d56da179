#include "toolkit/core/dirtyrect.h"

namespace VNX {

// In 64 bits: the corner sums of rectangles near the ends of the int range
// must not overflow.
bool DirtyOverlap(const Rect& o, const Rect& r)
{
    const long long reach = DIRTY_OVERLAP_REACH;
    long long rx = r.origin.x, ry = r.origin.y;
    long long rx2 = rx + r.size.w, ry2 = ry + r.size.h;
    long long ox = o.origin.x, oy = o.origin.y;
    long long ox2 = ox + o.size.w, oy2 = oy + o.size.h;
    return rx2 - reach < ox && ox < rx2 && ry2 - reach < oy && oy < ry2 && rx < ox2 &&
           ox2 < rx + reach && ry < oy2 && oy2 < ry + reach;
}

Rect* FindDirtyOverlap(RectList& list, const Rect& r)
{
    for (Rect& o : list)
        if (DirtyOverlap(o, r))
            return &o;
    return nullptr;
}

int DirtyCornerMask(const Rect& r, const Rect& o)
{
    int rx2 = r.origin.x + r.size.w, ry2 = r.origin.y + r.size.h;
    int mask = 0;
    if (Point(r.origin.x, r.origin.y).IsInside(o))
        mask |= CORNER_TOP_LEFT;
    if (Point(rx2, r.origin.y).IsInside(o))
        mask |= CORNER_TOP_RIGHT;
    if (Point(r.origin.x, ry2).IsInside(o))
        mask |= CORNER_BOTTOM_LEFT;
    if (Point(rx2, ry2).IsInside(o))
        mask |= CORNER_BOTTOM_RIGHT;
    return mask;
}

int SplitDirtyRect(const Rect& r, const Rect& o, Rect bands[MAX_DIRTY_BANDS])
{
    const int rx = r.origin.x, ry = r.origin.y, rw = r.size.w, rh = r.size.h;
    const int ox = o.origin.x, oy = o.origin.y;
    const int rx2 = rx + rw, ry2 = ry + rh;
    const int ox2 = ox + o.size.w, oy2 = oy + o.size.h;
    int n = 0;
    switch (DirtyCornerMask(r, o)) {
    case 0: {
        // o lies inside r or crosses it: the bands above and below span r's
        // width, the side bands only the rows the two share.
        int top = oy > ry ? oy : ry;
        int h = (ry2 < oy2 ? ry2 : oy2) - top;
        if (ry < oy)
            bands[n++] = Rect(rx, ry, rw, oy - ry);
        if (rx < ox)
            bands[n++] = Rect(rx, top, ox - rx, h);
        if (ox2 < rx2)
            bands[n++] = Rect(ox2, top, rx2 - ox2, h);
        if (oy2 < ry2)
            bands[n++] = Rect(rx, oy2, rw, ry2 - oy2);
        break;
    }
    case CORNER_TOP_LEFT:
        bands[n++] = Rect(ox2, ry, rx2 - ox2, oy2 - ry);
        bands[n++] = Rect(rx, oy2, rw, ry2 - oy2);
        break;
    case CORNER_TOP_RIGHT:
        bands[n++] = Rect(rx, ry, ox - rx, oy2 - ry);
        bands[n++] = Rect(rx, oy2, rw, ry2 - oy2);
        break;
    case CORNER_TOP_LEFT | CORNER_TOP_RIGHT:
        bands[n++] = Rect(rx, oy2, rw, ry2 - oy2);
        break;
    case CORNER_BOTTOM_LEFT:
        bands[n++] = Rect(rx, ry, rw, oy - ry);
        bands[n++] = Rect(ox2, oy, rx2 - ox2, ry2 - oy);
        break;
    case CORNER_TOP_LEFT | CORNER_BOTTOM_LEFT:
        bands[n++] = Rect(ox2, ry, rx2 - ox2, rh);
        break;
    case CORNER_BOTTOM_RIGHT:
        bands[n++] = Rect(rx, ry, rw, oy - ry);
        bands[n++] = Rect(rx, oy, ox - rx, ry2 - oy);
        break;
    case CORNER_TOP_RIGHT | CORNER_BOTTOM_RIGHT:
        bands[n++] = Rect(rx, ry, ox - rx, rh);
        break;
    case CORNER_BOTTOM_LEFT | CORNER_BOTTOM_RIGHT:
        bands[n++] = Rect(rx, ry, rw, oy - ry);
        break;
    default:
        // All four corners inside (r lies within o); two diagonal corners
        // cannot be inside o while the others are not.
        break;
    }
    return n;
}

bool MergeDirtyRect(RectList& list, const Rect& r, const AddBand& addBand)
{
    Rect* o = FindDirtyOverlap(list, r);
    if (!o) {
        list.push_back(r);
        return true;
    }
    // The bands are worked out before any is added: adding appends to the
    // list, and o must not be read after that.
    Rect bands[MAX_DIRTY_BANDS];
    int n = SplitDirtyRect(r, *o, bands);
    for (int i = 0; i < n; ++i)
        addBand(bands[i]);
    return false;
}

bool MergeDirtyRect(RectList& list, const Rect& r)
{
    return MergeDirtyRect(list, r, [&list](const Rect& band) { MergeDirtyRect(list, band); });
}

} // namespace VNX
