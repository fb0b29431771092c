// The main window through its real controls: layout, level entry, saving and
// the error box.
#include "BuiltInRecord.h"
#include "SharedRows.h"
#include "TestSupport.h"

#include "Errors.h"
#include "LevelFile.h"
#include "LevelStore.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <new>
#include <stdexcept>
#include <sys/resource.h>

// Drives the main window as a user would, typing into its fields and clicking its buttons, then
// checks what the controls show, the shared level state (CurrentLevel, FileName, Bricks, Enemies)
// and the files written. A click that opens a modal box does not return until the box closes, so
// such clicks go as lambdas to ErrorBoxText or ModalWindowTexts, which run them and hand back what
// the box said. ErrorBoxText gives an empty string where no box is expected. Tests that save make
// a ScratchDir before the first click, because the editor writes under the bare file name.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test function and every data row, so each row works on an
    // editor just started.
    void init() { StartEditor(); }

    void window() {
        // The title as shown: the unsaved mark is there only while a slot is unsaved.
        QCOMPARE(Form1->windowHandle()->title(), QStringLiteral("Редактор уровней"));
        QCOMPARE(Form1->objectName(), QStringLiteral("TForm1"));
        QCOMPARE(Form1->pos(), QPoint(231, 111));
        QVERIFY(!Form1->windowIcon().isNull());
        QCOMPARE(Form1->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(Form1->font().pointSize(), 8);
        // Every control lies inside the client area.
        for (QWidget* child : Form1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY2(Form1->rect().contains(child->geometry()), qPrintable(child->objectName()));
        // After StartEditor the other windows already exist but stay hidden, so tests may use
        // Form3 and OKRightDlg at once. StartEditorAsProgram makes them later, as
        // hiddenWindowsAfterTheFirstFrame checks.
        QVERIFY(OKRightDlg && !OKRightDlg->isVisible());
        QVERIFY(Form3 && !Form3->isVisible());
    }

    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        // Object and class names are plain ASCII, but the captions hold Cyrillic, so they come as
        // QString, which reads a narrow literal as UTF-8; fromLatin1 would garble them.
        auto row = [](const char* name, const char* kind, int x, int y, int w, int h,
                      const QString& text) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind)
                                << QRect(x, y, w, h) << text;
        };
        row("StringGrid1", "QTableWidget", 8, 8, 377, 313, QString());
        row("BitBtn1", "QPushButton", 336, 400, 75, 25, "Сохранить");
        row("Button1", "QPushButton", 16, 360, 209, 17, "Перевод сетки в кирпичи");
        row("Memo1", "TraceMemo", 392, 16, 281, 89, "Memo1");
        row("Button3", "QPushButton", 16, 384, 209, 17, "Смотреть кирпичи для данного уровня");
        row("Button4", "QPushButton", 16, 408, 129, 25, "Ввести уровень:");
        row("Edit1", "QLineEdit", 152, 408, 73, 21, "0");
        row("Edit2", "QLineEdit", 432, 400, 121, 21, "levels1");
        row("Edit3", "QLineEdit", 432, 144, 185, 21, "1,50,0,0,1,1,0,0,0,0,0,0,0,0,0,0");
        row("Button5", "QPushButton", 432, 168, 75, 25, "Ввел");
        row("Button6", "QPushButton", 512, 168, 75, 25, "Отобразить");
        row("Button8", "QPushButton", 432, 336, 75, 25, "ПОМОЩЬ!");
        row("Button9", "QPushButton", 536, 232, 75, 25, ">>");
        row("Button10", "QPushButton", 536, 256, 75, 25, ">>");
        row("openButton", "QPushButton", 336, 432, 75, 25, "Открыть…");
        row("saveAllButton", "QPushButton", 432, 432, 121, 25, "Сохранить все");
        row("Label1", "QLabel", 456, 376, 57, 13, "Имя файла");
        row("Label2", "QLabel", 448, 112, 145, 33,
            "Введите дополнительные параметры через запятую");
    }
    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        auto* w = Form1->findChild<QWidget*>(name);
        QVERIFY(w);
        QVERIFY(w->inherits(kind.toLatin1()));
        QCOMPARE(w->geometry(), geometry);
        QVERIFY(w->isVisible());
        QString shown;
        if (auto* b = qobject_cast<QPushButton*>(w))
            shown = b->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            shown = e->text();
        else if (auto* l = qobject_cast<QLabel*>(w))
            shown = l->text();
        else if (name == QLatin1String("Memo1"))
            shown = Form1->Memo1->toPlainText();
        QCOMPARE(shown, text);
        if (name == QLatin1String("Label2"))
            QVERIFY(Form1->Label2->wordWrap());
        if (name == QLatin1String("BitBtn1"))
            QVERIFY(!Form1->BitBtn1->icon().isNull());
    }

    // Walks Qt's focus chain, a closed ring, from the grid until it comes back to the grid, and
    // compares the names met with the expected order.
    void tabOrder() {
        // The left column top to bottom, then the right one, row by row.
        const QStringList expected = {"StringGrid1", "Button1",    "Button3",    "Button4",
                                      "Edit1",       "Memo1",      "Edit3",      "Button5",
                                      "Button6",     "undoButton", "redoButton", "levelsButton",
                                      "Button9",     "Button10",   "nameEdit",   "Button8",
                                      "BitBtn1",     "Edit2",      "openButton", "saveAllButton"};
        QStringList seen;
        QWidget* w = Form1->StringGrid1;
        do {
            // The ring also holds labels and inner child widgets; only the listed names that Tab
            // can reach count. A control missing from the list is passed over, so a new one must
            // be added there to be checked.
            if (expected.contains(w->objectName()) && (w->focusPolicy() & Qt::TabFocus))
                seen.append(w->objectName());
            w = w->nextInFocusChain();
        } while (w != Form1->StringGrid1 && seen.size() < 40);
        QCOMPARE(seen, expected);
    }

    // The core's rows, entered from slot 7: the refusal in the error box.
    void enterLevel_data() { AddLevelNumberRows(); }
    // Starting from 7 tells a refusal from a jump to level 0: a row with a negative slot must
    // leave CurrentLevel at 7 and show LevelRefusal, and any other row must reach its slot with no
    // box.
    void enterLevel() {
        QFETCH(QString, text);
        QFETCH(int, slot);
        EnterLevelNumber(7);

        TypeInto(Form1->Edit1, text);
        const QString box = ErrorBoxText([] { Click(Form1->Button4); });
        QCOMPARE(CurrentLevel, slot < 0 ? 7 : slot);
        QCOMPARE(box, slot < 0 ? LevelRefusal : QString());
        // The grid is not refreshed by a level change.
        QCOMPARE(Form1->StringGrid1->item(0, 0)->text(), QStringLiteral("1"));
    }

    void saveAfterStart() {
        ScratchDir dir;
        Click(Form1->BitBtn1);
        QCOMPARE(FileName, QStringLiteral("levels1.skd"));
        QCOMPARE(ReadFile(dir.path("levels1.skd")), BuiltInRecord());

        // Saved twice under this name: the second click finds 0.skd there, one record long, and
        // must replace it without a question, since nothing here would answer one.
        TypeInto(Form1->Edit2, QStringLiteral("0"));
        Click(Form1->BitBtn1);
        Click(Form1->BitBtn1);
        QCOMPARE(FileName, QStringLiteral("0.skd"));
        QCOMPARE(ReadFile(dir.path("0.skd")), BuiltInRecord());
        // Exactly the two saved files: a leftover temporary file would show here.
        QCOMPARE(dir.entries(), (QStringList{"0.skd", "levels1.skd"}));
    }

    void saveWritesCurrentLevel() {
        ScratchDir dir;
        TypeInto(Form1->Edit1, QStringLiteral("3"));
        Click(Form1->Button4);
        Bricks[3][0] = 5;
        Enemies[3][63] = 1;
        TypeInto(Form1->Edit2, QStringLiteral("three"));
        Click(Form1->BitBtn1);
        // The record is 416 bytes with the bricks from 16 and the enemies from 336, so the last
        // enemy cell is byte 336 + 63 = 399. Every other byte has to be zero.
        QByteArray expected(416, '\0');
        expected[16] = 5;
        expected[336 + 63] = 1;
        QCOMPARE(ReadFile(dir.path("three.skd")), expected);
    }

    // An empty name is no error: the file is named by the extension alone.
    void saveWithEmptyName() {
        ScratchDir dir;
        TypeInto(Form1->Edit2, QString());
        QCOMPARE(ErrorBoxText([] { Click(Form1->BitBtn1); }), QString());
        QCOMPARE(FileName, QStringLiteral(".skd"));
        QCOMPARE(ReadFile(dir.path(".skd")), BuiltInRecord());
    }

    // A write that fails half way leaves the earlier file as it was.
    void failedWriteKeepsOldFile() {
        ScratchDir dir;
        Click(Form1->BitBtn1);
        const QByteArray old = ReadFile(dir.path("levels1.skd"));
        // Makes the new record differ from the saved one; otherwise the comparison of the file
        // with OLD would pass even after an overwrite.
        Bricks[0][0] = 6;

        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        // Only the soft limit is lowered: a process may raise that again up to the hard limit, but
        // an unprivileged one cannot raise a lowered hard limit.
        rlimit small = saved;
        // Below the 416 bytes of a record, so the write breaks off part way.
        small.rlim_cur = 100;
        // Going over the size limit raises SIGXFSZ, which ends the process by default; with it
        // ignored the write just fails with an error the editor can report.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        const QString box = ErrorBoxText([] { Click(Form1->BitBtn1); });
        // Limit and handler are put back before the first check, as a failed QVERIFY2 or QCOMPARE
        // returns at once and would leave the limit on for later tests.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY2(box.startsWith(QStringLiteral("Не удалось сохранить файл «levels1.skd»: ")),
                 qPrintable(box));
        QCOMPARE(ReadFile(dir.path("levels1.skd")), old);
        QCOMPARE(dir.entries(), QStringList{QStringLiteral("levels1.skd")});
    }

    void handlerFailuresReachTheErrorBox_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("editor error") << 0 << "Номер уровня должен быть от 0 до 99";
        QTest::newRow("std exception") << 1 << "out of cells";
        QTest::newRow("foreign exception") << 2 << "";
        QTest::newRow("out of memory") << 3 << "Не хватает памяти";
    }
    void handlerFailuresReachTheErrorBox() {
        QFETCH(int, kind);
        QFETCH(QString, message);
        QPushButton button(QStringLiteral("throw"), Form1);
        // KIND picks what Run throws, matching the rows; 2 falls through to the int, which is not
        // derived from std::exception and so has no message to show.
        struct Thrower {
            int kind;
            void Run() {
                if (kind == 0)
                    throw LevelRangeError(LevelSlots - 1);
                if (kind == 1)
                    throw std::length_error("out of cells");
                if (kind == 3)
                    throw std::bad_alloc();
                throw 42;
            }
        } thrower{kind};
        // Handler wraps the method so that the exception ends in the error box; Qt does not
        // support exceptions passing out of a slot into its event loop.
        QObject::connect(&button, &QPushButton::clicked, &button, Handler(&thrower, &Thrower::Run));
        button.show();
        QCOMPARE(ErrorBoxText([&] { Click(&button); }), message);

        // The program goes on.
        TypeInto(Form1->Edit1, QStringLiteral("4"));
        Click(Form1->Button4);
        QCOMPARE(CurrentLevel, 4);
    }

    void button10DoesNothing() {
        const LevelRecord before = MakeLevelRecord(0);
        // topLevelWidgets counts hidden windows too, so even a window made but not shown would
        // change the number.
        const int windows = QApplication::topLevelWidgets().size();
        QCOMPARE(ErrorBoxText([] { Click(Form1->Button10); }), QString());
        QVERIFY(MakeLevelRecord(0) == before);
        QCOMPARE(CurrentLevel, 0);
        QCOMPARE(QApplication::topLevelWidgets().size(), windows);
        QVERIFY(!Form3->isVisible());
    }

    void hiddenWindowsAfterTheFirstFrame_data() {
        QTest::addColumn<bool>("inputFirst");
        QTest::newRow("first frame") << false;
        QTest::newRow("input before it") << true;
    }

    // The program shows its main window before making the others, in their
    // order; they are there once it has painted, or before any input.
    void hiddenWindowsAfterTheFirstFrame() {
        QFETCH(bool, inputFirst);
        StartEditorAsProgram();
        QVERIFY(Form1->isVisible());
        QVERIFY(!OKRightDlg && !Form3);
        if (inputFirst) {
            // Clicked without waiting for the window to be exposed, so the other windows must be
            // made on the way to Button9's handler, which shows Form3.
            QTest::mouseClick(Form1->Button9, Qt::LeftButton);
            QVERIFY(Form3 && Form3->isVisible());
        } else {
            QVERIFY(QTest::qWaitForWindowExposed(Form1));
            QVERIFY(Form3 && !Form3->isVisible());
        }
        QVERIFY(OKRightDlg && !OKRightDlg->isVisible());
    }

    void pictureViewOpensOnce() {
        Click(Form1->Button9);
        QVERIFY(Form3->isVisible());
        Click(Form1->Button9);
        QVERIFY(Form3->isVisible());
        int views = 0;
        // The first click already opened the view; the second must reuse it, so among all
        // top-level windows, hidden ones too, just one casts to TForm3.
        for (QWidget* w : QApplication::topLevelWidgets())
            views += qobject_cast<TForm3*>(w) != nullptr;
        QCOMPARE(views, 1);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Qt's own texts are Russian whatever the locale, and every box is
    // titled as the editor is.
    void russianThroughout() {
        ScratchDir dir;
        const QStringList open = ModalWindowTexts([] { Click(Form1->openButton); });
        QVERIFY2(!open.isEmpty(), "no file dialog");
        QCOMPARE(open.first(), QStringLiteral("Открыть файл уровней"));
        QVERIFY2(open.contains(QStringLiteral("&Открыть")), qPrintable(open.join(u'|')));
        QVERIFY2(open.contains(QStringLiteral("Отмена")), qPrintable(open.join(u'|')));
        QVERIFY2(open.contains(QStringLiteral("&Имя файла:")), qPrintable(open.join(u'|')));

        TypeInto(Form1->Edit1, QStringLiteral("100"));
        const QStringList error = ModalWindowTexts([] { Click(Form1->Button4); });
        QVERIFY2(error.size() >= 2, qPrintable(error.join(u'|')));
        QCOMPARE(error.first(), QStringLiteral("Редактор уровней"));
        // Qt's Russian keeps "OK" as it is.
        QVERIFY2(error.contains(QStringLiteral("OK")), qPrintable(error.join(u'|')));

        // Two records, 832 bytes, where the save would write one, so the save asks before
        // replacing the file.
        WriteFile(dir.path(QStringLiteral("levels1.skd")), QByteArray(2 * LevelRecordSize, '\0'));
        const QStringList question = ModalWindowTexts([] { Click(Form1->BitBtn1); });
        QVERIFY2(!question.isEmpty(), "no question");
        QCOMPARE(question.first(), QStringLiteral("Редактор уровней"));
        QVERIFY2(question.contains(QStringLiteral("Заменить")), qPrintable(question.join(u'|')));
        QVERIFY2(question.contains(QStringLiteral("Отмена")), qPrintable(question.join(u'|')));
        // The standard buttons of Qt's own question boxes, and a field's menu.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Да"));
        // translate gives back the source text when it finds no translation, so a missing
        // catalogue would show as English here.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&Нет"));
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"),
                 QStringLiteral("&Отменить действие"));
    }

    void helpIsModal() {
        QWidget* seen = nullptr;
        // Armed before the click, since Click does not return while the modal window is open; the
        // timer fires inside that window's own event loop and closes it. With no modal window SEEN
        // stays null and the comparison below fails.
        QTimer::singleShot(50, [&] {
            seen = QApplication::activeModalWidget();
            if (seen)
                static_cast<QDialog*>(seen)->reject();
        });
        Click(Form1->Button8);
        QCOMPARE(seen, static_cast<QWidget*>(OKRightDlg));
        QVERIFY(!OKRightDlg->isVisible());
    }
};

EDITOR_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
