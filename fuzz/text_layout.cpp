// Fuzz target: word wrapping and captions over arbitrary bytes (texts such
// as a car's name and comments come from its files). The first byte sets
// the wrap width; the rest is the text in the current encoding (UTF-8), so
// cut and malformed sequences are walked too.
#include "toolkit/core/bitmap.h"
#include "toolkit/core/font.h"

#include <allegro.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

VNX::Bitmap* canvas = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        std::abort();
    set_color_depth(8);
    canvas = new VNX::Bitmap(64, 48);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int width = data[0] - 16;
    std::vector<char> text(data + 1, data + size);
    text.push_back('\0');
    const std::vector<char> before = text;

    VNX::Font f;
    // Allegro's end of text: a byte that decodes to 0 (a lone continuation
    // byte does) ends it as the terminator would.
    const int len = static_cast<int>(std::strlen(text.data()));
    for (int at = 0; ugetc(text.data() + at) != 0;) {
        const int n = f.NextLineLength(text.data() + at, width);
        if (n <= 0 || at + n > len)
            std::abort();
        at += n;
        at += f.SkipBlanks(text.data() + at);
    }
    const int lines = f.CountLines(text.data(), width);
    if (lines < 0 || lines > len)
        std::abort();
    f.DrawTextBox(*canvas, text.data(), 1, 2, 3, 0, 0, width, 40, data[0] % 3, data[0] % 4);
    f.GUITextout(*canvas, text.data(), 32, 20, 1, 2, -1, data[0] % 3);
    if (text != before)
        std::abort();
    return 0;
}
