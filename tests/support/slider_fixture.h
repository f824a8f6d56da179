// A slider in a recording dialog with the built-in skin and a pointer the
// test places, for the slider tests. Coordinates given to the helpers are
// relative to the slider.
#ifndef CARSETUP_TESTS_SUPPORT_SLIDER_FIXTURE_H
#define CARSETUP_TESTS_SUPPORT_SLIDER_FIXTURE_H

#include "toolkit/widgets/slider.h"

#include "toolkit/core/mouse.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/widget_fixtures.h"

#include <vector>

#include <gtest/gtest.h>

namespace widgettest {

// The grip's place, as drawing and input use it.
class ProbeSlider : public VNX::Slider
{
public:
    using VNX::Slider::GripLength;
    using VNX::Slider::GripOffset;
};

class SliderTest : public testing::Test
{
protected:
    TestScreen screen{640, 480};
    BuiltinSkin skin;
    TestMouse mouse{0, 0};
    RecordingDialog root;
    ProbeSlider slider;

    // The setup dialog's wing sliders are 68 pixels long.
    static constexpr int WING_LENGTH = 68;
    static constexpr int SLIDER_X = 292;
    static constexpr int SLIDER_Y = 160;

    void SetUp() override { root.Add(&slider); }
    void TearDown() override { key_shifts = 0; }

    void Make(int min, int max, int position, int length = WING_LENGTH,
              int orientation = VNX::Orientation::Horizontal)
    {
        bool horizontal = orientation == VNX::Orientation::Horizontal;
        slider.Setup(SLIDER_X, SLIDER_Y, horizontal ? length : 22, horizontal ? 22 : length, 0, 0,
                     min, max, position, orientation);
        slider.MsgInitSkin();
        root.reports.clear();
    }

    int Position() const { return static_cast<int>(slider.GetPosition()); }

    // The a of every MSG_SCROLL the slider reported, in order.
    std::vector<int> Scrolls() const
    {
        std::vector<int> values;
        for (const ReceivedReport& r : root.reports)
            if (r.sender == &slider && r.msg == VNX::MSG_SCROLL) {
                EXPECT_EQ(r.b, 0);
                values.push_back(r.a);
            }
        return values;
    }

    void PointAt(int x, int y) { mouse.MoveTo(slider.X() + x, slider.Y() + y); }
    void PressAt(int x, int y)
    {
        PointAt(x, y);
        slider.MsgLPress();
    }
    void MoveTo(int x, int y)
    {
        VNX::Point before = mouse.mouse->position;
        PointAt(x, y);
        VNX::Point after = mouse.mouse->position;
        slider.MsgMouseMove(VNX::Point(after.x - before.x, after.y - before.y));
    }
    void Release() { slider.MsgLRelease(); }
};

} // namespace widgettest

#endif
