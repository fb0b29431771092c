#include "Application.h"

#include "Accessibility.h"
#include "Commands.h"
#include "LevelDrawing.h"
#include "LevelFile.h"
#include "PictureSheets.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

static void InitResources() {
    Q_INIT_RESOURCE(Editor);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    InitResources();
    LoadPictureResources();
    setApplicationName(QStringLiteral("Editor"));
    // Lets a Wayland compositor match the windows to the installed menu entry and icon.
    setDesktopFileName(QStringLiteral(EDITOR_APP_ID));
    // The windows ask for a classic small UI font; take the closest one here.
    SubstituteEditorFont();
    InstallAccessibility();
}

void Application::Start(std::unique_ptr<Application>& application, int& argc, char** argv) {
    PrepareLevelData();
    if (!application)
        application = std::make_unique<Application>(argc, argv);
    delete Form1;
    delete OKRightDlg;
    delete Form3;
    delete Form4;
    Form1 = nullptr;
    OKRightDlg = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
    LevelCommands::Instance().Reset();
    Form1 = new TForm1;
    OKRightDlg = new TOKRightDlg;
    Form3 = new TForm3;
    Form1->show();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    Guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
