/*
 * Swaps the toolkit's global video pages, screen update and mouse for ones a test controls, and
 * records what widgets and dialogs do. TestScreen and TestMouse own what they install: the
 * constructor deletes the previous update method or mouse, and the destructor leaves that global
 * null. Only the video pages are handed back. A test therefore keeps these objects alive for as
 * long as it draws or reads the pointer.
 */
#include "tests/support/widget_fixtures.h"

#include "tests/support/scripted_pages.h"
#include "toolkit/core/bitmap.h"
#include "toolkit/core/mouse.h"
#include "toolkit/platform/pages.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>

namespace widgettest {

void MemoryScreenUpdate::Acquire()
{
    ++acquired;
    ScreenUpdate::Acquire();
}

void MemoryScreenUpdate::Release()
{
    ++released;
    ScreenUpdate::Release();
}

TestScreen::TestScreen(int w, int h) : update(nullptr), previous(nullptr)
{
    set_color_depth(32);
    pages.reset(new pagestest::ScriptedPages(w, h));
    // The pages must be in place before Create(), since the canvas depends on them.
    previous = VNX::SetVideoPages(pages.get());
    update = new MemoryScreenUpdate;
    // Without a screen (w or h below 1) there is no canvas, which tests of
    // drawing without a graphics mode want.
    static_cast<void>(update->Create());
    delete VNX::theScreenUpdate;
    VNX::theScreenUpdate = update;
}

TestScreen::~TestScreen()
{
    if (VNX::theScreenUpdate == update)
        VNX::theScreenUpdate = nullptr;
    // Order matters: the update method goes while its pages still exist, and the previous pages
    // return before the scripted ones are freed, so the toolkit is not left holding freed pages.
    delete update;
    VNX::SetVideoPages(previous);
    pages.reset();
}

BITMAP* TestScreen::Canvas() const
{
    return update->GetCanvas();
}

void TestScreen::Clear(int color)
{
    clear_to_color(Canvas(), color);
}

void RecordingDialog::HandleEvent(VNX::Widget* sender, int msg, int a, int b)
{
    // Logged before the base class acts, so a report it triggers in turn on this dialog comes
    // later in the list.
    reports.push_back({sender, msg, a, b});
    VNX::Dialog::HandleEvent(sender, msg, a, b);
}

std::vector<int> RecordingDialog::Messages() const
{
    std::vector<int> ids;
    for (const ReceivedReport& r : reports)
        ids.push_back(r.msg);
    return ids;
}

std::vector<int> RecordingDialog::MessagesFrom(const VNX::Widget* w) const
{
    std::vector<int> ids;
    for (const ReceivedReport& r : reports)
        if (r.sender == w)
            ids.push_back(r.msg);
    return ids;
}

PaintWidget::PaintWidget(int color, const std::string& name, DrawLog* log)
    : color(color), name(name), log(log)
{
}

void PaintWidget::Draw(VNX::Bitmap& canvas)
{
    BITMAP* b = canvas;
    int x1, y1, x2, y2;
    get_clip_rect(b, &x1, &y1, &x2, &y2);
    // Allegro's clip corners are inclusive, hence the + 1: corners 4 and 7 make a width of 4.
    clips.push_back(VNX::Rect(x1, y1, x2 - x1 + 1, y2 - y1 + 1));
    if (log)
        log->push_back(name);
    // Beyond the widget on purpose: only the clip may confine it.
    rectfill(b, -50, -50, W() + 50, H() + 50, color);
}

TestMouse::TestMouse(int x, int y) : mouse(new VNX::Mouse)
{
    delete VNX::theMouse;
    VNX::theMouse = mouse;
    MoveTo(x, y);
}

TestMouse::~TestMouse()
{
    // A pointer that replaced this one in the meantime stays installed.
    if (VNX::theMouse == mouse)
        VNX::theMouse = nullptr;
    delete mouse;
}

void TestMouse::MoveTo(int x, int y)
{
    mouse->position = VNX::Point(x, y);
}

void TestMouse::SetButtons(int buttons)
{
    mouse->buttons = buttons;
}

std::string ToString(const VNX::Rect& r)
{
    char text[64];
    // Four ints of at most 11 characters plus 5 of punctuation fit the 64 bytes.
    std::snprintf(text, sizeof text, "(%d,%d %dx%d)", r.origin.x, r.origin.y, r.size.w, r.size.h);
    return text;
}

std::vector<std::string> ToStrings(const VNX::RectList& list)
{
    std::vector<std::string> out;
    for (const VNX::Rect& r : list)
        out.push_back(ToString(r));
    return out;
}

std::vector<std::string> ToStrings(const std::vector<VNX::Rect>& list)
{
    std::vector<std::string> out;
    for (const VNX::Rect& r : list)
        out.push_back(ToString(r));
    return out;
}

} // namespace widgettest
