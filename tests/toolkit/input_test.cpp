// The Allegro input's key and mouse queues headless: Allegro's keyboard and
// mouse callbacks are called as its input thread would call them, and the
// queues are read through the input in use. Each key keeps the shift state
// of the moment it was queued, a full queue drops keys, and ClearKeys
// empties it; each button change keeps its position, and when changes were
// dropped the buttons of the moment win.
#include "toolkit/platform/input.h"

#include <allegro.h>

#include <vector>

#include <gtest/gtest.h>

namespace {

class KeyQueueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        VNX::SetInput(nullptr);
        VNX::InstallKeyQueue();
        VNX::GetInput().ClearKeys();
    }
    void TearDown() override
    {
        VNX::GetInput().ClearKeys();
        VNX::RemoveKeyQueue();
        key_shifts = 0;
    }

    // What Allegro's keyboard callback is given for a key; true when the key
    // stays out of Allegro's own buffer.
    static bool Press(int ch, int scancode, int shifts = 0)
    {
        key_shifts = shifts;
        int sc = scancode;
        int result = keyboard_ucallback(ch, &sc);
        key_shifts = 0;
        return result == 0 && sc == 0;
    }

    static std::vector<VNX::KeyEvent> ReadAll()
    {
        std::vector<VNX::KeyEvent> keys;
        VNX::Input& in = VNX::GetInput();
        while (in.KeyPressed())
            keys.push_back(in.ReadKey());
        return keys;
    }
};

TEST_F(KeyQueueTest, KeysComeInOrderWithTheShiftsOfTheirMoment)
{
    ASSERT_NE(keyboard_ucallback, nullptr);
    EXPECT_TRUE(Press('A', KEY_A, KB_SHIFT_FLAG));
    EXPECT_TRUE(Press(0, KEY_TAB, KB_SHIFT_FLAG));
    EXPECT_TRUE(Press(1, KEY_A, KB_CTRL_FLAG));
    const std::vector<VNX::KeyEvent> keys = ReadAll();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].ch, 'A');
    EXPECT_EQ(keys[0].scancode, KEY_A);
    EXPECT_EQ(keys[0].shifts, KB_SHIFT_FLAG);
    EXPECT_EQ(keys[1].ch, 0);
    EXPECT_EQ(keys[1].scancode, KEY_TAB);
    EXPECT_EQ(keys[1].shifts, KB_SHIFT_FLAG);
    EXPECT_EQ(keys[2].ch, 1);
    EXPECT_EQ(keys[2].shifts, KB_CTRL_FLAG);
    const VNX::KeyEvent none = VNX::GetInput().ReadKey();
    EXPECT_EQ(none.ch, 0);
    EXPECT_EQ(none.scancode, 0);
}

// One slot stays free to tell a full ring from an empty one.
TEST_F(KeyQueueTest, AFullQueueDropsTheNewestKeys)
{
    for (int i = 0; i < VNX::KEY_QUEUE_SIZE + 5; ++i)
        Press('a' + i % 26, KEY_A + i % 26);
    const std::vector<VNX::KeyEvent> keys = ReadAll();
    ASSERT_EQ(keys.size(), static_cast<size_t>(VNX::KEY_QUEUE_SIZE - 1));
    EXPECT_EQ(keys.front().ch, 'a');
    EXPECT_EQ(keys.back().ch, 'a' + (VNX::KEY_QUEUE_SIZE - 2) % 26);
}

// The slider empties the queue after a key it takes; the keys pressed
// afterwards must still arrive, also where the ring wraps around.
TEST_F(KeyQueueTest, ClearKeysDropsWhatWaitsAndLaterKeysStillArrive)
{
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < VNX::KEY_QUEUE_SIZE / 2; ++i)
            Press(0, KEY_RIGHT);
        VNX::GetInput().ClearKeys();
        EXPECT_FALSE(VNX::GetInput().KeyPressed()) << "round " << round;
        Press('x', KEY_X);
        const std::vector<VNX::KeyEvent> keys = ReadAll();
        ASSERT_EQ(keys.size(), 1u) << "round " << round;
        EXPECT_EQ(keys[0].ch, 'x');
    }
}

class MouseQueueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        VNX::SetInput(nullptr);
        Set(0, 0, 0);
        VNX::InstallMouseQueue();
    }
    void TearDown() override
    {
        VNX::MouseState s;
        while (VNX::GetInput().ReadMouseChange(s)) {
        }
        VNX::RemoveMouseQueue();
        Set(0, 0, 0);
    }

    static void Set(int x, int y, int buttons)
    {
        mouse_x = x;
        mouse_y = y;
        mouse_b = buttons;
    }
    // What Allegro's input thread does for a change: the state first, then
    // the callback with what changed.
    static void Change(int x, int y, int buttons, int flags)
    {
        Set(x, y, buttons);
        mouse_callback(flags);
    }

    static std::vector<VNX::MouseState> ReadAll()
    {
        std::vector<VNX::MouseState> changes;
        VNX::MouseState s;
        while (VNX::GetInput().ReadMouseChange(s))
            changes.push_back(s);
        return changes;
    }
};

// A click shorter than a tick, and a press of a second button, are there to
// read after the buttons are up again; a change waiting in the queue does
// not show in the buttons before it is read.
TEST_F(MouseQueueTest, ButtonChangesComeInOrderWhereTheyHappened)
{
    ASSERT_NE(mouse_callback, nullptr);
    Change(10, 20, 1, MOUSE_FLAG_MOVE | MOUSE_FLAG_LEFT_DOWN);
    Change(15, 20, 1, MOUSE_FLAG_MOVE);
    Change(30, 40, 3, MOUSE_FLAG_MOVE | MOUSE_FLAG_RIGHT_DOWN);
    Change(30, 40, 2, MOUSE_FLAG_LEFT_UP);
    Change(50, 60, 0, MOUSE_FLAG_MOVE | MOUSE_FLAG_RIGHT_UP);
    EXPECT_EQ(VNX::GetInput().ReadMouse().buttons, 0);

    VNX::MouseState first;
    ASSERT_TRUE(VNX::GetInput().ReadMouseChange(first));
    EXPECT_EQ(VNX::GetInput().ReadMouse().buttons, 1);
    std::vector<VNX::MouseState> rest = ReadAll();
    ASSERT_EQ(rest.size(), 3u);
    const int want[][3] = {{10, 20, 1}, {30, 40, 3}, {30, 40, 2}, {50, 60, 0}};
    rest.insert(rest.begin(), first);
    for (size_t i = 0; i < rest.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rest[i].x, want[i][0]);
        EXPECT_EQ(rest[i].y, want[i][1]);
        EXPECT_EQ(rest[i].buttons, want[i][2]);
    }
    // The position and the wheel are the ones of the moment.
    Set(70, 80, 0);
    mouse_z = 3;
    const VNX::MouseState now = VNX::GetInput().ReadMouse();
    mouse_z = 0;
    EXPECT_EQ(now.x, 70);
    EXPECT_EQ(now.y, 80);
    EXPECT_EQ(now.buttons, 0);
    EXPECT_EQ(now.wheel, 3);
}

// Clicks enough to fill the queue while the loop stalls: the oldest come in
// order, the ones that found it full are lost, and the buttons read after
// them are those of the moment, not those of the last change kept.
TEST_F(MouseQueueTest, AFullQueueKeepsTheOldestChangesAndTheLatestStateWins)
{
    const int presses = VNX::MOUSE_QUEUE_SIZE;
    for (int i = 0; i < presses; ++i) {
        Change(i, 0, 1, MOUSE_FLAG_LEFT_DOWN);
        Change(i, 0, 0, MOUSE_FLAG_LEFT_UP);
    }
    // Held at the end: the last press is among the changes dropped.
    Change(99, 0, 4, MOUSE_FLAG_MIDDLE_DOWN);
    const std::vector<VNX::MouseState> changes = ReadAll();
    ASSERT_EQ(changes.size(), static_cast<size_t>(VNX::MOUSE_QUEUE_SIZE - 1));
    for (size_t i = 0; i < changes.size(); ++i) {
        ASSERT_EQ(changes[i].x, static_cast<int>(i / 2)) << i;
        ASSERT_EQ(changes[i].buttons, i % 2 == 0 ? 1 : 0) << i;
    }
    EXPECT_EQ(VNX::GetInput().ReadMouse().buttons, 4);

    // With room again, the changes after it are queued as before.
    Change(5, 5, 0, MOUSE_FLAG_MIDDLE_UP);
    EXPECT_EQ(VNX::GetInput().ReadMouse().buttons, 4);
    ASSERT_EQ(ReadAll().size(), 1u);
    EXPECT_EQ(VNX::GetInput().ReadMouse().buttons, 0);
}

} // namespace
