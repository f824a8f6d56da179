// The list box headless: the layout with and without the scroller, keeping
// the current entry in view, the wheel and the scroller moving the view,
// the reports to the owner, the focus hand-off (also through clicks on the
// scroller in a running dialog), the skin's text style, and the faults on
// emptied and very low boxes.
#include "toolkit/widgets/listbox.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/skin.h"

#include "tests/support/list_fixture.h"
#include "tests/support/loop_fixtures.h"
#include "tests/support/widget_canvas.h"
#include "tests/support/widgetset_fixtures.h"

#include <allegro.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
using namespace widgetsettest;
using VNX::ListBox;
using VNX::ListItemString;
using VNX::ListView;
typedef std::vector<std::string> Texts;
typedef std::vector<int> Ints;

namespace {

const int BOX_X = 100;
const int BOX_Y = 50;
const int BOX_W = 120;
const int BOX_H = 100;
// The built-in sunken panel's frame and the vertical track's width.
const int EDGE = 2;
const int TRACK_W = 16;

class ListBoxTest : public testing::Test
{
protected:
    TestScreen screen{640, 480};
    BuiltinSkin skin;
    TestMouse mouse{0, 0};
    RecordingDialog root;
    ListBox box;
    ListView& list = *box.list;

    void SetUp() override
    {
        root.Add(&box);
        box.Setup(BOX_X, BOX_Y, BOX_W, BOX_H, 0, 0);
        box.MsgInitSkin();
    }

    void Fill(int n)
    {
        for (int i = 0; i < n; ++i)
            box.InsertItem(new ListItemString(std::to_string(i).c_str()));
        root.reports.clear();
    }

    Ints FromList(int msg) const { return ReportedValues(root, &list, msg); }
    Ints FromBox(int msg) const { return ReportedValues(root, &box, msg); }
    int ScrollerPosition() const { return static_cast<int>(box.scroller.GetPosition()); }
};

TEST_F(ListBoxTest, EightEntriesFitNineShowTheScroller)
{
    Fill(8);
    EXPECT_TRUE(box.scroller.Hidden());
    EXPECT_EQ(ToString(box.panel), ToString(VNX::Rect(BOX_X, BOX_Y, BOX_W, BOX_H)));
    EXPECT_EQ(ToString(list),
              ToString(VNX::Rect(BOX_X + EDGE, BOX_Y + EDGE, BOX_W - 2 * EDGE, BOX_H - 2 * EDGE)));
    EXPECT_EQ(list.VisibleCount(), 8);

    Fill(1);
    EXPECT_FALSE(box.scroller.Hidden());
    EXPECT_EQ(box.panel.W(), BOX_W - TRACK_W);
    EXPECT_EQ(list.W(), BOX_W - 2 * EDGE - TRACK_W);
    EXPECT_EQ(ToString(box.scroller),
              ToString(VNX::Rect(BOX_X + BOX_W - TRACK_W, BOX_Y, TRACK_W, BOX_H)));
    EXPECT_EQ(box.scroller.GetMin(), 0.0);
    EXPECT_EQ(box.scroller.GetMax(), 1.0);
    EXPECT_EQ(box.scroller.GetPageSize(), 8);

    box.DeleteItem(0);
    EXPECT_TRUE(box.scroller.Hidden());
    EXPECT_EQ(list.W(), BOX_W - 2 * EDGE);
}

TEST_F(ListBoxTest, KeysKeepTheCurrentEntryInView)
{
    Fill(30);
    for (int i = 0; i < 10; ++i)
        list.MsgChar(KEY_DOWN * 256);
    EXPECT_EQ(list.GetCurrent(), 10);
    EXPECT_EQ(list.GetFirstVisible(), 3);
    EXPECT_EQ(ScrollerPosition(), 3);
    // The owner hears each change twice: from the list and from the box.
    const Ints steps = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(FromList(VNX::MSG_SCROLL), steps);
    EXPECT_EQ(FromBox(VNX::MSG_SCROLL), steps);

    list.MsgChar(KEY_END * 256);
    EXPECT_EQ(list.GetFirstVisible(), 22);
    EXPECT_EQ(ScrollerPosition(), 22);
    list.MsgChar(KEY_PGUP * 256);
    EXPECT_EQ(list.GetCurrent(), 21);
    EXPECT_EQ(list.GetFirstVisible(), 21);
    EXPECT_EQ(ScrollerPosition(), 21);

    // Multi mode too: the box follows the cursor.
    box.SetMultiSelect(true);
    list.MsgChar(KEY_HOME * 256);
    EXPECT_EQ(list.GetFirstVisible(), 0);
    EXPECT_EQ(ScrollerPosition(), 0);
}

TEST_F(ListBoxTest, WheelAndScrollerMoveTheView)
{
    Fill(30);
    list.MsgWheel(-1);
    EXPECT_EQ(list.GetFirstVisible(), 1);
    EXPECT_EQ(ScrollerPosition(), 1);
    list.MsgWheel(-3);
    EXPECT_EQ(list.GetFirstVisible(), 4);
    list.MsgWheel(10);
    EXPECT_EQ(list.GetFirstVisible(), 0);
    root.reports.clear();
    list.MsgWheel(1);
    EXPECT_EQ(list.GetFirstVisible(), 0);
    EXPECT_TRUE(ReportedValues(root, &box.scroller, VNX::MSG_SCROLL).empty());
    // The view moves; the current entry does not.
    EXPECT_EQ(list.GetCurrent(), 0);
    EXPECT_TRUE(FromBox(VNX::MSG_SCROLL).empty());

    box.scroller.HandleEvent(&box.scroller.incrementArrow, VNX::MSG_ACTIVATE, 0, 0);
    EXPECT_EQ(list.GetFirstVisible(), 1);

    ListBox fits;
    root.Add(&fits);
    fits.Setup(300, 50, BOX_W, BOX_H, 0, 0);
    fits.MsgInitSkin();
    for (int i = 0; i < 5; ++i)
        fits.InsertItem(new ListItemString("x"));
    fits.list->MsgWheel(-1);
    EXPECT_EQ(fits.list->GetFirstVisible(), 0);
    root.Remove(&fits);
}

TEST_F(ListBoxTest, ChoosingReportsToTheOwner)
{
    Fill(5);
    box.Select(3);
    list.MsgChar(KEY_ENTER * 256);
    EXPECT_EQ(FromList(VNX::MSG_ACTIVATE), Ints({3}));
    EXPECT_EQ(FromBox(VNX::MSG_ACTIVATE), Ints({3}));
    box.messageId = 77;
    list.MsgChar(KEY_SPACE * 256);
    EXPECT_EQ(FromBox(77), Ints({3}));
}

TEST_F(ListBoxTest, FocusGoesToTheList)
{
    ListBox empty;
    root.Add(&empty);
    empty.Setup(300, 50, BOX_W, BOX_H, 0, 0);
    Fill(3);
    root.FocusTo(&box);
    EXPECT_TRUE(box.HasFocus());
    EXPECT_TRUE(list.HasFocus());
    EXPECT_EQ(root.DeepFocus(), &list);
    EXPECT_EQ(FromList(VNX::MSG_GOTFOCUS).size(), 1u);

    // An empty list does not take it: the box holds the keys itself.
    root.FocusTo(&empty);
    EXPECT_FALSE(list.HasFocus());
    EXPECT_FALSE(box.HasFocus());
    EXPECT_FALSE(empty.list->HasFocus());
    EXPECT_EQ(root.DeepFocus(), &empty);

    root.reports.clear();
    root.FocusTo(&box);
    EXPECT_TRUE(list.HasFocus());
    EXPECT_EQ(FromList(VNX::MSG_GOTFOCUS).size(), 1u);
    root.FocusTo(nullptr);
    root.Remove(&empty);
}

// The built-in skin's LIST style gives the entries their colours.
TEST_F(ListBoxTest, EntriesDrawInTheListStyle)
{
    for (int s = 0; s < VNX::STATE_COUNT; ++s) {
        EXPECT_EQ(box.GetFontColor(s).value, skin.skin->styleColor[VNX::STYLE_LIST][s].value);
        EXPECT_EQ(box.GetShadowColor(s).value, skin.skin->styleShadow[VNX::STYLE_LIST][s].value);
    }
    EXPECT_EQ(box.GetBitmapIndex(), VNX::PANEL_SUNKEN);
    EXPECT_EQ(box.panel.GetBitmapIndex(), VNX::PANEL_SUNKEN);
    box.InsertItem(new ListItemString("Ab"));
    box.InsertItem(new ListItemString("Cd"));
    WidgetCanvas canvas(list);
    // Entry 1 is in state 0: the normal colour, without a shadow in the
    // built-in style.
    const int ink = box.GetFontColor(VNX::STATE_NORMAL).value;
    std::vector<std::string> rows = ColourMask(canvas.bmp, ink);
    std::vector<std::string> second(rows.begin() + ROW, rows.begin() + 2 * ROW);
    for (std::string& r : second)
        r = r.substr(0, 36);
    EXPECT_EQ(second, CaptionAt(36, ROW, "Cd", 3, 2));
}

TEST_F(ListBoxTest, SortAndSelectKeepTheViewInStep)
{
    for (const char* t : {"b", "A", "c"})
        box.InsertItem(new ListItemString(t));
    box.Select(0);
    box.Sort();
    EXPECT_EQ(ListTexts(list), Texts({"A", "b", "c"}));
    EXPECT_EQ(list.GetCurrent(), 1);
    EXPECT_EQ(SelectedIndices(list), Ints({1}));

    Fill(30);
    box.Select(25);
    EXPECT_EQ(list.GetFirstVisible(), 18);
    EXPECT_EQ(ScrollerPosition(), 18);
    box.SetCurrent(2);
    EXPECT_EQ(list.GetFirstVisible(), 2);
    EXPECT_EQ(ScrollerPosition(), 2);
    EXPECT_EQ(FromBox(VNX::MSG_SCROLL), Ints({2}));
}

TEST_F(ListBoxTest, InsertRefusedChangesNothing)
{
    Fill(8);
    box.dirtyRects.clear();
    list.dirtyRects.clear();
    EXPECT_EQ(box.InsertItem(nullptr), -1);
    EXPECT_EQ(box.InsertItem(list.items[0]), -1);
    EXPECT_TRUE(root.reports.empty());
    EXPECT_TRUE(list.dirtyRects.empty());
    EXPECT_TRUE(box.scroller.Hidden());
    EXPECT_EQ(box.InsertItem(new ListItemString("x"), 0), 0);
    EXPECT_FALSE(box.scroller.Hidden());
}

TEST_F(ListBoxTest, DeleteAllWithTheLastCurrent)
{
    Fill(40);
    box.SetCurrent(39);
    root.reports.clear();
    box.DeleteAllItems();
    EXPECT_EQ(list.Size(), 0);
    EXPECT_EQ(list.GetCurrent(), 0);
    EXPECT_EQ(list.GetFirstVisible(), 0);
    EXPECT_TRUE(box.scroller.Hidden());
    EXPECT_EQ(FromList(VNX::MSG_SCROLL), Ints({0}));
    EXPECT_EQ(FromBox(VNX::MSG_SCROLL), Ints({0}));
}

// Down on an emptied multi-mode list made current -1 and the box then put
// firstVisible at -1, from where drawing read entry -1.
TEST_F(ListBoxTest, EmptiedMultiModeBoxStaysInBounds)
{
    box.SetMultiSelect(true);
    Fill(20);
    list.MsgChar(KEY_END * 256);
    EXPECT_EQ(list.GetFirstVisible(), 12);
    box.DeleteAllItems();
    root.reports.clear();
    list.MsgChar(KEY_DOWN * 256);
    list.MsgChar(KEY_UP * 256);
    EXPECT_EQ(list.GetCurrent(), 0);
    EXPECT_EQ(list.GetFirstVisible(), 0);
    EXPECT_TRUE(FromBox(VNX::MSG_SCROLL).empty());
    WidgetCanvas canvas(list);

    // No current entry: the view stays where it is.
    Fill(20);
    box.SetCurrent(15);
    box.SetCurrent(-1);
    EXPECT_EQ(list.GetCurrent(), -1);
    EXPECT_EQ(list.GetFirstVisible(), 8);
    EXPECT_EQ(FromBox(VNX::MSG_SCROLL), Ints({15, -1}));
}

// A box lower than one entry shows its current entry instead of the one
// after it.
TEST_F(ListBoxTest, BoxLowerThanOneEntryShowsTheCurrentEntry)
{
    box.Setup(BOX_X, BOX_Y, BOX_W, 10, 0, 0);
    box.UpdateChildGeometry();
    Fill(10);
    EXPECT_EQ(list.VisibleCount(), 0);
    EXPECT_FALSE(box.scroller.Hidden());
    box.Select(9);
    EXPECT_EQ(list.GetFirstVisible(), 9);
    EXPECT_EQ(ScrollerPosition(), 9);
    list.MsgChar(KEY_UP * 256);
    EXPECT_EQ(list.GetFirstVisible(), 8);
    EXPECT_EQ(ScrollerPosition(), 8);
}

TEST_F(ListBoxTest, TakesAListViewMadeByTheCaller)
{
    ListView* own = new ListView;
    ListBox other(own);
    EXPECT_EQ(other.list, own);
    EXPECT_TRUE(other.HasChild(own));
    other.InsertItem(new ListItemString("kept"));
    EXPECT_EQ(own->Size(), 1);
}

// A box that is a member of a dialog dies while the dialog's later members
// are gone already: its destructor must not walk the dialog (the sanitizer
// build reports the freed widgets otherwise).
TEST(ListBoxLifetime, DiesAsAMemberOfItsDialog)
{
    TestScreen screen{640, 480};
    BuiltinSkin skin;
    struct Owner : VNX::Dialog
    {
        ListBox box;
        VNX::Panel after;
        Owner()
        {
            Add(&box);
            Add(&after);
        }
    };
    Owner* owner = new Owner;
    owner->box.InsertItem(new ListItemString("x"));
    delete owner;
}

// ---- Through the running loop ----------------------------------------------

// Clicks on an entry, the scroll arrow, the track and the grip, each
// followed by a key: the keys reach the list every time.
TEST(ListBoxLoop, ScrollerClicksLeaveTheKeysWithTheList)
{
    looptest::LoopRun run;
    BuiltinSkin skin;
    RecordingDialog root;
    ListBox box;
    root.Add(&box);
    box.Setup(BOX_X, BOX_Y, BOX_W, BOX_H, 0, 0);
    for (int i = 0; i < 40; ++i)
        box.InsertItem(new ListItemString(std::to_string(i).c_str()));
    const int scrollX = BOX_X + BOX_W - TRACK_W / 2;
    struct Step
    {
        int x, y;
        int scancode;
    };
    const Step steps[] = {
        {BOX_X + 20, BOX_Y + EDGE + 2 * ROW + 3, KEY_DOWN}, // entry 2, then 3
        {scrollX, BOX_Y + BOX_H - 4, KEY_DOWN},             // the down arrow
        {scrollX, BOX_Y + BOX_H - 24, KEY_DOWN},            // the track
        {scrollX, -1, KEY_DOWN},                            // the grip
    };
    std::vector<VNX::Widget*> focusAfterClick;
    std::vector<int> currentAfterKey;
    int firstVisibleAfterArrow = -1;
    const int ticksPerStep = 6;
    run.script = [&](int tick) {
        const int s = (tick - 1) / ticksPerStep;
        const int phase = (tick - 1) % ticksPerStep;
        if (s >= static_cast<int>(sizeof steps / sizeof steps[0])) {
            root.Close();
            return;
        }
        switch (phase) {
        case 0:
            // -1: the grip's middle, wherever the scrolling so far put it.
            run.input.MoveMouse(steps[s].x, steps[s].y >= 0 ? steps[s].y
                                                            : box.scroller.grip.Y() +
                                                                  box.scroller.grip.H() / 2);
            break;
        case 1:
            run.input.SetButtons(1);
            break;
        case 2:
            run.input.SetButtons(0);
            break;
        case 3:
            focusAfterClick.push_back(root.DeepFocus());
            if (s == 1)
                firstVisibleAfterArrow = box.list->GetFirstVisible();
            run.input.Key(0, steps[s].scancode);
            break;
        case 4:
            currentAfterKey.push_back(box.list->GetCurrent());
            break;
        }
    };
    run.Execute(root);
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(focusAfterClick.size(), 4u);
    for (VNX::Widget* w : focusAfterClick)
        EXPECT_EQ(w, box.list);
    EXPECT_GE(firstVisibleAfterArrow, 1);
    EXPECT_EQ(currentAfterKey, Ints({3, 4, 5, 6}));
}

// Entries deleted while the scroller is held (the owner refills the list)
// until all fit: the hidden scroller keeps the range of its last set-up,
// and a held arrow, track or grip must not move the view any more.
TEST(ListBoxLoop, AHeldScrollerHiddenByADeletionMovesNothing)
{
    struct HoldCase
    {
        const char* part;
        int y;      // -1: the grip's middle
        int moveTo; // where the pointer goes once hidden (-1: stays)
    };
    const HoldCase cases[] = {
        {"down arrow", BOX_Y + BOX_H - 4, -1},
        {"track", BOX_Y + BOX_H - 24, -1},
        {"grip", -1, BOX_Y + BOX_H - 20},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.part);
        looptest::LoopRun run;
        BuiltinSkin skin;
        RecordingDialog root;
        ListBox box;
        root.Add(&box);
        box.Setup(BOX_X, BOX_Y, BOX_W, BOX_H, 0, 0);
        for (int i = 0; i < 40; ++i)
            box.InsertItem(new ListItemString(std::to_string(i).c_str()));
        const int scrollX = BOX_X + BOX_W - TRACK_W / 2;
        std::vector<int> scrollsWhileHidden;
        run.script = [&](int tick) {
            if (tick == 1) {
                run.input.MoveMouse(
                    scrollX, c.y >= 0 ? c.y : box.scroller.grip.Y() + box.scroller.grip.H() / 2);
            } else if (tick == 2) {
                run.input.SetButtons(1);
            } else if (tick == 4) {
                while (box.Size() > 5)
                    box.DeleteItem(box.Size() - 1);
                root.reports.clear();
            } else if (tick == 5 && c.moveTo >= 0) {
                run.input.MoveMouse(scrollX, c.moveTo);
            } else if (tick == 20) {
                scrollsWhileHidden = ReportedValues(root, &box.scroller, VNX::MSG_SCROLL);
                run.input.SetButtons(0);
            } else if (tick == 22) {
                root.Close();
            }
        };
        run.Execute(root);
        EXPECT_TRUE(box.scroller.Hidden());
        EXPECT_TRUE(scrollsWhileHidden.empty());
        EXPECT_EQ(box.list->GetFirstVisible(), 0);
    }
}

} // namespace
