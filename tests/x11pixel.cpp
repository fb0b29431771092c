// Prints the colour of pixel X, Y of window ID on $DISPLAY as RRGGBB, as the
// X server holds it: what a window shows, for the scripts that drive the
// editor under a window manager.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: x11pixel WINDOW X Y\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "x11pixel: cannot open the display\n");
        return 1;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    XImage* image = XGetImage(display, window, std::atoi(argv[2]), std::atoi(argv[3]), 1, 1,
                              AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "x11pixel: no pixel there\n");
        XCloseDisplay(display);
        return 1;
    }
    std::printf("%06lx\n", XGetPixel(image, 0, 0) & 0xffffff);
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
