// The slider headless: its fixed thickness, the frame drawn per state and
// the grip's place, the keys with their steps and page steps, the wheel,
// and which changes are reported as MSG_SCROLL.
#include "toolkit/platform/input.h"
#include "toolkit/widgets/slider.h"

#include "toolkit/core/skin.h"

#include "tests/support/scripted_input.h"
#include "tests/support/slider_fixture.h"
#include "tests/support/widget_canvas.h"

#include <allegro.h>

#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
using VNX::Slider;
namespace Orientation = VNX::Orientation;
namespace WF = VNX::WidgetFlag;

namespace {

TEST_F(SliderTest, ThicknessFollowsTheSkin)
{
    Slider fresh;
    EXPECT_EQ(fresh.GetOrientation(), Orientation::Vertical);
    EXPECT_EQ(fresh.GetMin(), 0.0);
    EXPECT_EQ(fresh.GetMax(), 100.0);
    EXPECT_EQ(fresh.GetPosition(), 0.0);
    EXPECT_EQ(fresh.GetIncrement(), 1.0);
    EXPECT_TRUE(fresh.MsgWantFocus());

    slider.Setup(10, 20, 100, 40, 0, 0, 0, 40, 30, Orientation::Horizontal);
    EXPECT_EQ(slider.W(), 100);
    EXPECT_EQ(slider.H(), 22);
    EXPECT_EQ(slider.backBitmap, VNX::HSLIDER_BACK);
    EXPECT_EQ(slider.gripBitmap, VNX::HSLIDER_GRIP);

    // A later resize is undone when it is delivered.
    slider.SetH(40);
    slider.MsgResize();
    EXPECT_EQ(slider.H(), 22);
    EXPECT_EQ(slider.W(), 100);

    slider.SetOrientation(Orientation::Vertical);
    EXPECT_EQ(slider.backBitmap, VNX::VSLIDER_BACK);
    EXPECT_EQ(slider.W(), 22);
    slider.SetW(5);
    slider.SetH(77);
    slider.MsgResize();
    EXPECT_EQ(slider.W(), 22);
    EXPECT_EQ(slider.H(), 77);

    // The skin set-up chooses the bitmaps again and fills the unset sounds.
    slider.SetBitmaps(VNX::BUTTON, VNX::BUTTON);
    slider.SetSample(5, VNX::SAMPLE_SCROLL);
    slider.MsgInitSkin();
    EXPECT_EQ(slider.backBitmap, VNX::VSLIDER_BACK);
    EXPECT_EQ(slider.gripBitmap, VNX::VSLIDER_GRIP);
    EXPECT_EQ(slider.GetSampleIndex(VNX::SAMPLE_GOTFOCUS), VNX::SAMPLE_GOTFOCUS);
    EXPECT_EQ(slider.GetSampleIndex(VNX::SAMPLE_LOSTFOCUS), VNX::SAMPLE_LOSTFOCUS);
    EXPECT_EQ(slider.GetSampleIndex(VNX::SAMPLE_SCROLL), 5);
}

TEST_F(SliderTest, SetupClampsThePositionToTheNewRange)
{
    Make(10, 50, 70);
    EXPECT_EQ(slider.GetPosition(), 50.0);
    Make(10, 50, -3);
    EXPECT_EQ(slider.GetPosition(), 10.0);
}

// The grip frame for each state, and where the grip sits.
TEST_F(SliderTest, DrawsTheGripOfTheStateAtThePosition)
{
    VNX::Bitmap& grip = skin.skin->GetBitmap(VNX::HSLIDER_GRIP);
    const int gw = 11, gh = 22;
    ASSERT_EQ(grip.bmp->w, gw);
    ASSERT_EQ(grip.bmp->h, 4 * gh);
    // The grip's centre pixel in frame k.
    auto gripColour = [&](int k) { return getpixel(grip.bmp, gw / 2, k * gh + gh / 2); };
    ASSERT_NE(gripColour(VNX::STATE_NORMAL), gripColour(VNX::STATE_SELECTED));
    ASSERT_NE(gripColour(VNX::STATE_NORMAL), gripColour(VNX::STATE_DISABLED));

    struct Row
    {
        int position, flags, state, gripX;
    };
    // Range 10..50 over 57 pixels of travel: 30 -> (int)(20 * 57 / 40).
    const Row rows[] = {
        {10, 0, VNX::STATE_NORMAL, 0},
        {50, 0, VNX::STATE_NORMAL, 57},
        {30, 0, VNX::STATE_NORMAL, 28},
        {30, WF::Selected, VNX::STATE_SELECTED, 28},
        {30, WF::Disabled | WF::Selected, VNX::STATE_DISABLED, 28},
        {30, WF::GotFocus, VNX::STATE_FOCUS, 28},
    };
    for (const Row& row : rows) {
        Make(10, 50, row.position);
        slider.ClearFlag(WF::Selected | WF::Disabled | WF::GotFocus);
        slider.SetFlag(row.flags);
        WidgetCanvas c(slider);
        EXPECT_EQ(c.At(row.gripX + gw / 2, 11), gripColour(row.state))
            << row.position << " flags " << row.flags;
    }

    // Focused with the built-in skin's dotted rectangle.
    ASSERT_TRUE(skin.skin->dottedRect);
    Make(10, 50, 50);
    slider.SetFlag(WF::GotFocus);
    WidgetCanvas focused(slider);
    EXPECT_EQ(focused.At(0, 0), skin.skin->color[VNX::COLOR_FONTFACE].value);
}

TEST_F(SliderTest, VerticalHasItsUpperEndAtTheTop)
{
    VNX::Bitmap& grip = skin.skin->GetBitmap(VNX::VSLIDER_GRIP);
    const int gw = 22, gh = 11;
    int normal = getpixel(grip.bmp, gw / 2, gh / 2);
    for (int position : {0, 40, 20}) {
        Make(0, 40, position, 91, Orientation::Vertical);
        ASSERT_EQ(slider.W(), 22);
        WidgetCanvas c(slider);
        // 80 pixels of travel; the top is the upper end.
        int y = (40 - position) * 80 / 40;
        EXPECT_EQ(c.At(gw / 2, y + gh / 2), normal) << position;
        EXPECT_EQ(slider.GripOffset(false), y);
    }
}

// A range changed under the position leaves the position outside it until
// the next user change; the grip stays on the track meanwhile.
TEST_F(SliderTest, PositionOutsideANewRangeKeepsTheGripOnTheTrack)
{
    VNX::Bitmap& grip = skin.skin->GetBitmap(VNX::HSLIDER_GRIP);
    const int gw = 11;
    const int normal = getpixel(grip.bmp, gw / 2, 11);
    Make(0, 100, 50);
    slider.SetRange(10, 20);
    EXPECT_EQ(slider.GetPosition(), 50.0);
    EXPECT_EQ(slider.GripOffset(true), WING_LENGTH - gw);
    WidgetCanvas c(slider);
    EXPECT_EQ(c.At(WING_LENGTH - gw + gw / 2, 11), normal);

    EXPECT_TRUE(slider.MsgChar(KEY_LEFT << 8));
    EXPECT_EQ(slider.GetPosition(), 20.0);
    EXPECT_EQ(Scrolls(), std::vector<int>{20});
}

TEST_F(SliderTest, KeysStepPageAndStopAtTheEnds)
{
    const int H = Orientation::Horizontal, V = Orientation::Vertical;
    struct Row
    {
        int orientation, min, max, position, scancode, shifts;
        bool consumed;
        int after;
    };
    const Row rows[] = {
        // The wing sliders: 0..40, page 10.
        {H, 0, 40, 20, KEY_RIGHT, 0, true, 21},
        {H, 0, 40, 20, KEY_LEFT, 0, true, 19},
        {H, 0, 40, 20, KEY_RIGHT, KB_SHIFT_FLAG, true, 30},
        {H, 0, 40, 20, KEY_LEFT, KB_SHIFT_FLAG, true, 10},
        {H, 0, 40, 35, KEY_RIGHT, KB_SHIFT_FLAG, true, 40},
        {H, 0, 40, 40, KEY_RIGHT, 0, true, 40},
        {H, 0, 40, 40, KEY_END, 0, true, 40},
        {H, 0, 40, 17, KEY_HOME, 0, true, 0},
        {H, 0, 40, 17, KEY_END, 0, true, 40},
        {H, 0, 40, 0, KEY_LEFT, 0, true, 0},
        // Page steps: a quarter of the range, 1 to 16.
        {H, 0, 25, 0, KEY_PGUP, 0, true, 6},
        {H, 0, 90, 0, KEY_PGUP, 0, true, 16},
        {H, 0, 90, 50, KEY_PGDN, 0, true, 34},
        {H, 0, 3, 0, KEY_PGUP, 0, true, 1},
        {H, 0, 3, 1, KEY_RIGHT, KB_SHIFT_FLAG, true, 2},
        {H, 10, 50, 12, KEY_PGDN, 0, true, 10},
        // Across the axis the arrows stay with the dialog.
        {H, 0, 40, 20, KEY_UP, 0, false, 20},
        {H, 0, 40, 20, KEY_DOWN, 0, false, 20},
        {V, 0, 40, 20, KEY_UP, 0, true, 21},
        {V, 0, 40, 20, KEY_DOWN, KB_SHIFT_FLAG, true, 10},
        {V, 0, 40, 20, KEY_LEFT, 0, false, 20},
        {V, 0, 40, 20, KEY_RIGHT, 0, false, 20},
        {V, 0, 40, 20, KEY_PGUP, 0, true, 30},
        {H, 0, 40, 20, KEY_A, 0, false, 20},
    };
    for (const Row& row : rows) {
        Make(row.min, row.max, row.position, WING_LENGTH, row.orientation);
        // The live state says the opposite of the state the key was queued
        // with, which is the one that counts.
        key_shifts = row.shifts ^ KB_SHIFT_FLAG;
        int key = row.scancode * 256 + (row.scancode == KEY_A ? 'a' : 0);
        bool consumed;
        {
            VNX::KeyShiftsScope queued(row.shifts);
            consumed = slider.MsgChar(key);
        }
        key_shifts = 0;
        std::vector<int> expected;
        if (row.after != row.position)
            expected.push_back(row.after);
        EXPECT_EQ(consumed, row.consumed) << "row with scancode " << row.scancode;
        EXPECT_EQ(Position(), row.after) << "scancode " << row.scancode << " at " << row.position;
        EXPECT_EQ(Scrolls(), expected) << "scancode " << row.scancode << " at " << row.position;
        // The key is offered to the parent first, handled or not.
        ASSERT_FALSE(root.reports.empty());
        EXPECT_EQ(root.reports[0].msg, VNX::MSG_CHAR);
        EXPECT_EQ(root.reports[0].a, key);
    }
}

// An arrow held with a fast key repeat fills the queue faster than the
// ticks take it, and the slider must stop when it is let go: a key it takes
// drops the rest, which ends the poll's keys. A key the slider does not
// take leaves the queue alone: the key behind it still arrives.
TEST_F(SliderTest, KeyItTakesDropsTheKeysTypedAhead)
{
    inputtest::ScriptedInput input;
    Make(0, 40, 20);
    root.focus = &slider;
    for (int i = 0; i < 3; ++i)
        input.Key(0, KEY_RIGHT);
    root.PollKeyboard();
    EXPECT_EQ(Position(), 21);
    EXPECT_TRUE(input.keys.empty());
    root.PollKeyboard();
    EXPECT_EQ(Scrolls(), std::vector<int>{21});

    input.Key(0, KEY_UP);
    input.Key(0, KEY_RIGHT);
    input.Key(0, KEY_RIGHT);
    root.PollKeyboard();
    EXPECT_EQ(Position(), 22);
    EXPECT_EQ(input.keyClears, 2);
    EXPECT_TRUE(input.keys.empty());
}

TEST_F(SliderTest, WheelMovesByTheTurnAndReportsOnlyChanges)
{
    const int H = Orientation::Horizontal, V = Orientation::Vertical;
    struct Row
    {
        int orientation, position, dz, after;
    };
    const Row rows[] = {
        {H, 20, 1, 21}, {H, 20, -3, 17}, {V, 20, 1, 19}, {V, 20, -2, 22},
        {H, 40, 1, 40}, {H, 38, 5, 40},  {V, 0, 1, 0},   {V, 1, 5, 0},
    };
    for (const Row& row : rows) {
        Make(0, 40, row.position, WING_LENGTH, row.orientation);
        slider.MsgWheel(row.dz);
        std::vector<int> expected;
        if (row.after != row.position)
            expected.push_back(row.after);
        EXPECT_EQ(Position(), row.after) << row.position << " turned " << row.dz;
        EXPECT_EQ(Scrolls(), expected) << row.position << " turned " << row.dz;
        ASSERT_FALSE(root.reports.empty());
        EXPECT_EQ(root.reports[0].msg, VNX::MSG_WHEEL);
        EXPECT_EQ(root.reports[0].a, row.dz);
    }
}

// Program calls never report; the user's changes report once each, with
// the whole-number position.
TEST_F(SliderTest, OnlyUserChangesAreReported)
{
    Make(0, 40, 20);
    slider.SetPosition(25);
    slider.SetRange(0, 30);
    slider.ScrollObject::SetPosition(12.5);
    slider.Increment();
    slider.Decrement();
    slider.Setup(SLIDER_X, SLIDER_Y, WING_LENGTH, 22, 0, 0, 0, 40, 33, Orientation::Horizontal);
    slider.SetOrientation(Orientation::Horizontal);
    EXPECT_TRUE(Scrolls().empty());
    EXPECT_EQ(Position(), 33);

    slider.MsgChar(KEY_RIGHT << 8);
    slider.MsgWheel(2);
    slider.MsgChar(KEY_HOME << 8);
    PressAt(WING_LENGTH - 1, 11);
    Release();
    EXPECT_EQ(Scrolls(), (std::vector<int>{34, 36, 0, 40}));
}

} // namespace
