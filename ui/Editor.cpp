#include "startup/Application.h"

int main(int argc, char** argv) {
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
