#include "config/qarena.h"

#include "config/qalloc.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>

namespace {

const size_t HEADER_ALIGN = alignof(std::max_align_t);

size_t RoundUp(size_t n, size_t align)
{
    return (n + align - 1) & ~(align - 1);
}

// A tree of some megabytes touches every page of its blocks once: with
// large pages that is a few hundred page faults instead of thousands.
// Only whole large pages inside the block are asked for; advice that the
// system does not take changes nothing.
void AdviseLargePages(void* block, size_t size)
{
    const uintptr_t large = QARENA_LARGE_PAGE;
    uintptr_t from = (reinterpret_cast<uintptr_t>(block) + large - 1) & ~(large - 1);
    uintptr_t to = (reinterpret_cast<uintptr_t>(block) + size) & ~(large - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

} // namespace

bool QArena::Grow(size_t need)
{
    size_t header = RoundUp(sizeof(Block), HEADER_ALIGN);
    size_t size = lastSize ? lastSize * 2 : QARENA_FIRST_BLOCK;
    if (size > QARENA_LARGEST_BLOCK)
        size = QARENA_LARGEST_BLOCK;
    // An entry larger than a block gets a block of its own size.
    if (need > size - header)
        size = need + header;
    if (size < need)
        return false;
    if (size > static_cast<size_t>(INT_MAX))
        return false;
    void* raw = QAlloc(static_cast<int>(size));
    if (!raw)
        return false;
    AdviseLargePages(raw, size);
    Block* block = static_cast<Block*>(raw);
    block->previous = newest;
    newest = block;
    next = static_cast<char*>(raw) + header;
    limit = static_cast<char*>(raw) + size;
    lastSize = size;
    reserved += size;
    return true;
}

void* QArena::Allocate(size_t n, size_t align)
{
    if (align == 0 || (align & (align - 1)) != 0 || align > HEADER_ALIGN || n > SIZE_MAX / 2)
        return nullptr;
    if (n == 0)
        n = 1;
    uintptr_t at = RoundUp(reinterpret_cast<uintptr_t>(next), align);
    if (!next || at > reinterpret_cast<uintptr_t>(limit) ||
        reinterpret_cast<uintptr_t>(limit) - at < n) {
        // A new block starts aligned for anything.
        if (!Grow(n))
            return nullptr;
        at = reinterpret_cast<uintptr_t>(next);
    }
    char* p = reinterpret_cast<char*>(at);
    next = p + n;
    return p;
}

char* QArena::CopyText(const char* s, size_t n)
{
    // Texts need no alignment: they are packed one after another.
    char* copy = static_cast<char*>(Allocate(n + 1, 1));
    if (!copy)
        return nullptr;
    if (n > 0)
        std::memcpy(copy, s, n);
    copy[n] = '\0';
    return copy;
}

void QArena::Release()
{
    while (newest) {
        Block* previous = newest->previous;
        QFree(newest);
        newest = previous;
    }
    next = limit = nullptr;
    lastSize = 0;
    reserved = 0;
}
