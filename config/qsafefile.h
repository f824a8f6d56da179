// QSafeFile: replaces a file only once its new contents are whole on disk.
// The data goes to a temporary file in the same folder (so the final rename
// cannot cross file systems); Commit renames it over the old file. A writer
// that fails, or never commits, leaves the old file as it was, and the
// temporary file is removed when the object goes.
//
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

class QSafeFile
{
public:
    // Creates the temporary file beside path (beside the file a symbolic
    // link at path points to), with the old file's owner, permissions and ACL.
    explicit QSafeFile(const char* path);
    ~QSafeFile();
    QSafeFile(const QSafeFile&) = delete;
    QSafeFile& operator=(const QSafeFile&) = delete;

    bool IsOpen() const { return fd >= 0 || !tempPath.empty(); }
    const char* TempPath() const { return tempPath.c_str(); }
    // The temporary file as a stream; the caller closes it (QFile::Close
    // flushes and syncs). Null after the first call or when nothing opened.
    std::FILE* TakeStream();
    // Closes the descriptor, for writers that open the temporary file by name.
    void CloseDescriptor();
    // Flushes the temporary file to disk (for writers that cannot sync).
    bool SyncByName();
    // Writes all of data to the temporary file and syncs it; false (with
    // Error) when any of it did not reach the disk.
    bool WriteAll(const char* data, size_t size);
    // Renames the temporary file over the target; false when that fails
    // (the temporary file then goes when the object does, and the target
    // stays as it was).
    bool Commit();
    // What went wrong, for a message; errno value, 0 for none.
    int Error() const { return error; }
    void SetError(int e) { error = e; }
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
    std::string tempPath;
    int fd = -1;
    int error = 0;
    const char* refusal = nullptr;
    bool committed = false;

    // The file to replace; false (refusal or error set) when it may not be.
    bool CheckTarget(bool& exists, struct stat& st);
};

#endif
