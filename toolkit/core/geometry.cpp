/*
 * Edge tests on integer rectangles: the two Point tests hold the comparisons, and the containment
 * methods of Rect hand their corners or point to them.
 */
#include "toolkit/core/geometry.h"

namespace VNX {

bool Point::IsStrictlyInside(const Rect& r) const
{
    // With origin 0 and extent 10, 1 to 9 pass; an extent of 1 or less leaves no integer inside.
    return r.origin.x < x && x < r.origin.x + r.size.w && r.origin.y < y &&
           y < r.origin.y + r.size.h;
}

bool Point::IsInside(const Rect& r) const
{
    // An extent of zero still admits the origin's own coordinate; a negative one admits nothing.
    return r.origin.x <= x && x <= r.origin.x + r.size.w && r.origin.y <= y &&
           y <= r.origin.y + r.size.h;
}

// The overlap test alone would let a rectangle of zero width that lies
// across another intersect it; one without area intersects nothing.
bool Rect::Intersects(const Rect& o) const
{
    if (size.w <= 0 || size.h <= 0 || o.size.w <= 0 || o.size.h <= 0)
        return false;
    return origin.x < o.origin.x + o.size.w && o.origin.x < origin.x + size.w &&
           origin.y < o.origin.y + o.size.h && o.origin.y < origin.y + size.h;
}

bool Rect::ContainsStrictly(const Rect& r) const
{
    Point farCorner(r.origin.x + r.size.w, r.origin.y + r.size.h);
    // Two opposite corners are enough, because each axis is tested as one unbroken range.
    return r.origin.IsStrictlyInside(*this) && farCorner.IsStrictlyInside(*this);
}

bool Rect::ContainsStrictly(const Point& p) const
{
    return p.IsStrictlyInside(*this);
}

bool Rect::Contains(const Rect& r) const
{
    Point farCorner(r.origin.x + r.size.w, r.origin.y + r.size.h);
    return r.origin.IsInside(*this) && farCorner.IsInside(*this);
}

bool Rect::Contains(const Point& p) const
{
    return p.IsInside(*this);
}

} // namespace VNX
