/*
 * Checks points, sizes and rectangles against fixed values, so no graphics mode or Allegro call is
 * needed. Containment has a closed form, where edges count, and a strict form, where they do not,
 * and point and rectangle must give the same answer. Intersection has to be symmetric and needs
 * shared area, while construction and comparison take negative and zero sizes as they are.
 */
#include "toolkit/core/geometry.h"

#include <gtest/gtest.h>

using VNX::Point;
using VNX::Rect;
using VNX::Size;

TEST(Geometry, PointInsideCountsEdgesStrictOneDoesNot)
{
    // The far edge is origin plus size, here 10, so (10, 10) still counts as inside though not
    // strictly.
    const Rect r(0, 0, 10, 10);
    struct Case
    {
        Point p;
        bool inside;
        bool strictly;
    } cases[] = {
        {{5, 5}, true, true},    {{10, 10}, true, false}, {{0, 5}, true, false},
        {{0, 0}, true, false},   {{5, 10}, true, false},  {{1, 9}, true, true},
        {{11, 5}, false, false}, {{5, -1}, false, false}, {{-1, -1}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.p.x << "," << c.p.y << ")");
        EXPECT_EQ(c.p.IsInside(r), c.inside);
        EXPECT_EQ(c.p.IsStrictlyInside(r), c.strictly);
        EXPECT_EQ(r.Contains(c.p), c.inside);
        EXPECT_EQ(r.ContainsStrictly(c.p), c.strictly);
    }
}

TEST(Geometry, IntersectionIsOpenOnAllSides)
{
    const Rect a(0, 0, 10, 10);
    struct Case
    {
        Rect b;
        bool hit;
    } cases[] = {
        {Rect(10, 0, 10, 10), false},
        {Rect(0, 10, 10, 10), false},
        {Rect(-10, 0, 10, 10), false},
        {Rect(9, 9, 5, 5), true},
        {Rect(2, 2, 2, 2), true},
        {Rect(-5, -5, 30, 30), true},
        {Rect(0, -10, 10, 10), false},
        // No area: nothing, not even inside another rectangle.
        {Rect(5, 5, 0, 3), false},
        {Rect(5, 5, 3, 0), false},
        {Rect(8, 8, -4, -4), false},
    };
    // The rectangle starting at x 10 only touches a's far edge and misses, while (9, 9, 5, 5)
    // shares the span 9 to 10 on both axes.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b.origin.x << "," << c.b.origin.y << " " << c.b.size.w
                                        << "x" << c.b.size.h);
        EXPECT_EQ(a.Intersects(c.b), c.hit);
        EXPECT_EQ(c.b.Intersects(a), c.hit);
    }
    EXPECT_FALSE(Rect(3, 3, 0, 0).Intersects(Rect(3, 3, 0, 0)));
}

TEST(Geometry, RectContainmentTestsBothCorners)
{
    const Rect outer(0, 0, 10, 10);
    EXPECT_TRUE(outer.Contains(Rect(0, 0, 10, 10)));
    EXPECT_FALSE(outer.ContainsStrictly(Rect(0, 0, 10, 10)));
    EXPECT_TRUE(outer.ContainsStrictly(Rect(1, 1, 8, 8)));
    // The far corner is 1 + 9 = 10 in x, on the outer edge, which is enough to fail the strict
    // test.
    EXPECT_FALSE(outer.ContainsStrictly(Rect(1, 1, 9, 8)));
    EXPECT_FALSE(outer.Contains(Rect(5, 5, 6, 1)));
    EXPECT_FALSE(outer.Contains(Rect(-1, 5, 2, 2)));
}

TEST(Geometry, ValuesAreStoredAsGivenAndCompared)
{
    Rect r(Point(3, -4), Size(-5, 0));
    EXPECT_EQ(r.origin.x, 3);
    EXPECT_EQ(r.origin.y, -4);
    EXPECT_EQ(r.size.w, -5);
    EXPECT_EQ(r.size.h, 0);
    EXPECT_TRUE(r == Rect(3, -4, -5, 0));
    EXPECT_FALSE(r == Rect(3, -4, -5, 1));
    EXPECT_FALSE(r == Rect(2, -4, -5, 0));
    EXPECT_TRUE(Rect() == Rect(0, 0, 0, 0));
    EXPECT_TRUE(Point(1, 2) != Point(1, 3));
    EXPECT_FALSE(Point(1, 2) != Point(1, 2));
    EXPECT_TRUE(Size(1, 2) != Size(2, 2));
    EXPECT_TRUE(Size(1, 2) == Size(1, 2));
}
