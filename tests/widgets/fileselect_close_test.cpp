// How the file selector closes, run in a root dialog's loop with scripted
// input: only OK, a file activated in the list and Enter on a file path
// accept; Cancel, its shortcut, the close icon and Esc give NULL, wherever
// the focus is.
#include "toolkit/widgets/fileselect.h"

#include "tests/support/builtin_skin.h"
#include "tests/support/loop_fixtures.h"
#include "tests/support/scratchdir.h"

#include <allegro.h>
#include <functional>
#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace VNX;

namespace {

const int MOUSE_LEFT = 1;
const int KEY_CODE_ESC = 27;
const int KEY_CODE_ENTER = 13;
// Ctrl+H gives the same character, so only the scancode can tell the two keys apart.
const int KEY_CODE_BACKSPACE = 8;
// Ctrl with a letter gives the letter's place in the alphabet: C is 3 and O is 15.
const int CTRL_C = 3;
const int CTRL_O = 15;

struct Outcome
{
    bool returned = false;
    std::string path;
    // Kept apart from the path, because an accepted empty path and no path at all would both leave
    // an empty string.
    bool null = false;
    bool hiddenTicked = false;
};

// What a case does: set up before the input (focus, path) and which input
// to give: a click on a widget, or one key.
struct Case
{
    // Either function may be empty. Without click the two key fields are used, and with it they
    // are ignored.
    const char* what;
    std::function<void(FileSelect&)> prepare;
    std::function<Widget*(FileSelect&)> click;
    int ch;
    int scancode;
    const char* expected; // relative to the folder; NULL: no path
};

Outcome RunSelector(const Case& c, const std::string& start)
{
    // The loop and the skin are declared before the dialogs, so they are destroyed after them.
    looptest::LoopRun run;
    widgettest::BuiltinSkin skin;
    Dialog host;
    FileSelect sel("Load", start.c_str(), "Setups (*.setup)", 0);
    Outcome out;
    Point target;
    // Ends the run if the selector never closes. The check after Execute then fails with the
    // case's name.
    run.tickLimit = 200;
    // The script is entered again while its own tick 2 is still waiting in Popup: the popup's loop
    // calls it for tick 4 and later. The captured locals are shared between these nested calls.
    run.script = [&](int tick) {
        if (tick == 2) {
            const char* r = sel.Popup(&host, KEEP_POSITION, KEEP_POSITION);
            out.returned = true;
            out.null = r == nullptr;
            // The text is copied at once, since the selector does not outlive this function and
            // the result does.
            out.path = r ? r : "";
            out.hiddenTicked = sel.hiddenBox.Selected();
            // Popup has returned, so the host has nothing left to wait for. Without this its loop
            // would run on to the tick limit.
            host.Close();
        } else if (tick == 4) {
            // Done while the popup is already open, so the focus set here is not overwritten by
            // its opening.
            if (c.prepare)
                c.prepare(sel);
            if (c.click) {
                Widget* w = c.click(sel);
                // The centre of the widget, worked out only now because the popup has its final
                // place.
                target = Point(w->X() + w->W() / 2, w->Y() + w->H() / 2);
                run.input.MoveMouse(target.x, target.y);
            } else {
                run.input.Key(c.ch, c.scancode);
            }
        } else if (tick == 6 && c.click) {
            // Moving, pressing and releasing fall on different ticks, so the loop sees three
            // separate changes. All at once, the press could be missed.
            run.input.SetButtons(MOUSE_LEFT);
        } else if (tick == 9 && c.click) {
            run.input.SetButtons(0);
        } else if (tick == 30 && !c.click) {
            // A key that closes nothing: Esc ends the popup.
            run.input.Key(KEY_CODE_ESC, KEY_ESC);
        }
    };
    run.Execute(host);
    EXPECT_FALSE(run.timedOut) << c.what;
    return out;
}

} // namespace

TEST(FileSelectClose, OnlyTheWaysThatAcceptGiveThePath)
{
    ScratchDir dir;
    mkdir(dir.File("cars").c_str(), 0755);
    WriteFile(dir.File("a.setup"), "x");
    const std::string folder = dir.path + "/";
    // Turns a function that picks a widget into one that gives it the focus. The lambdas passed in
    // spell out Widget* as their result, because only an exact match converts to this pointer
    // type.
    auto focus = [](Widget* (*pick)(FileSelect&)) {
        return [pick](FileSelect& s) { s.SetFocus(pick(s)); };
    };
    // An empty expected string means the folder itself, which is the start path unchanged. NULL
    // means that no path may come back, and "<empty>" stands for an accepted path with nothing in
    // it.
    const Case table[] = {
        {"OK click", nullptr, [](FileSelect& s) -> Widget* { return &s.okButton; }, 0, 0, ""},
        {"Cancel click", nullptr, [](FileSelect& s) -> Widget* { return &s.cancelButton; }, 0, 0,
         nullptr},
        {"close icon", nullptr, [](FileSelect& s) -> Widget* { return &s.iconExit; }, 0, 0,
         nullptr},
        {"Esc", nullptr, nullptr, KEY_CODE_ESC, KEY_ESC, nullptr},
        {"Ctrl+C, the focus on the list", nullptr, nullptr, CTRL_C, KEY_C, nullptr},
        {"Ctrl+C, the focus on the path box",
         focus([](FileSelect& s) -> Widget* { return &s.pathBox; }), nullptr, CTRL_C, KEY_C,
         nullptr},
        {"Ctrl+O, the focus on Cancel",
         focus([](FileSelect& s) -> Widget* { return &s.cancelButton; }), nullptr, CTRL_O, KEY_O,
         ""},
        {"Ctrl+O, the focus on nothing", [](FileSelect& s) { s.SetFocus(nullptr); }, nullptr,
         CTRL_O, KEY_O, ""},
        {"Enter on a file",
         [](FileSelect& s) {
             // Found by its text, since the index depends on how many folders are listed before
             // it.
             for (int i = 0; i < s.fileList.Size(); ++i)
                 if (std::string(s.fileList.GetItem(i)->GetText()) == "a.setup")
                     s.fileList.Select(i);
         },
         nullptr, KEY_CODE_ENTER, KEY_ENTER, "a.setup"},
        {"Enter on a folder path, then Esc", [](FileSelect& s) { s.SetFocus(&s.pathBox); }, nullptr,
         KEY_CODE_ENTER, KEY_ENTER, nullptr},
        {"OK with an empty path", [](FileSelect& s) { s.pathBox.SetText("", -1); },
         [](FileSelect& s) -> Widget* { return &s.okButton; }, 0, 0, "<empty>"},
    };
    for (const Case& c : table) {
        Outcome o = RunSelector(c, folder);
        // Checked first, because an Outcome that was never filled in also has an empty path and
        // null false.
        ASSERT_TRUE(o.returned) << c.what;
        if (!c.expected)
            EXPECT_TRUE(o.null) << c.what << " gave " << o.path;
        else if (std::string(c.expected) == "<empty>")
            EXPECT_EQ(o.path, "") << c.what;
        else
            EXPECT_EQ(o.path, folder + c.expected) << c.what;
    }
}

TEST(FileSelectClose, BackspaceOnTheListDoesNotTickHidden)
{
    ScratchDir dir;
    const Case backspace = {"Backspace",        nullptr,       nullptr,
                            KEY_CODE_BACKSPACE, KEY_BACKSPACE, nullptr};
    Outcome o = RunSelector(backspace, dir.path + "/");
    // Backspace closes nothing, so the popup ends through the Esc at tick 30.
    EXPECT_TRUE(o.returned);
    EXPECT_FALSE(o.hiddenTicked);
    // The same character 8 as Backspace, but with the scancode of H. The shortcut has to look at
    // the scancode, or deleting would tick the box.
    const Case ctrlH = {"Ctrl+H", nullptr, nullptr, 8, KEY_H, nullptr};
    o = RunSelector(ctrlH, dir.path + "/");
    EXPECT_TRUE(o.hiddenTicked) << "Ctrl+H still ticks it";
}
