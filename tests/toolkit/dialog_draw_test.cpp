// The dirty drawing of a widget tree, by pixels on a small memory screen:
// drawing order and clipping, the overlap propagation (later siblings
// only, and into later sibling dialogs), full-frame methods, nested
// dialogs' edges, pending transitions, hidden children, and children
// removed while the tree is drawn.
#include "toolkit/core/dialog.h"

#include "toolkit/core/animator.h"

#include "tests/support/pixels.h"
#include "tests/support/widget_fixtures.h"

#include <allegro.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
using testpixels::Picture;
using VNX::Dialog;
using VNX::Point;
using VNX::Rect;
typedef std::vector<std::string> Rows;
typedef std::vector<std::string> Names;

namespace {

// Paints and logs as its base does, then runs the hook while the dialog is still walking its
// children, so a test can change the tree in mid-frame. An unset hook is skipped.
class HookedPaint : public PaintWidget
{
public:
    std::function<void()> onDraw;
    using PaintWidget::PaintWidget;
    void Draw(VNX::Bitmap& canvas) override
    {
        PaintWidget::Draw(canvas);
        if (onDraw)
            onDraw();
    }
};

class DialogDrawTest : public testing::Test
{
protected:
    TestScreen screen{16, 8};
    RecordingDialog root;
    DrawLog log;
    // makecol packs a colour for the pixel format current when it runs, so the colours are
    // declared after the screen.
    int black = makecol(0, 0, 0);
    int red = makecol(255, 0, 0);
    int green = makecol(0, 255, 0);

    void SetUp() override { screen.Clear(black); }

    Rows Screen() { return Picture(screen.Canvas(), {{black, '.'}, {red, 'R'}, {green, 'G'}}); }

    // Draws a frame and forgets what it drew.
    void Frame()
    {
        // Uses up the rectangles left by adding and shaping, so that a later Redraw is the only
        // cause of drawing. The clips a widget recorded are not cleared, which is why tests look
        // at the last one.
        root.DrawDirty();
        log.clear();
        screen.update->reported.clear();
    }
};

TEST_F(DialogDrawTest, DrawsInListOrderClippedToEachWidget)
{
    PaintWidget a(red, "a", &log), b(green, "b", &log);
    root.Add(&a);
    root.Add(&b);
    a.Shape(1, 1, 8, 4);
    b.Shape(5, 2, 8, 4);
    root.DrawDirty();
    EXPECT_EQ(log, (Names{"a", "b"}));
    // Columns 5 to 8 of rows 2 to 4 belong to both widgets and show green, because b comes later
    // in the list.
    EXPECT_EQ(Screen(), (Rows{
                            "................",
                            ".RRRRRRRR.......",
                            ".RRRRGGGGGGGG...",
                            ".RRRRGGGGGGGG...",
                            ".RRRRGGGGGGGG...",
                            ".....GGGGGGGG...",
                            "................",
                            "................",
                        }));
    // One acquire and one release serve the whole frame, however many widgets draw in it.
    EXPECT_EQ(screen.update->acquired, 1);
    EXPECT_EQ(screen.update->released, 1);
    // Everything drawn is reported; every list and flag of the tree is clear.
    EXPECT_EQ(ToStrings(screen.update->reported), (Names{"(0,0 16x8)", "(1,1 8x4)", "(5,2 8x4)"}));
    for (VNX::Widget* w : {static_cast<VNX::Widget*>(&root), static_cast<VNX::Widget*>(&a),
                           static_cast<VNX::Widget*>(&b)}) {
        EXPECT_TRUE(w->dirtyRects.empty());
        EXPECT_FALSE(w->Dirty());
    }
}

TEST_F(DialogDrawTest, OverlapIsHandedToLaterSiblingsOnly)
{
    PaintWidget a(red, "a", &log), b(green, "b", &log);
    root.Add(&a);
    root.Add(&b);
    a.Shape(1, 1, 8, 4);
    b.Shape(5, 2, 8, 4);
    Frame();

    // Only a is marked; b gets its share from the overlap alone.
    a.Redraw();
    root.DrawDirty();
    EXPECT_EQ(log, (Names{"a", "b"}));
    // On the screen a spans columns 1 to 8 and rows 1 to 4, b columns 5 to 12 and rows 2 to 5.
    // They share (5,2 4x3), which is (0,0 4x3) in b's own coordinates.
    EXPECT_EQ(ToStrings(b.clips).back(), "(0,0 4x3)") << "only the shared part";
    EXPECT_EQ(Screen()[2], ".RRRRGGGGGGGG...");
    log.clear();

    b.Redraw();
    root.DrawDirty();
    EXPECT_EQ(log, (Names{"b"})) << "an earlier sibling gets nothing";
}

TEST_F(DialogDrawTest, FullFrameMethodsGetNoPropagation)
{
    PaintWidget a(red, "a", &log), b(green, "b", &log);
    root.Add(&a);
    root.Add(&b);
    a.Shape(1, 1, 8, 4);
    b.Shape(5, 2, 8, 4);
    Frame();
    // Switched on after the first frame, so the overlap is the same as in the test above and only
    // the method differs.
    screen.update->fullFrames = true;
    a.Redraw();
    root.DrawDirty();
    EXPECT_EQ(log, (Names{"a"}));
}

TEST_F(DialogDrawTest, PropagationReachesIntoLaterSiblingDialogs)
{
    Dialog left, right;
    PaintWidget x(red, "x", &log), y(green, "y", &log);
    root.Add(&left);
    root.Add(&right);
    // The dialogs share columns 4 to 7. There x lies under y, although the two widgets have
    // different parents.
    left.Shape(0, 0, 8, 8);
    right.Shape(4, 0, 8, 8);
    left.Add(&x);
    right.Add(&y);
    x.Shape(0, 0, 8, 4);
    y.Shape(0, 0, 4, 4);
    Frame();
    EXPECT_EQ(Screen()[0], "RRRRGGGG........");

    // Without the hand-over into the right dialog, x would paint red over all of y.
    x.Redraw();
    root.DrawDirty();
    EXPECT_EQ(log, (Names{"x", "y"}));
    EXPECT_EQ(Screen()[0], "RRRRGGGG........");
}

TEST_F(DialogDrawTest, ChildrenAreCutAtTheirDialogsRightAndBottomEdges)
{
    Dialog inner;
    PaintWidget wide(red), tall(green);
    root.Add(&inner);
    inner.Shape(2, 1, 8, 5);
    inner.Add(&wide);
    inner.Add(&tall);
    // Starts at screen column 2 + 3 = 5 and would run to column 24, but the dialog ends at 2 + 8 =
    // 10, which leaves columns 5 to 9.
    wide.Shape(3, 1, 20, 2);
    // Starts at screen row 1 + 3 = 4; the dialog ends at 1 + 5 = 6, which leaves rows 4 and 5.
    tall.Shape(1, 3, 2, 20);
    root.DrawDirty();
    EXPECT_EQ(Screen(), (Rows{
                            "................",
                            "................",
                            ".....RRRRR......",
                            ".....RRRRR......",
                            "...GG...........",
                            "...GG...........",
                            "................",
                            "................",
                        }));
}

TEST_F(DialogDrawTest, PendingTransitionYieldsNoCanvas)
{
    Dialog inner;
    PaintWidget w(red, "w", &log);
    root.Add(&inner);
    inner.Shape(0, 0, 8, 4);
    inner.Add(&w);
    w.Shape(0, 0, 4, 4);
    Frame();

    inner.SetAnimationProperties(100, VNX::ANIMATION_FADE);
    inner.Animate();
    Point pos(1, 1);
    // Between Animate and the dialog's own next drawing there is no image to draw into, so callers
    // must expect null here.
    EXPECT_EQ(inner.GetCanvas(pos), nullptr);
    w.Redraw();
    root.DrawDirty();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(w.dirtyRects.empty()) << "the frame drops what it could not draw";

    // Once the dialog's transition runs, its children draw into the
    // transition's new image, in the dialog's coordinates.
    inner.Redraw();
    root.DrawDirty();
    ASSERT_TRUE(inner.animator->IsRunning());
    // GetCanvas changes the point it is given, so it is set again before each call. With the
    // dialog at (0,0) the translation leaves it as it was.
    pos = Point(3, 2);
    EXPECT_EQ(inner.GetCanvas(pos), inner.animator->GetBitmap().bmp);
    EXPECT_EQ(pos, Point(3, 2));
    inner.Place(2, 1);
    pos = Point(3, 2);
    inner.GetCanvas(pos);
    // The dialog's position is taken off: (3,2) - (2,1) = (1,1).
    EXPECT_EQ(pos, Point(1, 1));
}

TEST_F(DialogDrawTest, HiddenChildrenDropTheirRectangles)
{
    PaintWidget w(red, "w", &log);
    root.Add(&w);
    w.Shape(0, 0, 4, 4);
    w.Hide();
    root.DrawDirty();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(w.dirtyRects.empty());
    EXPECT_FALSE(w.Dirty());
    root.DrawDirty();
    EXPECT_TRUE(log.empty()) << "nothing was kept for later";
    // Showing the widget marks it dirty by itself; no Redraw is needed.
    w.Unhide();
    root.DrawDirty();
    EXPECT_EQ(log, (Names{"w"}));
}

TEST_F(DialogDrawTest, ChildrenRemovedWhileTheTreeIsDrawnAreSkipped)
{
    HookedPaint a(red, "a", &log);
    // Held on the heap so that the hook can destroy it before its turn to draw.
    std::unique_ptr<PaintWidget> b(new PaintWidget(green, "b", &log));
    PaintWidget c(red, "c", &log);
    root.Add(&a);
    root.Add(b.get());
    root.Add(&c);
    a.Shape(0, 0, 2, 2);
    b->Shape(4, 0, 2, 2);
    c.Shape(8, 0, 2, 2);
    a.onDraw = [&] {
        // Taken out of the list before it is destroyed, so the root keeps no pointer to a dead
        // widget.
        root.Remove(b.get());
        b.reset();
    };
    root.DrawDirty();
    // The root's own drawing reaches the children first through its draw
    // broadcast; b is gone by then.
    EXPECT_EQ(log, (Names{"a", "c"}));
    // Only b has left the list; c, which stood behind it, was neither lost nor passed over.
    EXPECT_EQ(root.children.size(), 2u);
}

} // namespace
