// Fuzzes the in-memory .setup parser: content it accepts is exactly what
// the writer makes of the values, and applies to a tree key by key.
#include "editor/setupfile.h"
#include "tests/support/treetext.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetupValues values;
    std::string why;
    if (!ParseSetupContent(data, size, values, &why)) {
        if (why.empty())
            std::abort();
        return 0;
    }
    std::string again = BuildSetupContent(values);
    if (again.size() != size || std::memcmp(again.data(), data, size) != 0)
        std::abort();
    auto tree = TreeFromText("");
    for (int i = 0; i < SETUP_KEY_COUNT; ++i) {
        if (!tree->SetString(setupKeys[i], values[i].c_str()))
            std::abort();
        const QInfoNode* node = tree->FindNode(setupKeys[i]);
        if (!node || !node->value || values[i] != node->value)
            std::abort();
    }
    return 0;
}
