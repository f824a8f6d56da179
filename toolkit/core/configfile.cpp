// Allegro configuration files: reading through the regular-file check, and
// writing Allegro's text of a configuration through the safe writer.
#include "toolkit/core/configfile.h"

#include "config/qfilecheck.h"
#include "config/qsafefile.h"

#include <allegro.h>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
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

bool WriteAllTo(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Allegro writes a configuration only to a named file, and never says
// whether the write worked. So it writes to a file in memory, named through
// /proc, and the text is taken from there. Such a file fails only at the
// file size limit, which the caller ignores SIGXFSZ for: a text that
// reaches the limit counts as cut.
bool RenderConfig(const std::string& old, const std::function<void()>& edit, std::string& text,
                  int& error)
{
    int fd = memfd_create("carsetup-config", MFD_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    bool ok = WriteAllTo(fd, old);
    if (!ok)
        error = errno;
    char name[64];
    std::snprintf(name, sizeof name, "/proc/self/fd/%d", fd);
    if (ok) {
        set_config_file(name);
        ok = ftruncate(fd, 0) == 0;
        if (!ok)
            error = errno;
    }
    struct stat st;
    if (ok) {
        edit();
        flush_config_file();
        ok = fstat(fd, &st) == 0 && st.st_size > 0 &&
             static_cast<size_t>(st.st_size) <= MAX_CONFIG_FILE;
        if (!ok)
            error = EIO;
    }
    struct rlimit limit;
    if (ok && getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(st.st_size) >= limit.rlim_cur) {
        ok = false;
        error = EFBIG;
    }
    if (ok) {
        text.assign(static_cast<size_t>(st.st_size), '\0');
        ok = pread(fd, &text[0], text.size(), 0) == static_cast<ssize_t>(text.size());
        if (!ok)
            error = EIO;
    }
    // The configuration must not keep the name of a descriptor that is
    // about to close.
    UseConfigText(old);
    close(fd);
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
