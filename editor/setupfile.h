// The .setup file: an Allegro packfile, written compressed, whose content is
// 28 values in the fixed order of setupKeys, each a 32-bit little-endian byte
// count and that many bytes of text (no terminator, no key names).
//
// Reading is all or nothing: the values are taken one after another as the
// file gives them, each count checked against SETUP_MAX_VALUE and its text
// held only as far as it has arrived, and the tree changes only when all 28
// values are present and sound. Writing refuses what reading would refuse;
// Allegro packs the content into memory, where it is read back and
// compared, and only then is it written to the file, through QSafeFile.
#ifndef CARSETUP_EDITOR_SETUPFILE_H
#define CARSETUP_EDITOR_SETUPFILE_H
#include "config/qinfo.h"

#include <array>
#include <cstddef>
#include <string>

constexpr int SETUP_KEY_COUNT = 28;
// Longest value a .setup file holds (1 MiB): a longer count is refused when
// read, a longer value when written.
constexpr int SETUP_MAX_VALUE = 1 << 20;
// A value's text is read in pieces of at most this many bytes, so that
// memory follows the bytes that came, not the count that announced them.
constexpr size_t SETUP_READ_CHUNK = 64 * 1024;

// The tree paths of the 28 values in file order, ended by a null entry.
extern const char* const setupKeys[SETUP_KEY_COUNT + 1];

using SetupValues = std::array<std::string, SETUP_KEY_COUNT>;

// Parses decompressed content. On failure returns false, leaves out alone and
// puts a short reason (for a message after the file name) into why.
bool ParseSetupContent(const unsigned char* data, size_t size, SetupValues& out,
                       std::string* why = nullptr);
// The content bytes for values (the writer refuses a value over
// SETUP_MAX_VALUE bytes first).
std::string BuildSetupContent(const SetupValues& values);

// Applies fileName to tree (SetString of each key); on any fault nothing is
// stored, false is returned and why says what is wrong.
bool LoadSetupFile(const char* fileName, QInfo& tree, std::string* why = nullptr);
// The same into carInfo.
bool LoadSetupFile(const char* fileName);
// The 28 values of tree in file order, a missing key as an empty value.
SetupValues SetupValuesOf(const QInfo& tree);
// Writes values to fileName, replacing the file only when it was written
// whole; a value that LoadSetupFile would refuse (longer than
// SETUP_MAX_VALUE, holding a line break or NUL byte) writes nothing, and why
// names it.
bool SaveSetupFile(const char* fileName, const SetupValues& values, std::string* why = nullptr);
// The same for the 28 values of tree.
bool SaveSetupFile(const char* fileName, const QInfo& tree, std::string* why = nullptr);
// The name the Save command writes to: chosen itself when its extension is
// exactly "setup", otherwise chosen with ".setup" added.
std::string SetupPathFor(const char* chosen);

#endif
