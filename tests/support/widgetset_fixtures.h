// Pixel comparisons for the widget-set drawing tests (use them at 32 bits):
// whether a widget copied exactly one frame or cell of a skin bitmap, and
// where a caption's pixels lie compared with the same caption drawn by
// Allegro at a known place.
#ifndef CARSETUP_TESTS_SUPPORT_WIDGETSET_FIXTURES_H
#define CARSETUP_TESTS_SUPPORT_WIDGETSET_FIXTURES_H

#include <allegro.h>

#include <string>
#include <vector>

namespace widgetsettest {

// Pixels of the w x h area at (ax, ay) of a that differ from the area at
// (bx, by) of b; parts outside either bitmap count as differing.
int DifferingPixels(BITMAP* a, int ax, int ay, BITMAP* b, int bx, int by, int w, int h);

// The bitmap as rows, '#' where a pixel has the colour, '.' elsewhere.
std::vector<std::string> ColourMask(BITMAP* bmp, int colour);

// What a w x h canvas shows of a caption drawn in the 8x8 font with its
// left end at (x, y): the text without its '&' and, when the caption marks
// a shortcut, the underline on the row below it. '#' text, '.' elsewhere.
std::vector<std::string> CaptionAt(int w, int h, const char* caption, int x, int y);

} // namespace widgetsettest

#endif
