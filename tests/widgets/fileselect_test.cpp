// The file selector headless: what it lists over a scratch tree, what the
// list, the path box and the folders list do to the path, and which ways of
// closing it accept the path.
#include "toolkit/widgets/fileselect.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/loop_fixtures.h"
#include "tests/support/readonly_names.h"
#include "tests/support/scratchdir.h"

#include <allegro.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace VNX;

namespace {

typedef std::vector<std::string> Strings;

using fstest::ReadOnlyNames;

Strings Entries(FileSelect& fs)
{
    Strings out;
    for (int i = 0; i < fs.fileList.Size(); ++i)
        out.push_back(fs.fileList.GetItem(i)->GetText());
    return out;
}

std::string PathText(FileSelect& fs)
{
    return fs.pathBox.GetText() ? fs.pathBox.GetText() : "";
}

// Compares the shown text and returns the first match, so of two names shown alike it finds the
// upper one. The index holds only until the folder is listed again.
int IndexOf(FileSelect& fs, const std::string& name)
{
    for (int i = 0; i < fs.fileList.Size(); ++i)
        if (name == fs.fileList.GetItem(i)->GetText())
            return i;
    return -1;
}

// The name entry i stands for, by its bytes.
std::string NameOf(FileSelect& fs, int i)
{
    // A row that is not a ListItemFile gives an empty name, which the callers' comparisons then
    // fail on.
    auto* item = dynamic_cast<ListItemFile*>(fs.fileList.GetItem(i));
    return item ? item->fileInfo.name : "";
}

class FileSelectTest : public testing::Test
{
protected:
    widgettest::TestScreen screen{640, 480};
    widgettest::BuiltinSkin skin;
    ScratchDir dir;
    ReadOnlyNames fs;
    FileSystem* previous = nullptr;

    void SetUp() override
    {
        // The selector lists its folder while it is constructed, so the file system has to be in
        // place before a test makes one.
        previous = SetFileSystem(&fs);
        mkdir(dir.File("cars").c_str(), 0755);
        mkdir(dir.File(".git").c_str(), 0755);
        for (const char* f : {"a.setup", "B.setup", "b.setup", "notes.txt", ".h.setup", "ro.setup",
                              "bad\xff.setup", "back\\slash.setup"})
            WriteFile(dir.File(f), "x");
        // A named pipe is no regular file, yet the tests expect it among the files.
        mkfifo(dir.File("pipe.setup").c_str(), 0644);
        // A link to its own folder can be entered again and again, and the path grows by "loop/"
        // each time.
        symlink(".", dir.File("loop").c_str());
        fs.readOnly = {"ro.setup"};
    }
    // The file system in use is a member of this fixture, so the previous one must be back before
    // the fixture is destroyed. The selectors are locals of the test bodies and are gone by then.
    void TearDown() override { SetFileSystem(previous); }

    std::string Folder() const { return dir.path + "/"; }

    // Selection as a click on entry i reports it.
    static void Click(FileSelect& s, int i)
    {
        // No loop runs here, so both halves of a click are done by hand: the list's cursor moves
        // first, then the selector gets the message.
        s.fileList.Select(i);
        s.HandleEvent(&s.fileList, MSG_SCROLL, i, 0);
    }
    // The cursor is left where it is, so the selector has to act on the index in the message.
    static void Activate(FileSelect& s, int i) { s.HandleEvent(&s.fileList, MSG_ACTIVATE, i, 0); }
    static void Type(FileSelect& s, const std::string& text)
    {
        // Only the text of the box changes and no message is passed on by hand. The selector has
        // to take up the typed text when it handles its next event.
        s.pathBox.SetText(text.c_str(), -1);
    }
    static void Enter(FileSelect& s) { s.HandleEvent(&s.pathBox, MSG_ACTIVATE, 0, 0); }
};

} // namespace

TEST_F(FileSelectTest, ListsFoldersFirstWithTheFilterAndTheBoxes)
{
    FileSelect s("Load", Folder().c_str(), "Setups (*.setup)|All files (*.*)", 255);
    // Folders come first and are not filtered, and the link "loop" counts as one. Files are sorted
    // without regard to case, which puts "B.setup" between "a.setup" and "b.setup". Only
    // "notes.txt" fails the pattern.
    EXPECT_EQ(Entries(s),
              (Strings{"..", ".git", "cars", "loop", ".h.setup", "a.setup", "B.setup", "b.setup",
                       "back\\slash.setup", "bad\xef\xbf\xbd.setup", "pipe.setup", "ro.setup"}));
    EXPECT_EQ(s.fileList.GetSelectedIndex(), 0);
    EXPECT_EQ(PathText(s), Folder()) << "listing changes no path";
    EXPECT_EQ(s.filterCombo.list.Size(), 2);

    s.hiddenBox.ClearFlag(WidgetFlag::Selected);
    s.readOnlyBox.ClearFlag(WidgetFlag::Selected);
    // Clearing the flags lists nothing by itself. This one message lists again with both boxes as
    // they now stand: ".git" and ".h.setup" go as hidden, "ro.setup" as read-only.
    s.HandleEvent(&s.hiddenBox, MSG_ACTIVATE, 0, 0);
    EXPECT_EQ(Entries(s), (Strings{"..", "cars", "loop", "a.setup", "B.setup", "b.setup",
                                   "back\\slash.setup", "bad\xef\xbf\xbd.setup", "pipe.setup"}));
    // Without folders the ".." entry goes as well.
    s.directoryBox.ClearFlag(WidgetFlag::Selected);
    s.filterCombo.list.Select(1);
    s.HandleEvent(&s.filterCombo, MSG_ACTIVATE, 1, 0);
    EXPECT_EQ(Entries(s), (Strings{"a.setup", "B.setup", "b.setup", "back\\slash.setup",
                                   "bad\xef\xbf\xbd.setup", "notes.txt", "pipe.setup"}));
    EXPECT_TRUE(s.archiveBox.TestFlag(WidgetFlag::Disabled));
    EXPECT_TRUE(s.systemBox.TestFlag(WidgetFlag::Disabled));
}

TEST_F(FileSelectTest, ARelativeOrMissingStartPathStartsInTheCurrentFolder)
{
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    ASSERT_EQ(chdir(dir.path.c_str()), 0);
    FileSelect relative("Save", "race.setup", nullptr, 0);
    FileSelect none("Save", nullptr, nullptr, 0);
    // The working folder belongs to the whole process, so it is put back before the checks. The
    // paths below still name the scratch folder because the constructor has already made them
    // absolute.
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_EQ(PathText(relative), Folder() + "race.setup");
    EXPECT_EQ(PathText(none), Folder());
    EXPECT_EQ(IndexOf(relative, "a.setup") >= 0, true);
    EXPECT_EQ(relative.filterCombo.list.Size(), 1);
}

TEST_F(FileSelectTest, TypingThenClickingReplacesTheTypedName)
{
    FileSelect s("Save", Folder().c_str(), "Setups (*.setup)", 0);
    Type(s, Folder() + "new");
    Click(s, IndexOf(s, "a.setup"));
    EXPECT_EQ(PathText(s), Folder() + "a.setup");
    // The text now ends in a slash, so there is no name to replace and the next click adds one to
    // the folder.
    Type(s, Folder());
    Click(s, IndexOf(s, "b.setup"));
    EXPECT_EQ(PathText(s), Folder() + "b.setup") << "a name typed away keeps the folder";
    Click(s, IndexOf(s, "cars"));
    EXPECT_EQ(PathText(s), Folder() + "cars/");
    Click(s, IndexOf(s, ".."));
    EXPECT_EQ(PathText(s), Folder() + "cars/") << "\"..\" only moves the cursor";
}

TEST_F(FileSelectTest, ActivationActsOnTheActivatedEntry)
{
    FileSelect s("Load", Folder().c_str(), "Setups (*.setup)", 0);
    // With folders off, the first row is a file. It is activated without a click before it, so the
    // path still holds only the folder and the activation itself must add the name.
    s.directoryBox.ClearFlag(WidgetFlag::Selected);
    s.ListDirectory();
    ASSERT_EQ(s.fileList.GetItem(0)->GetText(), std::string("a.setup"));
    Activate(s, 0);
    EXPECT_TRUE(s.Accepted()) << "the first file, current from the listing";
    EXPECT_EQ(PathText(s), Folder() + "a.setup");
}

TEST_F(FileSelectTest, FoldersParentAndLoopsStayWithinTheBound)
{
    FileSelect s("Load", Folder().c_str(), "Setups (*.setup)", 0);
    Activate(s, IndexOf(s, "cars"));
    EXPECT_EQ(PathText(s), Folder() + "cars/");
    EXPECT_FALSE(s.Accepted());
    EXPECT_EQ(Entries(s), Strings{".."});
    // In the empty folder ".." is the only row. Activating it goes to the parent, unlike a click
    // on it, which leaves the path alone.
    Activate(s, 0);
    EXPECT_EQ(PathText(s), Folder());
    EXPECT_NE(IndexOf(s, "loop"), -1);
    // Each round can add five characters, so 2000 rounds would add 10000, far more than the bound
    // allows. The row is looked up anew each time because entering a folder lists again, and the
    // loop ends early if "loop" is no longer listed.
    for (int i = 0; i < 2000 && IndexOf(s, "loop") >= 0; ++i)
        Activate(s, IndexOf(s, "loop"));
    EXPECT_LE(CharCount(PathText(s)), static_cast<size_t>(FILESEL_PATH_CHARS));
    EXPECT_FALSE(s.Accepted()) << "a folder that does not fit is not taken for a file";
}

TEST_F(FileSelectTest, TypedPaths)
{
    struct Case
    {
        std::string typed;
        bool accepted;
        std::string after;
    };
    // A folder that exists is opened instead of accepted, and gets its closing slash if it was
    // typed without one. An empty path does neither.
    const Case table[] = {
        {dir.File("cars"), false, dir.File("cars/")},
        {dir.File("cars/"), false, dir.File("cars/")},
        {dir.File("race"), true, dir.File("race")},
        {dir.File("a.setup"), true, dir.File("a.setup")},
        // Not folders, so taken as OK takes them: what opens them says why
        // they cannot be opened.
        {dir.File("missing/"), true, dir.File("missing/")},
        {dir.File("a.setup/x"), true, dir.File("a.setup/x")},
        {dir.File("knot.setup"), true, dir.File("knot.setup")},
        {dir.File("knot.setup/x.setup"), true, dir.File("knot.setup/x.setup")},
        {"", false, ""},
    };
    // A link to itself never resolves, so looking it up fails even though the name exists.
    symlink("knot.setup", dir.File("knot.setup").c_str());
    for (const Case& c : table) {
        // A new selector for each row keeps an accepted path from carrying over to the next.
        FileSelect s("Save", Folder().c_str(), "Setups (*.setup)", 0);
        Type(s, c.typed);
        Enter(s);
        EXPECT_EQ(s.Accepted(), c.accepted) << c.typed;
        EXPECT_EQ(PathText(s), c.after) << c.typed;
    }
}

TEST_F(FileSelectTest, AnEntryThatCannotBeLookedUpIsChosenWhenActivated)
{
    symlink("knot.setup", dir.File("knot.setup").c_str());
    FileSelect s("Load", Folder().c_str(), "Setups (*.setup)", 0);
    const int knot = IndexOf(s, "knot.setup");
    ASSERT_GE(knot, 0) << "a link loop is listed as a file";
    // The lookup cannot tell what the link leads to, so the entry is taken as a file and accepted.
    Activate(s, knot);
    EXPECT_TRUE(s.Accepted());
    EXPECT_EQ(s.path.onDisk, Folder() + "knot.setup");
}

// Both show as "bad\uFFFD.setup", one list entry each.
TEST_F(FileSelectTest, TwoNamesShownAlikeAreEachChosenByTheirOwnBytes)
{
    WriteFile(dir.File("bad\xfe.setup"), "x");
    const std::string shown = "bad\xef\xbf\xbd.setup";
    // Activation names the row in its message. Enter and OK do not, so they depend on the bytes
    // kept from the click, as the text in the path box fits both files.
    enum Way { Activated, Entered, OkClicked };
    for (Way way : {Activated, Entered, OkClicked}) {
        for (int second = 0; second < 2; ++second) {
            FileSelect s("Save", Folder().c_str(), "Setups (*.setup)", 0);
            const int first = IndexOf(s, shown);
            ASSERT_GE(first, 0);
            ASSERT_EQ(std::string(s.fileList.GetItem(first + 1)->GetText()), shown);
            const int chosen = first + second;
            // The other entry of the pair is clicked first, so the path already shows the right
            // text with the wrong bytes. For second = 0 the clicks go to first + 1 and then first,
            // for second = 1 the other way round.
            Click(s, first + 1 - second);
            Click(s, chosen);
            EXPECT_EQ(PathText(s), Folder() + shown);
            if (way == Activated)
                Activate(s, chosen);
            else if (way == Entered)
                Enter(s);
            else
                s.HandleEvent(&s.okButton, MSG_ACTIVATE, 0, 0);
            EXPECT_TRUE(s.Accepted());
            // What the popup then gives: the chosen entry's bytes.
            EXPECT_EQ(s.path.onDisk, Folder() + NameOf(s, chosen))
                << "way " << way << ", entry " << second;
        }
    }
}

// Shown alike, the folder entered last is the one a typed name goes into.
TEST_F(FileSelectTest, ANameTypedInAFolderShownAlikeGoesIntoThatFolder)
{
    ASSERT_EQ(mkdir(dir.File("d\xfe").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(dir.File("d\xff").c_str(), 0755), 0);
    WriteFile(dir.File("d\xff/in.setup"), "x");
    FileSelect s("Save", Folder().c_str(), "Setups (*.setup)", 0);
    const int first = IndexOf(s, "d\xef\xbf\xbd");
    // The index finds the upper of the two folders, and this makes sure which one that is. Going
    // in and back out lists the same rows again, so first + 1 is the other folder.
    ASSERT_EQ(NameOf(s, first), "d\xfe");
    Activate(s, first);
    Activate(s, IndexOf(s, ".."));
    ASSERT_EQ(NameOf(s, first + 1), "d\xff");
    Activate(s, first + 1);
    // Only the folder ending in the byte FF holds this file, so the row shows which of the two was
    // opened.
    EXPECT_NE(IndexOf(s, "in.setup"), -1) << "the second folder is listed";
    Type(s, PathText(s) + "new.setup");
    Enter(s);
    EXPECT_TRUE(s.Accepted());
    EXPECT_EQ(s.path.onDisk, Folder() + "d\xff/new.setup");
}

TEST_F(FileSelectTest, ANameThatIsNotUtf8IsChosenByItsRealBytes)
{
    FileSelect s("Load", Folder().c_str(), "Setups (*.setup)", 0);
    const int i = IndexOf(s, "bad\xef\xbf\xbd.setup");
    ASSERT_GE(i, 0);
    Click(s, i);
    EXPECT_EQ(PathText(s), Folder() + "bad\xef\xbf\xbd.setup");
    Activate(s, i);
    EXPECT_TRUE(s.Accepted());
    EXPECT_EQ(s.path.onDisk, Folder() + "bad\xff.setup");

    // Chosen before, it is the next start path.
    FileSelect again("Load", (Folder() + "bad\xff.setup").c_str(), "Setups (*.setup)", 0);
    // A start path comes in as bytes from the disk: the box shows the replacement mark while the
    // path keeps the byte FF.
    EXPECT_EQ(PathText(again), Folder() + "bad\xef\xbf\xbd.setup");
    EXPECT_EQ(again.path.onDisk, Folder() + "bad\xff.setup");
}

// Saved there before, the start path's folder is not UTF-8: a name typed
// in place of the shown one goes into that folder, not into one named by
// the shown text.
TEST_F(FileSelectTest, ANameTypedInAStartFolderThatIsNotUtf8GoesIntoThatFolder)
{
    const std::string real = Folder() + "d\xff/";
    const std::string shown = Folder() + "d\xef\xbf\xbd/";
    ASSERT_EQ(mkdir(real.c_str(), 0755), 0);
    // "old.setup" is never created, as a start path may name a file that does not exist. Only its
    // folder has to be there.
    FileSelect s("Save", (real + "old.setup").c_str(), "Setups (*.setup)", 0);
    ASSERT_EQ(PathText(s), shown + "old.setup");
    // This sets the whole text, folder included, as the box would hold it after an edit. The
    // folder part equals what was shown before, so its real bytes can be kept.
    Type(s, shown + "new");
    Enter(s);
    EXPECT_TRUE(s.Accepted());
    EXPECT_EQ(s.path.onDisk, real + "new");
}

TEST_F(FileSelectTest, TheDriveListHoldsTheRootsAndSelectsTheLongestMatch)
{
    const char* old = getenv("HOME");
    // The string getenv returns may change once setenv runs, so it is copied first. Afterwards the
    // pointer only tells whether HOME was set at all.
    const std::string saved = old ? old : "";
    setenv("HOME", dir.path.c_str(), 1);
    FileSelect s("Load", dir.File("cars/").c_str(), nullptr, 0);
    // The selector has read HOME in its constructor, so it can be restored now. Doing it before
    // the first ASSERT matters, since a failed one leaves the test at once and later tests would
    // see the scratch folder as home.
    if (old)
        setenv("HOME", saved.c_str(), 1);
    else
        unsetenv("HOME");
    ASSERT_EQ(s.driveList.Size(), 2);
    EXPECT_EQ(std::string(s.driveList.GetItem(1)->GetText()), Folder());
    s.driveList.Select(0);
    s.HandleEvent(&s.driveList, MSG_ACTIVATE, 0, 0);
    EXPECT_EQ(PathText(s), "/");
    // The root has no parent, so its listing has no ".." row.
    EXPECT_EQ(IndexOf(s, ".."), -1);
}

TEST_F(FileSelectTest, AHomeFolderThatIsNotUtf8IsOpenedByItsBytes)
{
    const std::string home = dir.File("h\xff");
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
    WriteFile(home + "/in.setup", "x");
    const char* old = getenv("HOME");
    const std::string saved = old ? old : "";
    setenv("HOME", home.c_str(), 1);
    // Starting at "/" means the home folder's bytes can come only from its entry in the drive
    // list, not from the start path.
    FileSelect s("Load", "/", nullptr, 0);
    if (old)
        setenv("HOME", saved.c_str(), 1);
    else
        unsetenv("HOME");
    ASSERT_EQ(s.driveList.Size(), 2);
    EXPECT_EQ(std::string(s.driveList.GetItem(1)->GetText()), dir.File("h\xef\xbf\xbd/"));
    s.driveList.Select(1);
    s.HandleEvent(&s.driveList, MSG_ACTIVATE, 1, 0);
    // The entry shows the replacement mark, and a folder of that name does not exist. Opening it
    // by the shown text would therefore not find "in.setup".
    EXPECT_EQ(s.path.onDisk, home + "/");
    EXPECT_NE(IndexOf(s, "in.setup"), -1);
}
