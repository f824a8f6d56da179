// QFile: length-prefixed strings, words and lines.
#include "config/qalloc.h"
#include "config/qfile.h"

#include <cstring>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

int QFile::ReadString(QStr& out)
{
    unsigned char len[2];
    if (!IsOpen() || Read(reinterpret_cast<char*>(len), 2) != 2) {
        out.Assign("");
        return 0;
    }
    int length = static_cast<short>(len[0] | (len[1] << 8));
    // A negative length cannot have been written by WriteString: it reads as
    // the empty text.
    if (length <= 0) {
        out.Assign("");
        return 0;
    }
    if (!sharedString || sharedStringSize < length + 1) {
        QFree(sharedString);
        sharedString = static_cast<char*>(QAllocZeroed(length + 1));
        sharedStringSize = sharedString ? length + 1 : 0;
        if (!sharedString) {
            out.Assign("");
            return 0;
        }
    }
    int got = Read(sharedString, length);
    sharedString[got] = '\0';
    out.Assign(sharedString);
    return got;
}

int QFile::WriteString(const QStr& s)
{
    int length = s.Length();
    if (buffer || !fp || length > QFILE_MAX_STRING)
        return 0;
    char len[2] = {static_cast<char>(length & 0xff), static_cast<char>((length >> 8) & 0xff)};
    int put = Write(len, 2);
    if (put == 2)
        put += Write(s.CStr(), length);
    return put;
}

void QFile::ReadWord(char* buf, int max)
{
    if (!buf || max < 1)
        return;
    int n = 0;
    SkipWhitespace();
    if (!Eof()) {
        char c = GetChar();
        bool quoted = c == '"';
        if (!quoted && n < max - 1)
            buf[n++] = c;
        // A word longer than the buffer is read whole and stored cut, so the
        // next read starts after it rather than in its middle.
        while (!Eof()) {
            c = GetChar();
            if (quoted ? c == '"' : IsSpace(c)) {
                if (!quoted)
                    UngetChar(c);
                break;
            }
            if (n < max - 1)
                buf[n++] = c;
        }
    }
    buf[n] = '\0';
}

void QFile::ReadWord(QStr& out)
{
    char word[QFILE_WORD_BUFFER];
    ReadWord(word, QFILE_WORD_BUFFER);
    out.Assign(word);
}

void QFile::ReadLine(char* buf, int max)
{
    if (!buf || max < 1)
        return;
    int n = 0;
    while (!Eof()) {
        char c = GetChar();
        if (c == '\n')
            break;
        // The rest of an overlong line is consumed, so it is never mistaken
        // for a line of its own.
        if (n < max - 1)
            buf[n++] = c;
    }
    buf[n] = '\0';
}

bool QFile::FindLine(const char* text)
{
    char line[QFILE_LINE_BUFFER];
    while (!Eof()) {
        ReadLine(line, QFILE_LINE_BUFFER);
        if (std::strcmp(line, text) == 0)
            return true;
    }
    return false;
}

void QFile::SkipWhitespace()
{
    while (!Eof()) {
        char c = GetChar();
        if (!IsSpace(c)) {
            UngetChar(c);
            return;
        }
    }
}
