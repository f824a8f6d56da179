// Error: the status result that every fallible toolkit operation returns by
// value (never thrown), with its fixed table of messages.
#ifndef VORNIX_CORE_ERROR_H
#define VORNIX_CORE_ERROR_H

namespace VNX {

class [[nodiscard]] Error
{
public:
    enum Type {
        ERR_NONE = 0,
        ERR_ALLEGRO,
        ERR_KEYBOARD,
        ERR_MOUSE,
        ERR_TIMER,
        ERR_GFX_MODE,
        ERR_SOUND,
        ERR_MEMORY,
        ERR_VIDEO_MEMORY,
        ERR_TRIPLE_BUFFER,
        ERR_SKIN_DESCRIPTION,
        ERR_SKIN_DATA,
        ERR_FILE_NOT_FOUND,
        ERR_LOAD,
        ERR_FONT,
        ERR_INDEX,
        ERR_UNKNOWN,
        ERROR_COUNT
    };

    int code;

    Error(Type code = ERR_NONE) : code(code) {}
    virtual ~Error() = default;

    // The message for the code, ending in one newline.
    virtual const char* GetDescription() const;
    // True for a failure: any code but ERR_NONE and ERR_SOUND (a missing
    // sound module is only a warning).
    virtual explicit operator bool() const;
    virtual bool operator==(const Type& t) const { return code == t; }
    virtual bool operator!=(const Type& t) const { return code != t; }

    // The fatal start-up report: leaves the graphics mode, shows the message
    // (stderr, and the message box where there is one), shuts Allegro down and
    // ends the process with exit status 1.
    [[noreturn]] void Report() const;
};

// Indexed by Error::Type.
extern const char* const errorMessages[Error::ERROR_COUNT];

} // namespace VNX

#endif
