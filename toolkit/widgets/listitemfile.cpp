// ListItemFile: one entry of the file selector's list, with a folder or a
// file icon before its name (see fileselect.h).
#include "toolkit/widgets/fileselect.h"

#include "toolkit/core/color.h"
#include "toolkit/core/font.h"
#include "toolkit/widgets/listview.h"

#include <allegro.h>

namespace VNX {

namespace {

const int ICON_H = 14;
// The icons reach x 17, so names start three clear columns after them; entries without an icon use
// the same x and stay aligned.
const int NAME_X = 21;

void FolderIcon(BITMAP* b, int y0)
{
    // Corner points as x, y pairs. The lighter tab lies inside this one, leaving a darker rim, and
    // the body drawn afterwards covers the lower part of both.
    const int shade[8] = {6, y0 + 1, 11, y0 + 1, 15, y0 + 5, 3, y0 + 5};
    const int light[8] = {7, y0 + 2, 10, y0 + 2, 14, y0 + 4, 4, y0 + 4};
    polygon(b, 4, shade, Color(110, 105, 80).value);
    polygon(b, 4, light, Color(240, 230, 120).value);
    rectfill(b, 4, y0 + 3, 17, y0 + 12, Color(240, 230, 120).value);
    rect(b, 4, y0 + 3, 17, y0 + 12, Color(96, 88, 64).value);
}

void FileIcon(BITMAP* b, int y0)
{
    rectfill(b, 6, y0 + 1, 15, y0 + 12, Color::white.value);
    rect(b, 6, y0 + 1, 15, y0 + 12, Color::black.value);
}

} // namespace

ListItemFile::ListItemFile(const FileInfo& info) : ListItemString(), fileInfo(info)
{
    // Borrowed from this entry's own record, so changing fileInfo.shown later could leave the
    // pointer dangling.
    text = const_cast<char*>(fileInfo.shown.c_str());
}

ListItemFile::~ListItemFile()
{
    // The text is the record's, not a copy of the base's own.
    text = nullptr;
}

void ListItemFile::Draw(Bitmap& canvas, Bitmap& listBitmap, int state)
{
    // The base's frame only: ListItemString::Draw would also put the name at x 3, under the icon.
    ListItem::Draw(canvas, listBitmap, state);
    BITMAP* b = canvas;
    if (fileInfo.shown.empty() || !b)
        return;
    if (!IsSelfName(fileInfo.name) && !IsParentName(fileInfo.name)) {
        // At the default height of 12 this gives -1, and the icon's rows y0 + 1 to y0 + 12 fill 0
        // to 11 exactly.
        const int y0 = (Height() - ICON_H) / 2;
        if (fileInfo.attrib & FILE_ATTR_DIREC)
            FolderIcon(b, y0);
        else
            FileIcon(b, y0);
    }
    Dialog* box = parent ? parent->GetParent() : nullptr;
    if (!box)
        return;
    const int s = ListItemTextState(state);
    Font* font = box->GetFont(s);
    if (!font)
        return;
    const int y = (Height() - font->TextHeight()) / 2;
    font->TextoutShadow(canvas, fileInfo.shown.c_str(), NAME_X, y, box->GetFontColor(s).value,
                        box->GetShadowColor(s).value, -1, ALIGN_LEFT);
}

} // namespace VNX
