#include "config/qstr.h"

#include <cstring>

QStrData::~QStrData()
{
    delete[] buf;
}

namespace {

QStrData* NewRecord(const char* s)
{
    QStrData* d = new QStrData;
    size_t len = std::strlen(s);
    d->buf = new char[len + 1];
    std::memcpy(d->buf, s, len + 1);
    d->capacity = static_cast<int>(len + 1);
    return d;
}

} // namespace

QStr::QStr() : data(NewRecord("")) {}

QStr::QStr(const char* s) : data(NewRecord(s ? s : "")) {}

QStr::QStr(const QStr& other) : data(other.data)
{
    ++data->refCount;
}

QStr::~QStr()
{
    Release();
}

void QStr::Release()
{
    if (--data->refCount == 0)
        delete data;
    data = nullptr;
}

void QStr::Assign(const char* s)
{
    // The new record is built before the old one goes, so s may even point
    // into this string's own buffer.
    QStrData* fresh = NewRecord(s ? s : "");
    Release();
    data = fresh;
}

void QStr::Assign(const QStr& other)
{
    // Raised first and taken before this string lets go of its own record,
    // so assigning a string to itself is harmless.
    QStrData* shared = other.data;
    ++shared->refCount;
    Release();
    data = shared;
}

void QStr::MakePrivate()
{
    if (data->refCount > 1) {
        QStrData* copy = NewRecord(data->buf);
        Release();
        data = copy;
    }
}

int QStr::Length() const
{
    return static_cast<int>(std::strlen(data->buf));
}

char* QStr::WritableAt(int i)
{
    MakePrivate();
    int len = Length();
    return data->buf + (i < 0 || i >= len ? len : i);
}

const char* QStr::At(int i) const
{
    int len = Length();
    return data->buf + (i < 0 || i >= len ? len : i);
}

bool QStr::Equals(const char* s) const
{
    return s && std::strcmp(data->buf, s) == 0;
}

void QStr::Alloc(int n)
{
    if (n < 1)
        n = 1;
    MakePrivate();
    delete[] data->buf;
    data->buf = new char[n]();
    data->capacity = n;
}
