// SetupDialog: the values. The tree carInfo is the only
// store; the widgets show it. Every value box is set from the tree on load
// and read back before its slider's position is derived from it, and after
// any slider change every box is recomputed from its slider, so the first
// change snaps every box to its slider's grid; the rest lengths, whose
// sliders never move, keep the value read. What Write and Save store is
// what the user could change: the rows the car does not have, the rest
// lengths and a text left as loaded go back as they were read.
//
//   Tables ............... defaults, the integer suspension rows
//   LoadFromInfo ......... tree -> boxes and sliders
//   UpdateValueDisplays .. sliders -> boxes and the brake caption
//   StoreToInfo .......... boxes and the brake split -> tree (through
//                          ValuesToStore, which Save uses as well)
#include "config/qnumber.h"
#include "editor/appglobals.h"
#include "editor/setupdialog.h"
#include "editor/setupfile.h"

#include <allegro.h>

#include <climits>
#include <cmath>

using namespace VNX;

namespace {

const double defaultGearRatios[MAX_GEARS] = {4.8, 4.1, 3.4, 2.8, 2.3, 1.85, 1.55};
const int defaultWingAngles[WING_COUNT] = {33, 26};
const int DEFAULT_STEER_LOCK = 100;
// Suspension lengths when the tree has none, per axle (0 front, 1 rear).
const float DEFAULT_MIN_LEN = 0.05f;
const float DEFAULT_MAX_LEN[2] = {0.32f, 0.56f};
const float DEFAULT_REST_LEN[2] = {0.2f, 0.41f};
const char* const AXLE_SECTIONS[2] = {"susp_front", "susp_rear"};

// Steer lock = slider + 60, wing angle = slider + 10.
const int STEER_ORIGIN = 60;
const int WING_ORIGIN = 10;
// Gear ratios move in steps of 0.05; a loaded ratio goes to the nearest.
const double GEAR_STEPS_PER_UNIT = 20.0;
const double GEAR_STEP = 0.05;
const double GEAR_HALF_STEP = 0.025;
// Lengths in steps of a millimetre.
const double LENGTH_STEPS_PER_UNIT = 1000.0;
// Brake slider 0 .. 25: the front share is 75 - p per cent, the rear p + 25.
const int BRAKE_FRONT_MAX = 75;
const int BRAKE_REAR_MIN = 25;
const int BRAKE_LAST = 25;
// Both wheels braking nothing (or a sum of 0) is shown as an even split.
const int BRAKE_EVEN_SPLIT = 25;
const double PERCENT = 0.01;

// Positions in setupKeys. The ten suspension keys that follow the brakes
// hold each kind front then rear, in the order of SuspRowInOrder.
const int STEER_KEY = 4;
const int FIRST_GEAR_KEY = 5;
const int FIRST_WING_KEY = 12;
const int FIRST_BRAKE_KEY = 14;
const int FIRST_SUSP_KEY = 18;

// Tree paths built at run time, and the brake caption.
const int KEY_BUFFER = 64;
const int CAPTION_BUFFER = 64;

// The suspension rows that show an integer: tree key, range from the car
// limits, and the slider's step. The length rows (1 and 6) are not here.
struct IntRow
{
    const char* key;
    int CarLimits::*min;
    int CarLimits::*max;
    int step;
};

const IntRow INT_ROWS[SUSP_ROW_COUNT] = {
    {"antirollbar.arb0.k", &CarLimits::minArb0, &CarLimits::maxArb0, 1000},
    {nullptr, nullptr, nullptr, 1},
    {"susp_front.k", &CarLimits::minSpring, &CarLimits::maxSpring, 1000},
    {"susp_front.bump_rate", &CarLimits::minBump, &CarLimits::maxBump, 100},
    {"susp_front.rebound_rate", &CarLimits::minRebound, &CarLimits::maxRebound, 100},
    {"antirollbar.arb1.k", &CarLimits::minArb1, &CarLimits::maxArb1, 1000},
    {nullptr, nullptr, nullptr, 1},
    {"susp_rear.k", &CarLimits::minSpring, &CarLimits::maxSpring, 1000},
    {"susp_rear.bump_rate", &CarLimits::minBump, &CarLimits::maxBump, 100},
    {"susp_rear.rebound_rate", &CarLimits::minRebound, &CarLimits::maxRebound, 100},
};

int ClampInt(long long v)
{
    return v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : static_cast<int>(v));
}

// Toward zero, held to the int range, NaN as 0: the doubles come from
// car.ini and setup.cfg, and converting one outside the int range is
// undefined.
int Truncate(double v)
{
    if (std::isnan(v))
        return 0;
    if (v <= INT_MIN)
        return INT_MIN;
    if (v >= INT_MAX)
        return INT_MAX;
    return static_cast<int>(v);
}

// A tree path from an ASCII pattern with one number, in the current text
// encoding.
const char* FormatKey(char (&out)[KEY_BUFFER], const char* pattern, int n)
{
    char format[KEY_BUFFER];
    uszprintf(out, sizeof out, uconvert_ascii(pattern, format), n);
    return out;
}

// "<section>.<name>", ASCII.
const char* AxleKey(char (&out)[KEY_BUFFER], int axle, const char* name)
{
    char format[KEY_BUFFER];
    uszprintf(out, sizeof out, uconvert_ascii("%s.%s", format), AXLE_SECTIONS[axle], name);
    return out;
}

// The row order of the suspension: each kind front then rear.
int SuspRowInOrder(int n)
{
    return n / 2 + (n % 2) * SUSP_REAR;
}

// The text forms of QInfo::SetInt and QInfo::SetFloat.
std::string IntText(int v)
{
    return std::to_string(v);
}

std::string FloatText(float v)
{
    char text[QNUMBER_FLOAT_TEXT];
    QFormatFloat(v, text);
    return text;
}

std::string BoxText(EditBox& box)
{
    const char* text = box.GetText();
    return text ? text : "";
}

} // namespace

void SetupDialog::LoadFromInfo()
{
    if (!carInfo)
        return;
    QInfo& tree = *carInfo;
    const CarLimits& lim = carLimits;
    char key[KEY_BUFFER];

    QStr text;
    for (int t = 0; t < TEXT_COUNT; ++t) {
        tree.GetString(setupKeys[t], text, nullptr);
        // -1 keeps each box's maximum, so a longer text is cut to it.
        TextBox(t).SetText(text.CStr(), -1);
        loadedTexts[t] = BoxText(TextBox(t));
    }

    steerValue.SetNumber(tree.GetInt("steer.lock", DEFAULT_STEER_LOCK));
    steerSlider.SetPosition(ClampInt(static_cast<long long>(steerValue.GetInt()) - STEER_ORIGIN));

    const double minGear = lim.minGear;
    const double gearRange =
        Truncate((static_cast<double>(lim.maxGear) - minGear) * GEAR_STEPS_PER_UNIT);
    const int gears = GearCount();
    for (int i = 0; i < gears; ++i) {
        float v = tree.GetFloat(FormatKey(key, "gearbox.gear%d.ratio", i + 1),
                                static_cast<float>(defaultGearRatios[i]));
        gearSliders[i].Enable();
        gearLabels[i].Enable();
        // Written so that a ratio that compares with nothing becomes maxGear.
        if (!(v < lim.maxGear))
            v = lim.maxGear;
        if (v < lim.minGear)
            v = lim.minGear;
        gearValues[i].SetNumber(static_cast<double>(v));
        gearSliders[i].SetRange(0.0, gearRange);
        gearSliders[i].SetPosition(
            Truncate((gearValues[i].GetDouble() + GEAR_HALF_STEP - minGear) * GEAR_STEPS_PER_UNIT));
    }
    for (int i = gears; i < MAX_GEARS; ++i) {
        gearSliders[i].Disable();
        gearLabels[i].Disable();
        gearValues[i].SetNumber(minGear);
        gearSliders[i].SetRange(0.0, gearRange);
        gearSliders[i].SetPosition(0);
    }

    for (int w = 0; w < WING_COUNT; ++w) {
        wingValues[w].SetNumber(
            tree.GetInt(FormatKey(key, "aero.wing%d.angle", w), defaultWingAngles[w]));
        wingSliders[w].SetPosition(
            ClampInt(static_cast<long long>(wingValues[w].GetInt()) - WING_ORIGIN));
    }

    const long long front = tree.GetInt("wheel0.max_braking", lim.maxBrake / 2);
    const long long rear = tree.GetInt("wheel2.max_braking", lim.maxBrake / 2);
    brakeSlider.SetRange(0.0, BRAKE_LAST);
    long long brake = BRAKE_EVEN_SPLIT;
    // In 64 bits, so front x 100 cannot overflow.
    if (front + rear != 0)
        brake = BRAKE_FRONT_MAX - front * 100 / (front + rear);
    brakeSlider.SetPosition(
        static_cast<int>(brake < 0 ? 0 : (brake > BRAKE_LAST ? BRAKE_LAST : brake)));
    UpdateBrakeLabel();

    for (int n = 0; n < SUSP_ROW_COUNT; ++n) {
        const int r = SuspRowInOrder(n);
        Slider& slider = suspSliders[r];
        EditBox& box = suspValues[r];
        if (r % SUSP_REAR == SUSP_LENGTH) {
            const int a = r / SUSP_REAR;
            minLen[a] = tree.GetFloat(AxleKey(key, a, "minlen"), DEFAULT_MIN_LEN);
            maxLen[a] = tree.GetFloat(AxleKey(key, a, "maxlen"), DEFAULT_MAX_LEN[a]);
            restLen[a] = tree.GetFloat(AxleKey(key, a, "restlen"), DEFAULT_REST_LEN[a]);
            slider.SetRange(0.0, Truncate((maxLen[a] - minLen[a]) * LENGTH_STEPS_PER_UNIT));
            box.SetNumber(restLen[a]);
            slider.SetPosition(Truncate((restLen[a] - minLen[a]) * LENGTH_STEPS_PER_UNIT));
            continue;
        }
        const IntRow& row = INT_ROWS[r];
        const long long lo = lim.*row.min;
        const long long hi = lim.*row.max;
        box.SetNumber(tree.GetInt(row.key, static_cast<int>((lo + hi) / 2)));
        slider.SetRange(0.0, static_cast<double>((hi - lo) / row.step));
        slider.SetPosition(ClampInt((box.GetInt() - lo) / row.step));
    }
}

void SetupDialog::UpdateValueDisplays()
{
    steerValue.SetNumber(Truncate(steerSlider.GetPosition()) + STEER_ORIGIN);
    const double minGear = carLimits.minGear;
    for (int i = 0; i < MAX_GEARS; ++i)
        gearValues[i].SetNumber(gearSliders[i].GetPosition() * GEAR_STEP + minGear);
    for (int w = 0; w < WING_COUNT; ++w)
        wingValues[w].SetNumber(Truncate(wingSliders[w].GetPosition()) + WING_ORIGIN);
    for (int n = 0; n < SUSP_ROW_COUNT; ++n) {
        const int r = SuspRowInOrder(n);
        const double p = suspSliders[r].GetPosition();
        // The length sliders are never enabled: their boxes keep the value
        // read, which the grid would move (0.41 sits just above step 359).
        if (r % SUSP_REAR == SUSP_LENGTH) {
            suspValues[r].SetNumber(restLen[r / SUSP_REAR]);
            continue;
        }
        const IntRow& row = INT_ROWS[r];
        suspValues[r].SetNumber(
            ClampInt(static_cast<long long>(Truncate(p)) * row.step + carLimits.*row.min));
    }
    UpdateBrakeLabel();
}

void SetupDialog::UpdateBrakeLabel()
{
    const int p = Truncate(brakeSlider.GetPosition());
    char format[CAPTION_BUFFER];
    char caption[CAPTION_BUFFER];
    uszprintf(caption, sizeof caption, uconvert_ascii("Brake balance (%d:%d)", format),
              BRAKE_FRONT_MAX - p, p + BRAKE_REAR_MIN);
    brakeLabel.SetText(caption);
}

EditBox& SetupDialog::TextBox(int t)
{
    EditBox* const boxes[TEXT_COUNT] = {&nameEdit, &idEdit, &commentsEdit, &creditsEdit};
    return *boxes[t];
}

StoredValues SetupDialog::ValuesToStore()
{
    StoredValues values;
    if (!carInfo)
        return values;
    auto& setup = values.setup;

    // A box shows its text cut to its maximum: as long as the user left it
    // alone, the whole text of the tree goes back.
    QStr whole;
    for (int t = 0; t < TEXT_COUNT; ++t) {
        const std::string shown = BoxText(TextBox(t));
        if (shown == loadedTexts[t]) {
            carInfo->GetString(setupKeys[t], whole, nullptr);
            setup[t] = whole.CStr();
        } else {
            setup[t] = shown;
        }
    }

    setup[STEER_KEY] = IntText(steerValue.GetInt());
    // Each front wheel turns half the steer lock.
    values.wheelLock = IntText(steerValue.GetInt() / 2);

    // The gears the car does not have stay as the tree holds them.
    for (int i = 0; i < GearCount(); ++i)
        setup[FIRST_GEAR_KEY + i] = FloatText(static_cast<float>(gearValues[i].GetDouble()));

    for (int w = 0; w < WING_COUNT; ++w)
        setup[FIRST_WING_KEY + w] = IntText(wingValues[w].GetInt());

    const double brake = carLimits.maxBrake;
    const double p = brakeSlider.GetPosition();
    const std::string frontBrake = IntText(Truncate((BRAKE_FRONT_MAX - p) * brake * PERCENT));
    const std::string rearBrake = IntText(Truncate((p + BRAKE_REAR_MIN) * brake * PERCENT));
    setup[FIRST_BRAKE_KEY] = setup[FIRST_BRAKE_KEY + 1] = frontBrake;
    setup[FIRST_BRAKE_KEY + 2] = setup[FIRST_BRAKE_KEY + 3] = rearBrake;

    for (int n = 0; n < SUSP_ROW_COUNT; ++n) {
        const int r = SuspRowInOrder(n);
        // The rest lengths as read: no one can move their sliders.
        setup[FIRST_SUSP_KEY + n] = r % SUSP_REAR == SUSP_LENGTH
                                        ? FloatText(static_cast<float>(restLen[r / SUSP_REAR]))
                                        : IntText(suspValues[r].GetInt());
    }
    return values;
}

void SetupDialog::StoreToInfo()
{
    Store(ValuesToStore());
}

void SetupDialog::Store(const StoredValues& values)
{
    if (!carInfo)
        return;
    // A key the tree lacks is added where it is stored, so this order
    // decides where new keys stand in car.ini.
    for (int i = 0; i < SETUP_KEY_COUNT; ++i) {
        if (values.setup[i])
            carInfo->SetString(setupKeys[i], values.setup[i]->c_str());
        if (i == STEER_KEY) {
            carInfo->SetString("wheel0.lock", values.wheelLock.c_str());
            carInfo->SetString("wheel1.lock", values.wheelLock.c_str());
        }
    }
}
