// Allegro configuration files (setup.cfg, skin descriptions), read and
// written by the toolkit rather than by Allegro: set_config_file opens the
// file by name, which waits for ever on a FIFO, and flush_config_file
// rewrites it in place and reports nothing, so a full disk or a file size
// limit cuts it.
#ifndef VORNIX_CORE_CONFIGFILE_H
#define VORNIX_CORE_CONFIGFILE_H

#include <cstddef>
#include <functional>
#include <string>

namespace VNX {

// Largest configuration file read.
const size_t MAX_CONFIG_FILE = 16u << 20;

// Makes the text of file Allegro's current configuration, as set_config_file
// would (the file's UTF-8 converted to the current encoding), but read as a
// regular file only; the configuration has no file name of its own, so
// Allegro never writes it. A missing file gives an empty configuration.
// False (and an empty configuration) when the file is there but is no
// regular file or cannot be read whole; why then says so.
bool LoadConfigFile(const char* file, std::string* why = nullptr);

// Loads file as LoadConfigFile does, lets edit change the configuration
// with Allegro's set_config_* calls, and replaces file with the whole text
// Allegro gives for the result (other sections and comments as Allegro
// keeps them), through a temporary file beside it. Keys edit adds to
// section (ASCII; null for none) stay in it even when the next section's
// header follows it at once. On failure the file is left as it was and why
// holds one line for the user; the current configuration is then the old
// text.
bool SaveConfigFile(const char* file, const char* section, const std::function<void()>& edit,
                    std::string* why = nullptr);

// text with an empty line put before the header that follows section's
// header, unless an empty line already stands between them: Allegro adds a
// key a section lacks before the first empty line after its header, past
// any later header, so a section followed at once by another would give
// its new keys to that one. section is ASCII, matched as Allegro matches
// it (case ignored); null or a missing section leaves text as it is.
std::string EndSectionWithEmptyLine(const std::string& text, const char* section);

} // namespace VNX

#endif
