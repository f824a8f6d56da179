// An edit box in a recording dialog with the built-in skin on a small
// memory screen, with explicit text colours per state so that pixels tell
// the state drawn. The 8x8 font makes every character 8 pixels wide; the
// text starts 4 pixels in, so character k covers columns 4 + 8k to 11 + 8k.
#ifndef CARSETUP_TESTS_SUPPORT_EDITBOX_FIXTURE_H
#define CARSETUP_TESTS_SUPPORT_EDITBOX_FIXTURE_H

#include "toolkit/widgets/editbox.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/widget_fixtures.h"

#include <allegro.h>

#include <string>

#include <gtest/gtest.h>

namespace widgettest {

class EditBoxTest : public testing::Test
{
protected:
    TestScreen screen{240, 60};
    BuiltinSkin builtin;
    RecordingDialog root;
    VNX::EditBox box;
    int red = makecol(255, 0, 0);
    int green = makecol(0, 255, 0);
    int blue = makecol(0, 0, 255);
    int yellow = makecol(255, 255, 0);

    // Box geometry used by most tests: wide enough for 23 characters.
    static const int BOX_X = 10;
    static const int BOX_Y = 5;
    static const int BOX_W = 200;
    static const int BOX_H = 16;

    void SetUp() override
    {
        key_shifts = 0;
        root.Add(&box);
        box.SetFontColor(red, -1, VNX::STATE_NORMAL);
        box.SetFontColor(green, -1, VNX::STATE_SELECTED);
        box.SetFontColor(blue, -1, VNX::STATE_DISABLED);
        box.SetFontColor(yellow, -1, VNX::STATE_FOCUS);
        box.MsgInitSkin();
        box.Setup(BOX_X, BOX_Y, BOX_W, BOX_H, 0, 0, "", 256);
        root.reports.clear();
    }

    void TearDown() override { key_shifts = 0; }

    std::string Text() const { return box.text ? box.text : "(null)"; }

    // The label's one-argument setter, as the number setters reach it.
    void LabelSetText(const char* t) { static_cast<VNX::Label&>(box).SetText(t); }

    // Absolute x of the pointer over the left part of character k.
    static int OverChar(int k) { return BOX_X + 4 + 8 * k + 1; }
};

} // namespace widgettest

#endif
