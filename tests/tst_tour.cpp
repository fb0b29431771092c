// The README's first five minutes, step by step, as a user takes them: the
// real windows clicked and typed into, the level tool run on the saved file;
// then its steps through the view as a workspace.
#include "TestSupport.h"

#include "CellLayout.h"
#include "Commands.h"
#include "LevelStore.h"
#include "view/LevelPanel.h"
#include "view/LevelStrip.h"
#include "view/ViewZoom.h"
#include "widgets/NameEdit.h"
#include "windows/Unit1.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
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

// A key where the keyboard's focus is.
void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key(key), modifiers);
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

    // The README's steps through the view: the strip, the level panel, a
    // code and a cell, the grid and the read-out, the zoom, the key sheet.
    void workspace() {
        StartEditor();
        OpenView();
        Click(ShowButton(BricksLayer));

        // 1. A click on level 2 in the strip: entered and drawn at once.
        QTest::mouseClick(Form3->Strip(), Qt::LeftButton, {}, LevelStrip::SlotRect(2).center());
        QCOMPARE(CurrentLevel, 2);
        QCOMPARE(Form3->Label1->text(), QStringLiteral("Уровень 2, кирпичи"));

        // 2. F2, "Сад", Return; 50 into parameter 1.
        Key(Qt::Key_F2);
        NameEdit* name = Form3->Level()->NameField();
        QVERIFY(name->hasFocus());
        for (const QChar ch : QStringLiteral("Сад"))
            QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        Key(Qt::Key_Return);
        QVERIFY(Form3->hasFocus());
        QCOMPARE(Form1->nameEdit->text(), QStringLiteral("Сад"));
        auto* param = Form3->findChild<QSpinBox*>(QStringLiteral("paramField1"));
        QVERIFY(param);
        QTest::mouseClick(param, Qt::LeftButton);
        QTest::keyClick(param, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(param, QStringLiteral("50"));
        QTest::keyClick(param, Qt::Key_Return);
        QCOMPARE(int(Params[2][1]), 50);
        QCOMPARE(LevelCommands::Instance().document.History().undoText(),
                 QStringLiteral("параметр 1, уровень 2"));

        // 3. Alt+2, 3, 7, a click on row 2, column 5; G; the read-out.
        Form3->setFocus(Qt::OtherFocusReason);
        Key(Qt::Key_2, Qt::AltModifier);
        Key(Qt::Key_3);
        Key(Qt::Key_7);
        const QPoint cell(5 * 50 + 25, 2 * 25 + 12);
        ClickAt(cell);
        QCOMPARE(int(Bonuses[2][2 * 8 + 5]), 37);
        QVERIFY(!Form3->ShowsGrid());
        Key(Qt::Key_G);
        QVERIFY(Form3->ShowsGrid());
        Hover(cell);
        QCOMPARE(Form3->Readout()->text(), QStringLiteral("строка 2, столбец 5: бонус 37"));

        // 4. Ctrl+= twice: 200 %; Ctrl+- steps back, Ctrl+0 is 100 %.
        const auto percent = [] { return Form3->Zoom()->Scale().Percent(); };
        Key(Qt::Key_Equal, Qt::ControlModifier);
        Key(Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(percent(), 200);
        Key(Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(percent(), 150);
        Key(Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(percent(), 100);

        // 5. F1: the view's keys.
        Key(Qt::Key_F1);
        auto* sheet = Form3->findChild<QDialog*>(QStringLiteral("keySheet"));
        QVERIFY(sheet);
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        sheet->close();
    }
};

EDITOR_TEST_MAIN(TestTour)
#include "tst_tour.moc"
