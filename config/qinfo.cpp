// QInfo: construction, lookup, getters and setters.
#include "config/qinfo.h"

#include <new>

#include "config/qalloc.h"
#include "config/qexpr.h"
#include "config/qnumber.h"

#include <charconv>
#include <new>
#include <string>

namespace {

// One segment of a dotted path; empty segments are skipped.
struct Segment
{
    const char* text;
    size_t length;
};

// Finds the segment starting at or after p; false when none is left.
bool NextSegment(const char*& p, Segment& seg)
{
    while (*p == '.')
        ++p;
    if (!*p)
        return false;
    seg.text = p;
    while (*p && *p != '.')
        ++p;
    seg.length = static_cast<size_t>(p - seg.text);
    return true;
}

bool HasSegment(const char* p)
{
    Segment seg;
    return p && NextSegment(p, seg);
}

bool NameIs(const QInfoNode* n, const Segment& seg)
{
    return std::strncmp(n->name, seg.text, seg.length) == 0 && n->name[seg.length] == '\0';
}

QInfoNode* FirstChildNamed(const QInfoNode* section, const Segment& seg)
{
    for (QInfoNode* c = section->child; c; c = c->next)
        if (NameIs(c, seg))
            return c;
    return nullptr;
}

// Copies at most max bytes of s and a terminator; a cut never splits a
// UTF-8 sequence. s and out may overlap.
void CopyCut(char* out, const char* s, int max)
{
    size_t n = strnlen(s, static_cast<size_t>(max) + 1);
    if (n > static_cast<size_t>(max)) {
        n = static_cast<size_t>(max);
        while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memmove(out, s, n);
    out[n] = '\0';
}

// Cuts a value into tokens at runs of blanks and commas.
const char* NextListToken(char*& p)
{
    while (*p == ' ' || *p == ',')
        ++p;
    if (!*p)
        return nullptr;
    char* start = p;
    while (*p && *p != ' ' && *p != ',')
        ++p;
    if (*p)
        *p++ = '\0';
    return start;
}

// The first n items of a list value, each read by parse; missing items are
// 0. False without a value.
template <typename T, typename Parse> bool ReadList(const char* v, int n, T* out, Parse parse)
{
    if (!v)
        return false;
    char text[QINFO_MAX_LIST + 1];
    CopyCut(text, v, QINFO_MAX_LIST);
    char* p = text;
    for (int i = 0; i < n; ++i) {
        const char* token = NextListToken(p);
        out[i] = token ? static_cast<T>(parse(token)) : T(0);
    }
    return true;
}

} // namespace

QInfo::QInfo(const char* name)
{
    fileName = QStrDup(name ? name : "");
    root = new QInfoNode(nullptr, QINFO_SECTION, "root", nullptr);
    Load();
}

QInfo::~QInfo()
{
    if (IsModified())
        Save(nullptr);
    FreeTree(root);
    QFree(fileName);
    nodeArena.Release();
    textArena.Release();
}

QInfoNode* QInfo::NewNode(QInfoNode* parent, int type, char* name, char* value)
{
    void* place = nodeArena.Allocate(sizeof(QInfoNode), alignof(QInfoNode));
    if (!place || !name)
        return nullptr;
    QInfoNode* node = new (place) QInfoNode(parent, type, name, value, QInfoNode::InArena());
    parent->Append(node);
    return node;
}

QInfoNode* QInfo::FindNode(const char* path) const
{
    if (!path || !*path)
        return root;
    const char* p = path;
    Segment seg;
    if (!NextSegment(p, seg))
        return nullptr;
    QInfoNode* section = root;
    for (;;) {
        QInfoNode* match = nullptr;
        for (const QInfoNode* s = section; s && !match; s = s->link)
            match = FirstChildNamed(s, seg);
        if (!match)
            return nullptr;
        if (!NextSegment(p, seg))
            return match;
        // A hidden section is found but not entered.
        if (match->type != QINFO_SECTION)
            return nullptr;
        section = match;
    }
}

bool QInfo::IsSection(const char* path) const
{
    const QInfoNode* n = FindNode(path);
    return n && n->type == QINFO_SECTION;
}

bool QInfo::IsValue(const char* path) const
{
    const QInfoNode* n = FindNode(path);
    return n && n->type == QINFO_VALUE;
}

const char* QInfo::FoundValue(const char* path) const
{
    const QInfoNode* n = HasSegment(path) ? FindNode(path) : root;
    if (!n || n->IsHidden())
        return nullptr;
    return n->value;
}

const char* QInfo::LookupValue(const char* path) const
{
    const QInfo* tree = this;
    for (int i = 0; tree && i < QINFO_MAX_FALLBACKS; ++i, tree = tree->fallback) {
        if (const char* v = tree->FoundValue(path))
            return v;
    }
    return nullptr;
}

bool QInfo::GetString(const char* path, char* out, const char* def) const
{
    const char* v = LookupValue(path);
    CopyCut(out, v ? v : def ? def : "", QINFO_MAX_VALUE);
    return v != nullptr;
}

bool QInfo::GetString(const char* path, QStr& out, const char* def) const
{
    const char* v = LookupValue(path);
    out.Assign(v ? v : def ? def : "");
    return v != nullptr;
}

const char* QInfo::GetString(const char* path, const char* def) const
{
    static char shared[QINFO_VALUE_BUFFER];
    GetString(path, shared, def);
    return shared;
}

int QInfo::GetInt(const char* path, int def) const
{
    const char* v = LookupValue(path);
    return v ? EvalIntExpression(v) : def;
}

float QInfo::GetFloat(const char* path, float def) const
{
    const char* v = LookupValue(path);
    if (!v)
        return def;
    // Narrowing is IEEE's: a value beyond the float range becomes infinite.
    return static_cast<float>(QParseDecimal(v));
}

bool QInfo::GetInts(const char* path, int n, int* out) const
{
    return ReadList(LookupValue(path), n, out, [](const char* t) { return EvalIntExpression(t); });
}

bool QInfo::GetFloats(const char* path, int n, float* out) const
{
    return ReadList(LookupValue(path), n, out,
                    [](const char* t) { return static_cast<float>(QParseDecimal(t)); });
}

bool QInfo::SetString(const char* path, const char* value)
{
    if (!path || !value)
        return false;
    const char* p = path;
    Segment seg;
    if (!NextSegment(p, seg))
        return false;
    QInfoNode* current = root;
    for (;;) {
        bool last;
        // Links are not followed: a value set through an inheriting section
        // lands in that section itself.
        QInfoNode* match = FirstChildNamed(current, seg);
        Segment nextSeg;
        const char* after = p;
        last = !NextSegment(after, nextSeg);
        if (match) {
            if (match->type == QINFO_SECTION) {
                if (last)
                    return false;
            } else {
                if (!last)
                    return false;
                match->SetValue(value);
                flags |= FLAG_MODIFIED;
                return true;
            }
        } else {
            std::string name(seg.text, seg.length);
            match = current->AddChild(QINFO_SECTION, name.c_str(), nullptr);
            if (last) {
                match->SetType(QINFO_VALUE);
                match->SetValue(value);
                flags |= FLAG_MODIFIED;
                return true;
            }
        }
        current = match;
        p = after;
        seg = nextSeg;
    }
}

bool QInfo::CanSetString(const char* path) const
{
    if (!path)
        return false;
    const char* p = path;
    Segment seg;
    if (!NextSegment(p, seg))
        return false;
    const QInfoNode* current = root;
    for (;;) {
        const QInfoNode* match = FirstChildNamed(current, seg);
        bool last = !NextSegment(p, seg);
        if (!match)
            return true; // the rest of the path is created
        if (match->type == QINFO_SECTION) {
            if (last)
                return false;
        } else {
            return last;
        }
        current = match;
    }
}

bool QInfo::SetInt(const char* path, int v)
{
    char text[16];
    auto r = std::to_chars(text, text + sizeof text - 1, v);
    *r.ptr = '\0';
    return SetString(path, text);
}

bool QInfo::SetFloat(const char* path, float v)
{
    char text[QNUMBER_FLOAT_TEXT];
    QFormatFloat(v, text);
    return SetString(path, text);
}

bool QInfo::Remove(const char* path)
{
    QInfoNode* n = FindNode(path);
    if (!n)
        return false;
    n->Hide();
    flags |= FLAG_MODIFIED;
    return true;
}

void QInfo::FreeTree(QInfoNode* node)
{
    if (!node)
        return;
    // Iterative, so a deeply nested tree cannot exhaust the stack.
    QInfoNode* stop = node->parent;
    QInfoNode* n = node;
    while (n) {
        if (n->child) {
            n = n->child;
            continue;
        }
        QInfoNode* next = n->next;
        QInfoNode* up = n->parent;
        // A node of the reader lives in its tree's arena, which the tree
        // releases after this: only the texts it owns go now.
        if (n->storage & QInfoNode::NODE_IN_ARENA)
            n->~QInfoNode();
        else
            delete n;
        if (next) {
            n = next;
        } else if (up == stop) {
            n = nullptr;
        } else {
            // Every child of up is gone: up is a leaf now.
            up->child = nullptr;
            n = up;
        }
    }
}
