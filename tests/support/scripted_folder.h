// A file system whose folder reads give scripted names, then the end or a
// failed read, as readdir gives them: the rest of a listing (the stats of
// each entry) is the disk's. Only root cannot make a real folder read fail
// part way.
#ifndef CARSETUP_TESTS_SUPPORT_SCRIPTED_FOLDER_H
#define CARSETUP_TESTS_SUPPORT_SCRIPTED_FOLDER_H

#include "tests/support/readonly_names.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace fstest {

class ScriptedFolder : public ReadOnlyNames
{
public:
    // The names each listing reads, in order.
    std::vector<std::string> names;
    // errno of the read after the last name; 0: the folder ends there.
    int failure = 0;

    VNX::ListingResult List(const std::string& folder, std::vector<VNX::FileInfo>& out) override
    {
        next = 0;
        return ReadOnlyNames::List(folder, out);
    }

protected:
    struct dirent* ReadEntry(DIR*) override
    {
        if (next < names.size()) {
            entry = dirent();
            std::strncpy(entry.d_name, names[next++].c_str(), sizeof entry.d_name - 1);
            return &entry;
        }
        // readdir touches errno only when it fails.
        if (failure)
            errno = failure;
        return nullptr;
    }

private:
    size_t next = 0;
    struct dirent entry;
};

} // namespace fstest

#endif
