// Allegro configuration files: reading through the regular-file check, and
// writing Allegro's text of a configuration through the safe writer.
#include "toolkit/core/configfile.h"

#include "config/qfilecheck.h"
#include "config/qmemoryfile.h"
#include "config/qsafefile.h"

#include <allegro.h>
#include <cctype>
#include <cerrno>
#include <climits>
#include <vector>

namespace VNX {

namespace {

// The text as Allegro's current configuration, converted as its own loader
// converts a file.
void UseConfigText(const std::string& text)
{
    if (text.size() > static_cast<size_t>(INT_MAX))
        return set_config_data("", 0);
    if (!text.empty() && need_uconvert(text.c_str(), U_UTF8, U_CURRENT)) {
        int size = uconvert_size(text.c_str(), U_UTF8, U_CURRENT);
        std::vector<char> converted(static_cast<size_t>(size));
        do_uconvert(text.c_str(), U_UTF8, converted.data(), U_CURRENT, size);
        set_config_data(converted.data(), size - ucwidth(0));
        return;
    }
    set_config_data(text.data(), static_cast<int>(text.size()));
}

// Allegro writes a configuration only to a named file, and never says
// whether the write worked. So it writes to a file in memory, named through
// /proc, and the text is taken from there. Such a file fails only at the
// file size limit, which the caller ignores SIGXFSZ for: a text that
// reaches the limit counts as cut.
bool RenderConfig(const std::string& old, const std::function<void()>& edit, std::string& text,
                  int& error)
{
    QMemoryFile memory("carsetup-config");
    bool ok = memory.Write(old);
    if (ok) {
        set_config_file(memory.Path().c_str());
        ok = memory.Clear();
    }
    if (ok) {
        edit();
        flush_config_file();
        ok = memory.ReadAll(text, MAX_CONFIG_FILE);
    }
    error = memory.Error();
    // Allegro writes nothing at all when it could not open the file.
    if (ok && text.empty()) {
        ok = false;
        error = EIO;
    }
    // The configuration must not keep the name of a descriptor that is
    // about to close.
    UseConfigText(old);
    return ok;
}

// The line at text[start..] without its line end (a CR before the LF is
// part of the line end, as Allegro reads it); next is where the next line
// starts.
std::string LineAt(const std::string& text, size_t start, size_t& next)
{
    size_t end = text.find('\n', start);
    next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos)
        end = text.size();
    if (end > start && text[end - 1] == '\r')
        --end;
    return text.substr(start, end - start);
}

// The section name of a header line, empty for other lines; Allegro takes
// a line whose first non-blank is "[" as a header.
std::string HeaderName(const std::string& line)
{
    size_t open = line.find_first_not_of(" \t");
    if (open == std::string::npos || line[open] != '[')
        return std::string();
    size_t close = line.find(']', open);
    return line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

bool SameName(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

} // namespace

std::string EndSectionWithEmptyLine(const std::string& text, const char* section)
{
    if (!section)
        return text;
    size_t next = 0;
    bool inside = false;
    for (size_t start = 0; start < text.size(); start = next) {
        std::string line = LineAt(text, start, next);
        if (inside && line.empty())
            return text;
        std::string header = HeaderName(line);
        if (inside && !header.empty())
            return text.substr(0, start) + "\n" + text.substr(start);
        if (!inside && !header.empty() && SameName(header, section))
            inside = true;
    }
    return text;
}

bool LoadConfigFile(const char* file, std::string* why)
{
    std::string text;
    QOpenFault fault = QOPEN_OK;
    std::string reason;
    if (!QReadRegularFile(file, text, MAX_CONFIG_FILE, &fault, &reason) && fault != QOPEN_MISSING) {
        if (why)
            *why = std::string(file ? file : "") + " " +
                   (fault == QOPEN_NOT_REGULAR ? reason : "cannot be read: " + reason);
        UseConfigText(std::string());
        return false;
    }
    UseConfigText(text);
    return true;
}

bool SaveConfigFile(const char* file, const char* section, const std::function<void()>& edit,
                    std::string* why)
{
    std::string message;
    // First, so that nothing is done for a file that may not be replaced,
    // and so that SIGXFSZ is ignored from here on.
    QSafeFile out(file);
    std::string old;
    std::string text;
    int error = 0;
    QOpenFault fault = QOPEN_OK;
    std::string reason;
    if (!out.IsOpen()) {
        message = out.FailureMessage(file);
    } else if (!QReadRegularFile(file, old, MAX_CONFIG_FILE, &fault, &reason) &&
               fault != QOPEN_MISSING) {
        message = std::string(file) + " " +
                  (fault == QOPEN_NOT_REGULAR ? reason : "cannot be read: " + reason) +
                  "; nothing written";
    } else if (!RenderConfig(EndSectionWithEmptyLine(old, section), edit, text, error)) {
        message = QSafeFile::FailureMessage(file, nullptr, error);
    } else if (!out.WriteAll(text.data(), text.size()) || !out.Commit()) {
        message = out.FailureMessage(file);
    } else {
        UseConfigText(text);
        return true;
    }
    if (why)
        *why = message;
    return false;
}

} // namespace VNX
