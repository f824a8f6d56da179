// SetupDialog: the layout. The dialog covers the screen from (0, 0), so a
// position relative to it is a screen position; each group's rows are
// placed from the group box's position as read back once it is added.
#include "editor/setupdialog.h"

#include "editor/appglobals.h"
#include "toolkit/core/skin.h"
#include "toolkit/widgets/scrollobject.h"

#include <string>

using namespace VNX;

const char* const SETUP_PROGRAM_TITLE = "carsetup - car setup editor for Vantorq";

namespace {

// Edit boxes of at most this many characters hold the numbers.
const int VALUE_BOX_LENGTH = 8;
const int NAME_LENGTH = 200;
const int ID_LENGTH = 20;
const int COMMENTS_LENGTH = 200;
const int CREDITS_LENGTH = 100;

// Rows of the gear, wing and steer groups are 24 pixels apart from 28 below
// the group's top; a slider sits 2 pixels lower than its caption.
const int ROW_TOP = 28;
const int ROW_STEP = 24;
const int SLIDER_DROP = 2;
const int CAPTION_H = 16;
const int BOX_H = 22;
const int SLIDER_H = 22;

// The suspension rows, with room for the "Rear" header between 4 and 5.
const int SUSP_ROW_Y[SUSP_ROW_COUNT] = {52, 76, 100, 124, 148, 212, 236, 260, 284, 308};

// Wing sliders start at 30 (40 degrees), the steer slider at 40 (100); the
// tree's values replace both when the dialog loads.
const int WING_RANGE = 40;
const int WING_START = 30;
const int STEER_RANGE = 60;
const int STEER_START = 40;

const char* const GEAR_CAPTIONS[MAX_GEARS] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th"};
const char* const WING_CAPTIONS[WING_COUNT] = {"front wing", "rear wing"};
const char* const SUSP_CAPTIONS[SUSP_REAR] = {"arb", "length", "spring", "bump", "rebound"};

const char* const ABOUT_TEXT_BODY =
    "I do not accept responsibility for any effects, adverse or otherwise, that this program "
    "may have on you, your computer, your sanity, your dog, and anything else that you can "
    "think of. Use it at your own risk.";

// Ctrl+letter arrives as the letter's control code, which is the number
// the shortcut matching compares.
const int KEY_CTRL_L = 12;
const int KEY_CTRL_S = 19;
const int KEY_CTRL_W = 23;
const int KEY_CTRL_X = 24;

void Caption(Label& label, int x, int y, int w, const char* text, int align)
{
    // Without this the label would fit itself to its text.
    label.ClearFlag(WidgetFlag::AutoSize);
    label.Setup(x, y, w, CAPTION_H, 0, 0, text, align);
}

void ValueBox(EditBox& box, int x, int y, int w, const char* text = "")
{
    box.Setup(x, y, w, BOX_H, 0, WidgetFlag::Disabled, text, VALUE_BOX_LENGTH);
}

void ShapeSlider(Slider& slider, int x, int y, int w)
{
    slider.Shape(x, y, w, SLIDER_H);
    slider.SetOrientation(Orientation::Horizontal);
}

void Group(Dialog& dialog, GroupBox& box, const char* title, int x, int y, int w, int h)
{
    box.SetTitle(title);
    box.Shape(x, y, w, h);
    dialog.Add(&box);
}

} // namespace

SetupDialog::SetupDialog() : minLen{0.0, 0.0}, maxLen{0.0, 0.0}, restLen{0.0, 0.0}
{
    // The order of the builders is the order of the children: it fixes what
    // is drawn over what and where Tab goes next.
    AddAll(background);
    panel.Shape(4, 4, 632, 472);
    AddAll(panel);
    BuildGeneralInfo();
    BuildGears();
    BuildAerodynamics();
    BuildMiscellaneous();
    BuildSuspension();
    BuildAboutAndButtons();
    SetTooltips();
    LoadFromInfo();
}

void SetupDialog::BuildGeneralInfo()
{
    Group(*this, groups[0], "General info", 12, 12, 616, 110);
    int gx = groups[0].X();
    int gy = groups[0].Y();
    Caption(nameLabel, gx + 10, gy + 32, 80, "Name", ALIGN_RIGHT);
    Caption(idLabel, gx + 370, gy + 32, 80, "Car ID", ALIGN_RIGHT);
    Caption(commentsLabel, gx + 10, gy + 56, 80, "Comments", ALIGN_RIGHT);
    Caption(creditsLabel, gx + 10, gy + 80, 80, "Credits", ALIGN_RIGHT);
    nameEdit.Setup(gx + 110, gy + 28, 280, BOX_H, 0, 0, "", NAME_LENGTH);
    idEdit.Setup(gx + 470, gy + 28, 120, BOX_H, 0, 0, "", ID_LENGTH);
    commentsEdit.Setup(gx + 110, gy + 52, 480, BOX_H, 0, 0, "", COMMENTS_LENGTH);
    creditsEdit.Setup(gx + 110, gy + 76, 240, BOX_H, 0, 0, "", CREDITS_LENGTH);
    AddAll(nameLabel, idLabel, commentsLabel, creditsLabel, nameEdit, idEdit, commentsEdit,
           creditsEdit);
}

void SetupDialog::BuildGears()
{
    Group(*this, groups[1], "Gear ratios", 12, 130, 196, 206);
    int gx = groups[1].X();
    int gy = groups[1].Y();
    for (int i = 0; i < MAX_GEARS; ++i) {
        int dy = ROW_TOP + ROW_STEP * i;
        Caption(gearLabels[i], gx + 4, gy + dy, 24, GEAR_CAPTIONS[i], ALIGN_RIGHT);
        ShapeSlider(gearSliders[i], gx + 32, gy + dy + SLIDER_DROP, 108);
        ValueBox(gearValues[i], gx + 144, gy + dy, 44);
        gearValues[i].SetNumber(gearSliders[i].GetPosition());
        AddAll(gearLabels[i], gearSliders[i], gearValues[i]);
    }
    for (int i = GearCount(); i < MAX_GEARS; ++i) {
        gearLabels[i].Disable();
        gearSliders[i].Disable();
        gearValues[i].Disable();
    }
}

void SetupDialog::BuildAerodynamics()
{
    Group(*this, groups[2], "Aerodynamics", 220, 130, 196, 86);
    int gx = groups[2].X();
    int gy = groups[2].Y();
    for (int w = 0; w < WING_COUNT; ++w) {
        int dy = ROW_TOP + ROW_STEP * w;
        Caption(wingLabels[w], gx + 4, gy + dy, 64, WING_CAPTIONS[w], ALIGN_RIGHT);
        wingSliders[w].Setup(gx + 72, gy + dy + SLIDER_DROP, 68, SLIDER_H, 0, 0, 0, WING_RANGE,
                             WING_START, Orientation::Horizontal);
        ValueBox(wingValues[w], gx + 144, gy + dy, 44);
        wingValues[w].SetNumber(wingSliders[w].GetPosition());
        AddAll(wingLabels[w], wingSliders[w], wingValues[w]);
    }
}

void SetupDialog::BuildMiscellaneous()
{
    Group(*this, groups[3], "Miscelaneous settings", 220, 230, 196, 106);
    int gx = groups[3].X();
    int gy = groups[3].Y();
    Caption(steerLabel, gx + 4, gy + 28, 64, "Steer lock", ALIGN_RIGHT);
    steerSlider.Setup(gx + 72, gy + 30, 68, SLIDER_H, 0, 0, 0, STEER_RANGE, STEER_START,
                      Orientation::Horizontal);
    // Not given the slider's position: LoadFromInfo fills it.
    ValueBox(steerValue, gx + 144, gy + 28, 44, "0");
    Caption(brakeLabel, gx + 4, gy + 58, 188, "Brake balance", ALIGN_CENTRE);
    Caption(brakeFrontLabel, gx + 4, gy + 76, 40, "front", ALIGN_CENTRE);
    ShapeSlider(brakeSlider, gx + 48, gy + 78, 100);
    Caption(brakeRearLabel, gx + 152, gy + 76, 40, "rear", ALIGN_CENTRE);
    AddAll(steerLabel, steerSlider, steerValue, brakeLabel, brakeFrontLabel, brakeSlider,
           brakeRearLabel);
}

void SetupDialog::BuildSuspension()
{
    Group(*this, groups[4], "Suspension", 430, 130, 196, 338);
    int gx = groups[4].X();
    int gy = groups[4].Y();
    Caption(suspFrontLabel, gx + 4, gy + 28, 180, "Front", ALIGN_CENTRE);
    Caption(suspRearLabel, gx + 4, gy + 188, 180, "Rear", ALIGN_CENTRE);
    AddAll(suspFrontLabel, suspRearLabel);
    for (int r = 0; r < SUSP_ROW_COUNT; ++r) {
        int dy = SUSP_ROW_Y[r];
        Caption(suspLabels[r], gx + 4, gy + dy, 48, SUSP_CAPTIONS[r % SUSP_REAR], ALIGN_RIGHT);
        ShapeSlider(suspSliders[r], gx + 56, gy + dy + SLIDER_DROP, 76);
        ValueBox(suspValues[r], gx + 136, gy + dy, 52);
        suspValues[r].SetNumber(suspSliders[r].GetPosition());
        AddAll(suspLabels[r], suspSliders[r], suspValues[r]);
    }
    // The rest lengths are shown, never edited.
    suspSliders[SUSP_LENGTH].Disable();
    suspSliders[SUSP_REAR + SUSP_LENGTH].Disable();
}

void SetupDialog::BuildAboutAndButtons()
{
    // The rectangle reaches below the screen and under the buttons, which
    // are added later and so drawn over it.
    aboutLabel.ClearFlag(WidgetFlag::AutoSize);
    aboutLabel.Shape(12, 348, 400, 240);
    aboutLabel.SetMultiline(true);
    std::string about = std::string(SETUP_PROGRAM_TITLE) + "\n\n" + ABOUT_TEXT_BODY;
    aboutLabel.SetText(about.c_str());
    AddAll(aboutLabel);

    loadButton.Setup(12, 446, 96, BOX_H, KEY_CTRL_L, 0, "&Load");
    saveButton.Setup(114, 446, 96, BOX_H, KEY_CTRL_S, 0, "&Save");
    writeButton.Setup(216, 446, 96, BOX_H, KEY_CTRL_W, 0, "&Write car.ini");
    exitButton.Setup(318, 446, 96, BOX_H, KEY_CTRL_X, WidgetFlag::Exit, "E&xit");
    AddAll(loadButton, saveButton, writeButton, exitButton);
}

void SetupDialog::SetTooltips()
{
    nameEdit.SetTooltipText("The name of the car as it will appear in Vantorq.");
    idEdit.SetTooltipText("Unique ID for the car.");
    commentsEdit.SetTooltipText("Enter comments here.");
    creditsEdit.SetTooltipText(
        "The names of the people who contributed to making the car and the setup.");
    wingSliders[0].SetTooltipText("Front wing angle.");
    wingSliders[1].SetTooltipText("Rear wing angle.");
    brakeSlider.SetTooltipText("Adjust the brake balance.");
    suspSliders[SUSP_ARB].SetTooltipText("Front anti rollbar stiffnes.");
    suspSliders[SUSP_REAR + SUSP_ARB].SetTooltipText("Rear anti rollbar stiffnes.");
    suspSliders[SUSP_SPRING].SetTooltipText("Front spring stiffnes.");
    suspSliders[SUSP_REAR + SUSP_SPRING].SetTooltipText("Rear spring stiffnes.");
    suspSliders[SUSP_BUMP].SetTooltipText("Front bump stiffnes.");
    suspSliders[SUSP_REAR + SUSP_BUMP].SetTooltipText("Rear bump stiffnes.");
    suspSliders[SUSP_REBOUND].SetTooltipText("Front rebound stiffnes.");
    suspSliders[SUSP_REAR + SUSP_REBOUND].SetTooltipText("Rear rebound stiffnes.");
}

// The members are children, not owned by the dialog part: they go with the
// object, in reverse order of declaration.
SetupDialog::~SetupDialog() {}

void SetupDialog::MsgInitSkin()
{
    Dialog::MsgInitSkin();
    if (Skin* s = GetSkin())
        brakeLabel.SetTextBackground(s->color[COLOR_FACE]);
}

int SetupDialog::GearCount()
{
    // A negative count means no gears; above MAX_GEARS the limits loader
    // already cut it.
    int n = carLimits.gearCount;
    return n < 0 ? 0 : (n > MAX_GEARS ? MAX_GEARS : n);
}
