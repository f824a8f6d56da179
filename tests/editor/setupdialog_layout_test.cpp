// SetupDialog layout: every widget at its screen position and size (captions
// keep theirs once the skin is applied), the drawing order, which rows the
// gear count enables, the disabled value boxes and length sliders, the
// buttons' keys and Exit flag, the tooltips, the About text and the brake
// caption's background.
#include "tests/support/setupdialog_fixture.h"

#include "toolkit/core/skin.h"

#include <algorithm>
#include <map>

using VNX::Rect;
using VNX::Widget;

namespace {

// One row of the layout table: a widget, the rectangle it must occupy and a name that identifies
// it when the comparison fails.
struct Placed
{
    const char* name;
    Widget* widget;
    Rect rect;
};

// Both overloads give the same form, such as "12,12 616x110", so a widget and a rectangle can be
// compared as text and a failure prints both in readable numbers.
std::string Describe(const Widget& w)
{
    return std::to_string(w.X()) + "," + std::to_string(w.Y()) + " " + std::to_string(w.W()) + "x" +
           std::to_string(w.H());
}

std::string Describe(const Rect& r)
{
    return std::to_string(r.origin.x) + "," + std::to_string(r.origin.y) + " " +
           std::to_string(r.size.w) + "x" + std::to_string(r.size.h);
}

} // namespace

TEST_F(SetupDialogTest, EveryWidgetSitsAtItsScreenPosition)
{
    SetupDialog& d = Build();
    // The skin is applied before anything is measured, because it could change sizes that were
    // right when the dialog was built.
    ApplySkin();
    std::vector<Placed> table = {
        {"dialog", &d, {0, 0, 640, 480}},
        {"panel", &d.panel, {4, 4, 632, 472}},
        {"general", &d.groups[0], {12, 12, 616, 110}},
        {"gears", &d.groups[1], {12, 130, 196, 206}},
        {"aero", &d.groups[2], {220, 130, 196, 86}},
        {"misc", &d.groups[3], {220, 230, 196, 106}},
        {"suspension", &d.groups[4], {430, 130, 196, 338}},
        {"nameLabel", &d.nameLabel, {22, 44, 80, 16}},
        {"idLabel", &d.idLabel, {382, 44, 80, 16}},
        {"commentsLabel", &d.commentsLabel, {22, 68, 80, 16}},
        {"creditsLabel", &d.creditsLabel, {22, 92, 80, 16}},
        {"nameEdit", &d.nameEdit, {122, 40, 280, 22}},
        {"idEdit", &d.idEdit, {482, 40, 120, 22}},
        {"commentsEdit", &d.commentsEdit, {122, 64, 480, 22}},
        {"creditsEdit", &d.creditsEdit, {122, 88, 240, 22}},
        {"front wing label", &d.wingLabels[0], {224, 158, 64, 16}},
        {"rear wing box", &d.wingValues[1], {364, 182, 44, 22}},
        {"steerLabel", &d.steerLabel, {224, 258, 64, 16}},
        {"steerValue", &d.steerValue, {364, 258, 44, 22}},
        {"brakeLabel", &d.brakeLabel, {224, 288, 188, 16}},
        {"brakeFrontLabel", &d.brakeFrontLabel, {224, 306, 40, 16}},
        {"brakeRearLabel", &d.brakeRearLabel, {372, 306, 40, 16}},
        {"suspFrontLabel", &d.suspFrontLabel, {434, 158, 180, 16}},
        {"suspRearLabel", &d.suspRearLabel, {434, 318, 180, 16}},
        {"aboutLabel", &d.aboutLabel, {12, 348, 400, 240}},
        {"loadButton", &d.loadButton, {12, 446, 96, 22}},
        {"saveButton", &d.saveButton, {114, 446, 96, 22}},
        {"writeButton", &d.writeButton, {216, 446, 96, 22}},
        {"exitButton", &d.exitButton, {318, 446, 96, 22}},
    };
    // Rows are 24 pixels apart. The seventh starts at 158 + 24 * 6 = 302 and its box ends at 324,
    // inside the gears group, which ends at 130 + 206 = 336.
    for (int i = 0; i < MAX_GEARS; ++i) {
        table.push_back({"gear label", &d.gearLabels[i], {16, 158 + 24 * i, 24, 16}});
        table.push_back({"gear box", &d.gearValues[i], {156, 158 + 24 * i, 44, 22}});
    }
    // Five front rows, then five rear rows, each 24 apart. The step between the two sets is 64
    // instead, from 278 to 342, which leaves room for the rear caption at 318.
    const int suspY[SUSP_ROW_COUNT] = {182, 206, 230, 254, 278, 342, 366, 390, 414, 438};
    for (int r = 0; r < SUSP_ROW_COUNT; ++r) {
        table.push_back({"susp label", &d.suspLabels[r], {434, suspY[r], 48, 16}});
        table.push_back({"susp box", &d.suspValues[r], {566, suspY[r], 52, 22}});
    }
    for (const Placed& p : table)
        EXPECT_EQ(Describe(*p.widget), Describe(p.rect)) << p.name;

    // A slider's height follows its skin bitmap: only the rest is laid out.
    struct SliderPlace
    {
        VNX::Slider* slider;
        int x, y, w;
    };
    // These sliders start two pixels below the top of their value box or caption: the steering
    // slider is at 260 beside a box at 258. The gear and suspension rows added below keep the same
    // offset. The brake slider has a row of its own between its front and rear labels.
    std::vector<SliderPlace> sliders = {{&d.wingSliders[0], 292, 160, 68},
                                        {&d.wingSliders[1], 292, 184, 68},
                                        {&d.steerSlider, 292, 260, 68},
                                        {&d.brakeSlider, 268, 308, 100}};
    for (int i = 0; i < MAX_GEARS; ++i)
        sliders.push_back({&d.gearSliders[i], 44, 160 + 24 * i, 108});
    for (int r = 0; r < SUSP_ROW_COUNT; ++r)
        sliders.push_back({&d.suspSliders[r], 486, suspY[r] + 2, 76});
    for (const SliderPlace& s : sliders) {
        EXPECT_EQ(std::to_string(s.slider->X()) + "," + std::to_string(s.slider->Y()) + " w" +
                      std::to_string(s.slider->W()),
                  std::to_string(s.x) + "," + std::to_string(s.y) + " w" + std::to_string(s.w));
        EXPECT_EQ(s.slider->GetOrientation(), VNX::Orientation::Horizontal);
    }
}

TEST_F(SetupDialogTest, ChildrenAreDrawnGroupFirstAndButtonsLast)
{
    SetupDialog& d = Build();
    const std::vector<Widget*>& c = d.children;
    // Gives the place of a widget in the drawing order, where a lower index is drawn earlier and
    // so lies underneath. A widget that is not a child gets c.size(), an index that no child has.
    auto at = [&](const Widget& w) {
        return static_cast<int>(std::find(c.begin(), c.end(), &w) - c.begin());
    };
    // Stops the test when there are fewer than four children, since c.size() - 4 further down is
    // unsigned and would wrap round to a huge index.
    ASSERT_GE(c.size(), 4u);
    EXPECT_EQ(at(d.background), 0);
    EXPECT_EQ(at(d.panel), 1);
    EXPECT_EQ(at(d.groups[0]), 2);
    // Each group box lies under its rows.
    EXPECT_LT(at(d.groups[0]), at(d.nameLabel));
    EXPECT_LT(at(d.groups[1]), at(d.gearLabels[0]));
    EXPECT_LT(at(d.groups[2]), at(d.wingLabels[0]));
    EXPECT_LT(at(d.groups[3]), at(d.steerLabel));
    EXPECT_LT(at(d.groups[4]), at(d.suspFrontLabel));
    // The About label reaches under the buttons, which are drawn over it.
    EXPECT_LT(at(d.aboutLabel), at(d.loadButton));
    const Widget* last[] = {&d.loadButton, &d.saveButton, &d.writeButton, &d.exitButton};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(c[c.size() - 4 + i], last[i]) << i;
    // Every member is a direct child, once: background, panel, 5 groups, 8
    // general, 21 gear, 6 wing, 7 misc and 32 suspension widgets, About, 4
    // buttons. None belongs to a group box.
    EXPECT_EQ(c.size(), 86u);
    // The suspension group is drawn under this box but does not own it; the parent is the dialog
    // itself.
    EXPECT_EQ(d.suspValues[SUSP_ROW_COUNT - 1].GetParent(), &d);
    for (auto& g : d.groups)
        EXPECT_EQ(g.children.size(), 2u) << "only the frame and the title";
}

TEST_F(SetupDialogTest, GearCountDecidesTheEnabledRows)
{
    // All rows, some rows and none. A count of -1 has to behave like 0: no row index is below
    // either, so every row is disabled.
    for (int count : {7, 4, 0, -1}) {
        CarLimits limits;
        limits.gearCount = count;
        // The tree's fifth gear is not read when the car has four.
        SetupDialog& d = Build({{"gearbox.gear5.ratio", "3.0"}}, limits);
        for (int i = 0; i < MAX_GEARS; ++i) {
            bool enabled = i < count;
            EXPECT_EQ(!d.gearLabels[i].Disabled(), enabled) << count << " gears, row " << i;
            EXPECT_EQ(!d.gearSliders[i].Disabled(), enabled) << count << " gears, row " << i;
            EXPECT_TRUE(d.gearValues[i].Disabled()) << "value boxes never take input";
            if (!enabled) {
                // A disabled row shows the lowest ratio at slider position 0. With four gears this
                // is where the 3.0 of the fifth gear in the tree would appear if it were read.
                EXPECT_EQ(Text(d.gearValues[i]), "1.5") << count << " gears, row " << i;
                EXPECT_EQ(d.gearSliders[i].GetPosition(), 0.0);
                // The range from 1.5 to 6 in steps of 0.05 makes 90 positions above the first: 4.5
                // / 0.05 = 90.
                EXPECT_EQ(d.gearSliders[i].GetMax(), 90.0) << "the enabled rows' range";
            }
        }
    }
    // A later load with more gears enables the rows again.
    CarLimits four;
    four.gearCount = 4;
    SetupDialog& d = Build({}, four);
    // Changes the global limits and not the local copy, because LoadFromInfo looks at carLimits on
    // each load. The dialog must therefore be able to undo the disabled state it set when it was
    // built with four gears.
    carLimits.gearCount = 7;
    d.LoadFromInfo();
    for (int i = 0; i < MAX_GEARS; ++i)
        EXPECT_FALSE(d.gearSliders[i].Disabled() || d.gearLabels[i].Disabled()) << i;
}

TEST_F(SetupDialogTest, WidgetStatesKeysAndTexts)
{
    SetupDialog& d = Build();
    ApplySkin();
    for (auto* box : {&d.wingValues[0], &d.wingValues[1], &d.steerValue}) {
        EXPECT_TRUE(box->Disabled());
        EXPECT_EQ(box->GetMaxLength(), 8);
    }
    for (int r = 0; r < SUSP_ROW_COUNT; ++r) {
        EXPECT_TRUE(d.suspValues[r].Disabled()) << r;
        EXPECT_EQ(d.suspValues[r].GetMaxLength(), 8) << r;
        // Rear rows repeat the front rows from SUSP_REAR on, so the remainder gives the kind of
        // row for either end. Row 6 gives 6 % 5 = 1, the length row, just as row 1 does.
        bool length = r % SUSP_REAR == SUSP_LENGTH;
        EXPECT_EQ(d.suspSliders[r].Disabled(), length) << "only the length rows are shown only";
        EXPECT_FALSE(d.suspLabels[r].Disabled()) << r;
    }
    // The indexes run through both ends: 1 is the second front row and 9 the last rear one.
    EXPECT_EQ(Text(d.suspLabels[1]), "length");
    EXPECT_EQ(Text(d.suspLabels[9]), "rebound");
    EXPECT_EQ(Text(d.gearLabels[2]), "3rd");
    for (auto* edit : {&d.nameEdit, &d.idEdit, &d.commentsEdit, &d.creditsEdit})
        EXPECT_FALSE(edit->Disabled());
    EXPECT_EQ(d.nameEdit.GetMaxLength(), 200);
    EXPECT_EQ(d.idEdit.GetMaxLength(), 20);
    EXPECT_EQ(d.commentsEdit.GetMaxLength(), 200);
    EXPECT_EQ(d.creditsEdit.GetMaxLength(), 100);

    struct ButtonCase
    {
        VNX::Button* button;
        int key;
        bool exits;
        const char* text;
    };
    // Each key number is the place in the alphabet of the letter after the ampersand: L is 12, S
    // is 19, W is 23 and X is 24. A changed caption letter therefore needs a changed key too. Only
    // the last button carries the exit flag.
    for (const ButtonCase& b : {ButtonCase{&d.loadButton, 12, false, "&Load"},
                                ButtonCase{&d.saveButton, 19, false, "&Save"},
                                ButtonCase{&d.writeButton, 23, false, "&Write car.ini"},
                                ButtonCase{&d.exitButton, 24, true, "E&xit"}}) {
        EXPECT_EQ(b.button->GetKey(), b.key) << b.text;
        EXPECT_EQ(b.button->IsExit(), b.exits) << b.text;
        EXPECT_EQ(Text(*b.button), b.text);
    }

    EXPECT_TRUE(d.aboutLabel.IsMultiline());
    EXPECT_FALSE(d.aboutLabel.TestFlag(VNX::WidgetFlag::AutoSize));
    // The text is checked in parts: the first line whole, then a paragraph that must follow a
    // blank line, then its closing sentence. The wording between them can change without breaking
    // the test.
    std::string about = Text(d.aboutLabel);
    EXPECT_EQ(about.substr(0, about.find('\n')), "carsetup - car setup editor for Vantorq");
    EXPECT_NE(about.find("\n\nI do not accept responsibility"), std::string::npos);
    EXPECT_NE(about.find("Use it at your own risk."), std::string::npos);
    EXPECT_STREQ(d.groups[3].GetTitle(), "Miscelaneous settings");

    // The brake caption alone has a text background: the face colour.
    EXPECT_EQ(d.brakeLabel.GetTextBackground(), VNX::theSkin->color[VNX::COLOR_FACE]);
    // The steering caption stands for the ordinary labels, where -1 means that no background
    // colour is set.
    EXPECT_EQ(d.steerLabel.GetTextBackground(), VNX::Color(-1));
}

TEST_F(SetupDialogTest, TooltipsOnTheListedWidgetsOnly)
{
    SetupDialog& d = Build();
    // Keyed by address, so each child can be looked up directly. The suspension entries come in
    // pairs five apart, front and rear. The length sliders, 1 and 6, are left out, as is the
    // steering slider, and so must have no tooltip at all.
    std::map<const Widget*, std::string> expected = {
        {&d.nameEdit, "The name of the car as it will appear in Vantorq."},
        {&d.idEdit, "Unique ID for the car."},
        {&d.commentsEdit, "Enter comments here."},
        {&d.creditsEdit,
         "The names of the people who contributed to making the car and the setup."},
        {&d.wingSliders[0], "Front wing angle."},
        {&d.wingSliders[1], "Rear wing angle."},
        {&d.brakeSlider, "Adjust the brake balance."},
        {&d.suspSliders[0], "Front anti rollbar stiffnes."},
        {&d.suspSliders[5], "Rear anti rollbar stiffnes."},
        {&d.suspSliders[2], "Front spring stiffnes."},
        {&d.suspSliders[7], "Rear spring stiffnes."},
        {&d.suspSliders[3], "Front bump stiffnes."},
        {&d.suspSliders[8], "Rear bump stiffnes."},
        {&d.suspSliders[4], "Front rebound stiffnes."},
        {&d.suspSliders[9], "Rear rebound stiffnes."},
    };
    int found = 0;
    // The check runs both ways: a child outside the map must have a null text, and a child in it
    // must have exactly the listed one.
    for (const Widget* w : d.children) {
        auto it = expected.find(w);
        if (it == expected.end()) {
            EXPECT_EQ(w->tooltipText, nullptr) << "child " << Describe(*w) << " has a tooltip";
            continue;
        }
        ++found;
        EXPECT_STREQ(w->tooltipText, it->second.c_str());
    }
    // Catches a listed widget that is not a direct child. The loop would never meet it, and its
    // tooltip would go unchecked without any failure.
    EXPECT_EQ(found, static_cast<int>(expected.size()));
}

TEST_F(SetupDialogTest, DrawsTheWholeDialog)
{
    SetupDialog& d = Build({{"car.name", "Meridian GT 2.0"}});
    ApplySkin();
    // Fills the screen with a marker colour first, so a pixel that nobody paints can be recognised
    // afterwards. This works only while the dialog itself does not draw in this colour.
    screen.Clear(makecol(255, 0, 255));
    // What starting the dialog does for the background: cover the dialog.
    d.background.MsgStart();
    // The children's geometry is brought up to date after the background has taken its size and
    // before anything is painted; drawing first would use the old rectangle and could leave marker
    // pixels behind.
    d.UpdateChildGeometry();
    d.Redraw();
    d.DrawDirty();
    // The background and the panel leave no pixel of the screen undrawn.
    int undrawn = 0;
    // Each comparison adds 1 or 0 to the count. A single check on the sum reports one number,
    // where a check for each of the 640 * 480 = 307200 pixels could print as many failures.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            undrawn += getpixel(screen.Canvas(), x, y) == makecol(255, 0, 255);
    EXPECT_EQ(undrawn, 0);
}
