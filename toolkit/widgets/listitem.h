// List entries: what a list view holds and draws, one strip each.
//
//   ListItem ......... an entry that knows its height and draws the list's
//                      skin frame for its state (listitem.cpp)
//   ListItemString ... an entry with an owned text, drawn over the frame in
//                      the font and colours of the list's parent, the list
//                      box (listitem.cpp)
//
// The list gives each entry a state from 0 to 7 (ListItemState), which is
// also the frame row of the list's skin bitmap LIST: one column of eight
// frames stacked vertically. An entry needs its list (its height comes from
// the list's bitmap), so it is measured and drawn only once inserted.
#ifndef VORNIX_WIDGETS_LISTITEM_H
#define VORNIX_WIDGETS_LISTITEM_H

namespace VNX {

class Bitmap;
class ListView;

// The drawing states; in pairs they give the StateIndex of the text.
enum ListItemState {
    LIST_ITEM_NORMAL = 0,
    LIST_ITEM_CURRENT = 1,
    LIST_ITEM_FOCUS_NORMAL = 2,
    LIST_ITEM_FOCUS_CURRENT = 3,
    LIST_ITEM_SELECTED = 4,
    LIST_ITEM_SELECTED_FOCUS = 5,
    LIST_ITEM_DISABLED = 6,
    LIST_ITEM_DISABLED_SELECTED = 7
};
const int LIST_ITEM_STATE_COUNT = 8;

// Height of an entry whose list has no skin bitmap.
const int LIST_ITEM_DEFAULT_HEIGHT = 12;

// The StateIndex whose font and colours draw the text of a drawing state:
// 0, 1 normal; 2, 3 focused; 4, 5 selected; 6, 7 disabled.
int ListItemTextState(int state);

class ListItem
{
public:
    // The list the entry belongs to; NULL until inserted.
    ListView* parent;
    bool selected;

    ListItem();
    virtual ~ListItem();
    ListItem(const ListItem&) = delete;
    ListItem& operator=(const ListItem&) = delete;

    // Frame (0, state) of listBitmap as a 1 x 8 grid, masked and 9-slice
    // tiled over the whole canvas.
    virtual void Draw(Bitmap& canvas, Bitmap& listBitmap, int state);
    // One frame of the list's skin bitmap (its height / 8, at least 1), or
    // LIST_ITEM_DEFAULT_HEIGHT while the list has no bitmap or the entry no
    // list.
    virtual int Height() const;
    // NULL: a plain entry has no text (sorting takes it as "").
    virtual const char* GetText() const;
};

class ListItemString : public ListItem
{
public:
    // Owned copy; NULL: no text.
    char* text;

    ListItemString();
    // A copy in the current text encoding; NULL gives no text.
    explicit ListItemString(const char* text);
    ~ListItemString() override;

    void SetText(const char* text);

    // The frame, then the text at x 3, centred vertically, with its shadow,
    // in the list parent's font and colours of ListItemTextState(state).
    void Draw(Bitmap& canvas, Bitmap& listBitmap, int state) override;
    const char* GetText() const override;
};

} // namespace VNX

#endif
