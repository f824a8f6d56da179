// The tooltip headless, with the built-in skin (Allegro's 8 x 8 font) and a
// pointer the test moves: its tick machine (shown on the resting tick,
// hidden by a press, the automatic hiding, following the pointer), the
// box's size and place near the screen's edges, and its drawing; and, in a
// running root, a click between two polls hiding it.
#include "toolkit/core/tooltip.h"

#include "toolkit/core/animator.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/mouse.h"
#include "toolkit/core/settings.h"
#include "toolkit/core/skin.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/loop_fixtures.h"
#include "tests/support/widget_fixtures.h"

#include <allegro.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
using VNX::Point;
using VNX::Rect;
using VNX::Tooltip;
using VNX::TooltipState;
using VNX::Widget;

namespace {

class TooltipTest : public testing::Test
{
protected:
    TestScreen screen{640, 480};
    BuiltinSkin skin;
    TestMouse mouse{110, 110};
    RecordingDialog root;
    Tooltip& tip = root.defaultTooltip;
    Widget brake, wing, plain;

    void SetUp() override
    {
        VNX::tooltipState = TooltipState::Idle;
        VNX::tooltipDelay = 200;
        VNX::tooltipAutohideDelay = 5000;
        VNX::logicFrameRate = 50;
        root.Add(&tip);
        root.Add(&brake);
        root.Add(&wing);
        root.Add(&plain);
        brake.Shape(100, 100, 50, 20);
        wing.Shape(200, 100, 50, 20);
        plain.Shape(300, 100, 50, 20);
        brake.SetTooltipText("Brake balance");
        wing.SetTooltipText("Rear wing");
        Over(&brake);
    }

    void TearDown() override
    {
        VNX::tooltipState = TooltipState::Idle;
        VNX::tooltipDelay = 200;
        VNX::tooltipAutohideDelay = 5000;
    }

    // The pointer rests on w (the dialog's mouse object).
    void Over(Widget* w) { root.mouseObject = w; }

    void Tick() { root.Broadcast(VNX::MSG_TICK); }

    // Ticks until the tooltip is visible, at most limit times; the number
    // of ticks it took, or -1.
    int TicksUntilShown(int limit)
    {
        for (int i = 1; i <= limit; ++i) {
            Tick();
            if (!tip.Hidden())
                return i;
        }
        return -1;
    }

    int TicksUntilHidden(int limit)
    {
        for (int i = 1; i <= limit; ++i) {
            Tick();
            if (tip.Hidden())
                return i;
        }
        return -1;
    }
};

TEST_F(TooltipTest, ShownOnTheTenthRestingTick)
{
    // The first tick finds the widget; the delay counts the ticks after it
    // in which the pointer stands still.
    EXPECT_EQ(TicksUntilShown(100), 11);
    EXPECT_EQ(VNX::tooltipState, TooltipState::Shown);
    EXPECT_STREQ(tip.text, "Brake balance");
    EXPECT_EQ(root.children.back(), &tip) << "raised above the other children";
    // 13 characters of 8 pixels, a font 8 high; 20 below the pointer.
    EXPECT_EQ(Rect(tip.origin, tip.size), Rect(110, 130, 13 * 8 + 12, 14));
}

TEST_F(TooltipTest, APointerThatKeepsMovingGetsNoTooltip)
{
    for (int i = 0; i < 50; ++i) {
        mouse.MoveTo(110 + i % 2, 110);
        Tick();
    }
    EXPECT_TRUE(tip.Hidden());
    // Resting again starts the count afresh.
    EXPECT_EQ(TicksUntilShown(100), 10);
}

TEST_F(TooltipTest, DelaysOfZero)
{
    VNX::tooltipDelay = 0;
    VNX::tooltipAutohideDelay = 0;
    EXPECT_EQ(TicksUntilShown(5), 2) << "shown on the first tick the pointer rests";
    EXPECT_EQ(TicksUntilHidden(1000), -1) << "no automatic hiding";
    // Leaving for a widget without a text keeps the box as long again as
    // the delay counter holds: one tick here.
    Over(&plain);
    EXPECT_EQ(TicksUntilHidden(5), 2);
}

TEST_F(TooltipTest, AnyButtonDismissesItWithinTheTick)
{
    for (int button : {1, 2, 4}) {
        VNX::tooltipState = TooltipState::Idle;
        tip.target = nullptr;
        mouse.SetButtons(0);
        ASSERT_GT(TicksUntilShown(20), 0) << button;
        mouse.SetButtons(button);
        Tick();
        EXPECT_TRUE(tip.Hidden()) << button;
        EXPECT_EQ(VNX::tooltipState, TooltipState::Idle) << button;
        mouse.SetButtons(0);
        // It does not come back while the pointer stays on that widget.
        EXPECT_EQ(TicksUntilShown(50), -1) << button;
        Over(&wing);
        EXPECT_EQ(TicksUntilShown(20), 11) << button;
        Over(&brake);
        mouse.SetButtons(button);
        Tick();
    }
}

TEST_F(TooltipTest, AutomaticHidingKeepsTheBoxForTheDelayThenDismisses)
{
    // 100 ms: 5 ticks shown, then the 10 ticks of the delay counted down.
    VNX::tooltipAutohideDelay = 100;
    ASSERT_EQ(TicksUntilShown(20), 11);
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_EQ(VNX::tooltipState, TooltipState::Hiding);
    EXPECT_FALSE(tip.Hidden());
    EXPECT_EQ(TicksUntilHidden(20), 10);
    EXPECT_EQ(VNX::tooltipState, TooltipState::Idle);
    EXPECT_EQ(TicksUntilShown(100), -1) << "not again on the same widget";
}

TEST_F(TooltipTest, FollowsThePointerToAnotherTextAtOnce)
{
    ASSERT_EQ(TicksUntilShown(20), 11);
    mouse.MoveTo(210, 105);
    Over(&wing);
    Tick();
    EXPECT_FALSE(tip.Hidden());
    EXPECT_STREQ(tip.text, "Rear wing");
    EXPECT_EQ(Point(tip.X(), tip.Y()), Point(210, 125));
    EXPECT_EQ(tip.W(), 9 * 8 + 12);

    // A widget inside a dialog with a text shows the dialog's.
    VNX::Dialog group;
    Widget inside;
    root.Add(&group);
    group.Add(&inside);
    group.SetTooltipText("Suspension");
    root.mouseObject = &group;
    group.mouseObject = &inside;
    Tick();
    EXPECT_STREQ(tip.text, "Suspension");

    // Leaving for a widget without a text starts the hiding.
    root.mouseObject = &plain;
    Tick();
    EXPECT_EQ(VNX::tooltipState, TooltipState::Hiding);
    EXPECT_FALSE(tip.Hidden());
}

TEST_F(TooltipTest, PlacedWithinTheScreenNearItsEdges)
{
    struct Row
    {
        Point pointer;
        Point box;
    };
    // The box is 116 x 14 on a 640 x 480 screen.
    const Row rows[] = {
        {{110, 110}, {110, 130}},          {{600, 110}, {640 - 116, 130}},
        {{524, 110}, {524, 130}},          {{525, 110}, {640 - 116, 130}},
        {{110, 470}, {110, 470 - 14 - 8}}, {{630, 470}, {640 - 116, 470 - 14 - 8}},
    };
    for (const Row& row : rows) {
        tip.lastMousePos = row.pointer;
        tip.SetText("Brake balance");
        tip.UpdateGeometry();
        EXPECT_EQ(Point(tip.X(), tip.Y()), row.box) << row.pointer.x << "," << row.pointer.y;
    }
}

TEST_F(TooltipTest, PlacedInAbsoluteCoordinatesInsideAnOffsetDialog)
{
    // The tooltip of a dialog away from (0, 0): the edges are the screen's,
    // the box's position the dialog's.
    VNX::Dialog popup;
    root.Add(&popup);
    popup.Shape(300, 200, 300, 250);
    Tooltip& inner = popup.defaultTooltip;
    popup.Add(&inner);
    struct Row
    {
        Point pointer;
        Point absolute;
    };
    const Row rows[] = {
        {{350, 250}, {350, 270}},
        {{630, 250}, {640 - 116, 270}},
        {{400, 470}, {400, 470 - 14 - 8}},
        // Left of and above the dialog's origin: kept at its corner, not
        // counted from its far edges.
        {{100, 50}, {300, 200}},
    };
    for (const Row& row : rows) {
        inner.lastMousePos = row.pointer;
        inner.SetText("Brake balance");
        inner.UpdateGeometry();
        EXPECT_EQ(Point(inner.X(), inner.Y()), row.absolute)
            << row.pointer.x << "," << row.pointer.y;
        EXPECT_GE(inner.GetRelativePosition().x, 0);
        EXPECT_GE(inner.GetRelativePosition().y, 0);
    }
}

TEST_F(TooltipTest, LongTextsWrapIntoANarrowerBox)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += i ? " word" : "word";
    tip.SetText(text.c_str());
    tip.FitToText();
    // 1604 pixels wide in one line: halved to 802 (3 lines), 401 (5), 200
    // (10 lines of 8 pixels), where the box is no more than 4 times as wide
    // as high.
    EXPECT_EQ(tip.W(), 200);
    EXPECT_EQ(tip.H(), 86);

    tip.SetText("Short");
    tip.FitToText();
    EXPECT_EQ(VNX::Size(tip.W(), tip.H()), VNX::Size(5 * 8 + 12, 14));
}

TEST_F(TooltipTest, TakesTheSkinsColoursWhereUnset)
{
    VNX::Skin& s = *skin.skin;
    s.tooltipBackColor = makecol(1, 2, 3);
    s.tooltipBorderColor = makecol(4, 5, 6);
    s.tooltipAnimationType = VNX::ANIMATION_WIPE_FROM_TOP;
    s.tooltipAnimationLength = 120;
    s.styleColor[VNX::STYLE_TOOLTIP][1] = makecol(7, 8, 9);

    Tooltip fresh;
    fresh.SetFontColor(makecol(10, 11, 12), -1, VNX::STATE_NORMAL);
    fresh.MsgInitSkin();
    EXPECT_EQ(fresh.backColor.value, makecol(1, 2, 3));
    EXPECT_EQ(fresh.borderColor.value, makecol(4, 5, 6));
    EXPECT_EQ(fresh.GetFontColor(VNX::STATE_NORMAL).value, makecol(10, 11, 12)) << "kept";
    EXPECT_EQ(fresh.GetFontColor(1).value, makecol(7, 8, 9));
    EXPECT_EQ(fresh.animationType, VNX::ANIMATION_WIPE_FROM_TOP);
    EXPECT_EQ(fresh.animationLength, 120);
    EXPECT_FALSE(fresh.TestFlag(VNX::WidgetFlag::SkinChanged));

    Tooltip chosen;
    chosen.SetBackColor(makecol(50, 50, 50));
    chosen.MsgInitSkin();
    EXPECT_EQ(chosen.backColor.value, makecol(50, 50, 50)) << "a colour set by hand stays";
}

TEST_F(TooltipTest, NeverTheMouseObject)
{
    root.reports.clear();
    EXPECT_EQ(tip.SendMessage(VNX::MSG_WANTMOUSE), 0);
    EXPECT_EQ(root.MessagesFrom(&tip), std::vector<int>{VNX::MSG_WANTMOUSE});
}

TEST_F(TooltipTest, WatchesNothingOutsideARun)
{
    Tooltip loose;
    for (int i = 0; i < 30; ++i)
        loose.MsgTick();
    EXPECT_TRUE(loose.target == nullptr);
    delete VNX::theMouse;
    VNX::theMouse = nullptr;
    mouse.mouse = nullptr;
    for (int i = 0; i < 30; ++i)
        Tick();
    EXPECT_TRUE(tip.Hidden());
    EXPECT_EQ(VNX::tooltipState, TooltipState::Idle);
}

TEST(TooltipDraw, FilledFramedBoxWithCentredText)
{
    TestScreen screen(64, 24);
    BuiltinSkin skin;
    RecordingDialog root;
    Tooltip& tip = root.defaultTooltip;
    root.Add(&tip);
    tip.MsgInitSkin();
    tip.SetText("Hi");
    tip.Shape(4, 2, 40, 16);
    tip.Unhide();
    root.DrawDirty();
    BITMAP* c = screen.Canvas();
    EXPECT_EQ(getpixel(c, 4, 2), tip.borderColor.value);
    EXPECT_EQ(getpixel(c, 43, 17), tip.borderColor.value);
    EXPECT_EQ(getpixel(c, 5, 3), tip.backColor.value);
    EXPECT_EQ(getpixel(c, 44, 18), 0) << "nothing beyond the box";
    // Two glyphs of 8 x 8 centred: columns 12-27, rows 4-11 of the box.
    int text = 0;
    for (int y = 2; y < 18; ++y)
        for (int x = 4; x < 44; ++x)
            if (getpixel(c, x, y) == tip.GetFontColor(0).value) {
                ++text;
                EXPECT_TRUE(x >= 4 + 12 && x < 4 + 28 && y >= 2 + 4 && y < 2 + 12) << x << "," << y;
            }
    EXPECT_GT(text, 0);
}

// In a running root: a click whose press and release both fall between two
// polls is a press as well, and the box goes at that tick.
TEST(TooltipLoop, AClickBetweenTwoPollsDismissesIt)
{
    looptest::LoopRun run;
    BuiltinSkin skin;
    VNX::tooltipState = TooltipState::Idle;
    VNX::tooltipDelay = 200;
    VNX::tooltipAutohideDelay = 0;
    VNX::Dialog root;
    Widget brake;
    brake.Shape(100, 100, 50, 20);
    brake.SetTooltipText("Brake balance");
    root.Add(&brake);
    run.input.MoveMouse(110, 110);
    bool shownBefore = false, hiddenAfter = false;
    run.script = [&](int tick) {
        if (tick == 20) {
            shownBefore = !root.defaultTooltip.Hidden();
            run.input.SetButtons(1);
            run.input.SetButtons(0);
        }
        if (tick == 21) {
            hiddenAfter = root.defaultTooltip.Hidden();
            root.Close();
        }
    };
    run.Execute(root);
    VNX::tooltipState = TooltipState::Idle;
    VNX::tooltipAutohideDelay = 5000;
    EXPECT_TRUE(shownBefore);
    EXPECT_TRUE(hiddenAfter);
}

} // namespace
