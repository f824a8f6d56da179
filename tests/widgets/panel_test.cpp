// Panels and the background clearer headless, with the built-in skin: the
// default bitmap of each kind and how it is drawn, the mask, and the
// clearer covering its dialog in its colour.
#include "toolkit/widgets/panel.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/skin.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/pixels.h"
#include "tests/support/widget_fixtures.h"
#include "tests/support/widgetset_fixtures.h"

#include <allegro.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace widgettest;
using namespace widgetsettest;
using testpixels::Picture;
using VNX::Rect;
// Feeds panels and background clearers by hand the messages they would otherwise get from a
// running dialog, then checks their state and pixels. A widget is added to the fixture's root,
// sized and given its bitmap or colour by a setter or by MsgInitSkin, and only then drawn. Small
// results are read back as rows of letters, one letter per pixel, and compared with Rows.
// GoogleTest builds a new fixture for each test, so every test starts with its own screen, skin
// and root.
typedef std::vector<std::string> Rows;

namespace {

class PanelTest : public testing::Test
{
protected:
    TestScreen screen{64, 48};
    BuiltinSkin skin;
    RecordingDialog root;
    // Members initialise in declaration order, so makecol runs after screen is constructed. It
    // packs a colour for the depth current at that moment, so keep the colours below screen.
    int black = makecol(0, 0, 0);
    int blue = makecol(0, 0, 255);
    int green = makecol(0, 255, 0);
    int magenta = makecol(255, 0, 255);
};

TEST_F(PanelTest, EachKindDrawsItsDefaultBitmapUnlessOneWasChosen)
{
    struct Case
    {
        const char* name;
        std::function<VNX::Panel*()> make;
        int bitmap;
    };
    const Case cases[] = {
        {"Panel", [] { return new VNX::Panel; }, VNX::PANEL_RAISED},
        {"PanelRaised", [] { return new VNX::PanelRaised; }, VNX::PANEL_RAISED},
        {"PanelSunken", [] { return new VNX::PanelSunken; }, VNX::PANEL_SUNKEN},
        {"PanelRidge", [] { return new VNX::PanelRidge; }, VNX::PANEL_RIDGE},
        {"PanelGroove", [] { return new VNX::PanelGroove; }, VNX::PANEL_GROOVE},
        {"BoxShadow", [] { return new VNX::BoxShadow; }, VNX::BOX_SHADDOW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<VNX::Panel> panel(c.make());
        std::unique_ptr<VNX::Panel> chosen(c.make());
        // The chosen bitmap must differ from the default, or a kept choice would look like a
        // default: PanelSunken gets the ridge, the others the sunken one.
        chosen->SetBitmap(VNX::PANEL_SUNKEN == c.bitmap ? VNX::PANEL_RIDGE : VNX::PANEL_SUNKEN);
        const int chosenIndex = chosen->GetBitmapIndex();
        for (VNX::Panel* p : {panel.get(), chosen.get()}) {
            root.Add(p);
            p->Resize(64, 64);
            p->MsgInitSkin();
        }
        EXPECT_EQ(panel->GetBitmapIndex(), c.bitmap);
        EXPECT_EQ(chosen->GetBitmapIndex(), chosenIndex);
        EXPECT_TRUE(panel->IsMasked());

        // At the bitmap's own size the 9-slice copy is the bitmap itself.
        BITMAP* expected = skin.skin->GetBitmap(c.bitmap).bmp;
        // Fatal, because the next lines dereference the pointer.
        ASSERT_TRUE(expected);
        ASSERT_EQ(expected->w, 64);
        ASSERT_EQ(expected->h, 64);
        VNX::Bitmap canvas(64, 64);
        // Magenta is Allegro's mask colour: pixels a masked draw skips stay magenta and so still
        // match the magenta ones in the skin bitmap.
        clear_to_color(canvas, magenta);
        panel->Draw(canvas);
        EXPECT_EQ(DifferingPixels(canvas, 0, 0, expected, 0, 0, 64, 64), 0);
        // Both leave root before the unique_ptrs delete them at the end of the pass, as root lives
        // on.
        root.Remove(panel.get());
        root.Remove(chosen.get());
    }
}

TEST_F(PanelTest, MaskedPanelLetsTheBackgroundThroughAndIsTiledNotStretched)
{
    // 3 x 3 with one-pixel edges: blue border, magenta middle.
    VNX::Bitmap tile(3, 3);
    clear_to_color(tile, blue);
    putpixel(tile, 1, 1, magenta);
    tile.SetThick(VNX::Point(1, 1));
    skin.skin->SetBitmap(tile, 100, true);
    skin.skin->GetBitmap(100).SetThick(VNX::Point(1, 1));

    VNX::Panel panel;
    root.Add(&panel);
    panel.SetBitmap(100);
    // One-pixel edges leave a middle of 4 x 2 (6 - 2 by 4 - 2), filled from the tile's single
    // centre pixel.
    panel.Shape(0, 0, 6, 4);
    panel.MsgInitSkin();
    VNX::Bitmap canvas(6, 4);
    const std::map<int, char> legend = {{blue, 'B'}, {green, 'g'}, {magenta, 'M'}};

    clear_to_color(canvas, green);
    panel.Draw(canvas);
    EXPECT_EQ(Picture(canvas, legend), (Rows{"BBBBBB", "BggggB", "BggggB", "BBBBBB"}));

    // Drops the rectangles recorded during set-up, so what is found below comes from SetMasked
    // alone.
    panel.dirtyRects.clear();
    panel.SetMasked(false);
    EXPECT_FALSE(panel.IsMasked());
    EXPECT_EQ(ToStrings(panel.dirtyRects), std::vector<std::string>{"(0,0 6x4)"});
    clear_to_color(canvas, green);
    panel.Draw(canvas);
    EXPECT_EQ(Picture(canvas, legend), (Rows{"BBBBBB", "BMMMMB", "BMMMMB", "BBBBBB"}));
}

TEST_F(PanelTest, PanelWithoutBitmapDrawsNothing)
{
    // Neither SetBitmap nor MsgInitSkin is called, so no bitmap is ever picked and the green must
    // survive.
    VNX::Panel panel;
    panel.Resize(6, 4);
    VNX::Bitmap canvas(6, 4);
    clear_to_color(canvas, green);
    panel.Draw(canvas);
    EXPECT_EQ(Picture(canvas, {{green, 'g'}}), (Rows{"gggggg", "gggggg", "gggggg", "gggggg"}));
}

TEST_F(PanelTest, ClearScreenCoversItsDialogOnceStarted)
{
    VNX::ClearScreen clear;
    root.Add(&clear);
    // Deliberately unlike the dialog's area, so the full rectangle below cannot be left over from
    // here.
    clear.Shape(5, 5, 10, 10);
    clear.MsgStart();
    // The dialog's next tick delivers the pending geometry.
    root.DeliverGeometryMessages();
    EXPECT_EQ(Rect(clear.origin, clear.size), Rect(0, 0, 64, 48));

    root.Resize(40, 30);
    root.UpdateChildGeometry();
    EXPECT_EQ(Rect(clear.origin, clear.size), Rect(0, 0, 40, 30));
}

TEST_F(PanelTest, ClearScreenTakesTheSkinsBackColourOnlyWhileUnset)
{
    VNX::ClearScreen unset, own;
    // Set before MsgInitSkin, which must then leave it alone.
    own.SetColor(VNX::Color(green));
    for (VNX::ClearScreen* c : {&unset, &own}) {
        root.Add(c);
        c->MsgInitSkin();
    }
    EXPECT_EQ(unset.GetColor().value, skin.skin->color[VNX::COLOR_BACK].value);
    EXPECT_EQ(own.GetColor().value, green);

    // A later skin keeps the colour the first one gave.
    skin.skin->color[VNX::COLOR_BACK] = VNX::Color(blue);
    unset.MsgInitSkin();
    // Relies on the built-in back colour not being blue itself.
    EXPECT_NE(unset.GetColor().value, blue);
}

TEST_F(PanelTest, ClearScreenPaintsOnlyWhatIsDirty)
{
    VNX::ClearScreen clear;
    root.Add(&clear);
    clear.Shape(0, 0, 8, 4);
    clear.SetColor(VNX::Color(green));
    // Shape and SetColor may have marked the whole widget dirty; without this the small rectangle
    // would prove nothing.
    clear.dirtyRects.clear();
    // Position then size: columns 2 to 4 of rows 1 and 2.
    clear.Redraw(Rect(2, 1, 3, 2));
    screen.Clear(black);
    clear.MsgDraw();

    // A sub-bitmap shares its parent's pixels, so this reads what MsgDraw put on the screen, and
    // destroying it leaves the canvas intact.
    BITMAP* part = create_sub_bitmap(screen.Canvas(), 0, 0, 8, 4);
    EXPECT_EQ(Picture(part, {{black, '.'}, {green, 'g'}}),
              (Rows{"........", "..ggg...", "..ggg...", "........"}));
    destroy_bitmap(part);

    // No colour (no skin set-up yet): nothing is painted.
    VNX::ClearScreen none;
    VNX::Bitmap canvas(4, 2);
    clear_to_color(canvas, black);
    none.Resize(4, 2);
    none.Draw(canvas);
    EXPECT_EQ(Picture(canvas, {{black, '.'}}), (Rows{"....", "...."}));
}

} // namespace
