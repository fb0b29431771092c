// The picture view as a workspace, through the real windows on a screen of
// 2560 x 1440: where ">>" opens it, the layer keys, a chosen code choosing
// the brush, the middle button's pick, the windows' key sheets against the
// manual, the overview's menu over the system clipboard and the palette's
// one frame.
#include "StoreSupport.h"
#include "TestSupport.h"

#include "CellLayout.h"
#include "Commands.h"
#include "LevelJson.h"
#include "LevelRecord.h"
#include "LevelStore.h"
#include "Thumbnails.h"
#include "shared/WindowPlace.h"
#include "tools/PaintTools.h"
#include "tools/Tool.h"
#include "view/Palette.h"
#include "view/ViewKeys.h"
#include "windows/OverviewKeys.h"
#include "windows/Unit1.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWindow>

namespace {

// The size is part of the expected values: the placement rows are computed for 2560 x 1440,
// opensBeside checks the real screen against it, and the test main at the end is given the same
// numbers. Changing it means working out the expected places again.
constexpr QSize ScreenSize(2560, 1440);

// Area in pixels shared by two rectangles, 0 when they only touch or lie apart. The width is
// widened before multiplying, so the product is formed in 64 bits.
qint64 Cover(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

// Looked up by object name at each call, so no pointer is kept from one test to the next. A
// renamed palette gives null here, which the callers use unchecked.
Palette* ThePalette() {
    return Form3->findChild<Palette*>(QStringLiteral("palette"));
}

QSpinBox* CodeField() {
    return Form3->findChild<QSpinBox*>(QStringLiteral("codeField"));
}

// The middle of a cell's picture in the view's own coordinates, ready for a mouse event on Form3.
// The layer must be one that has a layout, since the pointer is used at once.
QPoint Centre(int layer, int cell) {
    const CellLayout* layout = LayoutOf(layer);
    return {layout->CellX(cell) + layout->pictureWidth / 2,
            layout->CellY(cell) + layout->pictureHeight / 2};
}

// A key pressed where the focus is in the view.
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    // QVERIFY in a helper returns from the helper alone. The calling test is marked failed but
    // runs on to its next line.
    QVERIFY(focus);
    // The key goes to the focused control and not straight to Form3, so a key that is meant to
    // work everywhere in the view has to get past that control first.
    QTest::keyClick(focus, Qt::Key(key), modifiers);
}

QString ToolName() {
    return Form3->Tools()->Active().Name();
}

LevelHistory& History() {
    return LevelCommands::Instance().document.History();
}

// What the windows' notifications said while this lives.
QStringList& Said() {
    // CollectSaid is a free function with no object to write into, so the list is a static shared
    // by it and the test. It keeps its texts between data rows; the user clears it before
    // listening.
    static QStringList said;
    return said;
}

// Notifications are recognised by an object being shown whose role is Notification; its accessible
// name is the text said. Other events and other roles are passed over, so the list holds just
// these texts.
void CollectSaid(QAccessibleEvent* event) {
    if (event->type() != QAccessible::ObjectShow)
        return;
    QAccessibleInterface* said = event->accessibleInterface();
    if (said && said->role() == QAccessible::Notification)
        Said() << said->text(QAccessible::Name);
}

// The manual's keys table: its rows as "where | keys".
QStringList ManualKeyRows(const QStringList& places) {
    // The path is built from the source directory given at compile time, so the manual is read
    // from the source tree whatever directory the test is run in.
    QFile file(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../docs/keys.md"));
    // The message takes the place of the rows, so the comparison fails and shows the reason
    // instead of an unexplained empty list.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("no docs/keys.md")};
    QStringList rows;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // A table line "| overview | F1 | help |" splits into "| overview", "F1" and "help |".
        // Fewer than three parts, or no leading bar, means it is not a row of the table.
        const QStringList cells = line.split(QStringLiteral(" | "));
        if (cells.size() < 3 || !line.startsWith(QStringLiteral("| ")))
            continue;
        // Drops the "| " that the split leaves on the first cell, so the place compares equal to
        // the names in the list.
        const QString where = cells[0].mid(2);
        if (places.contains(where))
            rows << where + QStringLiteral(" | ") + cells[1];
    }
    // Sorting makes the order of the manual's rows irrelevant. Duplicates stay, so a row written
    // twice still differs from a table that has it once.
    rows.sort();
    return rows;
}

// Gives the editor's own key table the same "where | keys" form and the same sorting as
// ManualKeyRows, so the two lists can be compared directly. The description of a key is left out
// of both.
QStringList TableRows(const std::vector<KeyRow>& table) {
    QStringList rows;
    for (const KeyRow& row : table)
        rows << row.where + QStringLiteral(" | ") + row.keys;
    rows.sort();
    return rows;
}

// The overview's menu on SLOT: whether "Вставить" can be chosen.
bool PasteEnabled(int slot) {
    // The menu is asked for as a right click would ask, at the middle of the slot. The event
    // carries the point twice, in the area's coordinates and on the screen. The code after
    // sendEvent counts on the menu being still open when the handler returns.
    LevelThumbnails* area = Form4->levelsPaintBox;
    const QPoint at = Thumbnail::PlaceRect(slot).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, area->mapToGlobal(at));
    QApplication::sendEvent(area, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    // Read while the menu is open, because its opening is the moment at which the action has to
    // match the clipboard. The menu is closed before returning, so the next call finds its own
    // popup.
    const bool enabled = Form4->pasteAction->isEnabled();
    menu->close();
    return enabled;
}

// Brings the main window forward, opens the overview with its real key and leaves the focus on the
// thumbnails. A failed check in here ends this helper alone, so callers look at currentTestFailed
// before they touch Form4.
void OpenOverview() {
    // A closed dialog gives the keyboard back to its window a moment later.
    QTRY_VERIFY((Form1->activateWindow(), QApplication::activeWindow() == Form1));
    QTest::keyClick(Form1, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(Form4);
    QVERIFY(QTest::qWaitForWindowActive(Form4));
    Form4->levelsPaintBox->setFocus();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. The windows and level arrays are globals, so init starts the editor again
// before every test and every row, and no test may count on what another left.
class TestViewKeys : public QObject {
    Q_OBJECT
private slots:
    void init() {
        StartEditor();
        // The clipboard belongs to the system and outlives a test. A level left there by an
        // earlier copy would enable pasting where overviewMenuFollowsClipboard expects it to be
        // off at first.
        QApplication::clipboard()->clear();
    }

    // The rule alone: beside (right, then left), below, else inside the
    // screen covering the main window least.
    void placeRule_data() {
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("place");
        const QRect large(QPoint(0, 0), ScreenSize);
        // The view is 1148 x 499. Right of the main window starts at 231 + 688 = 919 and ends at
        // 2067, inside 2560, so the first choice holds.
        QTest::newRow("right") << QRect(231, 111, 688, 484) << large << QPoint(919, 111);
        // On the right the view would end at 1988 + 1148 = 3136, past 2560, so it goes left, to
        // 1300 - 1148 = 152.
        QTest::newRow("left") << QRect(1300, 100, 688, 484) << large << QPoint(152, 100);
        // Neither side has 1148 free: the right would end at 2736 and the left would start at
        // -248. Below starts at 484 and ends at 983, which fits in 1440.
        QTest::newRow("below") << QRect(900, 0, 688, 484) << large << QPoint(900, 484);
        // Below would end at 1434 + 499 = 1933, off the screen. The place that covers nothing of
        // the main window is above it, at 950 - 499 = 451.
        QTest::newRow("above") << QRect(900, 950, 688, 484) << large << QPoint(900, 451);
        // There is room on the right from 788, but from y 1200 the view would run off the bottom.
        // It moves up to 1440 - 499 = 941 and still lies beside the window.
        QTest::newRow("beside, pulled up into the screen")
            << QRect(100, 1200, 688, 200) << large << QPoint(788, 941);
        // The limits are the screen's own edges, 2560 to 4480, not 0 and the width. The right side
        // would start at 4488, so the view goes left to 3800 - 1148 = 2652, still on this screen.
        QTest::newRow("a screen of another origin")
            << QRect(3800, 100, 688, 484) << QRect(2560, 0, 1920, 1080) << QPoint(2652, 100);
        // The view is wider than this screen, so x stays at the left edge. Down as far as it goes,
        // at 600 - 499 = 101, it covers the least of the main window.
        QTest::newRow("too small: least covered, inside")
            << QRect(0, 0, 688, 484) << QRect(0, 0, 800, 600) << QPoint(0, 101);
    }
    void placeRule() {
        QFETCH(QRect, main);
        QFETCH(QRect, screen);
        QFETCH(QPoint, place);
        const QSize view(1148, 499);
        const QPoint at = PlaceBeside(main, view, screen);
        QCOMPARE(at, place);
        QVERIFY(screen.contains(at));
        // Applies to the rows on the 2560 screen, since twice the view is 2296. There the view may
        // hide at most a tenth of the main window; on smaller screens some overlap cannot be ruled
        // out.
        if (screen.width() >= 2 * view.width())
            QVERIFY(Cover(QRect(at, view), main) * 10 <= qint64(main.width()) * main.height());
    }

    // ">>" through the real windows, the main window where the user left it;
    // the place is beside its frame on SIDE.
    void opensBeside_data() {
        QTest::addColumn<QPoint>("main");
        QTest::addColumn<QString>("side");
        QTest::newRow("at start") << QPoint(231, 111) << QStringLiteral("right");
        QTest::newRow("at the right") << QPoint(1300, 100) << QStringLiteral("left");
        QTest::newRow("in the middle, at the top") << QPoint(900, 0) << QStringLiteral("below");
    }
    void opensBeside() {
        QFETCH(QPoint, main);
        QFETCH(QString, side);
        // The sides in the rows hold for this screen size alone. Checked first, so a wrong screen
        // is reported as such and not as a wrong place.
        QCOMPARE(Form1->screen()->geometry().size(), ScreenSize);
        Form1->move(main);
        Click(Form1->Button9);
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        const QRect first = Form1->frameGeometry();
        const QRect view = Form3->frameGeometry();
        // Confirms that the window really went where it was moved, as the expected place is worked
        // out from that position.
        QCOMPARE(first.topLeft(), main);
        // QRect's right() and bottom() are the last pixel inside the rectangle, so the
        // neighbouring window starts one further. Frames are compared, not client areas, because
        // title bars and borders must not overlap either.
        const QPoint place = side == QLatin1String("right") ? QPoint(first.right() + 1, main.y())
                             : side == QLatin1String("left")
                                 ? QPoint(main.x() - view.width(), main.y())
                                 : QPoint(main.x(), first.bottom() + 1);
        QCOMPARE(view.topLeft(), place);
        QCOMPARE(Form3->size(), QSize(1148, 634));
        QCOMPARE(Cover(view, first), 0);
        QVERIFY(Form3->screen()->availableGeometry().contains(view));
        // Moved by the user, the open view stays where it is at ">>".
        Form3->move(10, 20);
        Click(Form1->Button9);
        QCOMPARE(Form3->pos(), QPoint(10, 20));
        // Closed and opened again, it is placed by the rule once more.
        Form3->close();
        Click(Form1->Button9);
        QCOMPARE(Form3->frameGeometry().topLeft(), place);
    }

    // Alt+1, Alt+2, Alt+3 wherever the focus is in the view, the code field
    // too; the show buttons' tooltips name them.
    void layerKeys_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("the view") << QString();
        QTest::newRow("a show button") << QStringLiteral("Button3");
        QTest::newRow("the code field") << QStringLiteral("codeField");
        QTest::newRow("the palette") << QStringLiteral("palette");
    }
    void layerKeys() {
        QFETCH(QString, focus);
        OpenView();
        QCOMPARE(Form3->Button1->toolTip(), QStringLiteral("Смотреть кирпичи (Alt+1)"));
        QCOMPARE(Form3->Button3->toolTip(), QStringLiteral("Смотреть бонусы (Alt+2)"));
        QCOMPARE(Form3->Button5->toolTip(), QStringLiteral("Смотреть врагов (Alt+3)"));
        // Starts on the bricks, so with the keys taken in the order 3, 2, 1 each press has to
        // change the layer and none passes by chance.
        Click(Form3->Button1);
        QWidget* target = focus.isEmpty() ? Form3 : Form3->findChild<QWidget*>(focus);
        QVERIFY(target);
        target->setFocus(Qt::TabFocusReason);
        const int steps = History().count();
        const QList<std::pair<int, int>> keys = {
            {Qt::Key_3, EnemiesLayer}, {Qt::Key_2, BonusesLayer}, {Qt::Key_1, BricksLayer}};
        for (const auto& [key, layer] : keys) {
            Press(key, Qt::AltModifier);
            QCOMPARE(ViewMode, layer);
            QCOMPARE(Form3->DrawnLayer(), layer);
            QCOMPARE(Form3->Label1->text(), QStringLiteral("Уровень 0 «a level», %1")
                                                .arg(QString::fromUtf8(LayoutOf(layer)->title)));
        }
        // Changing the layer is not an edit and adds no undo step. The tool must still be the
        // rule: a digit taken as a code would have switched to the brush.
        QCOMPARE(History().count(), steps);
        QCOMPARE(ToolName(), QStringLiteral("rule"));
    }

    // A digit, a palette click or the code field while the rule is the tool:
    // the brush, said on the line and to a screen reader; C goes back.
    void codeChoosesBrush_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("code");
        QTest::newRow("digits") << QStringLiteral("digits") << 37;
        QTest::newRow("palette") << QStringLiteral("palette") << 37;
        QTest::newRow("code field") << QStringLiteral("field") << 37;
        QTest::newRow("the code already active") << QStringLiteral("palette") << 1;
    }
    void codeChoosesBrush() {
        QFETCH(QString, choice);
        QFETCH(int, code);
        OpenView();
        QCOMPARE(ToolName(), QStringLiteral("rule"));
        QCOMPARE(Form3->Tools()->List().front()->Key(), int(Qt::Key_C));
        Click(Form3->Button3);
        Form3->setFocus(Qt::TabFocusReason);
        {
            // The list is static and may still hold texts of the previous row. The block ends the
            // reader's life after the choice, so what is said by later steps is not collected.
            Said().clear();
            const ScreenReader reader(CollectSaid);
            if (choice == QLatin1String("digits")) {
                // Two digits typed one after the other make one code, 37. The first may be
                // announced as a code of its own, which is why the last text is compared and not
                // the first.
                Press(Qt::Key_3);
                Press(Qt::Key_7);
            } else if (choice == QLatin1String("palette")) {
                QTest::mouseClick(ThePalette(), Qt::LeftButton, {},
                                  ThePalette()->EntryRect(code).center());
            } else {
                CodeField()->setFocus();
                // Selecting the old number makes the typed digits replace it instead of being
                // added to it.
                CodeField()->selectAll();
                QTest::keyClicks(CodeField(), QString::number(code));
            }
            // The announcement need not come within the input event itself, so the check lets
            // events run until something has been said.
            QTRY_VERIFY(!Said().isEmpty());
            QCOMPARE(Said().last(), QStringLiteral("Кисть: бонус %1").arg(code));
        }
        QCOMPARE(ToolName(), QStringLiteral("brush"));
        QCOMPARE(Form3->Tools()->Code(BonusesLayer), code);
        QCOMPARE(Form3->Label1->text(),
                 QStringLiteral("Кисть: бонус %1 — уровень 0 «a level», бонусы").arg(code));
        QTest::mouseClick(Form3, Qt::LeftButton, {}, Centre(BonusesLayer, 20));
        QCOMPARE(int(Bonuses[0][20]), code);
        // In the code field row the focus is still in the field. It is moved to the view so that C
        // is pressed in the same place for every row.
        Form3->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_C);
        QCOMPARE(ToolName(), QStringLiteral("rule"));
        QCOMPARE(Form3->Label1->text(), QStringLiteral("Уровень 0 «a level», бонусы"));
        // The rule again: a click toggles the bonus.
        QTest::mouseClick(Form3, Qt::LeftButton, {}, Centre(BonusesLayer, 20));
        QCOMPARE(int(Bonuses[0][20]), 0);
    }

    // The middle button picks in the brush, the rectangle and the fill,
    // changing nothing; Alt+press still does; the rule applies its rule.
    void middleButtonPicks_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("keys");
        QTest::addColumn<bool>("picks");
        const Qt::KeyboardModifiers none;
        // Gives six rows, each of the three tools with the middle button and with Alt+left. The
        // rule's row after them is the opposite case, where the same middle button edits.
        for (const char* tool : {"brush", "rectangle", "fill"}) {
            QTest::addRow("%s, middle", tool)
                << QString::fromLatin1(tool) << Qt::MiddleButton << none << true;
            QTest::addRow("%s, Alt+left", tool) << QString::fromLatin1(tool) << Qt::LeftButton
                                                << Qt::KeyboardModifiers(Qt::AltModifier) << true;
        }
        QTest::newRow("rule, middle")
            << QStringLiteral("rule") << Qt::MiddleButton << none << false;
    }
    void middleButtonPicks() {
        QFETCH(QString, tool);
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, keys);
        QFETCH(bool, picks);
        OpenView();
        Click(Form3->Button1);
        // Written straight into the level array, so it makes no history step. It has to come
        // before the snapshot and the step count, or the test's own change would count as the
        // tool's.
        Bricks[0][40] = 5;
        Form3->Tools()->Choose(tool);
        const QByteArray before = Store();
        const int steps = History().count();
        QTest::mousePress(Form3, button, keys, Centre(BricksLayer, 40));
        QTest::mouseRelease(Form3, button, keys, Centre(BricksLayer, 40));
        if (picks) {
            // A pick changes the active code and nothing else: the tool stays, the stored bytes
            // are the same and no undo step appears.
            QCOMPARE(Form3->Tools()->Code(BricksLayer), 5);
            QCOMPARE(ToolName(), tool);
            QCOMPARE(Store(), before);
            QCOMPARE(History().count(), steps);
        } else {
            // With the rule the middle button is an ordinary edit: brick 5 becomes 6, in one undo
            // step.
            QCOMPARE(int(Bricks[0][40]), 6);
            QCOMPARE(History().count(), steps + 1);
        }
    }

    // F1 shows the window's keys in a box, from the table that binds them;
    // F1 in the main window is still the help dialog.
    void keySheets() {
        OpenView();
        Form3->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_F1);
        auto* sheet = Form3->findChild<QDialog*>(QStringLiteral("keySheet"));
        QVERIFY(sheet);
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        QCOMPARE(sheet->windowTitle(), QStringLiteral("Редактор уровней"));
        auto* table = sheet->findChild<QTableWidget*>(QStringLiteral("keyTable"));
        QVERIFY(table);
        const std::vector<KeyRow> rows = ViewKeyRows(*Form3->Tools());
        QCOMPARE(table->rowCount(), int(rows.size()));
        QStringList keys;
        for (int r = 0; r < table->rowCount(); ++r)
            keys << table->item(r, 0)->text() + QStringLiteral(" = ") + table->item(r, 1)->text();
        QVERIFY(keys.contains(QStringLiteral("Alt+2 = показать слой «бонусы», как его кнопка")));
        QVERIFY(
            keys.contains(QStringLiteral("C, B, R, F, I, S = инструменты: «Правило», «Кисть», "
                                         "«Прямоугольник», «Заливка», «Пипетка», «Выделение»")));
        QVERIFY(keys.contains(QStringLiteral("стрелки = курсор на клетку")));
        // Wrapped to the width the sheet gives the effects, a row whose texts
        // fit their columns is one line high.
        const QFontMetrics metrics = table->fontMetrics();
        // Whether both texts of a row fit their columns unwrapped, with 20 pixels kept for the
        // cell's margins. Rows that truly need wrapping are left out of the height check.
        const auto oneLine = [&](int r) {
            return metrics.horizontalAdvance(table->item(r, 1)->text()) + 20 <
                       table->columnWidth(1) &&
                   metrics.horizontalAdvance(table->item(r, 0)->text()) + 20 <
                       table->columnWidth(0);
        };
        // Names the rows that fit on one line and are still two lines high or more. Returning the
        // names instead of a bool makes a failure say which rows they are.
        const auto tall = [&] {
            QStringList rows;
            for (int r = 0; r < table->rowCount(); ++r)
                if (oneLine(r) && table->rowHeight(r) >= 2 * metrics.height())
                    rows << table->item(r, 0)->text();
            return rows;
        };
        // Polled because the heights may settle only after the sheet has been shown and laid out.
        QTRY_COMPARE(tall(), QStringList());
        sheet->close();

        OpenOverview();
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(Form4->levelsPaintBox, Qt::Key_F1);
        auto* overviewSheet = Form4->findChild<QDialog*>(QStringLiteral("keySheet"));
        QVERIFY(overviewSheet);
        QVERIFY(QTest::qWaitForWindowExposed(overviewSheet));
        QCOMPARE(overviewSheet->windowTitle(), QStringLiteral("Редактор уровней"));
        QCOMPARE(overviewSheet->findChild<QTableWidget*>()->rowCount(),
                 int(OverviewKeyRows().size()));
        overviewSheet->close();

        QTRY_VERIFY((Form1->activateWindow(), QApplication::activeWindow() == Form1));
        // The help dialog may exist from before but must not be visible, so the dialog answered
        // next is one that F1 brought up.
        QVERIFY(!OKRightDlg || !OKRightDlg->isVisible());
        // The first function presses the key, the second receives the dialog that appears.
        // Accepting it there closes it, so that the test can end.
        AnswerDialog([] { QTest::keyClick(Form1, Qt::Key_F1); },
                     [](QDialog* dialog) {
                         QCOMPARE(dialog, static_cast<QDialog*>(OKRightDlg));
                         dialog->accept();
                     });
    }

    // The manual's keys table holds each window's rows, no more, no fewer.
    void manualKeys() {
        // The key table needs just the tools and no window, so the manual is checked without
        // opening the view.
        const PaintTools tools;
        // The rows for "every window" are expected in both tables, so a key shared by the windows
        // has to be listed by each of them.
        QCOMPARE(ManualKeyRows({"every window", "picture view", "palette"}),
                 TableRows(ViewKeyRows(tools)));
        QCOMPARE(ManualKeyRows({"every window", "overview"}), TableRows(OverviewKeyRows()));
    }

    // "Вставить" follows the system clipboard: a level of the editor's, JSON
    // text of one level, nothing, other text; right after Ctrl+C too.
    void overviewMenuFollowsClipboard() {
        OpenOverview();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!PasteEnabled(5));
        QTest::keyClick(Form4->levelsPaintBox, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(PasteEnabled(5));
        QApplication::clipboard()->setText(QStringLiteral("not a level"));
        QVERIFY(!PasteEnabled(5));
        QApplication::clipboard()->setText(QString::fromUtf8(LevelsToJson({MakeLevelRecord(0)})));
        QVERIFY(PasteEnabled(5));
        // Valid text of two levels is still refused, since a paste here takes exactly one.
        QApplication::clipboard()->setText(
            QString::fromUtf8(LevelsToJson({MakeLevelRecord(0), MakeLevelRecord(1)})));
        QVERIFY(!PasteEnabled(5));
        QApplication::clipboard()->clear();
        QVERIFY(!PasteEnabled(5));
    }

    // After a digit choice the window's pixels frame the one active entry.
    void paletteFramesOne() {
        OpenView();
        Click(Form3->Button3);
        Form3->setFocus(Qt::TabFocusReason);
        qint64 now = 5000;
        // Replaces the tools' clock by a number the test moves, so the digits are 100 apart
        // however slowly the machine runs, and 3 and 7 join into 37.
        Form3->Tools()->SetClock([&now] { return now; });
        for (const int digit : {3, 7}) {
            Press(Qt::Key_0 + digit);
            now += 100;
            // Lets the event loop repaint after each digit, so entry 3 can really be drawn as
            // active before 37 is. A frame left behind on it would then show.
            QTest::qWait(20);
        }
        QCOMPARE(ThePalette()->Active(), 37);
        Palette* palette = ThePalette();
        // Takes the pixels that are on the screen. Rendering the widget again would draw
        // everything afresh and hide a frame that was not erased.
        const QImage shown = Form3->screen()->grabWindow(Form3->winId()).toImage();
        QCOMPARE(shown.size(), Form3->size() * Form3->devicePixelRatio());
        const QRgb highlight = Form3->palette().color(QPalette::Highlight).rgb();
        QList<int> framed;
        for (int code = 0; code < palette->EntryCount(); ++code) {
            // Entry rectangles are in the palette's coordinates while the picture is of the whole
            // window, so each is moved by the palette's position.
            const QRect entry = palette->EntryRect(code).translated(palette->pos());
            bool edge = false;
            // One highlight pixel on any of the four sides counts as a frame, so a partly erased
            // one is found too. With the frame of 3 left over the list would be 3, 37.
            for (int x = entry.left(); x <= entry.right(); ++x)
                edge = edge || shown.pixel(x, entry.top()) == highlight ||
                       shown.pixel(x, entry.bottom()) == highlight;
            for (int y = entry.top(); y <= entry.bottom(); ++y)
                edge = edge || shown.pixel(entry.left(), y) == highlight ||
                       shown.pixel(entry.right(), y) == highlight;
            if (edge)
                framed << code;
        }
        QCOMPARE(framed, QList<int>{37});
    }

    // Bonus 37 into a cell with the bricks shown: four actions.
    void bonusInFourActions() {
        OpenView();
        // Starts on the wrong layer on purpose, so that Alt+2 is needed and counted. No key for
        // the brush is among the actions, because the digits choose it.
        Click(Form3->Button1);
        Form3->setFocus(Qt::TabFocusReason);
        const QList<std::function<void()>> actions = {
            [] { Press(Qt::Key_2, Qt::AltModifier); },
            [] { Press(Qt::Key_3); },
            [] { Press(Qt::Key_7); },
            [] { QTest::mouseClick(Form3, Qt::LeftButton, {}, Centre(BonusesLayer, 19)); },
        };
        for (const auto& action : actions)
            action();
        QCOMPARE(actions.size(), 4);
        QCOMPARE(int(Bonuses[0][19]), 37);
        QCOMPARE(History().text(History().count() - 1),
                 QStringLiteral("кисть: бонус 37, уровень 0"));
    }
};

// A screen large enough for the view beside the main window.
EDITOR_TEST_MAIN_ON_SCREEN(TestViewKeys, ScreenSize.width(), ScreenSize.height())

#include "tst_viewkeys.moc"
