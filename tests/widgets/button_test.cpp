// Buttons headless, with the built-in skin and the 8x8 font: mouse clicks
// (over the button, dragged off, toggles), key presses timed in ticks at
// several logic rates, auto-repeat, the skin set-up, the frame drawn per
// state, the caption's place, and auto-sizing while the dirty list is drawn.
#include "toolkit/widgets/button.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/settings.h"
#include "toolkit/core/skin.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/widget_fixtures.h"
#include "tests/support/widgetset_fixtures.h"

#include <allegro.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
using namespace widgetsettest;
using VNX::Button;
using VNX::Rect;
namespace WF = VNX::WidgetFlag;
// Drives one Button by calling its message handlers directly, without an event loop, so time
// passes for it only when a test sends MsgTick. The button is a child of a recording dialog, and
// the tests judge clicks and keys by the list of reports that dialog has gathered. Drawing goes
// into memory bitmaps, which are compared with the skin's own frame strip or searched for a marker
// colour. The button is added, set up and given its skin values in that order before each test,
// and the global logic rate is put back afterwards.
typedef std::vector<std::string> Rows;

namespace {

// Google Test builds a new fixture for each test, so changes to the skin, the flags or the reports
// do not leak from one test to the next. The logic rate is a global outside the fixture and has to
// be restored by hand.
class ButtonTest : public testing::Test
{
protected:
    TestScreen screen{64, 48};
    BuiltinSkin skin;
    RecordingDialog root;
    Button button;
    int savedRate = VNX::logicFrameRate;
    // makecol packs a colour for the colour depth in force when it is called. Members are built in
    // the order they are declared, so this one runs after the screen and the skin exist.
    int red = makecol(255, 0, 0);

    void SetUp() override
    {
        root.Add(&button);
        button.Setup(4, 4, 40, 20, 'o', 0, "&OK");
        button.MsgInitSkin();
        // Drops whatever the set-up itself reported, so that the counts in a test start from zero.
        root.reports.clear();
    }
    // Runs even when an ASSERT has left the test early, so a changed rate cannot reach later
    // tests.
    void TearDown() override { VNX::logicFrameRate = savedRate; }

    // Counts the plain activations since the list was last cleared. A report from another sender,
    // with another message or with non-zero arguments is passed over, so a button with its own
    // messageId has to be checked through root.reports instead.
    int Activations() const
    {
        int n = 0;
        for (const ReceivedReport& r : root.reports)
            if (r.sender == &button && r.msg == VNX::MSG_ACTIVATE && r.a == 0 && r.b == 0)
                ++n;
        return n;
    }

    // Mouse steps: E the pointer enters (the button becomes the mouse
    // object), L it leaves, P left press, R left release.
    void Mouse(const std::string& steps)
    {
        // Any other letter is skipped without an error, so a mistyped step shows up only as a
        // wrong result.
        for (char c : steps) {
            if (c == 'E')
                button.MsgGotMouse();
            else if (c == 'L')
                button.MsgLostMouse();
            else if (c == 'P')
                button.MsgLPress();
            else if (c == 'R')
                button.MsgLRelease();
        }
    }

    // The ticks (counted from 1) in which the button reported.
    std::vector<int> TicksWithReports(int ticks)
    {
        std::vector<int> at;
        // These are real ticks for the button: a second call goes on from the state the first one
        // left. A tick with two reports would still give one entry, since the count is just
        // compared before and after.
        for (int t = 1; t <= ticks; ++t) {
            int before = Activations();
            button.MsgTick();
            if (Activations() != before)
                at.push_back(t);
        }
        return at;
    }
};

// A press flips the look at once, leaving undoes it, and the release reports if the pointer is
// back over the button. For "EPRPLR" on a toggle button, the first click turns it on and reports,
// the second press turns it off, leaving turns it on again and the last release is silent: one
// activation, still selected.
TEST_F(ButtonTest, MouseClicksReportOnReleaseOverTheButtonOnly)
{
    struct Case
    {
        const char* name;
        int flags;
        const char* steps;
        int activations;
        bool selected;
    };
    const Case cases[] = {
        {"push click", 0, "EPR", 1, false},
        {"push dragged off", 0, "EPLR", 0, false},
        {"push dragged off and back", 0, "EPLER", 1, false},
        {"release without a press", 0, "ER", 0, false},
        {"toggle on", WF::Toggle, "EPR", 1, true},
        {"toggle on and off", WF::Toggle, "EPRPR", 2, false},
        {"toggle dragged off", WF::Toggle, "EPLR", 0, false},
        {"toggle on, then dragged off", WF::Toggle, "EPRPLR", 1, true},
        {"auto-repeat release", WF::AutoRepeat, "EPR", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One button serves all the cases, so what the last case left is removed, including the
        // pointer being over it. Pressed is not in the list because each case ends by checking
        // that it is off.
        button.ClearFlag(WF::Toggle | WF::AutoRepeat | WF::Selected | WF::GotMouse);
        button.SetFlag(c.flags);
        root.reports.clear();
        Mouse(c.steps);
        EXPECT_EQ(Activations(), c.activations);
        EXPECT_EQ(button.Selected(), c.selected);
        EXPECT_FALSE(button.TestFlag(WF::Pressed));
    }
}

TEST_F(ButtonTest, HeldPushButtonLooksPressedAndReportsItsActivationId)
{
    Mouse("EP");
    EXPECT_TRUE(button.Selected());
    EXPECT_TRUE(button.TestFlag(WF::Pressed));
    EXPECT_EQ(Activations(), 0);

    // Changed while the button is down, which shows that the id is read when the report is sent
    // and not when the press begins.
    button.messageId = 42;
    Mouse("R");
    // Must stop the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(root.reports.empty());
    EXPECT_EQ(root.reports.back().msg, 42);
    EXPECT_EQ(root.reports.back().sender, &button);
}

TEST_F(ButtonTest, KeyPressShowsForThePressTimeAndReportsWhenItEnds)
{
    // At rates below 7 a second the press time truncates to no tick at all;
    // the press still lasts one.
    struct Case
    {
        int rate;
        int ticks;
    };
    // The counts fit rate * 150 / 1000 cut to a whole number, but at least 1: a rate of 50 gives
    // 7.5, so 7, a rate of 7 gives 1.05, so 1, and a rate of 6 gives 0.9, raised from 0 to 1.
    const Case cases[] = {{50, 7}, {100, 15}, {20, 3}, {7, 1}, {6, 1}, {1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        VNX::logicFrameRate = c.rate;
        root.reports.clear();
        button.MsgKey();
        EXPECT_TRUE(button.Selected());
        EXPECT_TRUE(button.TestFlag(WF::Pressed));
        // Sends one tick less than the press lasts, which is none at all when it lasts a single
        // tick.
        for (int t = 1; t < c.ticks; ++t)
            button.MsgTick();
        EXPECT_TRUE(button.Selected()) << "still down one tick before the end";
        EXPECT_EQ(Activations(), 0);
        button.MsgTick();
        EXPECT_FALSE(button.Selected());
        EXPECT_FALSE(button.TestFlag(WF::Pressed));
        EXPECT_EQ(Activations(), 1);
        // The press is over, so 20 further ticks must not bring a second report.
        EXPECT_EQ(TicksWithReports(20), std::vector<int>{});
    }
}

TEST_F(ButtonTest, RepeatedKeyRestartsThePressTimeWithoutASecondReport)
{
    button.MsgKey();
    for (int t = 0; t < 3; ++t)
        button.MsgTick();
    button.MsgKey();
    EXPECT_TRUE(button.Selected()) << "the second key does not toggle back";
    // Three ticks of the first press had passed. Without the restart the report would come at tick
    // 4 of this count, and 7 shows that the full time began again.
    EXPECT_EQ(TicksWithReports(20), std::vector<int>{7});
    EXPECT_FALSE(button.Selected());
}

TEST_F(ButtonTest, KeyOnToggleButtonLeavesItOn)
{
    button.SetFlag(WF::Toggle);
    button.MsgKey();
    // The key flips the toggle once, and the end of the press time reports without flipping it
    // back. The second key does the same from the on state, so it ends off.
    EXPECT_EQ(TicksWithReports(10), std::vector<int>{7});
    EXPECT_TRUE(button.Selected());
    button.MsgKey();
    EXPECT_EQ(TicksWithReports(10), std::vector<int>{7});
    EXPECT_FALSE(button.Selected());
}

TEST_F(ButtonTest, AutoRepeatReportsWhileHeldAndNotOnRelease)
{
    button.SetFlag(WF::AutoRepeat);
    Mouse("EP");
    // The first tick after the press reports, then every fourth one.
    EXPECT_EQ(TicksWithReports(13), (std::vector<int>{1, 5, 9, 13}));
    Mouse("R");
    // Still the four reports from the ticks: with auto-repeat the release adds none.
    EXPECT_EQ(Activations(), 4);
    EXPECT_EQ(TicksWithReports(8), std::vector<int>{}) << "nothing while released";

    // The count goes on from where the last press left it ...
    Mouse("P");
    // The last report came on tick 13 of the first hold and the 8 released ticks did not count, so
    // the fourth held tick is the next one due.
    EXPECT_EQ(TicksWithReports(5), std::vector<int>{4});
    Mouse("R");
    // ... until the button starts again.
    button.MsgStart();
    Mouse("P");
    // One tick had been counted since the last report, so without MsgStart the next would have
    // come on tick 3.
    EXPECT_EQ(TicksWithReports(5), (std::vector<int>{1, 5}));
}

TEST_F(ButtonTest, AutoRepeatByKeyRepeatsUntilThePressTimeEnds)
{
    button.SetFlag(WF::AutoRepeat);
    button.MsgKey();
    // The key holds the button for 7 ticks, which takes in the repeats at 1 and 5 but not the one
    // due at 9. The end of the press time adds no report of its own.
    EXPECT_EQ(TicksWithReports(12), (std::vector<int>{1, 5}));
    EXPECT_FALSE(button.TestFlag(WF::Pressed));
    EXPECT_FALSE(button.Selected());
}

TEST_F(ButtonTest, SkinSetUpFillsOnlyWhatIsUnsetFromTheButtonStyle)
{
    VNX::Skin* s = skin.skin;
    const int blue = makecol(0, 0, 255), green = makecol(0, 255, 0);
    // Green and 5 stand for the button style in the checks below, so a value taken from elsewhere
    // is noticed.
    for (int k = 0; k < VNX::STATE_COUNT; ++k) {
        s->styleColor[VNX::STYLE_BUTTON][k] = green;
        s->styleFont[VNX::STYLE_BUTTON][k] = 5;
    }
    s->buttonAnimationLength = 120;
    s->buttonAnimationType = 3;

    Button b;
    // Each setter touches one state or one sample, so the neighbours of the same kind show what
    // the skin set-up fills in. The font index of -1 marks that state as unset.
    b.SetFontColor(blue, -1, VNX::STATE_SELECTED);
    b.SetFontIndex(-1, VNX::STATE_DISABLED);
    b.SetSample(6, VNX::SAMPLE_ACTIVATE);
    root.Add(&b);
    b.MsgInitSkin();

    EXPECT_EQ(b.GetFontColor(VNX::STATE_NORMAL).value, green) << "not the plain text style";
    EXPECT_EQ(b.GetFontColor(VNX::STATE_SELECTED).value, blue);
    EXPECT_EQ(b.GetFontIndex(VNX::STATE_NORMAL), 0) << "0 counts as set";
    EXPECT_EQ(b.GetFontIndex(VNX::STATE_DISABLED), 5);
    EXPECT_EQ(b.GetBitmapIndex(), VNX::BUTTON);
    EXPECT_EQ(b.GetSampleIndex(VNX::SAMPLE_GOTFOCUS), VNX::SAMPLE_GOTFOCUS);
    EXPECT_EQ(b.GetSampleIndex(VNX::SAMPLE_LOSTFOCUS), VNX::SAMPLE_LOSTFOCUS);
    EXPECT_EQ(b.GetSampleIndex(VNX::SAMPLE_ACTIVATE), 6);
    EXPECT_EQ(b.GetSampleIndex(VNX::SAMPLE_KEY), -1);
    EXPECT_EQ(b.animationLength, 120);
    EXPECT_EQ(b.animationType, 3);
    EXPECT_FALSE(b.TestFlag(WF::AutoSize)) << "a button keeps the size it is given";
    EXPECT_FALSE(b.TestFlag(WF::SkinChanged));
    EXPECT_TRUE(b.MsgWantFocus());
}

// Disabled wins over selected, and selected wins over focused. The strip holds four frames of 18 x
// 18 one below the other, so frame k starts at y = 18 * k.
TEST_F(ButtonTest, DrawsTheFrameOfItsState)
{
    struct Case
    {
        const char* name;
        int flags;
        int frame;
    };
    const Case cases[] = {
        {"normal", 0, 0},
        {"selected", WF::Selected, 1},
        {"disabled", WF::Disabled, 2},
        {"disabled, selected and focused", WF::Disabled | WF::Selected | WF::GotFocus, 2},
        {"focused", WF::GotFocus, 3},
        {"selected and focused", WF::Selected | WF::GotFocus, 1},
    };
    BITMAP* frames = skin.skin->GetBitmap(VNX::BUTTON).bmp;
    ASSERT_TRUE(frames);
    ASSERT_EQ(frames->w, 18);
    ASSERT_EQ(frames->h, 72);
    // One frame's size without a caption: the frame is copied whole.
    button.SetText(nullptr);
    button.Resize(18, 18);
    VNX::Bitmap canvas(18, 18);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button.ClearFlag(WF::Selected | WF::Disabled | WF::GotFocus);
        button.SetFlag(c.flags);
        // Red fills the canvas first, so a pixel the button fails to draw differs from the frame.
        clear_to_color(canvas, red);
        button.Draw(canvas);
        // Comparing with all four frames also proves that they differ from each other; a skin with
        // two equal frames would fail here.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(DifferingPixels(canvas, 0, 0, frames, 0, 18 * k, 18, 18) == 0, k == c.frame)
                << "frame " << k;
    }
}

TEST_F(ButtonTest, CaptionIsCentredAndMovesWhenPressed)
{
    struct Case
    {
        const char* name;
        int flags;
        int w, h;
        int displacement;
        int dotted;
        int x, y;
    };
    // x = W / 2 - 1 less half the text's width (16), y = (H - 8) / 2 - 1,
    // the division truncating toward zero.
    const Case cases[] = {
        {"normal", 0, 40, 20, 1, 1, 11, 5},
        {"odd size", 0, 41, 21, 1, 1, 11, 5},
        {"pressed", WF::Selected, 40, 20, 1, 1, 12, 6},
        {"pressed, displacement 2", WF::Selected, 40, 20, 2, 1, 13, 7},
        {"lower than the font", 0, 40, 7, 1, 1, 11, -1},
        {"disabled and pressed", WF::Disabled | WF::Selected, 40, 20, 1, 1, 11, 5},
    };
    // Which colour is used depends on the state drawn, so all states get the marker colour.
    for (int k = 0; k < VNX::STATE_COUNT; ++k)
        button.SetFontColor(red, -1, k);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        skin.skin->buttonDisplacement = c.displacement;
        skin.skin->dottedRect = c.dotted;
        button.ClearFlag(WF::Selected | WF::Disabled);
        button.SetFlag(c.flags);
        button.Resize(c.w, c.h);
        VNX::Bitmap canvas(c.w, c.h);
        // The mask keeps just the red pixels, so the frame behind the caption does not matter. No
        // case has the focus, so no dotted rectangle adds red of its own.
        clear_to_color(canvas, 0);
        button.Draw(canvas);
        EXPECT_EQ(ColourMask(canvas, red), CaptionAt(c.w, c.h, "&OK", c.x, c.y));
    }
}

TEST_F(ButtonTest, FocusedButtonWithCaptionDrawsTheDottedRectangle)
{
    for (int k = 0; k < VNX::STATE_COUNT; ++k)
        button.SetFontColor(red, -1, k);
    button.SetFlag(WF::GotFocus);
    // Draws afresh on each call, so changes to the skin or the caption between two checks take
    // effect. The caption starts at (11, 5), clear of the points looked at.
    auto redAt = [&](int x, int y) {
        VNX::Bitmap canvas(40, 20);
        clear_to_color(canvas, 0);
        button.Draw(canvas);
        return getpixel(canvas, x, y) == red;
    };
    // The rectangle runs from (3, 3) to (W - 3, H - 3); its dots start at
    // the corner.
    EXPECT_TRUE(redAt(3, 3));
    EXPECT_TRUE(redAt(37, 17));
    EXPECT_FALSE(redAt(2, 2));
    skin.skin->dottedRect = 0;
    EXPECT_FALSE(redAt(3, 3));
    skin.skin->dottedRect = 1;
    button.SetText(nullptr);
    EXPECT_FALSE(redAt(3, 3)) << "no caption, no rectangle";
}

TEST_F(ButtonTest, AutoSizeTakesOneFrameAndDrawsItUnscaled)
{
    // Selected and focused together choose frame 1, which is why the comparison below starts at y
    // = 18.
    button.SetFlag(WF::AutoSize | WF::Selected | WF::GotFocus);
    button.SetText(nullptr);
    button.MsgStart();
    // The size goes from 40 x 20 to one frame while the origin stays where it was.
    EXPECT_EQ(Rect(button.origin, button.size), Rect(4, 4, 18, 18));
    VNX::Bitmap canvas(18, 18);
    button.Draw(canvas);
    BITMAP* frames = skin.skin->GetBitmap(VNX::BUTTON).bmp;
    EXPECT_EQ(DifferingPixels(canvas, 0, 0, frames, 0, 18, 18, 18), 0);

    // A bitmap of another size is followed; without the flag nothing is.
    VNX::Bitmap tall(10, 48);
    skin.skin->SetBitmap(tall, 100, true);
    button.SetBitmap(100);
    button.AutoSize();
    EXPECT_EQ(button.size, VNX::Size(10, 12));
    button.ClearFlag(WF::AutoSize);
    // The built-in frame is 18 x 18 again, so an unchanged 10 x 12 shows that AutoSize did
    // nothing.
    button.SetBitmap(VNX::BUTTON);
    button.AutoSize();
    EXPECT_EQ(button.size, VNX::Size(10, 12));
}

// Drawing calls the automatic size while the dialog walks the dirty list:
// a resize there would replace the list and drop what was still to draw.
TEST_F(ButtonTest, AutoSizedButtonDrawsEveryDirtyRectangle)
{
    button.SetFlag(WF::AutoSize);
    button.MsgStart();
    // The size already fits the frame, so the automatic size during drawing has nothing to change.
    ASSERT_EQ(button.size, VNX::Size(18, 18));
    // Removes what the resize in MsgStart left behind, so the list and the Resized flag checked at
    // the end tell about the drawing alone.
    button.dirtyRects.clear();
    button.ClearFlag(WF::Resized | WF::Moved);
    // Two separate rectangles inside the button, so that losing one can be seen. They are reported
    // in the reverse of the order they were added.
    button.Redraw(Rect(4, 4, 5, 5));
    button.Redraw(Rect(12, 12, 5, 5));
    screen.update->reported.clear();

    button.MsgDraw();
    EXPECT_EQ(ToStrings(screen.update->reported),
              (std::vector<std::string>{"(12,12 5x5)", "(4,4 5x5)"}));
    EXPECT_TRUE(button.dirtyRects.empty());
    EXPECT_FALSE(button.TestFlag(WF::Resized));
}

TEST_F(ButtonTest, SetUpFormsTakeTheirBitmap)
{
    // Four frames in a height of 40 make each 20 x 10, the size given below, so AutoSize has no
    // reason to change it.
    VNX::Bitmap own(20, 40);
    Button a, b;
    a.SetupFromBitmap(0, 0, 20, 10, 0, WF::AutoSize, own, 101, "A");
    EXPECT_EQ(a.GetBitmapIndex(), 101);
    EXPECT_EQ(skin.skin->GetBitmap(101).bmp->w, 20);
    EXPECT_NE(skin.skin->GetBitmap(101).bmp, own.bmp) << "the skin keeps a copy";
    EXPECT_STREQ(a.GetText(), "A");
    EXPECT_EQ(a.size, VNX::Size(20, 10));

    // A file that cannot be loaded does not stop the set-up: the button takes its index, place and
    // key, and the skin has no bitmap under 102.
    b.SetupFromFile(1, 2, 30, 12, 'b', 0, "no-such-file.bmp", 102, "B");
    EXPECT_EQ(b.GetBitmapIndex(), 102);
    EXPECT_FALSE(skin.skin->GetBitmap(102).bmp);
    EXPECT_EQ(Rect(b.origin, b.size), Rect(1, 2, 30, 12));
    EXPECT_EQ(b.GetKey(), 'b');
}

} // namespace
