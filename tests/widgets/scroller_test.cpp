// The scroller headless: the layout of its parts, the grip's length and
// place for the counts, the clamping of the position into a shrunk range,
// the drawing of every state, and the compound widget it is built on
// (focus, Tab, shortcuts).
#include "toolkit/widgets/scroller.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/skin.h"

#include "tests/support/scroller_fixture.h"
#include "tests/support/widget_canvas.h"
#include "tests/support/widgetset_fixtures.h"

#include <allegro.h>

#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
using widgetsettest::DifferingPixels;
namespace Orientation = VNX::Orientation;
namespace WF = VNX::WidgetFlag;

namespace {

// Gives the place relative to the parent and the size as one string, such as "0,16 16x68", so a
// single comparison covers four numbers and a failure prints all of them. Being relative, the
// strings do not depend on X0 and Y0.
std::string Shape(const VNX::Widget& w)
{
    VNX::Point p = w.GetRelativePosition();
    return std::to_string(p.x) + "," + std::to_string(p.y) + " " + std::to_string(w.W()) + "x" +
           std::to_string(w.H());
}

TEST_F(ScrollerTest, LaysOutItsPartsAlongEitherAxis)
{
    Make(40, 10, 0, 100, Orientation::Vertical);
    // The width follows the track bitmap whatever the owner gave.
    scroller.Setup(X0, Y0, 30, 100, 0, 0, 40, 10, 0, Orientation::Vertical);
    EXPECT_EQ(scroller.W(), 16);
    EXPECT_EQ(Shape(scroller.decrementArrow), "0,0 16x16");
    // The arrows take 16 pixels at each end, so the track gets 100 - 2 * 16 = 68, starting right
    // after the decrement arrow.
    EXPECT_EQ(Shape(scroller.back), "0,16 16x68");
    EXPECT_EQ(Shape(scroller.incrementArrow), "0,84 16x16");
    // 10 of 40 entries are visible, so the grip is a quarter of the track: 68 * 0.25 = 17.
    EXPECT_EQ(Shape(scroller.grip), "0,16 16x17");
    EXPECT_EQ(scroller.decrementArrow.GetBitmapIndex(), VNX::SCROLL_UP);
    EXPECT_EQ(scroller.incrementArrow.GetBitmapIndex(), VNX::SCROLL_DOWN);
    EXPECT_EQ(scroller.grip.GetBitmapIndex(), VNX::SCROLL_VGRIP);
    EXPECT_EQ(scroller.back.GetBitmapIndex(), VNX::SCROLL_VBACK);
    EXPECT_EQ(scroller.grip.overlayBitmap, VNX::SCROLL_VGRIPOVERLAY);

    // The same scroller is set up again along the other axis, so a bitmap index, an orientation or
    // a size left from the vertical layout would show up below.
    scroller.Setup(X0, Y0, 120, 40, 0, 0, 40, 10, 0, Orientation::Horizontal);
    EXPECT_EQ(scroller.H(), 16);
    EXPECT_EQ(scroller.GetOrientation(), Orientation::Horizontal);
    EXPECT_EQ(scroller.back.orientation, Orientation::Horizontal);
    EXPECT_EQ(Shape(scroller.decrementArrow), "0,0 16x16");
    EXPECT_EQ(Shape(scroller.back), "16,0 88x16");
    EXPECT_EQ(Shape(scroller.incrementArrow), "104,0 16x16");
    // (int)(88 * 0.25) = 22.
    EXPECT_EQ(Shape(scroller.grip), "16,0 22x16");
    EXPECT_EQ(scroller.decrementArrow.GetBitmapIndex(), VNX::SCROLL_LEFT);
    EXPECT_EQ(scroller.incrementArrow.GetBitmapIndex(), VNX::SCROLL_RIGHT);
    EXPECT_EQ(scroller.grip.GetBitmapIndex(), VNX::SCROLL_HGRIP);
    EXPECT_EQ(scroller.back.GetBitmapIndex(), VNX::SCROLL_HBACK);
    EXPECT_EQ(scroller.grip.overlayBitmap, VNX::SCROLL_HGRIPOVERLAY);
    // Absolute places follow the scroller's.
    EXPECT_EQ(scroller.incrementArrow.X(), X0 + 104);
    EXPECT_EQ(scroller.grip.Y(), Y0);
}

// One row: the scroller's length and counts, then what they must give. The grip's places are
// measured along the axis from the scroller's own start, so 16 means right behind the decrement
// arrow.
struct GeometryCase
{
    int length, total, visible;
    // The range's upper end is total - visible but never below 0: 40 and 10 give 30, 5 and 10 give
    // 0.
    int max, gripLength, gripAtStart, gripAtEnd;
};

// Vertical, built-in skin: arrows 16 long, so the track is length - 32.
TEST_F(ScrollerTest, GripLengthAndPlaceFollowTheCounts)
{
    // The grip is track * visible / total cut to a whole number, raised to at least 10 and then
    // held to the track. For 100, 12, 10 that is 68 * 10 / 12 = 56, which leaves 12 pixels of
    // travel and an end place of 16 + 12 = 28. For 100, 1000, 10 the share is below one pixel, so
    // the grip is 10 and ends at 16 + 58 = 74. For length 38 the track is only 6, and that limit
    // wins over the shortest grip.
    const GeometryCase cases[] = {
        // 68 * 0.25 = 17; 16 + 51 at the end.
        {100, 40, 10, 30, 17, 16, 67},
        // The shortest grip.
        {100, 1000, 10, 990, 10, 16, 74},
        {100, 12, 10, 2, 56, 16, 28},
        // Everything fits or nothing is there: the grip fills the track.
        {100, 10, 10, 0, 68, 16, 16},
        {100, 5, 10, 0, 68, 16, 16},
        {100, 0, 0, 0, 68, 16, 16},
        // Tracks shorter than the shortest grip (a list box 30 high): the
        // grip never leaves the track, never covers the decrement arrow.
        {20, 40, 10, 30, 0, 16, 16},
        {30, 40, 10, 30, 0, 16, 16},
        {32, 40, 10, 30, 0, 16, 16},
        {38, 40, 10, 30, 6, 16, 16},
        {42, 40, 10, 30, 10, 16, 16},
        {50, 40, 10, 30, 10, 16, 24},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " px, " + std::to_string(c.total) + " of " +
                     std::to_string(c.visible));
        Make(c.total, c.visible, 0, c.length);
        EXPECT_EQ(scroller.GetMin(), 0.0);
        EXPECT_EQ(scroller.GetMax(), c.max);
        EXPECT_EQ(scroller.GetPageSize(), c.visible);
        EXPECT_EQ(scroller.grip.H(), c.gripLength);
        EXPECT_EQ(GripAlong(), c.gripAtStart);
        // At the upper end of the range the grip has used up its travel and touches the increment
        // arrow, if the track has room for it.
        scroller.SetPosition(c.max);
        EXPECT_EQ(GripAlong(), c.gripAtEnd);
        EXPECT_GE(GripAlong(), ARROW);
        // The grip must end before the increment arrow starts. At length 20 that arrow would start
        // at 4, ahead of the decrement arrow's end, so the limit falls back to ARROW and only a
        // grip of length 0 at 16 passes.
        EXPECT_LE(GripAlong() + scroller.grip.H(),
                  c.length - ARROW > ARROW ? c.length - ARROW : ARROW);
        // Other messages may have reached the root; only scroll reports are ruled out, since the
        // position was set by the program and not by the user.
        EXPECT_TRUE(root.reports.empty() || Scrolls().empty());
    }
}

TEST_F(ScrollerTest, ShrunkRangeClampsThePosition)
{
    // The set-up's position is clamped to the range, not to the total.
    Make(40, 10, 35);
    // 35 is a valid entry of 40, but the last position that still fills the view is 40 - 10 = 30.
    EXPECT_EQ(Position(), 30);
    EXPECT_EQ(GripAlong(), 67);
    scroller.decrementArrow.SendMessage(VNX::MSG_START);
    // The arrow's activation is handed over directly, with no mouse involved. The step must start
    // from the clamped 30 and report 29; counting from the requested 35 would give 34.
    scroller.HandleEvent(&scroller.decrementArrow, VNX::MSG_ACTIVATE, 0, 0);
    EXPECT_EQ(Scrolls(), std::vector<int>{29});

    // A list that loses entries.
    scroller.SetPosition(30);
    scroller.SetCounts(20, 10);
    EXPECT_EQ(Position(), 10);
    EXPECT_EQ(scroller.GetMax(), 10.0);
    // With 10 of 20 visible the grip is 34 long, which leaves 68 - 34 = 34 pixels of travel, all
    // used at position 10.
    EXPECT_EQ(GripAlong(), 16 + 34);
    scroller.SetCounts(5, 10);
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(GripAlong(), 16);
    // Drops the report of 29 from the arrow step, so that the check below sees only what
    // SetPosition causes.
    root.reports.clear();
    scroller.SetPosition(7);
    EXPECT_EQ(Position(), 0);
    EXPECT_TRUE(Scrolls().empty());
}

TEST_F(ScrollerTest, SkinSetUpQuietsTheArrowsAndMakesThemRepeat)
{
    Make(40, 10, 0);
    for (VNX::ArrowButton* a : {&scroller.decrementArrow, &scroller.incrementArrow}) {
        // The arrows have no activation sample of their own, while the scroller itself carries a
        // scroll sample, checked below.
        EXPECT_EQ(a->GetSampleIndex(VNX::SAMPLE_ACTIVATE), -1);
        EXPECT_TRUE(a->TestFlag(WF::AutoRepeat | WF::AutoSize));
        EXPECT_FALSE(a->MsgWantTab());
    }
    EXPECT_EQ(scroller.GetSampleIndex(VNX::SAMPLE_SCROLL), 6);
    EXPECT_FALSE(scroller.MsgWantTab());
    EXPECT_FALSE(scroller.grip.MsgWantTab());
    // The scroller accepts the focus although neither it nor its arrows and grip ask for the Tab
    // key, which is thus left for moving between widgets.
    EXPECT_TRUE(scroller.MsgWantFocus());
}

TEST_F(ScrollerTest, SkinWithoutPartBitmapsLeavesTheGeometry)
{
    // A first layout with the complete skin provides the geometry that the second set-up must
    // leave alone.
    Make(40, 10, 0);
    VNX::Skin bare("default");
    for (int index : {VNX::SCROLL_VBACK, VNX::SCROLL_UP, VNX::SCROLL_DOWN})
        bare.SetBitmap(VNX::Bitmap(), static_cast<unsigned>(index), false);
    scroller.SetSkin(&bare);
    // Length and counts all differ from the first set-up, so anything worked out again would be
    // noticed: the track would be 168 long, the page size 20.
    scroller.Setup(X0, Y0, 30, 200, 0, 0, 100, 20, 50, Orientation::Vertical);
    // No track: no layout; no arrows: grip, page size and place stay.
    EXPECT_EQ(scroller.W(), 30);
    EXPECT_EQ(Shape(scroller.back), "0,16 16x68");
    EXPECT_EQ(Shape(scroller.grip), "0,16 16x17");
    EXPECT_EQ(scroller.GetPageSize(), 10);
    // The range is set all the same.
    EXPECT_EQ(scroller.GetMax(), 80.0);
    EXPECT_EQ(Position(), 50);
    // Detaches the scroller from the local skin, which is destroyed at the end of this test while
    // the scroller lives on in the fixture.
    scroller.SetSkin(nullptr);
}

// Each part copies the frame of its state; the grip adds its overlay's frame
// in the middle.
TEST_F(ScrollerTest, DrawsTheFrameOfEveryState)
{
    Make(40, 10, 0, 100);
    BITMAP* track = skin.skin->GetBitmap(VNX::SCROLL_VBACK).bmp;
    BITMAP* gripBmp = skin.skin->GetBitmap(VNX::SCROLL_VGRIP).bmp;
    BITMAP* overlay = skin.skin->GetBitmap(VNX::SCROLL_VGRIPOVERLAY).bmp;
    ASSERT_TRUE(track && gripBmp && overlay);
    scroller.grip.SetH(12); // one grip frame's height
    struct StateCase
    {
        int state;
        int set;
    };
    // Disabled is combined with Selected to show that the disabled frame wins when both flags are
    // set.
    const StateCase states[] = {{VNX::STATE_NORMAL, 0},
                                {VNX::STATE_SELECTED, WF::Selected},
                                {VNX::STATE_DISABLED, WF::Disabled | WF::Selected},
                                {VNX::STATE_FOCUS, WF::GotFocus}};
    for (const StateCase& c : states) {
        SCOPED_TRACE(c.state);
        // SetFlag only adds flags, so those of the previous row have to go first or they would mix
        // into this row's state.
        for (VNX::Widget* w :
             {static_cast<VNX::Widget*>(&scroller.back), static_cast<VNX::Widget*>(&scroller.grip)})
            w->ClearFlag(WF::Selected | WF::Disabled | WF::GotFocus);
        scroller.back.SetFlag(c.set);
        scroller.grip.SetFlag(c.set);
        {
            // The track is 16 x 68: four 16-pixel rows of its frame, tiled.
            WidgetCanvas canvas(scroller.back);
            // The frames are stacked, 16 rows each, so the frame of state k starts at row k * 16
            // of the bitmap.
            EXPECT_EQ(DifferingPixels(canvas.bmp, 0, 0, track, 0, c.state * 16, 16, 16), 0);
            // The canvas has a margin around the widget; paint found there means that the tiling
            // ran past the right or the lower edge.
            EXPECT_FALSE(canvas.PaintedInColumns(16, 16 + WidgetCanvas::MARGIN - 1));
            EXPECT_FALSE(canvas.PaintedInRows(68, 68 + WidgetCanvas::MARGIN - 1));
        }
        {
            WidgetCanvas canvas(scroller.grip);
            // Overlay frames are 16 x 16, more than the 12-pixel grip: none.
            EXPECT_EQ(DifferingPixels(canvas.bmp, 0, 0, gripBmp, 0, c.state * 12, 16, 12), 0);
        }
        // Now the grip is longer than the 16-pixel overlay frame, so the overlay has to appear.
        scroller.grip.SetH(40);
        {
            WidgetCanvas canvas(scroller.grip);
            // The overlay frame lies centred: (16 - 16) / 2, (40 - 16) / 2.
            BITMAP* expect = create_bitmap(16, 40);
            // Masked blits skip transparent pixels, so the expected picture needs the canvas's own
            // background or those pixels would count as differences.
            clear_to_color(expect, canvas.background);
            VNX::Bitmap e(expect);
            skin.skin->GetBitmap(VNX::SCROLL_VGRIP)
                .MaskedTiledBlit(e, 0, c.state, 0, 0, 16, 40, 1, 4);
            masked_blit(overlay, expect, 0, c.state * 16, 0, 12, 16, 16);
            EXPECT_EQ(DifferingPixels(canvas.bmp, 0, 0, expect, 0, 0, 16, 40), 0);
            // Guards the comparison above: if the overlay looked like the grip frame beneath it, a
            // grip drawn without its overlay could pass unnoticed.
            EXPECT_GT(DifferingPixels(overlay, 0, c.state * 16, gripBmp, 0, c.state * 12, 16, 12),
                      0);
            destroy_bitmap(expect);
        }
        // Back to one frame's height, which the first grip check of the next state relies on.
        scroller.grip.SetH(12);
    }
}

TEST_F(ScrollerTest, ArrowsAndTrackGiveTheFocusToTheGrip)
{
    Make(40, 10, 0);
    VNX::Button other;
    other.Setup(10, 10, 40, 20, 0, 0, "x");
    root.Add(&other);
    root.FocusTo(&other);
    ASSERT_EQ(root.focus, &other);

    for (VNX::Widget* part : {static_cast<VNX::Widget*>(&scroller.decrementArrow),
                              static_cast<VNX::Widget*>(&scroller.back),
                              static_cast<VNX::Widget*>(&scroller.incrementArrow)}) {
        // The focus starts at the other button in each round; otherwise the grip would still hold
        // it from the previous part and the checks would prove nothing.
        root.FocusTo(&other);
        root.FocusTo(part);
        EXPECT_FALSE(part->HasFocus());
        EXPECT_TRUE(scroller.grip.HasFocus());
        EXPECT_EQ(root.DeepFocus(), &scroller.grip);
        EXPECT_FALSE(other.HasFocus());
    }
}

TEST_F(ScrollerTest, AnOwnerThatKeepsTheKeyboardGetsTheFocus)
{
    // An owner that keeps the focus itself, as a list box does for its
    // list.
    struct Owner : VNX::CompoundWidget
    {
        VNX::Button inner;
        void MsgGotFocus() override
        {
            // The base handler runs first so that the redirection to the inner button has the last
            // word.
            VNX::CompoundWidget::MsgGotFocus();
            SetFocus(&inner);
        }
    } owner;
    // The scroller moves from the root into the owner, so the focus it declines has a parent to go
    // to.
    root.Remove(&scroller);
    root.Add(&owner);
    owner.Add(&scroller);
    owner.Add(&owner.inner);
    // This is the switch that sets this case apart from the previous test: the focus now passes
    // the grip by, even when the grip itself is the target.
    scroller.SetTakesFocus(false);
    Make(40, 10, 0);

    for (VNX::Widget* part :
         {static_cast<VNX::Widget*>(&scroller.decrementArrow),
          static_cast<VNX::Widget*>(&scroller.back), static_cast<VNX::Widget*>(&scroller.grip)}) {
        root.FocusTo(nullptr);
        root.FocusTo(part);
        EXPECT_FALSE(part->HasFocus());
        EXPECT_FALSE(scroller.HasFocus());
        EXPECT_TRUE(owner.inner.HasFocus());
        EXPECT_EQ(root.DeepFocus(), &owner.inner);
    }
}

TEST_F(ScrollerTest, CountsAsOneWidgetForShortcutsAndDirectionalMoves)
{
    Make(40, 10, 0);
    // The grip gets a key of its own to show that a search from the root does not look inside the
    // scroller; only the scroller's own key, set further down, is found.
    scroller.grip.SetKey('g');
    VNX::Button plain;
    plain.Setup(300, 300, 20, 20, 'p', 0, "p");
    root.Add(&plain);
    EXPECT_EQ(root.FindShortcut('g', KEY_G), nullptr);
    EXPECT_EQ(root.FindShortcut('p', KEY_P), &plain);
    scroller.SetKey('s');
    EXPECT_EQ(root.FindShortcut('s', KEY_S), &scroller);

    VNX::FocusCandidateList list;
    int index = 0;
    root.CollectFocusCandidates(list, VNX::Dialog::ScoreRight, nullptr, index);
    std::vector<VNX::Widget*> offered;
    for (const VNX::FocusCandidate& c : list)
        offered.push_back(c.widget);
    // The scroller is offered once, in the order of adding, and none of its arrows, track or grip
    // appears beside it.
    EXPECT_EQ(offered, (std::vector<VNX::Widget*>{&scroller, &plain}));
}

} // namespace
