// A fresh folder for one test, removed with everything in it afterwards,
// and small helpers to write and read whole files.
#ifndef CARSETUP_TESTS_SUPPORT_SCRATCHDIR_H
#define CARSETUP_TESTS_SUPPORT_SCRATCHDIR_H
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ftw.h>
#include <sstream>
#include <string>
#include <unistd.h>

// Gives a test a folder of its own and handles whole files in it. The constructor creates the
// folder under TMPDIR, or /tmp if that is unset or empty, and the destructor deletes the tree. If
// creation fails, path stays empty and nothing is deleted. Copying is disabled because two owners
// would remove the same folder.
class ScratchDir
{
public:
    ScratchDir()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/carsetup-test.XXXXXX";
        // mkdtemp writes the chosen name over the X's, so it needs a writable buffer.
        char* made = mkdtemp(&pattern[0]);
        path = made ? made : "";
    }
    ~ScratchDir()
    {
        // FTW_DEPTH visits contents before their folder, which must be empty to be removed;
        // FTW_PHYS removes links without following them.
        if (!path.empty())
            nftw(path.c_str(), Remove, 16, FTW_DEPTH | FTW_PHYS);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string File(const std::string& name) const { return path + "/" + name; }
    // Names in the folder, sorted, for "no temporary file was left" checks.
    std::string Listing() const
    {
        std::string cmd = "ls -A '" + path + "'";
        std::string out;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[256];
            while (std::fgets(buf, sizeof buf, p))
                out += buf;
            pclose(p);
        }
        return out;
    }

    std::string path;

private:
    static int Remove(const char* p, const struct stat*, int, struct FTW*)
    {
        std::remove(p);
        // Zero keeps the walk going even if a removal failed.
        return 0;
    }
};

inline void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    // A missing file and an empty one both give "".
    s << in.rdbuf();
    return s.str();
}

inline bool FileExists(const std::string& path)
{
    // access follows links, so a dangling link counts as absent.
    return access(path.c_str(), F_OK) == 0;
}

#endif
