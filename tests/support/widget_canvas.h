// A memory canvas for drawing one widget headless: the widget draws at
// (0, 0) of a bitmap larger than itself, filled with a colour no skin
// element uses, so paint outside the widget's rectangle shows.
#ifndef CARSETUP_TESTS_SUPPORT_WIDGET_CANVAS_H
#define CARSETUP_TESTS_SUPPORT_WIDGET_CANVAS_H

#include "toolkit/core/bitmap.h"
#include "toolkit/core/widget.h"

#include <allegro.h>

namespace widgettest {

class WidgetCanvas
{
public:
    // Bitmap dimensions; the widget's size plus a margin on the right and
    // at the bottom.
    static const int MARGIN = 12;

    BITMAP* bmp;
    int background;

    explicit WidgetCanvas(VNX::Widget& w)
        : bmp(create_bitmap(w.W() + MARGIN, w.H() + MARGIN)), background(makecol(1, 2, 3))
    {
        clear_to_color(bmp, background);
        VNX::Bitmap canvas(bmp);
        w.Draw(canvas);
    }
    ~WidgetCanvas() { destroy_bitmap(bmp); }
    WidgetCanvas(const WidgetCanvas&) = delete;
    WidgetCanvas& operator=(const WidgetCanvas&) = delete;

    int At(int x, int y) const { return getpixel(bmp, x, y); }
    // Any pixel other than the background in columns x0 .. x1 of every row.
    bool PaintedInColumns(int x0, int x1) const
    {
        for (int y = 0; y < bmp->h; ++y)
            for (int x = x0; x <= x1 && x < bmp->w; ++x)
                if (At(x, y) != background)
                    return true;
        return false;
    }
    bool PaintedInRows(int y0, int y1) const
    {
        for (int y = y0; y <= y1 && y < bmp->h; ++y)
            for (int x = 0; x < bmp->w; ++x)
                if (At(x, y) != background)
                    return true;
        return false;
    }
};

} // namespace widgettest

#endif
