// A scroller in a recording dialog with the built-in skin (arrows 16
// pixels long, tracks 16 thick) and a pointer the test places.
// Coordinates given to the helpers are relative to the scroller.
#ifndef CARSETUP_TESTS_SUPPORT_SCROLLER_FIXTURE_H
#define CARSETUP_TESTS_SUPPORT_SCROLLER_FIXTURE_H

#include "toolkit/widgets/scroller.h"

#include "toolkit/core/mouse.h"
#include "toolkit/platform/input.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/named_colors.h"
#include "tests/support/widget_fixtures.h"

#include <allegro.h>

#include <vector>

#include <gtest/gtest.h>

namespace widgettest {

class ScrollerTest : public testing::Test
{
protected:
    TestScreen screen{640, 480};
    NamedColors colors;
    BuiltinSkin skin;
    TestMouse mouse{0, 0};
    RecordingDialog root;
    VNX::Scroller scroller;

    static constexpr int ARROW = 16;
    static constexpr int X0 = 200;
    static constexpr int Y0 = 100;

    void SetUp() override { root.Add(&scroller); }

    void Make(int total, int visible, int position, int length = 100,
              int orientation = VNX::Orientation::Vertical)
    {
        bool horizontal = orientation == VNX::Orientation::Horizontal;
        scroller.Setup(X0, Y0, horizontal ? length : 16, horizontal ? 16 : length, 0, 0, total,
                       visible, position, orientation);
        scroller.MsgInitSkin();
        root.reports.clear();
    }

    int Position() const { return static_cast<int>(scroller.GetPosition()); }
    int GripAlong() const
    {
        return scroller.orientation == VNX::Orientation::Horizontal
                   ? scroller.grip.GetRelativePosition().x
                   : scroller.grip.GetRelativePosition().y;
    }

    // The a of every MSG_SCROLL the scroller itself reported, in order.
    std::vector<int> Scrolls() const
    {
        std::vector<int> values;
        for (const ReceivedReport& r : root.reports)
            if (r.sender == &scroller && r.msg == VNX::MSG_SCROLL) {
                EXPECT_EQ(r.b, 0);
                values.push_back(r.a);
            }
        return values;
    }

    void PointAt(int x, int y) { mouse.MoveTo(scroller.X() + x, scroller.Y() + y); }
    void MoveTo(VNX::Widget& w, int x, int y)
    {
        VNX::Point before = mouse.mouse->position;
        PointAt(x, y);
        VNX::Point after = mouse.mouse->position;
        w.MsgMouseMove(VNX::Point(after.x - before.x, after.y - before.y));
    }
    // A press on the grip at a point relative to the scroller, as the
    // mouse poll gives it: the grip has the mouse.
    void PressGrip(int x, int y)
    {
        PointAt(x, y);
        scroller.grip.MsgGotMouse();
        scroller.grip.MsgLPress();
    }
    bool Key(int scancode, int shifts = 0)
    {
        // The shift state travels with the key, as the loop dispatches it.
        VNX::KeyShiftsScope scope(shifts);
        return scroller.grip.MsgChar(scancode * 256);
    }
};

} // namespace widgettest

#endif
