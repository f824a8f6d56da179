// Fuzzes the setup.cfg line scanner that keeps a section's new keys in it:
// the text comes back as it was or with one line end added at the start of
// a line, and a second pass changes nothing.
#include "toolkit/core/configfile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string out = VNX::EndSectionWithEmptyLine(text, "Vornix");
    if (out != text) {
        size_t at = 0;
        while (at < text.size() && out[at] == text[at])
            ++at;
        if (out.size() != text.size() + 1 || out[at] != '\n' || (at > 0 && text[at - 1] != '\n') ||
            out.compare(at + 1, std::string::npos, text, at, std::string::npos) != 0)
            std::abort();
    }
    if (VNX::EndSectionWithEmptyLine(out, "Vornix") != out)
        std::abort();
    return 0;
}
