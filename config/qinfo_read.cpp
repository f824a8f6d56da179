// QInfo: the tokenizer of the tree text format and the reader.
#include "config/qinfo.h"

#include <cstring>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsSingleToken(char c)
{
    return c == ';' || c == '=' || c == '{' || c == '}' || c == '~';
}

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

// A NUL among the n characters the tokenizer stored.
bool HoldsNul(const char* buf, int n)
{
    return static_cast<int>(std::strlen(buf)) < n;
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
    // Preloading reads the file with one call; the text is the same.
    QFile* file = new QFile(fileName, QFILE_READ_TEXT | QFILE_PRELOAD);
    if (file->IsOpen() && LoadFrom(file))
        flags |= FLAG_LOADED;
    delete file;
    return true;
}

bool QInfo::LoadFrom(QFile* file)
{
    QInfoNode* stack[QINFO_MAX_DEPTH + 1] = {root};
    int d = 0;
    QInfoNode* p = nullptr;
    char token[QINFO_TOKEN_BUFFER];
    char text[QINFO_VALUE_BUFFER];
    readFault = QINFO_READ_CLEAN;
    int faultAt = 0;
    auto note = [&](int fault, int at) {
        if (readFault == QINFO_READ_CLEAN) {
            readFault = fault;
            faultAt = at;
        }
    };
    auto restOfLine = [&]() {
        if (HoldsNul(text, ReadRestOfLine(file, text, QINFO_VALUE_BUFFER)))
            note(QINFO_READ_NUL, file->Tell());
    };
    int n;
    while ((n = ReadToken(file, token, QINFO_TOKEN_BUFFER)) > 0) {
        if (HoldsNul(token, n))
            note(QINFO_READ_NUL, file->Tell());
        switch (token[0]) {
        case ';':
            restOfLine();
            p = stack[d]->AddChild(QINFO_COMMENT, ";", text);
            break;
        case '=':
            // A stray "=" is dropped; the rest of its line reads as tokens.
            if (p) {
                restOfLine();
                p->SetValue(text);
            }
            break;
        case '{':
            if (p) {
                if (d < QINFO_MAX_DEPTH)
                    ++d;
                else
                    note(QINFO_READ_TOO_DEEP, file->Tell() - 1);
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
                restOfLine();
                // Looked up exactly as read: a blank after "~" makes it fail.
                QInfoNode* base = FindNode(text);
                if (base && base->child) {
                    p->link = base;
                    p->SetType(QINFO_SECTION);
                }
            }
            break;
        default:
            p = stack[d]->AddChild(QINFO_VALUE, token, nullptr);
            break;
        }
    }
    bool whole = !file->ReadFailed();
    readFaultLine = 0;
    if (readFault != QINFO_READ_CLEAN)
        readFaultLine = LineAt(file, faultAt, readFault == QINFO_READ_NUL);
    return whole;
}
