// Fuzz target: the skin description loader. The input is a description
// file, written beside three small datafiles made once at start-up (bitmaps
// with tiling properties, cursor strips with frame properties, sounds), and
// loaded into one skin, so every run goes through the whole loader with
// the numbers and file names a hostile skin could hold. The file-name and
// property readers also get the input directly, from memory.
//
// After each load every value the widgets, the tiling and the cursors read
// must be one they can use.
#include "toolkit/core/cursor.h"
#include "toolkit/core/skin.h"
#include "toolkit/core/skinvalues.h"
#include "toolkit/core/ttf.h"

#include "tests/support/skinfiles.h"

#include <allegro.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

skinfiles::Folder* folder = nullptr;
VNX::Skin* skin = nullptr;
std::string description;

bool BuildDatafiles(const skinfiles::Folder& f)
{
    using skinfiles::Object;
    return skinfiles::SaveImage(f / "a.bmp", 18, 72, 24, 200, 10, 10) &&
           skinfiles::SaveImage(f / "strip.bmp", 48, 16, 24, 255, 255, 255) &&
           skinfiles::SaveImage(f / "pal.bmp", 8, 8, 8, 40, 80, 120) &&
           skinfiles::SaveWav(f / "a.wav", 16) &&
           skinfiles::Build(f / "bitmaps.dat",
                            {
                                {"BUTTON", f / "a.bmp", "BMP", 32, {"TCKX=0", "TCKY=-7"}},
                                {"LIST", f / "a.bmp", "BMP", 16, {"TCKX=99999999999"}},
                                {"BOX", f / "pal.bmp", "BMP", 8, {}},
                            }) &&
           skinfiles::Build(f / "palette.dat",
                            {
                                {"WINDOW", f / "pal.bmp", "BMP", 8, {}},
                                {"XTRA_PALETTE", f / "pal.bmp", "PAL", 0, {}},
                            }) &&
           skinfiles::Build(f / "cursors.dat",
                            {
                                {"MOUSE_NORMAL", f / "strip.bmp", "BMP", 32, {"FRMS=3"}},
                                {"MOUSE_MOVE", f / "strip.bmp", "BMP", 32, {"FRMS=0", "FDUR=0"}},
                                {"MOUSE_SELECT",
                                 f / "strip.bmp",
                                 "BMP",
                                 32,
                                 {"FRMS=-2147483648", "FCSX=-99999", "FDUR=-1"}},
                            }) &&
           skinfiles::Build(f / "sounds.dat", {{"SAMPLE_KEY", f / "a.wav", "SAMP", 0, {}}});
}

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

void CheckSkin(VNX::Skin& s)
{
    for (int i = 0; i < VNX::SKIN_BITMAP_COUNT; ++i) {
        VNX::Bitmap& b = s.GetBitmap(i);
        Check(b.GetThickX() == -1 || b.GetThickX() >= 1);
        Check(b.GetThickY() == -1 || b.GetThickY() >= 1);
    }
    for (int i = 0; i < VNX::SKIN_CURSOR_COUNT; ++i) {
        VNX::Cursor* c = s.GetCursor(i);
        Check(c != nullptr && c->frameCount >= 0 && c->speed > 0);
        if (c->frameCount > 0) {
            VNX::Bitmap* frame = c->GetFrame();
            Check(frame && frame->bmp);
            Check(c->GetFocus().x >= 0 && c->GetFocus().x < frame->bmp->w);
            Check(c->GetFocus().y >= 0 && c->GetFocus().y < frame->bmp->h);
        }
    }
    for (int st = 0; st < VNX::TEXT_STYLE_COUNT; ++st)
        for (int k = 0; k < VNX::STYLE_STATE_COUNT; ++k)
            Check(s.GetFont(s.styleFont[st][k]) != nullptr);
    Check(s.buttonAnimationLength >= 0 && s.winAnimationLength >= 0 &&
          s.comboAnimationLength >= 0 && s.menuAnimationLength >= 0 &&
          s.tooltipAnimationLength >= 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        std::abort();
    set_color_depth(32);
    VNX::Color::InitNamedColors();
    if (TtfInit() != 0)
        std::abort();
    folder = new skinfiles::Folder();
    if (folder->path.empty() || !BuildDatafiles(*folder))
        std::abort();
    // The system fonts folder is then this one's "fonts": one look-up per
    // font instead of a walk through the platform's font folders.
    std::error_code ignored;
    std::filesystem::create_directories(*folder / "fonts", ignored);
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                               *folder / "fonts/DejaVuSans.ttf", ignored);
    setenv("WINDIR", folder->path.c_str(), 1);
    description = *folder / "skin.cfg";
    skin = new VNX::Skin("default");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!skinfiles::WriteText(description, text))
        std::abort();
    // Refusing a description is a fine outcome; only faults count.
    static_cast<void>(skin->Load(description.c_str()));
    CheckSkin(*skin);

    // The readers of file names and properties, straight from memory.
    std::string value = text.substr(0, text.find('\0'));
    char path[VNX::SKIN_PATH_BUFFER];
    if (VNX::SkinFilePath(path, sizeof(path), description.c_str(), value.c_str()))
        Check(path[0] == '/');
    VNX::PropertyInt(value.c_str(), -1);
    return 0;
}
