// Dragging and resizing a dialog with the mouse, headless: the geometry of
// every drag mode with its minimum size and the parent's edges, the grab
// point kept on a dragged edge, the children placed again, and the strips
// the dialog uncovers redrawn on the root.
#include "toolkit/core/dialog.h"

#include "tests/support/widget_fixtures.h"

#include "toolkit/core/mouse.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
using VNX::Dialog;
using VNX::Point;
using VNX::Rect;
using VNX::Widget;
namespace WF = VNX::WidgetFlag;

namespace {

// A 100 x 60 dialog at (50, 50) of a root (or of a nested dialog at
// parentAt), with a child at (5, 5), held by a left press at grab.
struct Drag
{
    TestScreen screen;
    TestMouse pointer{0, 0};
    Dialog root, holder, dialog;
    Widget child;
    Dialog* parent;

    explicit Drag(int flags, Point parentAt = Point(-1, -1))
    {
        parent = &root;
        if (parentAt.x >= 0) {
            root.Add(&holder);
            holder.Setup(parentAt.x, parentAt.y, 400, 300, 0, 0);
            parent = &holder;
        }
        parent->Add(&dialog);
        dialog.Setup(50, 50, 100, 60, 0, flags);
        dialog.Add(&child);
        child.Setup(5, 5, 10, 10, 0, 0);
    }

    void Press(int mode, Point grab)
    {
        pointer.MoveTo(grab.x, grab.y);
        dialog.dragMode = mode;
        dialog.dragOrigin = dialog.GetMousePos();
        dialog.SetFlag(WF::Pressed);
    }

    void MoveBy(int dx, int dy)
    {
        Point p = pointer.mouse->position;
        pointer.MoveTo(p.x + dx, p.y + dy);
        dialog.MsgMouseMove(Point(dx, dy));
    }

    // Relative position and size.
    std::string Geometry() const
    {
        Point r = dialog.GetRelativePosition();
        return ToString(Rect(r.x, r.y, dialog.W(), dialog.H()));
    }
};

const int BOTH = WF::Movable | WF::Resizable;

TEST(DialogDrag, EachModeMovesOrResizesWithinTheMinimumSizeAndTheParentsEdges)
{
    struct Case
    {
        const char* what;
        int flags;
        int mode;
        int dx, dy;
        const char* geometry;
    };
    const Case cases[] = {
        {"move", BOTH, VNX::DRAG_MOVE, 30, 20, "(80,70 100x60)"},
        {"move past the left edge", BOTH, VNX::DRAG_MOVE, -100, 0, "(0,50 100x60)"},
        {"move past the top edge", BOTH, VNX::DRAG_MOVE, 0, -80, "(50,0 100x60)"},
        {"move past the right edge", BOTH, VNX::DRAG_MOVE, 700, 0, "(750,50 100x60)"},
        {"bottom-right", BOTH, VNX::DRAG_BOTTOM_RIGHT, 20, 10, "(50,50 120x70)"},
        {"bottom-right below the minimum", BOTH, VNX::DRAG_BOTTOM_RIGHT, -200, -200,
         "(50,50 20x8)"},
        {"top-left", BOTH, VNX::DRAG_TOP_LEFT, 10, 10, "(60,60 90x50)"},
        {"top-left below the minimum", BOTH, VNX::DRAG_TOP_LEFT, 200, 200, "(130,102 20x8)"},
        {"top-left past the parent's corner", BOTH, VNX::DRAG_TOP_LEFT, -100, -100,
         "(0,0 150x110)"},
        {"top-right", BOTH, VNX::DRAG_TOP_RIGHT, 10, 10, "(50,60 110x50)"},
        {"bottom-left", BOTH, VNX::DRAG_BOTTOM_LEFT, 10, 10, "(60,50 90x70)"},
        {"top", BOTH, VNX::DRAG_TOP, 7, -20, "(50,30 100x80)"},
        {"bottom", BOTH, VNX::DRAG_BOTTOM, 7, 15, "(50,50 100x75)"},
        {"left", BOTH, VNX::DRAG_LEFT, -20, 7, "(30,50 120x60)"},
        {"right", BOTH, VNX::DRAG_RIGHT, 5, 7, "(50,50 105x60)"},
        {"no drag mode", BOTH, VNX::DRAG_NONE, 30, 30, "(50,50 100x60)"},
        {"move, not movable", WF::Resizable, VNX::DRAG_MOVE, 30, 30, "(50,50 100x60)"},
        {"resize, not resizable", WF::Movable, VNX::DRAG_BOTTOM_RIGHT, 30, 30, "(50,50 100x60)"},
        {"a mode beyond the table", BOTH, 12, 30, 30, "(50,50 100x60)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drag d(c.flags);
        d.Press(c.mode, Point(100, 80));
        d.MoveBy(c.dx, c.dy);
        EXPECT_EQ(d.Geometry(), c.geometry);
        // The child follows at once.
        EXPECT_EQ(d.child.X(), d.dialog.X() + 5);
        EXPECT_EQ(d.child.Y(), d.dialog.Y() + 5);
    }
}

// The pointer grabbed a right or bottom edge: the edge keeps following it
// over several moves, neither lagging nor running ahead.
TEST(DialogDrag, ADraggedEdgeKeepsItsGrabPoint)
{
    struct Case
    {
        int mode;
        const char* geometry;
    };
    const Case cases[] = {
        {VNX::DRAG_BOTTOM_RIGHT, "(50,50 130x75)"}, {VNX::DRAG_RIGHT, "(50,50 130x60)"},
        {VNX::DRAG_BOTTOM, "(50,50 100x75)"},       {VNX::DRAG_TOP_LEFT, "(80,65 70x45)"},
        {VNX::DRAG_MOVE, "(80,65 100x60)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Drag d(BOTH);
        d.Press(c.mode, Point(149, 109));
        d.MoveBy(20, 10);
        d.MoveBy(10, 5);
        EXPECT_EQ(d.Geometry(), c.geometry);
    }
}

TEST(DialogDrag, PositionsCountFromTheParentsOrigin)
{
    Drag d(BOTH, Point(100, 100));
    EXPECT_EQ(d.dialog.X(), 150);
    d.Press(VNX::DRAG_MOVE, Point(200, 200));
    d.MoveBy(-100, 10);
    EXPECT_EQ(d.Geometry(), "(0,60 100x60)");
    EXPECT_EQ(d.dialog.X(), 100);
    d.Press(VNX::DRAG_TOP_LEFT, Point(100, 160));
    d.MoveBy(30, 0);
    EXPECT_EQ(d.Geometry(), "(30,60 70x60)");
}

// Every pixel of the old area that the dialog left, and no other, is made
// dirty on the root; with a method that composes whole frames nothing is.
TEST(DialogDrag, TheUncoveredStripsAreRedrawnOnTheRoot)
{
    struct Case
    {
        const char* what;
        bool fullFrames;
        int mode;
        int dx, dy;
    };
    const Case cases[] = {
        {"moved 10 to the right", false, VNX::DRAG_MOVE, 10, 0},
        {"moved up and left", false, VNX::DRAG_MOVE, -15, -5},
        {"shrunk at the bottom-right corner", false, VNX::DRAG_BOTTOM_RIGHT, -10, -5},
        {"shrunk at the top-left corner", false, VNX::DRAG_TOP_LEFT, 20, 10},
        {"grown", false, VNX::DRAG_BOTTOM_RIGHT, 10, 10},
        {"whole frames", true, VNX::DRAG_MOVE, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drag d(BOTH);
        d.screen.update->fullFrames = c.fullFrames;
        const Rect old(d.dialog.X(), d.dialog.Y(), d.dialog.W(), d.dialog.H());
        d.root.dirtyRects.clear();
        d.Press(c.mode, Point(100, 80));
        d.MoveBy(c.dx, c.dy);
        const Rect now(d.dialog.X(), d.dialog.Y(), d.dialog.W(), d.dialog.H());
        int expected = 0, dirty = 0, wrong = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 250; ++x) {
                const Rect px(x, y, 1, 1);
                const bool uncovered = old.Intersects(px) && !now.Intersects(px);
                bool inList = false;
                for (const Rect& r : d.root.dirtyRects)
                    inList = inList || r.Intersects(px);
                expected += uncovered && !c.fullFrames;
                dirty += inList;
                wrong += inList != (uncovered && !c.fullFrames);
            }
        }
        EXPECT_EQ(dirty, expected);
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
