// Files from outside that are not what they seem. Every file the program
// reads is opened here: without blocking (opening a FIFO that nobody writes
// waits for ever) and refused unless fstat finds a regular file (a device
// such as /dev/zero reads without end). The texts below also describe what
// the safe writer refuses to replace.
//
// Sections: what a path is / opening and reading / writing.
#ifndef QCONFIG_QFILECHECK_H
#define QCONFIG_QFILECHECK_H
#include <cstddef>
#include <string>
#include <sys/types.h>

// Largest file QReadRegularFile takes into memory unless told otherwise.
constexpr size_t QFILE_MAX_READ = 16u << 20;

enum QOpenFault {
    QOPEN_OK = 0,
    // Nothing at all at the path (no file, no link).
    QOPEN_MISSING = 1,
    // Something is there that is not a regular file, or a link that leads
    // to none (the reason names it: "is a FIFO", "is a dangling link", ...).
    QOPEN_NOT_REGULAR = 2,
    // A regular file that could not be opened or read (the system's reason).
    QOPEN_ERROR = 3,
};

// What a file of this type is, as said after its name: "is a FIFO",
// "is a device", "is a folder", "is a socket"; null for a regular file.
const char* QFileKindText(mode_t mode);
// What a link is when following it failed with err: "is a dangling link"
// (ENOENT), "is a link loop" (ELOOP); null for other errors.
const char* QLinkFaultText(int err);

// Opens path for reading (blocking mode again once it is known to be a
// regular file). Returns the descriptor, or -1 with fault (and errno for
// QOPEN_ERROR) set and why holding a short reason for a message.
int QOpenRegularFile(const char* path, QOpenFault* fault = nullptr, std::string* why = nullptr);
// True when path opens as a regular file (for files handed to a library
// that opens them by name itself).
bool QIsRegularFile(const char* path);
// The whole of a regular file of at most limit bytes into out; false with
// fault and why set otherwise (a longer file is QOPEN_ERROR, "is too
// large"). out is left alone on failure.
bool QReadRegularFile(const char* path, std::string& out, size_t limit = QFILE_MAX_READ,
                      QOpenFault* fault = nullptr, std::string* why = nullptr);

// Writes all size bytes of data to fd (again after a short write or an
// interruption); 0 when all went out, else the errno value (EIO when the
// system wrote nothing and said nothing).
int QWriteAll(int fd, const char* data, size_t size);

#endif
