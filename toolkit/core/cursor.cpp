// Cursor: frames, shadows, the built-in arrow, animation and the skin's
// "MOUSE" settings.
#include "toolkit/core/cursor.h"

#include "toolkit/core/color.h"
#include "toolkit/core/settings.h"

#include <allegro.h>

#include <vector>

namespace VNX {

namespace {

const int CHANNEL_MAX = 255;
const int COLOR_COMPONENTS = 3;
// Longest ASCII literal converted to the current encoding here (UTF-8 may
// take up to 4 bytes a character, plus the terminator).
const int LITERAL_BUFFER = 64;

const int ARROW_W = 12;
const int ARROW_H = 21;
// The outline, a closed polygon; the inside is flood-filled from ARROW_FILL.
const int ARROW_LINES[][4] = {{0, 0, 0, 16},   {0, 16, 4, 12},  {4, 12, 7, 19}, {8, 20, 9, 20},
                              {10, 19, 7, 12}, {7, 11, 11, 11}, {11, 11, 0, 0}};
const int ARROW_FILL_X = 3;
const int ARROW_FILL_Y = 8;

const RgbColor DEFAULT_SHADOW_COLOR = {96, 96, 96};
const int DEFAULT_SHADOW_SIZE = 2;
const int DEFAULT_SHADOW_OFFSET_X = 2;
const int DEFAULT_SHADOW_OFFSET_Y = 0;

int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// The skin's colour text, read as colours are, but kept unpacked: at the
// time it is read the colour depth may not be the one of the shadows.
RgbColor ParseRgb(const char* text, const RgbColor& fallback)
{
    RgbColor c = fallback;
    Color::ReadChannels(text, c.r, c.g, c.b);
    return c;
}

// The shadow of a cursor made with shadows off: one fully transparent
// 32-bit pixel, so that drawing it after shadows are turned on changes
// nothing.
std::unique_ptr<Bitmap> Placeholder()
{
    std::unique_ptr<Bitmap> b(new Bitmap);
    b->CreateEx(SHADOW_DEPTH, 1, 1);
    if (b->bmp)
        clear_to_color(b->bmp, 0);
    return b;
}

} // namespace

RgbColor Cursor::shadowColor = DEFAULT_SHADOW_COLOR;
int Cursor::shadowSize = DEFAULT_SHADOW_SIZE;
Point Cursor::shadowOffset(DEFAULT_SHADOW_OFFSET_X, DEFAULT_SHADOW_OFFSET_Y);

// A summed-area table gives every box sum with four lookups, so the blur
// costs the same for every radius; the sums and the truncating division are
// those of adding the box up pixel by pixel.
void BlurShadowMask(Bitmap& mask, int r)
{
    BITMAP* m = mask.bmp;
    if (!m || r < 0)
        return;
    const int pw = m->w + 2 * r, ph = m->h + 2 * r;
    const long long n = static_cast<long long>(2 * r + 1) * (2 * r + 1);
    // sum[c][(y + 1) * (pw + 1) + (x + 1)]: channel c summed over the padded
    // image's pixels (0..x, 0..y); row and column 0 stay 0.
    std::vector<long long> sum[COLOR_COMPONENTS];
    for (auto& s : sum)
        s.assign(static_cast<size_t>(pw + 1) * (ph + 1), 0);
    auto at = [pw](int x, int y) { return static_cast<size_t>(y) * (pw + 1) + x; };
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            int mx = x - r, my = y - r;
            int c[COLOR_COMPONENTS] = {0, 0, 0};
            if (mx >= 0 && my >= 0 && mx < m->w && my < m->h) {
                int p = getpixel(m, mx, my);
                c[0] = getr(p);
                c[1] = getg(p);
                c[2] = getb(p);
            }
            for (int k = 0; k < COLOR_COMPONENTS; ++k)
                sum[k][at(x + 1, y + 1)] =
                    c[k] + sum[k][at(x, y + 1)] + sum[k][at(x + 1, y)] - sum[k][at(x, y)];
        }
    const int side = 2 * r + 1;
    for (int y = 0; y < m->h; ++y)
        for (int x = 0; x < m->w; ++x) {
            // The box of side pixels centred on (x + r, y + r) of the padded
            // image runs from (x, y) to (x + side - 1, y + side - 1).
            int avg[COLOR_COMPONENTS];
            for (int k = 0; k < COLOR_COMPONENTS; ++k) {
                const auto& s = sum[k];
                long long box = s[at(x + side, y + side)] - s[at(x, y + side)] -
                                s[at(x + side, y)] + s[at(x, y)];
                avg[k] = static_cast<int>(box / n);
            }
            putpixel(m, x, y, makecol(avg[0], avg[1], avg[2]));
        }
}

Cursor::Cursor() : frameCount(0), position(0), speed(1.0f) {}

Cursor::~Cursor()
{
    Destroy();
}

void Cursor::Destroy()
{
    frames.clear();
    shadows.clear();
    frameCount = 0;
    position = 0;
}

void Cursor::Create(Bitmap& strip, int count)
{
    Destroy();
    BITMAP* s = strip.bmp;
    if (!s)
        return;
    count = Clamp(count, 1, s->w);
    const int w = s->w / count;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<Bitmap> frame(new Bitmap(w, s->h));
        if (!frame->bmp) {
            Destroy();
            return;
        }
        int x = static_cast<int>(static_cast<long long>(i) * s->w / count);
        blit(s, frame->bmp, x, 0, 0, 0, w, s->h);
        frames.push_back(std::move(frame));
    }
    frameCount = count;
    CreateShadows();
}

// The shadow colour is packed here, in the depth of this moment.
void Cursor::CreateShadows()
{
    shadows.clear();
    const int s = shadowSize;
    const RgbColor c = shadowColor;
    for (const auto& frame : frames) {
        if (!mouseShadow || !frame->bmp) {
            shadows.push_back(Placeholder());
            continue;
        }
        const int w = frame->bmp->w + 2 * s, h = frame->bmp->h + 2 * s;
        std::unique_ptr<Bitmap> shadow(new Bitmap);
        shadow->CreateEx(SHADOW_DEPTH, w, h);
        Bitmap mask(w, h);
        if (!shadow->bmp || !mask.bmp) {
            shadows.push_back(Placeholder());
            continue;
        }
        const int transparent = bitmap_mask_color(mask.bmp);
        const int white = makecol(CHANNEL_MAX, CHANNEL_MAX, CHANNEL_MAX);
        const int black = makecol(0, 0, 0);
        clear_to_color(mask.bmp, transparent);
        blit(frame->bmp, mask.bmp, 0, 0, s, s, frame->bmp->w, frame->bmp->h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                putpixel(mask.bmp, x, y, getpixel(mask.bmp, x, y) == transparent ? black : white);
        BlurShadowMask(mask, s);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                putpixel(shadow->bmp, x, y,
                         makeacol32(c.r, c.g, c.b, getr(getpixel(mask.bmp, x, y))));
        shadows.push_back(std::move(shadow));
    }
}

void Cursor::CreateDefaultArrow()
{
    Bitmap arrow(ARROW_W, ARROW_H);
    if (!arrow.bmp) {
        Destroy();
        return;
    }
    clear_to_color(arrow.bmp, bitmap_mask_color(arrow.bmp));
    const int white = makecol(CHANNEL_MAX, CHANNEL_MAX, CHANNEL_MAX);
    for (const auto& l : ARROW_LINES)
        line(arrow.bmp, l[0], l[1], l[2], l[3], white);
    floodfill(arrow.bmp, ARROW_FILL_X, ARROW_FILL_Y, makecol(0, 0, 0));
    Create(arrow, 1);
    // The arrow's tip; a hot spot left from a wider cursor this one replaces
    // would lie outside the frame.
    SetFocus(0, 0);
}

// speed = 1000 / (ms x logicFrameRate) frames per tick.
void Cursor::SetAnimationInterval(int ms)
{
    if (ms < MIN_FRAME_TIME)
        ms = MIN_FRAME_TIME;
    int rate = logicFrameRate < MIN_LOGIC_FRAME_RATE ? MIN_LOGIC_FRAME_RATE : logicFrameRate;
    speed = 1000.0f / (static_cast<float>(ms) * static_cast<float>(rate));
}

void Cursor::Animate()
{
    if (frameCount < 1 || frames.empty())
        return;
    position += speed;
    while (position >= frameCount)
        position -= frameCount;
    if (position < 0)
        position = 0;
}

int Cursor::CurrentIndex() const
{
    int i = static_cast<int>(position);
    if (i < 0)
        return 0;
    return i < frameCount ? i : frameCount - 1;
}

Bitmap* Cursor::GetFrame()
{
    if (frames.empty())
        return nullptr;
    size_t i = static_cast<size_t>(CurrentIndex());
    return i < frames.size() ? frames[i].get() : frames.back().get();
}

Bitmap* Cursor::GetShadow()
{
    if (shadows.empty())
        return nullptr;
    size_t i = static_cast<size_t>(CurrentIndex());
    return i < shadows.size() ? shadows[i].get() : shadows.back().get();
}

void Cursor::ReadMouseSettings()
{
    // uconvert_ascii hands back its input when no conversion is needed, so
    // the converted names are used through the pointers it returns.
    char sectionBuffer[LITERAL_BUFFER], key[LITERAL_BUFFER], fallback[LITERAL_BUFFER];
    const char* section = uconvert_ascii("MOUSE", sectionBuffer);
    const char* text = get_config_string(section, uconvert_ascii("shadowColor", key),
                                         uconvert_ascii("96,96,96", fallback));
    shadowColor = ParseRgb(text, shadowColor);
    shadowSize =
        Clamp(get_config_int(section, uconvert_ascii("shadowSize", key), DEFAULT_SHADOW_SIZE),
              MIN_SHADOW_SIZE, MAX_SHADOW_SIZE);
    shadowOffset.x = Clamp(
        get_config_int(section, uconvert_ascii("shadowOffsetX", key), DEFAULT_SHADOW_OFFSET_X),
        -MAX_SHADOW_OFFSET, MAX_SHADOW_OFFSET);
    shadowOffset.y = Clamp(
        get_config_int(section, uconvert_ascii("shadowOffsetY", key), DEFAULT_SHADOW_OFFSET_Y),
        -MAX_SHADOW_OFFSET, MAX_SHADOW_OFFSET);
}

} // namespace VNX
