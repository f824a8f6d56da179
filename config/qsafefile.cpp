// QSafeFile: the target checks, the new file with the old one's owner and
// permissions, writing, and the rename over the target. The short names of
// unnamed files are in qsafefile_names.cpp.
#include "config/qsafefile.h"

#include "config/qfilecheck.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

int (*QSafeFile::openUnnamed)(const char* folder, mode_t mode) = [](const char* folder,
                                                                    mode_t mode) {
    return open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
};
void (*QSafeFile::onNamed)(const char* shortPath) = nullptr;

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

// The errors of an O_TMPFILE open that mean the file system (or kernel)
// has no unnamed files, rather than that the folder cannot be written.
bool NoUnnamedFiles(int err)
{
    // A kernel without O_TMPFILE opens the folder itself, which O_RDWR
    // refuses with EISDIR.
    return err == EOPNOTSUPP || err == EISDIR || err == EINVAL || err == ENOSYS;
}

// The characters of the ".XXXXXX" that mkstemp fills in.
const size_t TEMPLATE_SUFFIX = 7;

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
    folder = FolderOf(target);
    if (!OpenFile())
        return;
    // The new file is private (or as the umask says); it gets the old
    // one's owner and permissions (or the usual ones), best effort. The
    // owner first: changing it clears the set-user-ID and set-group-ID bits.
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

bool QSafeFile::OpenFile()
{
    fd = openUnnamed(folder.c_str(), 0600);
    if (fd < 0) {
        if (!NoUnnamedFiles(errno)) {
            error = errno;
            return false;
        }
        return OpenNamedFile();
    }
    // Locked before it has a name, so that no other writer takes the name
    // for one whose writer died. A file system without locks leaves it
    // unlocked: the other writers cannot lock it either, so none removes it.
    (void)flock(fd, LOCK_EX | LOCK_NB);
    RemoveAbandonedFiles();
    return true;
}

bool QSafeFile::OpenNamedFile()
{
    // The target's name may already be as long as a name can be: its own
    // part is cut so that the suffix still fits.
    size_t slash = target.rfind('/');
    size_t base = slash == std::string::npos ? 0 : slash + 1;
    std::string name = target;
    if (name.size() - base + TEMPLATE_SUFFIX > NAME_MAX)
        name.resize(base + NAME_MAX - TEMPLATE_SUFFIX);
    name += ".XXXXXX";
    fd = mkostemp(&name[0], O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    tempPath = name;
    return true;
}

QSafeFile::~QSafeFile()
{
    // Removed while the lock is still held, so no other writer takes it
    // for the file of a dead one in the meantime.
    if (!tempPath.empty())
        unlink(tempPath.c_str());
    if (fd >= 0)
        close(fd);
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
    // A descriptor of its own: closing the stream must not close the file,
    // which an unnamed file would not survive, nor drop its lock.
    int own = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    std::FILE* f = own >= 0 ? fdopen(own, "wb") : nullptr;
    if (!f) {
        error = errno;
        if (own >= 0)
            close(own);
    }
    return f;
}

bool QSafeFile::Commit()
{
    if (fd < 0)
        return false;
    if (tempPath.empty() && !NameUnnamedFile())
        return false;
    if (onNamed)
        onNamed(tempPath.c_str());
    if (rename(tempPath.c_str(), target.c_str()) != 0) {
        error = errno;
        return false;
    }
    tempPath.clear();
    close(fd);
    fd = -1;
    // Make the rename itself durable.
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}
