// UseEditorFont (see editorfont.h).
#include "editor/editorfont.h"

#include "toolkit/core/font.h"
#include "toolkit/core/skin.h"
#include "toolkit/platform/fontdir.h"

#include <allegro.h>

#include <cstdio>
#include <string>

const char* const EDITOR_FONT_FILE = "DejaVuSans.ttf";

namespace {

bool IsAllegroFont(const VNX::Font& f)
{
    return f.type == VNX::FONT_ALLEGRO && f.font == ::font;
}

// One line on stderr: why the 8x8 font stays.
void SayFontKept(const std::string& why)
{
    std::fprintf(stderr,
                 "carsetup: %s; the editor keeps the 8x8 font, which cuts some captions and "
                 "numbers\n",
                 why.c_str());
}

} // namespace

void UseEditorFont(VNX::Skin& skin)
{
    std::string path;
    for (int s = 0; s < VNX::TEXT_STYLE_COUNT; ++s) {
        for (int k = 0; k < VNX::STYLE_STATE_COUNT; ++k) {
            VNX::Font* slot = skin.GetFont(skin.styleFont[s][k]);
            if (!slot || !IsAllegroFont(*slot))
                continue;
            if (path.empty()) {
                // The system folder only: Font::Load given the bare name
                // would first take a file of that name from the current
                // folder, the car's.
                path = VNX::SystemFontPath(EDITOR_FONT_FILE);
                if (path.empty()) {
                    SayFontKept(std::string("no ") + EDITOR_FONT_FILE + " among the system fonts");
                    return;
                }
            }
            if (slot->Load(path.c_str()) || slot->SetSize(EDITOR_FONT_SIZE) != 0) {
                slot->SetDefault();
                SayFontKept(path + " cannot be opened as a font");
                return;
            }
        }
    }
}
