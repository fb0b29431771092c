#include "startup/Application.h"

#include "Commands.h"
#include "FontsAhead.h"
#include "LevelDrawing.h"
#include "LevelFile.h"
#include "PictureSheets.h"
#include "accessibility/Accessibility.h"
#include "startup/HiddenWindows.h"
#include "windows/PictureFile.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"

#include <QAccessible>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWindow>

bool Application::hiddenFailed_ = false;

static void InitResources() {
    Q_INIT_RESOURCE(Editor);
}

// The font database loads on a thread of its own (fonts_) from here on. The
// first widget made would wait for the accessibility bridge's connection to
// the session bus (a new bus started when there is none); it is made here,
// while the fonts load. Where a fork while the fonts load is not safe, they
// load only after it.
Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    if (AllocatorSurvivesFork)
        fonts_.Start();
    InitResources();
    LoadPictureResources();
    setApplicationName(QStringLiteral("Editor"));
    // Lets a Wayland compositor match the windows to the installed menu entry and icon.
    setDesktopFileName(QStringLiteral(EDITOR_APP_ID));
    // The editor is Russian throughout and reads no locale: Qt's own dialogs,
    // standard buttons and field menus are Russian too, always, and so are the
    // sizes and dates Qt formats in them. The numbers the editor reads and
    // writes are its own, never formatted by the locale.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto* qtRussian = new QTranslator(this);
    if (qtRussian->load(QStringLiteral("qtbase_ru"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtRussian);
    // The windows ask for a classic small UI font; take the closest one here.
    SubstituteEditorFont();
    InstallAccessibility(LevelCommands::Instance());
    QAccessible::isActive();
    fonts_.Start();
}

void Application::Start(std::unique_ptr<Application>& application, int& argc, char** argv,
                        HiddenWindows when) {
    PrepareLevelData();
    NoteLevelFile(QString());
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
    // The one place the windows get their commands from.
    LevelCommands& commands = LevelCommands::Instance();
    commands.Reset();
    commands.document.ForgetFiles();
    // The first window is the first to need the fonts.
    application->fonts_.Finish();
    NameEditorFont();
    Form1 = new TForm1(commands);
    hiddenFailed_ = false;
    ExpectHiddenWindows(commands);
    if (when == HiddenWindows::AtOnce)
        MakeHiddenWindows();
    Form1->show();
}

// Input reaches the windows only after the main window's first expose, in
// which it paints; the check before input is for a platform that orders
// them otherwise.
bool Application::notify(QObject* receiver, QEvent* event) {
    // Input waits for the windows it may open; without them the run ends,
    // and no input reaches a window meanwhile.
    if (event->isInputEvent() &&
        (hiddenFailed_ || (HiddenWindowsPending() && !MakeHiddenWindowsOrEnd())))
        return true;
    bool handled = false;
    Guard([&] { handled = QApplication::notify(receiver, event); });
    if (HiddenWindowsPending() && event->type() == QEvent::Expose && Form1 &&
        receiver == Form1->windowHandle())
        MakeHiddenWindowsOrEnd();
    return handled;
}

// A window that cannot be made ends the run after its error box, as it does
// when all are made at once.
bool Application::MakeHiddenWindowsOrEnd() {
    // The error box of an attempt takes input while it is up.
    static bool making = false;
    if (making)
        return true;
    making = true;
    bool made = false;
    Guard([&] {
        MakeHiddenWindows();
        made = true;
    });
    making = false;
    if (!made) {
        hiddenFailed_ = true;
        exit(1);
    }
    return made;
}
