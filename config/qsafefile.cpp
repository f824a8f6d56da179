#include "config/qsafefile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t DefaultMode()
{
    // The program is single-threaded, so reading the mask this way is safe.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

QSafeFile::QSafeFile(const char* path) : target(path ? path : "")
{
    if (target.empty()) {
        error = ENOENT;
        return;
    }
    struct stat st;
    bool exists = false;
    if (lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // Replace the file the link names, not the link.
        char real[PATH_MAX];
        if (realpath(target.c_str(), real))
            target = real;
    }
    if (stat(target.c_str(), &st) == 0)
        exists = true;

    std::vector<char> name(target.begin(), target.end());
    for (char c : std::string(".XXXXXX"))
        name.push_back(c);
    name.push_back('\0');
    fd = mkstemp(name.data());
    if (fd < 0) {
        error = errno;
        return;
    }
    tempPath = name.data();
    // mkstemp makes the file private; the new file gets the old one's
    // permissions and owner (or the usual ones), best effort.
    int failed = 0;
    if (exists) {
        failed |= fchmod(fd, st.st_mode & 07777);
        if (geteuid() == 0)
            failed |= fchown(fd, st.st_uid, st.st_gid);
    } else {
        failed |= fchmod(fd, DefaultMode());
    }
    (void)failed;
}

QSafeFile::~QSafeFile()
{
    if (fd >= 0)
        close(fd);
    if (!committed && !tempPath.empty())
        unlink(tempPath.c_str());
}

std::FILE* QSafeFile::TakeStream()
{
    if (fd < 0)
        return nullptr;
    std::FILE* f = fdopen(fd, "wb");
    if (!f) {
        error = errno;
        return nullptr;
    }
    fd = -1;
    return f;
}

void QSafeFile::CloseDescriptor()
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

bool QSafeFile::SyncByName()
{
    int f = open(tempPath.c_str(), O_RDONLY);
    if (f < 0) {
        error = errno;
        return false;
    }
    bool ok = fsync(f) == 0;
    if (!ok)
        error = errno;
    close(f);
    return ok;
}

bool QSafeFile::Commit()
{
    if (tempPath.empty() || committed)
        return false;
    CloseDescriptor();
    if (rename(tempPath.c_str(), target.c_str()) != 0) {
        error = errno;
        return false;
    }
    committed = true;
    // Make the rename itself durable.
    int dir = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}
