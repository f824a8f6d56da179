// Color: packing, channel access, the text form, recolouring and the named
// colours.
#include "toolkit/core/color.h"

#include <allegro.h>

#include <vector>

namespace VNX {

namespace {

// Longest ASCII literal converted to the current encoding here (UTF-8 may
// take up to 4 bytes a character, plus the terminator).
const int LITERAL_BUFFER = 32;
const int PALETTE_SIZE = 256;
const int TEXT_COMPONENTS = 3;
const int DECIMAL = 10;

int ClampChannel(long c)
{
    if (c < 0)
        return 0;
    if (c > Color::CHANNEL_MAX)
        return Color::CHANNEL_MAX;
    return static_cast<int>(c);
}

// The 32-bit layout is built in unsigned arithmetic: an alpha of 128 or more
// lands in the sign bit.
int Pack32(int r, int g, int b, int a)
{
    unsigned int v = static_cast<unsigned int>(ClampChannel(r)) << _rgb_r_shift_32 |
                     static_cast<unsigned int>(ClampChannel(g)) << _rgb_g_shift_32 |
                     static_cast<unsigned int>(ClampChannel(b)) << _rgb_b_shift_32 |
                     static_cast<unsigned int>(ClampChannel(a)) << _rgb_a_shift_32;
    return static_cast<int>(v);
}

int MakeColor(int r, int g, int b)
{
    return makecol(ClampChannel(r), ClampChannel(g), ClampChannel(b));
}

// At 8 bits a pixel value indexes the palette: -1 (no colour) or an alpha
// colour would read outside it, so such values have black channels.
bool Readable(int value)
{
    return get_color_depth() != 8 || (value >= 0 && value < PALETTE_SIZE);
}

} // namespace

Color Color::white(0);
Color Color::black(0);
Color Color::red(0);
Color Color::green(0);
Color Color::blue(0);
Color Color::cyan(0);
Color Color::magenta(0);
Color Color::yellow(0);
Color Color::darkGray(0);
Color Color::gray(0);
Color Color::lightGray(0);
Color Color::orange(0);
Color Color::brown(0);
Color Color::purple(0);
Color Color::darkRed(0);
Color Color::darkGreen(0);
Color Color::darkBlue(0);

Color::Color(int r, int g, int b) : value(MakeColor(r, g, b)) {}

Color::Color(int r, int g, int b, int a) : value(Pack32(r, g, b, a)) {}

Color::Color(float h, float s, float v) : value(0)
{
    int r = 0, g = 0, b = 0;
    hsv_to_rgb(h, s, v, &r, &g, &b);
    value = MakeColor(r, g, b);
}

Color::Color(const char* text) : value(-1)
{
    int r = 0, g = 0, b = 0;
    if (ReadChannels(text, r, g, b))
        value = makecol(r, g, b);
}

bool Color::ReadChannels(const char* text, int& r, int& g, int& b)
{
    if (!text)
        return false;
    // uconvert returns its input when no conversion is needed, so the
    // converted literals are used through the returned pointers.
    char noColorBuffer[LITERAL_BUFFER];
    if (ustrcmp(text, uconvert_ascii("-1", noColorBuffer)) == 0)
        return false;

    char separatorBuffer[LITERAL_BUFFER];
    const char* separators = uconvert_ascii(", ;", separatorBuffer);
    // The tokenizer writes terminators into its text, so it works on a copy
    // that includes the text's own terminator.
    std::vector<char> copy(text, text + ustrsizez(text));
    int channel[TEXT_COMPONENTS] = {0, 0, 0};
    char* last = nullptr;
    char* token = ustrtok_r(copy.data(), separators, &last);
    for (int i = 0; i < TEXT_COMPONENTS && token; ++i) {
        channel[i] = ClampChannel(ustrtol(token, nullptr, DECIMAL));
        token = ustrtok_r(nullptr, separators, &last);
    }
    r = channel[0];
    g = channel[1];
    b = channel[2];
    return true;
}

void Color::Set(int r, int g, int b)
{
    value = MakeColor(r, g, b);
}

void Color::Set(int r, int g, int b, int a)
{
    value = Pack32(r, g, b, a);
}

int Color::GetRed() const
{
    return Readable(value) ? getr(value) : 0;
}

int Color::GetGreen() const
{
    return Readable(value) ? getg(value) : 0;
}

int Color::GetBlue() const
{
    return Readable(value) ? getb(value) : 0;
}

int Color::GetAlpha() const
{
    return static_cast<int>((static_cast<unsigned int>(value) >> _rgb_a_shift_32) & 0xff);
}

void Color::SetRed(int r)
{
    value = MakeColor(r, GetGreen(), GetBlue());
}

void Color::SetGreen(int g)
{
    value = MakeColor(GetRed(), g, GetBlue());
}

void Color::SetBlue(int b)
{
    value = MakeColor(GetRed(), GetGreen(), b);
}

void Color::SetAlpha(int a)
{
    value = Pack32(GetRed(), GetGreen(), GetBlue(), a);
}

void Color::Colorize(const Color& tint, int alpha)
{
    if (alpha < 0)
        alpha = 0;
    if (alpha > TINT_MAX)
        alpha = TINT_MAX;
    float f = alpha / static_cast<float>(TINT_MAX);

    int r = GetRed(), g = GetGreen(), b = GetBlue();
    float h, s, v, ht, st, vt;
    rgb_to_hsv(r, g, b, &h, &s, &v);
    rgb_to_hsv(tint.GetRed(), tint.GetGreen(), tint.GetBlue(), &ht, &st, &vt);
    int tr = 0, tg = 0, tb = 0;
    hsv_to_rgb(ht, st * s, vt * v, &tr, &tg, &tb);

    value =
        MakeColor(static_cast<int>(tr * f + r * (1 - f)), static_cast<int>(tg * f + g * (1 - f)),
                  static_cast<int>(tb * f + b * (1 - f)));
}

void Color::InitNamedColors()
{
    white = makecol(255, 255, 255);
    black = makecol(0, 0, 0);
    red = makecol(255, 0, 0);
    green = makecol(0, 255, 0);
    blue = makecol(0, 0, 255);
    cyan = makecol(0, 255, 255);
    magenta = makecol(255, 0, 255);
    yellow = makecol(255, 255, 0);
    darkGray = makecol(96, 96, 96);
    gray = makecol(128, 128, 128);
    lightGray = makecol(192, 192, 192);
    orange = makecol(255, 170, 0);
    brown = makecol(150, 96, 0);
    purple = makecol(144, 0, 168);
    darkRed = makecol(128, 0, 0);
    darkGreen = makecol(0, 128, 0);
    darkBlue = makecol(0, 0, 128);
}

} // namespace VNX
