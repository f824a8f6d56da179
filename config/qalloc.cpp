#include "config/qalloc.h"

#include <cstdlib>
#include <cstring>

void* QAllocZeroed(int n)
{
    if (n < 0)
        return nullptr;
    // calloc(0) may give null; a block of one byte keeps "null means out of memory".
    return std::calloc(n > 0 ? static_cast<size_t>(n) : 1, 1);
}

void* QAlloc(int n)
{
    if (n < 0)
        return nullptr;
    return std::malloc(n > 0 ? static_cast<size_t>(n) : 1);
}

void QFree(void* p)
{
    std::free(p);
}

char* QStrDup(const char* s)
{
    // Every byte of the block is written, terminator included, so it needs
    // no zero-filling first.
    size_t len = std::strlen(s);
    char* copy = static_cast<char*>(std::malloc(len + 1));
    if (copy)
        std::memcpy(copy, s, len + 1);
    return copy;
}
