// The .setup file: the in-memory parser, the writer and reader round trip,
// and that a bad file or a failed write changes nothing.
#include "editor/setupfile.h"
#include "tests/support/childprocess.h"
#include "tests/support/irregularfiles.h"
#include "tests/support/scratchdir.h"
#include "tests/support/treetext.h"

#include <allegro.h>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <sys/stat.h>

// The largest block asked of operator new while probing is on: what a
// reader allocates for a count before the data behind it has come.
static std::atomic<bool> probing{false};
static std::atomic<size_t> largestBlock{0};

// Replaces the allocator for the whole test program, so every std::string or container that grows
// here passes through it. Blocks that C code takes straight from malloc are not seen, so the probe
// measures C++ allocations only.
void* operator new(size_t n)
{
    if (probing && n > largestBlock)
        largestBlock = n;
    // A request for 0 bytes becomes 1, because malloc(0) may return null and that would be thrown
    // as out of memory, while operator new has to return a real pointer.
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
// GCC takes free in a replaced operator delete for a mismatch with new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept
{
    std::free(p);
}
// The compiler may call this sized form instead of the plain one. Both must end in free, since the
// block came from malloc.
void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

// The four bytes that stand before each value in the file, lowest byte first: Count(900) is 0x84
// 0x03 0x00 0x00, as 900 is 0x384.
std::string Count(int32_t n)
{
    // Unsigned, so that a negative count has a defined bit pattern to shift: -5 becomes
    // 0xfffffffb.
    uint32_t u = static_cast<uint32_t>(n);
    return std::string{static_cast<char>(u & 0xff), static_cast<char>((u >> 8) & 0xff),
                       static_cast<char>((u >> 16) & 0xff), static_cast<char>((u >> 24) & 0xff)};
}

// Content of 28 values "v0" .. "v27".
std::string Valid()
{
    // Ten values take 4 + 2 bytes and eighteen take 4 + 3, 186 bytes in all. The tests cut and
    // splice by these offsets: the first record is bytes 0 to 5, the last one the final 7.
    std::string c;
    for (int i = 0; i < SETUP_KEY_COUNT; ++i) {
        std::string v = "v" + std::to_string(i);
        c += Count(static_cast<int32_t>(v.size())) + v;
    }
    return c;
}

// The length goes along with the pointer, so a NUL inside the content reaches the parser instead
// of ending it.
bool Parse(const std::string& content, SetupValues& out, std::string* why = nullptr)
{
    return ParseSetupContent(reinterpret_cast<const unsigned char*>(content.data()), content.size(),
                             out, why);
}

// Writes content as a compressed packfile, past the setup writer and its checks, so that malformed
// contents can be put on disk. A failed ASSERT here leaves only this helper, not the test that
// called it.
void WritePacked(const std::string& path, const std::string& content)
{
    PACKFILE* f = pack_fopen(path.c_str(), F_WRITE_PACKED);
    ASSERT_NE(f, nullptr);
    pack_fwrite(content.data(), static_cast<long>(content.size()), f);
    pack_fclose(f);
}

// steer.lock is one of the setup keys, wheel0.lock and engine.max_rpm are not. The tests use the
// latter two to see that a load leaves the rest of the car alone.
const char* const car = "car\n{\n  name=Old\n}\nsteer\n{\n  lock=100\n}\nwheel0\n{\n  lock=50\n"
                        "  max_braking=1500\n}\nengine\n{\n  max_rpm=7000\n}\n";

TEST(SetupContent, ParsesExactlyTwentyEightValues)
{
    SetupValues v;
    ASSERT_TRUE(Parse(Valid(), v));
    EXPECT_EQ(v[0], "v0");
    EXPECT_EQ(v[27], "v27");
    EXPECT_EQ(BuildSetupContent(v), Valid());

    // 28 zero counts and no text. v still holds the values of the first parse, so an empty v[5]
    // shows that "v5" was replaced.
    std::string empties;
    for (int i = 0; i < SETUP_KEY_COUNT; ++i)
        empties += Count(0);
    ASSERT_TRUE(Parse(empties, v));
    EXPECT_EQ(v[5], "");
    // The upper limit itself is still accepted; one byte more is refused in the next test.
    std::string longest = Count(SETUP_MAX_VALUE) + std::string(SETUP_MAX_VALUE, 'x');
    for (int i = 1; i < SETUP_KEY_COUNT; ++i)
        longest += Count(0);
    ASSERT_TRUE(Parse(longest, v));
    EXPECT_EQ(v[0].size(), static_cast<size_t>(SETUP_MAX_VALUE));
}

TEST(SetupContent, RefusesWhatIsNotAWholeSetup)
{
    std::string valid = Valid();
    // The whole first record, 6 bytes. Put before a bad second count, it makes the parser fail
    // after one good value, when it already has something it must not hand out.
    std::string first = Count(2) + "v0";
    struct Bad
    {
        const char* what;
        std::string content;
        const char* reason;
    };
    // The splices follow the record sizes. Cutting 5 bytes from the end leaves 2 of the last
    // count's 4 bytes; cutting 1 leaves "v2" where 3 bytes were announced. substr(4) swaps the
    // first count only, substr(6) the whole first record. In the last case 112 zero bytes are 28
    // empty values and the other 100000 are the tail.
    const Bad bad[] = {
        {"empty", "", "value 1 (car.name) is missing"},
        {"ends inside a count", valid.substr(0, valid.size() - 5), "value 28"},
        {"ends inside a text", valid.substr(0, valid.size() - 1), "runs past the end"},
        {"negative count", first + Count(-1) + valid.substr(first.size() + 4),
         "impossible length -1"},
        {"count beyond the longest value", Count(SETUP_MAX_VALUE + 1) + valid.substr(4),
         "impossible length 1048577"},
        {"count near 2^31", Count(0x7fffffff) + valid.substr(4), "impossible length 2147483647"},
        {"count longer than the data", Count(900) + "v0", "runs past the end"},
        {"data after the values", valid + "x", "after the 28 values"},
        {"line break in a value", Count(3) + "a\nb" + valid.substr(6), "line break"},
        {"NUL in a value", Count(3) + std::string("a\0b", 3) + valid.substr(6), "NUL"},
        {"a long tail after the values", std::string(4 * SETUP_KEY_COUNT + 100000, '\0'),
         "after the 28 values"},
    };
    for (const Bad& b : bad) {
        SetupValues v;
        // A marker that must survive: the output is written only when the whole content is good.
        v[0] = "untouched";
        std::string why;
        EXPECT_FALSE(Parse(b.content, v, &why)) << b.what;
        EXPECT_NE(why.find(b.reason), std::string::npos) << b.what << ": " << why;
        EXPECT_EQ(v[0], "untouched") << b.what;
    }
}

TEST(SetupFile, SavedFileAppliesExactlyTheTwentyEightKeys)
{
    ScratchDir dir;
    auto source = TreeFromText(car);
    for (int i = 0; i < SETUP_KEY_COUNT; ++i)
        source->SetString(setupKeys[i], ("value " + std::to_string(i)).c_str());
    // Must come after the loop, which gives these two keys a text as well. The float is kept as
    // text with six decimals, and that text is what the target is expected to show.
    source->SetFloat("gearbox.gear3.ratio", 3.4f);
    source->SetString("car.credits", "");
    std::string file = dir.File("my.setup");
    std::string why;
    ASSERT_TRUE(SaveSetupFile(file.c_str(), *source, &why)) << why;
    EXPECT_EQ(ReadFile(file).substr(0, 4), "slh!") << "a compressed packfile";
    EXPECT_EQ(dir.Listing(), "my.setup\n");

    auto target = TreeFromText(car);
    ASSERT_TRUE(LoadSetupFile(file.c_str(), *target, &why)) << why;
    EXPECT_TRUE(target->IsModified());
    for (int i = 0; i < SETUP_KEY_COUNT; ++i) {
        char a[QINFO_VALUE_BUFFER], b[QINFO_VALUE_BUFFER];
        source->GetString(setupKeys[i], a, nullptr);
        EXPECT_TRUE(target->GetString(setupKeys[i], b, nullptr)) << setupKeys[i];
        EXPECT_STREQ(a, b) << setupKeys[i];
    }
    EXPECT_STREQ(target->GetString("gearbox.gear3.ratio", nullptr), "3.400000");
    EXPECT_TRUE(target->IsValue("car.credits")) << "an empty value still makes the key";
    EXPECT_EQ(target->GetInt("wheel0.lock", 0), 50) << "the lock is not part of the file";
    EXPECT_EQ(target->GetInt("engine.max_rpm", 0), 7000);
}

TEST(SetupFile, MissingKeysAreSavedEmptyAndLongValuesAsTheTreeGivesThem)
{
    ScratchDir dir;
    // An empty tree, so every key but the one set next is missing and has to be saved as an empty
    // value.
    auto source = TreeFromText("");
    source->SetString("car.comments", std::string(3000, 'c').c_str());
    std::string file = dir.File("s.setup");
    ASSERT_TRUE(SaveSetupFile(file.c_str(), *source));
    auto target = TreeFromText("");
    ASSERT_TRUE(LoadSetupFile(file.c_str(), *target));
    EXPECT_TRUE(target->IsValue("steer.lock"));
    EXPECT_STREQ(target->GetString("steer.lock", "x"), "");
    // Compared with what SetupValuesOf gives, not with 3000 letters, so the test holds whatever
    // length the tree hands out.
    EXPECT_EQ(target->FindNode("car.comments")->value, SetupValuesOf(*source)[2]);
}

// Every setup the writer takes it reads back, up to values of the longest
// length; a longer value, or one that would break car.ini, is refused when
// saved (naming it), not found out when loaded.
TEST(SetupFile, LongestValuesAreSavedAndLoadedBackLongerOnesRefused)
{
    ScratchDir dir;
    const std::string file = dir.File("long.setup");
    SetupValues values;
    values[2] = std::string(SETUP_MAX_VALUE, 'c');
    values[3] = std::string(SETUP_MAX_VALUE - 1, 'd');
    values[27] = "12000";
    std::string why;
    ASSERT_TRUE(SaveSetupFile(file.c_str(), values, &why)) << why;
    auto tree = TreeFromText(car);
    ASSERT_TRUE(LoadSetupFile(file.c_str(), *tree, &why)) << why;
    for (int i = 0; i < SETUP_KEY_COUNT; ++i)
        EXPECT_EQ(tree->FindNode(setupKeys[i])->value, values[i]) << setupKeys[i];

    const std::string before = ReadFile(file);
    struct Bad
    {
        int index;
        std::string value;
        const char* message;
    };
    // The index counts from 0 and the message from 1: index 3 is reported as value 4.
    const Bad bad[] = {
        {3, std::string(SETUP_MAX_VALUE + 1, 'd'),
         "value 4 (car.credits) is longer than the 1048576 bytes a setup file holds"},
        {0, "two\nlines", "value 1 (car.name) holds a line break or NUL byte"},
        {1, "cr\r", "value 2 (car.id) holds a line break or NUL byte"},
    };
    for (const Bad& b : bad) {
        // A fresh copy of the good values each time, so that the one bad value is the only cause
        // of the refusal.
        SetupValues refused = values;
        refused[static_cast<size_t>(b.index)] = b.value;
        EXPECT_FALSE(SaveSetupFile(file.c_str(), refused, &why));
        EXPECT_EQ(why, b.message);
        EXPECT_EQ(ReadFile(file), before);
        EXPECT_EQ(dir.Listing(), "long.setup\n");
    }
}

TEST(SetupFile, BadFilesChangeNothing)
{
    ScratchDir dir;
    std::string valid = Valid();
    // The packfile is whole but its content ends early: 100 bytes hold 15 values, the count of the
    // 16th and one of its 3 letters.
    WritePacked(dir.File("truncated.setup"), valid.substr(0, 100));
    WritePacked(dir.File("negative.setup"), Count(-5) + valid.substr(4));
    // The longest first value, then 27 empty ones and more.
    WritePacked(dir.File("huge.setup"), Count(SETUP_MAX_VALUE) + std::string(SETUP_MAX_VALUE, 'x') +
                                            std::string(27 * 4, '\0') + std::string(1 << 20, 'x'));
    WriteFile(dir.File("plain.setup"), valid);
    WriteFile(dir.File("empty.setup"), "");
    std::string good = dir.File("good.setup");
    WritePacked(good, valid);
    // The raw compressed bytes, read without unpacking. Half of them keep the packfile header, so
    // the file opens and the damage shows only while reading.
    std::string cut = ReadFile(good);
    WriteFile(dir.File("cutpacked.setup"), cut.substr(0, cut.size() / 2));
    struct Bad
    {
        const char* file;
        const char* reason;
    };
    const Bad bad[] = {
        {"missing.setup", "cannot open"},        {"truncated.setup", "truncated"},
        {"negative.setup", "impossible length"}, {"huge.setup", "after the 28 values"},
        {"plain.setup", "not a setup file"},     {"empty.setup", "not a setup file"},
        {"cutpacked.setup", "truncated"},
    };
    for (const Bad& b : bad) {
        auto t = TreeFromText(car);
        std::string before = TreeText(*t);
        std::string why;
        EXPECT_FALSE(LoadSetupFile(dir.File(b.file).c_str(), *t, &why)) << b.file;
        EXPECT_NE(why.find(b.reason), std::string::npos) << b.file << ": " << why;
        EXPECT_FALSE(t->IsModified()) << b.file;
        EXPECT_EQ(TreeText(*t), before) << b.file;
    }
}

// The file selector hands any name to Load: a FIFO, a device or a folder is
// refused at once (a blocking open would hang the window) with what it is,
// and Save does not put a setup file in such a thing's place.
TEST(SetupFile, FilesThatAreNoRegularFilesAreRefusedWithWhatTheyAre)
{
    for (const SpecialFile& s : SpecialFiles()) {
        SCOPED_TRACE(s.kind);
        // A new folder for each kind, since the name x.setup is used again every time and some
        // kinds put a helper file beside it.
        ScratchDir dir;
        const std::string path = dir.File("x.setup");
        ASSERT_TRUE(MakeSpecialFile(path, s.kind));
        auto t = TreeFromText(car);
        std::string why;
        EXPECT_FALSE(LoadSetupFile(path.c_str(), *t, &why));
        EXPECT_EQ(why, s.text);
        EXPECT_FALSE(t->IsModified());
        EXPECT_FALSE(SaveSetupFile(path.c_str(), *t, &why));
        EXPECT_EQ(why, s.text);
        struct stat st;
        // lstat looks at the link itself. stat would follow it and fail on the dangling link and
        // the loop, though both are still in place.
        EXPECT_TRUE(lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) << "replaced";
    }
}

// A count of the longest value in a file of a few bytes is refused as cut
// short, having held only what came: no block near the count's size.
TEST(SetupFile, LongCountInAShortFileAllocatesOnlyWhatCame)
{
    ScratchDir dir;
    const std::string content = Count(SETUP_MAX_VALUE) + std::string(100, 'x');
    const std::string file = dir.File("short.setup");
    WritePacked(file, content);
    for (bool packed : {true, false}) {
        SCOPED_TRACE(packed ? "file" : "memory");
        auto t = TreeFromText(car);
        SetupValues v;
        std::string why;
        // The tree, the values and the reason string are made before probing starts, and it stops
        // before the checks, which allocate too. Only the reader's own blocks are counted.
        largestBlock = 0;
        probing = true;
        bool read = packed ? LoadSetupFile(file.c_str(), *t, &why) : Parse(content, v, &why);
        probing = false;
        EXPECT_FALSE(read);
        EXPECT_NE(why.find("value 1 (car.name) runs past the end"), std::string::npos) << why;
        EXPECT_LE(largestBlock.load(), 2 * SETUP_READ_CHUNK);
        EXPECT_FALSE(t->IsModified());
    }
}

TEST(SetupFile, NothingIsStoredWhenAKeyHasNoPlace)
{
    ScratchDir dir;
    std::string file = dir.File("good.setup");
    WritePacked(file, Valid());
    // susp_rear is a plain value here, so susp_rear.restlen cannot be made below it. car.name
    // comes first and does have a place, so a loader that stored values as it went would have
    // turned Old into v0.
    auto t = TreeFromText("car\n{\n  name=Old\n}\nsusp_rear=flat\n");
    std::string why;
    EXPECT_FALSE(LoadSetupFile(file.c_str(), *t, &why));
    EXPECT_NE(why.find("susp_rear.restlen"), std::string::npos) << why;
    EXPECT_FALSE(t->IsModified());
    EXPECT_STREQ(t->GetString("car.name", nullptr), "Old");
}

TEST(SetupFile, FailedWriteKeepsTheOldFile)
{
    ScratchDir dir;
    std::string file = dir.File("my.setup");
    WriteFile(file, "old contents");
    EXPECT_FALSE(SaveSetupFile(dir.File("no/such/folder.setup").c_str(), *TreeFromText(car)));
    // The writer itself keeps SIGXFSZ from ending the process.
    int code = ExitCodeUnderFileSizeLimit(0, [&] {
        std::string why;
        bool saved = SaveSetupFile(file.c_str(), *TreeFromText(car), &why);
        return saved ? 1 : why != "could not be written: File too large" ? 2 : 0;
    });
    EXPECT_EQ(code, 0) << "1 reported success, 2 another reason, -1 ended by a signal";
    EXPECT_EQ(ReadFile(file), "old contents");
    EXPECT_EQ(dir.Listing(), "my.setup\n");
}

TEST(SetupFile, NameForSaving)
{
    // Only an exact lower-case .setup at the end counts as the extension; anything else gets it
    // appended, even after .txt or .SETUP. Bytes that are not valid UTF-8, like \xff, pass through
    // unchanged.
    const std::pair<const char*, const char*> names[] = {
        {"mine", "mine.setup"},
        {"mine.setup", "mine.setup"},
        {"mine.SETUP", "mine.SETUP.setup"},
        {"mine.txt", "mine.txt.setup"},
        {"dir.d/mine", "dir.d/mine.setup"},
        {"/cars/fast.setup", "/cars/fast.setup"},
        {"caf\xc3\xa9.setup", "caf\xc3\xa9.setup"},
        {"x\xff", "x\xff.setup"},
        {"x\xff.setup", "x\xff.setup"},
    };
    for (const auto& n : names)
        EXPECT_EQ(SetupPathFor(n.first), n.second);
}

} // namespace
