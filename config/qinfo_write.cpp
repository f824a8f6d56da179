// QInfo: the writer of the tree text format and Save.
#include "config/qinfo.h"

#include "config/qsafefile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Gathers the pieces of text in a block and writes the block to a QFile
// whenever it fills, and the rest at Finish; remembers whether all of it
// went out. A write per piece would cost a library call per name and value.
class TextOut
{
public:
    explicit TextOut(QFile* f) : file(f), block(QINFO_WRITE_BLOCK) {}
    void Put(const char* s) { Append(s, std::strlen(s)); }
    void Indent(int depth)
    {
        static const char blanks[] = "                                ";
        int levels = depth < QINFO_MAX_INDENT ? depth : QINFO_MAX_INDENT;
        for (int left = levels > 0 ? 2 * levels : 0; left > 0;) {
            int n = left < 32 ? left : 32;
            Append(blanks, static_cast<size_t>(n));
            left -= n;
        }
    }
    // Writes what is gathered; true when every write succeeded.
    bool Finish()
    {
        Flush();
        return ok;
    }

private:
    void Append(const char* s, size_t n)
    {
        while (n > 0) {
            if (used == block.size())
                Flush();
            size_t room = block.size() - used;
            size_t take = room < n ? room : n;
            std::memcpy(block.data() + used, s, take);
            used += take;
            s += take;
            n -= take;
        }
    }
    void Flush()
    {
        int n = static_cast<int>(used);
        if (n > 0 && file->Write(block.data(), n) != n)
            ok = false;
        used = 0;
    }

    QFile* file;
    bool ok = true;
    size_t used = 0;
    std::vector<char> block;
};

// The header lines of a section, written so that the reader gives the same
// node back: a link and a value each get a line of their own (the reader
// takes everything after "~" as the path), and a section made from a
// comment keeps the comment form, since ";" cannot stand as a name.
void WriteHeader(TextOut& out, const QInfoNode* n, int depth)
{
    QStr linkPath;
    // A link to the root is written with an empty path, which the reader
    // looks up as the root again ("root" would name a key of that name).
    if (n->link && n->link->parent)
        n->link->GetPath(linkPath);
    out.Indent(depth);
    bool fromComment = std::strcmp(n->name, ";") == 0;
    if (fromComment) {
        out.Put(";");
        out.Put(n->value ? n->value : "");
    } else {
        out.Put(n->name);
        if (n->link) {
            out.Put("~");
            out.Put(linkPath.CStr());
        } else if (n->value) {
            out.Put("=");
            out.Put(n->value);
        }
    }
    out.Put("\n");
    if (fromComment && n->link) {
        out.Indent(depth);
        out.Put("~");
        out.Put(linkPath.CStr());
        out.Put("\n");
    } else if (!fromComment && n->link && n->value) {
        out.Indent(depth);
        out.Put("=");
        out.Put(n->value);
        out.Put("\n");
    }
}

} // namespace

bool QInfo::WriteNode(QFile* file, QInfoNode* node, int depth)
{
    if (!node)
        return true;
    TextOut out(file);
    // Iterative over children and siblings, climbing by the parent links,
    // so the depth of a tree never limits the writer.
    const QInfoNode* stop = node->parent;
    QInfoNode* n = node;
    int d = depth;
    while (n) {
        bool enter = false;
        // A node without a name (a word that began with a NUL byte) is not
        // written: no path reaches it, and its "=value" line would read
        // back as the value of the key before it.
        if (!n->IsHidden() && n->name[0] != '\0') {
            if (n->type == QINFO_COMMENT) {
                out.Indent(d);
                out.Put(";");
                out.Put(n->value ? n->value : "");
                out.Put("\n");
            } else if (n->type == QINFO_VALUE) {
                out.Indent(d);
                out.Put(n->name);
                out.Put("=");
                out.Put(n->value ? n->value : "");
                out.Put("\n");
            } else if (n->type == QINFO_SECTION) {
                // Only the tree's own top has no header: a section merely
                // named "root" keeps its braces, or its children would read
                // back as its parent's.
                if (n == root) {
                    enter = n->child != nullptr;
                } else {
                    WriteHeader(out, n, d);
                    out.Indent(d);
                    out.Put("{\n");
                    enter = n->child != nullptr;
                    if (!enter) {
                        out.Indent(d);
                        out.Put("}\n");
                    }
                }
            }
        }
        if (enter) {
            n = n->child;
            ++d;
            continue;
        }
        while (n && !n->next) {
            QInfoNode* up = n->parent;
            if (up == stop) {
                n = nullptr;
                break;
            }
            --d;
            if (up != root) {
                out.Indent(d);
                out.Put("}\n");
            }
            n = up;
        }
        if (n)
            n = n->next;
    }
    return out.Finish();
}

bool QInfo::Save(const char* path)
{
    if (!path && !IsModified())
        return true;
    const char* target = path ? path : fileName;
    saveError = 0;
    saveRefusal = nullptr;
    QSafeFile out(target);
    std::FILE* stream = out.TakeStream();
    if (!stream) {
        saveError = out.Error();
        saveRefusal = out.Refusal();
        return false;
    }
    // The writer hands over whole blocks: each goes out in one write.
    std::setvbuf(stream, nullptr, _IONBF, 0);
    QFile file(target, stream, QFILE_WRITE);
    bool ok = WriteNode(&file, root, -1);
    if (!ok)
        saveError = errno;
    if (!file.Close() && ok) {
        ok = false;
        saveError = errno;
    }
    if (ok && !out.Commit()) {
        ok = false;
        saveError = out.Error();
    }
    if (!ok)
        return false;
    flags &= ~FLAG_MODIFIED;
    return true;
}
