// Waits for a mapped top-level window with the given title on $DISPLAY and
// asks it to close the way a window manager does (WM_DELETE_WINDOW). Given
// the PID of the program that is to show it, it waits only while that
// program runs: a start that is slow is waited for up to the bound, one that
// ended is told at once.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <string>

namespace {

// Asks only for _NET_WM_NAME as UTF8_STRING, so a window that sets just the older WM_NAME yields
// an empty string, as does a failed read. The length of 1024 counts 32-bit units, so a title is
// read up to 4096 bytes.
std::string TitleOf(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return title;
}

// Depth-first search below parent, which is not tested itself. It goes past the top level because
// a window manager may wrap the client's window in a frame of its own. The first match ends every
// level of the recursion; 0 means none.
Window FindWindow(Display* display, Window parent, const std::string& title) {
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && TitleOf(display, children[i]) == title)
            found = children[i];
        else
            found = FindWindow(display, children[i], title);
    }
    if (children)
        XFree(children);
    return found;
}

// A process that has ended is gone or a zombie its parent has not waited for.
bool Runs(const std::string& pid) {
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const std::size_t end = line.rfind(')');
    return end != std::string::npos && end + 2 < line.size() && line[end + 2] != 'Z' &&
           line[end + 2] != 'X';
}

// Until an X event comes, or MS milliseconds pass.
void WaitForEvent(Display* display, int ms) {
    if (XPending(display) == 0) {
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, ms);
    }
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: x11close TITLE TIMEOUT_MS [PID]\n");
        return 2;
    }
    const std::string pid = argc == 4 ? argv[3] : "";
    const std::string title = argv[1];
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atoi(argv[2]));
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x11close: cannot open the display\n");
        return 2;
    }
    // Every window mapped on the screen wakes the search; a title set later
    // is seen at the next look, a fifth of a second on.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    Window window = 0;
    while (!(window = FindWindow(display, DefaultRootWindow(display), title))) {
        if (!pid.empty() && !Runs(pid)) {
            std::fprintf(stderr, "x11close: process %s ended without a window titled '%s'\n",
                         pid.c_str(), title.c_str());
            XCloseDisplay(display);
            return 1;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "x11close: no window titled '%s' within %s ms\n", title.c_str(),
                         argv[2]);
            XCloseDisplay(display);
            return 1;
        }
        WaitForEvent(display, 200);
    }
    std::printf("x11close: window 0x%lx is up\n", window);

    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}
