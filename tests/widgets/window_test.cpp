// Windows headless, with the built-in skin (strips 4 pixels thick, a grip
// of 18, icons of 15 x 14) and the 8x8 font: the frame layout, the drag
// hit test, roll-up and maximise with their icon sounds, the minimum size
// across repeated skin set-ups, the look by focus, and the strips drawn
// from the right frame of their bitmaps.
#include "toolkit/widgets/window.h"

#include "toolkit/core/mouse.h"
#include "toolkit/core/skin.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/pixels.h"
#include "tests/support/widget_fixtures.h"

#include <allegro.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
using VNX::Point;
using VNX::Rect;
using VNX::Size;
using VNX::Window;
namespace WF = VNX::WidgetFlag;

namespace {

// Built-in frame: left, right, top and bottom 4, grip 18.
const int FRAME = 4;
const int GRIP = 18;
const int WIN_X = 40, WIN_Y = 30, WIN_W = 200, WIN_H = 150;

// A 200 x 150 window at (40, 30) of a root, its skin set up.
class WindowTest : public testing::Test
{
protected:
    TestScreen screen{640, 480};
    BuiltinSkin skin;
    TestMouse mouse{0, 0};
    RecordingDialog root;
    Window win;

    void SetUp() override
    {
        root.Add(&win);
        win.Shape(WIN_X, WIN_Y, WIN_W, WIN_H);
        win.MsgInitSkin();
    }

    Rect RectOf(const VNX::Widget& w) const { return Rect(w.X(), w.Y(), w.W(), w.H()); }
    std::string At(const VNX::Widget& w) const { return ToString(RectOf(w)); }
    Size Min() const { return win.minimumSize; }
    int DragModeAt(int x, int y)
    {
        mouse.MoveTo(x, y);
        return win.GetDragMode();
    }
};

TEST_F(WindowTest, FrameIconsTitleAndClientAreaAreLaidOutByTheSkin)
{
    EXPECT_EQ(At(win.borders[Window::BORDER_LEFT]), ToString(Rect(40, 30, 4, 150)));
    EXPECT_EQ(At(win.borders[Window::BORDER_RIGHT]), ToString(Rect(236, 30, 4, 150)));
    EXPECT_EQ(At(win.borders[Window::BORDER_TOP]), ToString(Rect(44, 30, 192, 4)));
    EXPECT_EQ(At(win.borders[Window::BORDER_BOTTOM]), ToString(Rect(44, 176, 192, 4)));
    EXPECT_EQ(At(win.borders[Window::BORDER_GRIP]), ToString(Rect(44, 34, 192, 18)));
    EXPECT_EQ(At(win.defaultClientArea), ToString(Rect(44, 52, 192, 124)));
    // Icon places count from the right edge: -56, -40, -22 at y 6.
    EXPECT_EQ(At(win.iconMin), ToString(Rect(184, 36, 15, 14)));
    EXPECT_EQ(At(win.iconMax), ToString(Rect(200, 36, 15, 14)));
    EXPECT_EQ(At(win.iconExit), ToString(Rect(218, 36, 15, 14)));
    // "Window" at (10, 8), sized to its text.
    EXPECT_EQ(At(win.title), ToString(Rect(50, 38, 48, 8)));
    EXPECT_TRUE(win.textBack.Hidden());
    // The background panel covers the client area once it is laid out.
    root.DeliverGeometryMessages();
    EXPECT_EQ(At(win.defaultClientArea.background), ToString(Rect(44, 52, 192, 124)));
}

TEST_F(WindowTest, TitleAlignmentAndItsBackground)
{
    struct Case
    {
        const char* name;
        int alignment;
        int textBack;
        Rect title;
        Rect back;
    };
    // WINTEXT is 12 x 17 with an unset thickness (-1): the strip is the
    // title plus 13 wide, 8 high, and starts 6 left of the title.
    const Case cases[] = {
        {"left", VNX::ALIGN_LEFT, 0, Rect(50, 38, 48, 8), Rect(0, 0, 0, 0)},
        {"right", VNX::ALIGN_RIGHT, 0, Rect(182, 38, 48, 8), Rect(0, 0, 0, 0)},
        {"centre", VNX::ALIGN_CENTRE, 0, Rect(116, 38, 48, 8), Rect(0, 0, 0, 0)},
        {"left with background", VNX::ALIGN_LEFT, 1, Rect(50, 38, 48, 8), Rect(44, 30, 61, 8)},
        {"centre with background", VNX::ALIGN_CENTRE, 1, Rect(116, 38, 48, 8),
         Rect(110, 30, 61, 8)},
    };
    // A title wider than the window stays at its left edge.
    {
        skin.skin->winTextAlignment = VNX::ALIGN_RIGHT;
        win.title.SetText("A title much wider than its window");
        win.Resize(100, 150);
        win.MsgInitSkin();
        EXPECT_EQ(win.title.X(), WIN_X);
        skin.skin->winTextAlignment = VNX::ALIGN_CENTRE;
        win.MsgInitSkin();
        EXPECT_EQ(win.title.X(), WIN_X);
        win.title.SetText("Window");
        win.Resize(WIN_W, WIN_H);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        skin.skin->winTextAlignment = c.alignment;
        skin.skin->winTextBack = c.textBack;
        win.title.Place(0, 0);
        win.MsgInitSkin();
        EXPECT_EQ(At(win.title), ToString(c.title));
        EXPECT_EQ(win.textBack.Hidden(), c.textBack == 0);
        if (c.textBack) {
            EXPECT_EQ(At(win.textBack), ToString(c.back));
            // The window stays wide enough for the title background.
            EXPECT_EQ(Min().w, 61 + VNX::WINDOW_TITLE_MARGIN);
        }
    }
}

TEST_F(WindowTest, ClientAreaSizeSetsTheWindowSize)
{
    Window w;
    VNX::WinClientArea area;
    area.Resize(100, 50);
    root.Add(&w);
    w.MsgInitSkin();
    w.SetClientArea(&area);
    EXPECT_EQ(w.W(), 100 + 2 * FRAME);
    EXPECT_EQ(w.H(), 50 + 2 * FRAME + GRIP);
    EXPECT_EQ(w.GetClientArea(), &area);
    EXPECT_TRUE(w.HasChild(&area));
    EXPECT_FALSE(w.HasChild(&w.defaultClientArea));
    EXPECT_FALSE(area.TestFlag(WF::FocusScope));

    // A 0 x 0 client area leaves the window its own size.
    Window keeps;
    root.Add(&keeps);
    keeps.Resize(90, 70);
    keeps.MsgInitSkin();
    EXPECT_EQ(ToString(Rect(0, 0, keeps.W(), keeps.H())), ToString(Rect(0, 0, 90, 70)));
}

TEST_F(WindowTest, AddPutsWidgetsIntoTheClientArea)
{
    VNX::Widget w;
    win.Add(&w);
    EXPECT_TRUE(win.defaultClientArea.HasChild(&w));
    EXPECT_FALSE(win.HasChild(&w));
    win.Remove(&w);
    EXPECT_FALSE(win.defaultClientArea.HasChild(&w));
}

// The client area is no focus scope, so the window's shortcut search goes
// into it; a client area set later is opened up the same way.
TEST_F(WindowTest, ShortcutsInTheClientAreaAreFound)
{
    VNX::Button ok;
    ok.Setup(10, 10, 40, 20, 'o', 0, "&OK");
    win.Add(&ok);
    EXPECT_EQ(win.FindShortcut('o', KEY_O), &ok);

    VNX::WinClientArea area;
    VNX::Button cancel;
    cancel.Setup(10, 10, 40, 20, 'c', 0, "&Cancel");
    area.Add(&cancel);
    area.SetFlag(WF::FocusScope);
    win.SetClientArea(&area);
    EXPECT_EQ(win.FindShortcut('c', KEY_C), &cancel);
    EXPECT_EQ(win.FindShortcut('o', KEY_O), nullptr);
}

TEST_F(WindowTest, DragModeByStripZoneAndState)
{
    // End zones: WINLEFT is 72 high with an unset thickness, so 36 pixels
    // at each end of the 150-pixel side strips; WINTOP is 30 wide, 15 at
    // each end of the 192-pixel top and bottom strips.
    struct Case
    {
        const char* name;
        int x, y;
        int expected;
    };
    const int L = WIN_X + 1, R = WIN_X + WIN_W - 2, T = WIN_Y + 1, B = WIN_Y + WIN_H - 2;
    const Case normal[] = {
        {"left, top end", L, WIN_Y + 35, VNX::DRAG_TOP_LEFT},
        {"left, middle", L, WIN_Y + 36, VNX::DRAG_LEFT},
        {"left, bottom end", L, WIN_Y + 114, VNX::DRAG_BOTTOM_LEFT},
        {"right, top end", R, WIN_Y + 10, VNX::DRAG_TOP_RIGHT},
        {"right, middle", R, WIN_Y + 113, VNX::DRAG_RIGHT},
        {"right, bottom end", R, B, VNX::DRAG_BOTTOM_RIGHT},
        {"top, left end", 44 + 14, T, VNX::DRAG_TOP_LEFT},
        {"top, middle", 44 + 15, T, VNX::DRAG_TOP},
        {"top, right end", 44 + 177, T, VNX::DRAG_TOP_RIGHT},
        {"bottom, left end", 50, B, VNX::DRAG_BOTTOM_LEFT},
        {"bottom, middle", 140, B, VNX::DRAG_BOTTOM},
        {"bottom, right end", 230, B, VNX::DRAG_BOTTOM_RIGHT},
        {"grip", 140, WIN_Y + 12, VNX::DRAG_MOVE},
        {"title on the grip", 60, 40, VNX::DRAG_MOVE},
        {"client area", 140, 100, VNX::DRAG_NONE},
        {"outside", 300, 300, VNX::DRAG_NONE},
    };
    for (const Case& c : normal) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DragModeAt(c.x, c.y), c.expected);
    }

    // The pointer on an icon, even over the grip.
    win.iconMax.SetFlag(WF::GotMouse);
    EXPECT_EQ(DragModeAt(205, 40), VNX::DRAG_NONE);
    win.iconMax.ClearFlag(WF::GotMouse);

    // Not resizable: moved by the grip, nothing else; not movable: the
    // grip does nothing.
    win.ClearFlag(WF::Resizable);
    EXPECT_EQ(DragModeAt(L, WIN_Y + 10), VNX::DRAG_NONE);
    EXPECT_EQ(DragModeAt(140, WIN_Y + 12), VNX::DRAG_MOVE);
    win.SetFlag(WF::Resizable);
    win.ClearFlag(WF::Movable);
    EXPECT_EQ(DragModeAt(140, WIN_Y + 12), VNX::DRAG_NONE);
    EXPECT_EQ(DragModeAt(L, WIN_Y + 10), VNX::DRAG_TOP_LEFT);
    win.SetFlag(WF::Movable);

    // Rolled up: still moved by the grip, never resized.
    win.ToggleRollUp();
    EXPECT_EQ(DragModeAt(L, WIN_Y + 10), VNX::DRAG_NONE);
    EXPECT_EQ(DragModeAt(140, WIN_Y + 12), VNX::DRAG_MOVE);
    win.ToggleRollUp();

    // Maximised: neither moved nor resized.
    win.ToggleMaximize();
    EXPECT_EQ(DragModeAt(1, 10), VNX::DRAG_NONE);
    EXPECT_EQ(DragModeAt(300, 12), VNX::DRAG_NONE);
}

// The pointer coming onto an icon from the grip: the mode is worked out
// again once the icon holds the mouse, so a press on the icon that moves a
// little does not drag the window.
TEST_F(WindowTest, PointerOnAnIconLeavesNoDragMode)
{
    win.MsgGotFocus();
    ASSERT_FALSE(win.iconExit.Disabled());
    mouse.MoveTo(140, WIN_Y + 12);
    win.MsgMouseMove(Point(1, 0));
    EXPECT_EQ(win.dragMode, VNX::DRAG_MOVE);
    // The close icon at (218, 36), 15 x 14.
    mouse.MoveTo(224, 42);
    win.MsgMouseMove(Point(84, 0));
    ASSERT_TRUE(win.iconExit.HasMouse());
    EXPECT_EQ(win.dragMode, VNX::DRAG_NONE);
}

TEST_F(WindowTest, RollUpKeepsTheWidthAndUnrollKeepsThePosition)
{
    win.ToggleRollUp();
    EXPECT_TRUE(win.IsRolledUp());
    EXPECT_EQ(ToString(RectOf(win)), ToString(Rect(WIN_X, WIN_Y, WIN_W, 2 * FRAME + GRIP)));
    EXPECT_FALSE(win.HasChild(&win.defaultClientArea));
    EXPECT_EQ(At(win.borders[Window::BORDER_BOTTOM]), ToString(Rect(44, 52, 192, 4)));

    // Dragged while rolled up: it unrolls where it was dragged.
    win.Place(100, 120);
    // A skin set-up (every popup makes one) keeps it rolled up.
    win.MsgInitSkin();
    EXPECT_EQ(win.H(), 2 * FRAME + GRIP);
    win.ToggleRollUp();
    EXPECT_FALSE(win.IsRolledUp());
    EXPECT_EQ(ToString(RectOf(win)), ToString(Rect(100, 120, WIN_W, WIN_H)));
    EXPECT_TRUE(win.HasChild(&win.defaultClientArea));
    EXPECT_EQ(At(win.defaultClientArea), ToString(Rect(104, 142, 192, 124)));
}

TEST_F(WindowTest, MaximiseCoversTheParentAndRestoresTheRectangle)
{
    win.ToggleMaximize();
    EXPECT_TRUE(win.IsMaximized());
    EXPECT_EQ(ToString(RectOf(win)), ToString(Rect(0, 0, 640, 480)));
    EXPECT_EQ(win.iconMax.GetBitmapIndex(), VNX::ICONRESTORE);
    EXPECT_EQ(At(win.iconExit), ToString(Rect(618, 6, 15, 14)));
    // A skin set-up while maximised keeps the size and the restore icon.
    win.MsgInitSkin();
    EXPECT_EQ(ToString(RectOf(win)), ToString(Rect(0, 0, 640, 480)));
    EXPECT_EQ(win.iconMax.GetBitmapIndex(), VNX::ICONRESTORE);

    win.ToggleMaximize();
    EXPECT_FALSE(win.IsMaximized());
    EXPECT_EQ(ToString(RectOf(win)), ToString(Rect(WIN_X, WIN_Y, WIN_W, WIN_H)));
    EXPECT_EQ(win.iconMax.GetBitmapIndex(), VNX::ICONMAX);
}

TEST_F(WindowTest, MaximiseInANestedDialogCoversThatDialog)
{
    VNX::Dialog holder;
    root.Add(&holder);
    holder.Setup(100, 50, 300, 200, 0, 0);
    holder.Add(&win);
    win.Shape(10, 10, 120, 80);
    win.ToggleMaximize();
    EXPECT_EQ(ToString(RectOf(win)), ToString(Rect(100, 50, 300, 200)));
    win.ToggleMaximize();
    EXPECT_EQ(ToString(RectOf(win)), ToString(Rect(110, 60, 120, 80)));
}

TEST_F(WindowTest, EachStateIgnoresTheOtherToggle)
{
    win.ToggleRollUp();
    win.ToggleMaximize();
    EXPECT_FALSE(win.IsMaximized());
    EXPECT_EQ(win.H(), 2 * FRAME + GRIP);
    win.ToggleRollUp();

    win.ToggleMaximize();
    win.ToggleRollUp();
    EXPECT_FALSE(win.IsRolledUp());
    EXPECT_EQ(ToString(RectOf(win)), ToString(Rect(0, 0, 640, 480)));
}

TEST_F(WindowTest, IconSoundsFollowTheLastOperation)
{
    struct Step
    {
        const char* name;
        void (Window::*toggle)();
        int maxSample, minSample;
    };
    const Step steps[] = {
        {"roll up", &Window::ToggleRollUp, VNX::SAMPLE_ACTIVATE, VNX::SAMPLE_OPEN},
        {"unroll", &Window::ToggleRollUp, VNX::SAMPLE_OPEN, VNX::SAMPLE_CLOSE},
        {"maximise", &Window::ToggleMaximize, VNX::SAMPLE_CLOSE, VNX::SAMPLE_ACTIVATE},
        {"restore", &Window::ToggleMaximize, VNX::SAMPLE_OPEN, VNX::SAMPLE_ACTIVATE},
    };
    EXPECT_EQ(win.iconMax.GetSampleIndex(VNX::SAMPLE_ACTIVATE), VNX::SAMPLE_OPEN);
    EXPECT_EQ(win.iconMin.GetSampleIndex(VNX::SAMPLE_ACTIVATE), VNX::SAMPLE_CLOSE);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        (win.*s.toggle)();
        EXPECT_EQ(win.iconMax.GetSampleIndex(VNX::SAMPLE_ACTIVATE), s.maxSample);
        EXPECT_EQ(win.iconMin.GetSampleIndex(VNX::SAMPLE_ACTIVATE), s.minSample);
    }
}

TEST_F(WindowTest, IconsAndTitleDriveTheStates)
{
    win.HandleEvent(&win.iconMin, VNX::MSG_ACTIVATE, 0, 0);
    EXPECT_TRUE(win.IsRolledUp());
    win.HandleEvent(&win.iconMin, VNX::MSG_ACTIVATE, 0, 0);
    win.HandleEvent(&win.iconMax, VNX::MSG_ACTIVATE, 0, 0);
    EXPECT_TRUE(win.IsMaximized());
    win.HandleEvent(&win.title, VNX::MSG_DCLICK, 0, 0);
    EXPECT_FALSE(win.IsMaximized());
    win.HandleEvent(&win.borders[Window::BORDER_GRIP], VNX::MSG_DCLICK, 0, 0);
    EXPECT_TRUE(win.IsMaximized());
    win.HandleEvent(&win.textBack, VNX::MSG_DCLICK, 0, 0);
    EXPECT_FALSE(win.IsMaximized());
    // A double click elsewhere does nothing, nor on a fixed-size window.
    win.HandleEvent(&win.borders[Window::BORDER_LEFT], VNX::MSG_DCLICK, 0, 0);
    EXPECT_FALSE(win.IsMaximized());
    win.ClearFlag(WF::Resizable);
    win.HandleEvent(&win.title, VNX::MSG_DCLICK, 0, 0);
    EXPECT_FALSE(win.IsMaximized());
}

TEST_F(WindowTest, ReportsFromTheClientAreaReachTheWindow)
{
    VNX::Button ok;
    ok.SetFlag(WF::Exit);
    win.Add(&ok);
    win.SetFlag(WF::InPopup);
    root.reports.clear();
    win.defaultClientArea.HandleEvent(&ok, VNX::MSG_ACTIVATE, 0, 0);
    EXPECT_TRUE(win.closeRequested);
    // Nothing goes past the window to its parent.
    EXPECT_TRUE(root.reports.empty());

    win.closeRequested = false;
    win.HandleEvent(&win.defaultClientArea, VNX::MSG_CLOSE, 0, 0);
    EXPECT_TRUE(win.closeRequested);
}

TEST_F(WindowTest, MinimumSizeIsTheSameAfterEverySkinSetUp)
{
    // Own minimum 20 x 8 plus the frame (8 x 26), then at least the title
    // background's width (0 while hidden) plus 32.
    const Size first = Min();
    EXPECT_EQ(first.w, 32);
    EXPECT_EQ(first.h, 8 + 2 * FRAME + GRIP);
    win.MsgInitSkin();
    win.MsgInitSkin();
    EXPECT_EQ(Min().w, first.w);
    EXPECT_EQ(Min().h, first.h);

    win.SetMinimumSize(Size(100, 60));
    win.MsgInitSkin();
    win.MsgInitSkin();
    EXPECT_EQ(Min().w, 100 + 2 * FRAME);
    EXPECT_EQ(Min().h, 60 + 2 * FRAME + GRIP);
}

TEST_F(WindowTest, LookFollowsTheFocus)
{
    VNX::Button child;
    win.Add(&child);
    child.Setup(10, 10, 40, 20, 0, 0, "B");
    // The client area is no focus scope: the window holds its child's
    // focus itself.
    win.FocusTo(&child);
    ASSERT_EQ(win.focus, &child);

    win.MsgGotFocus();
    for (const VNX::FrameBorder& b : win.borders)
        EXPECT_TRUE(b.HasFocus());
    EXPECT_TRUE(win.textBack.HasFocus());
    EXPECT_FALSE(win.iconExit.Disabled());
    EXPECT_FALSE(win.iconMin.Disabled());
    EXPECT_FALSE(win.title.Disabled());

    win.MsgLostFocus();
    for (const VNX::FrameBorder& b : win.borders)
        EXPECT_FALSE(b.HasFocus());
    EXPECT_TRUE(win.iconExit.Disabled());
    EXPECT_TRUE(win.iconMin.Disabled());
    EXPECT_TRUE(win.iconMax.Disabled());
    EXPECT_TRUE(win.title.Disabled());
    EXPECT_FALSE(child.HasFocus());
    EXPECT_EQ(win.focus, nullptr);

    // A fixed-size window shows only the close icon.
    win.ClearFlag(WF::Resizable);
    win.UpdateIconState();
    EXPECT_TRUE(win.iconMin.Hidden());
    EXPECT_TRUE(win.iconMax.Hidden());
    EXPECT_FALSE(win.iconExit.Hidden());
}

TEST_F(WindowTest, TitleTakesTheWindowStyle)
{
    VNX::Skin* s = skin.skin;
    s->styleColor[VNX::STYLE_WINDOW][0] = makecol(10, 20, 30);
    s->styleColor[VNX::STYLE_WINDOW][1] = makecol(40, 50, 60);
    s->styleColor[VNX::STYLE_TEXT][1] = makecol(70, 80, 90);
    win.title.SetTextBackground(makecol(1, 1, 1));
    win.MsgInitSkin();
    EXPECT_EQ(win.title.GetFontColor(VNX::STATE_NORMAL).value, makecol(10, 20, 30));
    EXPECT_EQ(win.title.GetFontColor(VNX::STATE_DISABLED).value, makecol(40, 50, 60));
    EXPECT_EQ(win.title.GetTextBackground().value, -1);
}

TEST_F(WindowTest, AutomaticRollUpFollowsTheMouse)
{
    win.SetAutoRollUp(true);
    EXPECT_TRUE(win.IsRolledUp());
    win.MsgGotMouse();
    EXPECT_FALSE(win.IsRolledUp());
    win.MsgLostMouse();
    EXPECT_TRUE(win.IsRolledUp());
    win.SetAutoRollUp(false);
    EXPECT_FALSE(win.IsRolledUp());
    win.MsgLostMouse();
    EXPECT_FALSE(win.IsRolledUp());
}

TEST_F(WindowTest, WithoutALeftStripBitmapOnlyTheDialogLayoutRuns)
{
    win.borders[Window::BORDER_LEFT].type = -1;
    win.borders[Window::BORDER_LEFT].SetBitmap(-1);
    win.borders[Window::BORDER_GRIP].Shape(0, 0, 5, 5);
    win.Resize(300, 200);
    win.UpdateChildGeometry();
    EXPECT_EQ(win.borders[Window::BORDER_GRIP].W(), 5);
}

// Focused strips show frame 0 of their bitmap, the others frame 1: the
// side strips' frames lie side by side, the others' one above the other.
// Each strip bitmap is a coordinate image, so every drawn pixel tells
// where in the bitmap it came from.
TEST_F(WindowTest, StripsDrawTheFrameOfTheirFocus)
{
    struct Case
    {
        int border;
        int bitmap;
        bool vertical;
    };
    const Case cases[] = {{Window::BORDER_LEFT, VNX::WINLEFT, true},
                          {Window::BORDER_RIGHT, VNX::WINRIGHT, true},
                          {Window::BORDER_TOP, VNX::WINTOP, false},
                          {Window::BORDER_BOTTOM, VNX::WINBOTTOM, false},
                          {Window::BORDER_GRIP, VNX::WINGRIP, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.border);
        // Two frames of 6 x 30 side by side, or of 30 x 6 stacked.
        const int fw = c.vertical ? 6 : 30, fh = c.vertical ? 30 : 6;
        BITMAP* image =
            testpixels::CoordinateImage(c.vertical ? 2 * fw : fw, c.vertical ? fh : 2 * fh);
        VNX::Bitmap src(image);
        skin.skin->SetBitmap(src, c.bitmap, true);
        destroy_bitmap(image);
        VNX::FrameBorder& b = win.borders[c.border];
        // One frame's length, so the tiling is a plain copy.
        b.Resize(fw, fh);
        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE(frame);
            if (frame == 0)
                b.SetFlag(WF::GotFocus);
            else
                b.ClearFlag(WF::GotFocus);
            BITMAP* canvas = create_bitmap(fw, fh);
            clear_to_color(canvas, testpixels::Background());
            VNX::Bitmap out(canvas);
            b.Draw(out);
            const int x0 = c.vertical ? frame * fw : 0, y0 = c.vertical ? 0 : frame * fh;
            EXPECT_EQ(testpixels::RowSources(canvas, 0), testpixels::Span(x0, x0 + fw - 1));
            EXPECT_EQ(testpixels::ColumnSources(canvas, 0), testpixels::Span(y0, y0 + fh - 1));
            destroy_bitmap(canvas);
        }
    }
}

// The whole window drawn on the screen from solid skin bitmaps: every
// strip in its focused colour while the window has the focus and in its
// unfocused one after, the client area's WINDOW background, and the title
// in the window style's first state, then its second.
TEST_F(WindowTest, WindowIsDrawnInTheColoursOfItsFocus)
{
    const int focused = makecol(200, 0, 0), unfocused = makecol(0, 0, 200);
    const int back = makecol(0, 160, 0);
    const int titleOn = makecol(250, 250, 0), titleOff = makecol(90, 90, 90);
    // Two frames, side by side for the side strips, else stacked.
    auto strip = [&](int index, bool sideBySide) {
        VNX::Bitmap bmp(sideBySide ? 8 : 30, sideBySide ? 72 : (index == VNX::WINGRIP ? 36 : 8));
        BITMAP* b = bmp.bmp;
        if (sideBySide) {
            rectfill(b, 0, 0, 3, b->h - 1, focused);
            rectfill(b, 4, 0, 7, b->h - 1, unfocused);
        } else {
            rectfill(b, 0, 0, b->w - 1, b->h / 2 - 1, focused);
            rectfill(b, 0, b->h / 2, b->w - 1, b->h - 1, unfocused);
        }
        skin.skin->SetBitmap(bmp, index, true);
    };
    strip(VNX::WINLEFT, true);
    strip(VNX::WINRIGHT, true);
    strip(VNX::WINTOP, false);
    strip(VNX::WINBOTTOM, false);
    strip(VNX::WINGRIP, false);
    VNX::Bitmap window(30, 30);
    clear_to_color(window.bmp, back);
    skin.skin->SetBitmap(window, VNX::WINDOW, true);
    skin.skin->styleColor[VNX::STYLE_WINDOW][0] = titleOn;
    skin.skin->styleColor[VNX::STYLE_WINDOW][1] = titleOff;
    skin.skin->styleShadow[VNX::STYLE_WINDOW][0] = -1;
    skin.skin->styleShadow[VNX::STYLE_WINDOW][1] = -1;
    root.MsgInitSkin();
    root.DeliverGeometryMessages();

    auto draw = [&]() {
        screen.Clear(makecol(0, 0, 0));
        root.Redraw();
        root.DrawDirty();
        return screen.Canvas();
    };
    // Points on each strip clear of the title and the icons, and in the
    // client area.
    const Point onStrips[] = {Point(41, 100), Point(238, 100), Point(140, 31), Point(140, 178),
                              Point(140, 49)};
    auto titlePixels = [&](BITMAP* c, int colour) {
        int n = 0;
        for (int y = 38; y < 46; ++y)
            for (int x = 50; x < 98; ++x)
                n += getpixel(c, x, y) == colour;
        return n;
    };

    win.MsgGotFocus();
    BITMAP* c = draw();
    for (const Point& p : onStrips)
        EXPECT_EQ(getpixel(c, p.x, p.y), focused) << p.x << "," << p.y;
    EXPECT_EQ(getpixel(c, 140, 100), back);
    EXPECT_GT(titlePixels(c, titleOn), 0);
    EXPECT_EQ(titlePixels(c, titleOff), 0);

    win.MsgLostFocus();
    c = draw();
    for (const Point& p : onStrips)
        EXPECT_EQ(getpixel(c, p.x, p.y), unfocused) << p.x << "," << p.y;
    EXPECT_EQ(getpixel(c, 140, 100), back);
    EXPECT_EQ(titlePixels(c, titleOn), 0);
    EXPECT_GT(titlePixels(c, titleOff), 0);
}

} // namespace
