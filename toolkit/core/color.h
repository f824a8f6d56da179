// Color: one int holding a pixel value of the current screen colour depth
// (as makecol packs it), or -1 for "no colour" (also "not set" for widgets
// and skins). A colour made with alpha holds a 32-bit pixel value in
// Allegro's 32-bit channel layout whatever the depth; with a high alpha that
// value is negative, so never test such a colour with IsValid or against -1.
#ifndef VORNIX_CORE_COLOR_H
#define VORNIX_CORE_COLOR_H

namespace VNX {

class Color
{
public:
    int value;

    // Channel values outside 0-255 are clamped before they are packed.
    static const int CHANNEL_MAX = 255;
    // Colorize's alpha: 0 keeps the colour, 256 gives the full tint.
    static const int TINT_MAX = 256;

    Color() : value(-1) {}
    Color(int value) : value(value) {}
    Color(int r, int g, int b);
    Color(int r, int g, int b, int a);
    // h in degrees, s and v from 0 to 1, as Allegro's hsv_to_rgb takes them.
    Color(float h, float s, float v);
    // Three numbers separated by commas, blanks or semicolons; the exact text
    // "-1" (and a NULL text) means no colour. Never fails: missing or
    // unreadable components read as 0.
    Color(const char* text);
    // The channels the text constructor packs, unpacked: false (r, g, b
    // untouched) for a NULL text or "-1".
    static bool ReadChannels(const char* text, int& r, int& g, int& b);

    void Set(int r, int g, int b);
    void Set(int r, int g, int b, int a);

    operator int() const { return value; }
    Color& operator=(int v)
    {
        value = v;
        return *this;
    }
    bool IsValid() const { return value >= 0; }

    int GetRed() const;
    int GetGreen() const;
    int GetBlue() const;
    int GetAlpha() const;
    void SetRed(int r);
    void SetGreen(int g);
    void SetBlue(int b);
    void SetAlpha(int a);

    // Recolours towards the tint's hue, keeping this colour's saturation and
    // value as scale factors; alpha (clamped to 0-256) is the tint's share.
    void Colorize(const Color& tint, int alpha);

    // Pixel values depend on the colour depth: called after every mode set.
    // Until the first call every named colour is 0.
    static void InitNamedColors();

    static Color white;
    static Color black;
    static Color red;
    static Color green;
    static Color blue;
    static Color cyan;
    static Color magenta;
    static Color yellow;
    static Color darkGray;
    static Color gray;
    static Color lightGray;
    static Color orange;
    static Color brown;
    static Color purple;
    static Color darkRed;
    static Color darkGreen;
    static Color darkBlue;
};

} // namespace VNX

#endif
