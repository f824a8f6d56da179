// loop_demo: a root dialog with a few plain widgets run with Execute on a
// real display, for the run-loop X test. Windowed 640 x 480 at the
// desktop's depth, built-in skin, no sound.
//
//   one    (40, 40, 120, 60)    wants the focus
//   two    (240, 40, 120, 60)   wants the focus
//   three  (440, 40, 120, 60)   wants the focus, shortcut 't'
//   text   (40, 200, 200, 40)   wants the focus, takes every character
//
// Each widget prints what reaches it, one line per event ("one click",
// "text char 97", "two gotfocus"); "ready" once the loop ticks; "result
// NAME" (or "result none") when Execute returns; "exit" after shut-down.
#include "toolkit/core/bitmap.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/mouse.h"
#include "toolkit/core/screenupdate.h"
#include "toolkit/core/settings.h"
#include "toolkit/core/toolkit.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

class Box : public VNX::Widget
{
public:
    std::string name;
    bool wantsFocus = true;
    bool typing = false;
    bool announceTick = false;

    Box(const char* name, int x, int y, int w, int h, int key) : name(name)
    {
        Setup(x, y, w, h, key, 0);
    }

    void Note(const std::string& what) { Say(name + " " + what); }

    void Draw(VNX::Bitmap& canvas) override
    {
        BITMAP* b = canvas;
        const int fill = HasFocus() ? makecol(90, 140, 220) : makecol(200, 200, 200);
        rectfill(b, 0, 0, W() - 1, H() - 1, fill);
        rect(b, 0, 0, W() - 1, H() - 1, makecol(0, 0, 0));
        textout_ex(b, font, name.c_str(), 6, 6, makecol(0, 0, 0), -1);
    }
    bool MsgWantFocus() override
    {
        Widget::MsgWantFocus();
        return wantsFocus;
    }
    void MsgGotFocus() override
    {
        Widget::MsgGotFocus();
        Note("gotfocus");
    }
    void MsgLostFocus() override
    {
        Widget::MsgLostFocus();
        Note("lostfocus");
    }
    void MsgClick() override
    {
        Widget::MsgClick();
        Note("click");
    }
    void MsgDClick() override
    {
        Widget::MsgDClick();
        Note("dclick");
    }
    void MsgLPress() override
    {
        Widget::MsgLPress();
        Note("lpress");
    }
    void MsgLRelease() override
    {
        Widget::MsgLRelease();
        Note("lrelease");
    }
    void MsgKey() override
    {
        Widget::MsgKey();
        Note("key");
    }
    bool MsgChar(int key) override
    {
        Widget::MsgChar(key);
        if (typing)
            Note("char " + std::to_string(key & 0xff));
        return typing;
    }
    void MsgTick() override
    {
        Widget::MsgTick();
        if (announceTick) {
            announceTick = false;
            Say("ready");
        }
    }
};

} // namespace

int main()
{
    VNX::fullscreen = false;
    VNX::gfxMode = 0;
    VNX::screenWidth = 640;
    VNX::screenHeight = 480;
    VNX::colorDepth = 0;
    VNX::soundDriver = 0;
    VNX::midiDriver = 0;
    VNX::guiSound = false;
    VNX::Error e = VNX::InstallToolkit(nullptr);
    if (e) {
        e.Report();
        return 1;
    }
    set_window_title("loop demo");
    int status = 0;
    {
        VNX::Dialog root;
        Box one("one", 40, 40, 120, 60, 0), two("two", 240, 40, 120, 60, 0),
            three("three", 440, 40, 120, 60, 't'), text("text", 40, 200, 200, 40, 0);
        text.typing = true;
        one.announceTick = true;
        one.SetTooltipText("the first box");
        for (Box* b : {&one, &two, &three, &text})
            root.Add(b);
        VNX::Widget* result = root.Execute();
        Say(std::string("result ") + (result ? static_cast<Box*>(result)->name : "none"));
        if (VNX::theMouse || VNX::theScreenUpdate || VNX::logicTimerId != -2) {
            Say("left behind");
            status = 3;
        }
    }
    VNX::ExitToolkit();
    Say("exit");
    return status;
}
END_OF_MAIN()
