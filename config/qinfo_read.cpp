// QInfo: the reader of the tree text format.
//
// The reader takes the file in large blocks and scans them in place (memchr
// for line ends), copying each name and text once into the tree's text
// arena and making its nodes in the node arena. Words, values, comments and
// link paths are kept whole at any length: a text longer than the window
// widens it.
#include "config/qinfo.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

bool IsSingleToken(char c)
{
    return c == ';' || c == '=' || c == '{' || c == '}' || c == '~';
}

// What each byte is to a word: WORD_PART (TAB, "{", "}" and ";" included),
// WORD_END (blank, CR, LF, "=", "~"), or WORD_NUL (part of it, but noted).
enum { WORD_PART = 0, WORD_END = 1, WORD_NUL = 2 };
struct WordBytes
{
    unsigned char kind[256] = {};
    constexpr WordBytes()
    {
        for (unsigned char c : {' ', '\r', '\n', '=', '~'})
            kind[c] = WORD_END;
        kind[0] = WORD_NUL;
    }
};
constexpr WordBytes wordBytes;

// The first CR or LF of the n bytes at p, or null; *nul is the offset of
// the first NUL before it, or n. Lines end at LF nearly always: memchr
// finds it, and one pass over the bytes before it looks for a CR and a NUL.
const char* FindLineEnd(const char* p, size_t n, size_t* nul)
{
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', n));
    const char* stop = lf ? lf : p + n;
    *nul = n;
    for (const char* q = p; q < stop; ++q) {
        if (*q == '\r')
            return q;
        if (*q == '\0' && *nul == n)
            *nul = static_cast<size_t>(q - p);
    }
    return lf;
}

// The file in blocks: a window over the bytes not yet consumed, refilled by
// QFile::Read. A word or line that does not fit widens the window (at least
// to twice its size), and each scan goes on where the last one stopped, so
// a text of any length costs time in proportion to it. Pointers into the
// window stay valid until the next Fill.
class BlockScanner
{
public:
    explicit BlockScanner(QFile* f)
        : file(f), buffer(static_cast<char*>(std::malloc(QINFO_READ_BLOCK))),
          capacity(buffer ? QINFO_READ_BLOCK : 0), p(buffer), end(buffer)
    {
    }
    ~BlockScanner() { std::free(buffer); }
    BlockScanner(const BlockScanner&) = delete;
    BlockScanner& operator=(const BlockScanner&) = delete;

    bool Ok() const { return buffer != nullptr; }
    // Memory ran out while a text was read: it is not whole.
    bool Failed() const { return failed; }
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

    // A text of the data, consumed: its bytes, and of those the ones before
    // its first NUL byte.
    struct Text
    {
        const char* start;
        size_t length;
        size_t textLength;
    };

    // The token at the next byte (there is one): one of ";={}~", or a word
    // up to a blank, CR, LF, "=" or "~" or the end of the data.
    Text Token()
    {
        size_t n = 1;
        size_t nul = *p ? SIZE_MAX : 0;
        if (!IsSingleToken(*p)) {
            for (;;) {
                const size_t ahead = Ahead();
                for (; n < ahead; ++n) {
                    if (unsigned char kind = wordBytes.kind[static_cast<unsigned char>(p[n])]) {
                        if (kind == WORD_END)
                            break;
                        if (nul == SIZE_MAX)
                            nul = n;
                    }
                }
                if (n < ahead || !Fill(n + 1))
                    break;
            }
        }
        Text t = {p, n, nul < n ? nul : n};
        p += n;
        return t;
    }

    // The text up to the line end (CR, LF or the end of the data), consumed
    // with its line end.
    Text RestOfLine()
    {
        size_t n = 0;
        size_t nul = SIZE_MAX;
        size_t consumed = 0;
        for (;;) {
            size_t nulAt = 0;
            const char* at = FindLineEnd(p + n, Ahead() - n, &nulAt);
            if (nul == SIZE_MAX && nulAt < Ahead() - n)
                nul = n + nulAt;
            if (at) {
                n = static_cast<size_t>(at - p);
                consumed = n + 1;
                break;
            }
            n = consumed = Ahead();
            if (!Fill(n + 1))
                break;
        }
        Text t = {p, n, nul < n ? nul : n};
        p += consumed;
        return t;
    }

private:
    size_t Ahead() const { return static_cast<size_t>(end - p); }

    // At least need bytes ahead, unless the data ends (or memory runs out)
    // first. The bytes ahead move to the window's start.
    bool Fill(size_t need)
    {
        size_t left = Ahead();
        if (left >= need)
            return true;
        if (atEnd || failed)
            return false;
        if (p != buffer) {
            std::memmove(buffer, p, left);
            base += p - buffer;
            p = buffer;
            end = buffer + left;
        }
        // Room for a whole block beyond what is kept, so that a long text is
        // not refilled (and moved) a few bytes at a time.
        if (left > SIZE_MAX / 2 - QINFO_READ_BLOCK) {
            failed = true;
            return false;
        }
        size_t want = left + QINFO_READ_BLOCK;
        if (want < need)
            want = need;
        if (want > capacity && !Grow(want / 2 > capacity ? want : 2 * capacity))
            return false;
        while (!atEnd && Ahead() < need) {
            size_t room = capacity - static_cast<size_t>(end - buffer);
            int got = file->Read(end, room < INT32_MAX ? static_cast<int>(room) : INT32_MAX);
            if (got <= 0)
                atEnd = true;
            else
                end += got;
        }
        return Ahead() >= need;
    }

    bool Grow(size_t size)
    {
        size_t at = static_cast<size_t>(p - buffer), used = static_cast<size_t>(end - buffer);
        char* wider = static_cast<char*>(std::realloc(buffer, size));
        if (!wider) {
            failed = true;
            return false;
        }
        buffer = wider;
        p = wider + at;
        end = wider + used;
        capacity = size;
        return true;
    }

    QFile* file;
    char* buffer;
    size_t capacity;
    char* p;
    char* end;
    long long base = 0;
    bool atEnd = false;
    bool failed = false;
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
    // How deep in the tree each open section and p stand: a "{" after a
    // "}" reopens a key inside the closed section, and a link makes a key a
    // section, so the tree can grow deeper than the level d counts.
    int treeDepth[QINFO_MAX_DEPTH + 1] = {0};
    int pDepth = 0;
    std::string linkPath;
    readFault = QINFO_READ_CLEAN;
    int faultAt = 0;
    auto note = [&](int fault, int at) {
        if (readFault == QINFO_READ_CLEAN) {
            readFault = fault;
            faultAt = at;
        }
    };
    // The text up to its first NUL byte (noting the NUL), as an arena text;
    // null when memory ran out.
    auto arenaText = [&](const BlockScanner::Text& t) {
        if (t.textLength < t.length)
            note(QINFO_READ_NUL, in.Offset());
        return textArena.CopyText(t.start, t.textLength);
    };
    // A section below the deepest level, written back, would open one.
    auto makeSection = [&](int at) {
        if (pDepth > QINFO_MAX_DEPTH)
            note(QINFO_READ_TOO_DEEP, at);
        p->SetType(QINFO_SECTION);
    };
    bool whole = true;
    while (whole && in.SkipSpace()) {
        const int at = in.Offset();
        const BlockScanner::Text token = in.Token();
        switch (token.start[0]) {
        case ';': {
            char* text = arenaText(in.RestOfLine());
            p = text ? NewNode(stack[d], QINFO_COMMENT, textArena.CopyText(";", 1), text) : nullptr;
            pDepth = treeDepth[d] + 1;
            whole = p != nullptr;
            break;
        }
        case '=':
            // A stray "=" is dropped; the rest of its line reads as tokens.
            if (p) {
                char* text = arenaText(in.RestOfLine());
                whole = text != nullptr;
                p->AdoptArenaValue(text);
            }
            break;
        case '{':
            if (p) {
                if (d < QINFO_MAX_DEPTH)
                    ++d;
                else
                    note(QINFO_READ_TOO_DEEP, at);
                stack[d] = p;
                treeDepth[d] = pDepth;
                makeSection(at);
            }
            break;
        case '}':
            if (d > 0)
                --d;
            break;
        case '~':
            if (p) {
                const BlockScanner::Text path = in.RestOfLine();
                if (path.textLength < path.length)
                    note(QINFO_READ_NUL, in.Offset());
                linkPath.assign(path.start, path.textLength);
                // Looked up exactly as read: a blank after "~" makes it fail.
                QInfoNode* base = FindNode(linkPath.c_str());
                if (base && base->child) {
                    p->link = base;
                    makeSection(at);
                }
            }
            break;
        default:
            p = NewNode(stack[d], QINFO_VALUE, arenaText(token), nullptr);
            pDepth = treeDepth[d] + 1;
            whole = p != nullptr;
            break;
        }
        whole = whole && !in.Failed();
    }
    whole = whole && !in.Failed() && !file->ReadFailed();
    readFaultLine = 0;
    if (readFault != QINFO_READ_CLEAN)
        readFaultLine = LineAt(file, faultAt, readFault == QINFO_READ_NUL);
    return whole;
}
