// Fuzzes the tree text reader, the writer, lookups and the iterator.
// The writer's text must read back to itself: when the first read met no
// fault, read, write, read, write gives the first text again. After a NUL
// byte it settles one pass later. A tree whose text opens a section below
// the reader's deepest level is read back differently on every pass (the
// lines after it land a level higher each time); the program refuses such
// a file (the read reports the fault).
#include "config/qinfo.h"
#include "tests/support/treetext.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Most paths whose getters are exercised per input.
const int MAX_PATHS = 32;

void Exercise(QInfo& t)
{
    QInfoIterator it(&t, nullptr);
    QStr path;
    char out[QINFO_VALUE_BUFFER];
    int n = 0;
    while (n++ < MAX_PATHS && it.NextPath(path, true)) {
        const char* p = path.CStr();
        t.GetString(p, out, "d");
        t.GetInt(p, 1);
        t.GetFloat(p, 1.0f);
        int ints[4];
        float floats[3];
        t.GetInts(p, 4, ints);
        t.GetFloats(p, 3, floats);
        if (t.CanSetString(p) != t.SetString(p, "x"))
            std::abort();
    }
}

// True when reading written (the writer's text, one item per line) opens a
// section deeper than the reader goes.
bool PassesDepthLimit(const std::string& written)
{
    int depth = 0;
    size_t pos = 0;
    while (pos < written.size()) {
        size_t end = written.find('\n', pos);
        if (end == std::string::npos)
            end = written.size();
        size_t start = written.find_first_not_of(' ', pos);
        if (start < end && end - start == 1) {
            if (written[start] == '{' && ++depth > QINFO_MAX_DEPTH)
                return true;
            if (written[start] == '}')
                --depth;
        }
        pos = end + 1;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    auto tree = TreeFromText(text);
    std::string first = TreeText(*tree);
    std::string second = Reformat(first);
    std::string third = Reformat(second);
    bool clean = tree->ReadFault() == QINFO_READ_CLEAN;
    if ((clean && first != second) || (second != third && !PassesDepthLimit(first))) {
        std::fprintf(stderr, "first:\n%s\nsecond:\n%s\nthird:\n%s\n", first.c_str(), second.c_str(),
                     third.c_str());
        std::abort();
    }
    Exercise(*tree);
    return 0;
}
