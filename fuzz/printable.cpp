// Fuzz target: Printable, which shows outside names and values in messages.
// Whatever the bytes, what it gives is valid UTF-8 without a C0 control,
// DEL or C1 control, each backslash begins "\\" or "\xNN", and undoing the
// escapes gives the bytes back.
#include "editor/printable.h"
#include "toolkit/platform/filesys.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

void AppendUtf8(std::string& out, unsigned code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string shown = Printable(text);
    Check(VNX::ValidUtf8(shown) == shown);

    // The escapes undone: \xNN below 0x80 is that byte, 80..9f a C1 control
    // when the input held one there, otherwise a byte that was no UTF-8.
    std::string back;
    for (size_t i = 0; i < shown.size();) {
        char32_t code = 0;
        const size_t n = VNX::Utf8CharAt(shown, i, &code);
        Check(n > 0 && code >= 0x20 && code != 0x7f && !(code >= 0x80 && code <= 0x9f));
        if (code != '\\') {
            back.append(shown, i, n);
            i += n;
            continue;
        }
        Check(i + 1 < shown.size());
        if (shown[i + 1] == '\\') {
            back += '\\';
            i += 2;
            continue;
        }
        Check(shown[i + 1] == 'x' && i + 3 < shown.size());
        const int hi = HexDigit(shown[i + 2]);
        const int lo = HexDigit(shown[i + 3]);
        Check(hi >= 0 && lo >= 0);
        const unsigned value = static_cast<unsigned>(hi * 16 + lo);
        const bool c1 = value >= 0x80 && value <= 0x9f && text.compare(back.size(), 1, "\xc2") == 0;
        if (c1)
            AppendUtf8(back, value);
        else
            back += static_cast<char>(value);
        i += 4;
    }
    Check(back == text);
    return 0;
}
