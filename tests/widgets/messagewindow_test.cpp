// The message window headless, with the built-in skin and the 8x8 font:
// sized to its text with the OK button centred under it, long texts
// wrapped, '&' measured as a plain character, and the hook that tests use
// in place of the popup.
#include "toolkit/widgets/messagewindow.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/widget_fixtures.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

using namespace widgettest;
using VNX::MessageWindow;
using VNX::Rect;
namespace WF = VNX::WidgetFlag;

namespace {

// Built-in frame: 4 on each side, and the grip of 18 under the top strip.
const int FRAME_W = 8, FRAME_H = 26;

class MessageWindowTest : public testing::Test
{
protected:
    TestScreen screen{640, 480};
    BuiltinSkin skin;
    RecordingDialog root;
};

TEST_F(MessageWindowTest, SizedToItsTextWithTheButtonBelow)
{
    struct Case
    {
        const char* name;
        const char* text;
        int textW, textH;
    };
    // Ten words of 7 letters: 632 pixels with their blanks.
    std::string longText = "abcdefg";
    for (int i = 1; i < 10; ++i)
        longText += " abcdefg";
    const Case cases[] = {
        // 22 characters of 8 pixels.
        {"one line", "Cannot read race.setup", 176, 8},
        // Shorter than the button: the button sets the width.
        {"short", "No", 16, 8},
        // '&' is a plain character here, not a shortcut mark.
        {"ampersand", "a&b.setup", 72, 8},
        // Wider than the 640-pixel screen less frame and margins: wrapped
        // at blanks into two lines.
        {"wrapped", longText.c_str(), 640 - FRAME_W - 2 * VNX::MESSAGE_MARGIN, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageWindow w("Load", c.text);
        w.Show(&root);
        EXPECT_STREQ(w.message.GetText(), c.text);
        EXPECT_EQ(w.message.W(), c.textW);
        EXPECT_EQ(w.message.H(), c.textH);
        const int areaW = std::max(c.textW, VNX::MESSAGE_BUTTON_W) + 2 * VNX::MESSAGE_MARGIN;
        const int areaH = c.textH + VNX::MESSAGE_BUTTON_H + 3 * VNX::MESSAGE_MARGIN;
        EXPECT_EQ(w.W(), areaW + FRAME_W);
        EXPECT_EQ(w.H(), areaH + FRAME_H);
        EXPECT_EQ(w.ok.GetRelativePosition().x, (areaW - VNX::MESSAGE_BUTTON_W) / 2);
        EXPECT_EQ(w.ok.GetRelativePosition().y, c.textH + 2 * VNX::MESSAGE_MARGIN);
        EXPECT_TRUE(w.ok.IsExit());
        EXPECT_STREQ(w.title.GetText(), "Load");
        // Only the close icon: a message is not resized.
        EXPECT_FALSE(w.TestFlag(WF::Resizable));
    }
    MessageWindow untitled(nullptr, "x");
    EXPECT_STREQ(untitled.title.GetText(), "Message");
}

struct Shown
{
    VNX::Dialog* parent = nullptr;
    std::string title, text;
    int count = 0;
};
Shown shown;

void Record(VNX::Dialog* parent, const char* title, const char* text)
{
    shown.parent = parent;
    shown.title = title;
    shown.text = text;
    ++shown.count;
}

TEST_F(MessageWindowTest, HookStandsInForThePopup)
{
    shown = Shown();
    VNX::SetMessageHook(Record);
    VNX::ShowMessage(&root, "Save", "Cannot write /nope/a.setup");
    VNX::SetMessageHook(nullptr);
    EXPECT_EQ(shown.count, 1);
    EXPECT_EQ(shown.parent, &root);
    EXPECT_EQ(shown.title, "Save");
    EXPECT_EQ(shown.text, "Cannot write /nope/a.setup");
}

} // namespace
