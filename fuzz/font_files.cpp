// Fuzz target: the .itf, BIOS and GRX font readers. The first byte picks
// the reader (its value modulo 4: 0 .itf, 1 BIOS, 2 GRX, 3 .fnt by magic
// number); the rest is the file's bytes. A font that comes out is measured
// and drawn over its whole range, so a glyph that does not hold the rows it
// claims shows up under AddressSanitizer.
#include "toolkit/core/fontfile.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Characters drawn per font: enough to reach every glyph of a small font.
const int DRAWN_CHARACTERS = 300;
BITMAP* canvas = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        std::abort();
    set_color_depth(8);
    canvas = create_bitmap(64, 32);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const unsigned char* bytes = data + 1;
    const size_t n = size - 1;
    FONT* f = nullptr;
    switch (data[0] % 4) {
    case 0:
        f = VNX::ParseItfFont(bytes, n);
        break;
    case 1:
        f = VNX::ParseBiosFont(bytes, n);
        break;
    case 2:
        f = VNX::ParseGrxFont(bytes, n);
        break;
    default:
        f = VNX::ParseFntFont(bytes, n);
        break;
    }
    if (!f)
        return 0;
    if (f->vtable != font_vtable_mono || get_font_ranges(f) != 1)
        std::abort();
    const int first = get_font_range_begin(f, 0);
    const int last = get_font_range_end(f, 0);
    if (last < first)
        std::abort();
    std::vector<char> text(DRAWN_CHARACTERS * 6 + 1, 0);
    int at = 0;
    for (int c = first; c <= last && c < first + DRAWN_CHARACTERS; c++)
        if (c != 0)
            at += usetc(text.data() + at, c);
    usetc(text.data() + at, 0);
    text_length(f, text.data());
    textout_ex(canvas, f, text.data(), -(text_height(f) / 2), 0, 1, 0);
    destroy_font(f);
    return 0;
}
