// SetupDialog: the editor's only window. Every widget it shows is a plain
// member placed at a fixed position of a 640 x 480 layout and added to the
// dialog itself; the five group boxes are frames drawn behind their rows.
//
//   Layout ........ construction, skin hook (setupdialog.cpp)
//   Values ........ LoadFromInfo, UpdateValueDisplays, StoreToInfo
//                   (setupdialog_values.cpp)
//   Commands ...... HandleEvent: Load, Save, Write and slider changes; the
//                   file chooser and the message window they use
//                   (setupdialog_commands.cpp)
//
// The widgets are a view of carInfo: the numbers enter through the sliders
// (the value boxes only display), the four texts through the text boxes,
// and nothing reaches the tree before Save or Write.
#ifndef CARSETUP_EDITOR_SETUPDIALOG_H
#define CARSETUP_EDITOR_SETUPDIALOG_H
#include "editor/carlimits.h"
#include "editor/setupfile.h"
#include "toolkit/core/dialog.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/editbox.h"
#include "toolkit/widgets/label.h"
#include "toolkit/widgets/panel.h"
#include "toolkit/widgets/slider.h"

#include <array>
#include <optional>
#include <string>

// Group boxes: 0 General info, 1 Gear ratios, 2 Aerodynamics,
// 3 Miscelaneous settings, 4 Suspension.
constexpr int SETUP_GROUP_COUNT = 5;
constexpr int WING_COUNT = 2;
// The four text boxes, in the order of their keys in setupKeys: name, id,
// comments, credits.
constexpr int TEXT_COUNT = 4;
// Suspension rows: 0-4 front, 5-9 rear; the kind of row r is r % SUSP_REAR.
constexpr int SUSP_ROW_COUNT = 10;
constexpr int SUSP_REAR = 5;
enum SuspKind { SUSP_ARB = 0, SUSP_LENGTH, SUSP_SPRING, SUSP_BUMP, SUSP_REBOUND };

// The first line of the About text.
extern const char* const SETUP_PROGRAM_TITLE;

// What the Load and Save file selectors list, and the attribute mask they
// are opened with (every kind of entry).
extern const char* const SETUP_FILE_FILTER;
constexpr int SETUP_FILE_ATTRIBUTES = 255;

// What Write and Save store: the text of each of the 28 setup keys, in
// setupKeys order, or nothing where the key is left as the tree holds it;
// and the lock of each front wheel, which Write stores too but a .setup
// file does not hold.
struct StoredValues
{
    std::array<std::optional<std::string>, SETUP_KEY_COUNT> setup;
    std::string wheelLock;
};

class SetupDialog;
// Asks for a .setup file to load or save: the chosen name (the selector is
// gone when this returns, so the name is a copy), nothing when the user
// cancelled. The Load and Save commands go through it; tests put in their
// own.
using SetupFileChooser = std::optional<std::string> (*)(SetupDialog* dialog, const char* title);
extern SetupFileChooser chooseSetupFile;
// The file selector over dialog: the default chooser.
std::optional<std::string> ChooseWithFileSelector(SetupDialog* dialog, const char* title);

class SetupDialog : public VNX::Dialog
{
public:
    VNX::ClearScreen background;
    VNX::Panel panel;
    VNX::GroupBox groups[SETUP_GROUP_COUNT];
    VNX::Label nameLabel, commentsLabel, idLabel, creditsLabel;
    VNX::Label gearLabels[MAX_GEARS];
    VNX::Label wingLabels[WING_COUNT];
    VNX::Label steerLabel;
    // "Brake balance (front:rear)", kept up to date from brakeSlider.
    VNX::Label brakeLabel;
    VNX::Label brakeFrontLabel, brakeRearLabel;
    VNX::Label suspFrontLabel, suspRearLabel;
    VNX::Label suspLabels[SUSP_ROW_COUNT];
    VNX::EditBox nameEdit, idEdit, commentsEdit, creditsEdit;
    // Value boxes: disabled edit boxes written and read as numbers.
    VNX::EditBox gearValues[MAX_GEARS];
    VNX::EditBox wingValues[WING_COUNT];
    VNX::EditBox steerValue;
    VNX::EditBox suspValues[SUSP_ROW_COUNT];
    VNX::Slider gearSliders[MAX_GEARS];
    VNX::Slider wingSliders[WING_COUNT];
    VNX::Slider steerSlider;
    // 0 .. 25: the front share runs from 75 % down to 50 %.
    VNX::Slider brakeSlider;
    VNX::Slider suspSliders[SUSP_ROW_COUNT];
    VNX::Label aboutLabel;
    VNX::Button loadButton, saveButton, writeButton, exitButton;
    // Suspension lengths of the last load (0 front, 1 rear), single-precision
    // values from the tree widened unchanged; minLen is the origin of the
    // length boxes.
    double minLen[2], maxLen[2], restLen[2];
    // The texts nameEdit, idEdit, commentsEdit and creditsEdit were given
    // by the last load (cut to their maximum): while a box still shows its
    // text, the tree's whole text is stored back.
    std::string loadedTexts[TEXT_COUNT];

    // Builds the layout and shows carInfo within carLimits.
    SetupDialog();
    ~SetupDialog() override;

    // brakeLabel gets the skin's face colour as its text background.
    void MsgInitSkin() override;
    void HandleEvent(VNX::Widget* sender, int msg, int a, int b) override;

    // carInfo (defaults for missing keys) into the boxes; every slider's
    // range, and its position from its box. Rows beyond the gear count are
    // disabled.
    void LoadFromInfo();
    // Every value box and the brake caption from the slider positions.
    void UpdateValueDisplays();
    // What the user could change into carInfo: the texts, the enabled gear
    // rows and the other value boxes, the brake split, the front wheels'
    // lock. The rest lengths and a text left as it was loaded go back as
    // they were read; the gears the car does not have are not touched.
    void StoreToInfo();
    // The values StoreToInfo stores, the tree untouched.
    StoredValues ValuesToStore();
    // The Save command: asks for a name and writes the .setup file (the
    // tree's own values for the keys the dialog leaves alone); only once the
    // file is in place do the values go into carInfo. A name that is empty
    // or a folder writes nothing; a file that cannot be written is left out
    // (no file, the old one whole), and the tree and setupFileName stay;
    // both are reported.
    void SaveSetup();

private:
    // The Load command: a file that cannot be used changes nothing (tree,
    // boxes and setupFileName) and is reported.
    void LoadSetup();
    // The Write command: a car.ini that cannot be written is reported; the
    // tree stays modified, so the end of the program tries again.
    void WriteCarFile();
    void UpdateBrakeLabel();
    // values into carInfo, in setupKeys order with the front wheels' lock
    // after the steer lock.
    void Store(const StoredValues& values);
    VNX::EditBox& TextBox(int t);
    // The gear count of carLimits held to 0 .. MAX_GEARS.
    static int GearCount();

    // The constructor's parts, one per group box, in the order the
    // children are added.
    void BuildGeneralInfo();
    void BuildGears();
    void BuildAerodynamics();
    void BuildMiscellaneous();
    void BuildSuspension();
    void BuildAboutAndButtons();
    void SetTooltips();
    // Adds each widget in turn.
    template <typename... W> void AddAll(W&... widgets) { (Add(&widgets), ...); }
};

#endif
