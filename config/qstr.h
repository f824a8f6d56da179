// QStr: the configuration library's reference-counted, copy-on-write string.
// Copies share one record; the first change through WritableAt makes a private
// copy. Text leaves and enters the library in it (tree getters, node paths).
#ifndef QCONFIG_QSTR_H
#define QCONFIG_QSTR_H
struct QStrData
{
    char* buf = nullptr; // NUL-terminated text
    int refCount = 1;    // QStr objects sharing this record
    int capacity = 0;    // usable bytes of buf, terminator included
    ~QStrData();
};

class QStr
{
public:
    QStr();
    QStr(const char* s);
    QStr(const QStr& other);
    ~QStr();
    QStr& operator=(const QStr& other)
    {
        Assign(other);
        return *this;
    }
    QStr& operator=(const char* s)
    {
        Assign(s);
        return *this;
    }

    void Assign(const char* s);
    void Assign(const QStr& other);
    // Character i; an index below 0 or at or beyond the length gives the
    // terminator. WritableAt first unshares the record.
    char* WritableAt(int i);
    const char* At(int i) const;
    const char* CStr() const { return data->buf; }
    int Length() const;
    bool Equals(const char* s) const;
    bool IsEmpty() const { return data->buf[0] == '\0'; }
    // A new zero-filled buffer of n bytes (at least 1) in a private record.
    void Alloc(int n);

private:
    void Release();
    void MakePrivate();
    QStrData* data;
};

#endif
