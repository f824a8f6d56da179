// Listing and lookups over a scratch tree: what the file selector lists for
// a filter and the boxes, the order, the entries that are not what they
// seem (a FIFO, a link loop, a name that is not UTF-8, a '\' in a name) and
// a folder read that fails part way.
#include "toolkit/widgets/filepath.h"

#include "tests/support/readonly_names.h"
#include "tests/support/scratchdir.h"
#include "tests/support/scripted_folder.h"

#include <cerrno>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace VNX;

namespace {

typedef std::vector<std::string> Strings;

using fstest::ReadOnlyNames;

// Puts the name as shown and the kind of an entry into one string, so that a single comparison
// checks names, kinds, order and duplicates: the folder b becomes "b/", the file a.setup stays as
// it is.
Strings Names(const std::vector<FileInfo>& list)
{
    Strings out;
    for (const FileInfo& f : list)
        out.push_back(f.shown + ((f.attrib & FILE_ATTR_DIREC) ? "/" : ""));
    return out;
}

// Each test gets a new fixture and so its own tree, which lets a test add entries, such as a
// dangling link, without changing what the others list.
class FileListingTest : public testing::Test
{
protected:
    ScratchDir dir;
    ReadOnlyNames fs;

    void SetUp() override
    {
        // Cars and cars must exist side by side, so the scratch folder has to be on a file system
        // that tells case apart.
        for (const char* d : {"b", "Cars", ".git", "cars"})
            mkdir(dir.File(d).c_str(), 0755);
        for (const char* f :
             {"a.setup", "RACE.SETUP", "C.setup", "c.setup", "notes.txt", ".hidden.setup",
              "back\\slash.setup", "bad\xff.setup", "locked.setup"})
            WriteFile(dir.File(f), "x");
        // Opening a FIFO for reading blocks while nobody writes to it, so a listing or lookup that
        // opened its entries would hang here.
        mkfifo(dir.File("pipe.setup").c_str(), 0644);
        // The two links point at each other, so following either one fails. Only loop1.setup
        // matches the filter.
        symlink("loop2", dir.File("loop1.setup").c_str());
        symlink("loop1.setup", dir.File("loop2").c_str());
        symlink(".", dir.File("self").c_str());
        // The file is written like the others; this list alone makes it read-only, so the tests do
        // not depend on permission bits.
        fs.readOnly = {"locked.setup"};
    }

    // An empty folder stands for the scratch tree here, so a test of a really empty folder name
    // has to call CollectListing itself.
    Strings List(const ListingOptions& o, const std::string& folder = "", int* error = nullptr)
    {
        ListingResult read;
        Strings names =
            Names(CollectListing(fs, folder.empty() ? dir.path + "/" : folder, o, &read));
        if (error)
            *error = read.error;
        return names;
    }
};

// The pattern is the part in parentheses. The other options keep their defaults: folders are
// listed, hidden and read-only entries are not.
ListingOptions Setups()
{
    ListingOptions o;
    o.patterns = FilterPatterns("Setups (*.setup)");
    return o;
}

} // namespace

TEST_F(FileListingTest, FoldersFirstThenFilesWithCaseTiesInByteOrder)
{
    int error = -1;
    // Case is ignored first, which puts b before Cars and a.setup before C.setup; only names equal
    // but for case fall back to bytes, where 'C' (0x43) precedes 'c' (0x63). The byte 0xff is
    // shown as U+FFFD, the three bytes ef bf bd.
    EXPECT_EQ(List(Setups(), "", &error),
              (Strings{"../", "b/", "Cars/", "cars/", "self/", "a.setup", "back\\slash.setup",
                       "bad\xef\xbf\xbd.setup", "C.setup", "c.setup", "loop1.setup", "pipe.setup",
                       "RACE.SETUP"}));
    EXPECT_EQ(error, 0);
}

TEST_F(FileListingTest, TheBoxesAndTheFilterChooseTheEntries)
{
    ListingOptions o = Setups();
    o.directories = false;
    o.patterns = FilterPatterns("Text (*.txt;*.TXT)");
    // Matching ignores case, so notes.txt fits both patterns. With folders off, "../" goes too.
    EXPECT_EQ(List(o), (Strings{"notes.txt", "notes.txt"})) << "one entry per matching pattern";
    o.patterns = FilterPatterns("Nothing");
    EXPECT_EQ(List(o), Strings{}) << "without folders and patterns nothing is left";

    o = Setups();
    o.hidden = true;
    o.readOnly = true;
    Strings all = List(o);
    for (const char* shown : {".git/", ".hidden.setup", "locked.setup"})
        EXPECT_NE(std::find(all.begin(), all.end(), shown), all.end()) << shown;
    o.readOnly = false;
    all = List(o);
    EXPECT_EQ(std::find(all.begin(), all.end(), "locked.setup"), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), "../"), all.end()) << "filters files only";
}

TEST_F(FileListingTest, AFolderThatCannotBeReadStillListsTheWayBack)
{
    int error = 0;
    EXPECT_EQ(List(Setups(), dir.File("missing/"), &error), Strings{"../"});
    EXPECT_EQ(error, ENOENT);
    // The name exists but is a file, so the error differs from that of a missing folder.
    EXPECT_EQ(List(Setups(), dir.File("notes.txt/"), &error), Strings{"../"});
    EXPECT_EQ(error, ENOTDIR);
    // What the root holds depends on the machine, so only its first entry is checked.
    Strings root = List(Setups(), "/");
    EXPECT_TRUE(root.empty() || root[0] != "../") << "the root has no way up";
}

// The stats of an entry that is a dangling link or a link loop set errno
// between two reads: only a read that failed may count as one.
TEST_F(FileListingTest, AReadThatFailsPartWayKeepsWhatWasReadAndSaysSo)
{
    symlink("nowhere", dir.File("dangling.setup").c_str());
    struct Case
    {
        Strings names;
        int failure;
        ListingRead read;
        Strings listed;
    };
    // The last row fails before the first name, yet counts as Cut because the folder did open.
    const Case table[] = {
        {{"a.setup", "loop1.setup", "dangling.setup"},
         0,
         ListingRead::Whole,
         {"../", "a.setup", "dangling.setup", "loop1.setup"}},
        {{"a.setup", "dangling.setup"},
         EIO,
         ListingRead::Cut,
         {"../", "a.setup", "dangling.setup"}},
        {{}, EIO, ListingRead::Cut, {"../"}},
    };
    for (const Case& c : table) {
        fstest::ScriptedFolder scripted;
        scripted.names = c.names;
        scripted.failure = c.failure;
        ListingResult read;
        EXPECT_EQ(Names(CollectListing(scripted, dir.path + "/", Setups(), &read)), c.listed)
            << c.names.size() << " names, failure " << c.failure;
        EXPECT_EQ(static_cast<int>(read.read), static_cast<int>(c.read)) << c.names.size();
        EXPECT_EQ(read.error, c.failure) << c.names.size();
    }
    ListingResult read;
    CollectListing(fs, dir.File("missing/"), Setups(), &read);
    EXPECT_EQ(static_cast<int>(read.read), static_cast<int>(ListingRead::NotOpened));
    // The result is reused, so this call must overwrite the NotOpened left by the one before.
    CollectListing(fs, dir.path + "/", Setups(), &read);
    EXPECT_EQ(static_cast<int>(read.read), static_cast<int>(ListingRead::Whole))
        << "the disk's reads";
}

TEST_F(FileListingTest, ARelativeOrEmptyFolderIsTheCurrentOne)
{
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    // The current folder belongs to the whole process. Until it is set back, only a check that
    // does not end the test may run.
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
    Strings here = Names(CollectListing(fs, "", Setups()));
    Strings sub = Names(CollectListing(fs, "cars/", Setups()));
    EXPECT_EQ(fs.CurrentFolder().back(), '/');
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_EQ(here, List(Setups()));
    EXPECT_EQ(sub, Strings{"../"});
}

TEST_F(FileListingTest, LookupsStatTheExactPath)
{
    struct Case
    {
        const char* name;
        PathKind kind;
    };
    // Wildcards are taken literally: "?.setup" does not find a.setup. A loop, or a path through a
    // file, is Failed rather than NotFound. The last two rows show that the displayed form of a
    // bad name does not lead back to its file.
    const Case table[] = {
        {"cars", PathKind::Folder},
        {"cars/", PathKind::Folder},
        {"self/self/cars", PathKind::Folder},
        {"a.setup", PathKind::File},
        {"*.setup", PathKind::NotFound},
        {"?.setup", PathKind::NotFound},
        {"pipe.setup", PathKind::File},
        {"loop1.setup", PathKind::Failed},
        {"a.setup/x", PathKind::Failed},
        {"bad\xff.setup", PathKind::File},
        {"bad\xef\xbf\xbd.setup", PathKind::NotFound},
    };
    for (const Case& c : table)
        EXPECT_EQ(static_cast<int>(fs.Lookup(dir.File(c.name))), static_cast<int>(c.kind))
            << c.name;
    FileInfo info;
    ASSERT_EQ(fs.Lookup(dir.File(".git/"), &info), PathKind::Folder);
    // The trailing slash of the path is not part of the name.
    EXPECT_EQ(info.name, ".git");
    EXPECT_EQ(info.attrib, FILE_ATTR_DIREC | FILE_ATTR_HIDDEN);
    ASSERT_EQ(fs.Lookup(dir.File("locked.setup"), &info), PathKind::File);
    EXPECT_EQ(info.attrib, FILE_ATTR_RDONLY);
    EXPECT_EQ(info.size, 1);
}

TEST(FileSystemTest, TheRootsAreTheRootAndTheHomeFolder)
{
    ScratchDir home;
    const char* old = getenv("HOME");
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    setenv("HOME", home.path.c_str(), 1);
    Strings roots = GetFileSystem().Roots();
    setenv("HOME", "/", 1);
    // A home folder that is the root itself must not be listed twice.
    Strings rootOnly = GetFileSystem().Roots();
    if (old)
        setenv("HOME", saved.c_str(), 1);
    else
        unsetenv("HOME");
    EXPECT_EQ(roots, (Strings{"/", home.path + "/"}));
    EXPECT_EQ(rootOnly, Strings{"/"});
}
