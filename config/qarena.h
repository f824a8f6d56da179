// QArena: memory handed out in large blocks and given back all at once, for
// the nodes and texts of a tree read from a file (one block allocation per
// thousands of entries instead of three per entry). Nothing taken from it is
// freed on its own; Release frees every block. A tree keeps its nodes and its
// texts in two arenas, so the texts, packed without gaps, never push a node
// off its alignment.
#ifndef QCONFIG_QARENA_H
#define QCONFIG_QARENA_H
#include <cstddef>

// The first block; each further block is twice the last, up to the largest.
constexpr size_t QARENA_FIRST_BLOCK = 64 * 1024;
constexpr size_t QARENA_LARGEST_BLOCK = 4 * 1024 * 1024;
// The size of the system's large pages, asked for inside large blocks.
constexpr size_t QARENA_LARGE_PAGE = 2 * 1024 * 1024;

class QArena
{
public:
    QArena() = default;
    ~QArena() { Release(); }
    QArena(const QArena&) = delete;
    QArena& operator=(const QArena&) = delete;

    // n bytes at a multiple of align (a power of two, at most the alignment
    // of any object), or null when memory runs out.
    void* Allocate(size_t n, size_t align);
    // A NUL-terminated copy of the n bytes at s, or null.
    char* CopyText(const char* s, size_t n);
    void Release();
    // Bytes taken from the system, blocks' headers included.
    size_t Reserved() const { return reserved; }

private:
    struct Block
    {
        Block* previous;
    };
    // Room inside the newest block.
    char* next = nullptr;
    char* limit = nullptr;
    Block* newest = nullptr;
    size_t lastSize = 0;
    size_t reserved = 0;

    bool Grow(size_t need);
};

#endif
