// SetupDialog commands: Write stores the values and writes car.ini; Exit
// closes the dialog and nothing else does; slider reports from any sender
// refresh the boxes; Load and Save go through the file chooser, and with a
// chosen name save and load .setup files; a file that cannot be used or
// written changes nothing and is reported.
#include "editor/setupfile.h"

#include "tests/support/childprocess.h"
#include "tests/support/scratchdir.h"
#include "tests/support/setupdialog_fixture.h"

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>

using VNX::MSG_ACTIVATE;
using VNX::MSG_SCROLL;
using VNX::Widget;

namespace {

// What the test chooser answers (nothing: cancelled), and the titles it was
// asked with.
const char* chosenName = nullptr;
// Shared by the whole binary, so a test that goes through TestChooser empties it when it ends and
// the next one starts from nothing.
std::vector<std::string> askedTitles;

// Notes the title before looking at chosenName, so a cancelled question is recorded too. A null
// chosenName means cancelled, while an empty string is a name that was given and comes back as
// such. The pointer is borrowed: the string behind it has to live until HandleEvent returns.
std::optional<std::string> TestChooser(SetupDialog*, const char* title)
{
    askedTitles.push_back(title);
    if (!chosenName)
        return std::nullopt;
    return std::string(chosenName);
}

// The messages the commands showed, as "title: text".
std::vector<std::string> messages;

// Joins title and text into one string, so a test can check both with a single prefix comparison,
// rfind(prefix, 0) == 0.
void RecordMessage(VNX::Dialog*, const char* title, const char* text)
{
    messages.push_back(std::string(title) + ": " + text);
}

// Serves as user id and as group id, both for the owner of car.ini and for the child that gives up
// root.
const uid_t NOBODY = 65534;

// The leading comment and the mass key are there to see whether a write keeps what the dialog does
// not edit. Rows without a key show their defaults: wing 0 starts at 33, so one KEY_RIGHT makes it
// 34.
const char* const SMALL_CAR = "; kept\n"
                              "car\n{\n  name=Test car\n  mass=900\n}\n"
                              "steer\n{\n  lock=90\n}\n";

} // namespace

TEST_F(SetupDialogTest, WriteStoresTheValuesAndWritesCarIni)
{
    ScratchDir dir;
    std::string path = dir.File("car.ini");
    WriteFile(path, SMALL_CAR);
    // The dialog goes before the tree it was built on, and carInfo and carLimits are set before
    // the new dialog is constructed. The tree is made by hand because it needs a real path to
    // write to.
    dialog.reset();
    tree.reset(new QInfo(path.c_str()));
    carInfo = tree.get();
    carLimits = CarLimits();
    dialog.reset(new SetupDialog);
    SetupDialog& d = *dialog;

    // Lock 90 becomes 91, an odd number on purpose: the wheel lock checked below is half of it in
    // whole degrees, so 45 and not 45.5.
    Press(d.steerSlider, KEY_RIGHT);
    d.nameEdit.SetText("Renamed", -1);
    d.HandleEvent(&d.writeButton, MSG_ACTIVATE, 0, 0);
    EXPECT_FALSE(d.closeRequested);
    EXPECT_FALSE(tree->IsModified()) << "written";

    // A second tree reads the file from disk, so the checks below see what was written and not
    // what the first tree holds in memory.
    QInfo back(path.c_str());
    char buf[QINFO_VALUE_BUFFER];
    back.GetString("car.name", buf, nullptr);
    EXPECT_STREQ(buf, "Renamed");
    EXPECT_EQ(back.GetInt("steer.lock", 0), 91);
    EXPECT_EQ(back.GetInt("wheel1.lock", 0), 45);
    EXPECT_EQ(back.GetInt("car.mass", 0), 900) << "other keys stay";
    EXPECT_EQ(ReadFile(path).compare(0, 7, "; kept\n"), 0) << "comments stay";
    // SMALL_CAR has no such key. The 9500 is the default from the dialog, and the fallback 0 would
    // show that it had not been written.
    EXPECT_EQ(back.GetInt("susp_rear.rebound_rate", 0), 9500);
}

TEST_F(SetupDialogTest, OnlyExitCloses)
{
    // With a null chosenName both file commands end as cancelled, so the tree must stay unmodified
    // for them as well.
    chooseSetupFile = TestChooser;
    askedTitles.clear();
    chosenName = nullptr;
    struct Case
    {
        const char* what;
        // A function and not a pointer, because each case builds its own dialog and the sender
        // does not exist until then. Lambdas without a capture convert to this type.
        Widget* (*sender)(SetupDialog&);
        bool closes;
    };
    const Case table[] = {
        {"exit", [](SetupDialog& d) -> Widget* { return &d.exitButton; }, true},
        {"load", [](SetupDialog& d) -> Widget* { return &d.loadButton; }, false},
        {"save", [](SetupDialog& d) -> Widget* { return &d.saveButton; }, false},
        {"Enter in a text box", [](SetupDialog& d) -> Widget* { return &d.nameEdit; }, false},
    };
    for (const Case& c : table) {
        // A new dialog for each case: closeRequested set by the exit case must not carry over to
        // the next.
        SetupDialog& d = BuildFromText(SMALL_CAR);
        d.HandleEvent(c.sender(d), MSG_ACTIVATE, 0, 0);
        EXPECT_EQ(d.closeRequested, c.closes) << c.what;
        EXPECT_FALSE(tree->IsModified()) << c.what << " changes nothing";
    }
    // The exact list shows that Load and Save asked once each, in table order, and that Exit and
    // the text box did not ask at all.
    EXPECT_EQ(askedTitles, (std::vector<std::string>{"Load setup...", "Save setup..."}));
    askedTitles.clear();
}

TEST_F(SetupDialogTest, AScrollReportFromAnySenderRefreshesTheBoxes)
{
    SetupDialog& d = Build({{"susp_rear.k", "150700"}});
    // The spring row counts steps of 1000 from 100000, so position 20 stands for 120000. The box
    // still shows the text read from the tree, off the grid as it was.
    d.suspSliders[SUSP_REAR + SUSP_SPRING].SetPosition(20);
    EXPECT_STREQ(d.suspValues[SUSP_REAR + SUSP_SPRING].GetText(), "150700")
        << "a position set by the program is not reported";
    // The null sender shows that the refresh depends on the message alone and not on which widget
    // sent it.
    d.HandleEvent(nullptr, MSG_SCROLL, 0, 0);
    EXPECT_STREQ(d.suspValues[SUSP_REAR + SUSP_SPRING].GetText(), "120000");
}

TEST_F(SetupDialogTest, CancelledLoadAndSaveDoNothing)
{
    ScratchDir dir;
    chooseSetupFile = TestChooser;
    chosenName = nullptr;
    setupFileName = dir.File("start.setup");
    SetupDialog& d = BuildFromText(SMALL_CAR);
    // Leaves a change waiting in the dialog. If Save stored the values before asking for a name,
    // the tree would be modified here although the user cancelled.
    Press(d.wingSliders[0], KEY_RIGHT);
    d.HandleEvent(&d.saveButton, MSG_ACTIVATE, 0, 0);
    d.HandleEvent(&d.loadButton, MSG_ACTIVATE, 0, 0);
    EXPECT_FALSE(tree->IsModified());
    EXPECT_EQ(setupFileName, dir.File("start.setup"));
    EXPECT_EQ(dir.Listing(), "");
    EXPECT_STREQ(d.wingValues[0].GetText(), "34") << "the change is still on screen";
}

TEST_F(SetupDialogTest, SaveAndLoadThroughAChosenName)
{
    ScratchDir dir;
    chooseSetupFile = TestChooser;
    SetupDialog& d = BuildFromText(SMALL_CAR);
    // Gear 2 goes one step of 0.05 from 4.1 to 4.15, and KEY_HOME puts the brake slider at 0,
    // which is the 75:25 end.
    Press(d.gearSliders[1], KEY_RIGHT);
    Press(d.brakeSlider, KEY_HOME);

    std::string base = dir.File("race");
    // The name has no extension. Save adds ".setup", and setupFileName takes the completed name.
    chosenName = base.c_str();
    d.HandleEvent(&d.saveButton, MSG_ACTIVATE, 0, 0);
    EXPECT_EQ(setupFileName, base + ".setup");
    // Save puts the values into the tree as well as into the setup file, but does not write
    // car.ini itself.
    EXPECT_TRUE(tree->IsModified()) << "car.ini is written when the program ends";
    EXPECT_EQ(Value("gearbox.gear2.ratio"), "4.150000");

    // Another car takes the saved setup.
    SetupDialog& other = BuildFromText("car\n{\n  name=Other\n}\n");
    EXPECT_STREQ(other.gearValues[1].GetText(), "4.1");
    std::string saved = base + ".setup";
    // This time the full name with its extension is chosen, and Load uses it unchanged.
    chosenName = saved.c_str();
    other.HandleEvent(&other.loadButton, MSG_ACTIVATE, 0, 0);
    EXPECT_STREQ(other.gearValues[1].GetText(), "4.15");
    EXPECT_STREQ(other.nameEdit.GetText(), "Test car");
    EXPECT_EQ(std::string(other.brakeLabel.GetText()), "Brake balance (75:25)");
    // Load has filled the tree too, not just the boxes: 25 % of 3000 for the rear wheel is 750.
    EXPECT_EQ(Value("wheel2.max_braking"), "750");

    // Cancelled: nothing changes, the name stays.
    other.gearSliders[1].SetPosition(0);
    chosenName = nullptr;
    other.HandleEvent(&other.loadButton, MSG_ACTIVATE, 0, 0);
    EXPECT_EQ(setupFileName, saved);
    // A load that ran in spite of the cancel would have put the slider back to 53, the step of
    // 4.15: (4.15 - 1.5) / 0.05.
    EXPECT_EQ(other.gearSliders[1].GetPosition(), 0.0);
    askedTitles.clear();
}

TEST_F(SetupDialogTest, ALoadThatCannotBeUsedChangesNothingAndSaysWhy)
{
    ScratchDir dir;
    chooseSetupFile = TestChooser;
    VNX::SetMessageHook(RecordMessage);
    WriteFile(dir.File("damaged.setup"), "not a packfile at all");
    mkdir(dir.File("folder.setup").c_str(), 0755);
    // Opening a pipe for reading blocks until someone writes to it, and here no one does. A load
    // that simply opened the file would hang the test instead of failing it.
    ASSERT_EQ(mkfifo(dir.File("pipe.setup").c_str(), 0644), 0);
    struct Case
    {
        const char* name;
        // An empty reason is found in every text, so for those cases the prefix of the message is
        // all that is checked.
        const char* reason;
    };
    const Case table[] = {
        {"damaged.setup", "not a setup file"},
        {"folder.setup", ""},
        {"pipe.setup", ""},
        {"missing.setup", "No such file"},
    };
    for (const Case& c : table) {
        setupFileName = dir.File("start.setup");
        SetupDialog& d = BuildFromText(SMALL_CAR);
        Press(d.wingSliders[0], KEY_RIGHT);
        messages.clear();
        std::string chosen = dir.File(c.name);
        chosenName = chosen.c_str();
        d.HandleEvent(&d.loadButton, MSG_ACTIVATE, 0, 0);
        // An assertion that ends the test, because the lines below read messages[0].
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].rfind("Load setup...: Could not load " + chosen + ": ", 0), 0u)
            << messages[0];
        EXPECT_NE(messages[0].find(c.reason), std::string::npos) << messages[0];
        EXPECT_FALSE(tree->IsModified()) << c.name;
        EXPECT_EQ(setupFileName, dir.File("start.setup")) << c.name;
        EXPECT_STREQ(d.wingValues[0].GetText(), "34") << "the dialog keeps its values";
        EXPECT_STREQ(d.nameEdit.GetText(), "Test car");
    }
    askedTitles.clear();
}

TEST_F(SetupDialogTest, ASaveThatCannotWriteLeavesNoFileAndKeepsTheName)
{
    ScratchDir dir;
    chooseSetupFile = TestChooser;
    VNX::SetMessageHook(RecordMessage);
    mkdir(dir.File("cars").c_str(), 0755);
    struct Case
    {
        std::string name;
        std::string message;
    };
    // "missing/race" is reported with the extension added, but an existing folder is reported by
    // the name as given, with or without its slash. The empty name is a non-null pointer, so it
    // reaches Save as a name and gets a message, where a cancel would stay silent.
    const Case table[] = {
        {dir.File("missing/race"),
         "Could not save " + dir.File("missing/race.setup") + ": cannot create"},
        {dir.File("cars"), dir.File("cars") + " is a folder; nothing was saved."},
        {dir.File("cars/"), dir.File("cars/") + " is a folder; nothing was saved."},
        {"", "No file name was given; nothing was saved."},
    };
    for (const Case& c : table) {
        setupFileName = dir.File("start.setup");
        SetupDialog& d = BuildFromText(SMALL_CAR);
        Press(d.wingSliders[0], KEY_RIGHT);
        messages.clear();
        chosenName = c.name.c_str();
        d.HandleEvent(&d.saveButton, MSG_ACTIVATE, 0, 0);
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].rfind("Save setup...: " + c.message, 0), 0u) << messages[0];
        EXPECT_EQ(setupFileName, dir.File("start.setup")) << c.name;
        EXPECT_EQ(dir.Listing(), "cars\n") << "no file left behind";
        EXPECT_FALSE(tree->IsModified()) << c.name;
        // The key was not in SMALL_CAR. Had Save stored into the tree before the file was written,
        // it would hold 34 now.
        EXPECT_EQ(Value("aero.wing0.angle"), "<missing>") << c.name;
        EXPECT_STREQ(d.wingValues[0].GetText(), "34") << "the change is still on screen";
    }
    askedTitles.clear();
}

// The tree has no undo, so a Save that fails must not touch it: closing the
// editor then leaves car.ini byte for byte. Each case runs in a child, which
// may turn into another user or limit the file size for good.
TEST_F(SetupDialogTest, AFailedSaveLeavesCarIniAsItWasAtExit)
{
    // Changing the user and giving files away both need root.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to play another user";
    struct Case
    {
        const char* what;
        const char* target;
        bool asNobody;
        bool sizeLimit;
    };
    const Case table[] = {
        {"a missing folder", "missing/race", false, false},
        {"a read-only folder", "locked/race", true, false},
        {"a file size limit", "race", false, true},
    };
    for (const Case& c : table) {
        ScratchDir dir;
        // Open to everyone, so that in the read-only case the "locked" folder is the one obstacle
        // for the other user.
        ASSERT_EQ(chmod(dir.path.c_str(), 0777), 0);
        ASSERT_EQ(mkdir(dir.File("locked").c_str(), 0555), 0);
        const std::string car = dir.File("car.ini");
        WriteFile(car, SMALL_CAR);
        // The child could rewrite car.ini even after the change of user, so an unchanged file
        // means the editor left it alone and not that permissions stopped it.
        ASSERT_EQ(chown(car.c_str(), NOBODY, NOBODY), 0);
        const std::string target = dir.File(c.target);
        int code = ExitCodeInChild([&] {
            // Groups and group id come before the user id: after setuid the process no longer has
            // the right to change them. Root has to go because it ignores the 0555 of the folder.
            if (c.asNobody &&
                (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0))
                return 9;
            struct rlimit unlimited = {RLIM_INFINITY, RLIM_INFINITY};
            // Just the soft limit is 0. The hard limit stays open, so the soft one can be raised
            // again afterwards.
            struct rlimit none = {0, RLIM_INFINITY};
            chooseSetupFile = TestChooser;
            chosenName = target.c_str();
            VNX::SetMessageHook(RecordMessage);
            messages.clear();
            tree.reset(new QInfo(car.c_str()));
            carInfo = tree.get();
            carLimits = CarLimits();
            dialog.reset(new SetupDialog);
            Press(dialog->wingSliders[0], KEY_RIGHT);
            Press(dialog->steerSlider, KEY_LEFT);
            if (c.sizeLimit && setrlimit(RLIMIT_FSIZE, &none) != 0)
                return 8;
            dialog->HandleEvent(&dialog->saveButton, MSG_ACTIVATE, 0, 0);
            // Lifted before the tree is destroyed. Otherwise the limit itself could keep car.ini
            // unchanged and hide a tree that tried to write.
            if (c.sizeLimit && setrlimit(RLIMIT_FSIZE, &unlimited) != 0)
                return 8;
            if (messages.size() != 1 || messages[0].rfind("Save setup...: Could not save", 0) != 0)
                return 1;
            // Read now, because the tree is gone by the time the exit code is chosen.
            const bool modified = tree->IsModified();
            // The end of the program: the tree writes itself when changed.
            dialog.reset();
            tree.reset();
            carInfo = nullptr;
            return modified ? 2 : 0;
        });
        EXPECT_EQ(code, 0) << c.what << ": 1 no failure reported, 2 tree modified, 8 no limit, 9 "
                           << "no user change";
        EXPECT_EQ(ReadFile(car), SMALL_CAR) << c.what;
        EXPECT_EQ(dir.Listing(), "car.ini\nlocked\n") << c.what;
    }
    askedTitles.clear();
}

// File names come from the user or the file selector: a control character
// or a byte that is no UTF-8 is shown escaped, on stderr and in the window.
TEST_F(SetupDialogTest, MessagesShowFileNamesEscaped)
{
    ScratchDir dir;
    chooseSetupFile = TestChooser;
    VNX::SetMessageHook(RecordMessage);
    struct Case
    {
        Widget* (*button)(SetupDialog&);
        std::string name;
        std::string message;
    };
    // The first name has two control characters, while the printable "[31m" stays as it is. The
    // second has a lone \xff, a backslash that is doubled so it cannot be mistaken for an escape,
    // and \xc2\x9b, valid UTF-8 for the control character U+009B, shown as \x9b. Both commands
    // fail because the file or its folder does not exist.
    const Case table[] = {
        {[](SetupDialog& d) -> Widget* { return &d.loadButton; }, dir.File("\x01\x1b[31mesc.setup"),
         "Load setup...: Could not load " + dir.path + "/\\x01\\x1b[31mesc.setup: "},
        {[](SetupDialog& d) -> Widget* { return &d.saveButton; }, dir.File("bad\xff/x\\y\xc2\x9b"),
         "Save setup...: Could not save " + dir.path + "/bad\\xff/x\\\\y\\x9b.setup: "},
    };
    for (const Case& c : table) {
        SetupDialog& d = BuildFromText(SMALL_CAR);
        messages.clear();
        chosenName = c.name.c_str();
        testing::internal::CaptureStderr();
        d.HandleEvent(c.button(d), MSG_ACTIVATE, 0, 0);
        // The capture ends before the first assertion, which may leave the test, so stderr is not
        // left redirected.
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].rfind(c.message, 0), 0u) << messages[0];
        // The same escaped text goes to both places; stderr adds the program name in front and a
        // line end.
        EXPECT_EQ(err, "carsetup: " + messages[0] + "\n");
    }
    askedTitles.clear();
}

TEST_F(SetupDialogTest, AWriteThatCannotWriteSaysSoAndKeepsTheTreeModified)
{
    ScratchDir dir;
    VNX::SetMessageHook(RecordMessage);
    messages.clear();
    dialog.reset();
    // The folder "gone" does not exist, so the tree starts without keys and the write has no place
    // to go.
    tree.reset(new QInfo(dir.File("gone/car.ini").c_str()));
    carInfo = tree.get();
    carLimits = CarLimits();
    dialog.reset(new SetupDialog);
    dialog->HandleEvent(&dialog->writeButton, MSG_ACTIVATE, 0, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Write car.ini: Could not write car.ini: ", 0), 0u) << messages[0];
    // The values have reached the tree but not the disk, so the tree must still count as changed.
    EXPECT_TRUE(tree->IsModified());
    EXPECT_EQ(dir.Listing(), "");
}
