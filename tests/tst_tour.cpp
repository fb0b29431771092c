// The README's first five minutes, step by step, as a user takes them: the
// real windows clicked and typed into, the level tool run on the saved file.
#include "TestSupport.h"

#include "CellLayout.h"
#include "LevelStore.h"
#include "windows/Unit1.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QWindow>

namespace {

QPoint BrickCell(int row, int column) {
    return {column * 50 + 25, row * 25 + 12};
}

QPoint EnemyCell(int row, int column) {
    return {column * 60 + 25, row * 30 + 15};
}

void ClickAt(const QPoint& at) {
    QTest::mouseClick(Form3, Qt::LeftButton, Qt::NoModifier, at);
}

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The level tool in the working folder, with no display, as from a shell.
Run Skd(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(SKD_PATH), args);
    Run r;
    if (!p.waitForFinished(20000))
        return r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

} // namespace

class TestTour : public QObject {
    Q_OBJECT
private slots:
    void firstSetInFiveMinutes() {
        ScratchDir dir;

        // 1. The main window on level 0, the built-in level.
        StartEditor();
        QCOMPARE(Form1->windowHandle()->title(), QStringLiteral("Редактор уровней"));
        QCOMPARE(Form1->levelLine->text(), QStringLiteral("Уровень: 0 «a level»"));

        // 2. ">>", "Смотреть врагов": the enemies 7, 8, 9, each clicked away.
        QCOMPARE(Form1->Button9->text(), QStringLiteral(">>"));
        OpenView();
        QCOMPARE(ShowButton(EnemiesLayer)->text(), QStringLiteral("Смотреть врагов"));
        Click(ShowButton(EnemiesLayer));
        QCOMPARE(QList<int>({Enemies[0][0], Enemies[0][1], Enemies[0][2]}), QList<int>({7, 8, 9}));
        for (int column = 0; column < 3; ++column)
            ClickAt(EnemyCell(0, column));
        QCOMPARE(QList<int>({Enemies[0][0], Enemies[0][1], Enemies[0][2]}), QList<int>({0, 0, 0}));

        // 3. "Смотреть кирпичи": clicks step a brick, a drag paints, Ctrl+Z takes the stroke back.
        QCOMPARE(ShowButton(BricksLayer)->text(), QStringLiteral("Смотреть кирпичи"));
        Click(ShowButton(BricksLayer));
        for (int code = 1; code <= 6; ++code) {
            ClickAt(BrickCell(4, 3));
            QCOMPARE(int(Bricks[0][4 * 16 + 3]), code);
        }
        ClickAt(BrickCell(4, 3));
        QCOMPARE(int(Bricks[0][4 * 16 + 3]), 0);
        ClickAt(BrickCell(4, 3));
        ClickAt(BrickCell(4, 3));
        QCOMPARE(int(Bricks[0][4 * 16 + 3]), 2);
        QTest::mousePress(Form3, Qt::LeftButton, Qt::NoModifier, BrickCell(6, 0));
        for (int column = 1; column <= 5; ++column)
            QTest::mouseMove(Form3, BrickCell(6, column));
        QTest::mouseRelease(Form3, Qt::LeftButton, Qt::NoModifier, BrickCell(6, 5));
        for (int column = 0; column <= 5; ++column)
            QCOMPARE(int(Bricks[0][6 * 16 + column]), 1);
        QTest::keyClick(Form3, Qt::Key_Z, Qt::ControlModifier);
        for (int column = 0; column <= 5; ++column)
            QCOMPARE(int(Bricks[0][6 * 16 + column]), 0);
        QCOMPARE(int(Bricks[0][4 * 16 + 3]), 2);

        // 4. Ctrl+PageDown: level 1, and the view says its drawing is out of date.
        QTest::keyClick(Form3, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(CurrentLevel, 1);
        QCOMPARE(Form3->Label1->text(),
                 QStringLiteral("Уровень 0 «a level», кирпичи (текущий уровень: 1) — не "
                                "обновлено, нажмите «Смотреть кирпичи»"));
        Click(ShowButton(BricksLayer));
        ClickAt(BrickCell(0, 0));
        ClickAt(BrickCell(1, 1));
        QCOMPARE(int(Bricks[1][0]), 1);
        QCOMPARE(int(Bricks[1][17]), 1);

        // 5. The grid: filled from level 1, a number changed, converted.
        QCOMPARE(Form1->Button3->text(), QStringLiteral("Смотреть кирпичи для данного уровня"));
        Click(Form1->Button3);
        QCOMPARE(Form1->gridSourceLabel->text(), QStringLiteral("Сетка: уровень 1"));
        TypeIntoCell(2, 3, QStringLiteral("5"));
        QCOMPARE(Form1->Button1->text(), QStringLiteral("Перевод сетки в кирпичи"));
        Click(Form1->Button1);
        QCOMPARE(int(Bricks[1][2 * 16 + 3]), 5);

        // 6. "first" in "Имя файла", Ctrl+Shift+S: both levels in first.skd.
        QCOMPARE(Form1->Label1->text(), QStringLiteral("Имя файла"));
        TypeInto(Form1->Edit2, QStringLiteral("first"));
        QTest::keyClick(Form1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(Form1->Memo1->toPlainText().endsWith(
            QStringLiteral("Сохранено уровней: 2 в «first.skd»")));
        const QString first = dir.path(QStringLiteral("first.skd"));
        QCOMPARE(QFileInfo(first).size(), 2 * 416);

        // 7. A new start holds the built-in level again; Ctrl+O brings the set back; Ctrl+L.
        StartEditor();
        QCOMPARE(int(Bricks[1][2 * 16 + 3]), 0);
        QCOMPARE(int(Enemies[0][0]), 7);
        ChooseFile([] { QTest::keyClick(Form1, Qt::Key_O, Qt::ControlModifier); }, first);
        QCOMPARE(int(Bricks[1][2 * 16 + 3]), 5);
        QCOMPARE(int(Bricks[0][4 * 16 + 3]), 2);
        QCOMPARE(int(Enemies[0][0]), 0);
        // The main window takes the keys again once the dialog is gone.
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QTest::keyClick(Form1, Qt::Key_L, Qt::ControlModifier);
        QVERIFY(Form4 && Form4->isVisible());
        QCOMPARE(Form1->levelsButton->text(), QStringLiteral("Уровни…"));

        // 8. skd show level 1; skd check says nothing and exits 0.
        Run show = Skd({QStringLiteral("show"), QStringLiteral("first.skd"),
                        QStringLiteral("--level"), QStringLiteral("1")});
        QCOMPARE(show.status, 0);
        QVERIFY2(show.out.startsWith(
                     "level 1\nname: \"\"\nbricks:\n"
                     "  1   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0\n"
                     "  0   1   0   0   0   0   0   0   0   0   0   0   0   0   0   0\n"
                     "  0   0   0   5   0   0   0   0   0   0   0   0   0   0   0   0\n"),
                 show.out);
        Run check = Skd({QStringLiteral("check"), QStringLiteral("first.skd")});
        QCOMPARE(check.status, 0);
        QCOMPARE(check.out, QByteArray());
        QCOMPARE(check.err, QByteArray());

        // Had the enemies stayed, the check would name them, exit status 1.
        QFile file(first);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(336));
        file.write("\x07\x08\x09", 3);
        file.close();
        check = Skd({QStringLiteral("check"), QStringLiteral("first.skd")});
        QCOMPARE(check.status, 1);
        QCOMPARE(check.out, QByteArray("first.skd: level 0: enemies row 0 column 0: code 7 has no "
                                       "picture\n"
                                       "first.skd: level 0: enemies row 0 column 1: code 8 has no "
                                       "picture\n"
                                       "first.skd: level 0: enemies row 0 column 2: code 9 has no "
                                       "picture\n"));
    }
};

EDITOR_TEST_MAIN(TestTour)
#include "tst_tour.moc"
