// The run loop: Execute, the start and end of a dialog (a root's also
// install and remove the logic timer and the window callbacks, and make the
// screen-update method and the pointer when there are none), the idle turn
// with its timer events, drawing and yielding, the logic tick, the window
// callbacks, and the report and close channel.
#include "toolkit/core/dialog.h"

#include "toolkit/core/mouse.h"
#include "toolkit/core/screenupdate.h"
#include "toolkit/core/settings.h"
#include "toolkit/core/skin.h"
#include "toolkit/core/timer.h"
#include "toolkit/platform/clock.h"
#include "toolkit/platform/input.h"

#include <allegro.h>

namespace VNX {

int logicTimerId = -2;
std::atomic<bool> displaySwitchedIn{false};
std::atomic<bool> closeButtonPressed{false};
bool mouseCaptured = false;
int mousePressMask = 0;
int doubleClickState = DCLICK_IDLE;
int doubleClickTimeout = 0;
int doubleClickTicks = 0;
bool doubleClickPressed = false;
unsigned modalRuns = 0;

namespace {

// The logic timers of the roots running now. An inner root drops the
// ticks of the roots it runs inside: their loops are waiting for it and
// their widgets expect no tick until it ends.
bool logicSlot[TIMER_SLOTS];
// Installed by some running root; an inner root leaves them alone.
bool switchCallbackInstalled = false;
bool closeCallbackInstalled = false;

bool IsOuterLogicSlot(int slot)
{
    return slot >= 0 && slot < TIMER_SLOTS && slot != logicTimerId && logicSlot[slot];
}

// The amnesia modes lose the screen's contents while switched away.
bool LosesScreen(int mode)
{
    return mode == SWITCH_AMNESIA || mode == SWITCH_BACKAMNESIA;
}

} // namespace

Widget* Dialog::Execute(Widget* newFocus)
{
    if (!IsRoot() || running)
        return nullptr;
    if (newFocus)
        MoveFocus(focus, newFocus);
    closeRequested = false;
    Add(tooltipObject);
    ++modalRuns;
    MsgStart();
    // Without a timer no tick would ever end the yield wait.
    const bool timerless = rootRun.timerId < 0;
    timerRefused = timerless;
    if (!timerless && !closeRequested)
        DrawFirstFrame();
    while (!timerless && !closeRequested)
        MsgIdle();
    Widget* result = timerless ? nullptr : focus;
    MsgEnd();
    Remove(tooltipObject);
    return result;
}

void Dialog::MsgStart()
{
    Widget::MsgStart();
    running = true;
    if (IsRoot())
        StartRoot();
    Broadcast(MSG_START);
    if (showMouse) {
        doubleClickTimeout = MsToTicks(doubleClickDelay);
        ResetDoubleClick();
        mouseObject = FindMouseObject();
        if (mouseObject)
            mouseObject->MsgGotMouse();
        if (!focus)
            SetFocus(mouseObject);
    }
    dragMode = DRAG_NONE;
}

// The first frame goes to the screen at once rather than after the first
// logic tick (up to a tick's length of waiting). Only what the start left
// pending that the picture depends on comes first: the layout's move and
// resize notifications. Input is polled and the tick message sent at the
// first tick, as always.
void Dialog::DrawFirstFrame()
{
    DeliverGeometryMessages();
    if (theScreenUpdate && theScreenUpdate->NeedsFullRedraw())
        Redraw();
    DrawDirty();
    if (theScreenUpdate)
        theScreenUpdate->Update();
}

void Dialog::StartRoot()
{
    rootRun = RootRun();
    rootRun.started = true;
    rootRun.outerTimerId = logicTimerId;
    logicTimerId = Timer::InstallEx(logicFrameRate);
    rootRun.timerId = logicTimerId;
    if (logicTimerId >= 0)
        logicSlot[logicTimerId] = true;

    Input& input = GetInput();
    if (!switchCallbackInstalled && LosesScreen(input.GetDisplaySwitchMode())) {
        input.SetDisplaySwitchInCallback(OnDisplaySwitchIn);
        switchCallbackInstalled = rootRun.switchCallback = true;
    }
    if (!closeCallbackInstalled) {
        input.SetCloseButtonCallback(OnCloseButton);
        closeCallbackInstalled = rootRun.closeCallback = true;
    }

    const bool hadScreenUpdate = theScreenUpdate != nullptr;
    CreateScreenUpdate();
    rootRun.madeScreenUpdate = !hadScreenUpdate && theScreenUpdate;
    SetSkin(skin);
    InitSkinPending();
    if (!theMouse) {
        theMouse = new Mouse;
        rootRun.madeMouse = true;
        // Clicks made while no dialog ran belong to none; the new pointer
        // starts from the buttons of the moment.
        MouseState dropped;
        while (input.ReadMouseChange(dropped)) {
        }
    }
    theMouse->SetScreenUpdate(theScreenUpdate);
    SetCursor(MOUSE_NORMAL);
}

void Dialog::MsgEnd()
{
    Broadcast(MSG_END);
    Widget::MsgEnd();
    running = false;
    if (IsRoot() && rootRun.started)
        EndRoot();
}

void Dialog::EndRoot()
{
    if (rootRun.timerId >= 0) {
        Timer::Remove(rootRun.timerId);
        // Ticks counted before the removal would reach the outer root as
        // timer events of a slot nobody knows.
        Timer::counter[rootRun.timerId].store(0);
        logicSlot[rootRun.timerId] = false;
    }
    logicTimerId = rootRun.outerTimerId;

    Input& input = GetInput();
    if (rootRun.switchCallback) {
        input.RemoveDisplaySwitchCallback(OnDisplaySwitchIn);
        switchCallbackInstalled = false;
    }
    if (rootRun.closeCallback) {
        input.SetCloseButtonCallback(nullptr);
        closeCallbackInstalled = false;
    }

    if (theScreenUpdate) {
        if (rootRun.madeMouse && theMouse) {
            theMouse->Hide();
            delete theMouse;
            theMouse = nullptr;
        }
        if (rootRun.madeScreenUpdate) {
            // A pointer made elsewhere outlives the method it was drawn on.
            if (theMouse) {
                theMouse->Hide();
                theMouse->SetScreenUpdate(nullptr);
            }
            delete theScreenUpdate;
            theScreenUpdate = nullptr;
        }
    } else if (rootRun.madeMouse && theMouse) {
        delete theMouse;
        theMouse = nullptr;
    }
    rootRun = RootRun();
}

void Dialog::MsgIdle()
{
    if (!IsRoot()) {
        Broadcast(MSG_IDLE);
        return;
    }
    if (displaySwitchedIn.exchange(false)) {
        if (useVideoMemory) {
            if (theSkin && theSkin != skin)
                theSkin->Reload();
            if (skin)
                skin->Reload();
            SetSkin(skin);
        }
        Redraw();
    }

    bool ticked = false;
    for (int slot = Timer::Check(); slot >= 0; slot = Timer::Check()) {
        if (slot == logicTimerId) {
            MsgTick();
            ticked = true;
        } else if (!IsOuterLogicSlot(slot)) {
            MsgTimer(slot);
        }
        Timer::Consume(slot);
    }
    Timer::ResetSkips();

    if (ticked || unlimitedFrameRate) {
        DrawDirty();
        if (theScreenUpdate)
            theScreenUpdate->Update();
    }
    if (yield) {
        while (Timer::Check() == -1)
            GetClock().Sleep(1);
        // The check that found the tick is no tick handled: counted, it
        // would use up a limit of one, and no turn would ever tick.
        Timer::ResetSkips();
    }
    if (closeButtonPressed.exchange(false))
        Close();
    Broadcast(MSG_IDLE);
}

void Dialog::MsgTick()
{
    Widget::MsgTick();
    if (IsRoot()) {
        InitSkinPending();
        if (showMouse)
            PollMouse();
        if (useKeyboard)
            PollKeyboard();
        DeliverGeometryMessages();
        if (theScreenUpdate && theScreenUpdate->NeedsFullRedraw())
            Redraw();
        mouseCaptured = false;
    }
    Broadcast(MSG_TICK);
}

void Dialog::MsgTimer(int timerId)
{
    Widget::MsgTimer(timerId);
    Broadcast(MSG_TIMER, timerId);
}

void Dialog::OnDisplaySwitchIn()
{
    displaySwitchedIn.store(true);
}

void Dialog::OnCloseButton()
{
    closeButtonPressed.store(true);
}

void Dialog::HandleEvent(Widget* sender, int msg, int a, int b)
{
    if (msg == MSG_ACTIVATE && sender && sender->IsExit())
        Close();
    // A root or a window is where reports stop.
    if (!IsRoot() && !IsWindow() && parent)
        parent->HandleEvent(sender, msg, a, b);
}

void Dialog::Close()
{
    if (!MsgClose())
        return;
    if (IsRoot() || TestFlag(WidgetFlag::InPopup))
        closeRequested = true;
    else if (parent)
        parent->HandleEvent(this, MSG_CLOSE, 0, 0);
}

void Dialog::SetMouseCursor(int cursorIndex)
{
    if (theMouse && skin)
        theMouse->SetCursor(skin->GetCursor(cursorIndex));
}

void Dialog::SetMouse(Mouse* m)
{
    if (!m || m == theMouse)
        return;
    if (!theMouse) {
        theMouse = m;
        return;
    }
    Mouse* old = theMouse;
    m->SetScreenUpdate(theScreenUpdate);
    m->position = old->position;
    m->buttons = old->buttons;
    m->wheel = old->wheel;
    delete old;
    theMouse = m;
    SetCursor(MOUSE_NORMAL);
}

void Dialog::SetTooltipObject(Widget* w)
{
    Remove(tooltipObject);
    tooltipObject = w ? w : &defaultTooltip;
    if (running)
        Add(tooltipObject);
}

} // namespace VNX
