// The combo box in a running dialog, driven by the mouse poll: a click on
// the arrow opens the list over the widget below, the pointer passing over
// the entries and leaving closes it with the chosen entry kept and the
// screen under the list as it was, and a click on an entry picks it, which
// the pointer moving on over the closed list leaves chosen.
#include "toolkit/widgets/combobox.h"

#include "toolkit/widgets/panel.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/loop_fixtures.h"
#include "tests/support/named_colors.h"
#include "tests/support/widgetset_fixtures.h"

#include <allegro.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
using looptest::LoopRun;
using widgetsettest::DifferingPixels;

namespace {

TEST(ComboBoxLoop, ListOpensOverTheWidgetBelowAndClosesLeavingItWhole)
{
    LoopRun run;
    NamedColors colors;
    BuiltinSkin skin;
    RecordingDialog root;
    VNX::ClearScreen background;
    VNX::Button below;
    VNX::ComboBox combo;
    // Added after the combo box: opening must bring the combo box up.
    below.Setup(100, 80, 150, 40, 0, 0, "Below");
    static const char* const texts[] = {"All files", "*.setup", "*.ini", "*.cfg"};
    for (const char* t : texts)
        combo.list.InsertItem(new VNX::ListItemString(t));
    combo.Setup(100, 50, 150, 20, 0, 0, 1);
    root.Add(&background);
    root.Add(&combo);
    root.Add(&below);

    const VNX::Rect area(100, 70, 150, VNX::COMBO_LIST_HEIGHT);
    BITMAP* before = create_bitmap(640, 480);
    BITMAP* open = create_bitmap(640, 480);
    bool openAfterClick = false, openAfterLeave = true;
    int rowH = 0, selectedAfterLeave = -1, selectedAfterMove = -1;
    std::string fieldAfterLeave;
    auto arrow = [&]() {
        return VNX::Point(combo.button.X() + combo.button.W() / 2,
                          combo.button.Y() + combo.button.H() / 2);
    };
    auto entry = [&](int i) {
        VNX::ListView* v = combo.list.GetList();
        return VNX::Point(v->X() + 10, v->Y() + rowH * (i - v->firstVisible) + rowH / 2);
    };
    run.script = [&](int tick) {
        switch (tick) {
        case 2:
            blit(run.screen.Canvas(), before, 0, 0, 0, 0, 640, 480);
            run.input.MoveMouse(arrow().x, arrow().y);
            break;
        case 3:
            run.input.SetButtons(1);
            break;
        case 4:
            run.input.SetButtons(0);
            break;
        case 6:
            openAfterClick = combo.IsOpen();
            rowH = combo.list.GetItem(0)->Height();
            blit(run.screen.Canvas(), open, 0, 0, 0, 0, 640, 480);
            run.input.MoveMouse(entry(3).x, entry(3).y);
            break;
        case 7:
            run.input.MoveMouse(500, 400);
            break;
        case 9:
            openAfterLeave = combo.IsOpen();
            selectedAfterLeave = combo.list.GetSelectedIndex();
            fieldAfterLeave = combo.editBox.GetText() ? combo.editBox.GetText() : "";
            root.reports.clear();
            run.input.MoveMouse(arrow().x, arrow().y);
            break;
        case 10:
            run.input.SetButtons(1);
            break;
        case 11:
            run.input.SetButtons(0);
            break;
        case 13:
            run.input.MoveMouse(entry(2).x, entry(2).y);
            break;
        case 14:
            run.input.SetButtons(1);
            break;
        case 15:
            run.input.SetButtons(0);
            break;
        case 16:
            // Straight back to the arrow, over where the closed list lay.
            run.input.MoveMouse(arrow().x, arrow().y);
            break;
        case 17:
            selectedAfterMove = combo.list.GetSelectedIndex();
            break;
        case 18:
            root.Close();
            break;
        }
    };
    run.Execute(root);

    EXPECT_TRUE(openAfterClick);
    // Open, the list covers what lies below.
    EXPECT_GT(DifferingPixels(open, area.origin.x, area.origin.y, before, area.origin.x,
                              area.origin.y, area.size.w, area.size.h),
              0);
    EXPECT_FALSE(openAfterLeave);
    EXPECT_EQ(selectedAfterLeave, 1);
    EXPECT_EQ(fieldAfterLeave, "*.setup");

    // The pick: closed, shown, reported once by the combo box.
    EXPECT_FALSE(combo.IsOpen());
    EXPECT_EQ(std::string(combo.editBox.GetText()), "*.ini");
    std::vector<int> picks;
    for (const ReceivedReport& r : root.reports)
        if (r.sender == &combo && r.msg == VNX::MSG_ACTIVATE)
            picks.push_back(r.a);
    EXPECT_EQ(picks, std::vector<int>{2});
    // The closed list follows the pointer no more.
    EXPECT_EQ(selectedAfterMove, 2);
    EXPECT_EQ(root.DeepFocus(), &combo.button);
    // Closed, the screen under the list is as it was before it opened.
    EXPECT_EQ(DifferingPixels(run.screen.Canvas(), area.origin.x, area.origin.y, before,
                              area.origin.x, area.origin.y, area.size.w, area.size.h),
              0);
    destroy_bitmap(before);
    destroy_bitmap(open);
}

} // namespace
