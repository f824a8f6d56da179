// The .setup file: an Allegro packfile, written compressed, whose content is
// 28 values in the fixed order of setupKeys, each a 32-bit little-endian byte
// count and that many bytes of text (no terminator, no key names).
//
// Reading is all or nothing: the whole file is decompressed into a bounded
// buffer and parsed there, and the tree changes only when all 28 values are
// present and sound. Writing: Allegro packs the content into memory, where
// it is read back and compared, and only then is it written to the file,
// through QSafeFile.
#ifndef CARSETUP_EDITOR_SETUPFILE_H
#define CARSETUP_EDITOR_SETUPFILE_H
#include "config/qinfo.h"

#include <array>
#include <cstddef>
#include <string>

constexpr int SETUP_KEY_COUNT = 28;
// Longest value a .setup file holds: the longest the tree's getters give.
constexpr int SETUP_MAX_VALUE = QINFO_MAX_VALUE;
// Most content a valid file holds once decompressed.
constexpr int SETUP_MAX_CONTENT = SETUP_KEY_COUNT * (4 + SETUP_MAX_VALUE);

// The tree paths of the 28 values in file order, ended by a null entry.
extern const char* const setupKeys[SETUP_KEY_COUNT + 1];

using SetupValues = std::array<std::string, SETUP_KEY_COUNT>;

// Parses decompressed content. On failure returns false, leaves out alone and
// puts a short reason (for a message after the file name) into why.
bool ParseSetupContent(const unsigned char* data, size_t size, SetupValues& out,
                       std::string* why = nullptr);
// The content bytes for values (each at most SETUP_MAX_VALUE bytes).
std::string BuildSetupContent(const SetupValues& values);

// Applies fileName to tree (SetString of each key); on any fault nothing is
// stored, false is returned and why says what is wrong.
bool LoadSetupFile(const char* fileName, QInfo& tree, std::string* why = nullptr);
// The same into carInfo.
bool LoadSetupFile(const char* fileName);
// The 28 values of tree in file order, a missing key as an empty value.
SetupValues SetupValuesOf(const QInfo& tree);
// Writes values to fileName, replacing the file only when it was written and
// read back whole.
bool SaveSetupFile(const char* fileName, const SetupValues& values, std::string* why = nullptr);
// The same for the 28 values of tree.
bool SaveSetupFile(const char* fileName, const QInfo& tree, std::string* why = nullptr);
// The name the Save command writes to: chosen itself when its extension is
// exactly "setup", otherwise chosen with ".setup" added.
std::string SetupPathFor(const char* chosen);

#endif
