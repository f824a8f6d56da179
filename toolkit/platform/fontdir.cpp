// The system fonts folder (see fontdir.h).
#include "toolkit/platform/fontdir.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace VNX {

namespace {

// Bounds of the search below the platform folders, so a huge or deeply
// nested tree cannot stall a skin load.
constexpr int kMaxFontSearchDepth = 16;
constexpr long kMaxFontSearchEntries = 200000;

const char* NonEmptyEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::string FileNamePart(const std::string& path)
{
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool IsRegularFile(const fs::path& path)
{
    // The error_code overload answers false on failure instead of throwing. Links are followed, so
    // a link to a font file counts.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

char AsciiLower(char c)
{
    // Done by hand so the locale has no say; bytes of non-ASCII characters pass unchanged and must
    // match exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

// Best match below one folder: 2 = exact name, 1 = name in another case.
std::string SearchFolder(const std::string& folder, const std::string& name)
{
    std::string best;
    int bestRank = 0;
    std::error_code ec;
    // A missing folder sets ec, so the loop never runs and the result is empty. A later error in
    // increment ends the walk but keeps the best match so far.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    long visited = 0;
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // The count starts anew for each folder searched, and reaching the limit still returns the
        // best match found until then.
        if (++visited > kMaxFontSearchEntries)
            break;
        // Entries directly in folder have depth 0. A folder at depth 16 is still compared by name
        // but not entered.
        if (it.depth() >= kMaxFontSearchDepth)
            it.disable_recursion_pending();
        const std::string entryName = it->path().filename().string();
        const int rank = entryName == name ? 2 : SameIgnoringAsciiCase(entryName, name) ? 1 : 0;
        // The cheap name tests come first, so the file type is checked only for entries that could
        // still win.
        if (rank == 0 || rank < bestRank || !IsRegularFile(it->path()))
            continue;
        const std::string path = it->path().string();
        // For "Arial.ttf", "a/arial.ttf" ranks 1 and is replaced by "z/Arial.ttf" with rank 2.
        // Between equal ranks the smaller path wins, so the order in which the disk lists entries
        // does not matter in a full walk.
        if (rank > bestRank || path < best) {
            best = path;
            bestRank = rank;
        }
    }
    return best;
}

// Number of open scopes; the memory is read and filled only while it is above 0.
int searchScopes = 0;
// Answers of FindFontBelow while a scope is open, by folders and name.
std::map<std::pair<std::vector<std::string>, std::string>, std::string> searchMemory;

} // namespace

FontSearchScope::FontSearchScope()
{
    ++searchScopes;
}

FontSearchScope::~FontSearchScope()
{
    if (--searchScopes == 0)
        searchMemory.clear();
}

std::vector<std::string> PlatformFontFolders()
{
    std::vector<std::string> folders{"/usr/share/fonts"};
    if (const char* home = NonEmptyEnv("HOME"))
        folders.push_back(std::string(home) + "/.local/share/fonts");
    return folders;
}

std::string FindFontBelow(const std::vector<std::string>& folders, const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return std::string();
    std::pair<std::vector<std::string>, std::string> key;
    if (searchScopes > 0) {
        // The folders are part of the key, so an answer for one list is never given for another.
        key = {folders, name};
        auto known = searchMemory.find(key);
        if (known != searchMemory.end())
            return known->second;
    }
    std::string found;
    for (const std::string& folder : folders) {
        found = SearchFolder(folder, name);
        // Folder order beats rank: a match in another case in the first folder wins over an exact
        // one in the second.
        if (!found.empty())
            break;
    }
    if (searchScopes > 0)
        searchMemory[key] = found;
    return found;
}

std::string SystemFontPath(const char* file)
{
    if (!file)
        return std::string();
    const std::string name = FileNamePart(file);
    if (name.empty() || name == "." || name == "..")
        return std::string();
    const char* windir = NonEmptyEnv("WINDIR");
    if (!windir)
        windir = NonEmptyEnv("windir");
    if (windir) {
        // Once this variable is set the platform folders are not tried, even when the file is
        // missing here.
        const std::string path = std::string(windir) + "/fonts/" + name;
        return IsRegularFile(path) ? path : std::string();
    }
    return FindFontBelow(PlatformFontFolders(), name);
}

} // namespace VNX
