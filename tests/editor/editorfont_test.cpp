// The editor's text font: which skin font slots get the system's DejaVu Sans
// (those a text style names while they hold Allegro's 8x8 font), which stay
// as the skin made them, the one line on stderr when the system fonts folder
// has no usable font; and the setup dialog in the built-in look, where every
// caption, value and button then shows whole.
#include "editor/editorfont.h"

#include "toolkit/core/font.h"
#include "toolkit/core/skin.h"
#include "toolkit/core/ttf.h"

#include "tests/support/font_fixtures.h"
#include "tests/support/setupdialog_fixture.h"
#include "tests/support/ttf_fixtures.h"

#include <allegro.h>
#include <unistd.h>

#include <string>
#include <vector>

using VNX::Font;
using VNX::Skin;

namespace {

const int SLOTS_SHOWN = VNX::SKIN_FONT_COUNT;
const char* const SAMPLE_TEXT = "Write car.ini 200000";

class EditorFontTest : public testing::Test
{
protected:
    ttftest::ScratchDir dir;
    // The platform's font folders, not a Windows one.
    ttftest::EnvGuard upper{"WINDIR", nullptr};
    ttftest::EnvGuard lower{"windir", nullptr};

    // A copy of DejaVu Sans Mono beside the skins, as "mono.ttf".
    void SetUp() override
    {
        set_color_depth(32);
        ASSERT_EQ(TtfInit(), 0);
        ttftest::WriteBytes(dir.Path() + "/mono.ttf", ttftest::ReadBytes(ttftest::kDejaVuSansMono));
    }
    void TearDown() override { TtfExit(); }

    // A skin from a description file holding text ("default": the built-in
    // skin).
    std::unique_ptr<Skin> MakeSkin(const std::string& text)
    {
        if (text == "default")
            return std::make_unique<Skin>("default");
        const std::string path = dir.Path() + "/look.skin";
        ttftest::WriteText(path, text);
        return std::make_unique<Skin>(path.c_str());
    }
};

// One character per slot 0 .. 7: 'S' DejaVu Sans at the editor's size, 'K'
// the font the skin loaded, '8' Allegro's font.
std::string Slots(Skin& skin, const std::vector<void*>& before)
{
    Font sans(ttftest::kDejaVuSans);
    sans.SetSize(EDITOR_FONT_SIZE);
    std::string shown;
    for (int i = 0; i < SLOTS_SHOWN; ++i) {
        Font& f = *skin.GetFont(i);
        if (f.font == static_cast<void*>(::font))
            shown += '8';
        else if (f.font == before[static_cast<size_t>(i)])
            shown += 'K';
        else if (f.type == VNX::FONT_TRUETYPE && f.TextHeight() == EDITOR_FONT_SIZE &&
                 f.TextLength(SAMPLE_TEXT) == sans.TextLength(SAMPLE_TEXT))
            shown += 'S';
        else
            shown += '?';
    }
    return shown;
}

std::vector<void*> FontsOf(Skin& skin)
{
    std::vector<void*> fonts;
    for (int i = 0; i < SLOTS_SHOWN; ++i)
        fonts.push_back(skin.GetFont(i)->font);
    return fonts;
}

TEST_F(EditorFontTest, SlotsAStyleNamesWithTheLibraryFontGetTheSystemFont)
{
    const std::string itf = dir.Path() + "/eight.itf";
    ttftest::WriteBytes(itf, fonttest::ByteFont({{'A', {"#"}}}, 8));
    struct Case
    {
        const char* what;
        std::string skin;
        const char* slots;
    };
    const Case cases[] = {
        {"the built-in skin", "default", "S8888888"},
        {"a skin naming no font", "[COLORS]\nface = 200,200,200\n", "S8888888"},
        {"a skin with its own TrueType font", "[FONT0]\nfile = mono.ttf\nsize = 13\n", "K8888888"},
        {"a skin with its own 8x8 font", "[FONT0]\nfile = eight.itf\n", "K8888888"},
        {"a style naming a slot the skin left empty",
         "[FONT0]\nfile = mono.ttf\n[TEXT]\nfont1 = 2\n[BUTTON]\nfont3 = 5\n", "K8S88S88"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Skin> skin = MakeSkin(c.skin);
        ASSERT_EQ(skin->GetError().code, VNX::Error::ERR_NONE);
        const std::vector<void*> before = FontsOf(*skin);
        testing::internal::CaptureStderr();
        UseEditorFont(*skin);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(Slots(*skin, before), c.slots);
    }
}

TEST_F(EditorFontTest, NoUsableSystemFontKeepsTheLibraryFontWithOneLine)
{
    const std::string fonts = dir.Make("windows/fonts");
    const std::string empty = dir.Make("empty");
    ttftest::WriteText(fonts + "/DejaVuSans.ttf", "no font at all\n");
    // The car's folder holding the font: the editor looks only in the
    // system's.
    const std::string car = dir.Make("car");
    ttftest::WriteBytes(car + "/DejaVuSans.ttf", ttftest::ReadBytes(ttftest::kDejaVuSans));
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(car.c_str()), 0);

    const std::string keeps = "; the editor keeps the 8x8 font, which cuts some captions and "
                              "numbers\n";
    struct Case
    {
        std::string windir;
        std::string skin;
        std::string line;
        const char* slots;
    };
    const Case cases[] = {
        {empty, "default", "carsetup: no DejaVuSans.ttf among the system fonts" + keeps,
         "88888888"},
        {dir.Path() + "/windows", "default",
         "carsetup: " + fonts + "/DejaVuSans.ttf cannot be opened as a font" + keeps, "88888888"},
        // Nothing asked for: nothing said.
        {empty, "[FONT0]\nfile = mono.ttf\n", "", "K8888888"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windir + " " + c.skin);
        ttftest::EnvGuard windir("WINDIR", c.windir.c_str());
        std::unique_ptr<Skin> skin = MakeSkin(c.skin);
        const std::vector<void*> before = FontsOf(*skin);
        testing::internal::CaptureStderr();
        UseEditorFont(*skin);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        EXPECT_EQ(Slots(*skin, before), c.slots);
    }
    ASSERT_EQ(chdir(cwd), 0);
}

// The setup dialog as the window mode builds it with the default settings:
// the built-in skin, then the editor's font.
class DefaultLookTest : public SetupDialogTest
{
protected:
    ttftest::EnvGuard upper{"WINDIR", nullptr};
    ttftest::EnvGuard lower{"windir", nullptr};

    void SetUp() override
    {
        ASSERT_EQ(TtfInit(), 0);
        UseEditorFont(*skin.skin);
    }
    void TearDown() override
    {
        SetupDialogTest::TearDown();
        // The fonts go before the layer they belong to.
        skin.skin->ResetFonts();
        TtfExit();
    }

    static int Width(VNX::Widget& w, const char* text, int state)
    {
        return w.GetFont(state)->GUITextLength(text);
    }

    // Each state's font draws the caption within the widget (inner) width.
    static void ExpectFits(VNX::Widget& w, const char* text, int room)
    {
        for (int k = 0; k < VNX::STATE_COUNT; ++k)
            EXPECT_LE(Width(w, text, k), room) << '"' << text << "\" in state " << k;
    }

    static void ExpectWhole(VNX::EditBox& box)
    {
        VNX::Bitmap measureOnly;
        const char* text = box.GetText();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(box.DrawText(0, measureOnly), ustrlen(text)) << "the box shows " << text;
    }
};

TEST_F(DefaultLookTest, EveryCaptionAndButtonFitsItsWidget)
{
    SetupDialog& d = Build();
    ApplySkin();
    std::vector<VNX::Label*> captions = {
        &d.nameLabel,     &d.idLabel,         &d.commentsLabel,  &d.creditsLabel,
        &d.steerLabel,    &d.brakeFrontLabel, &d.brakeRearLabel, &d.suspFrontLabel,
        &d.suspRearLabel, &d.wingLabels[0],   &d.wingLabels[1],  &d.loadButton,
        &d.saveButton,    &d.writeButton,     &d.exitButton,
    };
    for (VNX::Label& l : d.gearLabels)
        captions.push_back(&l);
    for (VNX::Label& l : d.suspLabels)
        captions.push_back(&l);
    for (VNX::Label* l : captions)
        ExpectFits(*l, l->GetText(), l->W());
    for (VNX::GroupBox& g : d.groups)
        ExpectFits(g.title, g.GetTitle(), g.W() - skin.skin->boxOffset.x);
    // The About text ends above the buttons, which are drawn over it.
    Font* about = d.aboutLabel.GetFont(VNX::STATE_NORMAL);
    EXPECT_LE(about->CountLines(d.aboutLabel.GetText(), d.aboutLabel.W()) * about->TextHeight(),
              d.loadButton.Y() - d.aboutLabel.Y());
}

TEST_F(DefaultLookTest, EveryValueTheSlidersShowFitsItsBox)
{
    SetupDialog& d = Build();
    ApplySkin();
    struct Row
    {
        VNX::Slider* slider;
        VNX::EditBox* box;
    };
    std::vector<Row> rows = {{&d.steerSlider, &d.steerValue}};
    for (int i = 0; i < MAX_GEARS; ++i)
        rows.push_back({&d.gearSliders[i], &d.gearValues[i]});
    for (int w = 0; w < WING_COUNT; ++w)
        rows.push_back({&d.wingSliders[w], &d.wingValues[w]});
    for (int r = 0; r < SUSP_ROW_COUNT; ++r)
        rows.push_back({&d.suspSliders[r], &d.suspValues[r]});
    rows.push_back({&d.brakeSlider, nullptr});
    for (const Row& row : rows) {
        ASSERT_GT(row.slider->GetMax(), 0.0);
        for (int p = 0; p <= static_cast<int>(row.slider->GetMax()); ++p) {
            row.slider->SetPosition(p);
            d.UpdateValueDisplays();
            if (row.box)
                ExpectWhole(*row.box);
            else
                ExpectFits(d.brakeLabel, d.brakeLabel.GetText(), d.brakeLabel.W());
        }
        if (HasFailure())
            break;
    }
    // The widest number of the built-in limits was among them.
    EXPECT_EQ(Text(d.suspValues[SUSP_ARB]), "200000");
}

} // namespace
