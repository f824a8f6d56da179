// Fuzz target: a list box in memory driven by the input bytes, one step per
// operation byte: insert at a position (text bytes arbitrary, so entry
// names such as raw file names with malformed UTF-8 are sorted and drawn),
// delete, delete all, select, deselect, set current, sort, keys, the left
// button, double click and moves over rows, the wheel, multi mode and mouse
// tracking on and off, and a new height. After every step the list must
// hold its bounds: firstVisible within 0 .. max(0, Size - 1), current -1 or
// valid (0 on an emptied list), at most one entry selected in single mode,
// and while the scroller shows, its range 0 .. max(0, Size - visible) with
// the position inside. Every step draws the list.
#include "toolkit/core/bitmap.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/mouse.h"
#include "toolkit/core/skin.h"
#include "toolkit/widgets/listbox.h"

#include <allegro.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

const int BOX_X = 20;
const int BOX_Y = 10;
const int BOX_W = 120;
const int BOX_H = 100;
// Longest entry text a step inserts, in bytes.
const int MAX_TEXT = 40;
const int TEXT_NONE = 255;

VNX::Bitmap* canvas = nullptr;

const int keys[] = {KEY_ENTER, KEY_SPACE, KEY_HOME, KEY_END,  KEY_PGUP,
                    KEY_PGDN,  KEY_UP,    KEY_DOWN, KEY_LEFT, KEY_A};

class Reader
{
public:
    Reader(const uint8_t* d, size_t n) : data(d), size(n) {}
    bool More() const { return at < size; }
    int Byte() { return at < size ? data[at++] : 0; }
    // -2 .. 253: invalid indices on both sides.
    int Index() { return Byte() - 2; }

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

void Check(VNX::ListBox& box)
{
    VNX::ListView& list = *box.list;
    const int size = list.Size();
    const int fv = list.GetFirstVisible();
    if (fv < 0 || fv > std::max(0, size - 1))
        std::abort();
    const int cur = list.GetCurrent();
    if (cur != -1 && !list.IsValid(cur) && !(size == 0 && cur == 0))
        std::abort();
    if (!list.GetMultiSelect()) {
        int selected = 0;
        for (int i = 0; i < size; ++i)
            selected += list.IsSelected(i);
        if (selected > 1)
            std::abort();
    }
    if (!box.scroller.Hidden()) {
        // The count moves firstVisible as a side effect; the check must not.
        const int visible = list.VisibleCount();
        list.firstVisible = fv;
        const double pos = box.scroller.GetPosition();
        if (box.scroller.GetMin() != 0.0 ||
            box.scroller.GetMax() != static_cast<double>(std::max(0, size - visible)) ||
            pos < box.scroller.GetMin() || pos > box.scroller.GetMax())
            std::abort();
    }
}

void PointAt(VNX::ListBox& box, Reader& in)
{
    VNX::ListView& list = *box.list;
    const int x = in.Byte() - 16;
    const int y = in.Byte() - 16;
    VNX::theMouse->position = VNX::Point(list.X() + x, list.Y() + y);
}

void Step(VNX::ListBox& box, Reader& in)
{
    VNX::ListView& list = *box.list;
    switch (in.Byte() % 13) {
    case 0: {
        const int pos = in.Index();
        const int len = in.Byte();
        if (len == TEXT_NONE) {
            box.InsertItem(new VNX::ListItem, pos);
            break;
        }
        std::vector<char> text;
        for (int i = 0; i < len % (MAX_TEXT + 1) && in.More(); ++i)
            text.push_back(static_cast<char>(in.Byte()));
        text.push_back('\0');
        box.InsertItem(new VNX::ListItemString(text.data()), pos);
        break;
    }
    case 1:
        box.DeleteItem(in.Index());
        break;
    case 2:
        box.DeleteAllItems();
        break;
    case 3:
        box.Select(in.Index());
        break;
    case 4:
        box.Deselect(in.Index());
        break;
    case 5:
        box.SetCurrent(in.Index());
        break;
    case 6:
        box.Sort();
        break;
    case 7:
        list.MsgChar(keys[in.Byte() % (sizeof keys / sizeof keys[0])] * 256);
        break;
    case 8: {
        const int what = in.Byte();
        PointAt(box, in);
        if (what % 4 == 0)
            list.MsgLPress();
        else if (what % 4 == 1)
            list.MsgLRelease();
        else if (what % 4 == 2)
            list.MsgDClick();
        else
            list.MsgMouseMove(VNX::Point(0, 1));
        break;
    }
    case 9:
        list.MsgWheel(in.Byte() % 7 - 3);
        break;
    case 10:
        box.SetMultiSelect(!box.GetMultiSelect());
        break;
    case 11:
        box.SetTrackMouse(!box.GetTrackMouse());
        break;
    case 12:
        box.Shape(BOX_X, BOX_Y, BOX_W, in.Byte() % 130);
        box.UpdateChildGeometry();
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        std::abort();
    set_color_depth(32);
    VNX::theSkin = new VNX::Skin("default");
    VNX::theMouse = new VNX::Mouse;
    canvas = new VNX::Bitmap(BOX_W, 130);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VNX::Dialog root;
    VNX::ListBox box;
    root.Add(&box);
    box.Shape(BOX_X, BOX_Y, BOX_W, BOX_H);
    box.MsgInitSkin();
    Reader in(data, size);
    while (in.More()) {
        Step(box, in);
        Check(box);
        box.list->Draw(*canvas);
    }
    root.Remove(&box);
    return 0;
}
