#include "Application.h"

int main(int argc, char** argv) {
    bool started = false;
    Guard([&] {
        Application::Start(argc, argv);
        started = true;
    });
    int result = 1;
    if (started)
        Guard([&] { result = QApplication::exec(); });
    // Gone before main returns, as Qt wants of its application object; on
    // X11 its end hands what was copied to the clipboard manager.
    delete qApp;
    return result;
}
