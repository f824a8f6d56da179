// The file selector's work on texts, apart from its widgets: the filter
// string, the path box's path and the listing of one folder.
//
//   Filters ........ SplitFilters, FilterPatterns
//   Path ........... FolderPart, PathHoldsFileName, AppendToPath,
//                    RemoveLastComponent, SelectName, GoToParent,
//                    AbsolutePath, RealPath
//   Listing ........ ListingOptions, CollectListing, CompareFileItems
//
// Paths are UTF-8 text in which only '/' separates. The path box holds at
// most FILESEL_PATH_CHARS characters; every edit here that would pass that
// is refused and leaves the path as it was.
#ifndef VORNIX_WIDGETS_FILEPATH_H
#define VORNIX_WIDGETS_FILEPATH_H

#include "toolkit/platform/filesys.h"

#include <string>
#include <utility>
#include <vector>

namespace VNX {

// Characters the path box holds.
const int FILESEL_PATH_CHARS = 4096;
// Bytes of a filter string, of one of its entries or patterns that are
// looked at; the rest of a longer text is cut.
const int FILESEL_FILTER_BYTES = 4096;

// The entries of the filter combo box: filter split at each '|', each part
// as written (bytes that are not UTF-8 shown as U+FFFD); NULL gives
// "All files (*.*)".
std::vector<std::string> SplitFilters(const char* filter);
// The patterns of one entry: the text after its first '(' split at ';', a
// pattern ending in ')' without it; blanks are kept. No '(' means none.
std::vector<std::string> FilterPatterns(const std::string& entry);

// Characters of a UTF-8 text (bytes that start no character count as one).
size_t CharCount(const std::string& text);
// The folder of path: the text up to and including its last '/'; "" (the
// current folder) when it has none.
std::string FolderPart(const std::string& path);
// True when the path's last component is a name rather than a folder path
// ending in '/': the path is not empty and does not end in '/'.
bool PathHoldsFileName(const std::string& path);
// path + tail, unless that would pass FILESEL_PATH_CHARS characters; false
// (path unchanged) then.
bool AppendToPath(std::string& path, const std::string& tail);
// Drops the last component: the last character goes, then the name after the
// last '/', and a '/' ends what is left unless it is empty ("a/b/" and
// "a/b/c" both become "a/", "/" stays "/").
void RemoveLastComponent(std::string& path);
// Puts name in place of the last component when holdsFileName, else after
// the path, with a '/' between when needed; holdsFileName becomes true.
// False (nothing changed) when the result would not fit.
bool SelectName(std::string& path, bool& holdsFileName, const std::string& name);
// One folder up: the last component goes, a name first when holdsFileName.
void GoToParent(std::string& path, bool holdsFileName);
// path when it starts with '/', else folder + path (folder ends in '/');
// path unchanged when the result would not fit.
std::string AbsolutePath(const std::string& path, const std::string& folder);

// A path the selector wrote with the shown form of a name that is not
// valid UTF-8, and the path with the name's real bytes.
typedef std::vector<std::pair<std::string, std::string>> RealNames;
// The path to open for text: text itself, or, when a recorded shown path is
// text or a folder of it (the longest such), its real path with the rest of
// text after it.
std::string RealPath(const std::string& text, const RealNames& names);

// The path box's text as the selector last left it, with what the text
// does not show: whether its last component is a name (a typed one counts
// too), and the real bytes of the names shown with U+FFFD. Every operation
// first takes the box's text as it is now: a text the user changed by typing
// decides the flag itself.
class SelectorPath
{
public:
    std::string text;
    bool holdsFileName = false;
    RealNames realNames;

    // The path box's text now; when it differs from text, the user typed it,
    // and the flag follows it (PathHoldsFileName).
    void Sync(const std::string& boxText);
    // The entry's name in place of the last component (SelectName), and a
    // '/' after a folder that fits; false when it would not fit.
    bool Select(const FileInfo& entry);
    // One folder up (GoToParent); the flag ends cleared.
    void Up();
    // A '/' after the text unless it ends in one; false when it would not
    // fit.
    bool EndWithSeparator();
    // The path to open for the text.
    std::string Real() const { return RealPath(text, realNames); }
};

struct ListingOptions
{
    bool directories = true;
    bool hidden = false;
    bool readOnly = false;
    // Patterns of the selected filter entry, in order.
    std::vector<std::string> patterns;
};

// The entries of folder to list, sorted with CompareFileItems: its folders
// (when options.directories) and, for each pattern in order, the files that
// match it (a file matching two patterns is there twice). Hidden entries
// only when options.hidden; files the user may not write only when
// options.readOnly; ".." with the folders whenever the folder has one (also
// when it cannot be read); "." never. result (may be NULL) gets how much of
// the folder was read (FileSystem::List).
std::vector<FileInfo> CollectListing(FileSystem& fs, const std::string& folder,
                                     const ListingOptions& options,
                                     ListingResult* result = nullptr);
// Folders before files, then by name without regard to ASCII case, then by
// the names' bytes, so equal names in another case keep one order.
bool CompareFileItems(const FileInfo& a, const FileInfo& b);

} // namespace VNX

#endif
