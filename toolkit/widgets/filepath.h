// The file selector's work on texts, apart from its widgets: the filter
// string, the path box's path and the listing of one folder.
//
//   Filters ........ SplitFilters, FilterPatterns
//   Path ........... FolderPart, PathHoldsFileName, AppendToPath,
//                    RemoveLastComponent, SelectName, GoToParent,
//                    AbsolutePath, SelectorPath
//   Listing ........ ListingOptions, CollectListing, CompareFileItems
//
// Paths are text in which only '/' separates. The path box holds at most
// FILESEL_PATH_CHARS characters; every edit here that would pass that is
// refused and leaves the path as it was.
#ifndef VORNIX_WIDGETS_FILEPATH_H
#define VORNIX_WIDGETS_FILEPATH_H

#include "toolkit/platform/filesys.h"

#include <string>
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

// The path box's text as the selector last left or read it, with what the
// text does not show: the path it stands for, by the bytes the file system
// names it with, and whether its last component is a name (a typed one
// counts too). Every operation first takes the box's text as it is now
// (Sync).
//
// A name that is not valid UTF-8 shows in text with U+FFFD, so two names
// may show alike; onDisk keeps the bytes of the very entry the selector put
// there, and text is always ValidUtf8(onDisk).
class SelectorPath
{
public:
    std::string text;
    std::string onDisk;
    bool holdsFileName = false;

    // onDisk becomes path and text its shown form; the flag stays.
    void Assign(const std::string& path);
    // The path box's text now. When it differs from text, the user typed
    // it: the path is the text's own bytes, but for its leading folders
    // that text showed alike in the same places, which keep their bytes (a
    // name typed after a folder shown with U+FFFD goes into that folder).
    // The flag follows the text (PathHoldsFileName).
    void Sync(const std::string& boxText);
    // The entry's name in place of the last component (SelectName), and a
    // '/' after a folder that fits; false when it would not fit.
    bool Select(const FileInfo& entry);
    // One folder up (GoToParent); the flag ends cleared.
    void Up();
    // A '/' after the path unless it ends in one; false when it would not
    // fit.
    bool EndWithSeparator();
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
