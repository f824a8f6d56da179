// The combo box headless: Setup's index clamping, Up and Down in the field
// at the ends, opening and closing (the list over its siblings, the area
// under it redrawn), a pick with the pointer, closing without a pick (after
// the pointer or the keys moved the list's selection) keeping the entry
// that was chosen, the layout while open, and a skin without the arrow.
#include "toolkit/widgets/combobox.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/mouse.h"
#include "toolkit/core/skin.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/named_colors.h"
#include "tests/support/widget_fixtures.h"

#include <allegro.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
namespace WF = VNX::WidgetFlag;

namespace {

// Drives the combo box without a dialog loop: the helpers call its handlers directly, and the root
// dialog records the reports and dirty rectangles that come out. A test calls Make first, then
// Open, and only then Hover or Leave, since these read the geometry of the laid-out list. Members
// are destroyed in reverse order, so the screen, colors and skin outlast the widgets that draw
// with them.
class ComboBoxTest : public testing::Test
{
protected:
    TestScreen screen{640, 480};
    NamedColors colors;
    BuiltinSkin skin;
    TestMouse mouse{0, 0};
    RecordingDialog root;
    VNX::Button sibling;
    VNX::ComboBox combo;

    static constexpr int X0 = 100;
    static constexpr int Y0 = 50;
    static constexpr int W0 = 150;
    static constexpr int H0 = 20;

    void SetUp() override
    {
        // The combo box goes in before its sibling, so it is not the last child until opening
        // moves it there.
        root.Add(&combo);
        // The sibling spans y 80 to 100. The closed combo box ends at y 70, where the open list
        // begins, so the two overlap only while the list is open.
        sibling.Setup(X0, Y0 + 30, 60, 20, 0, 0, "below");
        root.Add(&sibling);
    }

    // Appends to whatever the list already holds, so a test that fills twice must call
    // DeleteAllItems first. count may be at most 5, the size of the text table.
    void Fill(int count)
    {
        static const char* const texts[] = {"All files", "*.setup", "*.ini", "*.cfg", "*.txt"};
        for (int i = 0; i < count; ++i)
            combo.list.InsertItem(new VNX::ListItemString(texts[i]));
    }

    // The entries go in before Setup, because Setup clamps index against the number of entries
    // present. Skin and layout are then applied by hand, as no loop does it here, and the reports
    // are cleared last so that Picks counts only what the test itself causes.
    void Make(int count, int index)
    {
        Fill(count);
        combo.Setup(X0, Y0, W0, H0, 0, 0, index);
        combo.MsgInitSkin();
        combo.UpdateChildGeometry();
        root.reports.clear();
    }

    // The first selected entry's index, -1 for none (an emptied list keeps
    // current at 0, which GetSelectedIndex answers).
    int Selected() const
    {
        return combo.list.FirstSelectedItem() ? combo.list.GetSelectedIndex() : -1;
    }

    std::string Field()
    {
        // The text can be null, and building a std::string from null is undefined, so null reads
        // as the empty string.
        const char* t = combo.editBox.GetText();
        return t ? t : "";
    }

    // The a of every pick the combo box reported, in order.
    std::vector<int> Picks() const
    {
        std::vector<int> values;
        for (const ReceivedReport& r : root.reports)
            if (r.sender == &combo && r.msg == VNX::MSG_ACTIVATE) {
                // Checked while collecting, so each test that calls Picks also verifies that a
                // pick carries 0 in b.
                EXPECT_EQ(r.b, 0);
                values.push_back(r.a);
            }
        return values;
    }

    void Open()
    {
        // The same event closes an open list, so the combo box must be closed when this is called.
        // A failing ASSERT_TRUE returns from Open only; the calling test goes on.
        combo.HandleEvent(&combo.button, VNX::MSG_ACTIVATE, 0, 0);
        ASSERT_TRUE(combo.IsOpen());
        combo.UpdateChildGeometry();
    }

    // The pointer over entry i of the open list, and the move reported.
    void Hover(int i)
    {
        VNX::ListView* view = combo.list.GetList();
        // The height of entry 0 stands for every row. With rows 16 high and firstVisible 0, entry
        // 2 is aimed at 16 * 2 + 8 = 40 pixels below the top of the view, the middle of its row.
        // The entry has to be scrolled into view, or the pointer lands outside the list.
        const int rowH = view->GetItem(0)->Height();
        VNX::Point before = mouse.mouse->position;
        mouse.MoveTo(view->X() + 5, view->Y() + rowH * (i - view->firstVisible) + rowH / 2);
        VNX::Point after = mouse.mouse->position;
        view->MsgMouseMove(VNX::Point(after.x - before.x, after.y - before.y));
    }

    // The pointer leaves the part it was on for a point outside everything.
    void Leave()
    {
        // The pointer moves before the report, because the combo box decides by the pointer's
        // position whether a lost mouse closes the list. At x 500 it is well right of the combo
        // box, which ends at 250.
        mouse.MoveTo(500, 400);
        combo.HandleEvent(combo.list.GetList(), VNX::MSG_LOSTMOUSE, 0, 0);
    }
};

TEST_F(ComboBoxTest, SetupClampsTheIndexIntoTheList)
{
    struct Case
    {
        int count, index, selected;
        const char* field;
    };
    // With four entries, 4 is the first index past the end and becomes 3, as 9 does; -2 becomes 0.
    // An empty list has nothing to clamp to, so no entry is selected and the field is empty.
    const Case cases[] = {
        {4, 2, 2, "*.ini"},     {4, 9, 3, "*.cfg"}, {4, 4, 3, "*.cfg"}, {4, -2, 0, "All files"},
        {1, 5, 0, "All files"}, {0, 0, -1, ""},     {0, -1, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " entries, index " + std::to_string(c.index));
        combo.list.DeleteAllItems();
        Make(c.count, c.index);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(Field(), c.field);
        EXPECT_EQ(combo.list.W(), W0);
        EXPECT_FALSE(combo.IsOpen());
        EXPECT_EQ(combo.H(), H0);
        EXPECT_TRUE(combo.editBox.TestFlag(WF::ReadOnly));
        EXPECT_TRUE(combo.list.GetTrackMouse());
    }
}

TEST_F(ComboBoxTest, UpAndDownInTheFieldStopAtTheEnds)
{
    struct Case
    {
        int start, scancode;
        int after;
    };
    // Down on entry 3 of four stays at 3 and does not wrap round to 0. Left is there to show that
    // a key other than Up and Down leaves the selection alone.
    const Case cases[] = {
        {0, KEY_UP, 0}, {0, KEY_DOWN, 1}, {2, KEY_UP, 1}, {3, KEY_DOWN, 3}, {1, KEY_LEFT, 1},
    };
    static const char* const texts[] = {"All files", "*.setup", "*.ini", "*.cfg"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " key " + std::to_string(c.scancode));
        combo.list.DeleteAllItems();
        Make(4, c.start);
        // Up and Down are consumed here; other keys are the edit box's.
        const bool consumed = combo.editBox.MsgChar(c.scancode << 8);
        if (c.scancode == KEY_UP || c.scancode == KEY_DOWN) {
            EXPECT_TRUE(consumed);
        }
        EXPECT_EQ(Selected(), c.after);
        EXPECT_EQ(Field(), texts[c.after]);
        // A pick is reported only when the selection really moves: Down from 0 gives {1}, while Up
        // at 0 gives none although the key is consumed.
        EXPECT_EQ(Picks(), c.after == c.start ? std::vector<int>{} : std::vector<int>{c.after});
    }
    // An empty list: nothing happens.
    combo.list.DeleteAllItems();
    Make(0, 0);
    EXPECT_TRUE(combo.editBox.MsgChar(KEY_DOWN << 8));
    EXPECT_TRUE(Picks().empty());
    EXPECT_EQ(Selected(), -1);
}

TEST_F(ComboBoxTest, OpensOverItsSiblingsAndClosesRedrawingWhatWasUnder)
{
    Make(4, 1);
    Open();
    EXPECT_EQ(combo.H(), H0 + VNX::COMBO_LIST_HEIGHT);
    EXPECT_EQ(root.children.back(), &combo);
    EXPECT_EQ(combo.button.GetSampleIndex(VNX::SAMPLE_ACTIVATE), VNX::COMBO_ACTIVATE_SAMPLE);
    EXPECT_EQ(root.DeepFocus(), combo.list.GetList());
    // Opening reports nothing of the combo box's own.
    EXPECT_TRUE(Picks().empty());

    // Copied while the list is still open, so the comparison below does not depend on what closing
    // does to the list's geometry.
    const VNX::Rect under(combo.list.X(), combo.list.Y(), combo.list.W(), combo.list.H());
    // Drops the rectangles that opening caused, so only those from closing are summed. The redraw
    // may come in several pieces, hence the total area rather than one rectangle.
    root.dirtyRects.clear();
    combo.HandleEvent(&combo.button, VNX::MSG_ACTIVATE, 0, 0);
    EXPECT_FALSE(combo.IsOpen());
    EXPECT_TRUE(combo.list.Hidden());
    EXPECT_EQ(combo.H(), H0);
    EXPECT_EQ(combo.button.GetSampleIndex(VNX::SAMPLE_ACTIVATE), VNX::COMBO_OPEN_SAMPLE);
    int covered = 0;
    for (const VNX::Rect& r : root.dirtyRects)
        covered += r.size.w * r.size.h;
    EXPECT_GE(covered, under.size.w * under.size.h);
    EXPECT_TRUE(Picks().empty());

    // A press on the field opens it too.
    combo.editBox.MsgLPress();
    EXPECT_TRUE(combo.IsOpen());
}

TEST_F(ComboBoxTest, PickWithThePointerClosesShowsAndReportsOnce)
{
    Make(4, 0);
    Open();
    Hover(2);
    EXPECT_EQ(Selected(), 2);
    // Hovering has only moved the selection; the release over the list is what makes it a pick.
    combo.list.GetList()->MsgLRelease();
    EXPECT_FALSE(combo.IsOpen());
    EXPECT_EQ(Field(), "*.ini");
    EXPECT_EQ(Picks(), std::vector<int>{2});
    EXPECT_EQ(root.DeepFocus(), &combo.button);

    // The pick is what a later close without a pick keeps.
    Open();
    // Entry 3 is selected in passing, then given up. Falling back to 2 and not to the 0 given to
    // Make shows that the pick replaced the remembered entry.
    Hover(3);
    Leave();
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(Field(), "*.ini");
}

TEST_F(ComboBoxTest, ClosingWithoutAPickKeepsTheChosenEntry)
{
    enum How { LEAVE, BUTTON, FIELD };
    for (How how : {LEAVE, BUTTON, FIELD}) {
        for (bool byKeys : {false, true}) {
            SCOPED_TRACE(std::to_string(how) + (byKeys ? " keys" : " pointer"));
            combo.list.DeleteAllItems();
            Make(5, 1);
            Open();
            if (byKeys) {
                // Two Downs take the selection from 1 to 3, while the pointer branch takes it to
                // 4. Either way it has to differ from 1, or finding 1 after closing would prove
                // nothing.
                combo.list.GetList()->MsgChar(KEY_DOWN << 8);
                combo.list.GetList()->MsgChar(KEY_DOWN << 8);
            } else {
                Hover(4);
            }
            EXPECT_NE(Selected(), 1);
            if (how == LEAVE)
                Leave();
            else if (how == BUTTON)
                combo.HandleEvent(&combo.button, VNX::MSG_ACTIVATE, 0, 0);
            else
                combo.editBox.MsgLPress();
            EXPECT_FALSE(combo.IsOpen());
            EXPECT_EQ(Selected(), 1);
            // The list's current entry is checked besides the selection: both have to return to 1,
            // or the next key press would start from the abandoned entry.
            EXPECT_EQ(combo.list.GetCurrent(), 1);
            EXPECT_EQ(Field(), "*.setup");
            // A layout pass shows the same.
            combo.UpdateChildGeometry();
            EXPECT_EQ(Field(), "*.setup");
            EXPECT_TRUE(Picks().empty());
        }
    }
}

// The points are (103, 53) in the field, (250, 70) on the corner where x and y equal origin plus
// size, and (110, 110) in the list. The corner has to count as inside, so the right edge is
// inclusive here.
TEST_F(ComboBoxTest, PointerStillOnTheComboOrTheListKeepsItOpen)
{
    Make(4, 0);
    Open();
    for (VNX::Point p : {VNX::Point(X0 + 3, Y0 + 3), VNX::Point(X0 + W0, Y0 + H0),
                         VNX::Point(X0 + 10, Y0 + H0 + 40)}) {
        mouse.MoveTo(p.x, p.y);
        combo.HandleEvent(&combo.editBox, VNX::MSG_LOSTMOUSE, 0, 0);
        EXPECT_TRUE(combo.IsOpen()) << p.x << "," << p.y;
    }
    Leave();
    EXPECT_FALSE(combo.IsOpen());
}

TEST_F(ComboBoxTest, OwnersSelectionWhileClosedIsKept)
{
    Make(4, 0);
    // Selects directly, without a pick, after Setup chose 0. Losing the mouse while closed must
    // not bring 0 back, and opening must take 3 as the entry to return to when the hover over 1 is
    // abandoned.
    combo.list.Select(3);
    Leave();
    EXPECT_EQ(Selected(), 3);
    Open();
    Hover(1);
    Leave();
    EXPECT_EQ(Selected(), 3);
}

TEST_F(ComboBoxTest, LayoutKeepsFieldAndButtonAtTheFieldsHeight)
{
    Make(4, 0);
    BITMAP* arrow = skin.skin->GetBitmap(VNX::COMBO_BUTTON).bmp;
    ASSERT_TRUE(arrow);
    const int bw = arrow->w;
    for (bool open : {false, true}) {
        SCOPED_TRACE(open);
        if (open)
            Open();
        combo.UpdateChildGeometry();
        // The second pass shows that layout does not feed on its own result. While open, the combo
        // box is taller by COMBO_LIST_HEIGHT, and a layout that used that full height would
        // stretch the field and the button.
        combo.UpdateChildGeometry();
        EXPECT_EQ(combo.button.GetRelativePosition(), VNX::Point(W0 - bw, 0));
        EXPECT_EQ(combo.button.W(), bw);
        EXPECT_EQ(combo.button.H(), H0);
        EXPECT_EQ(combo.editBox.GetRelativePosition(), VNX::Point(0, 0));
        EXPECT_EQ(combo.editBox.W(), W0 - bw);
        EXPECT_EQ(combo.editBox.H(), H0);
        EXPECT_EQ(combo.list.GetRelativePosition(), VNX::Point(0, H0));
        EXPECT_EQ(combo.list.W(), W0);
        EXPECT_EQ(combo.list.H(), VNX::COMBO_LIST_HEIGHT);
        EXPECT_EQ(combo.H(), open ? H0 + VNX::COMBO_LIST_HEIGHT : H0);
    }
}

TEST_F(ComboBoxTest, SkinWithoutTheArrowLeavesThePartsWhereTheyAre)
{
    Make(4, 0);
    VNX::Skin bare("default");
    bare.SetBitmap(VNX::Bitmap(), VNX::COMBO_BUTTON, false);
    combo.SetSkin(&bare);
    const VNX::Point button = combo.button.GetRelativePosition();
    const int fieldW = combo.editBox.W();
    // The new size would move the button and widen the field if the layout had an arrow width to
    // work with; without the bitmap both keep the values read above.
    combo.Resize(W0 + 50, H0 + 10);
    combo.UpdateChildGeometry();
    EXPECT_EQ(combo.button.GetRelativePosition(), button);
    EXPECT_EQ(combo.editBox.W(), fieldW);
    // Drawing the button without the arrow draws the face alone.
    BITMAP* bmp = create_bitmap(40, 40);
    VNX::Bitmap canvas(bmp);
    combo.button.Draw(canvas);
    destroy_bitmap(bmp);
    // bare is local and dies before the fixture's combo box, so the pointer to it must be taken
    // out first.
    combo.SetSkin(nullptr);
}

TEST_F(ComboBoxTest, ArrowButtonDrawsTheFrameOfItsState)
{
    Make(4, 0);
    BITMAP* arrow = skin.skin->GetBitmap(VNX::COMBO_BUTTON).bmp;
    ASSERT_TRUE(arrow);
    // The arrow bitmap is a vertical strip of four frames, one for each state, so state 2 starts
    // at row 2 * fh.
    const int bw = arrow->w, fh = arrow->h / 4;
    // Supplies the button face for the expected image; the test then blits the arrow frame over it
    // by hand and compares the two pixel by pixel.
    VNX::ComboButton plain;
    plain.Setup(0, 0, combo.button.W(), combo.button.H(), 0, 0, nullptr);
    plain.MsgInitSkin();
    for (int state :
         {VNX::STATE_NORMAL, VNX::STATE_SELECTED, VNX::STATE_DISABLED, VNX::STATE_FOCUS}) {
        SCOPED_TRACE(state);
        // Indexed by state, as are the frames of the strip, so the four state constants have to be
        // 0 to 3 in this order.
        const int flags[] = {0, WF::Selected, WF::Disabled, WF::GotFocus};
        for (VNX::Button* b :
             {static_cast<VNX::Button*>(&combo.button), static_cast<VNX::Button*>(&plain)}) {
            // Both buttons are reused for each state, so the flags of the previous round have to
            // go first.
            b->ClearFlag(WF::Selected | WF::Disabled | WF::GotFocus);
            b->SetFlag(flags[state]);
        }
        const int w = combo.button.W(), h = combo.button.H();
        BITMAP* got = create_bitmap(w, h);
        BITMAP* want = create_bitmap(w, h);
        // Both bitmaps start with the same color, so pixels that neither drawing touches compare
        // equal.
        clear_to_color(got, makecol(1, 2, 3));
        clear_to_color(want, makecol(1, 2, 3));
        VNX::Bitmap g(got), e(want);
        combo.button.Draw(g);
        plain.Draw(e);
        masked_blit(arrow, want, 0, state * fh, (w - bw) / 2, (h - fh) / 2, bw, fh);
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                differing += getpixel(got, x, y) != getpixel(want, x, y);
        EXPECT_EQ(differing, 0);
        destroy_bitmap(got);
        destroy_bitmap(want);
    }
}

// An owner's members go in reverse order: widgets declared after the combo
// box are gone when its list is destroyed, and nothing may touch them then.
TEST(ComboBoxOwner, DestroyedBeforeTheMembersDeclaredEarlierAndAfterTheLaterOnes)
{
    TestScreen screen{640, 480};
    BuiltinSkin skin;
    // Destruction runs after, combo, before, and then the Dialog base, so the combo box goes while
    // one sibling is already gone and the other still lives.
    struct Owner : VNX::Dialog
    {
        VNX::Button before;
        VNX::ComboBox combo;
        VNX::Button after;
        Owner()
        {
            Add(&before);
            Add(&combo);
            Add(&after);
            for (const char* t : {"a", "b", "c"})
                combo.list.InsertItem(new VNX::ListItemString(t));
            combo.Setup(10, 10, 100, 20, 0, 0, 1);
        }
    };
    auto* owner = new Owner;
    // Puts the focus inside the combo box's own list, so the dialog's focus points into a part
    // that is about to be destroyed.
    owner->FocusTo(owner->combo.list.GetList());
    delete owner;
    // Getting here is the result: the delete above returned without touching a destroyed widget.
    SUCCEED();
}

} // namespace
