// QSafeFile: replaces a file only once its new contents are whole on disk.
// The data goes to a temporary file in the same folder (so the final rename
// cannot cross file systems); Commit renames it over the old file. A writer
// that fails, or never commits, leaves the old file as it was, and the
// temporary file is removed when the object goes.
#pragma once

#include <cstdio>
#include <string>

class QSafeFile
{
public:
    // Creates the temporary file beside path (beside the file a symbolic
    // link at path points to), with the old file's permissions.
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
    // Renames the temporary file over the target; false (and the temporary
    // file removed) when that fails.
    bool Commit();
    // What went wrong, for a message; errno value, 0 for none.
    int Error() const { return error; }
    void SetError(int e) { error = e; }

private:
    std::string target;
    std::string tempPath;
    int fd = -1;
    int error = 0;
    bool committed = false;
};
