// The .setup file: in-memory parser and builder, reading and writing
// through Allegro's packfiles over descriptors opened here.
#include "editor/setupfile.h"

#include "config/qfilecheck.h"
#include "config/qmemoryfile.h"
#include "config/qsafefile.h"
#include "editor/appglobals.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <vector>

const char* const setupKeys[SETUP_KEY_COUNT + 1] = {
    "car.name",
    "car.id",
    "car.comments",
    "car.credits",
    "steer.lock",
    "gearbox.gear1.ratio",
    "gearbox.gear2.ratio",
    "gearbox.gear3.ratio",
    "gearbox.gear4.ratio",
    "gearbox.gear5.ratio",
    "gearbox.gear6.ratio",
    "gearbox.gear7.ratio",
    "aero.wing0.angle",
    "aero.wing1.angle",
    "wheel0.max_braking",
    "wheel1.max_braking",
    "wheel2.max_braking",
    "wheel3.max_braking",
    "antirollbar.arb0.k",
    "antirollbar.arb1.k",
    "susp_front.restlen",
    "susp_rear.restlen",
    "susp_front.k",
    "susp_rear.k",
    "susp_front.bump_rate",
    "susp_rear.bump_rate",
    "susp_front.rebound_rate",
    "susp_rear.rebound_rate",
    nullptr,
};

namespace {

void Say(std::string* why, const std::string& text)
{
    if (why)
        *why = text;
}

std::string ValueName(int i)
{
    return "value " + std::to_string(i + 1) + " (" + setupKeys[i] + ")";
}

// Decompresses a whole packfile into data; at most limit + 1 bytes are read,
// so an oversized file shows as longer than limit.
bool ReadPackedFile(const char* fileName, std::vector<unsigned char>& data, size_t limit,
                    std::string* why)
{
    // Opened here, by its bytes, not by pack_fopen, which waits for ever on
    // a FIFO, reads a device without end and converts the name through
    // Allegro's file name encoding; Allegro takes over the descriptor (and
    // closes it even when it refuses the file).
    QOpenFault fault = QOPEN_OK;
    std::string kind;
    int fd = QOpenRegularFile(fileName, &fault, &kind);
    if (fd < 0) {
        Say(why, fault == QOPEN_NOT_REGULAR ? kind : "cannot open: " + kind);
        return false;
    }
    errno = 0;
    PACKFILE* f = _pack_fdopen(fd, F_READ_PACKED);
    if (!f) {
        // Allegro reports a file without a packfile header as EDOM.
        if (errno == EDOM)
            Say(why, "not a setup file (no packfile header)");
        else
            Say(why, std::string("cannot open: ") + std::strerror(errno ? errno : ENOENT));
        return false;
    }
    data.assign(limit + 1, 0);
    size_t got = 0;
    while (got < data.size()) {
        long n = pack_fread(data.data() + got, static_cast<long>(data.size() - got), f);
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    bool failed = pack_ferror(f) != 0;
    pack_fclose(f);
    data.resize(got);
    if (failed) {
        Say(why, "cannot be read whole (read error)");
        return false;
    }
    return true;
}

// The packed bytes of content. Allegro's packed writer reports no write
// error at all, so it writes into memory, where what it wrote is read back
// and compared; error holds the reason when that fails (EFBIG when the
// file size limit cut it).
bool PackContent(const std::string& content, std::string& packed, int& error)
{
    QMemoryFile memory("carsetup-setup");
    int fd = memory.OpenAgain(O_WRONLY);
    errno = 0;
    PACKFILE* f = fd >= 0 ? _pack_fdopen(fd, F_WRITE_PACKED) : nullptr;
    if (!f) {
        error = memory.Error() ? memory.Error() : errno ? errno : EIO;
        return false;
    }
    long put = pack_fwrite(content.data(), static_cast<long>(content.size()), f);
    bool ok = pack_fclose(f) == 0 && put == static_cast<long>(content.size());
    if (!memory.ReadAll(packed, SIZE_MAX)) {
        error = memory.Error();
        return false;
    }
    std::vector<unsigned char> back;
    if (!ok || !ReadPackedFile(memory.Path().c_str(), back, content.size(), nullptr) ||
        back.size() != content.size() ||
        std::memcmp(back.data(), content.data(), content.size()) != 0) {
        error = EIO;
        return false;
    }
    return true;
}

} // namespace

bool ParseSetupContent(const unsigned char* data, size_t size, SetupValues& out, std::string* why)
{
    if (size > static_cast<size_t>(SETUP_MAX_CONTENT)) {
        Say(why, "too long for a setup file");
        return false;
    }
    SetupValues values;
    size_t pos = 0;
    for (int i = 0; i < SETUP_KEY_COUNT; ++i) {
        if (size - pos < 4) {
            Say(why, "truncated: " + ValueName(i) + " is missing");
            return false;
        }
        uint32_t raw =
            static_cast<uint32_t>(data[pos]) | static_cast<uint32_t>(data[pos + 1]) << 8 |
            static_cast<uint32_t>(data[pos + 2]) << 16 | static_cast<uint32_t>(data[pos + 3]) << 24;
        pos += 4;
        int32_t n = static_cast<int32_t>(raw);
        if (n < 0 || n > SETUP_MAX_VALUE) {
            Say(why, ValueName(i) + " has an impossible length " + std::to_string(n));
            return false;
        }
        if (static_cast<size_t>(n) > size - pos) {
            Say(why, "truncated: " + ValueName(i) + " runs past the end of the file");
            return false;
        }
        const char* text = reinterpret_cast<const char*>(data + pos);
        // A line break or NUL cannot stand in a value of car.ini: written
        // there it would end the value and start keys of its own.
        for (int k = 0; k < n; ++k) {
            if (text[k] == '\n' || text[k] == '\r' || text[k] == '\0') {
                Say(why, ValueName(i) + " holds a line break or NUL byte");
                return false;
            }
        }
        values[i].assign(text, static_cast<size_t>(n));
        pos += static_cast<size_t>(n);
    }
    if (pos != size) {
        Say(why, "holds data after the " + std::to_string(SETUP_KEY_COUNT) + " values");
        return false;
    }
    out = values;
    return true;
}

std::string BuildSetupContent(const SetupValues& values)
{
    std::string content;
    for (const std::string& v : values) {
        uint32_t n = static_cast<uint32_t>(v.size());
        for (int b = 0; b < 4; ++b)
            content.push_back(static_cast<char>((n >> (8 * b)) & 0xff));
        content += v;
    }
    return content;
}

bool LoadSetupFile(const char* fileName, QInfo& tree, std::string* why)
{
    if (!fileName || !*fileName) {
        Say(why, "no file name");
        return false;
    }
    std::vector<unsigned char> data;
    if (!ReadPackedFile(fileName, data, SETUP_MAX_CONTENT, why))
        return false;
    SetupValues values;
    if (!ParseSetupContent(data.data(), data.size(), values, why))
        return false;
    // Nothing is stored unless every value has its place in the tree.
    for (int i = 0; i < SETUP_KEY_COUNT; ++i) {
        if (!tree.CanSetString(setupKeys[i])) {
            Say(why, std::string("car.ini has no place for ") + setupKeys[i] +
                         " (a key on its path is not a section)");
            return false;
        }
    }
    for (int i = 0; i < SETUP_KEY_COUNT; ++i)
        tree.SetString(setupKeys[i], values[i].c_str());
    return true;
}

bool LoadSetupFile(const char* fileName)
{
    return carInfo && LoadSetupFile(fileName, *carInfo);
}

SetupValues SetupValuesOf(const QInfo& tree)
{
    SetupValues values;
    QStr text;
    for (int i = 0; i < SETUP_KEY_COUNT; ++i) {
        tree.GetString(setupKeys[i], text, nullptr);
        values[i] = text.CStr();
    }
    return values;
}

bool SaveSetupFile(const char* fileName, const QInfo& tree, std::string* why)
{
    return SaveSetupFile(fileName, SetupValuesOf(tree), why);
}

bool SaveSetupFile(const char* fileName, const SetupValues& values, std::string* why)
{
    // First, so that nothing is done for a file that may not be replaced,
    // and so that SIGXFSZ is ignored from here on.
    QSafeFile out(fileName);
    if (!out.IsOpen()) {
        Say(why, out.Refusal() ? out.Refusal()
                               : std::string("cannot create: ") + std::strerror(out.Error()));
        return false;
    }
    std::string packed;
    int error = 0;
    if (!PackContent(BuildSetupContent(values), packed, error)) {
        Say(why, std::string("could not be written: ") + std::strerror(error));
        return false;
    }
    if (!out.WriteAll(packed.data(), packed.size()) || !out.Commit()) {
        Say(why, std::string("could not be written: ") + std::strerror(out.Error()));
        return false;
    }
    return true;
}

std::string SetupPathFor(const char* chosen)
{
    std::string path = chosen ? chosen : "";
    const char* ext = get_extension(path.c_str());
    if (std::strcmp(ext, "setup") != 0)
        path += ".setup";
    return path;
}
