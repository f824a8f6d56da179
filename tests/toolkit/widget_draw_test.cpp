// Widget drawing headless, by pixels on a small memory screen: each dirty
// rectangle drawn once and clipped, the most recent first, reported to the
// screen-update method; widgets whose corner lies off the canvas; and the
// course of a transition.
#include "toolkit/core/widget.h"

#include "toolkit/core/animator.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/settings.h"

#include "tests/support/pixels.h"
#include "tests/support/widget_fixtures.h"

#include <allegro.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
using testpixels::Picture;
using VNX::Rect;
typedef std::vector<std::string> Rows;
typedef std::vector<std::string> Rects;

namespace {

class WidgetDrawTest : public testing::Test
{
protected:
    TestScreen screen{16, 8};
    RecordingDialog root;
    int black = makecol(0, 0, 0);
    int red = makecol(255, 0, 0);

    void SetUp() override { screen.Clear(black); }

    Rows Screen() { return Picture(screen.Canvas(), {{black, '.'}, {red, 'R'}}); }

    // A negative coordinate counts from the root's far edge; one beyond
    // the root's size is left negative.
    void PlaceAbsolute(VNX::Widget& w, const Rect& r)
    {
        w.Resize(r.size);
        w.Place(r.origin.x < 0 ? r.origin.x - root.W() : r.origin.x,
                r.origin.y < 0 ? r.origin.y - root.H() : r.origin.y);
        ASSERT_EQ(Rect(w.origin, w.size), r);
    }
};

TEST_F(WidgetDrawTest, DrawsEachRectangleClippedMostRecentFirst)
{
    PaintWidget w(red);
    root.Add(&w);
    w.Shape(2, 1, 10, 6);
    w.dirtyRects.clear();
    w.Redraw(Rect(3, 2, 2, 2));
    w.Redraw(Rect(8, 4, 3, 3));
    screen.update->reported.clear();
    root.reports.clear();

    w.MsgDraw();
    EXPECT_EQ(Screen(), (Rows{
                            "................",
                            "................",
                            "...RR...........",
                            "...RR...........",
                            "........RRR.....",
                            "........RRR.....",
                            "........RRR.....",
                            "................",
                        }));
    // Clips in the widget's coordinates; absolute rectangles reported.
    EXPECT_EQ(ToStrings(w.clips), (Rects{"(6,3 3x3)", "(1,1 2x2)"}));
    EXPECT_EQ(ToStrings(screen.update->reported), (Rects{"(8,4 3x3)", "(3,2 2x2)"}));
    EXPECT_TRUE(w.dirtyRects.empty());
    EXPECT_TRUE(w.Dirty()) << "the dialog clears the flag, not the draw";
    EXPECT_EQ(root.MessagesFrom(&w), std::vector<int>{VNX::MSG_DRAW});
}

TEST_F(WidgetDrawTest, WithoutACanvasNothingIsDrawnButDrawIsReported)
{
    PaintWidget w(red);
    root.Add(&w);
    w.Shape(2, 1, 4, 4);
    VNX::theScreenUpdate = nullptr;
    root.reports.clear();
    w.MsgDraw();
    VNX::theScreenUpdate = screen.update;
    EXPECT_TRUE(w.clips.empty());
    EXPECT_EQ(w.dirtyRects.size(), 1u);
    EXPECT_EQ(root.MessagesFrom(&w), std::vector<int>{VNX::MSG_DRAW});
}

TEST_F(WidgetDrawTest, CornerOffTheCanvasDrawsOnlyTheVisiblePart)
{
    // Left of and above the canvas: the whole-widget entry is not clipped,
    // so the drawing must not reach memory outside the canvas (the end of
    // the row above, or before the bitmap).
    struct Row
    {
        Rect widget;
        Rows expected;
    };
    const Row rows[] = {
        {Rect(-3, 2, 6, 3),
         {"................", "................", "RRR.............", "RRR.............",
          "RRR.............", "................", "................", "................"}},
        {Rect(-2, -2, 5, 4),
         {"RRR.............", "RRR.............", "................", "................",
          "................", "................", "................", "................"}},
        {Rect(12, -3, 10, 5),
         {"............RRRR", "............RRRR", "................", "................",
          "................", "................", "................", "................"}},
        // Wholly off the canvas: nothing at all.
        {Rect(-8, 2, 8, 3),
         {"................", "................", "................", "................",
          "................", "................", "................", "................"}},
    };
    for (const Row& row : rows) {
        screen.Clear(black);
        PaintWidget w(red);
        root.Add(&w);
        PlaceAbsolute(w, row.widget);
        w.MsgDraw();
        EXPECT_EQ(Screen(), row.expected) << ToString(row.widget);
        root.Remove(&w);
    }

    // What the widget draws over is the canvas beneath it (a transition
    // takes it as the old image): a masked widget keeps what was there.
    screen.Clear(red);
    PaintWidget w(red);
    root.Add(&w);
    PlaceAbsolute(w, Rect(-3, 2, 6, 3));
    VNX::ClipBitmap clip = root.GetClipBitmap(&w);
    ASSERT_NE(clip.bitmap, nullptr);
    EXPECT_EQ(clip.bitmap->w, 6);
    EXPECT_EQ(getpixel(clip.bitmap, 3, 0), red);
    EXPECT_EQ(getpixel(clip.bitmap, 5, 2), red);
}

TEST_F(WidgetDrawTest, TransitionStartsAtTheDrawAndStepsEachTick)
{
    // 80 ms at 50 ticks per second: 4 frames, the new look wiping in from
    // the left a quarter of the width per frame.
    PaintWidget w(red);
    root.Add(&w);
    w.Shape(0, 0, 8, 2);
    w.SetAnimationProperties(80, VNX::ANIMATION_WIPE_FROM_LEFT);
    w.Animate();

    w.MsgDraw();
    EXPECT_EQ(Screen()[0], "RR..............");
    EXPECT_FALSE(w.TestFlag(VNX::WidgetFlag::AnimationPending));
    ASSERT_TRUE(w.animator->IsRunning());

    std::vector<std::string> frames;
    for (int tick = 0; tick < 4; ++tick) {
        const bool stepping = w.animator->IsRunning();
        w.MsgTick();
        // Each step redraws the widget through the root; once it has
        // stopped, a tick changes nothing.
        EXPECT_EQ(ToStrings(w.dirtyRects), stepping ? Rects{"(0,0 8x2)"} : Rects{}) << tick;
        root.DrawDirty();
        frames.push_back(Screen()[0]);
    }
    EXPECT_EQ(frames, (Rows{"RRRR............", "RRRRRR..........", "RRRRRRRR........",
                            "RRRRRRRR........"}));
    EXPECT_FALSE(w.animator->IsRunning());
    EXPECT_EQ(w.clips.size(), 2u) << "the new look at the start, then one plain draw";
}

TEST_F(WidgetDrawTest, ArmedWhileRunningDrawsPlainlyUntilTheTransitionEnds)
{
    PaintWidget w(red);
    root.Add(&w);
    w.Shape(0, 0, 8, 1);
    w.SetAnimationProperties(40, VNX::ANIMATION_WIPE_FROM_LEFT);
    w.Animate();
    w.MsgDraw();
    ASSERT_TRUE(w.animator->IsRunning());

    // Armed again while it runs: plain drawing, the transition goes on.
    w.Animate();
    w.color = makecol(0, 0, 255);
    w.Redraw();
    w.MsgDraw();
    EXPECT_EQ(getpixel(screen.Canvas(), 7, 0), w.color);
    EXPECT_TRUE(w.TestFlag(VNX::WidgetFlag::AnimationPending));

    // Once it ends, the next draw starts the new one.
    w.MsgTick();
    ASSERT_FALSE(w.animator->IsRunning());
    w.MsgDraw();
    EXPECT_FALSE(w.TestFlag(VNX::WidgetFlag::AnimationPending));
    EXPECT_TRUE(w.animator->IsRunning());
}

TEST_F(WidgetDrawTest, TransitionOfOneFrameShowsItsLastFrameAtOnce)
{
    PaintWidget w(red);
    root.Add(&w);
    w.Shape(0, 0, 8, 1);
    w.SetAnimationProperties(1, VNX::ANIMATION_WIPE_FROM_LEFT);
    w.Animate();
    w.MsgDraw();
    EXPECT_EQ(Screen()[0], "RRRRRRRR........");
    EXPECT_FALSE(w.animator->IsRunning());
    w.dirtyRects.clear();
    w.MsgTick();
    EXPECT_TRUE(w.dirtyRects.empty()) << "nothing to step";
}

} // namespace
