// The system fonts folder: where a font file that is not found beside a skin
// is looked up.
//
// With the environment variable WINDIR (or, when WINDIR is unset or empty,
// windir) set, the folder is its value + "/fonts" and the file must be there.
// Without either, the font folders of this platform stand in: the file name
// is searched for below /usr/share/fonts, then below ~/.local/share/fonts.
// Paths stay in the current encoding (UTF-8) as they are.
#ifndef VORNIX_PLATFORM_FONTDIR_H
#define VORNIX_PLATFORM_FONTDIR_H
#include <string>
#include <vector>

namespace VNX {

// Full path of the font file named by the file-name part of `file` (the text
// after its last '/' or '\') in the system fonts folder; empty when the
// folder holds no such regular file.
std::string SystemFontPath(const char* file);

// The platform folders SystemFontPath searches when no WINDIR is set, in order.
std::vector<std::string> PlatformFontFolders();

// Searches each folder and its subfolders (directory links are not followed)
// for a regular file named `name`. A name that matches exactly wins over one
// that differs only in ASCII case, as the Windows folder would match it; among
// equal matches the first path in byte order wins, and the first folder with
// a match ends the search. Empty when nothing matches.
std::string FindFontBelow(const std::vector<std::string>& folders, const std::string& name);

// While one exists, FindFontBelow remembers its answers, found or not, so a
// skin load that asks for the same name eight times (every font slot it
// leaves unset asks for "none") walks the folders once. Scopes nest; the
// memory goes with the last one, so a later load sees fonts installed since.
class FontSearchScope
{
public:
    FontSearchScope();
    ~FontSearchScope();
    FontSearchScope(const FontSearchScope&) = delete;
    FontSearchScope& operator=(const FontSearchScope&) = delete;
};

} // namespace VNX

#endif
