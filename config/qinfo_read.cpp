// QInfo: the tokenizer of the tree text format and the reader.
//
// The reader takes the file in large blocks and scans them in place (memchr
// for line ends), copying each name and text once into the tree's text
// arena and making its nodes in the node arena. ReadToken and
// ReadRestOfLine read the same tokens one character at a time from a QFile.
#include "config/qinfo.h"

#include "config/qalloc.h"

#include <cstring>
#include <memory>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsSingleToken(char c)
{
    return c == ';' || c == '=' || c == '{' || c == '}' || c == '~';
}

// TAB, "{", "}" and ";" inside a word belong to the word.
bool EndsWord(char c)
{
    return c == ' ' || c == '\r' || c == '\n' || c == '=' || c == '~';
}

// The first CR or LF of the n bytes at p, or null; *nul (when given) is
// the offset of the first NUL before it, or n. Lines end at LF nearly
// always: memchr finds it, and one pass over the bytes before it looks for
// a CR and a NUL.
const char* FindLineEnd(const char* p, size_t n, size_t* nul)
{
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', n));
    const char* stop = lf ? lf : p + n;
    if (nul)
        *nul = n;
    for (const char* q = p; q < stop; ++q) {
        if (*q == '\r')
            return q;
        if (*q == '\0' && nul && *nul == n)
            *nul = static_cast<size_t>(q - p);
    }
    return lf;
}

// The file in blocks: a window over the bytes not yet consumed, refilled by
// QFile::Read. Pointers into the window stay valid until the next Fill.
class BlockScanner
{
public:
    explicit BlockScanner(QFile* f)
        : file(f), buffer(static_cast<char*>(QAlloc(QINFO_READ_BLOCK))), p(buffer), end(buffer)
    {
    }
    ~BlockScanner() { QFree(buffer); }
    BlockScanner(const BlockScanner&) = delete;
    BlockScanner& operator=(const BlockScanner&) = delete;

    bool Ok() const { return buffer != nullptr; }
    // Offset in the data of the next byte.
    int Offset() const { return static_cast<int>(base + (p - buffer)); }

    // Skips blanks, TABs, CRs and LFs; false at the end of the data.
    bool SkipSpace()
    {
        for (;;) {
            while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n'))
                ++p;
            if (p < end)
                return true;
            if (!Fill(1))
                return false;
        }
    }

    // The token at the next byte (one of ";={}~", or a word of at most
    // QINFO_TOKEN_BUFFER - 1 characters), consumed; its length. textLength
    // is the length up to its first NUL byte.
    size_t Token(const char*& start, size_t& textLength)
    {
        Fill(QINFO_TOKEN_BUFFER);
        start = p;
        size_t n = 1;
        textLength = *p ? 1 : 0;
        if (!IsSingleToken(*p)) {
            size_t most = static_cast<size_t>(end - p);
            if (most > static_cast<size_t>(QINFO_TOKEN_BUFFER - 1))
                most = QINFO_TOKEN_BUFFER - 1;
            bool nul = textLength == 0;
            for (; n < most; ++n) {
                char c = p[n];
                if (EndsWord(c))
                    break;
                nul = nul || c == '\0';
                if (!nul)
                    textLength = n + 1;
            }
        }
        p += n;
        return n;
    }

    // The text up to the line end, at most QINFO_MAX_VALUE bytes of it, not
    // yet consumed: FinishLine consumes it with the rest of its line.
    struct Line
    {
        const char* text;
        // Bytes kept, and of those the ones before the first NUL.
        size_t length;
        size_t textLength;
        size_t consumed;
        bool ended;
    };
    Line StartLine()
    {
        Fill(QINFO_VALUE_BUFFER);
        const size_t most = QINFO_MAX_VALUE;
        size_t avail = static_cast<size_t>(end - p);
        Line line = {p, 0, 0, 0, true};
        size_t nul = 0;
        if (const char* at = FindLineEnd(p, avail < most ? avail : most, &nul)) {
            line.length = static_cast<size_t>(at - p);
            line.consumed = line.length + 1;
        } else if (avail <= most) {
            line.length = line.consumed = avail;
        } else if (p[most] == '\r' || p[most] == '\n') {
            line.length = most;
            line.consumed = most + 1;
        } else {
            // Text beyond the buffer is dropped with its line: read as
            // tokens it would turn into keys of its own (a long value from
            // a setup file would add keys to the car). A cut never leaves
            // half a UTF-8 sequence: while the first byte dropped continues
            // a sequence, its start goes too.
            size_t n = most;
            unsigned char at = static_cast<unsigned char>(p[most]);
            while (n > 0 && (at & 0xC0) == 0x80)
                at = static_cast<unsigned char>(p[--n]);
            line.length = n;
            line.consumed = most + 1;
            line.ended = false;
        }
        line.textLength = nul < line.length ? nul : line.length;
        return line;
    }
    void FinishLine(const Line& line)
    {
        p += line.consumed;
        if (line.ended)
            return;
        for (;;) {
            if (const char* at = FindLineEnd(p, static_cast<size_t>(end - p), nullptr)) {
                p += at - p + 1;
                return;
            }
            p = end;
            if (!Fill(1))
                return;
        }
    }

private:
    // At least need bytes ahead, unless the data ends first.
    bool Fill(size_t need)
    {
        if (static_cast<size_t>(end - p) >= need)
            return true;
        if (atEnd)
            return false;
        size_t left = static_cast<size_t>(end - p);
        std::memmove(buffer, p, left);
        base += p - buffer;
        p = buffer;
        end = buffer + left;
        while (!atEnd && static_cast<size_t>(end - p) < need) {
            int room = static_cast<int>(buffer + QINFO_READ_BLOCK - end);
            int got = file->Read(end, room);
            if (got <= 0)
                atEnd = true;
            else
                end += got;
        }
        return static_cast<size_t>(end - p) >= need;
    }

    QFile* file;
    char* buffer;
    char* p;
    char* end;
    long long base = 0;
    bool atEnd = false;
};

// The line (counted from 1) of the byte at offset end, or of the first NUL
// byte before it when toNul is set. A CR LF pair ends one line.
int LineAt(QFile* f, int end, bool toNul)
{
    int line = 1;
    bool afterCR = false;
    f->Seek(0, QFILE_SEEK_START);
    for (int i = 0; i < end && !f->Eof(); ++i) {
        char c = f->GetChar();
        if (toNul && c == '\0')
            break;
        if (c == '\r' || (c == '\n' && !afterCR))
            ++line;
        afterCR = c == '\r';
    }
    return line;
}

} // namespace

int ReadToken(QFile* f, char* buf, int max)
{
    if (max < 1)
        return 0;
    int n = 0;
    while (!f->Eof()) {
        char c = f->GetChar();
        if (!IsSpace(c)) {
            f->UngetChar(c);
            break;
        }
    }
    if (!f->Eof() && max > 1) {
        char c = f->GetChar();
        buf[n++] = c;
        if (!IsSingleToken(c)) {
            // TAB, "{", "}" and ";" inside a word belong to the word.
            while (n < max - 1 && !f->Eof()) {
                c = f->GetChar();
                if (c == ' ' || c == '\r' || c == '\n' || c == '=' || c == '~') {
                    f->UngetChar(c);
                    break;
                }
                buf[n++] = c;
            }
        }
    }
    buf[n] = '\0';
    return n;
}

int ReadRestOfLine(QFile* f, char* buf, int max)
{
    if (max < 1)
        return 0;
    int n = 0;
    bool cut = false;
    unsigned char firstDropped = 0;
    while (!f->Eof()) {
        char c = f->GetChar();
        if (c == '\r' || c == '\n')
            break;
        if (n < max - 1) {
            buf[n++] = c;
        } else if (!cut) {
            cut = true;
            firstDropped = static_cast<unsigned char>(c);
        }
    }
    // Text beyond the buffer is dropped with its line: read as tokens it
    // would turn into keys of its own (a long value from a setup file would
    // add keys to the car). A cut never leaves half a UTF-8 sequence: while
    // the first byte dropped continues a sequence, its start goes too.
    if (cut) {
        unsigned char at = firstDropped;
        while (n > 0 && (at & 0xC0) == 0x80)
            at = static_cast<unsigned char>(buf[--n]);
    }
    buf[n] = '\0';
    return n;
}

bool QInfo::Load()
{
    std::unique_ptr<QFile> file = std::make_unique<QFile>(fileName, QFILE_READ_TEXT);
    if (file->IsOpen() && LoadFrom(file.get()))
        flags |= FLAG_LOADED;
    return true;
}

bool QInfo::LoadFrom(QFile* file)
{
    BlockScanner in(file);
    if (!in.Ok())
        return false;
    QInfoNode* stack[QINFO_MAX_DEPTH + 1] = {root};
    int d = 0;
    QInfoNode* p = nullptr;
    char linkPath[QINFO_VALUE_BUFFER];
    readFault = QINFO_READ_CLEAN;
    int faultAt = 0;
    auto note = [&](int fault, int at) {
        if (readFault == QINFO_READ_CLEAN) {
            readFault = fault;
            faultAt = at;
        }
    };
    bool whole = true;
    // The rest of the line as an arena text, or into linkPath; null when
    // memory ran out.
    auto restOfLine = [&](bool toArena) -> char* {
        BlockScanner::Line line = in.StartLine();
        size_t length = line.textLength;
        char* text = linkPath;
        if (toArena) {
            text = textArena.CopyText(line.text, length);
        } else {
            std::memcpy(linkPath, line.text, length);
            linkPath[length] = '\0';
        }
        in.FinishLine(line);
        if (length < line.length)
            note(QINFO_READ_NUL, in.Offset());
        return text;
    };
    while (whole && in.SkipSpace()) {
        const char* token;
        size_t length;
        size_t n = in.Token(token, length);
        const char first = token[0];
        switch (first) {
        case ';': {
            char* text = restOfLine(true);
            p = text ? NewNode(stack[d], QINFO_COMMENT, textArena.CopyText(";", 1), text) : nullptr;
            whole = p != nullptr;
            break;
        }
        case '=':
            // A stray "=" is dropped; the rest of its line reads as tokens.
            if (p) {
                char* text = restOfLine(true);
                whole = text != nullptr;
                p->AdoptArenaValue(text);
            }
            break;
        case '{':
            if (p) {
                if (d < QINFO_MAX_DEPTH)
                    ++d;
                else
                    note(QINFO_READ_TOO_DEEP, in.Offset() - 1);
                stack[d] = p;
                p->SetType(QINFO_SECTION);
            }
            break;
        case '}':
            if (d > 0)
                --d;
            break;
        case '~':
            if (p) {
                restOfLine(false);
                // Looked up exactly as read: a blank after "~" makes it fail.
                QInfoNode* base = FindNode(linkPath);
                if (base && base->child) {
                    p->link = base;
                    p->SetType(QINFO_SECTION);
                }
            }
            break;
        default: {
            if (length < n)
                note(QINFO_READ_NUL, in.Offset());
            p = NewNode(stack[d], QINFO_VALUE, textArena.CopyText(token, length), nullptr);
            whole = p != nullptr;
            break;
        }
        }
    }
    whole = whole && !file->ReadFailed();
    readFaultLine = 0;
    if (readFault != QINFO_READ_CLEAN)
        readFaultLine = LineAt(file, faultAt, readFault == QINFO_READ_NUL);
    return whole;
}
