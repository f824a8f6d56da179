// Button: set-up, pressing by mouse and key, auto-repeat, skin set-up and
// drawing.
//
// Times count logic ticks (MsgTick). A key press shows the button down for
// KeyPressTicks and reports when it ends; an auto-repeat button held down
// reports at the first tick and then every RepeatTicks + 1 ticks.
#include "toolkit/widgets/button.h"

#include "toolkit/core/bitmap.h"
#include "toolkit/core/dialog.h"
#include "toolkit/core/font.h"
#include "toolkit/core/settings.h"
#include "toolkit/core/skin.h"

#include <allegro.h>

namespace VNX {

namespace {

// The BUTTON bitmap stacks one frame per drawing state.
const int BUTTON_FRAMES = 4;

} // namespace

Button::Button() : keyTimer(0), repeatCounter(0)
{
    ClearFlag(WidgetFlag::AutoSize);
}

Button::~Button() {}

void Button::Setup(int x, int y, int w, int h, int key, int flags, const char* text)
{
    SetText(text);
    Widget::Setup(x, y, w, h, key, flags);
}

void Button::SetupFromFile(int x, int y, int w, int h, int key, int flags, const char* file,
                           int bitmapIndex, const char* text)
{
    // A file that cannot be loaded keeps the skin's bitmap at that index.
    if (GetSkin())
        static_cast<void>(GetSkin()->LoadBitmap(file, static_cast<unsigned>(bitmapIndex)));
    SetupWithSkinBitmap(x, y, w, h, key, flags, bitmapIndex, text);
}

void Button::SetupFromBitmap(int x, int y, int w, int h, int key, int flags, const Bitmap& bmp,
                             int bitmapIndex, const char* text)
{
    if (GetSkin())
        GetSkin()->SetBitmap(bmp, static_cast<unsigned>(bitmapIndex), true);
    SetupWithSkinBitmap(x, y, w, h, key, flags, bitmapIndex, text);
}

void Button::SetupWithSkinBitmap(int x, int y, int w, int h, int key, int flags, int bitmapIndex,
                                 const char* text)
{
    SetBitmap(bitmapIndex);
    Setup(x, y, w, h, key, flags, text);
}

int Button::KeyPressTicks()
{
    // Below 7 ticks a second the press time truncates to 0, and a key
    // press would never be released.
    int ticks = MsToTicks(BUTTON_KEY_PRESS_MS);
    return ticks < 1 ? 1 : ticks;
}

int Button::RepeatTicks()
{
    return MsToTicks(BUTTON_REPEAT_MS);
}

void Button::ReportActivation()
{
    PlaySample(SAMPLE_ACTIVATE);
    Report(GetMessageId() >= 0 ? GetMessageId() : MSG_ACTIVATE, 0, 0);
}

void Button::MsgStart()
{
    keyTimer = 0;
    repeatCounter = 0;
    AutoSize();
    Label::MsgStart();
}

bool Button::MsgWantFocus()
{
    Label::MsgWantFocus();
    return true;
}

void Button::MsgGotFocus()
{
    Label::MsgGotFocus();
    Animate();
}

void Button::MsgLostFocus()
{
    Label::MsgLostFocus();
    Animate();
}

void Button::MsgLPress()
{
    Label::MsgLPress();
    ToggleSelected();
    SetFlag(WidgetFlag::Pressed);
}

void Button::MsgKey()
{
    Label::MsgKey();
    if (keyTimer == 0) {
        ToggleSelected();
        SetFlag(WidgetFlag::Pressed);
    }
    // A repeated key while the press shows only restarts the time.
    keyTimer = KeyPressTicks();
}

void Button::MsgLRelease()
{
    Label::MsgLRelease();
    if (HasMouse()) {
        if (TestFlag(WidgetFlag::Pressed)) {
            if (TestFlag(WidgetFlag::Toggle))
                Redraw();
            else
                ToggleSelected();
            Animate();
            if (!TestFlag(WidgetFlag::AutoRepeat))
                ReportActivation();
        }
    } else {
        // Released after the pointer was dragged off: the press is
        // cancelled, for a toggle button too.
        ToggleSelected();
    }
    ClearFlag(WidgetFlag::Pressed);
}

void Button::MsgTick()
{
    Label::MsgTick();
    if (keyTimer > 0) {
        --keyTimer;
        if (keyTimer == 0) {
            ClearFlag(WidgetFlag::Pressed);
            if (TestFlag(WidgetFlag::Toggle))
                Redraw();
            else
                ToggleSelected();
            Animate();
            if (!TestFlag(WidgetFlag::AutoRepeat))
                ReportActivation();
        }
    }
    if (TestFlag(WidgetFlag::Pressed | WidgetFlag::AutoRepeat)) {
        // Not reset on release: only MsgStart starts the count afresh.
        if (repeatCounter > 0) {
            --repeatCounter;
        } else {
            ReportActivation();
            repeatCounter = RepeatTicks();
        }
    }
}

void Button::InitButtonSkin(int textStyle)
{
    Widget::MsgInitSkin();
    Skin* s = GetSkin();
    if (!s)
        return;
    TakeTextStyle(textStyle);
    if (GetBitmapIndex() == -1)
        SetBitmap(BUTTON);
    TakeSkinSamples({SAMPLE_GOTFOCUS, SAMPLE_LOSTFOCUS, SAMPLE_ACTIVATE});
    SetAnimationProperties(s->buttonAnimationLength, s->buttonAnimationType);
}

// The Label's handler is passed over on purpose: it would fill the unset
// colours from the plain text style before the button style is reached.
void Button::MsgInitSkin()
{
    InitButtonSkin(STYLE_BUTTON);
}

void Button::AutoSize()
{
    if (!TestFlag(WidgetFlag::AutoSize))
        return;
    BITMAP* bmp = GetBitmap().bmp;
    if (!bmp)
        return;
    // Draw calls this while the dialog walks the dirty list; resizing
    // redraws and replaces that list, so it happens only on a change.
    int w = bmp->w, h = bmp->h / BUTTON_FRAMES;
    if (w != W() || h != H())
        Resize(w, h);
}

int DrawingStateOf(const Widget& w)
{
    if (w.Disabled())
        return STATE_DISABLED;
    if (w.Selected())
        return STATE_SELECTED;
    if (w.HasFocus())
        return STATE_FOCUS;
    return STATE_NORMAL;
}

int Button::DrawingState() const
{
    return DrawingStateOf(*this);
}

void Button::Draw(Bitmap& canvas)
{
    const int state = DrawingState();
    const int color = GetFontColor(state).value;
    const int shadow = GetShadowColor(state).value;
    Font* font = GetFont(state);
    AutoSize();

    Bitmap& bmp = GetBitmap();
    const bool autoSize = TestFlag(WidgetFlag::AutoSize);
    if (bmp.bmp && canvas.bmp) {
        if (!autoSize)
            bmp.MaskedTiledBlit(canvas, 0, state, 0, 0, W(), H(), 1, BUTTON_FRAMES);
        else if (bitmap_color_depth(bmp.bmp) == bitmap_color_depth(canvas.bmp))
            masked_blit(bmp.bmp, canvas.bmp, 0, state * H(), 0, 0, W(), H());
    }

    const char* text = GetText();
    if (!text || !font)
        return;
    Skin* s = GetSkin();
    int x = W() / 2 - 1;
    int y = (H() - font->TextHeight()) / 2 - 1;
    if (state == STATE_SELECTED && s) {
        x += s->buttonDisplacement;
        y += s->buttonDisplacement;
    }
    font->GUITextout(canvas, text, x, y, color, shadow, GetTextBackground().value, ALIGN_CENTRE);
    if (s && s->dottedRect && HasFocus() && !autoSize)
        canvas.DrawDottedRect(3, 3, W() - 3, H() - 3, color);
}

} // namespace VNX
