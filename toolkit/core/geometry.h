// Point, Size and Rect: integer screen-pixel geometry; x grows to the
// right, y downward. A rectangle's far edges (x + w, y + h) are the first
// column and row outside it for drawing; the two inside tests differ in
// whether they count the edges.
#ifndef VORNIX_CORE_GEOMETRY_H
#define VORNIX_CORE_GEOMETRY_H

namespace VNX {

class Rect;

class Point
{
public:
    int x;
    int y;

    Point() : x(0), y(0) {}
    Point(int x, int y) : x(x), y(y) {}

    bool operator==(const Point& p) const { return x == p.x && y == p.y; }
    bool operator!=(const Point& p) const { return !(*this == p); }

    // r.x < x < r.x + r.w and r.y < y < r.y + r.h: all four edges excluded.
    bool IsStrictlyInside(const Rect& r) const;
    // r.x <= x <= r.x + r.w and r.y <= y <= r.y + r.h: all four edges included.
    bool IsInside(const Rect& r) const;
};

// Zero and negative extents are kept as given.
class Size
{
public:
    int w;
    int h;

    Size() : w(0), h(0) {}
    Size(int w, int h) : w(w), h(h) {}

    bool operator==(const Size& s) const { return w == s.w && h == s.h; }
    bool operator!=(const Size& s) const { return !(*this == s); }
};

// The base of every widget, so its destructor is virtual.
class Rect
{
public:
    Point origin;
    Size size;

    Rect() = default;
    Rect(int x, int y, int w, int h) : origin(x, y), size(w, h) {}
    Rect(const Point& origin, const Size& size) : origin(origin), size(size) {}
    Rect(const Rect&) = default;
    Rect& operator=(const Rect&) = default;
    virtual ~Rect() = default;

    bool operator==(const Rect& r) const { return origin == r.origin && size == r.size; }

    // Open intervals: rectangles that only touch do not intersect, and a
    // rectangle without area intersects nothing.
    bool Intersects(const Rect& o) const;
    // Both corners (x, y) and (x + w, y + h) of r strictly inside this one.
    bool ContainsStrictly(const Rect& r) const;
    bool ContainsStrictly(const Point& p) const;
    // Both corners of r inside this one, edges included.
    bool Contains(const Rect& r) const;
    bool Contains(const Point& p) const;
};

} // namespace VNX

#endif
