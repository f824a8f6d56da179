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
    const PathKind kind = GetFileSystem().Lookup(WithoutTrailingSeparators(path.onDisk));
    if (kind == PathKind::Folder && OpenFolder())
        return;
    ShowPath();
    // Also an entry that cannot be looked up (a link loop) is chosen: what
    // opens it names the reason. A folder whose '/' does not fit is not.
    if (kind != PathKind::Folder)
        Accept();
}

void FileSelect::AcceptEditPath()
{
    SyncPath();
    if (path.text.empty())
        return;
    const std::string bare = WithoutTrailingSeparators(path.onDisk);
    if (GetFileSystem().Lookup(bare) == PathKind::Folder) {
        path.Assign(bare);
        OpenFolder();
        return;
    }
    // Anything else is accepted as OK accepts it, also a path that cannot
    // be looked up (a link loop, a file used as a folder): what opens it
    // names the reason.
    pathBox.MsgLostMouse();
    path.holdsFileName = false;
    Accept();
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
