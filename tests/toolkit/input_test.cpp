// The Allegro input's key queue headless: Allegro's keyboard callback is
// called as its input thread would call it, and the queue is read through
// the input in use. Each key keeps the shift state of the moment it was
// queued, a full queue drops keys, and ClearKeys empties it.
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

} // namespace
