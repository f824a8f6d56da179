// Folders and files of this platform for the file selector (see filesys.h).
#include "toolkit/platform/filesys.h"
#include "toolkit/platform/seam.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VNX {

namespace {

const char* const SELF = ".";
const char* const PARENT = "..";
const char* const ALL_FILES_PATTERN = "*.*";
const char32_t REPLACEMENT = 0xfffd;

FileSystem platform;
Seam<FileSystem> current(platform);

// An empty folder stands for the current one, so the name stays relative. A folder that already
// ends in '/' gets no second one: "/" and "usr" give "/usr".
std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Compares device and inode instead of text, so "//", "/.." or a link to the root count as the
// root too. When either stat fails the answer is false, and List then still offers "..".
bool IsRoot(const std::string& folder)
{
    struct stat a, b;
    if (stat(folder.empty() ? "." : folder.c_str(), &a) != 0 || stat("/", &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        // U+FFFD takes this branch: 0xe0 | 0xf, 0x80 | 0x3f and 0x80 | 0x3d give the bytes EF BF
        // BD.
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

} // namespace

// i must lie inside s. codePoint is written only on success, so a caller's value survives a 0.
size_t Utf8CharAt(const std::string& s, size_t i, char32_t* codePoint)
{
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n;
    // min is the smallest code that needs n bytes. C0 AF decodes to 0x2f, below the 0x80 of a
    // two-byte form, and is refused as overlong after the loop.
    char32_t code, min;
    if (c < 0x80) {
        if (codePoint)
            *codePoint = c;
        return 1;
    }
    if ((c & 0xe0) == 0xc0) {
        n = 2, code = c & 0x1f, min = 0x80;
    } else if ((c & 0xf0) == 0xe0) {
        n = 3, code = c & 0x0f, min = 0x800;
    } else if ((c & 0xf8) == 0xf0) {
        n = 4, code = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (s.size() - i < n)
        return 0;
    for (size_t k = 1; k < n; ++k) {
        const unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xc0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20ac.
        code = (code << 6) | (d & 0x3f);
    }
    if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return 0;
    if (codePoint)
        *codePoint = code;
    return n;
}

std::string ValidUtf8(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = Utf8CharAt(text, i);
        if (n == 0) {
            AppendUtf8(out, REPLACEMENT);
            // Only one byte is skipped, so a good character right after a broken sequence is kept:
            // E2 82 'A' becomes two U+FFFD and then 'A'.
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

bool PatternMatches(const std::string& pattern, const std::string& name)
{
    if (pattern == ALL_FILES_PATTERN)
        return true;
    // Without FNM_PERIOD a leading '.' is matched by '*' like any other character, so hidden names
    // are not filtered out here.
    return fnmatch(pattern.c_str(), name.c_str(), FNM_NOESCAPE | FNM_CASEFOLD) == 0;
}

bool IsSelfName(const std::string& name)
{
    return name == SELF;
}

bool IsParentName(const std::string& name)
{
    return name == PARENT;
}

std::string WithoutTrailingSeparators(const std::string& path)
{
    size_t end = path.size();
    // Stopping at one character keeps the root: "///" becomes "/", while "a//" becomes "a".
    while (end > 1 && path[end - 1] == '/')
        --end;
    return path.substr(0, end);
}

bool FileSystem::StatEntry(const std::string& path, FileInfo& info, int* error)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        if (error)
            *error = errno;
        return false;
    }
    // Assigned, not or'ed, so earlier bits are lost: callers add FILE_ATTR_HIDDEN after this call.
    // A failed stat returns before info is touched.
    info.attrib = S_ISDIR(st.st_mode) ? FILE_ATTR_DIREC : 0;
    // Writable is virtual, so an override also decides the read-only bit in List and Lookup.
    if (!Writable(path))
        info.attrib |= FILE_ATTR_RDONLY;
    info.time = st.st_mtime;
    info.size = static_cast<long long>(st.st_size);
    return true;
}

struct dirent* FileSystem::ReadEntry(DIR* folder)
{
    return readdir(folder);
}

ListingResult FileSystem::List(const std::string& folder, std::vector<FileInfo>& out)
{
    out.clear();
    if (!IsRoot(folder)) {
        FileInfo up;
        up.name = up.shown = PARENT;
        up.attrib = FILE_ATTR_DIREC;
        StatEntry(Join(folder, PARENT), up, nullptr);
        // Whatever the stat said, ".." stays the way back.
        up.attrib = (up.attrib & ~FILE_ATTR_RDONLY) | FILE_ATTR_DIREC;
        out.push_back(up);
    }
    ListingResult result;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) {
        result.read = ListingRead::NotOpened;
        // EIO stands in for an errno of 0, so NotOpened always comes with an error code.
        result.error = errno ? errno : EIO;
        return result;
    }
    for (;;) {
        // readdir leaves errno alone at the end of the folder, and the stats
        // of the last entry may have set it: cleared before every read, it
        // tells a failed read from the end.
        errno = 0;
        struct dirent* e = ReadEntry(dir);
        if (!e) {
            if (errno) {
                result.read = ListingRead::Cut;
                result.error = errno;
            }
            break;
        }
        const std::string name = e->d_name;
        if (IsSelfName(name) || IsParentName(name) ||
            name.size() > static_cast<size_t>(FILE_NAME_MAX))
            continue;
        FileInfo info;
        info.name = name;
        info.shown = ValidUtf8(name);
        // The path is built from the raw bytes, not from shown, whose replaced bytes would name
        // another file.
        const std::string path = Join(folder, name);
        if (!StatEntry(path, info, nullptr)) {
            // A dangling link or a link loop: shown as what it is itself.
            struct stat st;
            info.attrib = 0;
            // If lstat fails too, for instance because the entry has just been removed, it is
            // still listed, with time and size 0.
            if (lstat(path.c_str(), &st) == 0) {
                info.time = st.st_mtime;
                info.size = static_cast<long long>(st.st_size);
            }
        }
        if (name[0] == '.')
            info.attrib |= FILE_ATTR_HIDDEN;
        out.push_back(info);
    }
    // The read error is already in result, so closedir may change errno.
    closedir(dir);
    return result;
}

PathKind FileSystem::Lookup(const std::string& path, FileInfo* info, int* error)
{
    FileInfo found;
    int err = 0;
    // An empty path is not found here, whereas List takes it as the current folder.
    if (path.empty() || !StatEntry(path, found, &err)) {
        if (error)
            *error = path.empty() ? ENOENT : err;
        // Only ENOENT means not found; other errors, such as EACCES for a folder that may not be
        // searched, give Failed.
        return path.empty() || err == ENOENT ? PathKind::NotFound : PathKind::Failed;
    }
    const std::string bare = WithoutTrailingSeparators(path);
    const size_t cut = bare.find_last_of('/');
    // "/usr/share/" is bared to "/usr/share" and named "share". "/" is kept whole, since cutting
    // after its slash would leave an empty name.
    found.name = cut == std::string::npos || bare == "/" ? bare : bare.substr(cut + 1);
    found.shown = ValidUtf8(found.name);
    if (!found.name.empty() && found.name[0] == '.')
        found.attrib |= FILE_ATTR_HIDDEN;
    if (info)
        *info = found;
    return found.attrib & FILE_ATTR_DIREC ? PathKind::Folder : PathKind::File;
}

bool FileSystem::Writable(const std::string& path)
{
    return access(path.c_str(), W_OK) == 0;
}

std::string FileSystem::CurrentFolder()
{
    std::vector<char> buf(4096);
    while (!getcwd(buf.data(), buf.size())) {
        // Only ERANGE, a buffer too small, is worth another try. The size doubles from 4096, and
        // 131072 bytes is the last one tried.
        if (errno != ERANGE || buf.size() > 65536)
            return "/";
        buf.resize(buf.size() * 2);
    }
    std::string cwd = buf.data();
    if (cwd.empty() || cwd.back() != '/')
        cwd += '/';
    return cwd;
}

std::vector<std::string> FileSystem::Roots()
{
    std::vector<std::string> roots{"/"};
    const char* home = std::getenv("HOME");
    struct stat st;
    // The tests run left to right, so stat sees only an absolute, non-null path. IsRoot keeps a
    // home that is the root from being listed twice.
    if (home && *home == '/' && stat(home, &st) == 0 && S_ISDIR(st.st_mode) && !IsRoot(home)) {
        std::string h = home;
        if (h.back() != '/')
            h += '/';
        roots.push_back(h);
    }
    return roots;
}

FileSystem& GetFileSystem()
{
    return current.Get();
}

FileSystem* SetFileSystem(FileSystem* fs)
{
    return current.Set(fs);
}

} // namespace VNX
