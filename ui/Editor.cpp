#include "startup/Application.h"
#include "startup/FontWarmUp.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
    // Two heaps for all threads: each of the start-up's threads (the fonts,
    // the bus) would take one of its own, pages the program keeps; with two
    // the font thread still need not wait for the main thread's.
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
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
