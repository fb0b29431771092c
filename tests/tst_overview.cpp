// The overview of all levels through its real window: what the thumbnails
// show, picking, and the moves and copies by drag and menu with their undo.
#include "StoreSupport.h"
#include "TestSupport.h"

#include "BrickGrid.h"
#include "CellLayout.h"
#include "Commands.h"
#include "LevelFile.h"
#include "LevelStore.h"
#include "Unit1.h"
#include "Unit3.h"
#include "Unit4.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <memory>

namespace {

// Where the issue puts slot K's picture, in the thumbnail area.
QRect Picture(int k) {
    return QRect(8 + 72 * (k % 10), 8 + 48 * (k / 10), 64, 32);
}

QWidget* Area() {
    return Form4->PaintBox1;
}

void OpenOverview() {
    Click(Form1->Button14);
    QVERIFY(Form4);
    QVERIFY(QTest::qWaitForWindowExposed(Form4));
}

// A press on one picture, a move past the drag distance and on to the
// other, the release there.
void Drag(int from, int to, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    const QPoint start = Picture(from).center();
    const QPoint end = to < 0 ? QPoint(2, 2) : Picture(to).center();
    QTest::mousePress(Area(), Qt::LeftButton, Qt::NoModifier, start);
    const QPoint step(QApplication::startDragDistance() + 1, 0);
    QTest::mouseMove(Area(), start + step);
    QTest::mouseMove(Area(), (start + end) / 2);
    QTest::mouseMove(Area(), end);
    QTest::mouseRelease(Area(), Qt::LeftButton, keys, end);
}

// Clicks the item of the menu that is up; "disabled" when the item cannot be
// chosen (the menu is then closed with Escape).
QString ChooseFromOpenMenu(const QString& item);

// Opens the slot's context menu and clicks the item.
QString ChooseFromMenu(int slot, const QString& item) {
    const QPoint at = Picture(slot).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, Area()->mapToGlobal(at));
    QApplication::sendEvent(Area(), &event);
    return ChooseFromOpenMenu(item);
}

QString ChooseFromOpenMenu(const QString& item) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return QStringLiteral("no menu");
    for (QAction* action : menu->actions()) {
        if (action->text() != item)
            continue;
        if (!action->isEnabled()) {
            QTest::keyClick(menu, Qt::Key_Escape);
            return QStringLiteral("disabled");
        }
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(action).center());
        return menu->isVisible() ? QStringLiteral("menu still open") : QString();
    }
    menu->close();
    return QStringLiteral("no item ") + item;
}

// Keys such as "Left Alt+Right Shift+F10" typed into the thumbnails.
void TypeKeys(const QStringList& keys) {
    Area()->setFocus();
    for (const QString& name : keys) {
        const QKeyCombination key = QKeySequence::fromString(name)[0];
        QVERIFY2(key.key() != Qt::Key_unknown, qPrintable(name));
        QTest::keyClick(Area(), key.key(), key.keyboardModifiers());
    }
}

// "drag 1 4; ctrl-drag 2 50; menu 3 Копировать; keys Left Alt+Left;
// keymenu Shift+F10 Очистить" through the window; the first complaint ends it.
QString RunScript(const QString& script) {
    for (const QString& step : script.split(u';', Qt::SkipEmptyParts)) {
        QStringList words = step.split(u' ', Qt::SkipEmptyParts);
        const QString op = words.takeFirst();
        if (op == QLatin1String("keys")) {
            TypeKeys(words);
            continue;
        }
        if (op == QLatin1String("keymenu")) {
            TypeKeys({words.takeFirst()});
            const QString complaint = ChooseFromOpenMenu(words.join(u' '));
            if (!complaint.isEmpty())
                return complaint;
            continue;
        }
        const int a = words.takeFirst().toInt();
        QString complaint;
        if (op == QLatin1String("drag"))
            Drag(a, words.value(0).toInt());
        else if (op == QLatin1String("ctrl-drag"))
            Drag(a, words.value(0).toInt(), Qt::ControlModifier);
        else if (op == QLatin1String("menu"))
            complaint = ChooseFromMenu(a, words.join(u' '));
        else
            complaint = QStringLiteral("unknown step ") + op;
        if (!complaint.isEmpty())
            return complaint;
    }
    return QString();
}

// The slots whose record differs from the file opened at the start.
std::vector<int> ChangedSinceOpen() {
    const QByteArray opened = DistinctStore();
    std::vector<int> changed;
    for (int slot = 0; slot < LevelSlots; ++slot) {
        if (LevelRecordBytes(slot, 1) != opened.mid(slot * LevelRecordSize, LevelRecordSize))
            changed.push_back(slot);
    }
    return changed;
}

// The colour at the centre of the brick sheet's picture CODE.
QRgb PictureCentre(int code) {
    const QImage picture = SheetPicture(BricksLayer, code);
    return picture.pixel(picture.width() / 2, picture.height() / 2);
}

QImage AreaPixels(const QRect& rect) {
    return Area()->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
}

// How many pixels down the left edge of slot K's place are the frame's.
int FramePixels(int k) {
    const QImage place = AreaPixels(QRect(4 + 72 * (k % 10), 4 + 48 * (k / 10), 72, 48));
    const QRgb line = Area()->palette().color(QPalette::WindowText).rgb();
    int count = 0;
    for (int y = 0; y < place.height(); ++y)
        count += place.pixel(0, y) == line;
    return count;
}

// The paint events' regions of one widget.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

const QString Full99 =
    QStringLiteral("Уровень 99 не пуст: вставка сдвинула бы его за последний слот");

} // namespace

class TestOverview : public QObject {
    Q_OBJECT
private slots:
    void init() {
        StartEditor();
        scratch = std::make_unique<ScratchDir>();
    }
    void cleanup() { scratch.reset(); }

    void opensOnFirstUseAndHidesOnClose() {
        QVERIFY(!Form4);
        QCOMPARE(Form1->Button14->text(), QStringLiteral("Уровни…"));
        QCOMPARE(Form1->Button14->geometry(), QRect(432, 232, 97, 25));
        QTest::keyClick(Form1, Qt::Key_L, Qt::ControlModifier);
        QVERIFY(Form4);
        QVERIFY(QTest::qWaitForWindowExposed(Form4));
        QCOMPARE(Form4->windowTitle(), QStringLiteral("Уровни"));
        QCOMPARE(Form4->font().family(), QStringLiteral("MS Sans Serif"));
        // All hundred places show without scrolling on a screen that allows it.
        QCOMPARE(Form4->ScrollBox1->viewport()->size(), QSize(728, 488));
        QCOMPARE(Area()->size(), QSize(728, 488));
        TForm4* const first = Form4;
        Form4->close();
        QVERIFY(!Form4->isVisible());
        QVERIFY(Form1->isVisible());
        OpenOverview();
        QCOMPARE(Form4, first);
        // A small window scrolls to the last row.
        Form4->resize(300, 200);
        QTRY_VERIFY(Form4->ScrollBox1->verticalScrollBar()->isVisible());
        QScrollBar* bar = Form4->ScrollBox1->verticalScrollBar();
        bar->setValue(bar->maximum());
        QCOMPARE(Area()->mapTo(Form4->ScrollBox1->viewport(), QPoint(0, 488)).y(),
                 Form4->ScrollBox1->viewport()->height());
    }

    // Each picture is the slot's bricks, one 4 x 2 block per brick in the
    // colour of the centre of its picture in the brick sheet.
    void thumbnailPixels() {
        OpenOverview();
        EnterLevelNumber(37);
        // Codes 0 to 8 over and over, one 255 in the last brick.
        const int last = BrickBytes - 1;
        auto codeOf = [&](int brick) { return brick == last ? 255 : brick % 9; };
        for (int c = 0; c < GridColumns; ++c) {
            for (int r = 0; r < GridRows; ++r)
                Form1->StringGrid1->item(r, c)->setText(
                    QString::number(codeOf(GridCellByte(c, r))));
        }
        Click(Form1->Button1);
        auto colour = [&](int code) -> QRgb {
            if (code == 0)
                return Area()->palette().color(QPalette::Window).rgb();
            if (code <= 6)
                return PictureCentre(code) | 0xff000000;
            return qRgb(0xc0, 0xc0, 0xc0);
        };
        QVERIFY(colour(1) != colour(2));
        const QImage shown = AreaPixels(Picture(37));
        const int columns = LayoutOf(BricksLayer)->columns;
        for (int brick = 0; brick < BrickBytes; ++brick) {
            const int code = codeOf(brick);
            for (int y = 0; y < 2; ++y) {
                for (int x = 0; x < 4; ++x) {
                    const QRgb pixel =
                        shown.pixel(brick % columns * 4 + x, brick / columns * 2 + y);
                    if (pixel != colour(code))
                        QFAIL(qPrintable(QStringLiteral("brick %1 (code %2) at %3,%4: %5, not %6")
                                             .arg(brick)
                                             .arg(code)
                                             .arg(x)
                                             .arg(y)
                                             .arg(pixel, 0, 16)
                                             .arg(colour(code), 0, 16)));
                }
            }
        }
        // The current slot's frame, a plain border round the others; an
        // all-zero slot's border faded towards the background.
        const QImage area = AreaPixels(Area()->rect());
        const QRgb background = colour(0);
        const QRgb frame = Area()->palette().color(QPalette::Highlight).rgb();
        QCOMPARE(area.pixel(Picture(37).topLeft() - QPoint(2, 2)), frame);
        QCOMPARE(area.pixel(Picture(37).topLeft() - QPoint(1, 1)), frame);
        QCOMPARE(area.pixel(Picture(0).topLeft() - QPoint(2, 2)), background);
        const QRgb used = area.pixel(Picture(0).topLeft() - QPoint(1, 1));
        const QRgb empty = area.pixel(Picture(50).topLeft() - QPoint(1, 1));
        QVERIFY(used != background && empty != background && used != empty);
        QVERIFY(qAbs(qGray(empty) - qGray(background)) < qAbs(qGray(used) - qGray(background)));
    }

    // A click picks the slot as the main window's field and button would; a
    // double click also shows its bricks in the picture view.
    void pick() {
        OpenOverview();
        QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, Picture(37).center());
        QCOMPARE(CurrentLevel, 37);
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("37"));
        QVERIFY(!Form3->isVisible());
        // The slot's number is a part of its place.
        QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier,
                          Picture(45).bottomLeft() + QPoint(30, 8));
        QCOMPARE(CurrentLevel, 45);
        // Between the places nothing is picked.
        QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QCOMPARE(CurrentLevel, 45);

        Bricks[12][0] = 5;
        QTest::mouseDClick(Area(), Qt::LeftButton, Qt::NoModifier, Picture(12).center());
        QCOMPARE(CurrentLevel, 12);
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("12"));
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        QCOMPARE(ViewMode, int(BricksLayer));
        QVERIFY(Form3->ShowsLayer());
        const QImage brick5 = SheetPicture(BricksLayer, 5);
        const QImage view = Form3->grab(brick5.rect()).toImage();
        const QPoint centre(brick5.width() / 2, brick5.height() / 2);
        QCOMPARE(view.convertToFormat(QImage::Format_RGB32).pixel(centre),
                 brick5.convertToFormat(QImage::Format_RGB32).pixel(centre));
    }

    // The keys move a frame from the current level (37) on, drawn only while
    // the area has the focus; Return and Space pick the framed level.
    void keys_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("framed");
        QTest::addColumn<int>("current");
        QTest::newRow("Right") << "Right" << 38 << 37;
        QTest::newRow("Left, Up") << "Left Up" << 26 << 37;
        QTest::newRow("Down twice") << "Down Down" << 57 << 37;
        QTest::newRow("Home, Left stays") << "Home Left" << 0 << 37;
        QTest::newRow("End, Down stays, Return") << "End Down Return" << 99 << 99;
        QTest::newRow("Right, Space") << "Right Space" << 38 << 38;
        QTest::newRow("Enter") << "Left Enter" << 36 << 36;
    }
    void keys() {
        QFETCH(QString, keys);
        QFETCH(int, framed);
        QFETCH(int, current);
        EnterLevelNumber(37);
        OpenOverview();
        Form4->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form4));
        QCOMPARE(QApplication::focusWidget(), Area());
        TypeKeys(keys.split(u' '));
        QCOMPARE(Form4->PaintBox1->FocusSlot(), framed);
        QCOMPARE(CurrentLevel, current);
        QCOMPARE(Form1->Edit1->text(), QString::number(current));
        QCOMPARE(LevelCommands::Instance().Stack().index(), 0);

        // The frame: a line down the left of the whole place, while the area
        // has the focus.
        QCOMPARE(FramePixels(framed) > 24, true);
        QCOMPARE(FramePixels((framed + 1) % LevelSlots), 0);
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QCOMPARE(FramePixels(framed), 0);
    }

    // What a screen reader hears of slot 7: its name as UTF-8 text and how
    // many cells of each layer are set; the current slot is selected.
    void levelItemNames_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("bricks");
        QTest::addColumn<int>("bonuses");
        QTest::addColumn<int>("enemies");
        QTest::addColumn<int>("parameter");
        QTest::addColumn<QString>("heard");
        QTest::newRow("empty") << QByteArray() << 0 << 0 << 0 << 0 << "уровень 7: пусто";
        QTest::newRow("a parameter only")
            << QByteArray() << 0 << 0 << 0 << 1 << "уровень 7: кирпичей 0, бонусов 0, врагов 0";
        QTest::newRow("cells, no name")
            << QByteArray() << 40 << 3 << 2 << 0 << "уровень 7: кирпичей 40, бонусов 3, врагов 2";
        QTest::newRow("a Russian name") << QByteArray("Уровень") << 1 << 0 << 0 << 0
                                        << "уровень 7: «Уровень», кирпичей 1, бонусов 0, врагов 0";
        QTest::newRow("a name of all 16 bytes")
            << QByteArray("abcdefghijklmnop") << 0 << 0 << 0 << 0
            << "уровень 7: «abcdefghijklmnop», кирпичей 0, бонусов 0, врагов 0";
        QTest::newRow("a name as it was typed")
            << QByteArray("<b>x</b>") << 0 << 64 << 64 << 0
            << "уровень 7: «<b>x</b>», кирпичей 0, бонусов 64, врагов 64";
        QTest::newRow("bytes that are no UTF-8")
            << QByteArray("a\xff"
                          "b")
            << 0 << 0 << 0 << 0
            << QStringLiteral("уровень 7: «a\ufffdb», кирпичей 0, бонусов 0, врагов 0");
    }
    void levelItemNames() {
        QFETCH(QByteArray, name);
        QFETCH(int, bricks);
        QFETCH(int, bonuses);
        QFETCH(int, enemies);
        QFETCH(int, parameter);
        QFETCH(QString, heard);
        const int slot = 7;
        std::copy(name.begin(), name.end(), LevelNames[slot]);
        std::fill_n(Bricks[slot], bricks, 5);
        std::fill_n(Bonuses[slot], bonuses, 1);
        std::fill_n(Enemies[slot], enemies, 2);
        Params[slot][15] = std::uint8_t(parameter);
        EnterLevelNumber(3);
        OpenOverview();
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Area());
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), LevelSlots);
        QAccessibleInterface* item = list->child(slot);
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), heard);
        QCOMPARE(list->child(0)->text(QAccessible::Name),
                 QStringLiteral("уровень 0: «a level», кирпичей 3, бонусов 3, врагов 3"));
        QVERIFY(list->child(3)->state().selected);
        QVERIFY(!item->state().selected);
        QCOMPARE(list->indexOfChild(item), slot);
    }

    // A small window scrolls the framed place into sight.
    void framedPlaceInSight() {
        OpenOverview();
        Form4->resize(300, 200);
        QTRY_VERIFY(Form4->ScrollBox1->verticalScrollBar()->isVisible());
        TypeKeys({QStringLiteral("End")});
        const QRect place(4 + 72 * 9, 4 + 48 * 9, 72, 48);
        const QRect shown(Area()->mapTo(Form4->ScrollBox1->viewport(), place.topLeft()),
                          place.size());
        QVERIFY(Form4->ScrollBox1->viewport()->rect().contains(shown));
    }

    // One step each, CurrentLevel (4) kept, the slots' unsaved state following;
    // undo and redo bring every slot back and again.
    void reorderAndCopy_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("step"); // empty: no step at all

        QTest::newRow("drag down") << ""
                                   << "drag 1 4"
                                   << "0:0 1:2 2:3 3:4 4:1 5:5 98:98 99:99"
                                   << "перемещение уровня, уровни 1–4";
        QTest::newRow("drag up") << ""
                                 << "drag 5 0"
                                 << "0:5 1:0 2:1 3:2 4:3 5:4 98:98 99:99"
                                 << "перемещение уровня, уровни 0–5";
        QTest::newRow("drag last to first") << ""
                                            << "drag 99 0"
                                            << "0:99 1:0 2:1 3:2 4:3 5:4 6:5 99:98"
                                            << "перемещение уровня, уровни 0–99";
        QTest::newRow("drag into the empty slots") << ""
                                                   << "drag 2 50"
                                                   << "0:0 1:1 2:3 3:4 4:5 50:2 98:98 99:99"
                                                   << "перемещение уровня, уровни 2–50";
        QTest::newRow("drag onto itself") << ""
                                          << "drag 3 3" << DistinctLayout << "";
        QTest::newRow("drag off the places") << ""
                                             << "drag 3 -1" << DistinctLayout << "";
        QTest::newRow("ctrl-drag to an empty slot") << ""
                                                    << "ctrl-drag 2 50"
                                                    << "0:0 1:1 2:2 3:3 4:4 5:5 50:2 98:98 99:99"
                                                    << "копирование уровня, уровень 50";
        QTest::newRow("ctrl-drag over a level") << ""
                                                << "ctrl-drag 98 1"
                                                << "0:0 1:98 2:2 3:3 4:4 5:5 98:98 99:99"
                                                << "копирование уровня, уровень 1";
        QTest::newRow("copy, paste") << "menu 3 Копировать"
                                     << "menu 60 Вставить"
                                     << "0:0 1:1 2:2 3:3 4:4 5:5 60:3 98:98 99:99"
                                     << "вставка уровня, уровень 60";
        QTest::newRow("paste after the copied slot was cleared")
            << "menu 3 Копировать; menu 3 Очистить"
            << "menu 0 Вставить"
            << "0:3 1:1 2:2 4:4 5:5 98:98 99:99"
            << "вставка уровня, уровень 0";
        QTest::newRow("clear") << ""
                               << "menu 3 Очистить"
                               << "0:0 1:1 2:2 4:4 5:5 98:98 99:99"
                               << "очистка уровня, уровень 3";
        QTest::newRow("clear an empty slot") << ""
                                             << "menu 50 Очистить" << DistinctLayout << "";
        QTest::newRow("delete") << ""
                                << "menu 2 Удалить уровень"
                                << "0:0 1:1 2:3 3:4 4:5 97:98 98:99"
                                << "удаление уровня, уровни 2–99";
        QTest::newRow("delete the last") << ""
                                         << "menu 99 Удалить уровень"
                                         << "0:0 1:1 2:2 3:3 4:4 5:5 98:98"
                                         << "удаление уровня, уровень 99";
        QTest::newRow("insert empty, last slot free") << "menu 99 Удалить уровень"
                                                      << "menu 2 Вставить пустой уровень"
                                                      << "0:0 1:1 3:2 4:3 5:4 6:5 99:98"
                                                      << "вставка пустого уровня, уровни 2–99";
        // The keys start on the current level, 4.
        QTest::newRow("Alt+Right") << ""
                                   << "keys Alt+Right"
                                   << "0:0 1:1 2:2 3:3 4:5 5:4 98:98 99:99"
                                   << "перемещение уровня, уровни 4–5";
        QTest::newRow("Left, Alt+Left") << ""
                                        << "keys Left Alt+Left"
                                        << "0:0 1:1 2:3 3:2 4:4 5:5 98:98 99:99"
                                        << "перемещение уровня, уровни 2–3";
        QTest::newRow("Alt+Down, a row down") << ""
                                              << "keys Alt+Down"
                                              << "0:0 1:1 2:2 3:3 4:5 14:4 98:98 99:99"
                                              << "перемещение уровня, уровни 4–14";
        QTest::newRow("Alt+Up from the first row") << ""
                                                   << "keys Alt+Up" << DistinctLayout << "";
        QTest::newRow("Alt+Left from the first slot")
            << ""
            << "keys Home Alt+Left" << DistinctLayout << "";
        QTest::newRow("Shift+F10, clear") << ""
                                          << "keymenu Shift+F10 Очистить"
                                          << "0:0 1:1 2:2 3:3 5:5 98:98 99:99"
                                          << "очистка уровня, уровень 4";
        QTest::newRow("menu key after Right, delete") << "keys Right"
                                                      << "keymenu Menu Удалить уровень"
                                                      << "0:0 1:1 2:2 3:3 4:4 97:98 98:99"
                                                      << "удаление уровня, уровни 5–99";
        QTest::newRow("insert empty at the first slot") << "menu 99 Очистить"
                                                        << "menu 0 Вставить пустой уровень"
                                                        << "1:0 2:1 3:2 4:3 5:4 6:5 99:98"
                                                        << "вставка пустого уровня, уровни 0–99";
    }
    void reorderAndCopy() {
        QFETCH(QString, setup);
        QFETCH(QString, operation);
        QFETCH(QString, layout);
        QFETCH(QString, step);
        QFile file(QStringLiteral("distinct.skd"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(DistinctStore()), qint64(LevelSlots * LevelRecordSize));
        file.close();
        Form1->OpenLevelFile(file.fileName());
        QCOMPARE(StoreLayout(), QString::fromLatin1(DistinctLayout));
        EnterLevelNumber(4);
        OpenOverview();

        QCOMPARE(RunScript(setup), QString());
        const QString before = StoreLayout();
        const std::vector<int> unsavedBefore = LevelCommands::Instance().UnsavedSlots();
        QUndoStack& history = LevelCommands::Instance().Stack();
        const int steps = history.index();

        QCOMPARE(RunScript(operation), QString());
        QCOMPARE(StoreLayout(), layout);
        QCOMPARE(CurrentLevel, 4);
        QCOMPARE(LevelCommands::Instance().UnsavedSlots(), ChangedSinceOpen());
        if (step.isEmpty()) {
            QCOMPARE(history.index(), steps);
            return;
        }
        QCOMPARE(history.index(), steps + 1);
        QCOMPARE(history.undoText(), step);

        LevelCommands::Instance().Undo();
        QCOMPARE(StoreLayout(), before);
        QCOMPARE(LevelCommands::Instance().UnsavedSlots(), unsavedBefore);
        QCOMPARE(CurrentLevel, 4);
        LevelCommands::Instance().Redo();
        QCOMPARE(StoreLayout(), layout);
        QCOMPARE(LevelCommands::Instance().UnsavedSlots(), ChangedSinceOpen());
        QCOMPARE(CurrentLevel, 4);
    }

    void insertRefusedWhileLastSlotHoldsALevel() {
        Form1->OpenLevelFile([] {
            QFile file(QStringLiteral("distinct.skd"));
            file.open(QIODevice::WriteOnly);
            file.write(DistinctStore());
            return file.fileName();
        }());
        OpenOverview();
        const QByteArray before = LevelRecordBytes(0, LevelSlots);
        const int steps = LevelCommands::Instance().Stack().index();
        QString complaint;
        const QString box = ErrorBoxText(
            [&] { complaint = ChooseFromMenu(2, QStringLiteral("Вставить пустой уровень")); });
        QCOMPARE(complaint, QString());
        QCOMPARE(box, Full99);
        QVERIFY(LevelRecordBytes(0, LevelSlots) == before);
        QCOMPARE(LevelCommands::Instance().Stack().index(), steps);
        QVERIFY(LevelCommands::Instance().UnsavedSlots().empty());
    }

    void pasteNeedsACopy() {
        OpenOverview();
        const QByteArray before = LevelRecordBytes(0, LevelSlots);
        QCOMPARE(ChooseFromMenu(5, QStringLiteral("Вставить")), QStringLiteral("disabled"));
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(LevelRecordBytes(0, LevelSlots) == before);
        QCOMPARE(LevelCommands::Instance().Stack().index(), 0);
    }

    // A command elsewhere repaints the changed slot's place and nothing else,
    // and the picture shows the new bricks at once.
    void commandRepaintsOnlyItsSlot_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("picture view click") << "click";
        QTest::newRow("picture view fill") << "fill";
        QTest::newRow("grid to bricks") << "grid";
        QTest::newRow("undo") << "undo";
    }
    void commandRepaintsOnlyItsSlot() {
        QFETCH(QString, command);
        const int slot = 23;
        EnterLevelNumber(slot);
        OpenView();
        Click(Form3->Button1);
        if (command == QLatin1String("undo"))
            QTest::mouseClick(Form3, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        OpenOverview();
        const QImage before = AreaPixels(Picture(slot));
        QCoreApplication::processEvents();
        PaintLog log(Area());

        if (command == QLatin1String("click")) {
            QTest::mouseClick(Form3, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        } else if (command == QLatin1String("fill")) {
            Click(Form3->Button11);
        } else if (command == QLatin1String("grid")) {
            Click(Form1->Button1);
        } else {
            LevelCommands::Instance().Undo();
        }
        QTRY_VERIFY(!log.painted.isEmpty());
        QCoreApplication::processEvents();
        const QRect place(4 + 72 * (slot % 10), 4 + 48 * (slot / 10), 72, 48);
        QVERIFY2(place.contains(log.painted.boundingRect()),
                 qPrintable(QStringLiteral("painted %1,%2 %3x%4")
                                .arg(log.painted.boundingRect().x())
                                .arg(log.painted.boundingRect().y())
                                .arg(log.painted.boundingRect().width())
                                .arg(log.painted.boundingRect().height())));
        QVERIFY(log.painted.intersects(Picture(slot)));
        QVERIFY(AreaPixels(Picture(slot)) != before);
        QCOMPARE(AreaPixels(Picture(slot)).pixel(1, 1),
                 Bricks[slot][0] == 0 ? Area()->palette().color(QPalette::Window).rgb()
                                      : PictureCentre(Bricks[slot][0]));
    }

    // The unsaved mark comes with an edit and goes with its undo.
    void unsavedMarkFollows() {
        OpenOverview();
        const QRect number(Picture(0).x() - 4, Picture(0).bottom() + 1, 72, 12);
        const QImage saved = AreaPixels(number);
        Click(Form1->Button9);
        Click(Form3->Button11);
        QVERIFY(LevelCommands::Instance().IsUnsaved(0));
        QTRY_VERIFY(AreaPixels(number) != saved);
        LevelCommands::Instance().Undo();
        QVERIFY(!LevelCommands::Instance().IsUnsaved(0));
        QTRY_COMPARE(AreaPixels(number), saved);
    }

private:
    std::unique_ptr<ScratchDir> scratch;
};

EDITOR_TEST_MAIN(TestOverview)
#include "tst_overview.moc"
