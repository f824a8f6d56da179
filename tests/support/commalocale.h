// A decimal-comma locale for tests of number text. Only C, C.utf8 and POSIX
// come installed, so de_DE.UTF-8 is built once with localedef into a folder
// of the build tree and found through LOCPATH.
#ifndef CARSETUP_TESTS_SUPPORT_COMMALOCALE_H
#define CARSETUP_TESTS_SUPPORT_COMMALOCALE_H
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

constexpr const char* COMMA_LOCALE = "de_DE.UTF-8";

// Switches the C locale to COMMA_LOCALE; false (with the reason) when it
// cannot be had, so a test can fail rather than pass vacuously.
inline bool UseCommaLocale(std::string* why)
{
    const char* build = std::getenv("BUILD_DIR");
    std::string dir = std::string(build && *build ? build : "/tmp") + "/test-locales";
    std::string target = dir + "/" + COMMA_LOCALE;
    struct stat st;
    if (stat(target.c_str(), &st) != 0) {
        mkdir(dir.c_str(), 0755);
        // Built under a private name and renamed, since test processes run
        // side by side.
        std::string part = target + ".part" + std::to_string(getpid());
        std::string cmd = "localedef -i de_DE -f UTF-8 '" + part + "' >/dev/null 2>&1";
        int rc = std::system(cmd.c_str());
        if (rename(part.c_str(), target.c_str()) != 0) {
            // Another test process was first; its copy is as good.
            std::string rm = "rm -rf '" + part + "'";
            int ignored = std::system(rm.c_str());
            (void)ignored;
        }
        if (stat(target.c_str(), &st) != 0) {
            if (why)
                *why = "localedef failed (status " + std::to_string(rc) + ")";
            return false;
        }
    }
    setenv("LOCPATH", dir.c_str(), 1);
    if (!std::setlocale(LC_ALL, COMMA_LOCALE)) {
        if (why)
            *why = std::string("setlocale(") + COMMA_LOCALE + ") failed";
        return false;
    }
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    if (std::string(probe) != "1,5") {
        std::setlocale(LC_ALL, "C");
        if (why)
            *why = std::string("locale gives ") + probe + " for 1.5";
        return false;
    }
    return true;
}

// Restores the C locale when a test ends.
struct CommaLocaleGuard
{
    ~CommaLocaleGuard() { std::setlocale(LC_ALL, "C"); }
};

#endif
