// A window in a running root, headless with the scripted clock and input,
// and the built-in skin (strips 4 pixels thick, a grip of 18): a press
// that comes with the pointer's jump onto the window, or after it with no
// move in between, drags the title bar, resizes by the edge it is on, and
// presses the icon under it. Such a window holds neither the focus nor the
// mouse before the jump, so no move reached it.
#include "toolkit/widgets/window.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/loop_fixtures.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace looptest;
using VNX::Rect;
using VNX::Window;
using widgettest::ToString;

namespace {

// The window at (100, 100), 240 x 160: the left strip at x 100 to 103, the
// right one at 336 to 339, the grip at y 104 to 121, the bottom strip at
// 256 to 259.
const int WIN_X = 100, WIN_Y = 100, WIN_W = 240, WIN_H = 160;
const int OFF_X = 20, OFF_Y = 20;
const int DRAG_DX = 30, DRAG_DY = 20;

struct Result
{
    Rect rect;
    std::vector<int> fromWindow;
};

// The pointer rests off the window; at tick 2 it jumps to (x, y) and the
// left button goes down there, in the same tick or (rest) the next; two
// ticks later the pointer moves by (dx, dy) with the button held, two more
// and the button comes up.
Result PressAfterAJump(int x, int y, bool rest, int dx = DRAG_DX, int dy = DRAG_DY)
{
    LoopRun run;
    widgettest::BuiltinSkin skin;
    widgettest::RecordingDialog root;
    Window win;
    root.Add(&win);
    win.Shape(WIN_X, WIN_Y, WIN_W, WIN_H);
    run.input.MoveMouse(OFF_X, OFF_Y);
    const int pressAt = rest ? 3 : 2;
    Result r;
    run.script = [&](int tick) {
        if (tick == 2)
            run.input.MoveMouse(x, y);
        if (tick == pressAt)
            run.input.SetButtons(1);
        if (tick == pressAt + 2)
            run.input.MoveMouse(x + dx, y + dy);
        if (tick == pressAt + 4)
            run.input.SetButtons(0);
        if (tick == pressAt + 6) {
            r.rect = Rect(win.X(), win.Y(), win.W(), win.H());
            root.Close();
        }
    };
    run.Execute(root);
    EXPECT_FALSE(run.timedOut);
    r.fromWindow = root.MessagesFrom(&win);
    return r;
}

TEST(WindowPress, APressStraightAfterAJumpOntoTheWindowDragsOrResizesIt)
{
    struct Case
    {
        const char* what;
        int x, y;
        Rect after;
    };
    const Case cases[] = {
        {"title bar", 200, 112, Rect(130, 120, 240, 160)},
        {"right edge", 338, 180, Rect(100, 100, 270, 160)},
        {"bottom edge", 220, 258, Rect(100, 100, 240, 180)},
        {"bottom-right corner", 338, 258, Rect(100, 100, 270, 180)},
        {"left edge", 101, 180, Rect(130, 100, 210, 160)},
        {"client area", 220, 180, Rect(100, 100, 240, 160)},
    };
    for (const Case& c : cases) {
        for (bool rest : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (rest ? ", after a rest" : ", with the jump"));
            EXPECT_EQ(ToString(PressAfterAJump(c.x, c.y, rest).rect), ToString(c.after));
        }
    }
}

// The close icon at (-22, 6) from the right edge, 15 x 14: a click there
// closes the window, which asks its parent; the window does not move.
TEST(WindowPress, AClickStraightAfterAJumpOntoTheCloseIconClosesTheWindow)
{
    for (bool rest : {false, true}) {
        SCOPED_TRACE(rest ? "after a rest" : "with the jump");
        const Result r = PressAfterAJump(WIN_X + WIN_W - 22 + 7, WIN_Y + 6 + 7, rest, 0, 0);
        EXPECT_EQ(ToString(r.rect), ToString(Rect(WIN_X, WIN_Y, WIN_W, WIN_H)));
        EXPECT_EQ(std::count(r.fromWindow.begin(), r.fromWindow.end(), VNX::MSG_CLOSE), 1);
    }
}

} // namespace
