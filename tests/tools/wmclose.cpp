// wmclose [NAME]: asks every window that takes WM_DELETE_WINDOW (and whose
// title contains NAME, when given) to close, as a window manager's close
// button does. Exit status 0 when at least one window was asked, 1 when none
// was found, 2 without a display.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

namespace {

// The tree below the root is walked at most this deep.
const int MAX_DEPTH = 8;

bool TakesDelete(Display* d, Window w, Atom deleteAtom)
{
    Atom* protocols = nullptr;
    int count = 0;
    bool found = false;
    if (XGetWMProtocols(d, w, &protocols, &count)) {
        for (int i = 0; i < count; ++i)
            found = found || protocols[i] == deleteAtom;
        XFree(protocols);
    }
    return found;
}

bool TitleHas(Display* d, Window w, const char* name)
{
    if (!name)
        return true;
    char* title = nullptr;
    bool has = false;
    if (XFetchName(d, w, &title) && title) {
        has = std::strstr(title, name) != nullptr;
        XFree(title);
    }
    return has;
}

int Ask(Display* d, Window w, const char* name, Atom protocolsAtom, Atom deleteAtom, int depth)
{
    int asked = 0;
    if (TakesDelete(d, w, deleteAtom) && TitleHas(d, w, name)) {
        XEvent ev;
        std::memset(&ev, 0, sizeof ev);
        ev.xclient.type = ClientMessage;
        ev.xclient.window = w;
        ev.xclient.message_type = protocolsAtom;
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = static_cast<long>(deleteAtom);
        ev.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, w, False, NoEventMask, &ev);
        ++asked;
    }
    if (depth >= MAX_DEPTH)
        return asked;
    Window root, parent;
    Window* children = nullptr;
    unsigned int n = 0;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n; ++i)
            asked += Ask(d, children[i], name, protocolsAtom, deleteAtom, depth + 1);
        if (children)
            XFree(children);
    }
    return asked;
}

} // namespace

int main(int argc, char** argv)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "wmclose: no display\n");
        return 2;
    }
    Atom protocolsAtom = XInternAtom(d, "WM_PROTOCOLS", False);
    Atom deleteAtom = XInternAtom(d, "WM_DELETE_WINDOW", False);
    int asked =
        Ask(d, DefaultRootWindow(d), argc > 1 ? argv[1] : nullptr, protocolsAtom, deleteAtom, 0);
    XSync(d, False);
    XCloseDisplay(d);
    return asked > 0 ? 0 : 1;
}
