// The built-in skin bitmaps: grey raised and sunken bevels, green selection,
// magenta where a bitmap is transparent, all in the skin's ten colours.
//
// Frames that hold widget states are indexed k: 0 normal, 1 selected or
// pressed, 2 disabled, 3 focused. A glyph (cross, arrow, icon) is drawn in
// the font colour except in the disabled frame.
#include "toolkit/core/skin.h"

#include <allegro.h>

namespace VNX {

// Builds one skin bitmap at a time: DrawDefaultBitmap looks up size and thickness under one index
// in four parallel tables, recreates the caller's bitmap and fills it with the face colour. A
// temporary Painter then switches on the same index and draws only what differs from that fill,
// clearing to magenta first where transparency is wanted. The coordinates in its cases are
// literals that fit the table sizes, so a size and its drawing have to change together.
const int defaultBitmapWidth[SKIN_BITMAP_COUNT] = {
    64, 64, 18, 26, 72, 18, 18, 11, 15, 15, 15, 15, 36, 64, 18, 48, 64, 64, 64, 64, 12, 36, 26,
    16, 18, 18, 16, 16, 16, 16, 16, 16, 16, 12, 2,  18, 64, 88, 88, 30, 30, 30, 8,  8,  12, 30};
// Holds all frames of a bitmap, not one: four stacked button frames of 18 rows need 4 x 18 = 72.
const int defaultBitmapHeight[SKIN_BITMAP_COUNT] = {
    64, 64, 72, 52, 72, 80, 88, 88, 56, 56, 56, 56, 96, 64, 24, 112, 64, 64, 64, 64, 36, 12, 52,
    64, 64, 64, 64, 64, 64, 64, 64, 48, 64, 2,  12, 72, 64, 18, 11,  8,  30, 36, 72, 72, 17, 8};
const int defaultThickX[SKIN_BITMAP_COUNT] = {
    60, 58, 14, 13, 68, 18, 14, 11, 15, 15, 15, 15, 32, 60, 18, 16, 60, 60, 60, 60, 8,  14, 13,
    16, 14, 14, 12, 16, 16, 16, 12, 12, 12, 8,  2,  14, 60, 18, 22, -1, -1, -1, -1, -1, -1, -1};
const int defaultThickY[SKIN_BITMAP_COUNT] = {
    48, 58, 14, 13, 68, 20, 18, 22, 14, 14, 14, 14, 8,  60, 12, 16, 60, 60, 60, 60, 14, 8,  13,
    16, 12, 12, 12, 16, 16, 16, 12, 8,  12, 2,  8,  14, 60, 14, 11, -1, -1, -1, -1, -1, -1, -1};

namespace {

// Also the length of the per-state tables below; a larger value would leave their new entries zero
// and need taller bitmaps.
const int STATE_FRAMES = 4;
const int DISABLED_FRAME = 2;
// DrawCross's size: a cross of 7 x 7 pixels.
const int CROSS_SIZE = 6;
// Around a centre at 6 this spans pixels 0 to 12, exactly one 13-pixel cell.
const int RADIO_RADIUS = 6;
const int RADIO_DOT_RADIUS = 2;
// Check box and radio cells are 13 x 13; the sign sits in column 1.
const int CELL = 13;

enum Bevel { UP, DOWN, FLAT };

// The drawing of one bitmap in one set of colours.
class Painter
{
public:
    // Takes the raw bitmap pointer once, so bmp must be created before the Painter and not
    // recreated while it lives. Nothing is owned.
    Painter(Bitmap& bmp, const Color* colors) : bmp(bmp), b(bmp.bmp), colors(colors) {}

    int C(int index) const { return colors[index].value; }
    int Glyph(int k) const { return C(k == DISABLED_FRAME ? COLOR_DISABLE : COLOR_FONTFACE); }

    // Corners are inclusive, hence the width - 1 in callers. The fill is a finished colour value,
    // whereas StateFrames takes colour indices and converts them through C.
    void Frame(int x1, int y1, int x2, int y2, int fill, Bevel bevel)
    {
        int shad1 = C(COLOR_SHAD1), shad2 = C(COLOR_SHAD2);
        if (bevel == UP)
            bmp.Draw3DFrame(x1, y1, x2, y2, fill, shad1, shad2);
        else if (bevel == DOWN)
            bmp.Draw3DFrame(x1, y1, x2, y2, fill, shad2, shad1);
        else
            bmp.Draw3DFrame(x1, y1, x2, y2, fill, shad2, shad2);
    }

    // Four frames stacked vertically, each a bevel over the whole frame
    // width: fills and bevels per state.
    void StateFrames(int width, int height, const int fills[STATE_FRAMES],
                     const Bevel bevels[STATE_FRAMES])
    {
        // With height 18, frame 2 covers rows 36 to 53.
        for (int k = 0; k < STATE_FRAMES; ++k)
            Frame(0, height * k, width - 1, height * k + height - 1, C(fills[k]), bevels[k]);
    }

    void Draw(int i);

    Bitmap& bmp;
    BITMAP* b;
    const Color* colors;
};

const int BUTTON_FILLS[STATE_FRAMES] = {COLOR_DESELECT, COLOR_SELECT, COLOR_FACE, COLOR_FOCUS};
// Differs from BUTTON_FILLS only in the focused frame, which keeps the selection colour.
const int GRIP_FILLS[STATE_FRAMES] = {COLOR_DESELECT, COLOR_SELECT, COLOR_FACE, COLOR_SELECT};
const int CELL_FILLS[STATE_FRAMES] = {COLOR_SUNKEN, COLOR_SELECT, COLOR_FACE, COLOR_FOCUS};
const Bevel BUTTON_BEVELS[STATE_FRAMES] = {UP, DOWN, UP, UP};
const Bevel SCROLL_BEVELS[STATE_FRAMES] = {UP, DOWN, FLAT, UP};

// Arrow positions of the scroll buttons per frame: the pressed frame's
// arrow sits one pixel right and down.
struct ArrowSpot
{
    int x, y;
};
// Shared by the up and down buttons. Frames are 16 rows apart, so y is 16 * k + 6, plus 1 when
// pressed: frame 1 gives 23.
const ArrowSpot ARROW_DOWN_UP[STATE_FRAMES] = {{4, 6}, {5, 23}, {4, 38}, {4, 54}};
const ArrowSpot ARROW_LEFT[STATE_FRAMES] = {{5, 4}, {6, 21}, {5, 36}, {5, 52}};
const ArrowSpot ARROW_RIGHT[STATE_FRAMES] = {{6, 4}, {7, 21}, {6, 36}, {6, 52}};

// Eight rows of 12 pixels fill the 96-pixel height.
const int LIST_FILLS[8] = {COLOR_SUNKEN, COLOR_FACE,   COLOR_SUNKEN, COLOR_FACE,
                           COLOR_SELECT, COLOR_SELECT, COLOR_FACE,   COLOR_FACE};

// Relies on the face fill already being there; an index without a case leaves the bitmap as it was
// filled.
void Painter::Draw(int i)
{
    const int face = C(COLOR_FACE);
    const int magenta = Color::magenta.value;
    switch (i) {
    case BOX:
        rect(b, 1, 4, 63, 63, C(COLOR_SHAD1));
        // Drawn second and one pixel up and left, so this shade wins where the two outlines cross.
        rect(b, 0, 3, 62, 62, C(COLOR_SHAD2));
        break;
    case BOX_SHADDOW:
        // Stops at 62 to leave the last row and column for the black lines, which start at 1 so
        // that the shadow looks offset.
        Frame(0, 0, 62, 62, face, UP);
        hline(b, 1, 63, 63, Color::black.value);
        vline(b, 63, 1, 63, Color::black.value);
        break;
    case BUTTON:
        StateFrames(18, 18, BUTTON_FILLS, BUTTON_BEVELS);
        break;
    case CHECKBOX:
    case RADIO:
        for (int k = 0; k < STATE_FRAMES; ++k) {
            // Column 0 is the cell without a sign, column 1 the same cell with it.
            for (int c = 0; c < 2; ++c) {
                int fill = C(CELL_FILLS[k]);
                if (i == CHECKBOX)
                    Frame(CELL * c, CELL * k, CELL * c + 12, CELL * k + 12, fill, DOWN);
                else
                    bmp.Draw3DCircle(CELL * c + 6, CELL * k + 6, RADIO_RADIUS, fill, C(COLOR_SHAD2),
                                     C(COLOR_SHAD1));
            }
            // Comes after both cells, since their fill would cover the sign. The centre 19 is 13 +
            // 6, the middle of column 1.
            if (i == CHECKBOX)
                bmp.DrawCross(19, CELL * k + 6, CROSS_SIZE, Glyph(k));
            else
                circlefill(b, 19, CELL * k + 6, RADIO_DOT_RADIUS, Glyph(k));
        }
        break;
    case CLEAR_BACK:
        clear_to_color(b, C(COLOR_BACK));
        break;
    case COMBO_BUTTON:
        clear_to_color(b, magenta);
        for (int k = 0; k < STATE_FRAMES; ++k)
            bmp.DrawArrow(4, 20 * k + 9, Glyph(k), 3);
        break;
    case HSLIDER_BACK:
        // Each frame is 22 rows high with the same four-row groove; the last one lies in rows 75
        // to 78 of 88.
        for (int k = 0; k < STATE_FRAMES; ++k)
            Frame(0, 22 * k + 9, 17, 22 * k + 12, -1, DOWN);
        break;
    case HSLIDER_GRIP:
        StateFrames(11, 22, BUTTON_FILLS, BUTTON_BEVELS);
        break;
    case ICONEXIT:
    case ICONMAX:
    case ICONMIN:
    case ICONRESTORE:
        for (int k = 0; k < STATE_FRAMES; ++k) {
            int top = 14 * k;
            Frame(0, top, 14, top + 13, face, k == 1 ? DOWN : UP);
            if (i == ICONEXIT) {
                bmp.DrawCross(7, top + 7, CROSS_SIZE, Glyph(k));
            } else if (i == ICONMIN) {
                // Only two rows high, so the outline becomes a solid bar.
                rect(b, 3, top + 9, 10, top + 10, Glyph(k));
            } else {
                rect(b, 3, top + 3, 10, top + 10, Glyph(k));
                // Doubles the top edge of the box, like a title bar. Maximise and restore share
                // this drawing.
                hline(b, 3, top + 4, 10, Glyph(k));
            }
        }
        break;
    case LIST:
        for (int n = 0; n < 8; ++n)
            rectfill(b, 0, 12 * n, 35, 12 * n + 11, C(LIST_FILLS[n]));
        break;
    case MENU_BACK:
    case PANEL_RAISED:
    case TAB_WINDOW:
        Frame(0, 0, 63, 63, face, UP);
        break;
    case MENU_BUTTON:
        clear_to_color(b, C(COLOR_DESELECT));
        rectfill(b, 0, 12, 17, 23, C(COLOR_SELECT));
        break;
    case MENU_ITEM: {
        // Rows are 16 pixels high; the bar leaves a two-pixel margin of face colour. Row 4 is
        // filled from y 66 to 77.
        auto bar = [&](int r, int colour) { rectfill(b, 2, 16 * r + 2, 45, 16 * r + 13, colour); };
        bar(0, face);
        bar(1, C(COLOR_SELECT));
        // Row 2 gets no bar: it is the separator, two lines in the middle of rows 32 to 47.
        hline(b, 4, 38, 43, C(COLOR_SHAD2));
        hline(b, 4, 39, 43, C(COLOR_SHAD1));
        bar(3, face);
        // Arrows and ticks start 5 pixels below their row's top: 16 * 3 + 5 = 53. On selected rows
        // they take the sunken colour instead of the font colour.
        bmp.DrawArrow(40, 53, C(COLOR_FONTFACE), 1);
        bar(4, C(COLOR_SELECT));
        bmp.DrawArrow(40, 69, C(COLOR_SUNKEN), 1);
        bar(5, face);
        bmp.DrawTick(5, 85, C(COLOR_FONTFACE));
        bar(6, C(COLOR_SELECT));
        bmp.DrawTick(5, 101, C(COLOR_SUNKEN));
        break;
    }
    case PANEL_GROOVE:
        rect(b, 1, 1, 63, 63, C(COLOR_SHAD2));
        rect(b, 0, 0, 62, 62, C(COLOR_SHAD1));
        break;
    case PANEL_RIDGE:
        rect(b, 1, 1, 63, 63, C(COLOR_SHAD1));
        rect(b, 0, 0, 62, 62, C(COLOR_SHAD2));
        break;
    case PANEL_SUNKEN:
        Frame(0, 0, 63, 63, C(COLOR_SUNKEN), DOWN);
        break;
    case PROGRESSH:
        // The frame takes the upper half and the bar the lower; what surrounds the bar stays
        // transparent.
        clear_to_color(b, magenta);
        Frame(0, 0, 11, 17, face, DOWN);
        rectfill(b, 2, 20, 10, 33, C(COLOR_SELECT));
        break;
    case PROGRESSV:
        clear_to_color(b, magenta);
        Frame(0, 0, 17, 11, face, DOWN);
        rectfill(b, 20, 2, 34, 9, C(COLOR_SELECT));
        break;
    case SCROLL_DOWN:
    case SCROLL_LEFT:
    case SCROLL_RIGHT:
    case SCROLL_UP: {
        clear_to_color(b, magenta);
        StateFrames(16, 16, BUTTON_FILLS, SCROLL_BEVELS);
        const ArrowSpot* spots = i == SCROLL_LEFT    ? ARROW_LEFT
                                 : i == SCROLL_RIGHT ? ARROW_RIGHT
                                                     : ARROW_DOWN_UP;
        // DrawArrow's directions: 0 left, 1 right, 2 up, 3 down. The combo button and menu items
        // pass the same numbers directly.
        int dir = i == SCROLL_LEFT ? 0 : i == SCROLL_RIGHT ? 1 : i == SCROLL_UP ? 2 : 3;
        for (int k = 0; k < STATE_FRAMES; ++k)
            bmp.DrawArrow(spots[k].x, spots[k].y, Glyph(k), dir);
        break;
    }
    case SCROLL_HGRIP:
        StateFrames(18, 16, GRIP_FILLS, SCROLL_BEVELS);
        break;
    case SCROLL_VGRIP:
        StateFrames(16, 12, GRIP_FILLS, SCROLL_BEVELS);
        break;
    case SCROLL_HGRIPOVERLAY:
    case SCROLL_VGRIPOVERLAY:
    case WINTEXT:
        clear_to_color(b, magenta);
        break;
    case SEPARATORH:
        hline(b, 0, 0, 11, C(COLOR_SHAD2));
        hline(b, 0, 1, 11, C(COLOR_SHAD1));
        break;
    case SEPARATORV:
        vline(b, 0, 0, 11, C(COLOR_SHAD2));
        vline(b, 1, 0, 11, C(COLOR_SHAD1));
        break;
    case TAB_BUTTON: {
        // Each bevel runs past its frame, so the tabs are open at the
        // bottom; the selected tab (frame 1) has no closing line.
        clear_to_color(b, magenta);
        // Cuts the two side pixels of a tab's last row, so it has to follow the bevel that draws
        // them.
        auto corners = [&](int y) {
            putpixel(b, 0, y, magenta);
            putpixel(b, 17, y, magenta);
        };
        // Ends at row 19, inside the next tab. The tabs must be drawn from top to bottom so that
        // each one paints over the overhang of the one before.
        Frame(0, 0, 17, 19, face, UP);
        hline(b, 1, 17, 16, C(COLOR_SHAD1));
        corners(17);
        Frame(0, 18, 17, 38, face, UP);
        corners(35);
        Frame(0, 36, 17, 55, face, UP);
        hline(b, 1, 53, 16, C(COLOR_SHAD1));
        corners(53);
        // Its lower edge at row 74 lies outside the 72-row bitmap, so only the line at row 71
        // closes this tab.
        Frame(0, 54, 17, 74, face, UP);
        hline(b, 1, 71, 16, C(COLOR_SHAD1));
        corners(71);
        break;
    }
    case VSLIDER_BACK:
        for (int k = 0; k < STATE_FRAMES; ++k)
            Frame(22 * k + 9, 0, 22 * k + 12, 17, -1, DOWN);
        break;
    case VSLIDER_GRIP:
        // Frames lie side by side here, 22 columns each, so StateFrames, which stacks them, does
        // not fit.
        for (int k = 0; k < STATE_FRAMES; ++k)
            Frame(22 * k, 0, 22 * k + 21, 10, C(BUTTON_FILLS[k]), BUTTON_BEVELS[k]);
        break;
    // The second bevel of each border piece redraws one half, so both
    // halves (focused and unfocused window) show the same edge.
    case WINBOTTOM:
        // Running from -2 to 31 puts the side edges outside the 30-pixel width, leaving only
        // horizontal edges visible.
        Frame(-2, 0, 31, 7, face, UP);
        // Its bottom edge at row 3 matches the one at row 7, and its top edge falls outside.
        Frame(-2, -2, 31, 3, face, UP);
        break;
    case WINGRIP:
        rectfill(b, 0, 0, 29, 17, C(COLOR_SELECT));
        rectfill(b, 0, 18, 29, 35, C(COLOR_SHAD2));
        break;
    case WINLEFT:
        Frame(0, 0, 7, 71, face, UP);
        // Repeats the left edge at column 4, covering the first bevel's right edge; its own lies
        // beyond column 7.
        Frame(4, 0, 10, 71, face, UP);
        break;
    case WINRIGHT:
        Frame(0, 0, 7, 71, face, UP);
        Frame(-2, 0, 3, 71, face, UP);
        break;
    case WINTOP:
        Frame(-2, 0, 31, 7, face, UP);
        Frame(-2, 4, 31, 10, face, UP);
        break;
    default:
        // SCROLL_HBACK, SCROLL_VBACK and WINDOW stay plain face.
        break;
    }
}

} // namespace

// Replaces whatever bmp held. An index out of range leaves bmp untouched.
void DrawDefaultBitmap(Bitmap& bmp, int i, const Color colors[SKIN_COLOR_COUNT])
{
    if (i < 0 || i >= SKIN_BITMAP_COUNT)
        return;
    bmp.Destroy();
    bmp.Create(defaultBitmapWidth[i], defaultBitmapHeight[i], BITMAP_MEMORY);
    // Set before the check below, so the thicknesses are stored even when no bitmap could be
    // created.
    bmp.SetThickX(defaultThickX[i]);
    bmp.SetThickY(defaultThickY[i]);
    if (!bmp.bmp)
        return;
    // A new memory bitmap has undefined contents, and most cases leave pixels undrawn that must
    // show the face colour.
    clear_to_color(bmp.bmp, colors[COLOR_FACE].value);
    Painter(bmp, colors).Draw(i);
}

} // namespace VNX
