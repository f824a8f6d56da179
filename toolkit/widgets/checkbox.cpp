// CheckBox: a toggle button drawn as a box cell of CHECKBOX (2 columns,
// unchecked and checked, by 4 rows, the drawing states) and a caption to its
// right, over the text background.
#include "toolkit/widgets/button.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/font.h"
#include "toolkit/core/skin.h"

#include <allegro.h>

namespace VNX {

namespace {

const int CHECKBOX_COLUMNS = 2;
const int CHECKBOX_ROWS = 4;
// Gap between the box and the caption, and the focus rectangle's margin
// around the caption.
const int CAPTION_GAP = 4;
const int FOCUS_MARGIN = 2;

} // namespace

CheckBox::~CheckBox() {}

void CheckBox::MsgInitSkin()
{
    InitButtonSkin(STYLE_CHECKBOX);
    if (GetBitmapIndex() == BUTTON)
        SetBitmap(CHECKBOX);
    if (GetTextBackground().value == -1 && GetSkin())
        SetTextBackground(GetSkin()->color[COLOR_FACE]);
    SetFlag(WidgetFlag::Toggle);
    ClearFlag(WidgetFlag::AutoRepeat | WidgetFlag::AutoSize);
}

int CheckBox::DrawingState() const
{
    if (Disabled())
        return STATE_DISABLED;
    if (TestFlag(WidgetFlag::Pressed))
        return STATE_SELECTED;
    if (HasFocus())
        return STATE_FOCUS;
    return STATE_NORMAL;
}

void CheckBox::Draw(Bitmap& canvas)
{
    if (!canvas.bmp)
        return;
    const int state = DrawingState();
    const int color = GetFontColor(state).value;
    const int shadow = GetShadowColor(state).value;
    const int back = GetTextBackground().value;
    Font* font = GetFont(state);
    const char* text = GetText();

    BITMAP* bmp = GetBitmap().bmp;
    const int cellW = bmp ? bmp->w / CHECKBOX_COLUMNS : 0;
    const int cellH = bmp ? bmp->h / CHECKBOX_ROWS : 0;
    const int fh = font ? font->TextHeight() : 0;
    // A check box without a caption measures as an empty one.
    const int tw = font && text ? font->GUITextLength(text) : 0;

    const int boxY = fh > cellH ? (fh - cellH) / 2 : 0;
    // The caption starts after a square box: the cell height, not its width.
    const int textX = cellH + CAPTION_GAP;
    const int textY = cellH > fh ? (cellH - fh) / 2 : 1;

    // -1 is no colour: without a skin set-up nothing is cleared.
    if (back != -1)
        clear_to_color(canvas.bmp, back);
    if (bmp && bitmap_color_depth(bmp) == bitmap_color_depth(canvas.bmp))
        masked_blit(bmp, canvas.bmp, Selected() ? cellW : 0, state * cellH, 0, boxY, cellW, cellH);
    if (font && text)
        font->GUITextout(canvas, text, textX, textY, color, shadow, back, ALIGN_LEFT);
    Skin* s = GetSkin();
    if (s && s->dottedRect && HasFocus())
        canvas.DrawDottedRect(textX - FOCUS_MARGIN, textY - 1, textX + tw + FOCUS_MARGIN,
                              textY + fh, color);
}

} // namespace VNX
