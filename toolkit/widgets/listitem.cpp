// List entries: the plain entry and the text entry.
#include "toolkit/widgets/listitem.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/font.h"
#include "toolkit/core/widget.h"
#include "toolkit/widgets/listview.h"

#include <allegro.h>

namespace VNX {

namespace {

// Where a text entry's text starts.
const int TEXT_X = 3;

} // namespace

// Draws a list row in two layers: the skin frame for its drawing state, then any text over it. The
// same state picks the frame row and, through the table here, the text's font and colours; a state
// outside the table reads as normal. Those fonts come from the list's parent, so the text needs
// both a list and that list's parent.
int ListItemTextState(int state)
{
    static const int textState[LIST_ITEM_STATE_COUNT] = {
        STATE_NORMAL,   STATE_NORMAL,   STATE_FOCUS,    STATE_FOCUS,
        STATE_SELECTED, STATE_SELECTED, STATE_DISABLED, STATE_DISABLED};
    if (state < 0 || state >= LIST_ITEM_STATE_COUNT)
        return STATE_NORMAL;
    return textState[state];
}

ListItem::ListItem() : parent(nullptr), selected(false) {}

ListItem::~ListItem() {}

void ListItem::Draw(Bitmap& canvas, Bitmap& listBitmap, int state)
{
    // A canvas without a bitmap gives a size of 0 by 0 instead of a null dereference.
    listBitmap.MaskedTiledBlit(canvas, 0, state, 0, 0, canvas.bmp ? canvas.bmp->w : 0,
                               canvas.bmp ? canvas.bmp->h : 0, 1, LIST_ITEM_STATE_COUNT);
}

int ListItem::Height() const
{
    if (!parent)
        return LIST_ITEM_DEFAULT_HEIGHT;
    Bitmap& bmp = parent->GetBitmap();
    if (!bmp.bmp)
        return LIST_ITEM_DEFAULT_HEIGHT;
    // A bitmap lower than eight rows still gives rows one pixel high: a
    // height of 0 would put every entry on the same row.
    int h = bmp.bmp->h / LIST_ITEM_STATE_COUNT;
    return h < 1 ? 1 : h;
}

const char* ListItem::GetText() const
{
    return nullptr;
}

ListItemString::ListItemString() : text(nullptr) {}

ListItemString::ListItemString(const char* t) : text(CopyText(t)) {}

ListItemString::~ListItemString()
{
    delete[] text;
    text = nullptr;
}

void ListItemString::SetText(const char* t)
{
    // Copied before the old text is freed, so t may point into the entry's own text.
    char* copy = CopyText(t);
    delete[] text;
    text = copy;
}

const char* ListItemString::GetText() const
{
    return text;
}

void ListItemString::Draw(Bitmap& canvas, Bitmap& listBitmap, int state)
{
    ListItem::Draw(canvas, listBitmap, state);
    if (!text || !parent || !parent->GetParent())
        return;
    Dialog* box = parent->GetParent();
    int s = ListItemTextState(state);
    Font* f = box->GetFont(s);
    if (!f)
        return;
    // A row of 20 and a font of 12 give y 4; a font taller than the row gives a y of 0 or less.
    int y = (Height() - f->TextHeight()) / 2;
    f->TextoutShadow(canvas, text, TEXT_X, y, box->GetFontColor(s).value,
                     box->GetShadowColor(s).value, -1, ALIGN_LEFT);
}

} // namespace VNX
