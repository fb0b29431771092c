// The editor without a mouse, through its real windows: where the keys take
// the focus and what they do to the store, the grid's copy and paste, the
// picture view's cursor, the lines that say which level is addressed, the
// names a screen reader reads and what it is told of the trace.
#include "BuiltInRecord.h"
#include "StoreSupport.h"
#include "TestSupport.h"

#include "BrickGrid.h"
#include "CellLayout.h"
#include "Commands.h"
#include "LevelFile.h"
#include "LevelStore.h"
#include "widgets/TraceMemo.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>

namespace {

QByteArray StartStore() {
    return BuiltInRecord() + QByteArray((LevelSlots - 1) * LevelRecordSize, '\0');
}

QString FocusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key(key), modifiers);
}

void PressAll(const QList<int>& keys, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (int key : keys)
        Press(key, modifiers);
}

QString GridText(int row, int column) {
    const QTableWidgetItem* cell = Form1->StringGrid1->item(row, column);
    return cell ? cell->text() : QString();
}

// Every grid cell as "R.C" row by row, to tell cells and their places apart.
void FillGridWithPlaces() {
    for (int r = 0; r < GridRows; ++r) {
        for (int c = 0; c < GridColumns; ++c)
            Form1->StringGrid1->item(r, c)->setText(QString::number(r * 100 + c));
    }
}

QStringList GridTexts() {
    QStringList texts;
    for (int r = 0; r < GridRows; ++r) {
        for (int c = 0; c < GridColumns; ++c)
            texts.append(GridText(r, c));
    }
    return texts;
}

// The grid's current cell moved there with the arrow keys, from the top left.
void GoToCell(int row, int column) {
    Form1->StringGrid1->setFocus(Qt::TabFocusReason);
    QCOMPARE(FocusName(), QStringLiteral("StringGrid1"));
    PressAll({Qt::Key_PageUp, Qt::Key_Home});
    for (int r = 0; r < row; ++r)
        Press(Qt::Key_Down);
    for (int c = 0; c < column; ++c)
        Press(Qt::Key_Right);
    QCOMPARE(Form1->StringGrid1->currentRow(), row);
    QCOMPARE(Form1->StringGrid1->currentColumn(), column);
}

// Shows the layer with its button, then puts the focus back on the view.
void ShowLayer(int layer) {
    Click(ShowButton(layer));
    Form3->setFocus(Qt::TabFocusReason);
    QVERIFY(Form3->hasFocus());
}

QString CellName(int layer) {
    const char* const names[] = {"кирпич", "бонус", "враг"};
    return QString::fromUtf8(names[layer - BricksLayer]);
}

// What the view's description must say of the cell in slot 0's layer.
QString CursorCell(int layer, int row, int column) {
    const CellLayout* layout = LayoutOf(layer);
    return QStringLiteral("%1, строка %2, столбец %3: %4")
        .arg(CellName(layer))
        .arg(row)
        .arg(column)
        .arg(layout->SlotCells(CurrentLevel)[row * layout->columns + column]);
}

// The view with the focus as it is, the cursor's frame shown while it has it.
QImage Grab() {
    return Form3->grab(ViewArea()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The pieces the trace announced: where each went in, and its text.
struct Announced {
    int position;
    QString text;
};

QList<Announced>& AnnouncedPieces() {
    static QList<Announced> pieces;
    return pieces;
}

void CollectAnnounced(QAccessibleEvent* event) {
    if (event->type() == QAccessible::TextInserted && event->object() == Form1->Memo1) {
        const auto* insert = static_cast<QAccessibleTextInsertEvent*>(event);
        AnnouncedPieces().append({insert->changePosition(), insert->textInserted()});
    }
}

QAccessibleTextInterface* TraceText() {
    QAccessibleInterface* trace = QAccessible::queryAccessibleInterface(Form1->Memo1);
    return trace ? trace->textInterface() : nullptr;
}

// The trace with long rows that wrap and lines that break: two conversions,
// then a parameter line.
void FillTrace() {
    Click(Form1->Button1);
    Click(Form1->Button1);
    TypeInto(Form1->Edit3, QStringLiteral("1,50,0"));
    Click(Form1->Button5);
}

// The overview's focus and name events, as a screen reader gets them: the
// kind and the item's name at the time.
QStringList& OverviewEvents() {
    static QStringList events;
    return events;
}

void CollectOverviewEvents(QAccessibleEvent* event) {
    QAccessibleInterface* item = event->accessibleInterface();
    if (!item || !item->parent() || item->parent()->object() != Form4->levelsPaintBox)
        return;
    if (event->type() == QAccessible::Focus)
        OverviewEvents() << QStringLiteral("focus ") + item->text(QAccessible::Name);
    else if (event->type() == QAccessible::NameChanged)
        OverviewEvents() << QStringLiteral("name ") + item->text(QAccessible::Name);
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
private slots:
    void init() { StartEditor(); }

    // From a focused control, one key: where the focus goes, what the store
    // holds and what the grid shows. The level field holds 5 and the
    // parameter line sixteen new numbers throughout.
    void keys_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("level");
        QTest::addColumn<QByteArray>("store");
        QTest::addColumn<QString>("grid"); // cells (0, 0) and (1, 0)
        QTest::addColumn<bool>("help");

        const QByteArray start = StartStore();
        QByteArray converted = start;
        converted.replace(LevelRecordOffset::Bricks, BrickBytes, QByteArray(BrickBytes, '\1'));
        QByteArray params = start;
        params.replace(
            LevelRecordOffset::Params, ParamBytes,
            QByteArray("\x07\x06\x05\x04\x03\x02\x01\x00\x09\x08\x07\x06\x05\x04\x03\x02",
                       ParamBytes));
        const auto none = Qt::KeyboardModifiers();
        auto row = [&](const char* name, const char* from, const char* typed, int key,
                       Qt::KeyboardModifiers modifiers, const char* to, int level,
                       const QByteArray& store, const char* grid, bool help = false) {
            QTest::newRow(name) << QString::fromLatin1(from) << QString::fromLatin1(typed) << key
                                << modifiers << QString::fromLatin1(to) << level << store
                                << QString::fromLatin1(grid) << help;
        };
        row("Tab leaves the grid", "StringGrid1", "", Qt::Key_Tab, none, "Button1", 0, start,
            "1 1");
        row("Tab leaves an edited cell, kept", "StringGrid1", "4", Qt::Key_Tab, none, "Button1", 0,
            start, "4 1");
        row("Shift+Tab back into the grid", "Button1", "", Qt::Key_Backtab, Qt::ShiftModifier,
            "StringGrid1", 0, start, "1 1");
        row("Down stays in the grid", "StringGrid1", "", Qt::Key_Down, none, "StringGrid1", 0,
            start, "1 1");
        row("Return on Перевод сетки в кирпичи", "Button1", "", Qt::Key_Return, none, "Button1", 0,
            converted, "1 1");
        row("Return on Смотреть кирпичи", "Button3", "", Qt::Key_Return, none, "Button3", 0, start,
            "1 2");
        row("Enter on Ввести уровень", "Button4", "", Qt::Key_Enter, Qt::KeypadModifier, "Button4",
            5, start, "1 1");
        row("Return in the level field", "Edit1", "", Qt::Key_Return, none, "Edit1", 5, start,
            "1 1");
        row("Enter in the level field", "Edit1", "", Qt::Key_Enter, Qt::KeypadModifier, "Edit1", 5,
            start, "1 1");
        row("Return in the parameter line", "Edit3", "", Qt::Key_Return, none, "Edit3", 0, params,
            "1 1");
        row("Return on Ввел", "Button5", "", Qt::Key_Return, none, "Button5", 0, params, "1 1");
        row("Return in the file name field does nothing", "Edit2", "", Qt::Key_Return, none,
            "Edit2", 0, start, "1 1");
        row("Return on >> opens the view, focused", "Button9", "", Qt::Key_Return, none, "TForm3",
            0, start, "1 1");
        row("F1 in the level field", "Edit1", "", Qt::Key_F1, none, "Edit1", 0, start, "1 1", true);
        row("F1 in the grid", "StringGrid1", "", Qt::Key_F1, none, "StringGrid1", 0, start, "1 1",
            true);
    }
    void keys() {
        QFETCH(QString, start);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, focus);
        QFETCH(int, level);
        QFETCH(QByteArray, store);
        QFETCH(QString, grid);
        QFETCH(bool, help);
        TypeInto(Form1->Edit1, QStringLiteral("5"));
        TypeInto(Form1->Edit3, QStringLiteral("7,6,5,4,3,2,1,0,9,8,7,6,5,4,3,2"));
        auto* from = Form1->findChild<QWidget*>(start);
        QVERIFY(from);
        from->setFocus(Qt::TabFocusReason);
        QCOMPARE(FocusName(), start);
        for (const QChar ch : typed)
            Press(ch.toLatin1());

        bool helpShown = false;
        QTimer closer;
        closer.setInterval(5);
        connect(&closer, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() == OKRightDlg) {
                helpShown = true;
                OKRightDlg->reject();
            }
        });
        closer.start();
        Press(key, modifiers);
        closer.stop();
        // The offscreen platform hands the activation back to no window
        // when a dialog closes; a window manager gives it to the main window.
        if (help) {
            Form1->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(Form1));
        }

        QTRY_COMPARE(FocusName(), focus);
        QCOMPARE(helpShown, help);
        QCOMPARE(CurrentLevel, level);
        QCOMPARE(Store(), store);
        QCOMPARE(GridText(0, 0) + u' ' + GridText(1, 0), grid);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Selected with Shift and the arrows, from a cell reached by the arrows.
    void copy_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QList<int>>("extend");
        QTest::addColumn<QString>("text");
        QTest::newRow("3 x 2 block")
            << 2 << 3 << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}
            << "203\t204\t205\n303\t304\t305";
        QTest::newRow("one cell") << 4 << 4 << QList<int>{} << "404";
        QTest::newRow("corner, selected up and left")
            << 15 << 15 << QList<int>{Qt::Key_Left, Qt::Key_Up} << "1414\t1415\n1514\t1515";
        QTest::newRow("whole column") << 0 << 7 << QList<int>{Qt::Key_PageDown}
                                      << "7\n107\n207\n307\n407\n507\n607\n707\n807\n907\n1007\n"
                                         "1107\n1207\n1307\n1407\n1507";
    }
    void copy() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QList<int>, extend);
        QFETCH(QString, text);
        FillGridWithPlaces();
        const QStringList grid = GridTexts();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        GoToCell(row, column);
        PressAll(extend, Qt::ShiftModifier);
        Press(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        QCOMPARE(GridTexts(), grid);
        QCOMPARE(Store(), StartStore());
    }

    // CELLS: "ROW,COLUMN=TEXT" for every cell the paste must change.
    void paste_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("cells");
        const QString block = QStringLiteral("7\t8\t9\n4\t5\t6");
        QTest::newRow("3 x 2 block")
            << block << 2 << 3 << QStringList{"2,3=7", "2,4=8", "2,5=9", "3,3=4", "3,4=5", "3,5=6"};
        QTest::newRow("over the right edge, dropped")
            << block << 2 << 14 << QStringList{"2,14=7", "2,15=8", "3,14=4", "3,15=5"};
        QTest::newRow("over the bottom right corner, dropped")
            << block << 15 << 14 << QStringList{"15,14=7", "15,15=8"};
        QTest::newRow("spreadsheet lines") << QStringLiteral("7\t8\r\n4\t5\r\n") << 0 << 0
                                           << QStringList{"0,0=7", "0,1=8", "1,0=4", "1,1=5"};
        QTest::newRow("ragged lines and an empty cell")
            << QStringLiteral("7\n\t5\t6") << 1 << 1
            << QStringList{"1,1=7", "2,1=", "2,2=5", "2,3=6"};
        QTest::newRow("empty clipboard") << QString() << 1 << 1 << QStringList{};
    }
    void paste() {
        QFETCH(QString, clipboard);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QStringList, cells);
        FillGridWithPlaces();
        QStringList expected = GridTexts();
        for (const QString& cell : cells) {
            const QStringList parts = cell.split(u'=');
            const QStringList place = parts[0].split(u',');
            expected[place[0].toInt() * GridColumns + place[1].toInt()] = parts[1];
        }
        QGuiApplication::clipboard()->setText(clipboard);
        GoToCell(row, column);
        Press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(GridTexts(), expected);
        QCOMPARE(Form1->StringGrid1->currentRow(), row);
        QCOMPARE(Form1->StringGrid1->currentColumn(), column);
        // The store takes the cells only when the grid is converted; grid row
        // r, column c is brick byte c * 16 + r.
        QCOMPARE(Store(), StartStore());
        if (cells.isEmpty() || cells.contains(QStringLiteral("2,1=")))
            return;
        Click(Form1->Button1);
        QCOMPARE(int(Bricks[0][GridCellByte(column, row)]), 7);
    }

    // A block copied and pasted elsewhere in the grid, then converted.
    void copyThenPaste() {
        FillGridWithPlaces();
        GoToCell(2, 3);
        PressAll({Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}, Qt::ShiftModifier);
        Press(Qt::Key_C, Qt::ControlModifier);
        GoToCell(14, 14);
        Press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(GridText(14, 14), QStringLiteral("203"));
        QCOMPARE(GridText(14, 15), QStringLiteral("204"));
        QCOMPARE(GridText(15, 14), QStringLiteral("303"));
        QCOMPARE(GridText(15, 15), QStringLiteral("304"));
        QCOMPARE(GridText(0, 0), QStringLiteral("0"));
        QCOMPARE(Form1->StringGrid1->selectedRanges().size(), 1);
        QCOMPARE(Form1->StringGrid1->selectedRanges().first().rowCount(), 2);
        QCOMPARE(Form1->StringGrid1->selectedRanges().first().columnCount(), 2);
        QCOMPARE(Store(), StartStore());
        Click(Form1->Button1);
        QCOMPARE(int(Bricks[0][GridCellByte(14, 15)]), 303 % 256);
    }

    // Shift+Tab in an edited cell keeps it and goes back past the grid.
    void backtabLeavesEditedCell() {
        GoToCell(2, 1);
        Press(Qt::Key_4);
        QVERIFY(Form1->StringGrid1->isAncestorOf(QApplication::focusWidget()));
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus && focus->window() == Form1);
        QVERIFY2(focus != Form1->StringGrid1 && !Form1->StringGrid1->isAncestorOf(focus),
                 qPrintable(FocusName()));
        QCOMPARE(GridText(2, 1), QStringLiteral("4"));
        QCOMPARE(Store(), StartStore());
    }

    // The cursor from the top left cell of slot 0's layer, key by key.
    void cursor_data() {
        QTest::addColumn<int>("layer");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        const int B = BricksLayer;
        QTest::newRow("bricks, at first") << B << QList<int>{} << 0 << 0;
        QTest::newRow("bricks, right") << B << QList<int>{Qt::Key_Right} << 0 << 1;
        QTest::newRow("bricks, right right down")
            << B << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down} << 1 << 2;
        QTest::newRow("bricks, down up") << B << QList<int>{Qt::Key_Down, Qt::Key_Up} << 0 << 0;
        QTest::newRow("bricks, left at the edge") << B << QList<int>{Qt::Key_Left} << 0 << 0;
        QTest::newRow("bricks, up at the edge") << B << QList<int>{Qt::Key_Up} << 0 << 0;
        QTest::newRow("bricks, End") << B << QList<int>{Qt::Key_End} << 0 << 15;
        QTest::newRow("bricks, End then right at the edge")
            << B << QList<int>{Qt::Key_End, Qt::Key_Right} << 0 << 15;
        QTest::newRow("bricks, PageDown") << B << QList<int>{Qt::Key_PageDown} << 15 << 0;
        QTest::newRow("bricks, PageDown then down at the edge")
            << B << QList<int>{Qt::Key_PageDown, Qt::Key_Down} << 15 << 0;
        QTest::newRow("bricks, End PageDown")
            << B << QList<int>{Qt::Key_End, Qt::Key_PageDown} << 15 << 15;
        QTest::newRow("bricks, End PageDown Home")
            << B << QList<int>{Qt::Key_End, Qt::Key_PageDown, Qt::Key_Home} << 15 << 0;
        QTest::newRow("bricks, End PageDown PageUp")
            << B << QList<int>{Qt::Key_End, Qt::Key_PageDown, Qt::Key_PageUp} << 0 << 15;
        QTest::newRow("bonuses, End PageDown right down")
            << int(BonusesLayer)
            << QList<int>{Qt::Key_End, Qt::Key_PageDown, Qt::Key_Right, Qt::Key_Down} << 7 << 7;
        QTest::newRow("bonuses, right") << int(BonusesLayer) << QList<int>{Qt::Key_Right} << 0 << 1;
        QTest::newRow("enemies, down down right")
            << int(EnemiesLayer) << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Right} << 2 << 1;
        QTest::newRow("enemies, right right")
            << int(EnemiesLayer) << QList<int>{Qt::Key_Right, Qt::Key_Right} << 0 << 2;
        QTest::newRow("enemies, End") << int(EnemiesLayer) << QList<int>{Qt::Key_End} << 0 << 7;
    }
    void cursor() {
        QFETCH(int, layer);
        QFETCH(QList<int>, keys);
        QFETCH(int, row);
        QFETCH(int, column);
        OpenView();
        ShowLayer(layer);
        const QByteArray before = Store();
        PressAll(keys);
        QCOMPARE(Form3->accessibleDescription(), CursorCell(layer, row, column));
        QCOMPARE(Store(), before);
        QVERIFY(Form3->hasFocus());
    }

    // The frame lies over the pictures while the view has focus; the
    // pictures under it stay as drawn.
    void cursorFrame_data() {
        QTest::addColumn<int>("layer");
        QTest::newRow("bricks") << int(BricksLayer);
        QTest::newRow("enemies") << int(EnemiesLayer);
    }
    void cursorFrame() {
        QFETCH(int, layer);
        // The picture at row 1, column 2.
        const CellLayout* layout = LayoutOf(layer);
        const int index = layout->columns + 2;
        const QRect cell(layout->CellX(index), layout->CellY(index), layout->pictureWidth,
                         layout->pictureHeight);
        OpenView();
        ShowLayer(layer);
        PressAll({Qt::Key_Down, Qt::Key_Right, Qt::Key_Right});
        const QImage framed = Grab();
        Form3->clearFocus();
        const QImage plain = Grab();
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                if (!cell.contains(x, y) && framed.pixel(x, y) != plain.pixel(x, y))
                    QFAIL(qPrintable(
                        QStringLiteral("changed outside the cell at %1, %2").arg(x).arg(y)));
            }
        }
        QCOMPARE(framed.pixelColor(cell.topLeft()), QColor(Qt::black));
        QCOMPARE(framed.pixelColor(cell.topLeft() + QPoint(1, 1)), QColor(Qt::white));
        QCOMPARE(framed.pixelColor(cell.bottomRight()), QColor(Qt::black));
        QVERIFY(framed.copy(cell) != plain.copy(cell));
        // Focus back: the same frame, over the same pictures.
        Form3->setFocus(Qt::TabFocusReason);
        QCOMPARE(Grab(), framed);
        Form3->clearFocus();
        QCOMPARE(Grab(), plain);
    }

    // Space or Return at the cursor is a click there: the rule, one undo step,
    // the view redrawn.
    void applyKey_data() {
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("after"); // the code at row 0, column 1
        QTest::addColumn<QString>("step");
        const auto none = Qt::KeyboardModifiers();
        QTest::newRow("brick 2, Space") << int(BricksLayer) << 0 << int(Qt::Key_Space) << none << 3
                                        << "изменение кирпича, уровень 0";
        QTest::newRow("bonus 1, Return") << int(BonusesLayer) << 0 << int(Qt::Key_Return) << none
                                         << 0 << "изменение бонуса, уровень 0";
        QTest::newRow("enemy 8, keypad Enter")
            << int(EnemiesLayer) << 0 << int(Qt::Key_Enter)
            << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0 << "изменение врага, уровень 0";
        QTest::newRow("brick 0 of slot 4, Space") << int(BricksLayer) << 4 << int(Qt::Key_Space)
                                                  << none << 1 << "изменение кирпича, уровень 4";
        QTest::newRow("enemy 0 of slot 99, Space") << int(EnemiesLayer) << 99 << int(Qt::Key_Space)
                                                   << none << 1 << "изменение врага, уровень 99";
    }
    void applyKey() {
        QFETCH(int, layer);
        QFETCH(int, level);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, after);
        QFETCH(QString, step);
        EnterLevelNumber(level);
        OpenView();
        ShowLayer(layer);
        Press(Qt::Key_Right);
        const QByteArray before = Store();
        QByteArray expected = before;
        expected[level * LevelRecordSize + LayerRecordOffset(layer) + 1] = char(after);
        LevelHistory& history = LevelCommands::Instance().document.History();
        const int steps = history.count();

        Press(key, modifiers);
        QCOMPARE(Store(), expected);
        QCOMPARE(history.count(), steps + 1);
        QCOMPARE(history.text(history.count() - 1), step);
        QCOMPARE(Form3->accessibleDescription(), CursorCell(layer, 0, 1));
        LevelCommands::Instance().document.Undo();
        QCOMPARE(Store(), before);
    }

    // A held key repeats; the rule does not, as a held mouse button clicks once.
    void heldSpaceIsOneClick() {
        OpenView();
        ShowLayer(BricksLayer);
        QTest::sendKeyEvent(QTest::Press, Form3, Qt::Key_Space, QStringLiteral(" "), {});
        for (int i = 0; i < 3; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                             true);
            QApplication::sendEvent(Form3, &repeat);
        }
        QTest::sendKeyEvent(QTest::Release, Form3, Qt::Key_Space, QStringLiteral(" "), {});
        QCOMPARE(int(Bricks[0][0]), 2);
    }

    // A click puts the cursor on the clicked cell; a layer with fewer cells
    // keeps it inside.
    void clickMovesCursor() {
        OpenView();
        Click(Form3->Button1);
        QTest::mouseClick(Form3, Qt::LeftButton, {}, QPoint(120, 60));
        QVERIFY(Form3->hasFocus());
        QCOMPARE(Form3->accessibleDescription(), QStringLiteral("кирпич, строка 2, столбец 2: 1"));
        Press(Qt::Key_Right);
        Press(Qt::Key_Space);
        QCOMPARE(int(Bricks[0][2 * LayoutOf(BricksLayer)->columns + 3]), 1);
        QCOMPARE(Form3->accessibleDescription(), QStringLiteral("кирпич, строка 2, столбец 3: 1"));
        // A press below the cells leaves the cursor where it was.
        QTest::mouseClick(Form3, Qt::LeftButton, {}, QPoint(120, 402));
        QCOMPARE(Form3->accessibleDescription(), QStringLiteral("кирпич, строка 2, столбец 3: 1"));

        PressAll({Qt::Key_End, Qt::Key_PageDown});
        ShowLayer(BonusesLayer);
        QCOMPARE(Form3->accessibleDescription(), QStringLiteral("бонус, строка 7, столбец 7: 0"));
    }

    // The view takes the focus when shown; Tab goes to its buttons and back,
    // Return presses them; keys on a button leave the cursor alone.
    void viewFocus() {
        OpenView();
        QCOMPARE(FocusName(), QStringLiteral("TForm3"));
        Click(Form3->Button1);
        QCOMPARE(FocusName(), QStringLiteral("Button1"));
        // A button lets these pass to the view, which leaves them to it.
        PressAll({Qt::Key_End, Qt::Key_PageDown});
        QCOMPARE(FocusName(), QStringLiteral("Button1"));
        QCOMPARE(Form3->accessibleDescription(), CursorCell(BricksLayer, 0, 0));
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(FocusName(), QStringLiteral("TForm3"));
        Press(Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("Button1"));
        Form3->Button11->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Return);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(Bricks[0]), BrickBytes),
                 QByteArray(BrickBytes, '\3'));

        Form3->close();
        OpenView();
        QCOMPARE(FocusName(), QStringLiteral("TForm3"));
        // No layer drawn: the keys have nothing to move or change.
        const QByteArray before = Store();
        PressAll({Qt::Key_Down, Qt::Key_Space, Qt::Key_Return});
        QCOMPARE(Store(), before);
        QCOMPARE(Form3->accessibleDescription(), QStringLiteral("Слой не нарисован"));
    }

    // The main window's lines follow every change of the level and the name.
    void levelLine() {
        ScratchDir dir;
        QLabel* level = Form1->levelLine;
        QLabel* file = Form1->fileLine;
        QCOMPARE(level->geometry(), QRect(16, 440, 209, 17));
        QCOMPARE(file->geometry(), QRect(16, 460, 400, 17));
        QCOMPARE(level->textFormat(), Qt::PlainText);
        QCOMPARE(file->textFormat(), Qt::PlainText);
        QCOMPARE(level->text(), QStringLiteral("Уровень: 0 «a level»"));
        QCOMPARE(file->text(), QStringLiteral("Файл: levels1.skd"));

        TypeInto(Form1->Edit1, QStringLiteral("5"));
        Press(Qt::Key_Return);
        QCOMPARE(level->text(), QStringLiteral("Уровень: 5"));
        TypeInto(Form1->Edit1, QStringLiteral("100"));
        QCOMPARE(ErrorBoxText([] { Click(Form1->Button4); }),
                 QStringLiteral("Номер уровня должен быть от 0 до 99"));
        QCOMPARE(level->text(), QStringLiteral("Уровень: 5"));
        TypeInto(Form1->Edit1, QStringLiteral("abc"));
        Click(Form1->Button4);
        QCOMPARE(level->text(), QStringLiteral("Уровень: 0 «a level»"));
        LevelCommands::Instance().document.SelectLevel(9);
        QCOMPARE(level->text(), QStringLiteral("Уровень: 9"));

        TypeInto(Form1->Edit2, QStringLiteral("<b>x</b>"));
        QCOMPARE(file->text(), QStringLiteral("Файл: <b>x</b>.skd"));
        TypeInto(Form1->Edit2, QString());
        QCOMPARE(file->text(), QStringLiteral("Файл: .skd"));

        // Opening sets the name the saves write; the line says so.
        WriteFile(dir.path(QStringLiteral("other.skd")), QByteArray(2 * LevelRecordSize, '\5'));
        EnterLevelNumber(3);
        ChooseFile([] { Click(Form1->openButton); }, dir.path(QStringLiteral("other.skd")));
        QCOMPARE(int(Bricks[4][0]), 5);
        // Its name is no text: its bytes, cut to the label, whole in the tooltip.
        const QString bytesLine =
            QStringLiteral("Уровень: 3 (байты) 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5");
        QCOMPARE(level->accessibleName(), bytesLine);
        QVERIFY(level->text().endsWith(QChar(0x2026)));
        QVERIFY(bytesLine.startsWith(level->text().chopped(1)));
        QVERIFY(level->toolTip().contains(bytesLine));
        QCOMPARE(file->text(), QStringLiteral("Файл: other.skd"));
        Click(Form1->saveAllButton);
        QCOMPARE(QStringLiteral("Файл: ") + FileName, file->text());

        // Undoing the opening brings the bytes back, not the name.
        LevelCommands::Instance().document.Undo();
        QCOMPARE(int(Bricks[4][0]), 0);
        QCOMPARE(level->text(), QStringLiteral("Уровень: %1").arg(CurrentLevel));
        QCOMPARE(file->text(), QStringLiteral("Файл: other.skd"));
    }

    // A path too long for the file line loses its middle, never its ends:
    // the folder it starts with and the file a save writes both stay in sight.
    void fileLineCut() {
        QLabel* file = Form1->fileLine;
        const QString path = QStringLiteral("/home/ann/<b>игры</b>/") +
                             QStringLiteral("очень-длинная-папка/").repeated(8) +
                             QStringLiteral("замок");
        TypeInto(Form1->Edit2, path);
        const QString line = QStringLiteral("Файл: ") + path + QStringLiteral(".skd");
        QCOMPARE(file->accessibleName(), line);
        const QString shown = file->text();
        QVERIFY2(shown.startsWith(QStringLiteral("Файл: /home/ann/")), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral("замок.skd")), qPrintable(shown));
        const int cut = shown.indexOf(QChar(0x2026));
        QVERIFY2(cut > 0, qPrintable(shown));
        QVERIFY(line.startsWith(shown.left(cut)));
        QVERIFY(line.endsWith(shown.mid(cut + 1)));
        QVERIFY(QFontMetrics(file->font()).horizontalAdvance(shown) <= file->width());
        // The whole line, as typed: markup in the path is shown, not obeyed.
        QTextDocument tip;
        tip.setHtml(file->toolTip());
        QCOMPARE(tip.toPlainText(), line);

        TypeInto(Form1->Edit2, QStringLiteral("levels1"));
        QCOMPARE(file->text(), QStringLiteral("Файл: levels1.skd"));
        QCOMPARE(file->toolTip(), QString());
        QCOMPARE(file->accessibleName(), file->text());
    }

    // The view's line says what it drew, and that it is stale once the
    // current level differs, until the next show or click.
    void viewLabel() {
        QLabel* label = Form3->Label1;
        QCOMPARE(label->geometry(), QRect(544, 412, 256, 52));
        QVERIFY(label->wordWrap());
        QCOMPARE(label->textFormat(), Qt::PlainText);
        OpenView();
        QCOMPARE(label->text(), QString());
        Click(Form3->Button1);
        QCOMPARE(label->text(), QStringLiteral("Уровень 0 «a level», кирпичи"));
        EnterLevelNumber(5);
        QCOMPARE(label->text(),
                 QStringLiteral("Уровень 0 «a level», кирпичи (текущий уровень: 5) — "
                                "не обновлено, нажмите «Смотреть кирпичи»"));
        Click(Form3->Button3);
        QCOMPARE(label->text(), QStringLiteral("Уровень 5, бонусы"));
        const QString stale = QStringLiteral("Уровень 5, бонусы (текущий уровень: 2) — не "
                                             "обновлено, нажмите «Смотреть бонусы»");
        EnterLevelNumber(2);
        QCOMPARE(label->text(), stale);
        EnterLevelNumber(5);
        QCOMPARE(label->text(), QStringLiteral("Уровень 5, бонусы"));
        // A fill of another level shows nothing yet, so the line stays.
        EnterLevelNumber(2);
        Click(Form3->Button8);
        QCOMPARE(label->text(), stale);
        QTest::mouseClick(Form3, Qt::LeftButton, {}, QPoint(10, 300));
        QCOMPARE(label->text(), QStringLiteral("Уровень 2, бонусы"));
        EnterLevelNumber(6);
        Form3->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form3));
        Form3->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Space);
        QCOMPARE(int(Bonuses[6][0]), 1);
        QCOMPARE(label->text(), QStringLiteral("Уровень 6, бонусы"));
        Click(Form3->Button5);
        QCOMPARE(label->text(), QStringLiteral("Уровень 6, враги"));
        Form3->close();
        QCOMPARE(label->text(), QString());
        OpenView();
        QCOMPARE(label->text(), QString());
    }

    // The file, history and level keys act alike in each window, with the
    // focus where that window puts it; the windows never reach into one
    // another for it. Level 3's bricks are filled throughout.
    void keysInEveryWindow_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("key");
        for (const char* window : {"main", "view", "overview"}) {
            for (const char* key : {"Ctrl+S", "Ctrl+Shift+S", "Ctrl+O", "Ctrl+Z", "Ctrl+Shift+Z",
                                    "Ctrl+Y", "Ctrl+PgUp", "Ctrl+PgDown"})
                QTest::addRow("%s, %s", window, key)
                    << QString::fromLatin1(window) << QString::fromLatin1(key);
        }
    }
    void keysInEveryWindow() {
        QFETCH(QString, window);
        QFETCH(QString, key);
        ScratchDir dir;
        EnterLevelNumber(3);
        OpenView();
        Click(Form3->Button11);
        const QByteArray filled = Store();
        if (key.contains(QLatin1String("Shift+Z")) || key.endsWith(QLatin1String("+Y")))
            Click(Form3->undoButton);
        QWidget* target = Form1;
        if (window == QLatin1String("view")) {
            target = Form3;
        } else if (window == QLatin1String("overview")) {
            Click(Form1->levelsButton);
            target = Form4;
        }
        target->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(target));
        if (target == Form1)
            Form1->Button9->setFocus();
        else if (target == Form3)
            Form3->setFocus();
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : target;
        const QKeySequence keys = QKeySequence::fromString(key);
        auto press = [&] { QTest::keySequence(focus, keys); };

        const QString file = dir.path(QStringLiteral("levels1.skd"));
        if (key == QLatin1String("Ctrl+S")) {
            press();
            QCOMPARE(ReadFile(file), LevelRecordBytes(3, 1));
        } else if (key == QLatin1String("Ctrl+Shift+S")) {
            press();
            QCOMPARE(ReadFile(file), LevelRecordBytes(0, 4));
        } else if (key == QLatin1String("Ctrl+O")) {
            WriteFile(dir.path(QStringLiteral("other.skd")), DistinctLevels(7, 1));
            // Level 3 is unsaved: the question comes first.
            ChooseFile([&] { AnswerQuestion(press, QStringLiteral("Открыть")); },
                       dir.path(QStringLiteral("other.skd")));
            QCOMPARE(LevelRecordBytes(3, 1), DistinctLevel(7));
        } else if (key == QLatin1String("Ctrl+Z")) {
            press();
            QCOMPARE(int(Bricks[3][0]), 0);
            QVERIFY(Store() != filled);
        } else if (key.startsWith(QLatin1String("Ctrl+PgUp"))) {
            press();
            QCOMPARE(CurrentLevel, 2);
            QCOMPARE(Form1->Edit1->text(), QStringLiteral("2"));
        } else if (key.startsWith(QLatin1String("Ctrl+PgDown"))) {
            press();
            QCOMPARE(CurrentLevel, 4);
            QCOMPARE(Form1->Edit1->text(), QStringLiteral("4"));
        } else {
            QVERIFY(Store() != filled);
            press();
            QCOMPARE(Store(), filled);
        }
        QVERIFY(!QApplication::activeModalWidget());
    }

    // From the first level there is no previous one, from the last no next.
    void levelKeysStopAtTheEnds() {
        Form1->Button9->setFocus();
        QTest::keyClick(Form1->Button9, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(CurrentLevel, 0);
        EnterLevelNumber(99);
        Form1->Button9->setFocus();
        QTest::keyClick(Form1->Button9, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(CurrentLevel, 99);
        // In the grid and its cells' editor as well.
        GoToCell(2, 2);
        Press(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(CurrentLevel, 98);
        QTest::keyClick(Form1->StringGrid1, Qt::Key_F2);
        Press(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(CurrentLevel, 97);
    }

    // Every control of every window has a Russian name and description.
    void accessibleNames() {
        const QList<QWidget*> windows = {Form1, OKRightDlg, Form3};
        const QRegularExpression russian(QStringLiteral("[а-яё]"));
        for (QWidget* window : windows) {
            for (QWidget* control :
                 window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                const QString what = window->objectName() + u'.' + control->objectName();
                QAccessibleInterface* read = QAccessible::queryAccessibleInterface(control);
                QVERIFY2(read, qPrintable(what));
                QVERIFY2(!read->text(QAccessible::Name).isEmpty(), qPrintable(what));
                QVERIFY2(read->text(QAccessible::Description).contains(russian),
                         qPrintable(what + u' ' + read->text(QAccessible::Description)));
            }
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(Form1->Button9)->text(QAccessible::Name),
                 QStringLiteral("Открыть окно картинок"));
        QCOMPARE(QAccessible::queryAccessibleInterface(Form1->levelLine)->text(QAccessible::Name),
                 QStringLiteral("Уровень: 0 «a level»"));
        QCOMPARE(QAccessible::queryAccessibleInterface(Form3)->text(QAccessible::Name),
                 QStringLiteral("Картинки уровня"));
    }

    // Every piece a command adds to the trace is announced where it went in;
    // together they are what the trace gained, and the caret is at its end.
    void traceAnnouncesEveryPiece_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("grid to bricks") << 0;
        QTest::newRow("parameters") << 1;
        QTest::newRow("undo") << 2;
    }
    void traceAnnouncesEveryPiece() {
        QFETCH(int, command);
        if (command == 2)
            Click(Form1->Button1);
        TypeInto(Form1->Edit3, QStringLiteral("7,x,5"));
        const QString before = Form1->Memo1->toPlainText();
        AnnouncedPieces().clear();
        {
            const ScreenReader reader(CollectAnnounced);
            Click(command == 0   ? Form1->Button1
                  : command == 1 ? Form1->Button5
                                 : Form1->undoButton);
        }
        const QString after = Form1->Memo1->toPlainText();
        QVERIFY(after.size() > before.size() && after.startsWith(before));
        QVERIFY(!AnnouncedPieces().isEmpty());
        int at = static_cast<int>(before.size());
        QString added;
        for (const Announced& piece : AnnouncedPieces()) {
            QCOMPARE(piece.position, at);
            at += static_cast<int>(piece.text.size());
            added += piece.text;
        }
        QCOMPARE(added, after.mid(before.size()));
        QAccessibleTextInterface* text = TraceText();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), after.size());
        QCOMPARE(text->text(0, text->characterCount()), after);
        QCOMPARE(text->cursorPosition(), after.size());
    }

    // The trace reads as read-only text: its lines are the rows as drawn,
    // its paragraphs end at the line breaks, its words are the numbers.
    void traceReadsAsText() {
        FillTrace();
        QAccessibleInterface* trace = QAccessible::queryAccessibleInterface(Form1->Memo1);
        QVERIFY(trace);
        QCOMPARE(trace->role(), QAccessible::EditableText);
        QVERIFY(trace->state().readOnly);
        QVERIFY(trace->state().multiLine);
        QCOMPARE(trace->text(QAccessible::Value), Form1->Memo1->toPlainText());
        QAccessibleTextInterface* text = trace->textInterface();
        QVERIFY(text);
        const QString all = Form1->Memo1->toPlainText();
        const int count = text->characterCount();

        // Lines follow one another over the whole text, each on one row of
        // the screen, one line spacing below the last, none wider than the
        // memo.
        int start = -1, end = -1, offset = 0, lines = 0, top = 0;
        const int width = Form1->Memo1->viewport()->width();
        QString joined;
        while (offset < count) {
            const QString line =
                text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
            QCOMPARE(start, offset);
            QVERIFY(end > start);
            QCOMPARE(line, all.mid(start, end - start));
            const int lineTop = text->characterRect(start).top();
            if (lines > 0)
                QCOMPARE(lineTop - top, Form1->Memo1->fontMetrics().lineSpacing());
            top = lineTop;
            for (int i = start; i < end; ++i) {
                const QRect at = text->characterRect(i);
                QCOMPARE(at.top(), top);
                QVERIFY(Form1->Memo1->viewport()->mapFromGlobal(at.topRight()).x() < width);
            }
            if (lines > 0) {
                int beforeStart = -1, beforeEnd = -1;
                text->textBeforeOffset(offset, QAccessible::LineBoundary, &beforeStart, &beforeEnd);
                QCOMPARE(beforeEnd, start);
            }
            joined += line;
            offset = end;
            ++lines;
        }
        QCOMPARE(joined, all);
        QVERIFY(lines > 5);
        // The end of the text is in the last line, by its offset and as -1.
        const QString last = text->textAtOffset(count, QAccessible::LineBoundary, &start, &end);
        QCOMPARE(end, count);
        QCOMPARE(text->textAtOffset(-1, QAccessible::LineBoundary, &start, &end), last);
        QCOMPARE(text->textAfterOffset(count - 1, QAccessible::LineBoundary, &start, &end),
                 QString());
        QCOMPARE(start, count);

        // Paragraphs: "Memo1", the digits and the parameter line; its fields;
        // the stored bytes.
        const QStringList paragraphs = all.split(u'\n');
        QCOMPARE(paragraphs.size(), 3);
        int from = 0;
        for (int k = 0; k < paragraphs.size(); ++k) {
            const QString paragraph =
                k + 1 < paragraphs.size() ? paragraphs[k] + u'\n' : paragraphs[k];
            for (int at : {from, from + static_cast<int>(paragraph.size()) - 1}) {
                QCOMPARE(text->textAtOffset(at, QAccessible::ParagraphBoundary, &start, &end),
                         paragraph);
                QCOMPARE(start, from);
            }
            const QString before =
                text->textBeforeOffset(from, QAccessible::ParagraphBoundary, &start, &end);
            QCOMPARE(before, k == 0 ? QString() : paragraphs[k - 1] + u'\n');
            from += static_cast<int>(paragraph.size());
        }
        QCOMPARE(text->textAfterOffset(0, QAccessible::ParagraphBoundary, &start, &end),
                 paragraphs[1] + u'\n');

        // The stored bytes end the text: "1 50 0 0 1 0 ...".
        const int bytes = static_cast<int>(all.lastIndexOf(u'\n')) + 1;
        QCOMPARE(text->textAtOffset(bytes + 3, QAccessible::WordBoundary, &start, &end),
                 QStringLiteral("50"));
        QCOMPARE(start, bytes + 2);
        QCOMPARE(text->textAfterOffset(bytes + 2, QAccessible::CharBoundary, &start, &end),
                 QStringLiteral("0"));
        QCOMPARE(text->textAtOffset(0, QAccessible::NoBoundary, &start, &end), all);

        // Outside the text nothing is read.
        QCOMPARE(text->textAtOffset(count + 1, QAccessible::LineBoundary, &start, &end), QString());
        QCOMPARE(start, -1);
        QCOMPARE(end, -1);
        QCOMPARE(text->text(count - 2, count + 5), all.right(2));
        QCOMPARE(text->characterRect(count), QRect());
        QCOMPARE(text->selectionCount(), 0);
    }

    // Where a character is drawn is where the trace finds it; scrolling to
    // a character shows it; a moved caret stays until the next piece.
    void traceCharactersOnScreen() {
        FillTrace();
        QAccessibleInterface* trace = QAccessible::queryAccessibleInterface(Form1->Memo1);
        QAccessibleTextInterface* text = TraceText();
        QVERIFY(text);
        const int count = text->characterCount();
        QScrollBar* bar = Form1->Memo1->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
        const QWidget* viewport = Form1->Memo1->viewport();
        const QRect shown(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
        int onScreen = 0;
        for (int offset = 0; offset < count; ++offset) {
            const QRect at = text->characterRect(offset);
            if (Form1->Memo1->toPlainText().at(offset) == u'\n' || !shown.contains(at))
                continue;
            QCOMPARE(text->offsetAtPoint(at.center()), offset);
            // The text itself is there, not a child.
            QVERIFY(!trace->childAt(at.center().x(), at.center().y()));
            ++onScreen;
        }
        QVERIFY(onScreen > 20);
        QCOMPARE(text->offsetAtPoint(shown.bottomRight() + QPoint(5, 5)), -1);

        text->scrollToSubstring(0, 1);
        QCOMPARE(bar->value(), 0);
        QVERIFY(shown.contains(text->characterRect(0)));
        text->scrollToSubstring(count - 1, count);
        QVERIFY(shown.contains(text->characterRect(count - 1)));

        text->setCursorPosition(3);
        QCOMPARE(text->cursorPosition(), 3);
        QVERIFY(shown.contains(text->characterRect(3)));
        Click(Form1->Button1);
        QCOMPARE(text->cursorPosition(), text->characterCount());
    }

    // A grid cell and the view's cursor on the same brick say the same:
    // the playfield's row and column, counted from 0, and the code.
    void gridCellNames() {
        Bricks[0][3 * LayoutOf(BricksLayer)->columns + 5] = 2;
        Click(Form1->Button3);
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Form1->StringGrid1);
        QVERIFY(grid && grid->tableInterface());
        auto cellName = [&](int row, int column) {
            QAccessibleInterface* cell = grid->tableInterface()->cellAt(row, column);
            return cell ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)");
        };
        QCOMPARE(cellName(5, 3), QStringLiteral("кирпич, строка 3, столбец 5: 2"));
        QCOMPARE(cellName(0, 0), QStringLiteral("кирпич, строка 0, столбец 0: 1"));
        QCOMPARE(cellName(1, 0), QStringLiteral("кирпич, строка 0, столбец 1: 2"));
        // What the user types, before it is converted; an emptied cell says so.
        GoToCell(5, 3);
        PressAll({Qt::Key_7, Qt::Key_Return});
        // The editor commits from the event loop.
        QTRY_COMPARE(FocusName(), QStringLiteral("StringGrid1"));
        QCOMPARE(cellName(5, 3), QStringLiteral("кирпич, строка 3, столбец 5: 7"));
        QGuiApplication::clipboard()->setText(QString(u'\t'));
        Press(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(cellName(5, 3), QStringLiteral("кирпич, строка 3, столбец 5: пусто"));

        OpenView();
        ShowLayer(BricksLayer);
        PressAll({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down});
        PressAll({Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right});
        QCOMPARE(Form3->accessibleDescription(), QStringLiteral("кирпич, строка 3, столбец 5: 2"));
    }

    // A level moved on with Alt+Right leaves its place empty: the reader is
    // told of the focus at the new place before it hears of the empty one,
    // or it would say "пусто" of the focus first.
    void movedLevelFocusFirst() {
        Click(Form1->levelsButton);
        QVERIFY(Form4);
        Form4->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form4));
        Form4->levelsPaintBox->setFocus();
        QVERIFY(Form4->levelsPaintBox->hasFocus());
        OverviewEvents().clear();
        {
            const ScreenReader reader(CollectOverviewEvents);
            QTest::keyClick(Form4->levelsPaintBox, Qt::Key_Right, Qt::AltModifier);
        }
        const QStringList events = OverviewEvents();
        QVERIFY2(!events.isEmpty() &&
                     events.first().startsWith(QStringLiteral("focus уровень 1: ")),
                 qPrintable(events.join(u'|')));
    }
};

EDITOR_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
