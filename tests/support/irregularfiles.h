// Files that are not regular files, made in a scratch folder (never in
// /dev): what a reader or the safe writer must refuse, and the text it
// names each by.
#ifndef CARSETUP_TESTS_SUPPORT_IRREGULARFILES_H
#define CARSETUP_TESTS_SUPPORT_IRREGULARFILES_H
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

struct SpecialFile
{
    const char* kind;
    // What the program says about a file of this kind.
    const char* text;
};

// A device node like /dev/zero, which reads without end.
inline bool MakeZeroDevice(const std::string& path)
{
    return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
}

// A Unix socket's file, on which open fails (ENXIO) instead of opening
// something that is no regular file.
inline bool MakeSocket(const std::string& path)
{
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    int s = socket(AF_UNIX, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    bool made = bind(s, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    close(s);
    return made;
}

inline const std::vector<SpecialFile>& SpecialFiles()
{
    static const std::vector<SpecialFile> kinds = {
        {"fifo", "is a FIFO"},
        {"device", "is a device"},
        {"link to a device", "is a device"},
        {"link to a FIFO", "is a FIFO"},
        {"dangling link", "is a dangling link"},
        {"link loop", "is a link loop"},
        {"folder", "is a folder"},
        {"socket", "is a socket"},
    };
    return kinds;
}

// Makes a file of that kind at path (helpers beside it in the same
// folder); false when this system does not allow it (mknod without the
// right to make devices).
inline bool MakeSpecialFile(const std::string& path, const std::string& kind)
{
    const std::string folder = path.substr(0, path.rfind('/'));
    if (kind == "fifo")
        return mkfifo(path.c_str(), 0644) == 0;
    if (kind == "device")
        return MakeZeroDevice(path);
    if (kind == "link to a device")
        return MakeZeroDevice(folder + "/zero") && symlink("zero", path.c_str()) == 0;
    if (kind == "link to a FIFO")
        return mkfifo((folder + "/pipe").c_str(), 0644) == 0 && symlink("pipe", path.c_str()) == 0;
    if (kind == "dangling link")
        return symlink("nowhere", path.c_str()) == 0;
    if (kind == "link loop") {
        const std::string other = path + ".other";
        return symlink(other.c_str(), path.c_str()) == 0 &&
               symlink(path.c_str(), other.c_str()) == 0;
    }
    if (kind == "folder")
        return mkdir(path.c_str(), 0755) == 0;
    if (kind == "socket")
        return MakeSocket(path);
    return false;
}

#endif
