// The file selector's filter, path and listing functions (see filepath.h).
#include "toolkit/widgets/filepath.h"

#include <algorithm>

namespace VNX {

namespace {

// Through FilterPatterns this yields the single pattern "*.*".
const char* const DEFAULT_FILTER = "All files (*.*)";

// The cut counts bytes, so it can fall inside a multi-byte character; SplitFilters passes its
// pieces through ValidUtf8 afterwards.
std::string Bounded(const std::string& text)
{
    return text.size() > static_cast<size_t>(FILESEL_FILTER_BYTES)
               ? text.substr(0, FILESEL_FILTER_BYTES)
               : text;
}

// Changes only A to Z, so the bytes of multi-byte UTF-8 characters pass unaltered, whatever the
// locale.
char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

int CompareIgnoringCase(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Compared unsigned, so bytes above 127 sort after ASCII even where char is signed.
        const unsigned char x = static_cast<unsigned char>(AsciiLower(a[i]));
        const unsigned char y = static_cast<unsigned char>(AsciiLower(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With one name a prefix of the other, the shorter comes first: "ab" before "ABC".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// What the path box shows of path fits in it.
bool FitsTheBox(const std::string& path)
{
    // Counted on the shown form, because a stray continuation byte adds nothing to CharCount while
    // the U+FFFD shown for it adds one.
    return CharCount(ValidUtf8(path)) <= static_cast<size_t>(FILESEL_PATH_CHARS);
}

} // namespace

std::vector<std::string> SplitFilters(const char* filter)
{
    if (!filter)
        return {DEFAULT_FILTER};
    const std::string text = Bounded(filter);
    std::vector<std::string> entries;
    size_t start = 0;
    for (;;) {
        const size_t bar = text.find('|', start);
        // Empty parts are kept: "a||b" gives three entries and "" gives one, so the result is
        // never empty.
        entries.push_back(
            ValidUtf8(text.substr(start, bar == std::string::npos ? bar : bar - start)));
        if (bar == std::string::npos)
            return entries;
        start = bar + 1;
    }
}

std::vector<std::string> FilterPatterns(const std::string& entry)
{
    const std::string text = Bounded(entry);
    std::vector<std::string> patterns;
    const size_t open = text.find('(');
    if (open == std::string::npos)
        return patterns;
    size_t start = open + 1;
    for (;;) {
        const size_t semi = text.find(';', start);
        std::string p = text.substr(start, semi == std::string::npos ? semi : semi - start);
        // Only a ')' at the very end of a pattern goes: "C (*.c;*.h)" gives "*.c" and "*.h", but
        // "(*.c) x" gives "*.c) x".
        if (!p.empty() && p.back() == ')')
            p.pop_back();
        patterns.push_back(p);
        if (semi == std::string::npos)
            return patterns;
        start = semi + 1;
    }
}

size_t CharCount(const std::string& text)
{
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts each character once,
    // by its first byte.
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80)
            ++n;
    return n;
}

std::string FolderPart(const std::string& path)
{
    const size_t cut = path.rfind('/');
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

bool PathHoldsFileName(const std::string& path)
{
    return !path.empty() && path.back() != '/';
}

bool AppendToPath(std::string& path, const std::string& tail)
{
    if (CharCount(path) + CharCount(tail) > static_cast<size_t>(FILESEL_PATH_CHARS))
        return false;
    path += tail;
    return true;
}

void RemoveLastComponent(std::string& path)
{
    // Without this the root would become "", which means the current folder.
    if (path == "/")
        return;
    // Dropping one character first keeps a closing '/' from being found as the last separator:
    // "a/b/" turns into "a/b", then "a/".
    if (!path.empty())
        path.pop_back();
    path = FolderPart(path);
}

bool SelectName(std::string& path, bool& holdsFileName, const std::string& name)
{
    // Edited as a copy, since the second append can fail after the component was removed and the
    // '/' added.
    std::string next = path;
    if (holdsFileName)
        RemoveLastComponent(next);
    // An empty path gets no '/', which would make the name absolute. With the flag off, "a/b" and
    // "c" give "a/b/c"; with it on, "a/c".
    if (PathHoldsFileName(next) && !AppendToPath(next, "/"))
        return false;
    if (!AppendToPath(next, name))
        return false;
    path = next;
    holdsFileName = true;
    return true;
}

void GoToParent(std::string& path, bool holdsFileName)
{
    // With the flag, "a/b/c" goes to "a/b/" here and to "a/" below.
    if (holdsFileName)
        RemoveLastComponent(path);
    RemoveLastComponent(path);
}

std::string AbsolutePath(const std::string& path, const std::string& folder)
{
    if (!path.empty() && path[0] == '/')
        return path;
    std::string out = folder;
    return AppendToPath(out, path) ? out : path;
}

void SelectorPath::Assign(const std::string& path)
{
    onDisk = path;
    text = ValidUtf8(path);
}

void SelectorPath::Sync(const std::string& boxText)
{
    // Unchanged text must leave everything alone: reading it anew would lose the real bytes and
    // reset a flag that Select set on a path ending in '/'.
    if (boxText == text)
        return;
    // Folder by folder from the start, while the box still shows each one
    // where text showed it.
    std::string kept;
    // Two positions, because the shown and the real folder can differ in length: one bad byte is
    // shown as the three bytes of U+FFFD.
    size_t at = 0, diskAt = 0;
    for (;;) {
        const size_t end = boxText.find('/', at);
        const size_t diskEnd = onDisk.find('/', diskAt);
        if (end == std::string::npos || diskEnd == std::string::npos)
            break;
        const size_t n = end + 1 - at;
        const std::string folder = onDisk.substr(diskAt, diskEnd + 1 - diskAt);
        // Earlier rounds matched text up to at, so at is never beyond its end, where compare would
        // throw.
        if (text.compare(at, n, boxText, at, n) != 0 || ValidUtf8(folder) != boxText.substr(at, n))
            break;
        kept += folder;
        at = end + 1;
        diskAt = diskEnd + 1;
    }
    // From the first difference on, the typed bytes count as they are.
    onDisk = kept + boxText.substr(at);
    text = boxText;
    holdsFileName = PathHoldsFileName(text);
}

bool SelectorPath::Select(const FileInfo& entry)
{
    std::string next = onDisk;
    bool holds = holdsFileName;
    if (!SelectName(next, holds, entry.name) || !FitsTheBox(next))
        return false;
    // A folder's name that no longer fits its '/' stays a name.
    if ((entry.attrib & FILE_ATTR_DIREC) && FitsTheBox(next + "/"))
        next += '/';
    Assign(next);
    // The flag stays true even after a folder's '/', so the next selection replaces that folder:
    // "a/b/" then "c" gives "a/c".
    holdsFileName = holds;
    return true;
}

void SelectorPath::Up()
{
    std::string next = onDisk;
    GoToParent(next, holdsFileName);
    Assign(next);
    holdsFileName = false;
}

bool SelectorPath::EndWithSeparator()
{
    // An empty path also ends here; adding '/' would turn the current folder into the root.
    if (!PathHoldsFileName(onDisk))
        return true;
    if (!FitsTheBox(onDisk + "/"))
        return false;
    Assign(onDisk + "/");
    return true;
}

bool CompareFileItems(const FileInfo& a, const FileInfo& b)
{
    const bool da = (a.attrib & FILE_ATTR_DIREC) != 0;
    const bool db = (b.attrib & FILE_ATTR_DIREC) != 0;
    if (da != db)
        return da;
    const int c = CompareIgnoringCase(a.name, b.name);
    if (c != 0)
        return c < 0;
    // Identical names compare false both ways, as sorting requires.
    return a.name < b.name;
}

std::vector<FileInfo> CollectListing(FileSystem& fs, const std::string& folder,
                                     const ListingOptions& options, ListingResult* result)
{
    std::vector<FileInfo> all;
    const ListingResult read = fs.List(folder, all);
    if (result)
        *result = read;
    std::vector<FileInfo> out;
    out.reserve(all.size());
    for (const FileInfo& f : all) {
        // ".." is exempt, so the way up stays listed even if it is marked hidden.
        const bool hidden = (f.attrib & FILE_ATTR_HIDDEN) && !IsParentName(f.name);
        if (hidden && !options.hidden)
            continue;
        // Folders skip the read-only test and the patterns, so an entry without patterns still
        // lists them.
        if (f.attrib & FILE_ATTR_DIREC) {
            if (options.directories)
                out.push_back(f);
            continue;
        }
        if ((f.attrib & FILE_ATTR_RDONLY) && !options.readOnly)
            continue;
        // No stop at the first match: with "*.c;*.*" a file "x.c" is added twice, and sorting puts
        // both copies side by side.
        for (const std::string& p : options.patterns)
            if (PatternMatches(Bounded(p), f.name))
                out.push_back(f);
    }
    std::stable_sort(out.begin(), out.end(), CompareFileItems);
    return out;
}

} // namespace VNX
