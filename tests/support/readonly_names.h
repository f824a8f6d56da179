// A file system for tests run as root, who may write everything: the files
// whose names (the part after the last '/') are listed count as read only.
#ifndef CARSETUP_TESTS_SUPPORT_READONLY_NAMES_H
#define CARSETUP_TESTS_SUPPORT_READONLY_NAMES_H

#include "toolkit/platform/filesys.h"

#include <set>
#include <string>

namespace fstest {

class ReadOnlyNames : public VNX::FileSystem
{
public:
    std::set<std::string> readOnly;
    bool Writable(const std::string& path) override
    {
        const size_t cut = path.rfind('/');
        return readOnly.count(cut == std::string::npos ? path : path.substr(cut + 1)) == 0;
    }
};

} // namespace fstest

#endif
