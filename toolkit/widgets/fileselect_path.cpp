// FileSelect: what the list, the path box and the folders list do to the
// path (see fileselect.h).
#include "toolkit/widgets/fileselect.h"

namespace VNX {

void FileSelect::SelectListItem()
{
    if (listingInProgress)
        return;
    auto* item = dynamic_cast<ListItemFile*>(fileList.GetItem(fileList.GetSelectedIndex()));
    if (!item)
        return;
    SyncPath();
    const FileInfo& entry = item->fileInfo;
    // A name that does not fit the box leaves the path as it was.
    if (!IsSelfName(entry.name) && !IsParentName(entry.name))
        path.Select(entry);
    ShowPath();
}

void FileSelect::OpenListItem(int index)
{
    auto* item = dynamic_cast<ListItemFile*>(fileList.GetItem(index));
    if (!item || IsSelfName(item->fileInfo.name))
        return;
    SyncPath();
    const FileInfo& entry = item->fileInfo;
    if (IsParentName(entry.name)) {
        path.Up();
        ShowPath();
        ListDirectory();
        return;
    }
    // The activated entry, also when it was current already (a press on the
    // current entry reports no move, so its name may not be in the path).
    if (!path.Select(entry))
        return;
    switch (GetFileSystem().Lookup(WithoutTrailingSeparators(path.onDisk))) {
    case PathKind::Folder:
        if (OpenFolder())
            return;
        break;
    case PathKind::File:
    case PathKind::NotFound:
        ShowPath();
        Accept();
        return;
    case PathKind::Failed:
        // A link loop, an entry that cannot be looked up: no file to choose.
        break;
    }
    ShowPath();
}

void FileSelect::AcceptEditPath()
{
    SyncPath();
    if (path.text.empty())
        return;
    const std::string bare = WithoutTrailingSeparators(path.onDisk);
    switch (GetFileSystem().Lookup(bare)) {
    case PathKind::Folder:
        path.Assign(bare);
        OpenFolder();
        return;
    case PathKind::File:
    case PathKind::NotFound:
        // A path ending in '/' names a folder to be, not a file.
        if (path.text.back() == '/')
            return;
        pathBox.MsgLostMouse();
        path.holdsFileName = false;
        Accept();
        return;
    case PathKind::Failed:
        // Not readable, a link loop, a file used as a folder: no file to
        // choose, the selector stays open.
        return;
    }
}

bool FileSelect::OpenFolder()
{
    if (!path.EndWithSeparator())
        return false;
    path.holdsFileName = false;
    ShowPath();
    ListDirectory();
    return true;
}

void FileSelect::SelectDrive()
{
    const int i = driveList.GetSelectedIndex();
    if (i < 0 || static_cast<size_t>(i) >= driveRoots.size())
        return;
    path.Assign(driveRoots[static_cast<size_t>(i)]);
    path.holdsFileName = false;
    ShowPath();
    ListDirectory();
}

void FileSelect::GoUp()
{
    SyncPath();
    std::string up = path.onDisk;
    RemoveLastComponent(up);
    path.Assign(up);
    path.holdsFileName = false;
    ShowPath();
}

} // namespace VNX
