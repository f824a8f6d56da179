// Fuzz target: the file selector's filter and path functions. The input is
// a filter string, a NUL, a start path (its raw bytes, possibly not UTF-8),
// a NUL, then operations as the user makes them: an entry chosen from the
// list (its raw name from the input), one folder up, a typed character,
// Backspace, a '/' added, the name typed away. After each one the path
// stays within the path box's bound and is valid UTF-8, the only text the
// box and the list are given, and it shows the path it stands for.
#include "toolkit/widgets/filepath.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace VNX;

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

bool IsValid(const std::string& s)
{
    return ValidUtf8(s) == s;
}

// Up to FILESEL_PATH_CHARS characters of text, as the path box keeps.
std::string AsBoxText(const std::string& raw)
{
    std::string text = ValidUtf8(raw);
    size_t chars = 0, i = 0;
    for (; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80 &&
            ++chars > static_cast<size_t>(FILESEL_PATH_CHARS))
            break;
    return text.substr(0, i);
}

std::string Take(const uint8_t*& p, const uint8_t* end)
{
    std::string s;
    while (p < end && *p)
        s += static_cast<char>(*p++);
    if (p < end)
        ++p;
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint8_t* p = data;
    const uint8_t* end = data + size;
    const std::string filter = Take(p, end);
    std::vector<std::string> patterns;
    for (const std::string& entry : SplitFilters(filter.c_str())) {
        Check(IsValid(entry) && entry.size() <= static_cast<size_t>(FILESEL_FILTER_BYTES));
        for (const std::string& pat : FilterPatterns(entry))
            patterns.push_back(pat);
    }

    SelectorPath path;
    path.Assign(Take(p, end));
    // The box cuts what it cannot hold.
    path.Sync(AsBoxText(path.text));
    while (p < end) {
        const uint8_t op = *p++;
        switch (op % 6) {
        case 0: {
            // A name as readdir gives it: no '/', no NUL.
            FileInfo entry;
            size_t n = p < end ? *p++ % 64 : 0;
            for (; n > 0 && p < end; --n, ++p)
                if (*p != '/' && *p != 0)
                    entry.name += static_cast<char>(*p);
            if (entry.name.empty() || entry.name == "." || entry.name == "..")
                break;
            entry.shown = ValidUtf8(entry.name);
            entry.attrib = (op & 0x80) ? FILE_ATTR_DIREC : 0;
            for (const std::string& pat : patterns)
                PatternMatches(pat, entry.name);
            const std::string before = path.text;
            if (path.Select(entry))
                Check(path.holdsFileName);
            else
                Check(path.text == before);
            break;
        }
        case 1:
            path.Up();
            Check(!path.holdsFileName);
            break;
        case 2: {
            // A typed character: any code the edit box accepts.
            std::string typed = path.text;
            const uint32_t code = p + 1 < end ? (p[0] | p[1] << 8 | (op & 0x10) << 12) : 'a';
            p += p + 1 < end ? 2 : 0;
            std::string c = ValidUtf8(std::string(1, static_cast<char>(code & 0x7f)));
            if (code >= 0x80 && (code < 0xd800 || code > 0xdfff)) {
                c.clear();
                if (code < 0x800) {
                    c += static_cast<char>(0xc0 | (code >> 6));
                } else if (code < 0x10000) {
                    c += static_cast<char>(0xe0 | (code >> 12));
                    c += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
                } else {
                    c += static_cast<char>(0xf0 | (code >> 18));
                    c += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
                    c += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
                }
                c += static_cast<char>(0x80 | (code & 0x3f));
            }
            if (AppendToPath(typed, c))
                path.Sync(typed);
            Check(path.holdsFileName == PathHoldsFileName(path.text));
            break;
        }
        case 3: {
            std::string typed = path.text;
            while (!typed.empty() && (static_cast<unsigned char>(typed.back()) & 0xc0) == 0x80)
                typed.pop_back();
            if (!typed.empty())
                typed.pop_back();
            path.Sync(typed);
            break;
        }
        case 4:
            path.EndWithSeparator();
            break;
        default: {
            // The name typed away: the folders keep their own bytes.
            const std::string folder = FolderPart(path.onDisk);
            path.Sync(FolderPart(path.text));
            Check(path.onDisk == folder);
            break;
        }
        }
        Check(CharCount(path.text) <= static_cast<size_t>(FILESEL_PATH_CHARS));
        Check(IsValid(path.text));
        Check(ValidUtf8(path.onDisk) == path.text);
    }
    return 0;
}
