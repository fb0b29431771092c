// Renders the editor's three windows to PNG files, on the offscreen platform.
// Usage: ShotWindows OUTDIR
// Writes main-window.png (as it starts), help-dialog.png, picture-view.png
// (after "Смотреть кирпичи"), picture-view-bonuses.png and
// picture-view-enemies.png (after the other two show buttons),
// overview.png (after filling slot 1 and converting the grid into slot 2)
// picture-view-tools.png (the brush over bonuses painted into slot 2) and
// picture-view-selection.png (a selection over them).

#include "CellLayout.h"
#include "Commands.h"
#include "LevelStore.h"
#include "startup/Application.h"
#include "tools/PaintTools.h"
#include "view/CellSelection.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"

#include <QDir>
#include <QMouseEvent>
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
        Form1->levelsButton->click();
        ok = Shoot(Form4, dir, QStringLiteral("overview.png")) && ok;

        // The painting tools on slot 2's bonuses: rows of codes, a rectangle
        // of bonus 37, a code with no picture, the brush over a cell.
        LevelCommands& commands = LevelCommands::Instance();
        for (int column = 0; column < 8; ++column) {
            commands.cells.SetCell(CurrentLevel, BonusesLayer, column, std::uint8_t(21 + column));
            commands.cells.SetCell(CurrentLevel, BonusesLayer, 5 * 8 + column,
                                   std::uint8_t(41 + column));
        }
        commands.cells.FillRectangle(CurrentLevel, BonusesLayer, QRect(1, 2, 6, 2), 37);
        commands.cells.SetCell(CurrentLevel, BonusesLayer, 7 * 8 + 3, 200);
        Form3->Tools()->Choose(QStringLiteral("brush"));
        Form3->Tools()->SetCode(BonusesLayer, 37);
        Form3->Button3->click();
        const QPointF over(4 * 50 + 25, 6 * 25 + 12);
        QMouseEvent move(QEvent::MouseMove, over, Form3->mapToGlobal(over), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Form3, &move);
        ok = Shoot(Form3, dir, QStringLiteral("picture-view-tools.png")) && ok;

        // The same bonuses with a selection over part of the rectangle and
        // the row below it.
        Form3->Tools()->Choose(QStringLiteral("select"));
        Form3->Selection()->Select(CurrentLevel, BonusesLayer, QRect(2, 3, 4, 3));
        ok = Shoot(Form3, dir, QStringLiteral("picture-view-selection.png")) && ok;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ShotWindows: %s\n", error.what());
        return 1;
    }
    return ok ? 0 : 1;
}
