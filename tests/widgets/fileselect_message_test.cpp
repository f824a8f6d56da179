// What the running file selector says: a listing cut by a read error shows
// the entries read before it and a message window says so, whether the cut
// listing was made before the selector ran or while it runs; a listing read
// whole says nothing. Run in a root dialog's loop with scripted input, the
// message window popped up for real and closed with Esc.
#include "toolkit/widgets/fileselect.h"
#include "toolkit/widgets/messagewindow.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/loop_fixtures.h"
#include "tests/support/scratchdir.h"
#include "tests/support/scripted_folder.h"

#include <allegro.h>
#include <cerrno>

#include <gtest/gtest.h>

using namespace VNX;

namespace {

const int KEY_CODE_ESC = 27;
const int CTRL_H = 8;

typedef std::vector<std::string> Strings;

struct Said
{
    int tick;
    std::string title;
    std::string text;
    // The file list while the message was shown.
    Strings listed;
};

struct Recorder
{
    looptest::LoopRun* run = nullptr;
    std::vector<Said> said;
    bool showing = false;
};

Recorder* recorder = nullptr;

void RecordAndShow(Dialog* parent, const char* title, const char* text)
{
    Said s{recorder->run->tick, title ? title : "", text ? text : "", {}};
    if (auto* sel = dynamic_cast<FileSelect*>(parent))
        for (int i = 0; i < sel->fileList.Size(); ++i)
            s.listed.push_back(sel->fileList.GetItem(i)->GetText());
    recorder->said.push_back(s);
    recorder->showing = true;
    MessageWindow w(title, text);
    w.Show(parent);
    recorder->showing = false;
}

class FileSelectMessageTest : public testing::Test
{
protected:
    ScratchDir dir;
    fstest::ScriptedFolder fs;
    FileSystem* previous = nullptr;
    Recorder rec;

    void SetUp() override
    {
        for (const char* f : {"a.setup", "b.setup", "c.setup"})
            WriteFile(dir.File(f), "x");
        fs.names = {"a.setup", "b.setup"};
        previous = SetFileSystem(&fs);
        recorder = &rec;
        SetMessageHook(RecordAndShow);
    }
    void TearDown() override
    {
        SetMessageHook(nullptr);
        recorder = nullptr;
        SetFileSystem(previous);
    }

    // Pops up a selector on the scratch folder; before tick `at`, act.
    // Each message is closed with Esc, and once act has run and no message
    // is up, Esc closes the selector. True when the popup returned.
    bool Run(int at, const std::function<void(looptest::LoopRun&)>& act)
    {
        looptest::LoopRun run;
        rec.run = &run;
        widgettest::BuiltinSkin skin;
        Dialog host;
        FileSelect sel("Load", (dir.path + "/").c_str(), "Setups (*.setup)", 0);
        bool returned = false, closing = false;
        size_t answered = 0;
        run.tickLimit = 300;
        run.script = [&](int tick) {
            if (tick == 2) {
                sel.Popup(&host, KEEP_POSITION, KEEP_POSITION);
                returned = true;
                host.Close();
            } else if (tick == at && act) {
                act(run);
            } else if (rec.showing && answered < rec.said.size()) {
                run.input.Key(KEY_CODE_ESC, KEY_ESC);
                answered = rec.said.size();
            } else if (tick > at + 10 && !rec.showing && !closing) {
                run.input.Key(KEY_CODE_ESC, KEY_ESC);
                closing = true;
            }
        };
        run.Execute(host);
        EXPECT_FALSE(run.timedOut);
        rec.run = nullptr;
        return returned;
    }
};

} // namespace

TEST_F(FileSelectMessageTest, AListingCutBeforeThePopupIsToldOnceItRuns)
{
    fs.failure = EIO;
    ASSERT_TRUE(Run(0, nullptr));
    ASSERT_EQ(rec.said.size(), 1u);
    EXPECT_GT(rec.said[0].tick, 2) << "over the running selector";
    EXPECT_EQ(rec.said[0].title, "Load");
    EXPECT_EQ(rec.said[0].text, "the folder could not be read whole: Input/output error");
    EXPECT_EQ(rec.said[0].listed, (Strings{"..", "a.setup", "b.setup"}));
}

TEST_F(FileSelectMessageTest, AListingCutWhileItRunsIsToldAtOnce)
{
    ASSERT_TRUE(Run(6, [this](looptest::LoopRun& run) {
        fs.failure = ENOMEM;
        fs.names = {"c.setup"};
        run.input.Key(CTRL_H, KEY_H);
    }));
    ASSERT_EQ(rec.said.size(), 1u) << "the whole listing at the start says nothing";
    EXPECT_GE(rec.said[0].tick, 6);
    EXPECT_EQ(rec.said[0].text, "the folder could not be read whole: Cannot allocate memory");
    EXPECT_EQ(rec.said[0].listed, (Strings{"..", "c.setup"}));
}
