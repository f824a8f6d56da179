// QFile: reads or writes one file, or reads a memory buffer, with one
// character of push-back. The tree reads and writes its text format through it.
//
// Sections: modes and constants / the class / inline character access.
#ifndef QCONFIG_QFILE_H
#define QCONFIG_QFILE_H
#include "config/qobject.h"
#include "config/qstr.h"

#include <cstdio>

// Low byte of the constructor's mode argument (standard I/O open mode).
enum QFileMode {
    QFILE_READ = 1,          // "rb"
    QFILE_WRITE = 2,         // "wb"
    QFILE_UPDATE = 3,        // "rb+"
    QFILE_CREATE_UPDATE = 4, // "wb+"
    QFILE_READ_TEXT = 5,     // "r"
    // With QFILE_READ or QFILE_READ_TEXT: the whole file is read into memory
    // at construction and then read from there.
    QFILE_PRELOAD = 0x100,
};

// Origins of QFile::Seek (not the standard I/O order).
enum QFileSeek { QFILE_SEEK_START = 0, QFILE_SEEK_END = 1, QFILE_SEEK_CURRENT = 2 };

// Files longer than this are read from the disk rather than preloaded, so a
// huge file never asks for one huge block.
constexpr long QFILE_MAX_PRELOAD = 1L << 30;
// ReadWord into a QStr stores at most this many characters.
constexpr int QFILE_WORD_BUFFER = 1024;
// FindLine compares lines of at most 255 characters.
constexpr int QFILE_LINE_BUFFER = 256;
// ReadString and WriteString carry a 16-bit signed length.
constexpr int QFILE_MAX_STRING = 32767;

class QFile : public QObject
{
public:
    QFile(const char* name, int mode);
    // Memory mode over a caller's buffer; the buffer is not freed unless
    // SetOwnsBuffer is called.
    QFile(const char* name, char* data, int size);
    // Wraps a stream the caller opened (for instance a temporary file); the
    // object closes it.
    QFile(const char* name, std::FILE* stream, int mode);
    ~QFile() override;

    const char* ClassName() const override { return "file"; }

    void SetOwnsBuffer() { flags |= FLAG_OWNS_BUFFER; }
    bool IsOpen() const { return buffer || fp; }

    inline char GetChar();
    void UngetChar(char c);
    inline bool Eof();
    bool PutChar(char c);
    int Read(char* buf, int n);
    int Write(const char* buf, int n);
    bool Seek(int offset, int origin);
    int Tell();
    int Size();

    int ReadString(QStr& out);
    int WriteString(const QStr& s);
    // max below 1 stores and reads nothing (there is no unbounded form).
    void ReadWord(char* buf, int max);
    void ReadWord(QStr& out);
    void ReadLine(char* buf, int max);
    bool FindLine(const char* text);
    void SkipWhitespace();

    // True when reading met an I/O error (so the data seen may be incomplete).
    bool ReadFailed() const;
    // Flushes, syncs (write modes) and closes the file; false when any write,
    // the flush, the sync or the close failed. Later calls return false.
    bool Close();

private:
    enum { FLAG_PUSHED = 1, FLAG_OWNS_BUFFER = 2, FLAG_READ_ERROR = 4, FLAG_WRITE_ERROR = 8 };

    void Preload();
    char FileGetChar();
    bool FileEof();
    static void FreeSharedString();

    std::FILE* fp = nullptr;
    int mode = 0;
    char pushedChar = 0;
    int flags = 0;
    char* buffer = nullptr;
    int size = 0;
    char* pos = nullptr;

    // Holds the text of the last ReadString; shared by every QFile and freed
    // whenever one is destroyed.
    static char* sharedString;
    static int sharedStringSize;
};

inline char QFile::GetChar()
{
    if (flags & FLAG_PUSHED) {
        flags &= ~FLAG_PUSHED;
        return pushedChar;
    }
    if (buffer)
        return pos < buffer + size ? *pos++ : 0;
    return FileGetChar();
}

inline bool QFile::Eof()
{
    if (flags & FLAG_PUSHED)
        return false;
    if (buffer)
        return pos >= buffer + size;
    return FileEof();
}

#endif
