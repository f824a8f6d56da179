// xwin: the two things the X tests need of a top-level window that xdotool
// cannot give here.
//
//   xwin find TITLE   prints "ID X Y W H" of the first window named TITLE
//                     (position on the screen); status 1 when none
//   xwin close ID     sends it WM_DELETE_WINDOW, as a window manager does
//                     when the close button is pressed
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

Window Find(Display* d, Window w, const char* title)
{
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        const bool match = std::strcmp(name, title) == 0;
        XFree(name);
        if (match)
            return w;
    }
    Window root, parent;
    Window* kids = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &kids, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i)
        found = Find(d, kids[i], title);
    if (kids)
        XFree(kids);
    return found;
}

int FindCommand(Display* d, const char* title)
{
    Window root = DefaultRootWindow(d);
    Window w = Find(d, root, title);
    if (!w)
        return 1;
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a))
        return 1;
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(d, w, root, 0, 0, &x, &y, &child);
    std::printf("%lu %d %d %d %d\n", static_cast<unsigned long>(w), x, y, a.width, a.height);
    return 0;
}

int CloseCommand(Display* d, const char* id)
{
    Window w = static_cast<Window>(std::strtoul(id, nullptr, 0));
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    if (!XSendEvent(d, w, False, NoEventMask, &e))
        return 1;
    XFlush(d);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "find") != 0 && std::strcmp(argv[1], "close") != 0)) {
        std::fprintf(stderr, "usage: xwin find TITLE | xwin close ID\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "xwin: no display\n");
        return 2;
    }
    int status = argv[1][0] == 'f' ? FindCommand(d, argv[2]) : CloseCommand(d, argv[2]);
    XCloseDisplay(d);
    return status;
}
