// Runs part of a test in a forked child, for what must not touch the test
// process itself: a file size limit, another user. The child's body
// returns its exit code; it must not use the test framework's checks.
#ifndef CARSETUP_TESTS_SUPPORT_CHILDPROCESS_H
#define CARSETUP_TESTS_SUPPORT_CHILDPROCESS_H
#include <csignal>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// The exit code of body run in a child; -1 when the child did not exit
// normally (a signal ended it) or could not be made.
template <class F> int ExitCodeInChild(F body)
{
    pid_t child = fork();
    if (child == 0)
        _exit(body());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The same under a file size limit of bytes (tests run as root, so only
// the limit makes a write fail). SIGXFSZ is at its default, which ends the
// process: the writer under test must keep it from doing so itself.
template <class F> int ExitCodeUnderFileSizeLimit(rlim_t bytes, F body)
{
    return ExitCodeInChild([&] {
        signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit = {bytes, bytes};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 99;
        return body();
    });
}

#endif
