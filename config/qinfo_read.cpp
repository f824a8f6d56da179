// QInfo: the tokenizer of the tree text format and the reader.
#include "config/qinfo.h"

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsSingleToken(char c)
{
    return c == ';' || c == '=' || c == '{' || c == '}' || c == '~';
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
    while (ReadToken(file, token, QINFO_TOKEN_BUFFER) > 0) {
        switch (token[0]) {
        case ';':
            ReadRestOfLine(file, text, QINFO_VALUE_BUFFER);
            p = stack[d]->AddChild(QINFO_COMMENT, ";", text);
            break;
        case '=':
            // A stray "=" is dropped; the rest of its line reads as tokens.
            if (p) {
                ReadRestOfLine(file, text, QINFO_VALUE_BUFFER);
                p->SetValue(text);
            }
            break;
        case '{':
            if (p) {
                if (d < QINFO_MAX_DEPTH)
                    ++d;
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
                ReadRestOfLine(file, text, QINFO_VALUE_BUFFER);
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
    return !file->ReadFailed();
}
