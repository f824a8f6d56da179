// FileSelect: construction, the filter and folder lists, the listing, the
// popup and the event table (see fileselect.h).
#include "toolkit/widgets/fileselect.h"

#include "toolkit/widgets/messagewindow.h"

#include <allegro.h>
#include <cstring>

namespace VNX {

namespace {

const char* const ALL_FILES = "All files (*.*)";
const char* const LISTING_CUT = "the folder could not be read whole: ";

// Shortcuts: Ctrl with the underlined letter.
const int KEY_CTRL_A = 1;
// A control code is the letter's place in the alphabet: C gives 3, O gives 15.
const int KEY_CTRL_C = 3;
const int KEY_CTRL_D = 4;
const int KEY_CTRL_H = 8;
const int KEY_CTRL_O = 15;
const int KEY_CTRL_R = 18;
const int KEY_CTRL_S = 19;

const int ROW_H = 22;
// The file list ends at 12 + 272 = 284; this column starts 8 further on and ends at 292 + 96 =
// 388, leaving the same margin of 12 as on the left.
const int SIDE_X = 292;
const int SIDE_W = 96;

void SetChecked(CheckBox& box, bool on)
{
    if (on)
        box.SetFlag(WidgetFlag::Selected);
    else
        box.ClearFlag(WidgetFlag::Selected);
}

} // namespace

bool FileSelect::listingInProgress = false;

// A list shorter than FILESEL_MEMBER_COUNT still compiles and ends in null pointers, which the
// constructor and destructor would hand to Add and Remove, so the count must change together with
// the list.
std::array<Widget*, FILESEL_MEMBER_COUNT> FileSelect::Members()
{
    return {&background,  &fileList,    &fileLabel,  &pathBox,      &maskLabel,
            &filterCombo, &driveList,   &archiveBox, &directoryBox, &hiddenBox,
            &systemBox,   &readOnlyBox, &okButton,   &cancelButton};
}

FileSelect::FileSelect(const char* titleText, const char* startPath, const char* filter,
                       int attributes)
{
    title.SetText(titleText ? titleText : "");
    ClearFlag(WidgetFlag::Resizable);
    GetClientArea()->Resize(FILESEL_CLIENT_W, FILESEL_CLIENT_H);
    Resize(FILESEL_CLIENT_W, FILESEL_CLIENT_H);

    okButton.Setup(SIDE_X, 240, SIDE_W, ROW_H, KEY_CTRL_O, WidgetFlag::Exit, "&OK");
    cancelButton.Setup(SIDE_X, 266, SIDE_W, ROW_H, KEY_CTRL_C, WidgetFlag::Exit, "&Cancel");
    archiveBox.Setup(SIDE_X, 122, SIDE_W, ROW_H, KEY_CTRL_A, 0, "&Archives");
    directoryBox.Setup(SIDE_X, 144, SIDE_W, ROW_H, KEY_CTRL_D, 0, "&Directories");
    hiddenBox.Setup(SIDE_X, 166, SIDE_W, ROW_H, KEY_CTRL_H, 0, "&Hidden");
    systemBox.Setup(SIDE_X, 188, SIDE_W, ROW_H, KEY_CTRL_S, 0, "&System");
    readOnlyBox.Setup(SIDE_X, 210, SIDE_W, ROW_H, KEY_CTRL_R, 0, "&Read only");

    FileSystem& fs = GetFileSystem();
    // A start path that is not UTF-8 (a name chosen here before) is shown
    // with U+FFFD and still means its own bytes.
    path.Assign(startPath && *startPath ? AbsolutePath(startPath, fs.CurrentFolder())
                                        : fs.CurrentFolder());
    path.holdsFileName = PathHoldsFileName(path.text);
    pathBox.Setup(52, 240, 232, ROW_H, 0, 0, path.text.c_str(), FILESEL_PATH_CHARS);
    // What the box could not hold of it is cut as if typed.
    SyncPath();
    driveList.Shape(SIDE_X, 12, SIDE_W, 102);
    fileList.Shape(12, 12, 272, 220);
    filterCombo.Setup(52, 266, 232, ROW_H, 0, 0, 0);
    fileLabel.ClearFlag(WidgetFlag::AutoSize);
    maskLabel.ClearFlag(WidgetFlag::AutoSize);
    fileLabel.Setup(12, 244, 40, ROW_H, 0, 0, "file:", ALIGN_CENTRE);
    maskLabel.Setup(12, 270, 40, ROW_H, 0, 0, "mask:", ALIGN_CENTRE);

    SetChecked(archiveBox, attributes & FILE_ATTR_ARCH);
    SetChecked(directoryBox, true);
    SetChecked(hiddenBox, attributes & FILE_ATTR_HIDDEN);
    SetChecked(systemBox, attributes & FILE_ATTR_SYSTEM);
    SetChecked(readOnlyBox, attributes & FILE_ATTR_RDONLY);
    // No archive bit and no system files on this platform.
    archiveBox.Disable();
    systemBox.Disable();

    for (Widget* w : Members())
        Add(w);

    SetFilters(filter);
    FillDriveList();
    ListDirectory();
}

// The members go in reverse order, and each one's destructor may redraw
// through its parent (a list box empties itself): taken out of the client
// area first, none of them meets a sibling that is gone already.
FileSelect::~FileSelect()
{
    const std::array<Widget*, FILESEL_MEMBER_COUNT> members = Members();
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        Remove(*it);
}

// Selects the first of the new entries. It does not call ListDirectory itself; the constructor
// does that afterwards.
void FileSelect::SetFilters(const char* filter)
{
    filterCombo.list.DeleteAllItems();
    for (const std::string& entry : SplitFilters(filter))
        filterCombo.list.InsertItem(new ListItemString(entry.c_str()), -1);
    filterCombo.list.Select(0);
}

void FileSelect::FillDriveList()
{
    driveList.DeleteAllItems();
    driveList.Disable();
    driveRoots = GetFileSystem().Roots();
    for (const std::string& root : driveRoots)
        driveList.InsertItem(new ListItemString(ValidUtf8(root).c_str()), -1);
    driveList.Enable();
}

// Built afresh from the widgets for each listing. The disabled archive and system boxes are not
// read.
ListingOptions FileSelect::Options() const
{
    ListingOptions o;
    o.directories = directoryBox.Selected();
    o.hidden = hiddenBox.Selected();
    o.readOnly = readOnlyBox.Selected();
    const ListItem* item = filterCombo.list.GetItem(filterCombo.list.GetSelectedIndex());
    const char* entry = item && item->GetText() ? item->GetText() : ALL_FILES;
    o.patterns = FilterPatterns(entry);
    return o;
}

void FileSelect::ListDirectory()
{
    listingInProgress = true;
    SyncPath();
    if (!path.onDisk.empty() && path.onDisk[0] != '/') {
        const std::string absolute = AbsolutePath(path.onDisk, GetFileSystem().CurrentFolder());
        if (absolute != path.onDisk) {
            path.Assign(absolute);
            ShowPath();
        }
    }
    ListingResult read;
    const std::vector<FileInfo> entries =
        CollectListing(GetFileSystem(), FolderPart(path.onDisk), Options(), &read);
    fileList.DeleteAllItems();
    // Straight into the list view, and the box laid out once: the box's own
    // insert lays it out after every item.
    ListView& view = *fileList.list;
    for (const FileInfo& f : entries)
        view.InsertItem(new ListItemFile(f), -1);
    fileList.Select(0);
    fileList.UpdateChildGeometry();
    fileList.Redraw();
    listingInProgress = false;
    if (read.read == ListingRead::Cut)
        Tell(LISTING_CUT + std::string(std::strerror(read.error)));
}

void FileSelect::SyncPath()
{
    const char* text = pathBox.GetText();
    path.Sync(text ? text : "");
}

void FileSelect::ShowPath()
{
    pathBox.SetText(path.text.c_str(), -1);
    // The cursor position counts characters, not bytes, and the two differ as soon as a name has a
    // letter beyond ASCII.
    pathBox.SetCursorPos(static_cast<int>(CharCount(path.text)));
    pathBox.Redraw();
}

void FileSelect::Accept()
{
    // Popup tests this flag after the window has closed, so it is set before Close().
    accepted = true;
    Close();
}

void FileSelect::Tell(const std::string& text)
{
    pendingMessage = text;
    if (TestFlag(WidgetFlag::InPopup))
        ShowPendingMessage();
}

void FileSelect::ShowPendingMessage()
{
    if (pendingMessage.empty())
        return;
    // Taken first: the message window runs the loop, which idles here again.
    const std::string text = pendingMessage;
    pendingMessage.clear();
    ShowMessage(this, title.GetText(), text.c_str());
}

void FileSelect::MsgIdle()
{
    Window::MsgIdle();
    if (TestFlag(WidgetFlag::InPopup))
        ShowPendingMessage();
}

const char* FileSelect::Popup(Dialog* parent, int x, int y)
{
    SetParent(parent);
    Centre();
    if (x != KEEP_POSITION)
        SetX(x);
    if (y != KEEP_POSITION)
        SetY(y);
    background.Shape(4, 4, GetClientArea()->W() - 8, GetClientArea()->H() - 8);
    SyncPath();
    // The folder the path lies in: the root with the longest match.
    const std::string absolute = AbsolutePath(path.onDisk, GetFileSystem().CurrentFolder());
    int best = -1;
    size_t bestLength = 0;
    for (size_t i = 0; i < driveRoots.size() && static_cast<int>(i) < driveList.Size(); ++i) {
        const std::string& r = driveRoots[i];
        if (absolute.compare(0, r.size(), r) == 0 && (best < 0 || r.size() > bestLength)) {
            best = static_cast<int>(i);
            bestLength = r.size();
        }
    }
    if (best >= 0)
        driveList.Select(best);
    accepted = false;
    Window::Popup(parent, x, y, &fileList);
    if (!accepted)
        return nullptr;
    SyncPath();
    result = path.onDisk;
    return result.c_str();
}

const char* FileSelect::PopupAt(Dialog* parent, const Point& p)
{
    return Popup(parent, p.x, p.y);
}

void FileSelect::HandleEvent(Widget* sender, int msg, int a, int b)
{
    // Set before the base class handles the event, so the flag already stands if that handling
    // closes the window.
    if (msg == MSG_ACTIVATE && sender == &okButton)
        accepted = true;
    Window::HandleEvent(sender, msg, a, b);
    if (!sender)
        return;
    // ListBox reports a move of its current row as MSG_SCROLL, so this is a changed selection and
    // not only a scrolled view.
    if (msg == MSG_SCROLL && sender == &fileList) {
        SelectListItem();
    } else if (msg == MSG_ACTIVATE) {
        // A changed box or filter needs nothing but a new listing, as Options() reads them all
        // again. For the file list, a is the index of the activated row. OK and Cancel match no
        // branch here.
        if (sender == &archiveBox || sender == &directoryBox || sender == &hiddenBox ||
            sender == &systemBox || sender == &readOnlyBox || sender == &filterCombo)
            ListDirectory();
        else if (sender == &fileList)
            OpenListItem(a);
        else if (sender == &pathBox)
            AcceptEditPath();
        else if (sender == &driveList)
            SelectDrive();
    }
}

} // namespace VNX
