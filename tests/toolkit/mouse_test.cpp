// The mouse pointer drawn into and hidden from a memory canvas: where frame,
// shadow and saved area go, what Show and Hide change and report dirty, and
// the cases that must do nothing harmful.
#include "toolkit/core/mouse.h"

#include "toolkit/core/cursor.h"
#include "toolkit/core/screenupdate.h"
#include "toolkit/core/settings.h"

#include <allegro.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using VNX::Bitmap;
using VNX::Cursor;
using VNX::Mouse;
using VNX::Point;
using VNX::Rect;

const int CANVAS_W = 200;
const int CANVAS_H = 150;

// A method whose canvas is a memory bitmap and which records what it is
// told is dirty.
class CanvasUpdate : public VNX::ScreenUpdate
{
public:
    std::vector<Rect> dirty;
    CanvasUpdate() { canvas = create_bitmap(CANVAS_W, CANVAS_H); }
    // Overriding one overload hides the base's others, which the using line below makes callable
    // again. Rectangles are kept in call order and never merged, so the tests can count reports.
    void AddDirtyRect(const Rect& r) override { dirty.push_back(r); }
    using ScreenUpdate::AddDirtyRect;
};

// The tests create each Mouse as a local, so its destructor, which may still draw, runs while the
// canvas here exists.
class MouseTest : public testing::Test
{
protected:
    std::unique_ptr<CanvasUpdate> method;
    std::unique_ptr<Bitmap> before;
    Cursor arrow;
    int background = 0;

    void SetUp() override
    {
        // The depth comes first because create_bitmap and makecol both depend on it.
        set_color_depth(32);
        set_config_data("", 0);
        // Cursor::shadowOffset is static and one test changes it, so the settings are read again
        // before every test.
        Cursor::ReadMouseSettings();
        method.reset(new CanvasUpdate);
        background = makecol(0, 0, 255);
        // A pattern, so a restore from the wrong place shows.
        for (int y = 0; y < CANVAS_H; ++y)
            hline(method->canvas, 0, y, CANVAS_W - 1, makecol(0, y, 255));
        before.reset(new Bitmap(CANVAS_W, CANVAS_H));
        // The reference copy has to be taken after the pattern is complete and before a pointer is
        // drawn, since Changed compares against it.
        blit(method->canvas, before->bmp, 0, 0, 0, 0, CANVAS_W, CANVAS_H);
        arrow.CreateDefaultArrow();
    }

    void TearDown() override
    {
        // Both switches are globals that tests turn off, and they would otherwise stay off for the
        // next test.
        VNX::showMouse = true;
        VNX::mouseShadow = true;
    }

    // The pixels where the canvas differs from its first state.
    std::vector<Point> Changed() const
    {
        // A pixel painted in the colour it already had is not listed, so counts rely on the
        // pointer's colours differing from the pattern.
        std::vector<Point> out;
        for (int y = 0; y < CANVAS_H; ++y)
            for (int x = 0; x < CANVAS_W; ++x)
                if (getpixel(method->canvas, x, y) != getpixel(before->bmp, x, y))
                    out.push_back(Point(x, y));
        return out;
    }

    static bool Inside(const Point& p, const Rect& r)
    {
        // The far edge is excluded, unlike in Rect::Contains: for (100, 98, 16, 25) the last pixel
        // inside is (115, 122).
        return p.x >= r.origin.x && p.x < r.origin.x + r.size.w && p.y >= r.origin.y &&
               p.y < r.origin.y + r.size.h;
    }
};

TEST_F(MouseTest, ShowDrawsFrameAndShadowInsideTheReportedArea)
{
    Mouse mouse;
    EXPECT_TRUE(mouse.hidden);
    EXPECT_EQ(mouse.position, Point(-10000, -10000));
    mouse.SetScreenUpdate(method.get());
    mouse.position = Point(100, 100);
    mouse.SetCursor(&arrow);
    EXPECT_EQ(mouse.cursorPos, Point(100, 100));
    // The shadow image reaches 2 pixels beyond the frame on each side, so its corner is the
    // frame's corner plus the shadow offset minus 2.
    EXPECT_EQ(mouse.shadowPos, Point(100, 98));
    EXPECT_EQ(mouse.backgroundPos, Point(100, 98));
    ASSERT_NE(mouse.background.bmp, nullptr);
    EXPECT_EQ(mouse.background.bmp->w, 16);
    EXPECT_EQ(mouse.background.bmp->h, 25);
    // Setting a cursor on a hidden mouse computes positions and sizes the saved area, but draws
    // and reports nothing until Show.
    EXPECT_TRUE(Changed().empty());
    EXPECT_TRUE(method->dirty.empty());

    mouse.Show();
    EXPECT_FALSE(mouse.hidden);
    const Rect area(100, 98, 16, 25);
    // Frame and shadow are reported as one rectangle covering both, not as two.
    ASSERT_EQ(method->dirty.size(), 1u);
    EXPECT_EQ(method->dirty[0], area);
    EXPECT_EQ(getpixel(method->canvas, 100, 100), makecol(255, 255, 255));
    EXPECT_EQ(getpixel(method->canvas, 103, 108), makecol(0, 0, 0));
    int frameChanged = 0, shadowChanged = 0;
    BITMAP* frame = arrow.GetFrame()->bmp;
    for (const Point& p : Changed()) {
        ASSERT_TRUE(Inside(p, area)) << p.x << "," << p.y;
        // Back to frame coordinates: a changed pixel belongs to the frame if the frame is opaque
        // there, otherwise the shadow must have changed it.
        int fx = p.x - 100, fy = p.y - 100;
        bool onFrame = fx >= 0 && fy >= 0 && fx < frame->w && fy < frame->h &&
                       getpixel(frame, fx, fy) != bitmap_mask_color(frame);
        ++(onFrame ? frameChanged : shadowChanged);
    }
    // The pattern has red 0 and blue 255 in every row, so it matches neither white nor black and
    // all 126 opaque pixels show up as changed.
    EXPECT_EQ(frameChanged, 53 + 73);
    EXPECT_GT(shadowChanged, 0);

    mouse.Hide();
    EXPECT_TRUE(mouse.hidden);
    EXPECT_TRUE(Changed().empty());
    ASSERT_EQ(method->dirty.size(), 2u);
    EXPECT_EQ(method->dirty[1], area);
}

TEST_F(MouseTest, HotSpotAndOffsetPlaceFrameAndShadow)
{
    Cursor::shadowOffset = Point(-3, 5);
    arrow.SetFocus(4, 6);
    Mouse mouse;
    mouse.SetScreenUpdate(method.get());
    mouse.position = Point(50, 60);
    mouse.SetCursor(&arrow);
    // The focus is subtracted from the position: 50 - 4 = 46 and 60 - 6 = 54.
    EXPECT_EQ(mouse.cursorPos, Point(46, 54));
    // Frame corner plus offset minus the 2-pixel margin: 46 - 3 - 2 = 41 and 54 + 5 - 2 = 57.
    EXPECT_EQ(mouse.shadowPos, Point(41, 57));
    // The saved area starts at the smaller coordinate on each axis, x from the shadow and y from
    // the frame.
    EXPECT_EQ(mouse.backgroundPos, Point(41, 54));
    // From x 41 to the frame's right end 58, y 54 to the shadow's end 82.
    EXPECT_EQ(mouse.background.bmp->w, 17);
    EXPECT_EQ(mouse.background.bmp->h, 28);
    mouse.Show();
    EXPECT_EQ(getpixel(method->canvas, 46, 54), makecol(255, 255, 255));
    mouse.Hide();
    EXPECT_TRUE(Changed().empty());
}

TEST_F(MouseTest, HideRestoresTheAreaOfTheLastShowAfterAMove)
{
    Mouse mouse;
    mouse.SetScreenUpdate(method.get());
    mouse.position = Point(100, 100);
    mouse.SetCursor(&arrow);
    mouse.Show();
    // Only the position changes while the pointer is drawn. Hide must use the place remembered by
    // Show, or the old pointer would stay and the area at (20, 30) would be overwritten.
    mouse.position = Point(20, 30);
    mouse.Hide();
    EXPECT_TRUE(Changed().empty());
    EXPECT_EQ(method->dirty.back(), Rect(100, 98, 16, 25));
    // At the canvas edge only the part inside is saved and put back.
    mouse.position = Point(CANVAS_W - 5, CANVAS_H - 4);
    // At (195, 146) only 5 columns and 4 rows of the frame lie on the canvas.
    mouse.Show();
    EXPECT_FALSE(Changed().empty());
    mouse.Hide();
    EXPECT_TRUE(Changed().empty());
}

TEST_F(MouseTest, WithoutShadowsOnlyTheFrameIsDrawn)
{
    // The arrow got its shadow in SetUp, so this shows that the switch is also obeyed when
    // drawing.
    VNX::mouseShadow = false;
    Mouse mouse;
    mouse.SetScreenUpdate(method.get());
    mouse.position = Point(10, 10);
    mouse.SetCursor(&arrow);
    mouse.Show();
    EXPECT_EQ(Changed().size(), 53u + 73u);
    mouse.Hide();

    // Shadows made while they were off are placeholders, never drawn.
    Cursor plain;
    plain.CreateDefaultArrow();
    VNX::mouseShadow = true;
    mouse.SetCursor(&plain);
    mouse.Show();
    EXPECT_EQ(Changed().size(), 53u + 73u);
    // The pointer is hidden before plain goes away: plain is declared after the mouse and is
    // therefore destroyed first.
    mouse.Hide();
    EXPECT_TRUE(Changed().empty());
}

TEST_F(MouseTest, ShowMouseOffDrawsAndReportsNothing)
{
    VNX::showMouse = false;
    {
        // The inner block makes the destructor run before the checks, so it is covered by them
        // too.
        Mouse mouse;
        mouse.SetScreenUpdate(method.get());
        mouse.position = Point(10, 10);
        mouse.SetCursor(&arrow);
        mouse.Show();
        EXPECT_TRUE(mouse.hidden);
        mouse.Hide();
    }
    EXPECT_TRUE(Changed().empty());
    EXPECT_TRUE(method->dirty.empty());
}

TEST_F(MouseTest, SetCursorWhileShownSwapsThePointerInPlace)
{
    Bitmap square(6, 6);
    clear_to_color(square.bmp, makecol(255, 0, 0));
    Cursor red;
    red.Create(square, 1);
    Mouse mouse;
    mouse.SetScreenUpdate(method.get());
    mouse.position = Point(30, 30);
    mouse.SetCursor(&arrow);
    mouse.Show();
    // The old pointer's area has to be put back before the new one is saved and drawn, otherwise
    // the arrow would become part of the saved background.
    mouse.SetCursor(&red);
    EXPECT_EQ(mouse.GetCursor(), &red);
    EXPECT_FALSE(mouse.hidden);
    EXPECT_EQ(getpixel(method->canvas, 30, 30), makecol(255, 0, 0));
    // The red cursor's shadow is 10 pixels high from y 28 and ends before 38, so the pixel at y 40
    // must be background again.
    EXPECT_EQ(getpixel(method->canvas, 30, 40), getpixel(before->bmp, 30, 40));
    mouse.Hide();
    EXPECT_TRUE(Changed().empty());
}

// The skin rebuilds a cursor in place with larger images: the saved area
// grows with it, so hiding leaves no trail.
TEST_F(MouseTest, SavedAreaFollowsACursorRebuiltLarger)
{
    Mouse mouse;
    mouse.SetScreenUpdate(method.get());
    mouse.position = Point(40, 40);
    mouse.SetCursor(&arrow);
    mouse.Show();
    mouse.Hide();
    Bitmap big(30, 30);
    clear_to_color(big.bmp, makecol(0, 255, 0));
    // The mouse still points to the same Cursor and SetCursor is not called again, so Show itself
    // has to notice the new size.
    arrow.Create(big, 1);
    mouse.Show();
    // The shadow is the larger image: 30 pixels plus 2 on each side.
    EXPECT_EQ(mouse.background.bmp->w, 34);
    EXPECT_EQ(mouse.background.bmp->h, 34);
    EXPECT_EQ(getpixel(method->canvas, 69, 69), makecol(0, 255, 0));
    mouse.Hide();
    EXPECT_TRUE(Changed().empty());
}

TEST_F(MouseTest, DestructorPutsTheSavedAreaBack)
{
    {
        // The mouse goes out of scope while still shown, so only its destructor can restore the
        // canvas.
        Mouse mouse;
        mouse.SetScreenUpdate(method.get());
        mouse.position = Point(60, 60);
        mouse.SetCursor(&arrow);
        mouse.Show();
        EXPECT_FALSE(Changed().empty());
    }
    EXPECT_TRUE(Changed().empty());
    EXPECT_EQ(method->dirty.back(), Rect(60, 58, 16, 25));
}

// No cursor, a cursor without frames, no method or a method without a
// canvas: nothing is drawn, reported or crashed on.
TEST_F(MouseTest, NothingToDrawIsHarmless)
{
    Cursor empty;
    VNX::ScreenUpdate noCanvas;
    struct Case
    {
        const char* what;
        Cursor* cursor;
        VNX::ScreenUpdate* method;
    };
    const Case cases[] = {
        {"no cursor", nullptr, method.get()},
        {"cursor without frames", &empty, method.get()},
        {"no method", &arrow, nullptr},
        {"method without canvas", &arrow, &noCanvas},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            Mouse mouse;
            mouse.SetScreenUpdate(c.method);
            mouse.position = Point(10, 10);
            mouse.SetCursor(c.cursor);
            mouse.Show();
            mouse.Update();
            mouse.Hide();
            // Ending on Show lets the destructor run in the state after a Show that had nothing to
            // draw.
            mouse.Show();
        }
        EXPECT_TRUE(Changed().empty());
        // This is the fixture's method, not the one in the case, so it also covers rows that use
        // another method or none.
        EXPECT_TRUE(method->dirty.empty());
    }
}

TEST_F(MouseTest, UpdateAnimatesThenReadsAllegrosState)
{
    Bitmap strip(20, 4);
    Cursor twoFrames;
    twoFrames.Create(strip, 2);
    twoFrames.speed = 0.5f;
    Mouse mouse;
    // No screen update is set, so Update can be checked without any drawing.
    mouse.SetCursor(&twoFrames);
    mouse_x = 33;
    mouse_y = 44;
    mouse_b = 2;
    mouse_z = -3;
    mouse.Update();
    // Clearing Allegro's globals before the checks shows that the mouse keeps its own copies, and
    // leaves no state for later tests.
    mouse_x = mouse_y = mouse_b = mouse_z = 0;
    EXPECT_EQ(mouse.position, Point(33, 44));
    EXPECT_EQ(mouse.buttons, 2);
    EXPECT_EQ(mouse.wheel, -3);
    // One Update adds the speed once: 0 + 0.5.
    EXPECT_FLOAT_EQ(twoFrames.position, 0.5f);
}

} // namespace
