// The .setup file: one reader of the 28 values for content in memory and
// for packfiles, the builder, and reading and writing through Allegro's
// packfiles over descriptors opened here.
#include "editor/setupfile.h"

#include "config/qfilecheck.h"
#include "config/qmemoryfile.h"
#include "config/qsafefile.h"
#include "editor/appglobals.h"

#include <algorithm>
#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <functional>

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

// What keeps text from standing as a value of car.ini, or null: a line
// break or NUL would end the value there and start keys of its own.
const char* ValueFault(const char* text, size_t n)
{
    for (size_t k = 0; k < n; ++k)
        if (text[k] == '\n' || text[k] == '\r' || text[k] == '\0')
            return "holds a line break or NUL byte";
    return nullptr;
}

// Gives up to n bytes of the content into buf; fewer only at its end.
using TakeBytes = std::function<size_t(char* buf, size_t n)>;

// The 28 values as take gives them. Each text grows by SETUP_READ_CHUNK
// at most before its bytes are there, so a count that the data does not
// back allocates little.
bool ReadValues(const TakeBytes& take, SetupValues& out, std::string* why)
{
    SetupValues values;
    for (int i = 0; i < SETUP_KEY_COUNT; ++i) {
        unsigned char raw[4];
        if (take(reinterpret_cast<char*>(raw), sizeof raw) < sizeof raw) {
            Say(why, "truncated: " + ValueName(i) + " is missing");
            return false;
        }
        int32_t n = static_cast<int32_t>(
            static_cast<uint32_t>(raw[0]) | static_cast<uint32_t>(raw[1]) << 8 |
            static_cast<uint32_t>(raw[2]) << 16 | static_cast<uint32_t>(raw[3]) << 24);
        if (n < 0 || n > SETUP_MAX_VALUE) {
            Say(why, ValueName(i) + " has an impossible length " + std::to_string(n));
            return false;
        }
        std::string& text = values[i];
        while (text.size() < static_cast<size_t>(n)) {
            const size_t have = text.size();
            const size_t want = std::min(SETUP_READ_CHUNK, static_cast<size_t>(n) - have);
            text.resize(have + want);
            const size_t got = take(&text[have], want);
            text.resize(have + got);
            if (got < want) {
                Say(why, "truncated: " + ValueName(i) + " runs past the end of the file");
                return false;
            }
        }
        if (const char* fault = ValueFault(text.data(), text.size())) {
            Say(why, ValueName(i) + " " + fault);
            return false;
        }
    }
    char extra;
    if (take(&extra, 1) != 0) {
        Say(why, "holds data after the " + std::to_string(SETUP_KEY_COUNT) + " values");
        return false;
    }
    out.swap(values);
    return true;
}

// A packfile for packed reading over fd, which Allegro takes over (and
// closes even when it refuses the file); null with why set.
PACKFILE* OpenPacked(int fd, std::string* why)
{
    errno = 0;
    PACKFILE* f = _pack_fdopen(fd, F_READ_PACKED);
    if (!f) {
        // Allegro reports a file without a packfile header as EDOM.
        if (errno == EDOM)
            Say(why, "not a setup file (no packfile header)");
        else
            Say(why, std::string("cannot open: ") + std::strerror(errno ? errno : ENOENT));
    }
    return f;
}

// The values of a packed file opened with OpenPacked; closes it.
bool ReadPackedValues(PACKFILE* f, SetupValues& out, std::string* why)
{
    TakeBytes take = [f](char* buf, size_t n) {
        size_t got = 0;
        while (got < n) {
            long r = pack_fread(buf + got, static_cast<long>(n - got), f);
            if (r <= 0)
                break;
            got += static_cast<size_t>(r);
        }
        return got;
    };
    bool ok = ReadValues(take, out, why);
    // A read error looks like the end of the data: it, not the cut, is why.
    if (pack_ferror(f) != 0) {
        Say(why, "cannot be read whole (read error)");
        ok = false;
    }
    pack_fclose(f);
    return ok;
}

// The packed bytes of content. Allegro's packed writer reports no write
// error at all, so it writes into memory, where what it wrote is read back
// and compared with values; error holds the reason when that fails (EFBIG
// when the file size limit cut it).
bool PackContent(const std::string& content, const SetupValues& values, std::string& packed,
                 int& error)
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
    SetupValues back;
    int again = ok ? memory.OpenAgain(O_RDONLY) : -1;
    PACKFILE* in = again >= 0 ? OpenPacked(again, nullptr) : nullptr;
    if (!in || !ReadPackedValues(in, back, nullptr) || back != values) {
        error = memory.Error() ? memory.Error() : EIO;
        return false;
    }
    return true;
}

} // namespace

bool ParseSetupContent(const unsigned char* data, size_t size, SetupValues& out, std::string* why)
{
    size_t pos = 0;
    TakeBytes take = [&](char* buf, size_t n) {
        size_t got = std::min(n, size - pos);
        if (got > 0)
            std::memcpy(buf, data + pos, got);
        pos += got;
        return got;
    };
    return ReadValues(take, out, why);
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
    // Opened here, by its bytes, not by pack_fopen, which waits for ever on
    // a FIFO, reads a device without end and converts the name through
    // Allegro's file name encoding.
    QOpenFault fault = QOPEN_OK;
    std::string kind;
    int fd = QOpenRegularFile(fileName, &fault, &kind);
    if (fd < 0) {
        Say(why, fault == QOPEN_NOT_REGULAR ? kind : "cannot open: " + kind);
        return false;
    }
    PACKFILE* f = OpenPacked(fd, why);
    SetupValues values;
    if (!f || !ReadPackedValues(f, values, why))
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
    for (int i = 0; i < SETUP_KEY_COUNT; ++i) {
        const std::string& v = values[i];
        if (v.size() > static_cast<size_t>(SETUP_MAX_VALUE)) {
            Say(why, ValueName(i) + " is longer than the " + std::to_string(SETUP_MAX_VALUE) +
                         " bytes a setup file holds");
            return false;
        }
        if (const char* fault = ValueFault(v.data(), v.size())) {
            Say(why, ValueName(i) + " " + fault);
            return false;
        }
    }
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
    if (!PackContent(BuildSetupContent(values), values, packed, error)) {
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
