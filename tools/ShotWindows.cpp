// Renders the editor's three windows to PNG files, on the offscreen platform.
// Usage: ShotWindows OUTDIR
// Writes main-window.png (as it starts), help-dialog.png, picture-view.png
// (after "Смотреть кирпичи"), picture-view-bonuses.png and
// picture-view-enemies.png (after the other two show buttons),
// overview.png (after filling slot 1 and converting the grid into slot 2)
// picture-view-tools.png (the brush over bonuses painted into slot 2),
// picture-view-selection.png (a selection over them), picture-view-grid.png
// (slot 2 named, the grid on, the read-out of the cell under the pointer),
// picture-view-zoom.png (the same at 200 %) and key-sheet.png (the view's F1).
// The offscreen screen is large enough for the zoomed view whole.

#include "CellLayout.h"
#include "Commands.h"
#include "LevelStore.h"
#include "shared/KeySheet.h"
#include "startup/Application.h"
#include "tools/PaintTools.h"
#include "view/CellSelection.h"
#include "view/ViewKeys.h"
#include "view/ViewZoom.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTemporaryDir>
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

// The pointer over the drawing at AT, no button held, as the view gets it.
void Hover(QWidget* window, QPointF at) {
    QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
}

void PressKey(QWidget* window, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
}

// One offscreen screen of 2560 x 1440, described in a file in FOLDER.
bool UseLargeScreen(const QString& folder) {
    QFile file(QDir(folder).filePath(QStringLiteral("screens.json")));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write("{\"screens\": [{\"name\": \"large\", \"x\": 0, \"y\": 0, \"width\": 2560, "
                   "\"height\": 1440, \"logicalDpi\": 96}]}") < 0)
        return false;
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + file.fileName().toLocal8Bit());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const QTemporaryDir screens;
    if (!UseLargeScreen(screens.path())) {
        std::fprintf(stderr, "ShotWindows: cannot describe the screen\n");
        return 1;
    }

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

        // The brush again on the level, now named; G, and the pointer over
        // row 2, column 5, which the read-out names.
        Form3->Selection()->Drop();
        Form3->Tools()->Choose(QStringLiteral("brush"));
        commands.entries.RenameLevel(CurrentLevel, u"Сад");
        PressKey(Form3, Qt::Key_G);
        Hover(Form3, QPointF(5 * 50 + 25, 2 * 25 + 12));
        ok = Shoot(Form3, dir, QStringLiteral("picture-view-grid.png")) && ok;

        // Ctrl+= twice: 200 %, the pointer over the same cell.
        Form3->Zoom()->ZoomIn();
        Form3->Zoom()->ZoomIn();
        Hover(Form3, QPointF(5 * 100 + 50, 2 * 50 + 25));
        ok = Shoot(Form3, dir, QStringLiteral("picture-view-zoom.png")) && ok;
        Form3->Zoom()->ZoomReset();

        // F1's sheet, shown as its key shows it.
        QDialog* sheet = ShowKeySheet(Form3, ViewKeyRows(*Form3->Tools()));
        // Its rows fit their width once the shown sheet is laid out.
        QCoreApplication::processEvents();
        ok = Shoot(sheet, dir, QStringLiteral("key-sheet.png")) && ok;
        sheet->close();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ShotWindows: %s\n", error.what());
        return 1;
    }
    return ok ? 0 : 1;
}
