// Fixtures for the widget and dialog tests, headless:
//   TestScreen          a w x h "graphics mode" of scripted video pages (the
//                       widgets' screen limits and a new dialog's size come
//                       from it) with a MemoryScreenUpdate as theScreenUpdate
//   MemoryScreenUpdate  a screen-update method drawing into the scripted
//                       screen; records what is reported and acquired
//   RecordingDialog     a dialog that logs every report it receives
//   PaintWidget         fills its canvas with one colour and logs each Draw
//   TestMouse           a pointer as theMouse, placed by the test
// Each restores what it changed when it goes out of scope. Colours are
// exact at 32 bits: TestScreen sets that depth.
#ifndef CARSETUP_TESTS_SUPPORT_WIDGET_FIXTURES_H
#define CARSETUP_TESTS_SUPPORT_WIDGET_FIXTURES_H

#include "toolkit/core/dialog.h"
#include "toolkit/core/screenupdate.h"
#include "toolkit/core/widget.h"

#include <memory>
#include <string>
#include <vector>

namespace pagestest {
class ScriptedPages;
}
namespace VNX {
class VideoPages;
class Mouse;
} // namespace VNX

namespace widgettest {

class MemoryScreenUpdate : public VNX::ScreenUpdate
{
public:
    // Full frames: the dialogs skip the overlap propagation.
    bool fullFrames = false;
    std::vector<VNX::Rect> reported;
    int acquired = 0;
    int released = 0;

    bool NeedsFullRedraw() override { return fullFrames; }
    void AddDirtyRect(const VNX::Rect& r) override { reported.push_back(r); }
    using VNX::ScreenUpdate::AddDirtyRect;
    void Acquire() override;
    void Release() override;
};

class TestScreen
{
public:
    explicit TestScreen(int w = 640, int h = 480);
    ~TestScreen();
    TestScreen(const TestScreen&) = delete;
    TestScreen& operator=(const TestScreen&) = delete;

    MemoryScreenUpdate* update;
    BITMAP* Canvas() const;
    void Clear(int color);

private:
    std::unique_ptr<pagestest::ScriptedPages> pages;
    VNX::VideoPages* previous;
};

struct ReceivedReport
{
    VNX::Widget* sender;
    int msg;
    int a;
    int b;
};

class RecordingDialog : public VNX::Dialog
{
public:
    std::vector<ReceivedReport> reports;

    void HandleEvent(VNX::Widget* sender, int msg, int a, int b) override;
    // The ids of the reports, in order.
    std::vector<int> Messages() const;
    // The ids of the reports sent by w.
    std::vector<int> MessagesFrom(const VNX::Widget* w) const;
};

// A shared log of "name" entries, one per Draw, in drawing order.
typedef std::vector<std::string> DrawLog;

class PaintWidget : public VNX::Widget
{
public:
    int color;
    std::string name;
    DrawLog* log;
    // The canvas's clip rectangle at each Draw, in widget coordinates.
    std::vector<VNX::Rect> clips;

    PaintWidget(int color, const std::string& name = "", DrawLog* log = nullptr);
    void Draw(VNX::Bitmap& canvas) override;
};

// theMouse = a fresh pointer at (x, y) for one scope.
class TestMouse
{
public:
    TestMouse(int x, int y);
    ~TestMouse();
    TestMouse(const TestMouse&) = delete;
    TestMouse& operator=(const TestMouse&) = delete;

    VNX::Mouse* mouse;
    void MoveTo(int x, int y);
    void SetButtons(int buttons);
};

std::string ToString(const VNX::Rect& r);
std::vector<std::string> ToStrings(const VNX::RectList& list);
std::vector<std::string> ToStrings(const std::vector<VNX::Rect>& list);

} // namespace widgettest

#endif
