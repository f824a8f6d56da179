// Pixel helpers for the drawing tests: a bitmap as rows of characters, and
// a source image whose every pixel names its own coordinates, so that a
// copy can be traced back pixel by pixel. Use them at 32 bits per pixel.
#ifndef CARSETUP_TESTS_SUPPORT_PIXELS_H
#define CARSETUP_TESTS_SUPPORT_PIXELS_H

#include <allegro.h>

#include <map>
#include <string>
#include <vector>

namespace testpixels {

// One string per row; each pixel is the legend's character for its colour,
// or `other` for a colour not in the legend.
std::vector<std::string> Picture(BITMAP* bmp, const std::map<int, char>& legend, char other = '?');

// Blue channel of the coordinate image and of the background colour.
const int COORD_TAG = 7;
const int BACKGROUND_TAG = 200;

// A w x h bitmap whose pixel (x, y) is makecol(x, y, COORD_TAG); w, h <= 256.
BITMAP* CoordinateImage(int w, int h);
int Background();

// The source coordinate a destination pixel was copied from, or -1 when it
// holds something else (the background).
int SourceX(BITMAP* bmp, int x, int y);
int SourceY(BITMAP* bmp, int x, int y);

// SourceX along one row, SourceY along one column.
std::vector<int> RowSources(BITMAP* bmp, int y);
std::vector<int> ColumnSources(BITMAP* bmp, int x);

// first, first + 1, ..., last.
std::vector<int> Span(int first, int last);
std::vector<int> Join(std::initializer_list<std::vector<int>> parts);

} // namespace testpixels

#endif
