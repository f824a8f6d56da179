// The log of the demo programs: one line per event on stdout, flushed as
// written, so that a test reading it sees each line as soon as it is made.
#ifndef CARSETUP_TESTS_TOOLS_DEMO_LOG_H
#define CARSETUP_TESTS_TOOLS_DEMO_LOG_H

#include <cstdarg>
#include <cstdio>

namespace demo {

inline void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline void Log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace demo

#endif
