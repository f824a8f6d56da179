// QSafeFile: replaces a file only once its new contents are whole on disk.
// The data goes to a file in the same folder (so the final rename cannot
// cross file systems) that has no name while it is written (O_TMPFILE), so
// a writer that dies then leaves nothing. Commit gives it a short name of a
// fixed form (".carsetup-XXXXXX", whatever the target is called) only to
// rename it over the old file; the file is locked (flock) from before it
// has a name, and a writer killed between the two steps leaves that name,
// which the next write in the folder removes once it can take the lock.
// A name a live writer holds is never touched.
//
// On a file system without O_TMPFILE the file gets a name at once: the
// target's own with ".XXXXXX" added (the target's part cut short when the
// whole would be longer than a name may be), left behind by a writer that
// is killed.
//
// A writer that fails, or never commits, leaves the old file as it was.
// Only a regular file the user may write is replaced: a folder, FIFO,
// device or socket, a link that leads to one of these or nowhere, and a
// read-only file are refused (Refusal says why). SIGXFSZ is ignored while
// the object lives, so a write beyond the file size limit fails like a full
// disk instead of killing the process half-way.
#ifndef QCONFIG_QSAFEFILE_H
#define QCONFIG_QSAFEFILE_H
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <string>
#include <sys/stat.h>

// What the short names start with; the rest is QSAFEFILE_NAME_RANDOM
// letters and digits.
constexpr const char* QSAFEFILE_NAME_PREFIX = ".carsetup-";
constexpr int QSAFEFILE_NAME_RANDOM = 6;

class QSafeFile
{
public:
    // Creates the file beside path (beside the file a symbolic link at path
    // points to), with the old file's owner, permissions and ACL.
    explicit QSafeFile(const char* path);
    // Closes the file; one that was not committed is gone with it (an
    // unnamed file needs nothing, a named one is removed).
    ~QSafeFile();
    QSafeFile(const QSafeFile&) = delete;
    QSafeFile& operator=(const QSafeFile&) = delete;

    bool IsOpen() const { return fd >= 0; }
    // The new file as a stream of its own (closing it keeps the file, which
    // the object still holds); null when nothing opened or fdopen failed.
    std::FILE* TakeStream();
    // Writes all of data to the file and syncs it; false (with Error) when
    // any of it did not reach the disk.
    bool WriteAll(const char* data, size_t size);
    // Renames the new file over the target; false when that fails (the new
    // file then goes when the object does, and the target stays as it was).
    bool Commit();
    // What went wrong, for a message; errno value, 0 for none.
    int Error() const { return error; }
    // Why the file is not replaced at all ("is read-only", "is a FIFO",
    // "is a dangling link", ...); null when nothing was refused.
    const char* Refusal() const { return refusal; }
    // One line for the user about a failed write of the file called name:
    // "NAME is read-only; nothing written" for a refusal, else
    // "cannot write NAME: REASON; the old file is kept".
    static std::string FailureMessage(const char* name, const char* refusal, int error);
    std::string FailureMessage(const char* name) const
    {
        return FailureMessage(name, refusal, error);
    }

    // Seams for tests. openUnnamed opens an unnamed file in folder (as
    // open with O_TMPFILE does; failing with EOPNOTSUPP it stands for a file
    // system without them). onNamed, when set, is called with the short name
    // once the file has it, just before it replaces the target.
    static int (*openUnnamed)(const char* folder, mode_t mode);
    static void (*onNamed)(const char* shortPath);

private:
    // Ignores SIGXFSZ while it lives and then puts back what was there.
    class FileSizeSignalIgnored
    {
    public:
        FileSizeSignalIgnored();
        ~FileSizeSignalIgnored();
        FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
        FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

    private:
        struct sigaction old;
        bool saved = false;
    };

    FileSizeSignalIgnored fileSizeSignal;
    std::string target;
    std::string folder;
    // The file's name on disk: set from the start for a named file, at
    // Commit for an unnamed one; empty once renamed.
    std::string tempPath;
    int fd = -1;
    int error = 0;
    const char* refusal = nullptr;

    // The file to replace; false (refusal or error set) when it may not be.
    bool CheckTarget(bool& exists, struct stat& st);
    // Opens the new file, unnamed where the file system allows it.
    bool OpenFile();
    bool OpenNamedFile();
    // Links the unnamed file under a free short name (tempPath).
    bool NameUnnamedFile();
    // Removes the short-named files in the folder whose writers died.
    void RemoveAbandonedFiles() const;
};

#endif
