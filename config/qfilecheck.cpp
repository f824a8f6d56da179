/*
 * Opens a path without blocking, judges the open descriptor with fstat and hands on only regular
 * files; the whole-file read and the yes-or-no check both go through that one open. Each failure
 * is sorted into a fault code and a short text, and the caller may pass null for either. errno is
 * put back after cleanup calls that could change it, so it still tells the cause when a function
 * returns. The write loop stands apart and takes any descriptor.
 */
#include "config/qfilecheck.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void Tell(QOpenFault* fault, std::string* why, QOpenFault f, const char* text)
{
    if (fault)
        *fault = f;
    if (why)
        *why = text ? text : "";
}

// Why open failed, and whether anything is there at all: a link that
// leads nowhere is something, not a missing file.
void TellOpenFailure(const char* path, int err, QOpenFault* fault, std::string* why)
{
    // lstat judges the link itself, while the stat further down follows it. Both may overwrite
    // errno, which is why the open's error comes in as err.
    struct stat st;
    bool isLink = lstat(path, &st) == 0 && S_ISLNK(st.st_mode);
    const char* kind = nullptr;
    // A link to a removed file and a plain missing path both fail with ENOENT: the first ends here
    // as QOPEN_NOT_REGULAR, the second falls through to QOPEN_MISSING.
    if (const char* linkFault = isLink ? QLinkFaultText(err) : nullptr)
        Tell(fault, why, QOPEN_NOT_REGULAR, linkFault);
    // A socket cannot be opened at all (ENXIO): say what it is.
    else if (stat(path, &st) == 0 && (kind = QFileKindText(st.st_mode)) != nullptr)
        Tell(fault, why, QOPEN_NOT_REGULAR, kind);
    else if (err == ENOENT && !isLink)
        Tell(fault, why, QOPEN_MISSING, std::strerror(err));
    else
        Tell(fault, why, QOPEN_ERROR, std::strerror(err));
    errno = err;
}

} // namespace

const char* QFileKindText(mode_t mode)
{
    if (S_ISREG(mode))
        return nullptr;
    if (S_ISFIFO(mode))
        return "is a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "is a device";
    if (S_ISDIR(mode))
        return "is a folder";
    if (S_ISSOCK(mode))
        return "is a socket";
    return "is not a regular file";
}

const char* QLinkFaultText(int err)
{
    if (err == ENOENT)
        return "is a dangling link";
    if (err == ELOOP)
        return "is a link loop";
    return nullptr;
}

int QOpenRegularFile(const char* path, QOpenFault* fault, std::string* why)
{
    if (!path || !*path) {
        Tell(fault, why, QOPEN_MISSING, std::strerror(ENOENT));
        errno = ENOENT;
        return -1;
    }
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        TellOpenFailure(path, errno, fault, why);
        return -1;
    }
    struct stat st;
    // Asking the descriptor, not the path, ensures that the file checked is the file read, even if
    // the path is replaced meanwhile.
    if (fstat(fd, &st) != 0) {
        int err = errno;
        close(fd);
        Tell(fault, why, QOPEN_ERROR, std::strerror(err));
        errno = err;
        return -1;
    }
    if (const char* kind = QFileKindText(st.st_mode)) {
        close(fd);
        Tell(fault, why, QOPEN_NOT_REGULAR, kind);
        errno = EINVAL;
        return -1;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    Tell(fault, why, QOPEN_OK, nullptr);
    return fd;
}

bool QIsRegularFile(const char* path)
{
    int fd = QOpenRegularFile(path);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

bool QReadRegularFile(const char* path, std::string& out, size_t limit, QOpenFault* fault,
                      std::string* why)
{
    int fd = QOpenRegularFile(path, fault, why);
    if (fd < 0)
        return false;
    std::string text;
    char chunk[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            Tell(fault, why, QOPEN_ERROR, std::strerror(errno));
            ok = false;
            break;
        }
        if (n == 0)
            break;
        // text never outgrows limit, so the subtraction cannot wrap. With a limit of 100000 and a
        // first chunk of 65536, a second chunk of 34464 bytes still fits and 34465 is refused.
        if (static_cast<size_t>(n) > limit - text.size()) {
            Tell(fault, why, QOPEN_ERROR, "is too large");
            errno = EFBIG;
            ok = false;
            break;
        }
        text.append(chunk, static_cast<size_t>(n));
    }
    int err = errno;
    close(fd);
    errno = err;
    if (ok)
        out.swap(text);
    return ok;
}

int QWriteAll(int fd, const char* data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        ssize_t n = write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes leaves done unmoved, so trying again could loop for ever.
        if (n <= 0)
            return n < 0 ? errno : EIO;
        done += static_cast<size_t>(n);
    }
    return 0;
}
