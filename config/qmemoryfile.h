// QMemoryFile: a file that lives in memory only (memfd), for Allegro's
// writers, which write to a named file or a descriptor and report no write
// error. The library writes here, the text is taken back and checked, and
// only then does it go to disk, through QSafeFile, whose writes report
// their real cause.
#ifndef QCONFIG_QMEMORYFILE_H
#define QCONFIG_QMEMORYFILE_H
#include <cstddef>
#include <string>

class QMemoryFile
{
public:
    // label names the file in /proc, for someone who looks.
    explicit QMemoryFile(const char* label);
    ~QMemoryFile();
    QMemoryFile(const QMemoryFile&) = delete;
    QMemoryFile& operator=(const QMemoryFile&) = delete;

    bool IsOpen() const { return fd >= 0; }
    // The name under which a library opens the file itself.
    std::string Path() const;
    // A descriptor of its own on the file, at its start, for a library that
    // takes one over (and closes it); -1 with Error set on failure.
    int OpenAgain(int flags);
    // Writes all of text at this descriptor's position.
    bool Write(const std::string& text);
    // Empties the file.
    bool Clear();
    // The whole file into text; false with Error set when it is larger than
    // limit (EFBIG) or reached the file size limit, which would have cut a
    // write there without a word from the library (EFBIG too).
    bool ReadAll(std::string& text, size_t limit);
    int Error() const { return error; }

private:
    int fd = -1;
    int error = 0;
};

#endif
