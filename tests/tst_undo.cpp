// Undo and redo of every change to a level, through the real buttons and
// keys of both windows, and painting by dragging in the picture view.
#include "TestSupport.h"

#include "BrickGrid.h"
#include "CellLayout.h"
#include "Commands.h"
#include "LevelFile.h"
#include "LevelStore.h"
#include "widgets/TextGrid.h"
#include "widgets/TraceMemo.h"
#include "windows/Unit1.h"
#include "windows/Unit3.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <memory>

namespace {

// The bricks under a stroke from (30, 5) to (780, 380), a slope of 1/2 on
// cells twice as wide as high, 10 pixels off every corner: each column is
// entered in the row above the diagonal.
QList<int> Diagonal() {
    const int columns = LayoutOf(BricksLayer)->columns;
    QList<int> cells;
    for (int k = 0; k < columns; ++k)
        cells << k * (columns + 1) << k * (columns + 1) + 1;
    cells.removeLast();
    return cells;
}

// Where byte OFFSET of slot SLOT's record lies in Store().
int At(int slot, int offset) {
    return slot * LevelRecordSize + offset;
}

void Activate(QWidget* window) {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// The press and release go through the window system; a move carries the
// held button, which QTest::mouseMove leaves out.
void Press(QPoint at) {
    QTest::mousePress(Form3, Qt::LeftButton, Qt::NoModifier, at);
}
void MoveHeld(QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, Form3->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Form3, &move);
}
void Release(QPoint at) {
    QTest::mouseRelease(Form3, Qt::LeftButton, Qt::NoModifier, at);
}

// What the view shows against what a full redraw of the same layer shows.
void ShowsWhatAFullRedrawShows() {
    const QImage shown = ViewPixels();
    Form3->RedrawView(ViewMode);
    QCOMPARE(shown, ViewPixels());
}

// WINDOW's pixels as handed to the window system.
QImage Shown(QWidget* window) {
    return window->screen()
        ->grabWindow(window->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What the main window and the view say in their lines, to the eye and to a
// screen reader, and the grid's text.
QStringList Lines() {
    QStringList lines;
    for (QLabel* label : {Form1->levelLine, Form1->gridSourceLabel, Form1->paramSourceLabel,
                          Form3->Label1, Form3->Readout()})
        lines << label->text() << label->accessibleName() << label->toolTip();
    lines << Form1->nameEdit->text() << Form3->accessibleDescription()
          << QString::number(Form1->isWindowModified());
    for (int row = 0; row < Form1->StringGrid1->rowCount(); ++row) {
        for (int column = 0; column < Form1->StringGrid1->columnCount(); ++column)
            lines << Form1->StringGrid1->CellText(row, column);
    }
    return lines;
}

// Each window shows what painting it whole shows, the view what drawing its
// layer whole gives, and every line what showing the level again makes.
void EveryWindowShowsAfresh() {
    QCoreApplication::processEvents();
    for (QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form3)})
        QCOMPARE(Shown(window), window->grab().toImage().convertToFormat(QImage::Format_RGB32));
    const QImage view = Shown(Form3);
    const QStringList lines = Lines();
    Form3->DrawLayer(ViewMode);
    LevelCommands::Instance().document.SelectLevel(CurrentLevel);
    QCoreApplication::processEvents();
    QCOMPARE(Shown(Form3), view);
    QCOMPARE(Lines(), lines);
}

QString Memo() {
    return Form1->Memo1->toPlainText();
}

LevelHistory& Stack() {
    return LevelCommands::Instance().document.History();
}

// The three ways of each window to take a step back or forth.
enum Way { MainButtons, ViewButtons, MainKeys, ViewKeys };

void Step(Way way, bool redo) {
    switch (way) {
    case MainButtons:
        Click(redo ? Form1->redoButton : Form1->undoButton);
        break;
    case ViewButtons:
        Click(redo ? Form3->redoButton : Form3->undoButton);
        break;
    case MainKeys:
    case ViewKeys: {
        QWidget* window = way == MainKeys ? static_cast<QWidget*>(Form1) : Form3;
        Activate(window);
        // Away from the text fields, whose keys are their own.
        (way == MainKeys ? static_cast<QWidget*>(Form1->Button9) : Form3->Button1)->setFocus();
        if (!redo)
            QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        else if (way == MainKeys)
            QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        else
            QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
        break;
    }
    }
}

const char* const WayNames[] = {"main window buttons", "view buttons", "main window keys",
                                "view keys"};

} // namespace

class TestUndo : public QObject {
    Q_OBJECT
private slots:
    void init() {
        StartEditor();
        scratch = std::make_unique<ScratchDir>();
        OpenView();
    }
    void cleanup() { scratch.reset(); }

    // Each command in slots 0, 3 and 99: the whole store after it, after its
    // undo and after its redo, with CurrentLevel elsewhere by then.
    void steps_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("way");
        const char* const commands[] = {"grid",         "grid stopped", "params",
                                        "click",        "stroke",       "fill bricks",
                                        "fill bonuses", "fill enemies", "open"};
        int row = 0;
        for (const char* command : commands) {
            for (int slot : {0, 3, 99}) {
                const int way = row++ % 4;
                QTest::addRow("%s, slot %d, %s", command, slot, WayNames[way])
                    << QString::fromLatin1(command) << slot << way;
            }
        }
    }
    void steps() {
        QFETCH(QString, command);
        QFETCH(int, slot);
        QFETCH(int, way);
        EnterLevelNumber(slot);
        const QByteArray before = Store();
        QByteArray expected = before;
        auto set = [&](int offset, int count, int value) {
            for (int i = 0; i < count; ++i)
                expected[At(slot, offset + i)] = char(value);
        };
        QString name;
        QString levels = QStringLiteral("уровень %1").arg(slot);

        if (command == QLatin1String("grid")) {
            Form1->StringGrid1->item(7, 2)->setText(QStringLiteral("5"));
            Click(Form1->Button1);
            set(LevelRecordOffset::Bricks, BrickBytes, 1);
            set(LevelRecordOffset::Bricks + GridCellByte(2, 7), 1, 5);
            name = QStringLiteral("перевод сетки в кирпичи");
        } else if (command == QLatin1String("grid stopped")) {
            Form1->StringGrid1->item(3, 0)->setText(QStringLiteral("x"));
            QCOMPARE(ErrorBoxText([] { Click(Form1->Button1); }),
                     QStringLiteral("'x' is not a valid integer value"));
            set(LevelRecordOffset::Bricks, 3, 1);
            name = QStringLiteral("перевод сетки в кирпичи");
        } else if (command == QLatin1String("params")) {
            TypeInto(Form1->Edit3, QStringLiteral("9,8,7"));
            Click(Form1->Button5);
            set(LevelRecordOffset::Params, 1, 9);
            set(LevelRecordOffset::Params + 1, 1, 8);
            set(LevelRecordOffset::Params + 2, 1, 7);
            set(LevelRecordOffset::Params + 3, 1, 0);
            name = QStringLiteral("ввод параметров");
        } else if (command == QLatin1String("click")) {
            Click(Form3->Button1);
            QTest::mouseClick(Form3, Qt::LeftButton, Qt::NoModifier, QPoint(120, 60));
            set(LevelRecordOffset::Bricks + 34, 1, 1);
            name = QStringLiteral("изменение кирпича");
        } else if (command == QLatin1String("stroke")) {
            Click(Form3->Button1);
            // Slot 0's first brick holds 1, the others' 0.
            const int code = slot == 0 ? 2 : 1;
            Press(QPoint(30, 5));
            MoveHeld(QPoint(780, 380));
            Release(QPoint(780, 380));
            for (int cell : Diagonal())
                set(LevelRecordOffset::Bricks + cell, 1, code);
            name = QStringLiteral("рисование кирпичей");
        } else if (command.startsWith(QLatin1String("fill"))) {
            if (command.endsWith(QLatin1String("bricks"))) {
                Click(Form3->Button11);
                set(LevelRecordOffset::Bricks, BrickBytes, 3);
                name = QStringLiteral("заливка кирпичей");
            } else if (command.endsWith(QLatin1String("bonuses"))) {
                Click(Form3->Button8);
                set(LevelRecordOffset::Bonuses, BonusBytes, 1);
                name = QStringLiteral("заливка бонусов");
            } else {
                Click(Form3->Button7);
                set(LevelRecordOffset::Enemies, EnemyBytes, 1);
                name = QStringLiteral("заливка врагов");
            }
        } else {
            const int count = slot == 99 ? 1 : 2;
            const QString file = scratch->path(QStringLiteral("some.skd"));
            WriteFile(file, DistinctLevels(1, count));
            ChooseFile([] { Click(Form1->openButton); }, file);
            expected.replace(At(slot, 0), count * LevelRecordSize, DistinctLevels(1, count));
            name = QStringLiteral("открытие файла «some.skd»");
            if (count == 2)
                levels = QStringLiteral("уровни %1–%2").arg(slot).arg(slot + 1);
        }
        const QString title = name + QStringLiteral(", ") + levels;
        QVERIFY(expected != before);
        QCOMPARE(Store(), expected);
        QCOMPARE(Stack().count(), 1);
        QCOMPARE(Form1->undoButton->toolTip(), QStringLiteral("Отменить: ") + title);
        QCOMPARE(Form3->undoButton->toolTip(), QStringLiteral("Отменить: ") + title);

        const int other = slot == 3 ? 98 : 3;
        EnterLevelNumber(other);
        Step(Way(way), false);
        QCOMPARE(Store(), before);
        QCOMPARE(CurrentLevel, other);
        QVERIFY2(Memo().endsWith(QStringLiteral("\nОтменено: ") + title), qPrintable(Memo()));
        QCOMPARE(Form3->redoButton->toolTip(), QStringLiteral("Вернуть: ") + title);

        Step(Way(way), true);
        QCOMPARE(Store(), expected);
        QCOMPARE(CurrentLevel, other);
        QVERIFY2(Memo().endsWith(QStringLiteral("\nОтменено: ") + title +
                                 QStringLiteral("\nВозвращено: ") + title),
                 qPrintable(Memo()));
        QCOMPARE(Form1->undoButton->toolTip(), QStringLiteral("Отменить: ") + title);
    }

    // Commands that change no byte make no step: showing, entering a level,
    // saving, a click that reaches no cell, a conversion stopped at once.
    void noStepWithoutAChange() {
        Click(Form1->Button3);
        Click(Form1->Button6);
        EnterLevelNumber(4);
        Click(Form1->BitBtn1);
        Click(Form3->Button1);
        QTest::mouseClick(Form3, Qt::LeftButton, Qt::NoModifier, QPoint(10, 402));
        Form1->StringGrid1->item(0, 0)->setText(QStringLiteral("y"));
        ErrorBoxText([] { Click(Form1->Button1); });
        Click(Form3->Button11);
        Click(Form3->Button11); // the second fill finds every brick 3 already
        QCOMPARE(Stack().count(), 1);
    }

    // Place, caption, tab order, and enabled state and tooltip as the history moves.
    void buttons() {
        struct Pair {
            QPushButton* undo;
            QPushButton* redo;
            QWidget* before;
            QRect undoAt;
            QRect redoAt;
        };
        const Pair pairs[] = {
            {Form1->undoButton,
             Form1->redoButton,
             Form1->Button6,
             {432, 200, 75, 25},
             {512, 200, 75, 25}},
            {Form3->undoButton,
             Form3->redoButton,
             Form3->Button11,
             {440, 408, 89, 25},
             {440, 432, 89, 25}},
        };
        for (const Pair& p : pairs) {
            QCOMPARE(p.undo->text(), QStringLiteral("Отменить"));
            QCOMPARE(p.redo->text(), QStringLiteral("Вернуть"));
            QCOMPARE(p.undo->geometry(), p.undoAt);
            QCOMPARE(p.redo->geometry(), p.redoAt);
            QCOMPARE(p.before->nextInFocusChain(), p.undo);
            QCOMPARE(p.undo->nextInFocusChain(), p.redo);
        }
        auto state = [&](bool canUndo, const QString& undoTip, bool canRedo,
                         const QString& redoTip) {
            for (const Pair& p : pairs) {
                QCOMPARE(p.undo->isEnabled(), canUndo);
                QCOMPARE(p.redo->isEnabled(), canRedo);
                QCOMPARE(p.undo->toolTip(), undoTip);
                QCOMPARE(p.redo->toolTip(), redoTip);
            }
        };
        state(false, QString(), false, QString());

        EnterLevelNumber(3);
        Click(Form3->Button11);
        const QString fill = QStringLiteral("заливка кирпичей, уровень 3");
        state(true, "Отменить: " + fill, false, QString());
        Click(Form3->Button8);
        const QString bonuses = QStringLiteral("заливка бонусов, уровень 3");
        state(true, "Отменить: " + bonuses, false, QString());

        Click(Form3->undoButton);
        state(true, "Отменить: " + fill, true, "Вернуть: " + bonuses);
        Click(Form1->undoButton);
        state(false, QString(), true, "Вернуть: " + fill);
        // Disabled buttons do nothing when pressed, nor do the keys.
        const QByteArray start = Store();
        Click(Form1->undoButton);
        Step(ViewKeys, false);
        QCOMPARE(Store(), start);
        QVERIFY(Memo().endsWith(QStringLiteral("\nОтменено: ") + fill));

        Click(Form1->redoButton);
        state(true, "Отменить: " + fill, true, "Вернуть: " + bonuses);
        // A new step drops what could be redone.
        Click(Form3->Button7);
        state(true, QStringLiteral("Отменить: заливка врагов, уровень 3"), false, QString());
        QCOMPARE(Stack().count(), 2);
    }

    // The fields keep the keys for their own text while being edited.
    void keysInTextFields() {
        Click(Form3->Button11);
        Activate(Form1);
        const QByteArray filled = Store();

        const QString old = Form1->Edit3->text();
        TypeInto(Form1->Edit3, QStringLiteral("7,7"));
        QTest::keyClick(Form1->Edit3, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(Form1->Edit3->text() != QStringLiteral("7,7"));
        QCOMPARE(Store(), filled);
        QTest::keyClick(Form1->Edit3, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Form1->Edit3->text(), QStringLiteral("7,7"));
        QTest::keyClick(Form1->Edit3, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(Form1->Edit3, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Form1->Edit3->text(), QStringLiteral("7,7"));
        QCOMPARE(Store(), filled);
        QCOMPARE(Stack().index(), 1);
        QVERIFY(old != Form1->Edit3->text());

        // A grid cell being edited: its editor undoes the typing.
        QTableWidget* grid = Form1->StringGrid1;
        grid->setFocus();
        grid->setCurrentCell(2, 4);
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor && grid->isAncestorOf(editor));
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, '5');
        QCOMPARE(editor->text(), QStringLiteral("15"));
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor->text(), QStringLiteral("1"));
        QTest::keyClick(editor, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(editor->text(), QStringLiteral("15"));
        QCOMPARE(Store(), filled);
        QCOMPARE(Stack().index(), 1);

        // The grid itself, not being edited, leaves the keys to the level.
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), grid);
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Stack().index(), 0);
        QVERIFY(Store() != filled);
        QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Store(), filled);
        QCOMPARE(grid->item(2, 4)->text(), QStringLiteral("1"));
    }

    // Once a command has taken a field's text, the field's typing ends
    // there: Ctrl+Z in it undoes the last level change, and the next save
    // still goes to the name the user chose. Typing after that undoes first.
    void keysAfterACommandTookTheField_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("after"); // the field's text once the command ran
        auto row = [](const char* name, const char* field, const char* typed, const char* command,
                      const char* after) {
            QTest::newRow(name) << QString::fromLatin1(field) << QString::fromLatin1(typed)
                                << QString::fromLatin1(command) << QString::fromLatin1(after);
        };
        row("file name, Ctrl+S", "Edit2", "mine", "ctrl-s", "mine");
        row("file name, Ctrl+Shift+S", "Edit2", "mine", "ctrl-shift-s", "mine");
        row("file name, the save button", "Edit2", "mine", "save button", "mine");
        row("file name, the save-all button", "Edit2", "mine", "save-all button", "mine");
        row("file name, Ctrl+O", "Edit2", "mine", "ctrl-o", "other");
        row("level number, Return", "Edit1", "0", "return", "0");
        row("level number, the enter button", "Edit1", "0", "enter button", "0");
        row("parameter line, Return", "Edit3", "1,50,0,0,1", "return", "1,50,0,0,1");
        row("parameter line, the entered button", "Edit3", "1,50,0,0,1", "entered button",
            "1,50,0,0,1");
    }
    void keysAfterACommandTookTheField() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, command);
        QFETCH(QString, after);
        auto* edit = Form1->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        WriteFile(scratch->path(QStringLiteral("other.skd")), DistinctLevels(1, 1));
        Click(Form3->Button11);
        const QByteArray filled = Store();
        Activate(Form1);
        TypeInto(edit, typed);
        QVERIFY(edit->isUndoAvailable());

        const QMap<QString, QPushButton*> buttons = {
            {QStringLiteral("save button"), Form1->BitBtn1},
            {QStringLiteral("save-all button"), Form1->saveAllButton},
            {QStringLiteral("enter button"), Form1->Button4},
            {QStringLiteral("entered button"), Form1->Button5}};
        if (buttons.contains(command)) {
            Click(buttons[command]);
            edit->setFocus();
        } else if (command == QLatin1String("ctrl-o")) {
            // Over the filled level, which asks first.
            ChooseFile(
                [edit] {
                    AnswerQuestion(
                        [edit] { QTest::keyClick(edit, Qt::Key_O, Qt::ControlModifier); },
                        QStringLiteral("Открыть"));
                },
                scratch->path(QStringLiteral("other.skd")));
            Activate(Form1);
            edit->setFocus();
        } else if (command == QLatin1String("return")) {
            QTest::keyClick(edit, Qt::Key_Return);
        } else {
            const Qt::KeyboardModifiers keys = command == QLatin1String("ctrl-s")
                                                   ? Qt::ControlModifier
                                                   : Qt::ControlModifier | Qt::ShiftModifier;
            QTest::keyClick(edit, Qt::Key_S, keys);
        }
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->text(), after);
        const QByteArray done = Store();
        const int steps = Stack().index();
        QVERIFY(steps >= 1);

        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Stack().index(), steps - 1);
        QCOMPARE(edit->text(), after);
        QVERIFY(Store() != done);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Stack().index(), steps);
        QCOMPARE(Store(), done);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Store(), done);
        // Only the opening changed bytes of its own.
        QCOMPARE(done == filled, command != QLatin1String("ctrl-o"));

        // New typing is the field's own again, and undoes first.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_7);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit->text(), after);
        QCOMPARE(Stack().index(), steps);
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Stack().index(), steps - 1);
        QCOMPARE(edit->text(), after);
    }

    // A field that took no command keeps its cursor and selection when its
    // typing ends.
    void typingEndsWithTheSelectionKept() {
        TypeInto(Form1->Edit2, QStringLiteral("levels9"));
        Form1->Edit2->setSelection(6, -4);
        Click(Form1->BitBtn1);
        QVERIFY(!Form1->Edit2->isUndoAvailable());
        QCOMPARE(Form1->Edit2->selectedText(), QStringLiteral("vels"));
        QCOMPARE(Form1->Edit2->cursorPosition(), 2);
        QVERIFY(QFile::exists(scratch->path(QStringLiteral("levels9.skd"))));
    }

    // A stroke sets every cell it passes over to the code the pressed cell
    // got; it is one step, and the view shows it as it goes.
    void stroke_data() {
        QTest::addColumn<int>("layer");
        QTest::addColumn<QList<QPoint>>("path"); // press, moves, release at the last
        QTest::addColumn<QList<int>>("cells");
        QTest::addColumn<QString>("name"); // empty: no step

        QTest::newRow("cell to cell")
            << int(BricksLayer) << QList<QPoint>{{10, 10}, {60, 10}, {110, 10}, {110, 35}}
            << QList<int>{0, 1, 2, 18} << "рисование кирпичей";
        QTest::newRow("fast diagonal") << int(BricksLayer) << QList<QPoint>{{30, 5}, {780, 380}}
                                       << Diagonal() << "рисование кирпичей";
        // Out to the right of the bonuses, down outside, and back in: the
        // cell passed outside stays.
        QTest::newRow("leaving the area and back")
            << int(BonusesLayer) << QList<QPoint>{{375, 10}, {450, 10}, {450, 60}, {375, 60}}
            << QList<int>{7, 23} << "рисование бонусов";
        QTest::newRow("below the enemies and back")
            << int(EnemiesLayer) << QList<QPoint>{{10, 230}, {10, 300}, {100, 300}, {100, 230}}
            << QList<int>{56, 57} << "рисование врагов";
        QTest::newRow("enemies across the gaps")
            << int(EnemiesLayer) << QList<QPoint>{{5, 5}, {175, 5}} << QList<int>{0, 1, 2}
            << "рисование врагов";
        QTest::newRow("press and release in one cell")
            << int(BricksLayer) << QList<QPoint>{{10, 10}, {20, 12}, {45, 20}} << QList<int>{0}
            << "изменение кирпича";
        QTest::newRow("press outside the area")
            << int(BonusesLayer) << QList<QPoint>{{450, 10}, {350, 10}, {10, 10}} << QList<int>{}
            << "";
    }
    void stroke() {
        QFETCH(int, layer);
        QFETCH(QList<QPoint>, path);
        QFETCH(QList<int>, cells);
        QFETCH(QString, name);
        EnterLevelNumber(3);
        Click(ShowButton(layer));
        const QByteArray before = Store();
        QByteArray expected = before;
        const int offset = LayerRecordOffset(layer);
        for (int cell : cells)
            expected[At(3, offset + cell)] = 1; // slot 3 is all 0: the press makes 1

        Press(path.first());
        for (int i = 1; i < path.size(); ++i) {
            MoveHeld(path[i]);
            ShowsWhatAFullRedrawShows();
        }
        if (!name.isEmpty()) {
            // Recorded as it goes: the history and the unsaved mark show it
            // before the button is let go.
            QCOMPARE(Form3->undoButton->toolTip(),
                     QStringLiteral("Отменить: %1, уровень 3").arg(name));
            QVERIFY(Form1->isWindowModified());
        }
        Release(path.last());
        QCOMPARE(Store(), expected);
        QCOMPARE(Stack().count(), name.isEmpty() ? 0 : 1);
        if (name.isEmpty())
            return;

        Click(Form3->undoButton);
        QCOMPARE(Store(), before);
        ShowsWhatAFullRedrawShows();
        Click(Form3->redoButton);
        QCOMPARE(Store(), expected);
        ShowsWhatAFullRedrawShows();
        QVERIFY(Memo().endsWith(QStringLiteral("\nВозвращено: %1, уровень 3").arg(name)));
    }

    // Escape in the middle of a stroke (the rule's or the brush's) puts back
    // every byte it changed, the press's too, and leaves no step to undo or
    // redo; in the middle of a rectangle's drag it drops the rectangle. The
    // button still held paints nothing more. An earlier step stays.
    void escapeDropsTheStroke_data() {
        QTest::addColumn<int>("tool"); // its key; 0: the click rule, as at start
        QTest::addColumn<int>("layer");
        QTest::addColumn<QList<QPoint>>("path"); // press, then moves before Escape
        QTest::newRow("the press alone") << 0 << int(BricksLayer) << QList<QPoint>{{10, 10}};
        QTest::newRow("across a row")
            << 0 << int(BricksLayer) << QList<QPoint>{{10, 10}, {160, 10}, {160, 60}};
        QTest::newRow("out of the area and back")
            << 0 << int(BonusesLayer) << QList<QPoint>{{375, 10}, {450, 10}, {375, 60}};
        QTest::newRow("enemies") << 0 << int(EnemiesLayer) << QList<QPoint>{{5, 5}, {175, 5}};
        QTest::newRow("the brush")
            << int(Qt::Key_B) << int(BricksLayer) << QList<QPoint>{{10, 10}, {160, 60}};
        QTest::newRow("a rectangle being dragged")
            << int(Qt::Key_R) << int(BricksLayer) << QList<QPoint>{{10, 10}, {300, 200}};
    }
    void escapeDropsTheStroke() {
        QFETCH(int, tool);
        QFETCH(int, layer);
        QFETCH(QList<QPoint>, path);
        EnterLevelNumber(3);
        Click(Form3->Button8); // an earlier step
        Click(ShowButton(layer));
        const QByteArray before = Store();
        Activate(Form3);
        Form3->setFocus();
        if (tool)
            QTest::keyClick(Form3, Qt::Key(tool));
        Press(path.first());
        for (int i = 1; i < path.size(); ++i)
            MoveHeld(path[i]);
        // A rectangle fills only at the release.
        QCOMPARE(Store() != before, tool != Qt::Key_R);
        QTest::keyClick(Form3, Qt::Key_Escape);
        QCOMPARE(Store(), before);
        QCOMPARE(Stack().count(), 1);
        QCOMPARE(Stack().index(), 1);
        QVERIFY(!Form3->redoButton->isEnabled());
        QCOMPARE(Form3->undoButton->toolTip(),
                 QStringLiteral("Отменить: заливка бонусов, уровень 3"));
        ShowsWhatAFullRedrawShows();
        MoveHeld(path.first() + QPoint(100, 50));
        Release(path.first() + QPoint(100, 50));
        QCOMPARE(Store(), before);
        QCOMPARE(Stack().count(), 1);
        // The earlier step is still the one undone next.
        Click(Form3->undoButton);
        QCOMPARE(int(Bonuses[3][0]), 0);
        // Escape with no stroke running changes nothing.
        const QByteArray now = Store();
        QTest::keyClick(Form3, Qt::Key_Escape);
        QCOMPARE(Store(), now);
        QCOMPARE(Stack().index(), 0);
    }

    // Escape while a selection is dragged to another place drops the move:
    // the release moves nothing and no step is made.
    void escapeDropsASelectionMove() {
        EnterLevelNumber(0); // slot 0's first bricks hold 1, 2, 3
        Click(Form3->Button1);
        Activate(Form3);
        Form3->setFocus();
        QTest::keyClick(Form3, Qt::Key_S);
        Press({10, 10});
        MoveHeld({160, 10});
        Release({160, 10});
        const QByteArray before = Store();
        const int steps = Stack().count();
        Press({60, 10});
        MoveHeld({360, 160});
        QTest::keyClick(Form3, Qt::Key_Escape);
        MoveHeld({360, 160});
        Release({360, 160});
        QCOMPARE(Store(), before);
        QCOMPARE(Stack().count(), steps);
        ShowsWhatAFullRedrawShows();
    }

    // A second stroke is a second step; moving back over painted cells
    // changes nothing more.
    void strokesAreStepsOfTheirOwn() {
        Click(Form3->Button1);
        Press({10, 10});
        MoveHeld({160, 10});
        MoveHeld({10, 10});
        Release({10, 10});
        const QByteArray first = Store();
        Press({10, 10}); // 2 -> 3
        MoveHeld({60, 10});
        Release({60, 10});
        QCOMPARE(Stack().count(), 2);
        QCOMPARE(Bricks[0][0], std::uint8_t(3));
        QCOMPARE(Bricks[0][1], std::uint8_t(3));
        QCOMPARE(Bricks[0][2], std::uint8_t(2));
        QCOMPARE(Bricks[0][3], std::uint8_t(2));
        QCOMPARE(Bricks[0][4], std::uint8_t(0));
        Click(Form1->undoButton);
        QCOMPARE(Store(), first);
    }

    // An undo in the middle of a stroke takes back what it painted so far
    // and ends it; moving on paints nothing.
    void undoInTheMiddleOfAStroke() {
        EnterLevelNumber(3);
        Click(Form3->Button1);
        const QByteArray before = Store();
        Press({10, 10});
        MoveHeld({60, 10});
        QCOMPARE(Bricks[3][1], std::uint8_t(1));
        Activate(Form3);
        QTest::keyClick(Form3, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Store(), before);
        MoveHeld({160, 10});
        Release({160, 10});
        QCOMPARE(Store(), before);
        ShowsWhatAFullRedrawShows();
        QTest::keyClick(Form3, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Bricks[3][0], std::uint8_t(1));
        QCOMPARE(Bricks[3][1], std::uint8_t(1));
        QCOMPARE(Bricks[3][2], std::uint8_t(0));
    }

    // The view redraws after an undo when it shows a layer, as after a click;
    // the grid and the parameter line keep their text.
    void viewAndFieldsAfterUndo() {
        EnterLevelNumber(3);
        Click(Form3->Button1);
        const QImage empty = ViewPixels();
        Click(Form3->Button11); // shows at the next click
        QCOMPARE(ViewPixels(), empty);
        QTest::mouseClick(Form3, Qt::LeftButton, Qt::NoModifier, QPoint(10, 402));
        const QImage filled = ViewPixels();
        QTest::mouseClick(Form3, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        const QImage clicked = ViewPixels();
        QVERIFY(empty != filled && filled != clicked);
        Click(Form3->Button3);
        const QImage bonuses = ViewPixels();
        Click(Form3->Button1);

        Click(Form1->Button3);
        Click(Form1->Button6);
        const QString cell = Form1->StringGrid1->item(0, 0)->text();
        const QString line = Form1->Edit3->text();
        Click(Form3->undoButton);
        QCOMPARE(ViewPixels(), filled);
        Click(Form3->undoButton);
        QCOMPARE(ViewPixels(), empty);
        QCOMPARE(Form1->StringGrid1->item(0, 0)->text(), cell);
        QCOMPARE(Form1->Edit3->text(), line);
        Click(Form1->redoButton);
        Click(Form1->redoButton);
        QCOMPARE(ViewPixels(), clicked);
        Click(Form3->Button3);
        QCOMPARE(ViewPixels(), bonuses);

        // A closed view draws nothing on undo, and shows nothing when opened again.
        Form3->close();
        Click(Form1->undoButton);
        OpenView();
        QCOMPARE(ViewPixels().pixelColor(10, 10), Form3->palette().color(QPalette::Window));
        QCOMPARE(Bricks[3][0], std::uint8_t(3));
    }

    // An undo or a redo draws and says only what it changed, yet leaves every
    // window as drawing it afresh would: for a step of one cell or of many,
    // with another level or layer shown between the step and the undo.
    void undoShowsWhatDrawingAfreshShows_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("between");
        for (const char* step : {"click", "stroke", "fill", "fill layer"}) {
            for (const char* between :
                 {"nothing", "other level", "level and back", "other layer", "layer and back"})
                QTest::addRow("%s, %s", step, between)
                    << QString::fromLatin1(step) << QString::fromLatin1(between);
        }
    }
    void undoShowsWhatDrawingAfreshShows() {
        QFETCH(QString, step);
        QFETCH(QString, between);
        EnterLevelNumber(3);
        Click(Form3->Button1);
        // Other cells painted first, so that the step's are not the only
        // ones that differ from an empty level.
        QTest::mouseClick(Form3, Qt::LeftButton, Qt::NoModifier, QPoint(370, 210));
        QTest::mouseClick(Form3, Qt::LeftButton, Qt::NoModifier, QPoint(420, 360));
        Click(Form1->Button3); // the grid shows the bricks as the undo leaves them
        QTest::mouseClick(Form3->findChild<QAbstractButton*>(QStringLiteral("fillToolButton")),
                          Qt::LeftButton);
        if (step == QLatin1String("click")) {
            QTest::mouseClick(Form3->findChild<QAbstractButton*>(QStringLiteral("ruleToolButton")),
                              Qt::LeftButton);
            QTest::mouseClick(Form3, Qt::LeftButton, Qt::NoModifier, QPoint(120, 60));
        } else if (step == QLatin1String("stroke")) {
            QTest::mouseClick(Form3->findChild<QAbstractButton*>(QStringLiteral("ruleToolButton")),
                              Qt::LeftButton);
            Press(QPoint(30, 5));
            MoveHeld(QPoint(780, 380));
            Release(QPoint(780, 380));
        } else if (step == QLatin1String("fill")) {
            QTest::mouseClick(Form3, Qt::LeftButton, Qt::NoModifier, QPoint(120, 60));
        } else {
            Click(Form3->Button11);
        }
        QCOMPARE(Stack().count(), 3);
        const QByteArray done = Store();

        if (between.startsWith(QLatin1String("level"))) {
            EnterLevelNumber(5);
            EnterLevelNumber(3);
        } else if (between == QLatin1String("other level")) {
            EnterLevelNumber(5);
        } else if (between.contains(QLatin1String("layer"))) {
            Click(Form3->Button3);
            if (between.endsWith(QLatin1String("back")))
                Click(Form3->Button1);
        }
        // Through the main window's buttons and the view's.
        const std::pair<QPushButton*, bool> moves[] = {{Form1->undoButton, false},
                                                       {Form3->redoButton, true},
                                                       {Form3->undoButton, false},
                                                       {Form1->redoButton, true}};
        for (const auto& [button, redone] : moves) {
            Click(button);
            QCOMPARE(Store() == done, redone);
            EveryWindowShowsAfresh();
            if (QTest::currentTestFailed())
                return;
        }
        // Back on the level's bricks, they show as they now are.
        Click(Form3->Button1);
        EveryWindowShowsAfresh();
    }

    // The unsaved mark follows the records, also through undo and redo.
    void unsavedMark() {
        Click(Form3->Button1);
        QTest::mouseClick(Form3, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(Form1->isWindowModified());
        Click(Form1->undoButton);
        QVERIFY(!Form1->isWindowModified());
        Click(Form1->redoButton);
        QVERIFY(Form1->isWindowModified());

        QCOMPARE(ErrorBoxText([] { Click(Form1->BitBtn1); }), QString());
        QVERIFY(!Form1->isWindowModified());
        Click(Form1->undoButton); // the file holds the click
        QVERIFY(Form1->isWindowModified());
        Click(Form1->redoButton);
        QVERIFY(!Form1->isWindowModified());

        // Opening takes the slot as saved; undoing the open leaves it holding
        // what the file does not.
        EnterLevelNumber(5);
        const QString file = scratch->path(QStringLiteral("one.skd"));
        WriteFile(file, DistinctLevels(1, 1));
        ChooseFile([] { Click(Form1->openButton); }, file);
        QVERIFY(!Form1->isWindowModified());
        Click(Form1->undoButton);
        QVERIFY(Form1->isWindowModified());
        QCOMPARE(LevelCommands::Instance().document.UnsavedSlots(), std::vector<int>{5});
        Click(Form1->redoButton);
        QVERIFY(!Form1->isWindowModified());
    }

    // The close question counts what is unsaved after undo.
    void closeQuestionAfterUndo() {
        EnterLevelNumber(1);
        Click(Form1->Button1);
        EnterLevelNumber(3);
        Click(Form1->Button1);
        Step(MainKeys, false);
        bool closed = false;
        QCOMPARE(AnswerQuestion([&] { closed = Form1->close(); }, QStringLiteral("Отмена")),
                 QStringLiteral("Не сохранены уровни: 1. Закрыть редактор без сохранения?"));
        QVERIFY(!closed);
        Step(MainKeys, false);
        QCOMPARE(AnswerQuestion([&] { closed = Form1->close(); }, QStringLiteral("Отмена")),
                 QString());
        QVERIFY(closed);
    }

    // The memo moves the rows it has drawn when a line scrolls them and
    // draws only what is new: what it shows is what drawing it afresh gives.
    void memoShowsWhatDrawingAfreshGives() {
        EnterLevelNumber(3);
        QWidget* viewport = Form1->Memo1->viewport();
        auto shown = [&] {
            const QRect at(viewport->mapTo(Form1, QPoint(0, 0)), viewport->size());
            return Form1->screen()
                ->grabWindow(Form1->winId(), at.x(), at.y(), at.width(), at.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        auto afresh = [&] {
            return viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        for (int i = 0; i < 12; ++i) {
            Click(i % 2 ? Form3->Button8 : Form3->Button7);
            Click(Form1->undoButton);
            QCoreApplication::processEvents();
            QCOMPARE(shown(), afresh());
        }
        // A trace that continues the last row, then one that wraps over several.
        TypeInto(Form1->Edit3, QStringLiteral("9,8"));
        Click(Form1->Button5);
        QCoreApplication::processEvents();
        QCOMPARE(shown(), afresh());
        Click(Form1->Button1);
        QCoreApplication::processEvents();
        QCOMPARE(shown(), afresh());
        QScrollBar* bar = Form1->Memo1->verticalScrollBar();
        for (int value : {bar->maximum() - 2, bar->maximum() - 3, 0, bar->maximum()}) {
            bar->setValue(value);
            QCoreApplication::processEvents();
            QCOMPARE(shown(), afresh());
        }
    }

    // At its bound the history forgets its oldest steps, and the memo says
    // so once; what is left still undoes.
    void boundInMemo() {
        Stack().SetBound(4, LevelHistory::DefaultByteBound);
        Click(Form3->Button1);
        const QString line = QStringLiteral("История слишком длинная: самые старые шаги забыты");
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(Form3, Qt::LeftButton, Qt::NoModifier, QPoint(25 + 50 * i, 10));
        QVERIFY(!Memo().contains(line));
        for (int i = 4; i < 9; ++i)
            QTest::mouseClick(Form3, Qt::LeftButton, Qt::NoModifier, QPoint(25 + 50 * i, 10));
        Stack().SetBound(LevelHistory::DefaultStepBound, LevelHistory::DefaultByteBound);
        QCOMPARE(Memo().count(line), 1);
        QVERIFY(Stack().count() <= 4);
        Click(Form1->undoButton);
        QVERIFY2(Memo().endsWith(QStringLiteral("\nОтменено: изменение кирпича, уровень 0")),
                 qPrintable(Memo()));
    }

private:
    std::unique_ptr<ScratchDir> scratch;
};

EDITOR_TEST_MAIN(TestUndo)
#include "tst_undo.moc"
