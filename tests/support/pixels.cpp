/*
 * Describes bitmaps as text or numbers, and traces copied pixels to their origin. CoordinateImage
 * stores x in red, y in green and a tag in blue; SourceX and SourceY read them back when the tag
 * matches, and RowSources and ColumnSources repeat that along a line. Span and Join build lists to
 * compare with those.
 */
#include "tests/support/pixels.h"

namespace testpixels {

std::vector<std::string> Picture(BITMAP* bmp, const std::map<int, char>& legend, char other)
{
    std::vector<std::string> rows;
    for (int y = 0; y < bmp->h; ++y) {
        std::string row;
        for (int x = 0; x < bmp->w; ++x) {
            auto it = legend.find(getpixel(bmp, x, y));
            row += it == legend.end() ? other : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}

BITMAP* CoordinateImage(int w, int h)
{
    // The caller owns the bitmap and must destroy it.
    BITMAP* b = create_bitmap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            putpixel(b, x, y, makecol(x, y, COORD_TAG));
    return b;
}

int Background()
{
    // Its blue differs from COORD_TAG, so it reads back as -1.
    return makecol(1, 2, BACKGROUND_TAG);
}

int SourceX(BITMAP* bmp, int x, int y)
{
    int c = getpixel(bmp, x, y);
    return getb(c) == COORD_TAG ? getr(c) : -1;
}

int SourceY(BITMAP* bmp, int x, int y)
{
    int c = getpixel(bmp, x, y);
    return getb(c) == COORD_TAG ? getg(c) : -1;
}

std::vector<int> RowSources(BITMAP* bmp, int y)
{
    std::vector<int> v;
    for (int x = 0; x < bmp->w; ++x)
        v.push_back(SourceX(bmp, x, y));
    return v;
}

std::vector<int> ColumnSources(BITMAP* bmp, int x)
{
    std::vector<int> v;
    for (int y = 0; y < bmp->h; ++y)
        v.push_back(SourceY(bmp, x, y));
    return v;
}

std::vector<int> Span(int first, int last)
{
    std::vector<int> v;
    // Both ends are included; a first above last gives an empty list.
    for (int i = first; i <= last; ++i)
        v.push_back(i);
    return v;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> v;
    for (const auto& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

} // namespace testpixels
