// Settings files for the start-up tests: the 33 keys in the order they are
// written, and a reader of one section of a configuration file.
#ifndef CARSETUP_TESTS_SUPPORT_SETTINGSFILE_H
#define CARSETUP_TESTS_SUPPORT_SETTINGSFILE_H
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace settingsfile {

// The write order: the read order with fullDrag before fullResize.
inline const std::vector<std::string>& WriteOrder()
{
    // Built on the first call and shared by later ones, so callers can hold the reference without
    // copying.
    static const std::vector<std::string> keys = {
        "skinPath",      "screenWidth",    "screenHeight",
        "refreshRate",   "colorDepth",     "gfxMode",
        "fullscreen",    "useVideoMemory", "fullDrag",
        "fullResize",    "logicFrameRate", "unlimitedFrameRate",
        "showFrameRate", "antialiasing",   "guiSound",
        "soundVolume",   "soundDriver",    "midiDriver",
        "showMouse",     "mouseShadow",    "doubleClickDelay",
        "mouseSpeed",    "useKeyboard",    "keyDelay",
        "keyRepeat",     "useJoystick",    "screenUpdateMethod",
        "vsync",         "yield",          "runInBackground",
        "maxFrameSkip",  "tooltipDelay",   "tooltipAutohideDelay"};
    return keys;
}

inline std::string Read(const std::string& path)
{
    // Binary mode keeps carriage returns as they are in the file. A file that cannot be opened
    // gives an empty string, just as an empty file does.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string Trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r");
    size_t b = s.find_last_not_of(" \t\r");
    // A string of blanks has no first match and gives an empty result. For " ab " a is 1 and b is
    // 2, so two characters are copied.
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The "key = value" lines of one section, in file order.
inline std::vector<std::pair<std::string, std::string>> Section(const std::string& text,
                                                                const std::string& section)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream in(text);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        std::string t = Trim(line);
        if (!t.empty() && t[0] == '[') {
            // Any line starting with '[' ends the current section, and only an exact,
            // case-sensitive match opens the wanted one. A section that appears twice contributes
            // both its parts.
            inside = t == "[" + section + "]";
            continue;
        }
        // The first '=' divides the line, so "a = b=c" gives the key "a" and the value "b=c".
        size_t eq = t.find('=');
        if (inside && eq != std::string::npos && t[0] != '#')
            out.emplace_back(Trim(t.substr(0, eq)), Trim(t.substr(eq + 1)));
    }
    return out;
}

// Keeps order and duplicates, so the result can be compared directly with WriteOrder().
inline std::vector<std::string> Keys(const std::vector<std::pair<std::string, std::string>>& s)
{
    std::vector<std::string> keys;
    for (const auto& kv : s)
        keys.push_back(kv.first);
    return keys;
}

inline std::string Value(const std::vector<std::pair<std::string, std::string>>& s,
                         const std::string& key)
{
    // The first match wins when a key is repeated. A key present with no value returns an empty
    // string, which the fallback text keeps distinct from an absent key.
    for (const auto& kv : s)
        if (kv.first == key)
            return kv.second;
    return "<missing>";
}

} // namespace settingsfile

#endif
