// Fuzz target: the colour text parser (skin description values, mouse
// settings). The input is taken as a terminated text in the current
// encoding; the first byte also picks the colour depth, since the packing
// and the channel readers differ per depth (8 bits indexes the palette).
#include "toolkit/core/color.h"

#include <allegro.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const int depths[] = {8, 15, 16, 24, 32};
    if (size > 0)
        set_color_depth(depths[data[0] % 5]);
    std::vector<char> text(data, data + size);
    text.push_back('\0');

    VNX::Color c(text.data());
    if (c.value == -1)
        return 0;
    int r = c.GetRed(), g = c.GetGreen(), b = c.GetBlue();
    if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255)
        std::abort();
    if (c.value != makecol(r, g, b) && get_color_depth() == 32)
        std::abort();
    // The unpacked channels are the ones the constructor packs.
    int cr = -1, cg = -1, cb = -1;
    if (!VNX::Color::ReadChannels(text.data(), cr, cg, cb) || c.value != makecol(cr, cg, cb))
        std::abort();
    c.Colorize(VNX::Color(text.data()), static_cast<int>(size) - 128);
    return 0;
}
