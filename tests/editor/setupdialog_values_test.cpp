// SetupDialog values: what LoadFromInfo shows for a tree (defaults, clamps,
// off-grid values, the brake split), how the first slider change snaps
// every box to its grid, what StoreToInfo writes (every key, the brake
// split, "." in a decimal-comma locale), and limits that make a range
// empty or hold extreme values.
#include "tests/support/commalocale.h"
#include "tests/support/scratchdir.h"
#include "tests/support/setupdialog_fixture.h"

#include <climits>

using VNX::EditBox;
using VNX::Slider;

namespace {

// One row as the dialog shows it.
struct Shown
{
    // The text and the slider are compared separately, because a value off the grid may be shown
    // in full while the slider stands on a step nearby.
    std::string box;
    double position;
    double max;
};

// Comparing doubles exactly works here because positions and maxima are whole numbers of steps.
bool operator==(const Shown& a, const Shown& b)
{
    return a.box == b.box && a.position == b.position && a.max == b.max;
}

// Lets a failed EXPECT_EQ print the row in words. It has to stay in the namespace of Shown, where
// the lookup by argument type finds it.
std::ostream& operator<<(std::ostream& os, const Shown& s)
{
    return os << "box " << s.box << " at " << s.position << " of 0.." << s.max;
}

// Rows by name: "steer", "gear1".."gear7", "wing0", "wing1", and the
// suspension rows "arb", "length", "spring", "bump", "rebound" with
// " front" or " rear".
Shown Row(SetupDialog& d, const std::string& name)
{
    EditBox* box = nullptr;
    Slider* slider = nullptr;
    if (name == "steer") {
        box = &d.steerValue;
        slider = &d.steerSlider;
    } else if (name.compare(0, 4, "gear") == 0) {
        // Gears are named from 1 but stored from 0: "gear1" is index 0 and "gear7" index 6. Wings,
        // below, are named by their index.
        int i = name[4] - '1';
        box = &d.gearValues[i];
        slider = &d.gearSliders[i];
    } else if (name.compare(0, 4, "wing") == 0) {
        int w = name[4] - '0';
        box = &d.wingValues[w];
        slider = &d.wingSliders[w];
    } else {
        // The names stand in the order of the suspension rows. SUSP_REAR is the number of kinds
        // and also the offset of the rear rows, so "spring rear" becomes SUSP_REAR + 2. A new kind
        // has to be added here at the same place.
        const char* kinds[] = {"arb", "length", "spring", "bump", "rebound"};
        size_t blank = name.find(' ');
        // Whatever is not "rear" counts as front, so a misspelt end of a row name picks a front
        // row without notice.
        int r = name.substr(blank + 1) == "rear" ? SUSP_REAR : 0;
        for (int k = 0; k < SUSP_REAR; ++k)
            if (name.substr(0, blank) == kinds[k])
                r += k;
        box = &d.suspValues[r];
        slider = &d.suspSliders[r];
    }
    // A null text gets a name of its own, since a std::string must not be made from a null
    // pointer.
    return {box->GetText() ? box->GetText() : "<null>", slider->GetPosition(), slider->GetMax()};
}

struct RowCase
{
    std::string row;
    Shown shown;
};

// Caption and position in one string, so one comparison covers both. The cast drops the decimals
// that std::to_string would print for a double, giving "at 15" and not "at 15.000000".
std::string Brake(SetupDialog& d)
{
    return std::string(d.brakeLabel.GetText()) + " at " +
           std::to_string(static_cast<int>(d.brakeSlider.GetPosition()));
}

} // namespace

TEST_F(SetupDialogTest, AnEmptyTreeShowsTheDefaults)
{
    SetupDialog& d = Build();
    // A position is the distance from the row's minimum in steps. Steer 100 is 40 above 60, gear
    // 4.8 is (4.8 - 1.5) / 0.05 = 66, and the front bar's 130000 is 70 steps of 1000 above 60000.
    // Lengths go by millimetres from 0.05, so 0.2 is at 150.
    const std::vector<RowCase> table = {
        {"steer", {"100", 40, 60}},
        {"gear1", {"4.8", 66, 90}},
        {"gear2", {"4.1", 52, 90}},
        {"gear3", {"3.4", 38, 90}},
        {"gear4", {"2.8", 26, 90}},
        {"gear5", {"2.3", 16, 90}},
        {"gear6", {"1.85", 7, 90}},
        {"gear7", {"1.55", 1, 90}},
        {"wing0", {"33", 23, 40}},
        {"wing1", {"26", 16, 40}},
        {"arb front", {"130000", 70, 140}},
        {"arb rear", {"20000", 10, 20}},
        // The single-precision 0.32, 0.41 and 0.05 put the products just
        // below 270 and 360.
        {"length front", {"0.2", 150, 269}},
        {"length rear", {"0.41", 359, 510}},
        {"spring front", {"150000", 50, 100}},
        {"spring rear", {"150000", 50, 100}},
        {"bump front", {"7000", 50, 100}},
        {"bump rear", {"7000", 50, 100}},
        {"rebound front", {"9500", 65, 130}},
        {"rebound rear", {"9500", 65, 130}},
    };
    for (const RowCase& c : table)
        EXPECT_EQ(Row(d, c.row), c.shown) << c.row;
    // The brake slider runs against the front share: the share is 75 minus the position. So 25 is
    // the even split and 0 is 75:25.
    EXPECT_EQ(Brake(d), "Brake balance (50:50) at 25");
    EXPECT_EQ(d.brakeSlider.GetMax(), 25.0);
    for (EditBox* e : {&d.nameEdit, &d.idEdit, &d.commentsEdit, &d.creditsEdit})
        EXPECT_EQ(Text(*e), "");
}

TEST_F(SetupDialogTest, LoadedValuesAreClampedOnlyWhereTheyMustBe)
{
    struct Case
    {
        const char* what;
        KeyValues tree;
        std::vector<RowCase> rows;
        // Left empty when the case is not about the brakes; the loop then skips the check. An
        // empty list of rows likewise checks no row.
        std::string brake;
    };
    // The brake share is front * 100 / (front + rear), held within 50 to 75: 1800 and 1200 give
    // 60, position 15. A sum of 0 would divide by zero and shows the even split. Gear texts are
    // clamped to the limits, but a steer lock of 45 keeps its text while the slider stops at 0.
    // Gears go to the nearest step, 38.4 to 38 and 38.6 to 39, whereas the spring's 50.5 is cut to
    // 50.
    const std::vector<Case> table = {
        {"brake 1800:1200",
         {{"wheel0.max_braking", "1800"}, {"wheel2.max_braking", "1200"}},
         {},
         "Brake balance (60:40) at 15"},
        {"front share above 75 %",
         {{"wheel0.max_braking", "900"}, {"wheel2.max_braking", "100"}},
         {},
         "Brake balance (75:25) at 0"},
        {"front share below 50 %",
         {{"wheel0.max_braking", "100"}, {"wheel2.max_braking", "900"}},
         {},
         "Brake balance (50:50) at 25"},
        {"no braking at all",
         {{"wheel0.max_braking", "0"}, {"wheel2.max_braking", "0"}},
         {},
         "Brake balance (50:50) at 25"},
        {"braking that sums to 0",
         {{"wheel0.max_braking", "-700"}, {"wheel2.max_braking", "700"}},
         {},
         "Brake balance (50:50) at 25"},
        {"front x 100 beyond int",
         {{"wheel0.max_braking", "2000000000"}, {"wheel2.max_braking", "2000000000"}},
         {},
         "Brake balance (50:50) at 25"},
        {"wheel1 and wheel3 are not read",
         {{"wheel1.max_braking", "3000"}, {"wheel3.max_braking", "0"}},
         {},
         "Brake balance (50:50) at 25"},
        {"gear ratios beyond the limits",
         {{"gearbox.gear1.ratio", "9.0"}, {"gearbox.gear2.ratio", "0.5"}},
         {{"gear1", {"6.0", 90, 90}}, {"gear2", {"1.5", 0, 90}}},
         ""},
        {"gear ratios off the grid go to the nearest step",
         {{"gearbox.gear3.ratio", "3.42"}, {"gearbox.gear4.ratio", "3.43"}},
         {{"gear3", {"3.42", 38, 90}}, {"gear4", {"3.43", 39, 90}}},
         ""},
        {"steer lock outside 60..120", {{"steer.lock", "45"}}, {{"steer", {"45", 0, 60}}}, ""},
        {"steer lock above", {{"steer.lock", "130"}}, {{"steer", {"130", 60, 60}}}, ""},
        {"off-grid spring",
         {{"susp_front.k", "150500"}},
         {{"spring front", {"150500", 50, 100}}},
         ""},
        {"lengths of the car",
         {{"susp_rear.minlen", "0.1"}, {"susp_rear.maxlen", "0.5"}, {"susp_rear.restlen", "0.3"}},
         // 0.5 - 0.1f in single precision is just below 0.4.
         {{"length rear", {"0.3", 200, 399}}},
         ""},
        {"integer keys read as expressions",
         {{"aero.wing1.angle", "20+5"}, {"antirollbar.arb1.k", "12000"}},
         {{"wing1", {"25", 15, 40}}, {"arb rear", {"12000", 2, 20}}},
         ""},
    };
    for (const Case& c : table) {
        SetupDialog& d = Build(c.tree);
        for (const RowCase& r : c.rows)
            EXPECT_EQ(Row(d, r.row), r.shown) << c.what << ": " << r.row;
        if (!c.brake.empty()) {
            EXPECT_EQ(Brake(d), c.brake) << c.what;
        }
    }

    // The texts are cut to their boxes' lengths.
    SetupDialog& d = Build({{"car.name", std::string(250, 'n')},
                            {"car.id", std::string(30, 'i')},
                            {"car.credits", std::string(120, 'c')},
                            {"car.comments", "short"}});
    // 250, 30 and 120 characters go in, and 200, 20 and 100 are shown. The comment text is shorter
    // than its box and comes through whole.
    EXPECT_EQ(Text(d.nameEdit), std::string(200, 'n'));
    EXPECT_EQ(Text(d.idEdit), std::string(20, 'i'));
    EXPECT_EQ(Text(d.creditsEdit), std::string(100, 'c'));
    EXPECT_EQ(Text(d.commentsEdit), "short");
}

TEST_F(SetupDialogTest, TheFirstSliderChangeSnapsEveryBox)
{
    // The spring, the steer lock and gear 3 are off their grid or out of range, so a snapped box
    // can be told from an untouched one. The brake pair sums to 3000, with a front share of 60 %.
    SetupDialog& d = Build({{"susp_front.k", "150500"},
                            {"steer.lock", "45"},
                            {"gearbox.gear3.ratio", "3.42"},
                            {"wheel0.max_braking", "1800"},
                            {"wheel2.max_braking", "1200"}});
    // Until a slider moves, Write stores what was read.
    d.StoreToInfo();
    // The first store takes the texts as loaded. Ratios and lengths gain six decimals, but no
    // value moves to the grid.
    EXPECT_EQ(Value("susp_front.k"), "150500");
    EXPECT_EQ(Value("steer.lock"), "45");
    EXPECT_EQ(Value("gearbox.gear3.ratio"), "3.420000");
    EXPECT_EQ(Value("susp_rear.restlen"), "0.410000");

    // One step on an unrelated slider. Its report rewrites the other boxes from their slider
    // positions, which is where the rounding done at load time becomes visible.
    Press(d.wingSliders[0], KEY_RIGHT);
    // The spring sits at step 50, so its box becomes 100000 + 50 * 1000 = 150000 and the 500 is
    // lost. Steer at 0 becomes 60, and gear 3 becomes 1.5 + 38 * 0.05 = 3.4.
    const std::vector<RowCase> after = {
        {"wing0", {"34", 24, 40}},
        {"spring front", {"150000", 50, 100}},
        {"steer", {"60", 0, 60}},
        {"gear3", {"3.4", 38, 90}},
        // No one moves the length sliders: their boxes keep the value read,
        // which lies just above step 359.
        {"length rear", {"0.41", 359, 510}},
        {"length front", {"0.2", 150, 269}},
        {"arb front", {"130000", 70, 140}},
    };
    for (const RowCase& c : after)
        EXPECT_EQ(Row(d, c.row), c.shown) << c.row;

    d.StoreToInfo();
    // The wheel locks are half of the steer lock, 60 / 2 = 30. Both front wheels get the same
    // braking, and so do both rear wheels.
    const KeyValues stored = {
        {"aero.wing0.angle", "34"},
        {"susp_front.k", "150000"},
        {"steer.lock", "60"},
        {"wheel0.lock", "30"},
        {"wheel1.lock", "30"},
        {"gearbox.gear3.ratio", "3.400000"},
        {"susp_rear.restlen", "0.410000"},
        {"susp_front.restlen", "0.200000"},
        {"wheel0.max_braking", "1800"},
        {"wheel1.max_braking", "1800"},
        {"wheel2.max_braking", "1200"},
        {"wheel3.max_braking", "1200"},
    };
    for (const auto& kv : stored)
        EXPECT_EQ(Value(kv.first.c_str()), kv.second) << kv.first;

    // The brake slider changes the caption and the split that is stored.
    Press(d.brakeSlider, KEY_LEFT);
    EXPECT_EQ(Brake(d), "Brake balance (61:39) at 14");
    // The first gear goes from step 66 to 67, so 4.85. It shares the next store with the brake
    // change, whose front share of 61 % of 3000 is 1830 and leaves 1170 for the rear.
    Press(d.gearSliders[0], KEY_RIGHT);
    EXPECT_EQ(Row(d, "gear1"), (Shown{"4.85", 67, 90}));
    d.StoreToInfo();
    EXPECT_EQ(Value("wheel1.max_braking"), "1830");
    EXPECT_EQ(Value("wheel3.max_braking"), "1170");
    EXPECT_EQ(Value("gearbox.gear1.ratio"), "4.850000");
}

TEST_F(SetupDialogTest, WriteAfterLoadWritesEveryKey)
{
    CarLimits limits;
    // Has to be set before the dialog is built, so it goes in through BuildFromText.
    limits.gearCount = 5;
    BuildFromText("car\n{\nname=Meridian GT 2.0\ncredits=carsetup sample\n}\n", limits);
    EXPECT_FALSE(tree->IsModified()) << "loading changes nothing";
    dialog->StoreToInfo();
    EXPECT_TRUE(tree->IsModified());
    // The car text holds just a name and its credits, so the rest of the table shows that defaults
    // are written as if they had been typed. Missing texts come out as empty keys, and the brakes
    // as half of 3000 for each wheel.
    const KeyValues expected = {
        {"car.name", "Meridian GT 2.0"},
        {"car.id", ""},
        {"car.comments", ""},
        {"car.credits", "carsetup sample"},
        {"steer.lock", "100"},
        {"wheel0.lock", "50"},
        {"wheel1.lock", "50"},
        {"gearbox.gear1.ratio", "4.800000"},
        {"gearbox.gear2.ratio", "4.100000"},
        {"gearbox.gear3.ratio", "3.400000"},
        {"gearbox.gear4.ratio", "2.800000"},
        {"gearbox.gear5.ratio", "2.300000"},
        // Rows beyond the gear count are left alone: a car without those
        // gears gets none.
        {"gearbox.gear6.ratio", "<missing>"},
        {"gearbox.gear7.ratio", "<missing>"},
        {"aero.wing0.angle", "33"},
        {"aero.wing1.angle", "26"},
        {"wheel0.max_braking", "1500"},
        {"wheel1.max_braking", "1500"},
        {"wheel2.max_braking", "1500"},
        {"wheel3.max_braking", "1500"},
        {"antirollbar.arb0.k", "130000"},
        {"antirollbar.arb1.k", "20000"},
        {"susp_front.restlen", "0.200000"},
        {"susp_rear.restlen", "0.410000"},
        {"susp_front.k", "150000"},
        {"susp_rear.k", "150000"},
        {"susp_front.bump_rate", "7000"},
        {"susp_rear.bump_rate", "7000"},
        {"susp_front.rebound_rate", "9500"},
        {"susp_rear.rebound_rate", "9500"},
    };
    for (const auto& kv : expected)
        EXPECT_EQ(Value(kv.first.c_str()), kv.second) << kv.first;
    // Read, never written.
    for (const char* key : {"susp_front.minlen", "susp_rear.maxlen"})
        EXPECT_EQ(Value(key), "<missing>") << key;
}

// The length sliders are never enabled: whatever else moves, the boxes show
// the lengths read, and Write and Save store them with six decimals.
TEST_F(SetupDialogTest, RestLengthsGoBackAsRead)
{
    ScratchDir dir;
    const struct
    {
        const char* what;
        KeyValues tree;
        // The box texts are as read, the stored ones have six decimals. "0.41" in the box and
        // "0.410000" in the tree are therefore both right.
        std::string frontBox, rearBox, front, rear;
    } cases[] = {
        {"the sample's lengths",
         {{"susp_front.restlen", "0.2"}, {"susp_rear.restlen", "0.41"}},
         "0.2",
         "0.41",
         "0.200000",
         "0.410000"},
        {"between two millimetres",
         {{"susp_front.restlen", "0.1875"}, {"susp_rear.restlen", "0.4125"}},
         "0.1875",
         "0.4125",
         "0.187500",
         "0.412500"},
        {"missing", {}, "0.2", "0.41", "0.200000", "0.410000"},
    };
    for (const auto& c : cases) {
        for (const char* command : {"Write", "Save"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + command);
            // Built again for each command, so that what Write stored cannot be what Save is then
            // checked against.
            SetupDialog& d = Build(c.tree);
            // Moves the rear spring from 150000 to 151000, which refreshes every box. For 0.1875 a
            // length rebuilt from its slider would be wrong: it lies at step 137.5, and no whole
            // step gives it back.
            Press(d.suspSliders[SUSP_REAR + SUSP_SPRING], KEY_RIGHT);
            EXPECT_EQ(Row(d, "length front").box, c.frontBox);
            EXPECT_EQ(Row(d, "length rear").box, c.rearBox);
            // The result is indexed by the place of a value in the setup; 20 and 21 are the front
            // and rear rest lengths. A change in that order has to be followed by the numbers in
            // these tests.
            const SetupValues stored = StoreBy(command, dir.File("lengths.setup"));
            EXPECT_EQ(stored[20], c.front);
            EXPECT_EQ(stored[21], c.rear);
            EXPECT_EQ(Value("susp_front.restlen"), c.front);
            EXPECT_EQ(Value("susp_rear.restlen"), c.rear);
            EXPECT_EQ(Value("susp_rear.k"), "151000") << "the moved slider is stored";
        }
    }
}

// With five gears, rows 6 and 7 are greyed out: Write leaves their keys as
// they are (a missing one stays missing), Save writes them as the tree holds
// them (empty when missing), and the five gears are stored from their boxes.
TEST_F(SetupDialogTest, GearsTheCarDoesNotHaveAreLeftAsTheyAre)
{
    ScratchDir dir;
    CarLimits five;
    five.gearCount = 5;
    const struct
    {
        const char* what;
        KeyValues tree;
        // The tree and the setup differ for a missing gear: the tree still has no key, while the
        // setup has an empty value in that place. The "; top" behind 1.55 shows that the text is
        // passed on as it stands and not read as a number and printed again.
        std::string gear6, gear7; // in the tree; "<missing>" for none
        std::string stored6, stored7;
    } cases[] = {
        {"gears 6 and 7 written",
         {{"gearbox.gear5.ratio", "2.32"},
          {"gearbox.gear6.ratio", "1.85"},
          {"gearbox.gear7.ratio", "1.55 ; top"}},
         "1.85",
         "1.55 ; top",
         "1.85",
         "1.55 ; top"},
        {"no gears 6 and 7", {{"gearbox.gear5.ratio", "2.32"}}, "<missing>", "<missing>", "", ""},
    };
    for (const auto& c : cases) {
        for (const char* command : {"Write", "Save"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + command);
            SetupDialog& d = Build(c.tree, five);
            // Gear 1 goes up one step to 4.85, and the refresh also snaps gear 5: 2.32 lies at
            // 16.4 steps, so it becomes 1.5 + 16 * 0.05 = 2.3. Gears 6 and 7 must stay out of
            // this.
            Press(d.gearSliders[0], KEY_RIGHT);
            const SetupValues stored = StoreBy(command, dir.File("gears.setup"));
            EXPECT_EQ(stored[5], "4.850000");
            EXPECT_EQ(stored[9], "2.300000") << "snapped";
            EXPECT_EQ(stored[10], c.stored6);
            EXPECT_EQ(stored[11], c.stored7);
            EXPECT_EQ(Value("gearbox.gear1.ratio"), "4.850000");
            EXPECT_EQ(Value("gearbox.gear5.ratio"), "2.300000");
            EXPECT_EQ(Value("gearbox.gear6.ratio"), c.gear6);
            EXPECT_EQ(Value("gearbox.gear7.ratio"), c.gear7);
        }
    }
}

// A box shows its text cut to its maximum; while the user leaves it so,
// Write and Save store the whole text, and once it differs, what it holds.
TEST_F(SetupDialogTest, TextsLongerThanTheirBoxGoBackWholeUntilChanged)
{
    ScratchDir dir;
    const std::string id = "MERIDIAN-GT-20-ROAD-TRIM-B"; // 26 characters
    // 210 characters for a box of 200, so the visible part ends after 20 of the 30 m's.
    const std::string name = std::string(180, 'n') + std::string(30, 'm');
    // The limit of 100 falls between the two accented letters when characters are counted. Counted
    // in bytes it would cut through the first of them, since each takes two.
    const std::string credits = std::string(99, 'c') + "\xc3\xa9\xc3\xa9"; // 101 characters
    const KeyValues car = {{"car.name", name}, {"car.id", id}, {"car.credits", credits}};
    struct Case
    {
        const char* what;
        // Plays the user's part after the slider move. Comparing the box with the cut text then
        // decides whether the whole text or the box is stored.
        void (*edit)(SetupDialog&);
        std::string name, id, credits;
    };
    // The last case shortens the visible 200 characters to 199. That small a difference must
    // already make the box win; otherwise the 10 hidden characters would come back with the old
    // name.
    const Case cases[] = {
        {"unchanged", [](SetupDialog&) {}, name, id, credits},
        {"the id retyped", [](SetupDialog& d) { d.idEdit.SetText("MGT20", -1); }, name, "MGT20",
         credits},
        {"the name cut by one",
         [](SetupDialog& d) {
             d.nameEdit.SetText(std::string(180, 'n').append(19, 'm').c_str(), -1);
         },
         std::string(180, 'n') + std::string(19, 'm'), id, credits},
    };
    for (const Case& c : cases) {
        for (const char* command : {"Write", "Save"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + command);
            SetupDialog& d = Build(car);
            EXPECT_EQ(Text(d.idEdit), id.substr(0, 20));
            // The refresh that follows a slider move must not make the text boxes look edited.
            Press(d.wingSliders[0], KEY_RIGHT);
            c.edit(d);
            const SetupValues stored = StoreBy(command, dir.File("texts.setup"));
            EXPECT_EQ(stored[0], c.name);
            EXPECT_EQ(stored[1], c.id);
            // The car has no comments. They are stored as an empty text in the setup, and the key
            // is created in the tree.
            EXPECT_EQ(stored[2], "");
            EXPECT_EQ(stored[3], c.credits);
            EXPECT_EQ(Value("car.name"), c.name);
            EXPECT_EQ(Value("car.id"), c.id);
            EXPECT_EQ(Value("car.comments"), "") << "a missing text is stored empty";
            EXPECT_EQ(Value("car.credits"), c.credits);
        }
    }
}

// Past the 1023 bytes a fixed getter buffer holds: the whole text still.
TEST_F(SetupDialogTest, TextsBeyondAGetterBufferGoBackWhole)
{
    ScratchDir dir;
    // Ends in a mark of its own, so a text that lost its tail cannot pass for the whole one.
    const std::string comments = std::string(3000, 'k') + "end";
    for (const char* command : {"Write", "Save"}) {
        SCOPED_TRACE(command);
        // The returned dialog is not needed: StoreBy works on the one the fixture has just built.
        Build({{"car.comments", comments}});
        const SetupValues stored = StoreBy(command, dir.File("long.setup"));
        EXPECT_EQ(stored[2], comments);
        // Read into a QStr and not into a char array, so the check itself does not cut the text at
        // a fixed size.
        QStr inTree;
        tree->GetString("car.comments", inTree, nullptr);
        EXPECT_EQ(std::string(inTree.CStr()), comments);
    }
}

TEST_F(SetupDialogTest, NumbersUseADotInADecimalCommaLocale)
{
    // Declared before the locale is changed, so that the old one comes back however the test ends,
    // the failing assertion below included.
    CommaLocaleGuard restore;
    std::string why;
    ASSERT_TRUE(UseCommaLocale(&why)) << why;
    // A reader that follows the locale would stop at the dot and take 3, which is position 30
    // instead of 39.
    SetupDialog& d = Build({{"gearbox.gear2.ratio", "3.45"}});
    EXPECT_EQ(Row(d, "gear2"), (Shown{"3.45", 39, 90}));
    // Makes the dialog print its numbers again, now under the comma locale. The front bar itself
    // moves from 130000 to 131000.
    Press(d.suspSliders[SUSP_ARB], KEY_RIGHT);
    EXPECT_EQ(Row(d, "length rear"), (Shown{"0.41", 359, 510}));
    d.StoreToInfo();
    EXPECT_EQ(Value("gearbox.gear2.ratio"), "3.450000");
    EXPECT_EQ(Value("susp_front.restlen"), "0.200000");
    EXPECT_EQ(Value("susp_rear.restlen"), "0.410000");
    EXPECT_EQ(Value("antirollbar.arb0.k"), "131000");
}

TEST_F(SetupDialogTest, EmptyRangesNeitherDivideNorMove)
{
    CarLimits limits;
    // Minimum and maximum are equal, so the range has no steps. Turning a value into a share of
    // the range, or a position back into a value, would then divide by zero unless that case is
    // handled.
    limits.minArb0 = limits.maxArb0 = 90000;
    limits.minSpring = limits.maxSpring = 150000;
    limits.minBump = limits.maxBump = 5000;
    limits.minRebound = limits.maxRebound = 8000;
    limits.minGear = limits.maxGear = 3.0f;
    limits.maxBrake = 0;
    SetupDialog& d = Build({{"susp_rear.minlen", "0.3"}, {"susp_rear.maxlen", "0.3"}}, limits);
    EXPECT_EQ(Row(d, "arb front"), (Shown{"90000", 0, 0}));
    EXPECT_EQ(Row(d, "spring rear"), (Shown{"150000", 0, 0}));
    EXPECT_EQ(Row(d, "gear1"), (Shown{"3.0", 0, 0}));
    // Just the maximum is checked here, since the default rest length of 0.41 lies outside the
    // empty range at 0.3.
    EXPECT_EQ(Row(d, "length rear").max, 0.0);
    // Keys still arrive, but there is nowhere to go.
    Press(d.suspSliders[SUSP_ARB], KEY_RIGHT);
    Press(d.gearSliders[0], KEY_END);
    // Called directly, because a slider that cannot move gives no reason for a refresh. The boxes
    // must come out the same from position 0 of 0.
    d.UpdateValueDisplays();
    EXPECT_EQ(Row(d, "arb front"), (Shown{"90000", 0, 0}));
    EXPECT_EQ(Row(d, "gear1"), (Shown{"3.0", 0, 0}));
    EXPECT_EQ(Row(d, "bump front"), (Shown{"5000", 0, 0}));
    d.StoreToInfo();
    // The stored braking is a share of maxBrake, so a maximum of 0 gives 0 for front and rear
    // whatever the split is.
    EXPECT_EQ(Value("wheel0.max_braking"), "0");
    EXPECT_EQ(Value("wheel2.max_braking"), "0");
}

TEST_F(SetupDialogTest, ExtremeLimitsAndValuesStayDefined)
{
    // Far outside any car: each would overflow an int or convert an
    // out-of-range double somewhere on the way.
    CarLimits limits;
    // This range is 4294967295 wide, more than an int can hold. In steps of 1000 it gives the
    // 4294967 expected below, with 295 left over.
    limits.minArb0 = INT_MIN;
    limits.maxArb0 = INT_MAX;
    // Minimum and maximum are swapped here, so the difference is negative and there is no step to
    // go to.
    limits.minSpring = INT_MAX;
    limits.maxSpring = INT_MIN;
    limits.maxBrake = INT_MAX;
    limits.maxGear = 1e30f;
    // The lowest int makes the subtraction of a minimum overflow: -2147483648 - 60 does not fit.
    // The two braking values sum to -1, which says nothing about a split, so the even one is used.
    SetupDialog& d = Build({{"steer.lock", "-2147483648"},
                            {"aero.wing0.angle", "-2147483648"},
                            {"antirollbar.arb0.k", "2147483647"},
                            {"susp_front.k", "-2147483648"},
                            {"susp_front.maxlen", "1e30"},
                            {"susp_rear.restlen", "-1e30"},
                            {"gearbox.gear1.ratio", "nan"},
                            {"wheel0.max_braking", "2147483647"},
                            {"wheel2.max_braking", "-2147483648"}},
                           limits);
    EXPECT_EQ(Row(d, "steer"), (Shown{"-2147483648", 0, 60}));
    EXPECT_EQ(Row(d, "arb front").max, 4294967.0);
    // A length of 1e30 asks for more steps than an int can count, so the number of steps stops at
    // INT_MAX. Converting the larger double to int would be undefined.
    EXPECT_EQ(Row(d, "length front").max, static_cast<double>(INT_MAX));
    EXPECT_EQ(Row(d, "length rear").position, 0.0);
    // Until now the boxes have shown the texts as read. This step has them computed from the
    // extreme positions and limits, so the store below takes the results of that arithmetic.
    Press(d.wingSliders[1], KEY_RIGHT);
    d.StoreToInfo();
    // The slider was held at 0, so after the refresh the lowest int has become the minimum of 60.
    EXPECT_EQ(Value("steer.lock"), "60");
    // The value read was INT_MAX. It comes back 295 lower, as the last whole step lies at
    // -2147483648 + 4294967000.
    EXPECT_EQ(Value("antirollbar.arb0.k"), "2147483352") << "4294967 steps of 1000 from INT_MIN";
    EXPECT_EQ(Value("susp_front.k"), "2147483647") << "an inverted range shows its minimum";
    // 50 % of 2147483647, cut to a whole number. Multiplying by 50 before dividing by 100 would
    // overflow if it were done in int.
    EXPECT_EQ(Value("wheel0.max_braking"), "1073741823") << "half of INT_MAX";
}
