// QSafeFile: the short names an unnamed file gets just before it replaces
// its target, and the removal of such names that dead writers left.
#include "config/qsafefile.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
const size_t LETTER_COUNT = sizeof LETTERS - 1;
// Names tried before a link gives up: each taken name means another
// writer holds one of the same letters at this moment.
const int MAX_NAME_TRIES = 100;

std::string RandomName()
{
    unsigned char bytes[QSAFEFILE_NAME_RANDOM];
    if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        // No entropy yet (early boot): the process and a counter still
        // make the names of concurrent writers differ.
        static unsigned counter = 0;
        unsigned long seed = static_cast<unsigned long>(getpid()) * 2654435761u + ++counter;
        for (unsigned char& b : bytes) {
            seed = seed * 6364136223846793005ul + 1442695040888963407ul;
            b = static_cast<unsigned char>(seed >> 33);
        }
    }
    std::string name = QSAFEFILE_NAME_PREFIX;
    for (unsigned char b : bytes)
        name += LETTERS[b % LETTER_COUNT];
    return name;
}

bool IsShortName(const char* name)
{
    const size_t prefix = std::strlen(QSAFEFILE_NAME_PREFIX);
    if (std::strncmp(name, QSAFEFILE_NAME_PREFIX, prefix) != 0 ||
        std::strlen(name) != prefix + QSAFEFILE_NAME_RANDOM)
        return false;
    for (const char* c = name + prefix; *c; ++c)
        if (!std::memchr(LETTERS, *c, LETTER_COUNT))
            return false;
    return true;
}

// Removes name in dir when it is a regular file whose lock can be taken:
// its writer died between naming it and renaming it. Only a regular file
// is opened (opening a device may do something). The name is checked again
// under the lock, since a live writer may have renamed it over its target
// meanwhile and another taken the same name.
void RemoveIfAbandoned(int dir, const char* name)
{
    struct stat first, held, now;
    if (fstatat(dir, name, &first, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(first.st_mode))
        return;
    int f = openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (f < 0)
        return;
    if (fstat(f, &held) == 0 && S_ISREG(held.st_mode) && flock(f, LOCK_EX | LOCK_NB) == 0 &&
        fstatat(dir, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == held.st_dev &&
        now.st_ino == held.st_ino)
        unlinkat(dir, name, 0);
    close(f);
}

} // namespace

bool QSafeFile::NameUnnamedFile()
{
    // Through /proc, as an ordinary user may link an unnamed file only so
    // (AT_EMPTY_PATH needs a capability); the second form is for a system
    // without /proc.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const std::string base = folder + "/";
    for (int i = 0; i < MAX_NAME_TRIES; ++i) {
        std::string name = base + RandomName();
        int linked = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno == ENOENT)
            linked = linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
        if (linked == 0) {
            tempPath = name;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    error = errno;
    return false;
}

void QSafeFile::RemoveAbandonedFiles() const
{
    int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    DIR* list = fdopendir(dir);
    if (!list) {
        close(dir);
        return;
    }
    while (const dirent* entry = readdir(list))
        if (IsShortName(entry->d_name))
            RemoveIfAbandoned(dirfd(list), entry->d_name);
    closedir(list);
}
