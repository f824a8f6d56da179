#include "config/qsafefile.h"

#include "config/qfilecheck.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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

// Largest access ACL copied (the kernel's limit for one attribute).
const size_t MAX_ACL_SIZE = 65536;

// An access ACL says more than the mode (its group bits are then the ACL's
// mask): without it the new file would give the owning group all the mask
// allows and take the rights of the users and groups it names. Best effort,
// as the mode is.
void CopyAccessAcl(const char* from, int to)
{
    const char* const name = "system.posix_acl_access";
    ssize_t size = getxattr(from, name, nullptr, 0);
    if (size <= 0 || static_cast<size_t>(size) > MAX_ACL_SIZE)
        return;
    std::vector<char> acl(static_cast<size_t>(size));
    size = getxattr(from, name, acl.data(), acl.size());
    if (size > 0)
        (void)fsetxattr(to, name, acl.data(), static_cast<size_t>(size), 0);
}

} // namespace

QSafeFile::FileSizeSignalIgnored::FileSizeSignalIgnored()
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    saved = sigaction(SIGXFSZ, &ignore, &old) == 0;
}

QSafeFile::FileSizeSignalIgnored::~FileSizeSignalIgnored()
{
    if (saved)
        sigaction(SIGXFSZ, &old, nullptr);
}

QSafeFile::QSafeFile(const char* path) : target(path ? path : "")
{
    bool exists = false;
    struct stat st;
    if (!CheckTarget(exists, st))
        return;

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
    // mkstemp makes the file private; the new file gets the old one's owner
    // and permissions (or the usual ones), best effort. The owner first:
    // changing it clears the set-user-ID and set-group-ID bits.
    int failed = 0;
    if (exists) {
        uid_t owner = geteuid() == 0 ? st.st_uid : static_cast<uid_t>(-1);
        if (owner != static_cast<uid_t>(-1) || st.st_gid != getegid())
            failed |= fchown(fd, owner, st.st_gid);
        failed |= fchmod(fd, st.st_mode & 07777);
        CopyAccessAcl(target.c_str(), fd);
    } else {
        failed |= fchmod(fd, DefaultMode());
    }
    (void)failed;
}

bool QSafeFile::CheckTarget(bool& exists, struct stat& st)
{
    if (target.empty()) {
        error = ENOENT;
        return false;
    }
    if (lstat(target.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return true;
        error = errno;
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        // Replace the file the link names, not the link, and only when it
        // is a regular file: a new file must not take a device's place.
        if (stat(target.c_str(), &st) != 0) {
            error = errno;
            refusal = QLinkFaultText(errno);
            return false;
        }
        char real[PATH_MAX];
        if (!S_ISREG(st.st_mode)) {
            refusal = QFileKindText(st.st_mode);
            return false;
        }
        if (!realpath(target.c_str(), real)) {
            error = errno;
            return false;
        }
        target = real;
    } else if (!S_ISREG(st.st_mode)) {
        refusal = QFileKindText(st.st_mode);
        return false;
    }
    exists = true;
    // The rename would replace a file the user may not write; an editor
    // refuses that. (Root may write anything, as access says.)
    if (access(target.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS)) {
        error = errno;
        refusal = "is read-only";
        return false;
    }
    return true;
}

QSafeFile::~QSafeFile()
{
    if (fd >= 0)
        close(fd);
    if (!committed && !tempPath.empty())
        unlink(tempPath.c_str());
}

std::string QSafeFile::FailureMessage(const char* name, const char* refusal, int error)
{
    std::string file = name ? name : "";
    if (refusal)
        return file + " " + refusal + "; nothing written";
    return "cannot write " + file + ": " + (error ? std::strerror(error) : "write error") +
           "; the old file is kept";
}

bool QSafeFile::WriteAll(const char* data, size_t size)
{
    if (fd < 0)
        return false;
    error = QWriteAll(fd, data, size);
    if (error == 0 && fsync(fd) != 0)
        error = errno;
    return error == 0;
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
