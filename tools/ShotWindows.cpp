// Renders the editor's three windows to PNG files, on the offscreen platform.
// Usage: ShotWindows OUTDIR
// Writes main-window.png (as it starts), help-dialog.png, picture-view.png
// (after "Смотреть кирпичи"), picture-view-bonuses.png and
// picture-view-enemies.png (after the other two show buttons), and
// overview.png (after filling slot 1 and converting the grid into slot 2).

#include "Application.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <exception>

namespace {

bool Shoot(QWidget* window, const QDir& dir, const QString& name) {
    QCoreApplication::processEvents();
    const QPixmap shot = window->grab();
    const QString path = dir.filePath(name);
    if (shot.isNull() || !shot.save(path, "PNG")) {
        std::fprintf(stderr, "ShotWindows: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s (%dx%d)\n", qPrintable(path), shot.width(), shot.height());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");

    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "ShotWindows: cannot create %s\n", argv[1]);
        return 1;
    }

    std::unique_ptr<Application> application;
    bool ok = true;
    // Not Guard: its error box would wait for a click no one can give.
    try {
        Application::Start(application, argc, argv);
        ok = Shoot(Form1, dir, QStringLiteral("main-window.png"));

        // Shown rather than run: exec() would wait for the user.
        OKRightDlg->show();
        ok = Shoot(OKRightDlg, dir, QStringLiteral("help-dialog.png")) && ok;
        OKRightDlg->hide();

        Form1->Button9->click();
        Form3->Button1->click();
        ok = Shoot(Form3, dir, QStringLiteral("picture-view.png")) && ok;
        Form3->Button3->click();
        ok = Shoot(Form3, dir, QStringLiteral("picture-view-bonuses.png")) && ok;
        Form3->Button5->click();
        ok = Shoot(Form3, dir, QStringLiteral("picture-view-enemies.png")) && ok;

        Form1->Edit1->setText(QStringLiteral("1"));
        Form1->Button4->click();
        Form3->Button11->click();
        Form1->Edit1->setText(QStringLiteral("2"));
        Form1->Button4->click();
        Form1->Button1->click();
        Form1->Button14->click();
        ok = Shoot(Form4, dir, QStringLiteral("overview.png")) && ok;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ShotWindows: %s\n", error.what());
        return 1;
    }
    return ok ? 0 : 1;
}
