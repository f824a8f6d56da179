/*
 * Turns drawing results into counts and text rows that a test can compare, with a caption drawn by
 * Allegro itself as the reference.
 */
#include "tests/support/widgetset_fixtures.h"

namespace widgetsettest {

namespace {

bool Inside(BITMAP* b, int x, int y)
{
    return x >= 0 && y >= 0 && x < b->w && y < b->h;
}

} // namespace

int DifferingPixels(BITMAP* a, int ax, int ay, BITMAP* b, int bx, int by, int w, int h)
{
    int count = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The bounds check comes first because getpixel returns -1 outside a bitmap, so two
            // outside points would otherwise count as equal.
            if (!Inside(a, ax + x, ay + y) || !Inside(b, bx + x, by + y) ||
                getpixel(a, ax + x, ay + y) != getpixel(b, bx + x, by + y))
                ++count;
        }
    }
    return count;
}

std::vector<std::string> ColourMask(BITMAP* bmp, int colour)
{
    std::vector<std::string> rows;
    for (int y = 0; y < bmp->h; ++y) {
        std::string row;
        for (int x = 0; x < bmp->w; ++x)
            row += getpixel(bmp, x, y) == colour ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> CaptionAt(int w, int h, const char* caption, int x, int y)
{
    // ASCII captions only: one byte a character, 8 pixels each.
    const int glyph = 8;
    std::string text;
    int shortcut = -1;
    for (const char* p = caption; *p; ++p) {
        // "A&&B &C" becomes "A&B C" with shortcut 4: a doubled '&' yields one, a single one marks
        // the next character, and the last mark wins.
        if (*p == '&' && p[1] != '&') {
            shortcut = static_cast<int>(text.size());
            continue;
        }
        if (*p == '&')
            ++p;
        text += *p;
    }
    BITMAP* ref = create_bitmap(w, h);
    const int black = makecol(0, 0, 0), white = makecol(255, 255, 255);
    clear_to_color(ref, black);
    textout_ex(ref, font, text.c_str(), x, y, white, -1);
    // With x = 10 and shortcut 4 the line runs from 42 to 49 inclusive, just below the 8 glyph
    // rows.
    if (shortcut >= 0)
        hline(ref, x + glyph * shortcut, y + glyph, x + glyph * shortcut + glyph - 1, white);
    std::vector<std::string> rows = ColourMask(ref, white);
    destroy_bitmap(ref);
    return rows;
}

} // namespace widgetsettest
