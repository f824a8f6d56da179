// Group boxes headless, with the built-in skin and the 8x8 font: the title
// placed by the skin's box offset and alignment, the skin set-up that
// overrides frame and title style, and the drawn box with its title over
// the frame line.
#include "toolkit/widgets/panel.h"

#include "toolkit/core/skin.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/widget_fixtures.h"

#include <allegro.h>

#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
using VNX::GroupBox;
using VNX::Point;
namespace WF = VNX::WidgetFlag;

namespace {

// Checks where a GroupBox puts its frame and title and how it takes its look from the skin. A test
// writes the values it needs into the skin, calls MsgInitSkin so the box takes them over, and then
// reads the children or the pixels. The first four tests use the box without a parent; the last
// one adds it to a dialog, which sets up the skin and paints. The box is declared last, so it is
// destroyed while the skin and the screen still exist.
class GroupBoxTest : public testing::Test
{
protected:
    TestScreen screen{80, 40};
    BuiltinSkin skin;
    GroupBox box;
};

// Left takes the offset as it is, right gives 200 - 10 - 40 = 150, and centre gives (196 - 104) /
// 2 + 6 = 52. A negative result is held at 0: 45 - 10 - 40 = -5 becomes 0. One box serves all
// rows, so each row starts from the state the previous one left.
TEST_F(GroupBoxTest, TitleIsPlacedByTheSkinsOffsetAndAlignment)
{
    struct Case
    {
        const char* name;
        int alignment;
        Point offset;
        int w;
        const char* title;
        Point expected;
    };
    // "Gears" is 40 pixels wide, "Front springs" 104.
    const Case cases[] = {
        {"built-in: left", VNX::ALIGN_LEFT, Point(10, 1), 200, "Gears", Point(10, 1)},
        {"right", VNX::ALIGN_RIGHT, Point(10, 1), 200, "Gears", Point(150, 1)},
        {"right, wider than the box", VNX::ALIGN_RIGHT, Point(10, 1), 45, "Gears", Point(0, 1)},
        {"centre", VNX::ALIGN_CENTRE, Point(6, 1), 196, "Front springs", Point(52, 1)},
        {"centre, odd width", VNX::ALIGN_CENTRE, Point(6, 1), 197, "Front springs", Point(52, 1)},
        // (51 - 104) / 2 truncates to -26, not -27.
        {"centre, wider than the box", VNX::ALIGN_CENTRE, Point(30, 1), 51, "Front springs",
         Point(4, 1)},
        {"negative offset", VNX::ALIGN_LEFT, Point(-4, -3), 200, "Gears", Point(0, 0)},
        {"unknown alignment", 7, Point(10, 1), 200, "Gears", Point(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        skin.skin->boxAlignment = c.alignment;
        skin.skin->boxOffset = c.offset;
        box.MsgInitSkin();
        box.SetTitle(c.title);
        box.Shape(0, 0, c.w, 30);
        // The title was set before the box had its width, so its place has to be worked out again
        // from c.w.
        box.UpdateChildGeometry();
        EXPECT_EQ(box.title.GetRelativePosition(), c.expected);
        EXPECT_EQ(box.frame.size, VNX::Size(c.w, 30));
        EXPECT_EQ(box.frame.GetRelativePosition(), Point(0, 0));
    }
}

// The reverse order: the box has its size first, and SetTitle alone must move the title. Only the
// alignment is changed, so the built-in offset of 10 holds: 200 - 10 - 32 = 158 for the four
// letters of "Rear".
TEST_F(GroupBoxTest, NewTitleIsPlacedAtOnce)
{
    skin.skin->boxAlignment = VNX::ALIGN_RIGHT;
    box.MsgInitSkin();
    box.Shape(0, 0, 200, 30);
    box.SetTitle("Gears");
    EXPECT_EQ(box.title.GetRelativePosition(), Point(150, 1));
    box.SetTitle("Rear");
    EXPECT_EQ(box.title.GetRelativePosition(), Point(158, 1));
    EXPECT_STREQ(box.GetTitle(), "Rear");
}

TEST_F(GroupBoxTest, IsNoFocusScopeAndHoldsFrameThenTitle)
{
    EXPECT_FALSE(box.TestFlag(WF::FocusScope));
    // The order matters for drawing: the title comes after the frame and so can cover its line.
    EXPECT_EQ(box.children, (std::vector<VNX::Widget*>{&box.frame, &box.title}));
}

TEST_F(GroupBoxTest, SkinSetUpReplacesFrameBitmapAndTitleStyle)
{
    VNX::Skin* s = skin.skin;
    const int green = makecol(0, 255, 0), blue = makecol(0, 0, 255), red = makecol(255, 0, 0);
    for (int k = 0; k < VNX::STATE_COUNT; ++k) {
        s->styleColor[VNX::STYLE_BOX][k] = green;
        s->styleShadow[VNX::STYLE_BOX][k] = blue;
        s->styleFont[VNX::STYLE_BOX][k] = 3;
    }
    s->boxBackColor = VNX::Color(red);
    s->boxAlignment = VNX::ALIGN_CENTRE;

    box.SetBitmap(VNX::PANEL_SUNKEN);
    EXPECT_EQ(box.frame.GetBitmapIndex(), VNX::PANEL_SUNKEN);
    // The title gets values of its own in every state, so a set-up that filled only unset values
    // would fail the checks below.
    for (int k = 0; k < VNX::STATE_COUNT; ++k) {
        box.title.SetFontColor(blue, -1, k);
        box.title.SetFontIndex(1, k);
    }
    box.title.SetTextBackground(blue);

    box.MsgInitSkin();
    EXPECT_EQ(box.frame.GetBitmapIndex(), VNX::BOX);
    EXPECT_EQ(box.GetBitmapIndex(), VNX::PANEL_SUNKEN) << "only the frame is set again";
    for (int k = 0; k < VNX::STATE_COUNT; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(box.title.GetFontColor(k).value, green);
        EXPECT_EQ(box.title.GetShadowColor(k).value, blue);
        EXPECT_EQ(box.title.GetFontIndex(k), 3);
    }
    EXPECT_EQ(box.title.GetTextBackground().value, red);
    EXPECT_EQ(box.title.GetAlignment(), VNX::ALIGN_CENTRE);
    EXPECT_FALSE(box.frame.TestFlag(WF::SkinChanged)) << "the children had their own set-up";
    EXPECT_FALSE(box.title.TestFlag(WF::SkinChanged));
}

TEST_F(GroupBoxTest, TitleHidesTheFrameLineBehindIt)
{
    // This dialog is local and dies before the fixture's box, which is why the box is taken out
    // again at the end.
    RecordingDialog root;
    root.Add(&box);
    root.MsgInitSkin();
    box.Shape(0, 0, 80, 40);
    box.SetTitle("Gears");
    screen.Clear(makecol(0, 0, 0));
    root.Redraw();
    root.DrawDirty();

    // The built-in BOX draws its dark line along row 3; the title covers
    // x 10 to 49 of it with the face colour and its glyphs.
    BITMAP* canvas = screen.Canvas();
    const int line = skin.skin->color[VNX::COLOR_SHAD2].value;
    const int face = skin.skin->color[VNX::COLOR_FACE].value;
    EXPECT_EQ(getpixel(canvas, 5, 3), line);
    EXPECT_EQ(getpixel(canvas, 55, 3), line);
    int lineUnderTitle = 0, faceUnderTitle = 0;
    // Five glyphs of 8 pixels make 40 columns. Row 3 also crosses glyph ink, so the face colour is
    // expected in some columns, not in all 40.
    for (int x = 10; x < 50; ++x) {
        lineUnderTitle += getpixel(canvas, x, 3) == line;
        faceUnderTitle += getpixel(canvas, x, 3) == face;
    }
    EXPECT_EQ(lineUnderTitle, 0);
    EXPECT_GT(faceUnderTitle, 0);
    root.Remove(&box);
}

} // namespace
