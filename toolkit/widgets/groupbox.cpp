// GroupBox: a frame panel covering the box and a title label on its upper
// edge, placed by the skin's box offset and alignment.
#include "toolkit/widgets/panel.h"

#include "toolkit/core/skin.h"

namespace VNX {

GroupBox::GroupBox()
{
    Add(&frame);
    Add(&title);
    ClearFlag(WidgetFlag::FocusScope);
}

// The members go title first, then the frame; the dialog part deletes no
// child.
GroupBox::~GroupBox() {}

void GroupBox::SetTitle(const char* text)
{
    title.SetText(text);
    UpdateChildGeometry();
}

const char* GroupBox::GetTitle()
{
    return title.GetText();
}

void GroupBox::SetBitmap(int bitmapIndex)
{
    Widget::SetBitmap(bitmapIndex);
    frame.SetBitmap(bitmapIndex);
}

void GroupBox::MsgInitSkin()
{
    // The children take their own set-up first; what follows overrides it.
    Dialog::MsgInitSkin();
    Skin* s = GetSkin();
    if (!s)
        return;
    frame.SetBitmap(BOX);
    // Unlike the usual take-if-unset rule, the box style replaces whatever
    // the title had.
    for (int k = 0; k < STATE_COUNT; ++k) {
        title.SetFontColor(s->styleColor[STYLE_BOX][k], s->styleShadow[STYLE_BOX][k], k);
        title.SetFontIndex(s->styleFont[STYLE_BOX][k], k);
    }
    // The title's background hides the frame line behind it.
    title.SetTextBackground(s->boxBackColor);
    title.SetAlignment(s->boxAlignment);
}

void GroupBox::UpdateChildGeometry()
{
    frame.Resize(W(), H());
    Skin* s = GetSkin();
    if (s) {
        const int ox = s->boxOffset.x, oy = s->boxOffset.y, tw = title.W();
        int x = 0, y = 0;
        switch (s->boxAlignment) {
        case ALIGN_LEFT:
            x = ox;
            y = oy;
            break;
        case ALIGN_RIGHT:
            x = W() - ox - tw;
            y = oy;
            break;
        case ALIGN_CENTRE:
            x = (W() - tw) / 2 + ox;
            y = oy;
            break;
        default:
            break;
        }
        title.Place(x < 0 ? 0 : x, y < 0 ? 0 : y);
    }
    Dialog::UpdateChildGeometry();
}

} // namespace VNX
