/*
 * Holds one memfd descriptor from construction to destruction and keeps the errno value of a
 * failure. Bytes arrive through Write or through a second opening of the /proc path, and ReadAll
 * takes back what either route left.
 */
#include "config/qmemoryfile.h"

#include "config/qfilecheck.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

QMemoryFile::QMemoryFile(const char* label)
{
    fd = memfd_create(label, MFD_CLOEXEC);
    if (fd < 0)
        error = errno;
}

QMemoryFile::~QMemoryFile()
{
    if (fd >= 0)
        close(fd);
}

// The path holds only in this process and while this object keeps fd open.
std::string QMemoryFile::Path() const
{
    return "/proc/self/fd/" + std::to_string(fd);
}

int QMemoryFile::OpenAgain(int flags)
{
    // Opened again by name rather than duplicated: a duplicate would share
    // this descriptor's position.
    int own = fd >= 0 ? open(Path().c_str(), flags | O_CLOEXEC) : -1;
    // Without a descriptor, open never ran, so the constructor's error is kept instead of a stale
    // errno.
    if (own < 0)
        error = fd >= 0 ? errno : error;
    return own;
}

bool QMemoryFile::Write(const std::string& text)
{
    if (fd < 0)
        return false;
    error = QWriteAll(fd, text.data(), text.size());
    return error == 0;
}

bool QMemoryFile::Clear()
{
    if (fd < 0)
        return false;
    if (ftruncate(fd, 0) != 0) {
        error = errno;
        return false;
    }
    return true;
}

bool QMemoryFile::ReadAll(std::string& text, size_t limit)
{
    struct stat st;
    if (fd < 0)
        return false;
    if (fstat(fd, &st) != 0) {
        error = errno;
        return false;
    }
    const size_t size = static_cast<size_t>(st.st_size);
    struct rlimit fileSize;
    // A size equal to RLIMIT_FSIZE is refused too: at 4096 a full file and a cut one look alike.
    if (size > limit || (getrlimit(RLIMIT_FSIZE, &fileSize) == 0 &&
                         fileSize.rlim_cur != RLIM_INFINITY && size >= fileSize.rlim_cur)) {
        error = EFBIG;
        return false;
    }
    text.assign(size, '\0');
    size_t done = 0;
    while (done < size) {
        // pread leaves the descriptor's position alone, so a later Write is not moved.
        ssize_t n = pread(fd, &text[done], size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A return of 0 sets no errno, so an early end becomes EIO.
            error = n < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
