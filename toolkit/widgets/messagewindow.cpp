// MessageWindow: a window sized to its message, with an OK button under
// it, centred over the running root and popped up until closed.
#include "toolkit/widgets/messagewindow.h"

#include "toolkit/core/font.h"
#include "toolkit/core/skin.h"

#include <algorithm>

namespace VNX {

namespace {

MessageHook messageHook = nullptr;

} // namespace

MessageWindow::MessageWindow(const char* titleText, const char* text)
{
    title.SetText(titleText ? titleText : "Message");
    message.SetText(text ? text : "");
    ok.Setup(0, 0, MESSAGE_BUTTON_W, MESSAGE_BUTTON_H, 0, WidgetFlag::Exit, "OK");
    Add(&message);
    Add(&ok);
    // A message has no use for resizing.
    ClearFlag(WidgetFlag::Resizable);
}

MessageWindow::~MessageWindow() {}

void MessageWindow::Show(Dialog* parent)
{
    if (!parent)
        return;
    Dialog* root = parent->GetRoot();
    SetSkin(root->GetSkin());

    // The label's own sizing reads '&' as a shortcut mark, which a message
    // (a file name) may hold as a plain character: measure the plain text.
    Font* f = message.GetFont(STATE_NORMAL);
    const char* text = message.GetText();
    int textW = f && text ? f->TextLength(text) : 0;
    int textH = f ? f->TextHeight() : 0;
    message.ClearFlag(WidgetFlag::AutoSize);
    const int frameW = LeftWidth() + RightWidth();
    const int widest = std::max(root->W() - frameW - 2 * MESSAGE_MARGIN, MESSAGE_BUTTON_W);
    if (textW > widest) {
        textW = widest;
        message.SetMultiline(true);
        message.Resize(textW, textH);
        textH = message.MultilineHeight();
    }
    message.Shape(MESSAGE_MARGIN, MESSAGE_MARGIN, textW, textH);

    const int areaW = std::max(textW, MESSAGE_BUTTON_W) + 2 * MESSAGE_MARGIN;
    const int areaH = textH + MESSAGE_BUTTON_H + 3 * MESSAGE_MARGIN;
    ok.Place((areaW - MESSAGE_BUTTON_W) / 2, textH + 2 * MESSAGE_MARGIN);
    defaultClientArea.Resize(areaW, areaH);
    SetClientArea(&defaultClientArea);

    const int x = std::max(0, (root->W() - W()) / 2);
    const int y = std::max(0, (root->H() - H()) / 2);
    Popup(parent, x, y, &ok);
}

void ShowMessage(Dialog* parent, const char* title, const char* text)
{
    if (messageHook) {
        messageHook(parent, title, text);
        return;
    }
    MessageWindow w(title, text);
    w.Show(parent);
}

void SetMessageHook(MessageHook hook)
{
    messageHook = hook;
}

} // namespace VNX
