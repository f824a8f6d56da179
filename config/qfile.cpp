// QFile: opening, preloading, character and block access, seeking, closing.
#include "config/qfile.h"

#include "config/qalloc.h"
#include "config/qfilecheck.h"

#include <cerrno>
#include <unistd.h>

char* QFile::sharedString = nullptr;
int QFile::sharedStringSize = 0;

namespace {

// Null for an unknown mode; the constructor then opens nothing and IsOpen is false.
const char* OpenMode(int mode)
{
    switch (mode) {
    case QFILE_READ:
        return "rb";
    case QFILE_WRITE:
        return "wb";
    case QFILE_UPDATE:
        return "rb+";
    case QFILE_CREATE_UPDATE:
        return "wb+";
    case QFILE_READ_TEXT:
        return "r";
    default:
        return nullptr;
    }
}

bool IsWriteMode(int mode)
{
    return mode == QFILE_WRITE || mode == QFILE_UPDATE || mode == QFILE_CREATE_UPDATE;
}

// A file opened only for reading must be a regular file: fopen would wait
// for ever on a FIFO, and a device such as /dev/zero never ends.
std::FILE* OpenForReading(const char* name, const char* how)
{
    int fd = QOpenRegularFile(name);
    if (fd < 0)
        return nullptr;
    std::FILE* f = fdopen(fd, how);
    // fdopen takes the descriptor over only when it succeeds; after a failure it must be closed
    // here.
    if (!f)
        close(fd);
    return f;
}

} // namespace

// The low byte picks the open mode and higher bits are options: 0x101 is QFILE_READ with
// QFILE_PRELOAD. A failed open shows only in IsOpen.
QFile::QFile(const char* name, int modeArg) : mode(modeArg & 0xff)
{
    SetName(name);
    const char* how = OpenMode(mode);
    if (how && name)
        fp = mode == QFILE_READ || mode == QFILE_READ_TEXT ? OpenForReading(name, how)
                                                           : std::fopen(name, how);
    if (fp && (modeArg & QFILE_PRELOAD) && (mode == QFILE_READ || mode == QFILE_READ_TEXT))
        Preload();
}

// The buffer can be read and sought but not written: PutChar and Write refuse when buffer is set.
// Null data leaves the object not open.
QFile::QFile(const char* name, char* data, int dataSize) : mode(QFILE_READ)
{
    SetName(name);
    buffer = pos = data;
    size = data && dataSize > 0 ? dataSize : 0;
}

// Nothing is opened here, so the mode only tells Close whether to flush and sync; it must match
// how the stream was opened.
QFile::QFile(const char* name, std::FILE* stream, int modeArg) : fp(stream), mode(modeArg & 0xff)
{
    SetName(name);
}

// Replaces the stream by a copy in memory. On success fp is null and buffer is set, and the other
// methods choose their source by these two; without a block the stream stays in use from its
// start.
void QFile::Preload()
{
    long length = -1;
    if (std::fseek(fp, 0, SEEK_END) == 0)
        length = std::ftell(fp);
    char* block = nullptr;
    if (length >= 1 && length <= QFILE_MAX_PRELOAD)
        block = static_cast<char*>(QAlloc(static_cast<int>(length)));
    // An empty, unsized, oversized or unallocatable file is read from the
    // disk instead: it must not look empty when it is not.
    std::rewind(fp);
    if (!block)
        return;
    size_t got = std::fread(block, 1, static_cast<size_t>(length), fp);
    // Noted before fclose, because ReadFailed cannot ask the stream afterwards.
    if (std::ferror(fp))
        flags |= FLAG_READ_ERROR;
    std::fclose(fp);
    fp = nullptr;
    buffer = pos = block;
    size = static_cast<int>(got);
    flags |= FLAG_OWNS_BUFFER;
}

// Reports no failure and syncs nothing, so a writer that must know the outcome calls Close first;
// that clears fp, and the file is not closed twice.
QFile::~QFile()
{
    if (flags & FLAG_OWNS_BUFFER)
        QFree(buffer);
    if (fp)
        std::fclose(fp);
    FreeSharedString();
}

void QFile::FreeSharedString()
{
    QFree(sharedString);
    sharedString = nullptr;
    sharedStringSize = 0;
}

// The end of the file and a zero byte both give 0; asking Eof first tells them apart.
char QFile::FileGetChar()
{
    if (!fp)
        return 0;
    int c = std::getc(fp);
    return c == EOF ? 0 : static_cast<char>(c);
}

bool QFile::FileEof()
{
    if (!fp)
        return true;
    // Standard I/O only knows the end after a read failed, so look one byte ahead.
    int c = std::getc(fp);
    if (c == EOF)
        return true;
    std::ungetc(c, fp);
    return false;
}

// There is one slot: a second call before a read replaces the first character.
void QFile::UngetChar(char c)
{
    pushedChar = c;
    flags |= FLAG_PUSHED;
}

// A failure sets a flag that stays, so Close still reports it when the caller ignored this result.
bool QFile::PutChar(char c)
{
    if (buffer || !fp)
        return false;
    if (std::fputc(static_cast<unsigned char>(c), fp) == EOF) {
        flags |= FLAG_WRITE_ERROR;
        return false;
    }
    return true;
}

// The pushed-back character comes first and counts towards n: with one pushed, n = 4 and two bytes
// left in the buffer, the result is 3.
int QFile::Read(char* buf, int n)
{
    if (n <= 0 || !buf)
        return 0;
    int got = 0;
    if (flags & FLAG_PUSHED) {
        flags &= ~FLAG_PUSHED;
        buf[got++] = pushedChar;
    }
    int want = n - got;
    if (buffer) {
        int left = static_cast<int>(buffer + size - pos);
        int take = want < left ? want : left;
        for (int i = 0; i < take; ++i)
            buf[got + i] = pos[i];
        pos += take;
        got += take;
    } else if (fp && want > 0) {
        got += static_cast<int>(std::fread(buf + got, 1, static_cast<size_t>(want), fp));
    }
    return got;
}

int QFile::Write(const char* buf, int n)
{
    if (buffer || !fp || n <= 0)
        return 0;
    size_t put = std::fwrite(buf, 1, static_cast<size_t>(n), fp);
    if (put != static_cast<size_t>(n))
        flags |= FLAG_WRITE_ERROR;
    return static_cast<int>(put);
}

bool QFile::Seek(int offset, int origin)
{
    // The choices below treat any value but start and end as current, so unknown origins are
    // turned away first.
    if (origin != QFILE_SEEK_START && origin != QFILE_SEEK_END && origin != QFILE_SEEK_CURRENT)
        return false;
    if (buffer) {
        long target = origin == QFILE_SEEK_START ? offset
                      : origin == QFILE_SEEK_END ? static_cast<long>(size) - offset
                                                 : (pos - buffer) + static_cast<long>(offset);
        // Clamped to the buffer: offset 120 from the start of 100 bytes lands on 100, where Eof is
        // true.
        if (target < 0)
            target = 0;
        if (target > size)
            target = size;
        pos = buffer + target;
        flags &= ~FLAG_PUSHED;
        return true;
    }
    if (!fp)
        return false;
    int whence = origin == QFILE_SEEK_START ? SEEK_SET
                 : origin == QFILE_SEEK_END ? SEEK_END
                                            : SEEK_CUR;
    flags &= ~FLAG_PUSHED;
    return std::fseek(fp, offset, whence) == 0;
}

int QFile::Tell()
{
    if (buffer)
        return static_cast<int>(pos - buffer);
    if (fp)
        return static_cast<int>(std::ftell(fp));
    return 0;
}

// Measures a stream by seeking to its end and back. 0 can also mean no file or a stream that
// cannot be sought.
int QFile::Size()
{
    if (buffer)
        return size;
    if (!fp)
        return 0;
    long here = std::ftell(fp);
    if (here < 0 || std::fseek(fp, 0, SEEK_END) != 0)
        return 0;
    long length = std::ftell(fp);
    std::fseek(fp, here, SEEK_SET);
    return length < 0 ? 0 : static_cast<int>(length);
}

// The flag keeps the error of a preload, whose stream is gone; an open stream is asked directly,
// so call this before Close.
bool QFile::ReadFailed() const
{
    return (flags & FLAG_READ_ERROR) || (fp && std::ferror(fp));
}

// Goes on after a failed step, so the stream is released in any case. With no stream, as after a
// preload, the result is false.
bool QFile::Close()
{
    if (!fp)
        return false;
    bool ok = !(flags & FLAG_WRITE_ERROR) && !std::ferror(fp);
    if (IsWriteMode(mode)) {
        // fflush hands the library's buffered bytes to the system; fsync can only sync what has
        // arrived there, so it comes second.
        if (std::fflush(fp) != 0)
            ok = false;
        // The data must be on the disk before the caller renames the file
        // over an old one. Streams without a descriptor (in memory) and
        // files that cannot be synced (EINVAL) have nothing to sync.
        int fd = fileno(fp);
        if (fd >= 0 && fsync(fd) != 0 && errno != EINVAL)
            ok = false;
    }
    if (std::fclose(fp) != 0)
        ok = false;
    fp = nullptr;
    return ok;
}
