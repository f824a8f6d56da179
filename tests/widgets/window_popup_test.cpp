// Windows popped up over a running root, headless with the scripted clock
// and input: the skin set-up that every popup makes leaves the minimum
// size as it was, the skin's window transition is armed for the popup and
// stopped after it, the popped-up window is moved and resized by the
// mouse, and the message window closes on Enter and on Esc and hands the
// keyboard back.
#include "toolkit/widgets/messagewindow.h"
#include "toolkit/widgets/window.h"

#include "toolkit/core/skin.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/loop_fixtures.h"

#include <allegro.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace looptest;
using VNX::Size;
using VNX::Window;
namespace WF = VNX::WidgetFlag;

namespace {

const int CH_ENTER = 13;
const int CH_ESC = 27;
// A popup still open after this many ticks is closed by the script, so a
// failing test cannot hang.
const int POPUP_TICK_LIMIT = 200;

// Runs `open` from its key handler, as a button would: typed 'p' while it
// has the focus.
struct Opener : LoopProbe
{
    std::function<void()> open;

    explicit Opener(EventLog* log) : LoopProbe("opener", log)
    {
        after = [this](const std::string& e) {
            if (e == "key" && open)
                open();
        };
    }
};

class WindowPopupTest : public testing::Test
{
protected:
    LoopRun run;
    widgettest::BuiltinSkin skin;
    EventLog log;
    VNX::Dialog root;
    Opener opener{&log};

    void SetUp() override
    {
        root.Add(&opener);
        opener.Setup(0, 0, 20, 20, 'p', 0);
    }

    // Keys for the ticks given; the last tick closes the root.
    void Script(const std::vector<std::pair<int, int>>& keys, int closeAt,
                VNX::Dialog* popup = nullptr)
    {
        run.script = [this, keys, closeAt, popup](int tick) {
            for (const auto& k : keys)
                if (k.first == tick)
                    run.input.Key(k.second, k.second == 'p'        ? KEY_P
                                            : k.second == CH_ENTER ? KEY_ENTER
                                                                   : KEY_ESC);
            if (popup && tick == POPUP_TICK_LIMIT)
                popup->closeRequested = true;
            if (tick == closeAt)
                root.closeRequested = true;
        };
    }
};

TEST_F(WindowPopupTest, MinimumSizeIsTheSameAfterTwoPopups)
{
    Window win;
    win.Resize(200, 150);
    std::vector<Size> minima;
    std::vector<bool> shown;
    opener.open = [&]() {
        win.Popup(&root, 10, 10);
        minima.push_back(win.minimumSize);
    };
    run.script = [&](int tick) {
        if (tick == 2 || tick == 10)
            run.input.Key('p', KEY_P);
        if (tick == 5 || tick == 13) {
            shown.push_back(root.HasChild(&win));
            run.input.Key(CH_ESC, KEY_ESC);
        }
        if (tick == POPUP_TICK_LIMIT)
            win.closeRequested = true;
        if (tick == 20)
            root.closeRequested = true;
    };
    run.Execute(root, &opener);
    ASSERT_EQ(shown, (std::vector<bool>{true, true}));
    ASSERT_EQ(minima.size(), 2u);
    // 20 x 8 of its own and the frame, at least 32 wide for the title bar.
    EXPECT_EQ(minima[0].w, 32);
    EXPECT_EQ(minima[0].h, 8 + 26);
    EXPECT_EQ(minima[1].w, minima[0].w);
    EXPECT_EQ(minima[1].h, minima[0].h);
    EXPECT_FALSE(run.timedOut);
}

TEST_F(WindowPopupTest, PopupArmsTheSkinsWindowTransitionAndStopsIt)
{
    skin.skin->winAnimationType = 3;
    skin.skin->winAnimationLength = 120;
    Window win;
    win.Resize(100, 80);
    bool pendingAtOpen = false;
    int typeDuring = -1, lengthDuring = -1;
    opener.open = [&]() { win.Popup(&root, 10, 10); };
    run.script = [&](int tick) {
        if (tick == 2) {
            run.input.Key('p', KEY_P);
        }
        if (tick == 3) {
            pendingAtOpen = root.HasChild(&win);
            typeDuring = win.animationType;
            lengthDuring = win.animationLength;
            run.input.Key(CH_ESC, KEY_ESC);
        }
        if (tick == POPUP_TICK_LIMIT)
            win.closeRequested = true;
        if (tick == 8)
            root.closeRequested = true;
    };
    run.Execute(root, &opener);
    EXPECT_TRUE(pendingAtOpen);
    EXPECT_EQ(typeDuring, 3);
    EXPECT_EQ(lengthDuring, 120);
    EXPECT_FALSE(win.TestFlag(WF::AnimationPending));
    EXPECT_FALSE(run.timedOut);
}

TEST_F(WindowPopupTest, MessageWindowClosesOnEnterOrEscAndGivesTheFocusBack)
{
    for (int closeKey : {CH_ENTER, CH_ESC}) {
        SCOPED_TRACE(closeKey);
        log.clear();
        int returnedAt = 0;
        bool openAt4 = false;
        VNX::MessageWindow* current = nullptr;
        opener.open = [&]() {
            VNX::MessageWindow w("Load", "Cannot read race.setup");
            current = &w;
            w.Show(&root);
            current = nullptr;
            returnedAt = run.tick;
        };
        const int start = run.tick;
        run.script = [&](int tick) {
            const int t = tick - start;
            if (t == 1)
                run.input.Key('p', KEY_P);
            if (t == 4) {
                openAt4 = current && root.HasChild(current) && current->focus == &current->ok;
                run.input.Key(closeKey, closeKey == CH_ENTER ? KEY_ENTER : KEY_ESC);
            }
            if (t == POPUP_TICK_LIMIT && current)
                current->closeRequested = true;
            if (t == 30)
                root.closeRequested = true;
        };
        run.Execute(root, &opener);
        EXPECT_TRUE(openAt4);
        EXPECT_GT(returnedAt, start + 4);
        EXPECT_LT(returnedAt, start + 20);
        EXPECT_EQ(root.focus, &opener);
    }
}

// A popped-up window takes all mouse input: its title bar drags it and its
// corner resizes it, as for a window in the root.
TEST_F(WindowPopupTest, PoppedUpWindowIsDraggedAndResizedByTheMouse)
{
    Window win;
    win.Resize(200, 150);
    VNX::Rect moved, resized;
    opener.open = [&]() { win.Popup(&root, 100, 100); };
    // The title bar at (140, 113); the bottom-right corner, after the
    // move, at (328, 268).
    const int script[][4] = {
        // tick, x, y, buttons
        {4, 140, 113, 0},  {6, 140, 113, 1},  {8, 155, 123, 1},
        {10, 170, 133, 1}, {12, 170, 133, 0}, {14, 328, 268, 0},
        {16, 328, 268, 1}, {18, 348, 278, 1}, {20, 348, 278, 0},
    };
    run.script = [&](int tick) {
        if (tick == 2)
            run.input.Key('p', KEY_P);
        for (const auto& s : script)
            if (s[0] == tick) {
                run.input.MoveMouse(s[1], s[2]);
                run.input.SetButtons(s[3]);
            }
        if (tick == 13)
            moved = VNX::Rect(win.X(), win.Y(), win.W(), win.H());
        if (tick == 22) {
            resized = VNX::Rect(win.X(), win.Y(), win.W(), win.H());
            run.input.Key(CH_ESC, KEY_ESC);
        }
        if (tick == POPUP_TICK_LIMIT)
            win.closeRequested = true;
        if (tick == 26)
            root.closeRequested = true;
    };
    run.Execute(root, &opener);
    EXPECT_EQ(widgettest::ToString(moved), widgettest::ToString(VNX::Rect(130, 120, 200, 150)));
    EXPECT_EQ(widgettest::ToString(resized), widgettest::ToString(VNX::Rect(130, 120, 220, 160)));
    EXPECT_FALSE(run.timedOut);
}

} // namespace
