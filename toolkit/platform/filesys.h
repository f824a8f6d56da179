// The folders and files the file selector shows, read from this platform
// behind one small interface (FileSystem) so that tests can put in answers
// that root cannot get from the disk (a file the user may not write).
//
//   FileInfo ........ one entry: its real name, the name as shown, Allegro's
//                     attribute bits, time and size
//   ListingResult ... how much of a folder a listing read
//   FileSystem ...... listing a folder, looking up one exact path, whether
//                     the user may write a path, the current folder and the
//                     folders a user starts from
//   PatternMatches .. a file-name pattern against one name
//   Names ........... "." and "..", a path without its trailing '/'s,
//                     ValidUtf8
//
// Why not Allegro's file search: al_findfirst treats '*' and '?' in a looked
// up name as patterns (a lookup of "w/*" answers with another entry), marks
// "." hidden and returns names that are not valid UTF-8 with the bad bytes
// replaced, so a chosen name could open another file. Here a listing reads
// the folder with opendir/readdir and a lookup stats the exact path.
//
// On this platform only '/' separates ('\' and ':' are characters of a
// name), a name starting with "." is hidden, and "read only" means the user
// may not write the entry. Allegro's FA_SYSTEM and FA_ARCH have no meaning
// here and are never set.
#ifndef VORNIX_PLATFORM_FILESYS_H
#define VORNIX_PLATFORM_FILESYS_H

#include <ctime>
#include <dirent.h>
#include <string>
#include <vector>

namespace VNX {

// Allegro's attribute bits (allegro.h has them as FA_*).
const int FILE_ATTR_RDONLY = 0x01;
const int FILE_ATTR_HIDDEN = 0x02;
const int FILE_ATTR_SYSTEM = 0x04;
const int FILE_ATTR_DIREC = 0x10;
const int FILE_ATTR_ARCH = 0x20;

// Longest name a record holds, in bytes; readdir never gives more than 255
// here.
const int FILE_NAME_MAX = 512;

struct FileInfo
{
    // The bytes the folder holds: what is opened.
    std::string name;
    // name as valid UTF-8, each byte that cannot start or continue a
    // character replaced by U+FFFD: what is drawn and put into the path box.
    std::string shown;
    int attrib = 0;
    time_t time = 0;
    long long size = 0;
};

// What a lookup of one exact path found.
enum class PathKind { Folder, File, NotFound, Failed };

// How much of a folder a listing read: all of it, nothing (the folder could
// not be opened) or the entries before a read that failed.
enum class ListingRead { Whole, NotOpened, Cut };

struct ListingResult
{
    ListingRead read = ListingRead::Whole;
    // errno of the call that failed; 0 when Whole.
    int error = 0;
};

class FileSystem
{
public:
    virtual ~FileSystem() = default;

    // Every entry of folder but "." (".." only when folder is not the root
    // "/"), in the order the folder gives them; "" is the current folder.
    // ".." is given even when the folder cannot be opened, so the user can
    // always go back. A read that fails part way leaves in out what was
    // read before it. An entry that cannot be stat'ed (a dangling link, a
    // link loop) is listed as a file of its own link.
    virtual ListingResult List(const std::string& folder, std::vector<FileInfo>& out);
    // What path names, following links; info (may be NULL) gets the entry
    // when found. error (may be NULL) gets errno when not Folder or File.
    virtual PathKind Lookup(const std::string& path, FileInfo* info = nullptr,
                            int* error = nullptr);
    // False when the user may not write path (FILE_ATTR_RDONLY). Root may
    // write everything, so tests answer this themselves.
    virtual bool Writable(const std::string& path);
    // The current folder with a '/' at its end; "/" when it cannot be read.
    virtual std::string CurrentFolder();
    // Where a user starts from: "/" and the home folder (with '/' at the
    // end), the home folder only when it exists and is not "/".
    virtual std::vector<std::string> Roots();

protected:
    // The next entry of an open folder, as readdir gives it: NULL at the
    // end and on a failure, errno set only on a failure. Tests make a read
    // fail part way here.
    virtual struct dirent* ReadEntry(DIR* folder);
    // The attribute bits and the rest of info from a stat of path (info's
    // name is set by the caller); false when the stat failed.
    bool StatEntry(const std::string& path, FileInfo& info, int* error);
};

// The file system in use: this platform's unless SetFileSystem gave another.
FileSystem& GetFileSystem();
// fs is not owned and must outlive its use; NULL restores the platform's.
// Returns the one in use until now.
FileSystem* SetFileSystem(FileSystem* fs);

// True when name matches pattern ('*', '?' and [...] as in the shell),
// without regard to ASCII case, so "RACE.SETUP" matches "*.setup". '\' is a
// character of a name, not an escape. "*.*", which on the platform the
// selector was first written for matches every name, matches every name
// here too, also one without a dot.
bool PatternMatches(const std::string& pattern, const std::string& name);

// The names a folder lists for itself and for its parent.
bool IsSelfName(const std::string& name);
bool IsParentName(const std::string& name);

// path without the '/'s at its end; "/" (and "") stay as they are.
std::string WithoutTrailingSeparators(const std::string& path);

// text with every byte that is not part of a valid UTF-8 character (also
// overlong forms, surrogates and codes past U+10FFFF) replaced by U+FFFD.
std::string ValidUtf8(const std::string& text);
// The length of the valid UTF-8 character at text[i] (1 to 4), 0 when none
// starts there (a byte that starts none, an overlong form, a surrogate, a
// code past U+10FFFF, a cut sequence); its code point into *code when given.
size_t Utf8CharAt(const std::string& text, size_t i, char32_t* code = nullptr);

} // namespace VNX

#endif
