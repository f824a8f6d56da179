// QInfo: a configuration tree read from the tree text format (car.ini),
// queried and changed by dotted paths ("gearbox.gear1.ratio") and written
// back. QInfoNode is one entry of the tree, QInfoIterator walks it.
//
// The text format, one item per line (several may share a line):
//   ;text          comment, text kept verbatim
//   name=value     key with a value (the value runs to the line end)
//   name           key without a value
//   name~path      key inheriting from the section at the dotted path
//   {  }           open the last key read as a section / close it
// Words end at a blank, CR, LF, "=" or "~"; words and the texts after ";",
// "=" or "~" (to the line end) are kept whole at any length, and written
// back whole; sections nest at most 9 levels when read.
//
// Sections: node / tree / iterator.
#ifndef QCONFIG_QINFO_H
#define QCONFIG_QINFO_H
#include "config/qarena.h"
#include "config/qfile.h"
#include "config/qobject.h"
#include "config/qstr.h"

#include <cstring>
#include <type_traits>

enum QInfoType { QINFO_COMMENT = 0, QINFO_VALUE = 1, QINFO_SECTION = 2, QINFO_HIDDEN = 0x100 };

// Longest value the getters that fill a fixed buffer give back (the
// caller's buffer and the shared one); a buffer of QINFO_VALUE_BUFFER bytes
// always holds it. Only their copy is cut: the tree and the QStr form keep
// the value whole.
constexpr int QINFO_MAX_VALUE = 1023;
constexpr int QINFO_VALUE_BUFFER = QINFO_MAX_VALUE + 1;
// GetInts and GetFloats read at most this many characters of a value.
constexpr int QINFO_MAX_LIST = 255;
// Deepest section level the reader opens (the root is level 0).
constexpr int QINFO_MAX_DEPTH = 9;
// Most names in a node's path, and most sections an iterator remembers.
constexpr int QINFO_MAX_PATH_NODES = 10;
// The writer indents 2 blanks per level up to this level; deeper levels
// (which only a tree built past the reader's limit has) keep that indent,
// so the text of a deep tree does not grow with the square of its depth.
constexpr int QINFO_MAX_INDENT = 32;
// The reader takes the file in blocks of this many bytes (and holds a
// longer word or line whole).
constexpr int QINFO_READ_BLOCK = 1024 * 1024;
// The writer gathers its text in blocks of this many bytes.
constexpr int QINFO_WRITE_BLOCK = 64 * 1024;
// Most trees asked for one missing key, counting fallbacks of fallbacks.
constexpr int QINFO_MAX_FALLBACKS = 16;

// What the reader met that writing the tree back would not give back as
// read: a "{" that would open a level below QINFO_MAX_DEPTH (the lines after
// it move up a level) or a section that stands below that level in the tree
// (a "{" that reopens a key of a closed section, a link: read back, its
// braces would open such a level), or a NUL byte (it ends the name or text
// holding it).
enum QInfoReadFault { QINFO_READ_CLEAN = 0, QINFO_READ_TOO_DEEP = 1, QINFO_READ_NUL = 2 };

class QInfoNode
{
public:
    QInfoNode(QInfoNode* parent, int type, const char* name, const char* value);
    ~QInfoNode();
    QInfoNode(const QInfoNode&) = delete;
    QInfoNode& operator=(const QInfoNode&) = delete;

    void GetPath(QStr& out) const;
    // Appends a new node at the end of this node's children.
    QInfoNode* AddChild(int type, const char* name, const char* value);
    void Hide() { type |= QINFO_HIDDEN; }
    bool IsHidden() const { return (type & QINFO_HIDDEN) != 0; }
    void SetType(int t) { type = t; }
    void SetName(const char* n);
    void SetValue(const char* v);

    int type;
    char* value = nullptr; // null for a key read without "="
    char* name = nullptr;
    QInfoNode* next = nullptr;
    QInfoNode* child = nullptr;
    QInfoNode* link = nullptr; // base section of a "~" line; not owned
    QInfoNode* parent;

private:
    friend class QInfo;
    // Which parts live in the tree's arenas (the reader puts them there):
    // those are not freed one by one, the tree releases them all at once.
    enum { NODE_IN_ARENA = 1, NAME_IN_ARENA = 2, VALUE_IN_ARENA = 4 };
    struct InArena
    {
    };
    // A node placed in an arena, taking name and value (arena texts) as they are.
    QInfoNode(QInfoNode* parent, int type, char* name, char* value, InArena);
    void Append(QInfoNode* node);
    // Takes v (an arena text or null) as the value.
    void AdoptArenaValue(char* v);

    // Last child, so appending never walks the child list.
    QInfoNode* lastChild = nullptr;
    unsigned char storage = 0;
};

class QInfo : public QObject
{
public:
    explicit QInfo(const char* fileName);
    // Writes the file first when the tree was changed since its last write.
    ~QInfo() override;

    const char* ClassName() const override { return "info"; }

    // Reads the tree's file (called by the constructor only); always true.
    bool Load();
    // Reads the text format from file into the tree (Load reads through it),
    // taking the rest of the file through QFile::Read in blocks of
    // QINFO_READ_BLOCK bytes; false when the data could not be read whole
    // or memory ran out (the tree then holds what was read before).
    bool LoadFrom(QFile* file);
    // Writes the tree to path, or to its own file when path is null (then
    // only when modified). The file is replaced only when written whole;
    // on failure it is left as it was and the tree stays modified.
    bool Save(const char* path);
    // Writes node and its following siblings with their subtrees; true when
    // every write succeeded.
    bool WriteNode(QFile* file, QInfoNode* node, int depth);
    // Frees node's children, its following siblings and node. Nodes the
    // reader placed in a tree's arenas are only destroyed (their own texts
    // freed); the tree releases its arenas when it goes.
    static void FreeTree(QInfoNode* node);

    QInfoNode* FindNode(const char* path) const;
    bool Exists(const char* path) const { return FindNode(path) != nullptr; }
    bool IsSection(const char* path) const;
    bool IsValue(const char* path) const;

    // out must hold QINFO_VALUE_BUFFER bytes; the copy of a longer value is
    // cut (never within a UTF-8 sequence).
    bool GetString(const char* path, char* out, const char* def) const;
    // The whole value.
    bool GetString(const char* path, QStr& out, const char* def) const;
    // Into one static buffer of QINFO_VALUE_BUFFER bytes shared by every
    // tree, overwritten by each call; cut as the first form.
    const char* GetString(const char* path, const char* def) const;
    int GetInt(const char* path, int def) const;
    float GetFloat(const char* path, float def) const;
    bool GetInts(const char* path, int n, int* out) const;
    bool GetFloats(const char* path, int n, float* out) const;
    // Fill any record of exactly 2, 3 or 4 ints (a point, a size, a
    // rectangle); every int 0 when the key is missing. Always true.
    template <class R> bool GetInts2(const char* path, R& r) const
    {
        return GetIntRecord<2>(path, r);
    }
    template <class R> bool GetInts3(const char* path, R& r) const
    {
        return GetIntRecord<3>(path, r);
    }
    template <class R> bool GetInts4(const char* path, R& r) const
    {
        return GetIntRecord<4>(path, r);
    }

    bool SetString(const char* path, const char* value);
    bool SetInt(const char* path, int v);
    bool SetFloat(const char* path, float v);
    bool Remove(const char* path);
    // True when SetString(path, ...) would store a value (no key on the way
    // that is not a section, no section at the end).
    bool CanSetString(const char* path) const;

    bool IsModified() const { return (flags & FLAG_MODIFIED) != 0; }
    // Drops the modified mark, so deleting the tree writes nothing (after a
    // failed Save that the caller has reported).
    void ClearModified() { flags &= ~FLAG_MODIFIED; }
    // The file opened and was read without an I/O error.
    bool WasLoaded() const { return (flags & FLAG_LOADED) != 0; }
    void SetFallback(QInfo* other) { fallback = other; }
    const char* FileName() const { return fileName; }
    // The errno value of the last failed Save (0 when it left none).
    int SaveError() const { return saveError; }
    // Why the last failed Save did not even try: the file may not be
    // replaced ("is read-only", "is a FIFO", ...; see QSafeFile). Else null.
    const char* SaveRefusal() const { return saveRefusal; }
    // The first QInfoReadFault the last read met, and the line it stands on
    // (counted from 1; 0 when the read was clean).
    int ReadFault() const { return readFault; }
    int ReadFaultLine() const { return readFaultLine; }

private:
    enum { FLAG_MODIFIED = 1, FLAG_LOADED = 2 };

    // The value a getter finds at path in this tree alone, or null.
    const char* FoundValue(const char* path) const;
    // The value found here or in the fallback chain, or null.
    const char* LookupValue(const char* path) const;

    template <int N, class R> bool GetIntRecord(const char* path, R& r) const
    {
        static_assert(std::is_trivially_copyable<R>::value && sizeof(R) == N * sizeof(int),
                      "GetInts2/3/4 need a record of exactly 2, 3 or 4 ints");
        int v[N] = {};
        GetInts(path, N, v);
        std::memcpy(&r, v, sizeof v);
        return true;
    }

    // A node of the reader in nodeArena (null when memory ran out).
    QInfoNode* NewNode(QInfoNode* parent, int type, char* name, char* value);

    char* fileName = nullptr;
    QInfoNode* root = nullptr;
    int flags = 0;
    QInfo* fallback = nullptr;
    int saveError = 0;
    const char* saveRefusal = nullptr;
    int readFault = QINFO_READ_CLEAN;
    int readFaultLine = 0;
    // The nodes the reader made and their texts; released with the tree.
    QArena nodeArena;
    QArena textArena;
};

class QInfoIterator
{
public:
    // Starts at path's node; a section starts at its first child.
    QInfoIterator(QInfo* info, const char* path);

    bool Step(bool recurse);
    // The path of the next node that is not a plain comment (hidden nodes
    // included); false when none is left.
    bool NextPath(QStr& out, bool recurse);
    QInfoNode* Current() const { return current; }

private:
    QInfo* info;
    QInfoNode* current;
    QInfoNode* stack[QINFO_MAX_PATH_NODES] = {};
    int depth = 0;
};

#endif
