// Closing the main window ends the program with code 0, even while the
// picture view is open: the real event loop, not a test's.
#include "startup/Application.h"
#include "windows/Unit1.h"
#include "windows/Unit3.h"

#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<Application> application;
    Application::Start(application, argc, argv);
    QTimer::singleShot(0, [] { Form1->Button9->click(); });
    bool viewWasOpen = false;
    QTimer::singleShot(50, [&] {
        viewWasOpen = Form3->isVisible();
        Form1->close();
    });
    QTimer::singleShot(10000, [] { QCoreApplication::exit(3); });
    const int rc = QApplication::exec();
    const bool ok = rc == 0 && viewWasOpen;
    std::printf("quit with the view open: exit code %d, view was open: %s\n", rc,
                viewWasOpen ? "yes" : "no");
    return ok ? 0 : 1;
}
