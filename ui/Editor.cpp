#include "startup/Application.h"
#include "startup/FontWarmUp.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
    // One heap for all threads: each of the start-up's threads (the fonts,
    // the bus, the X events) would take one of its own, pages the program
    // keeps. The font thread reads its files while the main thread mostly
    // waits for the X server and the dynamic linker, so they seldom meet in
    // the heap; a second heap for it took a few hundred kilobytes more.
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
    const FontFilesWarmUp fontFiles;
    std::unique_ptr<Application> application;
    bool started = false;
    Guard([&] {
        Application::Start(application, argc, argv, Application::HiddenWindows::AfterFirstFrame);
        started = true;
    });
    int result = 1;
    if (started)
        Guard([&] { result = QApplication::exec(); });
    return result;
}
