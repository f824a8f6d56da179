/*
 * Decodes text one UTF-8 character at a time, copying what is printable and escaping the rest.
 */
#include "editor/printable.h"

#include "toolkit/platform/filesys.h"

namespace {

const char32_t DEL = 0x7f;
const char32_t LAST_C0 = 0x1f;
const char32_t FIRST_C1 = 0x80;
const char32_t LAST_C1 = 0x9f;

// Two digits suffice, as callers pass at most 0xff: 0x9b gives 9, then b.
void AppendEscape(std::string& out, unsigned value)
{
    const char* const hex = "0123456789abcdef";
    out += "\\x";
    out += hex[(value >> 4) & 0xf];
    out += hex[value & 0xf];
}

} // namespace

std::string Printable(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t code = 0;
        const size_t n = VNX::Utf8CharAt(text, i, &code);
        if (n == 0) {
            AppendEscape(out, static_cast<unsigned char>(text[i]));
            // Skips one byte only, so a valid character right after a bad byte is still decoded.
            ++i;
            continue;
        }
        // Doubling backslashes keeps a typed \x1b distinct from an escaped control.
        if (code <= LAST_C0 || code == DEL || (code >= FIRST_C1 && code <= LAST_C1))
            AppendEscape(out, code);
        else if (code == '\\')
            out += "\\\\";
        else
            out.append(text, i, n);
        i += n;
    }
    return out;
}
