// Skin fixtures made at test time: tiny images and sounds, and Allegro
// datafiles built from them with the `dat` tool, in a scratch folder.
// Header-only, so the fuzz targets can build their datafiles too.
//
// dat names an object FILE_EXT after the file it was made from; Build
// renames each object and sets its properties in a second call.
#ifndef CARSETUP_TESTS_SUPPORT_SKINFILES_H
#define CARSETUP_TESTS_SUPPORT_SKINFILES_H
#include <allegro.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace skinfiles {

// A fresh folder below the system's temporary folder, removed with its
// contents.
class Folder
{
public:
    Folder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skinfiles.XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()))
            path = name.data();
    }
    ~Folder()
    {
        if (!path.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    std::string operator/(const std::string& name) const { return path + "/" + name; }

    std::string path;
};

inline bool WriteText(const std::string& path, const std::string& text)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

// A w x h image of the given depth (8 bits: palette index 1 in a grey
// palette) filled with (r, g, b); the extension picks the format (.bmp,
// .tga keeps 32-bit alpha).
inline bool SaveImage(const std::string& path, int w, int h, int depth, int r, int g, int b)
{
    BITMAP* bmp = create_bitmap_ex(depth, w, h);
    if (!bmp)
        return false;
    PALETTE pal;
    for (int i = 0; i < PAL_SIZE; ++i)
        pal[i].r = pal[i].g = pal[i].b = static_cast<unsigned char>(i / 4);
    pal[1].r = static_cast<unsigned char>(r / 4);
    pal[1].g = static_cast<unsigned char>(g / 4);
    pal[1].b = static_cast<unsigned char>(b / 4);
    clear_to_color(bmp, depth == 8 ? 1 : makecol_depth(depth, r, g, b));
    bool ok = save_bitmap(path.c_str(), bmp, pal) == 0;
    destroy_bitmap(bmp);
    return ok;
}

// An 8-bit mono PCM WAV of `samples` samples at 11025 Hz (Allegro cannot
// save samples without a sound driver).
inline bool SaveWav(const std::string& path, int samples)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    auto u32 = [&](unsigned v) {
        for (int i = 0; i < 4; ++i)
            std::fputc(static_cast<int>((v >> (8 * i)) & 0xff), f);
    };
    auto u16 = [&](unsigned v) {
        std::fputc(static_cast<int>(v & 0xff), f);
        std::fputc(static_cast<int>((v >> 8) & 0xff), f);
    };
    std::fputs("RIFF", f);
    u32(36 + samples);
    std::fputs("WAVEfmt ", f);
    u32(16);
    u16(1);
    u16(1);
    u32(11025);
    u32(11025);
    u16(1);
    u16(8);
    std::fputs("data", f);
    u32(samples);
    for (int i = 0; i < samples; ++i)
        std::fputc(i & 0xff, f);
    return std::fclose(f) == 0;
}

// Runs the dat tool with these arguments (no shell), its output discarded;
// its exit status, or -1 when it could not run.
inline int RunDat(const std::vector<std::string>& args)
{
    pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        std::vector<char*> argv;
        static char dat[] = "dat";
        argv.push_back(dat);
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
            _exit(126);
        // dat needs no display: keep it off any X server the test runs on.
        unsetenv("DISPLAY");
        execvp("dat", argv.data());
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

struct Object
{
    // The object's name in the datafile.
    std::string name;
    // The file it is made from, in the datafile's folder.
    std::string file;
    // dat's type: BMP, SAMP, PAL, DATA.
    std::string type;
    // Depth bitmaps are stored at.
    int bpp;
    // "PROP=value" settings, as "TCKX=14".
    std::vector<std::string> properties;
};

// The name dat gives an object made from `file`: its file name upper-cased
// with the dot as '_'.
inline std::string DefaultName(const std::string& file)
{
    std::string name = std::filesystem::path(file).filename().string();
    for (char& c : name)
        c = c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

inline bool Build(const std::string& datafile, const std::vector<Object>& objects)
{
    for (const Object& o : objects) {
        std::vector<std::string> add = {"-a", "-t", o.type};
        if (o.type == "BMP")
            add.insert(add.end(), {"-bpp", std::to_string(o.bpp)});
        add.insert(add.end(), {datafile, o.file});
        if (RunDat(add) != 0)
            return false;
        std::vector<std::string> props = {datafile, DefaultName(o.file), "NAME=" + o.name};
        props.insert(props.end(), o.properties.begin(), o.properties.end());
        if (RunDat(props) != 0)
            return false;
    }
    return true;
}

} // namespace skinfiles

#endif
