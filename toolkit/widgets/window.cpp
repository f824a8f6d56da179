// Window: construction, the client area, the popup with the skin's window
// transition, and the skin set-up of frames, icons, title and sounds.
#include "toolkit/widgets/window.h"

#include "toolkit/core/skin.h"

namespace VNX {

namespace {

const FrameBorder::Type borderTypes[Window::BORDER_COUNT] = {FrameBorder::LEFT, FrameBorder::RIGHT,
                                                             FrameBorder::TOP, FrameBorder::BOTTOM,
                                                             FrameBorder::GRIP};

// Half a strip bitmap, the thickness of its strip: the left and right
// bitmaps hold their two frames side by side, the others stacked.
int HalfWidth(const Widget& w)
{
    const BITMAP* bmp = w.GetBitmap().bmp;
    return bmp ? bmp->w / 2 : 0;
}

int HalfHeight(const Widget& w)
{
    const BITMAP* bmp = w.GetBitmap().bmp;
    return bmp ? bmp->h / 2 : 0;
}

} // namespace

Window::Window()
    : clientArea(&defaultClientArea), windowState(0),
      ownMinimumSize(DIALOG_MIN_WIDTH, DIALOG_MIN_HEIGHT)
{
    for (int i = 0; i < BORDER_COUNT; ++i)
        borders[i].SetType(borderTypes[i]);

    for (FrameBorder& b : borders)
        Dialog::Add(&b);
    textBack.Hide();
    Dialog::Add(&textBack);
    Dialog::Add(&title);
    title.SetText("Window");
    WinIcon* icons[] = {&iconMin, &iconMax, &iconExit};
    for (WinIcon* icon : icons) {
        icon->SetFlag(WidgetFlag::AutoSize | WidgetFlag::Disabled);
        if (icon == &iconExit)
            icon->SetFlag(WidgetFlag::Exit);
        Dialog::Add(icon);
    }
    defaultClientArea.Resize(0, 0);
    defaultClientArea.ClearFlag(WidgetFlag::FocusScope);
    Dialog::Add(&defaultClientArea);

    SetFlag(WidgetFlag::IsWindow | WidgetFlag::Movable | WidgetFlag::Resizable);
    ClearFlag(WidgetFlag::InPopup);
}

// The members go in reverse order, then the dialog part, which deletes no
// child.
Window::~Window() {}

void Window::Add(Widget* w)
{
    if (clientArea && clientArea->IsDialog())
        static_cast<Dialog*>(clientArea)->Add(w);
    Dialog::Add(clientArea);
}

void Window::Remove(Widget* w)
{
    if (clientArea && clientArea->IsDialog())
        static_cast<Dialog*>(clientArea)->Remove(w);
    Dialog::Remove(w);
}

void Window::SetClientArea(Widget* area)
{
    if (!area)
        return;
    area->ClearFlag(WidgetFlag::FocusScope);
    Dialog::Remove(clientArea);
    clientArea = area;
    Resize(area->W() + LeftWidth() + RightWidth(),
           area->H() + TopHeight() + GripHeight() + BottomHeight());
    Dialog::Add(area);
}

void Window::SetMinimumSize(const Size& s)
{
    ownMinimumSize = s;
    minimumSize.w = s.w + LeftWidth() + RightWidth();
    minimumSize.h = s.h + TopHeight() + GripHeight() + BottomHeight();
}

int Window::LeftWidth() const
{
    return HalfWidth(borders[BORDER_LEFT]);
}

int Window::RightWidth() const
{
    return HalfWidth(borders[BORDER_RIGHT]);
}

int Window::TopHeight() const
{
    return HalfHeight(borders[BORDER_TOP]);
}

int Window::BottomHeight() const
{
    return HalfHeight(borders[BORDER_BOTTOM]);
}

int Window::GripHeight() const
{
    return HalfHeight(borders[BORDER_GRIP]);
}

Widget* Window::Popup(Dialog* parent, int x, int y, Widget* focus)
{
    if (Skin* s = GetSkin())
        SetAnimationProperties(s->winAnimationLength, s->winAnimationType);
    Animate();
    Widget* result = Dialog::Popup(parent, x, y, focus);
    StopAnimation();
    return result;
}

void Window::SetIconSounds(int maxSample, int minSample)
{
    iconMax.SetSample(maxSample, SAMPLE_ACTIVATE);
    iconMin.SetSample(minSample, SAMPLE_ACTIVATE);
}

void Window::MsgInitSkin()
{
    // Every part takes its own set-up first; what follows overrides it.
    Dialog::MsgInitSkin();
    Skin* s = GetSkin();
    if (!s)
        return;

    iconMin.SetBitmap(ICONMIN);
    // A skin change while maximised keeps the restore icon.
    iconMax.SetBitmap(IsMaximized() ? ICONRESTORE : ICONMAX);
    iconExit.SetBitmap(ICONEXIT);
    WinIcon* icons[] = {&iconMin, &iconMax, &iconExit};
    for (WinIcon* icon : icons)
        icon->AutoSize();

    // The window style replaces what the label took; the selected and
    // focused states keep the label's own.
    title.SetFontColor(s->styleColor[STYLE_WINDOW][0], s->styleShadow[STYLE_WINDOW][0],
                       STATE_NORMAL);
    title.SetFontIndex(s->styleFont[STYLE_WINDOW][0], STATE_NORMAL);
    title.SetFontColor(s->styleColor[STYLE_WINDOW][1], s->styleShadow[STYLE_WINDOW][1],
                       STATE_DISABLED);
    title.SetFontIndex(s->styleFont[STYLE_WINDOW][1], STATE_DISABLED);
    title.SetTextBackground(Color(-1));
    title.SetAlignment(s->winTextAlignment);
    title.SetFlag(WidgetFlag::AutoSize);
    title.AutoSize();

    if (s->winTextBack != 0) {
        textBack.SetBitmap(WINTEXT);
        textBack.Unhide();
    } else {
        textBack.Hide();
    }

    SetSample(SAMPLE_GOTFOCUS, SAMPLE_GOTFOCUS);
    SetSample(SAMPLE_LOSTFOCUS, SAMPLE_LOSTFOCUS);
    SetSample(SAMPLE_OPEN, SAMPLE_OPEN);
    SetSample(SAMPLE_CLOSE, SAMPLE_CLOSE);
    SetIconSounds(SAMPLE_OPEN, SAMPLE_CLOSE);

    SetAnimationProperties(s->winAnimationLength, s->winAnimationType);

    // A rolled-up or maximised window keeps the size its state gave it.
    const int frameW = LeftWidth() + RightWidth();
    const int frameH = TopHeight() + GripHeight() + BottomHeight();
    if (clientArea && clientArea->W() != 0 && clientArea->H() != 0 && !IsRolledUp() &&
        !IsMaximized())
        Resize(clientArea->W() + frameW, clientArea->H() + frameH);

    // Worked out afresh: every popup sets the skin up again, and adding
    // the frame to the current value grew the minimum at each one.
    minimumSize.w = ownMinimumSize.w + frameW;
    minimumSize.h = ownMinimumSize.h + frameH;

    UpdateChildGeometry();
    UpdateIconState();
}

} // namespace VNX
