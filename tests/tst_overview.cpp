// The overview of all levels through its real window: what the thumbnails
// show, picking, and the moves and copies by drag and menu with their undo.
#include "NameRows.h"
#include "StoreSupport.h"
#include "TestSupport.h"

#include "BrickGrid.h"
#include "CellLayout.h"
#include "Commands.h"
#include "LevelFile.h"
#include "LevelJson.h"
#include "LevelStore.h"
#include "widgets/LevelThumbnails.h"
#include "widgets/NameEdit.h"
#include "windows/RenameDlg.h"
#include "windows/ReplaceDlg.h"
#include "windows/Unit1.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolTip>
#include <cstring>
#include <memory>

namespace {

// Where slot K's picture lies in the thumbnail area.
QRect Picture(int k) {
    // A place is 72 x 48 and the first one starts at 4,4; the 64 x 32 picture sits 4 pixels inside
    // it, which leaves the rest of the height below it for text. Slot 37 is column 7, row 3, so
    // its picture starts at 8 + 504 = 512 and 8 + 144 = 152.
    return QRect(8 + 72 * (k % 10), 8 + 48 * (k / 10), 64, 32);
}

// Form4 is null until the overview has been opened once, so a test calls this after OpenOverview
// or after the shortcut that opens the window.
QWidget* Area() {
    return Form4->levelsPaintBox;
}

void OpenOverview() {
    Click(Form1->levelsButton);
    QVERIFY(Form4);
    QVERIFY(QTest::qWaitForWindowExposed(Form4));
}

// A press on one picture, a move past the drag distance and on to the
// other, the release there.
void Drag(int from, int to, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    // A negative TO releases at 2,2, which lies before the first place at 4,4 and so belongs to no
    // slot. With TO equal to FROM the pointer still leaves the start by more than the drag
    // distance and comes back, so it is a drag onto its own slot and not a click.
    const QPoint start = Picture(from).center();
    const QPoint end = to < 0 ? QPoint(2, 2) : Picture(to).center();
    QTest::mousePress(Area(), Qt::LeftButton, Qt::NoModifier, start);
    // One pixel more than the drag distance, so that the first move already turns the press into a
    // drag.
    const QPoint step(QApplication::startDragDistance() + 1, 0);
    QTest::mouseMove(Area(), start + step);
    QTest::mouseMove(Area(), (start + end) / 2);
    QTest::mouseMove(Area(), end);
    // The modifier is given at the release alone, not at the press or the moves: whether the drag
    // copies or moves has to be decided when the button comes up.
    QTest::mouseRelease(Area(), Qt::LeftButton, keys, end);
}

// Clicks the item of the menu that is up; "disabled" when the item cannot be
// chosen (the menu is then closed with Escape).
QString ChooseFromOpenMenu(const QString& item);

// Opens the slot's context menu and clicks the item.
QString ChooseFromMenu(int slot, const QString& item) {
    // The event is sent synchronously, and the item is looked for once sendEvent has returned.
    // This works because the area's handler leaves the menu standing as a popup and comes back,
    // instead of waiting for the choice.
    const QPoint at = Picture(slot).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, Area()->mapToGlobal(at));
    QApplication::sendEvent(Area(), &event);
    return ChooseFromOpenMenu(item);
}

QString ChooseFromOpenMenu(const QString& item) {
    // An empty result means that the item was clicked and the menu went away; any other text is
    // the complaint. Callers compare it with an empty string, or with "disabled" when that is what
    // they expect.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return QStringLiteral("no menu");
    for (QAction* action : menu->actions()) {
        if (action->text() != item)
            continue;
        // A popup left standing would take the mouse and keys of the following steps, so the menu
        // is closed before the answer is given.
        if (!action->isEnabled()) {
            QTest::keyClick(menu, Qt::Key_Escape);
            return QStringLiteral("disabled");
        }
        // The click lands on the item's own rectangle, so the choice goes through the menu's mouse
        // handling as a user's would. If the item opens a dialog, the dialog is answered before
        // this call returns.
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(action).center());
        return menu->isVisible() ? QStringLiteral("menu still open") : QString();
    }
    // No item has this exact text, ellipsis included. The menu is closed here too, so that the
    // next step does not meet it.
    menu->close();
    return QStringLiteral("no item ") + item;
}

// Keys such as "Left Alt+Right Shift+F10" typed into the thumbnails.
void TypeKeys(const QStringList& keys) {
    // The keys go to the thumbnails whatever had the focus before, such as a field of the main
    // window used to set the level.
    Area()->setFocus();
    for (const QString& name : keys) {
        // The text is read as a key sequence and its first chord is taken: "Alt+Left" gives the
        // key Left with the Alt modifier. A misspelt name gives Key_unknown and fails the test at
        // the next line.
        const QKeyCombination key = QKeySequence::fromString(name)[0];
        QVERIFY2(key.key() != Qt::Key_unknown, qPrintable(name));
        QTest::keyClick(Area(), key.key(), key.keyboardModifiers());
    }
}

// "drag 1 4; ctrl-drag 2 50; menu 3 Копировать; keys Left Alt+Left;
// keymenu Shift+F10 Очистить" through the window; the first complaint ends it.
QString RunScript(const QString& script) {
    // An empty script has no steps and returns an empty string, so rows without a setup can be run
    // the same way as the others.
    for (const QString& step : script.split(u';', Qt::SkipEmptyParts)) {
        // A step is cut at its spaces, and the words of a menu item are joined again with single
        // spaces. "menu 2 Удалить уровень" becomes slot 2 and the item "Удалить уровень".
        QStringList words = step.split(u' ', Qt::SkipEmptyParts);
        const QString op = words.takeFirst();
        if (op == QLatin1String("keys")) {
            TypeKeys(words);
            continue;
        }
        if (op == QLatin1String("keymenu")) {
            // Just the first word is a key here; all that follows is the item's text. The key
            // opens the menu for the framed slot, so no slot number is given.
            TypeKeys({words.takeFirst()});
            const QString complaint = ChooseFromOpenMenu(words.join(u' '));
            if (!complaint.isEmpty())
                return complaint;
            continue;
        }
        // "drag 3 -1" passes -1 on to Drag, which takes it as a release off the places.
        const int a = words.takeFirst().toInt();
        QString complaint;
        // A missing target would read as an empty word and count as slot 0, so a drag step needs
        // both of its numbers.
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
    // DistinctStore gives the same bytes the test wrote to its file, so the file need not be read
    // again. The slots come out in ascending order, which matters because the tests compare the
    // list as a whole with the document's unsaved slots.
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
    // The centre stands for the whole picture: a thumbnail shows a brick as a small block of this
    // one colour.
    const QImage picture = SheetPicture(BricksLayer, code);
    return picture.pixel(picture.width() / 2, picture.height() / 2);
}

// The conversion to RGB32 makes pixels read back with full alpha, so they can be compared with
// opaque colours. Grabbing also makes the widget paint, which a PaintLog installed at that time
// would record.
QImage AreaPixels(const QRect& rect) {
    return Area()->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
}

// How many pixels down the left edge of slot K's place are the frame's.
int FramePixels(int k) {
    // This grabs the whole place, not the picture, so column 0 of the image is the place's left
    // edge: x 508 for slot 37. Rows in the window text colour are counted, from 0 up to the
    // place's height of 48.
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
    // The log must not outlive the test's interest in the widget: it records from here until it is
    // destroyed, when Qt drops the filter by itself.
    explicit PaintLog(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The regions are united, so several small paints end up in one region whose bounding
        // rectangle covers them all. Returning false below lets the widget paint as usual.
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// The name is taken at its full length, zero bytes included, and does not stop at the first zero.
// An expected name has to be padded to the same length.
QByteArray NameOf(int slot) {
    return QByteArray(reinterpret_cast<const char*>(LevelNames[slot]), NameBytes);
}

// The tooltip over slot K's picture, as its reader sees it: plain text.
QString ToolTipOver(int k) {
    // The help event is sent directly, so no hovering time has to pass before the tooltip is
    // there.
    const QPoint at = Picture(k).center();
    QHelpEvent event(QEvent::ToolTip, at, Area()->mapToGlobal(at));
    QApplication::sendEvent(Area(), &event);
    QTextDocument shown;
    // The tooltip's text goes through an HTML reader as it would on the screen. A level name such
    // as "<b>x</b>" survives this only if the overview escaped it; otherwise the tags would vanish
    // from the plain text. An invisible tooltip gives an empty string.
    shown.setHtml(QToolTip::text());
    return QToolTip::isVisible() ? shown.toPlainText() : QString();
}

// Its first line: the level's number and name.
QString ToolTipHeading(int k) {
    // The first line ends before the counts, so tests of the name do not depend on which cells are
    // set.
    return ToolTipOver(k).section(u'\n', 0, 0);
}

// Sets a code field as a user types into it.
void TypeCode(QSpinBox* box, int code) {
    // Selecting the old number first makes the typed digits replace it. Without that, typing 5
    // into a field would add the digit to what is there.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::number(code));
}

// The whole text of the box that refuses an insertion when slot 99 is in use, since moving every
// later level up by one would push that one out.
const QString Full99 =
    QStringLiteral("Уровень 99 не пуст: вставка сдвинула бы его за последний слот");

// A level of zeros as the editor copies it, with its first brick written as NUMBER,
// at line 6 column 10.
QString FirstBrick(const QByteArray& number) {
    // The searched text ends with the first brick's 0, so its last character, at + size - 1, is
    // the one replaced. It has to match the JSON writer's spacing exactly. The row is indented by
    // 8 spaces, its bracket is column 9 and the number starts at column 10, which is the place the
    // refusal texts name.
    QByteArray json = LevelsToJson({LevelRecord{}});
    const QByteArray bricks = "\"bricks\": [\n        [0";
    const qsizetype at = json.indexOf(bricks);
    return QString::fromUtf8(json.replace(at + bricks.size() - 1, 1, number));
}

} // namespace

// Each test runs against a freshly started editor and reaches the windows through the global Form
// pointers. A function whose name ends in _data supplies the rows of the test it is named after,
// and init and cleanup run round each row, not once for the whole test.
class TestOverview : public QObject {
    Q_OBJECT
private slots:
    // The tests count on this state: no overview yet, an empty undo history, and the built-in
    // level in slot 0 with three bricks, three bonuses and three enemies.
    void init() {
        StartEditor();
        scratch = std::make_unique<ScratchDir>();
    }
    void cleanup() { scratch.reset(); }

    // The overview is created on first use and then kept: closing it hides it, and the button
    // brings the same object back. Other code may therefore hold on to Form4 once it is set.
    void opensOnFirstUseAndHidesOnClose() {
        QVERIFY(!Form4);
        QCOMPARE(Form1->levelsButton->text(), QStringLiteral("Уровни…"));
        QCOMPARE(Form1->levelsButton->geometry(), QRect(432, 232, 97, 25));
        QTest::keyClick(Form1, Qt::Key_L, Qt::ControlModifier);
        QVERIFY(Form4);
        QVERIFY(QTest::qWaitForWindowExposed(Form4));
        QCOMPARE(Form4->windowTitle(), QStringLiteral("Уровни"));
        QCOMPARE(Form4->font().family(), QStringLiteral("MS Sans Serif"));
        // All hundred places show without scrolling on a screen that allows it.
        QCOMPARE(Form4->levelsScrollArea->viewport()->size(), QSize(728, 488));
        // Ten places of 72 x 48 each way with a margin of 4 on either side: 4 + 720 + 4 = 728 and
        // 4 + 480 + 4 = 488. The viewport has the same size, so there is nothing to scroll.
        QCOMPARE(Area()->size(), QSize(728, 488));
        TForm4* const first = Form4;
        Form4->close();
        QVERIFY(!Form4->isVisible());
        QVERIFY(Form1->isVisible());
        OpenOverview();
        QCOMPARE(Form4, first);
        // A small window scrolls to the last row.
        Form4->resize(300, 200);
        QTRY_VERIFY(Form4->levelsScrollArea->verticalScrollBar()->isVisible());
        QScrollBar* bar = Form4->levelsScrollArea->verticalScrollBar();
        bar->setValue(bar->maximum());
        // With the bar at its maximum, the line just below the area's last row must meet the
        // viewport's lower edge. A wrong scroll range would leave a gap or cut off the last
        // places.
        QCOMPARE(Area()->mapTo(Form4->levelsScrollArea->viewport(), QPoint(0, 488)).y(),
                 Form4->levelsScrollArea->viewport()->height());
    }

    // Each picture is the slot's bricks, one 4 x 2 block per brick in the
    // colour of the centre of its picture in the brick sheet.
    void thumbnailPixels() {
        OpenOverview();
        EnterLevelNumber(37);
        // Codes 0 to 8 over and over, one 255 in the last brick.
        const int last = BrickBytes - 1;
        // The codes cover the three kinds of colour: 0 for an empty cell, 1 to 6 with a picture in
        // the sheet, and 7, 8 and 255 without one. Brick 10, for example, gets 10 % 9 = 1.
        auto codeOf = [&](int brick) { return brick == last ? 255 : brick % 9; };
        // GridCellByte takes the column first and the table's item takes the row first. The
        // mapping puts each code at its brick's index in the record, whatever order the grid shows
        // them in.
        for (int c = 0; c < GridColumns; ++c) {
            for (int r = 0; r < GridRows; ++r)
                Form1->StringGrid1->item(r, c)->setText(
                    QString::number(codeOf(GridCellByte(c, r))));
        }
        Click(Form1->Button1);
        auto colour = [&](int code) -> QRgb {
            // An empty cell shows the window's background, a pictured code its centre colour, and
            // any other code the same light grey, so that unknown bricks are still seen.
            if (code == 0)
                return Area()->palette().color(QPalette::Window).rgb();
            // The grabbed image reads back with alpha 255, so the sheet's colour gets the same
            // alpha before they are compared.
            if (code <= 6)
                return PictureCentre(code) | 0xff000000;
            return qRgb(0xc0, 0xc0, 0xc0);
        };
        // If two codes shared a colour, the pixel comparison below could pass with the bricks in
        // the wrong places.
        QVERIFY(colour(1) != colour(2));
        const QImage shown = AreaPixels(Picture(37));
        const int columns = LayoutOf(BricksLayer)->columns;
        for (int brick = 0; brick < BrickBytes; ++brick) {
            const int code = codeOf(brick);
            for (int y = 0; y < 2; ++y) {
                for (int x = 0; x < 4; ++x) {
                    // With 16 bricks to a row, brick 37 is column 5 of row 2 and covers x 20 to 23
                    // and y 4 to 5 of the picture. Each of its 8 pixels is checked.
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
        // The current slot's frame, black, white and black rings that no
        // brick colour can be taken for, all the way round; a plain border
        // round the others; an all-zero slot's border faded towards the
        // background.
        const QImage area = AreaPixels(Area()->rect());
        const QRgb background = colour(0);
        const QRect current = Picture(37);
        const QRgb rings[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 0)};
        // Ring D runs D pixels outside the picture: 1 is black, 2 white and 3 black. Two corners
        // and the middles of two sides are sampled on each, so a frame drawn on one side alone
        // would fail.
        for (int d = 1; d <= 3; ++d) {
            const QRect ring = current.adjusted(-d, -d, d, d);
            for (const QPoint at :
                 {ring.topLeft(), ring.bottomRight(), QPoint(ring.center().x(), ring.top()),
                  QPoint(ring.left(), ring.center().y())})
                QCOMPARE(area.pixel(at), rings[d - 1]);
        }
        // This holds the frame apart from the bricks: no code may be drawn in pure black or pure
        // white, or the current slot could not be told by its frame.
        for (int code = 1; code < 256; ++code) {
            QVERIFY(colour(code) != rings[0]);
            QVERIFY(colour(code) != rings[1]);
        }
        // Slot 0 is not current, so its border is one pixel wide and the second pixel out is
        // background again.
        QCOMPARE(area.pixel(Picture(0).topLeft() - QPoint(2, 2)), background);
        const QRgb used = area.pixel(Picture(0).topLeft() - QPoint(1, 1));
        const QRgb empty = area.pixel(Picture(50).topLeft() - QPoint(1, 1));
        QVERIFY(used != background && empty != background && used != empty);
        // Slot 0 holds the built-in level and slot 50 is empty. Both borders are visible, but in
        // grey value the empty slot's must lie closer to the background.
        QVERIFY(qAbs(qGray(empty) - qGray(background)) < qAbs(qGray(used) - qGray(background)));
    }

    // A click picks the slot as the main window's field and button would; a
    // double click also shows its bricks in the picture view.
    void pick() {
        // The single click must change the level and the main window's field without opening the
        // picture view; that is left to the double click.
        OpenOverview();
        QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, Picture(37).center());
        QCOMPARE(CurrentLevel, 37);
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("37"));
        QVERIFY(!Form3->isVisible());
        // The slot's number is a part of its place.
        QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier,
                          Picture(45).bottomLeft() + QPoint(30, 8));
        // Slot 45's picture ends at y 231 and its place at y 243. The click was at y 239, below
        // the picture but still inside the place.
        QCOMPARE(CurrentLevel, 45);
        // Between the places nothing is picked.
        QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QCOMPARE(CurrentLevel, 45);

        // The brick is set directly in the store, before the double click, so that the view has
        // something recognisable in its top left cell.
        Bricks[12][0] = 5;
        QTest::mouseDClick(Area(), Qt::LeftButton, Qt::NoModifier, Picture(12).center());
        QCOMPARE(CurrentLevel, 12);
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("12"));
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        QCOMPARE(ViewMode, int(BricksLayer));
        QVERIFY(Form3->ShowsLayer());
        const QImage brick5 = SheetPicture(BricksLayer, 5);
        // Brick 0 is drawn at the view's top left corner in the sheet picture's size, so the
        // rectangle of the sheet picture also cuts it out of the window.
        const QImage view = Form3->grab(brick5.rect()).toImage();
        const QPoint centre(brick5.width() / 2, brick5.height() / 2);
        QCOMPARE(view.convertToFormat(QImage::Format_RGB32).pixel(centre),
                 brick5.convertToFormat(QImage::Format_RGB32).pixel(centre));
    }

    // Escape while the button is held drops the press or drag: the release
    // then moves, copies and picks nothing.
    void escapeDropsTheDrag_data() {
        // The target decides what the release would have done without Escape: move to 4, copy to
        // 50, or, on slot 1 itself, count as a click that picks the slot.
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("keys");
        QTest::newRow("a move") << 4 << int(Qt::NoModifier);
        QTest::newRow("a copy") << 50 << int(Qt::ControlModifier);
        QTest::newRow("a press on its own slot") << 1 << int(Qt::NoModifier);
    }
    void escapeDropsTheDrag() {
        QFETCH(int, to);
        QFETCH(int, keys);
        // Every level of this file can be told from the others, so a move or copy that slipped
        // through would change the store's bytes.
        const QString file = scratch->path(QStringLiteral("set.skd"));
        WriteFile(file, DistinctStore());
        ChooseFile([] { Click(Form1->openButton); }, file);
        // Slot 7 is neither the start nor a target of any row, so a pick that slipped through
        // would show in CurrentLevel.
        EnterLevelNumber(7);
        OpenOverview();
        Form4->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form4));
        const QByteArray before = Store();
        const int steps = LevelCommands::Instance().document.History().count();
        const QPoint start = Picture(1).center();
        const QPoint end = Picture(to).center();
        QTest::mousePress(Area(), Qt::LeftButton, Qt::NoModifier, start);
        // On its own slot the pointer does not move before Escape, so the press never becomes a
        // drag. This tests that a plain press is dropped as well.
        if (to != 1) {
            QTest::mouseMove(Area(), start + QPoint(QApplication::startDragDistance() + 1, 0));
            QTest::mouseMove(Area(), end);
        }
        // The key goes to the widget that has the focus, as a real one would; the window itself
        // stands in when nothing has it.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : Form4;
        QTest::keyClick(focus, Qt::Key_Escape);
        // The button is still down here, so this move would start the drag anew if Escape had left
        // the press remembered.
        QTest::mouseMove(Area(), end);
        QTest::mouseRelease(Area(), Qt::LeftButton, Qt::KeyboardModifiers(keys), end);
        QCOMPARE(Store(), before);
        QCOMPARE(LevelCommands::Instance().document.History().count(), steps);
        QCOMPARE(CurrentLevel, 7);
        // Escape is used up by the drag and must not close the overview as well.
        QVERIFY(Form4->isVisible());
        // The next drag is whole again.
        Drag(1, 4);
        // The cancelled drag may leave nothing behind that blocks the next one: the same gesture
        // without Escape gives exactly one step.
        QCOMPARE(LevelCommands::Instance().document.History().count(), steps + 1);
    }

    // A tooltip per slot: its number and name, then its counts of bricks,
    // bonuses and enemies that are not 0, as plain text.
    void tooltips() {
        OpenOverview();
        QCOMPARE(ToolTipOver(0),
                 QStringLiteral("Уровень 0 «a level»\nкирпичей: 3, бонусов: 3, врагов: 3"));
        QCOMPARE(ToolTipOver(42), QStringLiteral("Уровень 42\nкирпичей: 0, бонусов: 0, врагов: 0"));
        // The cells are written directly to the store and the tooltip is asked for right after, so
        // it has to count when it is shown. The values 9, 1 and 2 each count as one: set cells are
        // counted, not added up. Indexes 3 and 63 show that cells anywhere in a layer count.
        Bricks[5][17] = 9;
        Bonuses[5][3] = 1;
        Enemies[5][63] = 2;
        QCOMPARE(ToolTipOver(5), QStringLiteral("Уровень 5\nкирпичей: 1, бонусов: 1, врагов: 1"));
        // The tooltip belongs to the whole application and would otherwise stay up into the next
        // test.
        QToolTip::hideText();
    }

    // The keys move a frame from the current level (37) on, drawn only while
    // the area has the focus; Return and Space pick the framed level.
    void keys_data() {
        // FRAMED and CURRENT differ as long as no picking key is pressed. From 37, Left gives 36
        // and Up takes off a row of ten, 26, while the current level stays 37. At either end a key
        // that would leave the hundred slots changes nothing.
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
        // The level is set before the overview opens, because the frame starts from the level that
        // is current.
        EnterLevelNumber(37);
        OpenOverview();
        Form4->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form4));
        // Opening the window must give the thumbnails the focus, so that the keys work without a
        // click first.
        QCOMPARE(QApplication::focusWidget(), Area());
        TypeKeys(keys.split(u' '));
        QCOMPARE(Form4->levelsPaintBox->FocusSlot(), framed);
        QCOMPARE(CurrentLevel, current);
        QCOMPARE(Form1->Edit1->text(), QString::number(current));
        // Moving the frame and picking a level are no edits, so the undo history stays at its
        // start.
        QCOMPARE(LevelCommands::Instance().document.History().index(), 0);

        // The frame: a line down the left of the whole place, while the area
        // has the focus.
        QCOMPARE(FramePixels(framed) > 24, true);
        // The next slot has no frame line of its own. The remainder takes slot 99 on to slot 0,
        // which keeps the index within the store.
        QCOMPARE(FramePixels((framed + 1) % LevelSlots), 0);
        // Activating the main window takes the focus from the thumbnails, and the line has to
        // disappear with it.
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
        // A slot counts as empty only if nothing in it is set. One parameter is enough for the
        // counts to be read out, even though all three are 0.
        QTest::newRow("a parameter only")
            << QByteArray() << 0 << 0 << 0 << 1 << "уровень 7: кирпичей 0, бонусов 0, врагов 0";
        QTest::newRow("cells, no name")
            << QByteArray() << 40 << 3 << 2 << 0 << "уровень 7: кирпичей 40, бонусов 3, врагов 2";
        QTest::newRow("a Russian name") << QByteArray("Уровень") << 1 << 0 << 0 << 0
                                        << "уровень 7: «Уровень», кирпичей 1, бонусов 0, врагов 0";
        // The name fills its field to the last byte, so no zero ends it and the reader has to stop
        // at the field's length.
        QTest::newRow("a name of all 16 bytes")
            << QByteArray("abcdefghijklmnop") << 0 << 0 << 0 << 0
            << "уровень 7: «abcdefghijklmnop», кирпичей 0, бонусов 0, врагов 0";
        QTest::newRow("a name as it was typed")
            << QByteArray("<b>x</b>") << 0 << 64 << 64 << 0
            << "уровень 7: «<b>x</b>», кирпичей 0, бонусов 64, врагов 64";
        // The literal is split because "b" is a hexadecimal digit and would otherwise become part
        // of the \xff escape. The stray byte is heard as one replacement character, and the
        // letters round it stay.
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
        // Only the given bytes are copied; the rest of the field keeps its zeros from the fresh
        // start, and these end the shorter names.
        std::copy(name.begin(), name.end(), LevelNames[slot]);
        std::fill_n(Bricks[slot], bricks, 5);
        std::fill_n(Bonuses[slot], bonuses, 1);
        std::fill_n(Enemies[slot], enemies, 2);
        // The last of the 16 parameters is used, so a check for an empty slot that stops early
        // would be noticed.
        Params[slot][15] = std::uint8_t(parameter);
        // The current slot differs from the one read out, so the selected state can be tested both
        // ways.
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
        // The list has to find a child's index as well as the child of an index, since assistive
        // tools go both ways.
        QCOMPARE(list->indexOfChild(item), slot);
    }

    // A small window scrolls the framed place into sight.
    void framedPlaceInSight() {
        OpenOverview();
        Form4->resize(300, 200);
        QTRY_VERIFY(Form4->levelsScrollArea->verticalScrollBar()->isVisible());
        // Slot 99 is the far corner: its place starts at 652,436, so the small window has to
        // scroll both across and down.
        TypeKeys({QStringLiteral("End")});
        const QRect place(4 + 72 * 9, 4 + 48 * 9, 72, 48);
        // The place is mapped after the key, so the rectangle tells where the scrolling has
        // brought it. The whole place has to be inside, with its number and focus frame, not just
        // the picture.
        const QRect shown(Area()->mapTo(Form4->levelsScrollArea->viewport(), place.topLeft()),
                          place.size());
        QVERIFY(Form4->levelsScrollArea->viewport()->rect().contains(shown));
    }

    // One step each, CurrentLevel (4) kept, the slots' unsaved state following;
    // undo and redo bring every slot back and again.
    void reorderAndCopy_data() {
        // A layout lists "slot:level" for the slots in use, and a slot left out is empty. In "0:0
        // 1:2 2:3 3:4 4:1", level 1 was dropped on slot 4 and levels 2 to 4 each moved up one slot
        // to close the gap. The step's text names the first and last slot that the operation
        // spans.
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
        // A move shifts the empty slots in between as well: levels 3, 4 and 5 go to slots 2, 3 and
        // 4, and level 2 lands on 50. Levels 98 and 99 lie outside the range and stay.
        QTest::newRow("drag into the empty slots") << ""
                                                   << "drag 2 50"
                                                   << "0:0 1:1 2:3 3:4 4:5 50:2 98:98 99:99"
                                                   << "перемещение уровня, уровни 2–50";
        // A move that changes nothing leaves no step, so the user never has to undo an operation
        // without effect.
        QTest::newRow("drag onto itself") << ""
                                          << "drag 3 3" << DistinctLayout << "";
        QTest::newRow("drag off the places") << ""
                                             << "drag 3 -1" << DistinctLayout << "";
        QTest::newRow("ctrl-drag to an empty slot") << ""
                                                    << "ctrl-drag 2 50"
                                                    << "0:0 1:1 2:2 3:3 4:4 5:5 50:2 98:98 99:99"
                                                    << "копирование уровня, уровень 50";
        // A copy overwrites its target and shifts nothing, unlike a move; the level that was in
        // slot 1 is gone until undo.
        QTest::newRow("ctrl-drag over a level") << ""
                                                << "ctrl-drag 98 1"
                                                << "0:0 1:98 2:2 3:3 4:4 5:5 98:98 99:99"
                                                << "копирование уровня, уровень 1";
        QTest::newRow("copy, paste") << "menu 3 Копировать"
                                     << "menu 60 Вставить"
                                     << "0:0 1:1 2:2 3:3 4:4 5:5 60:3 98:98 99:99"
                                     << "вставка уровня, уровень 60";
        // The clipboard holds the level's contents and not its slot number, so clearing slot 3
        // after the copy does not empty what is pasted.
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
        // Deleting closes the gap, where clearing leaves an empty slot: 98 goes to 97, 99 goes to
        // 98, and slot 99 ends up empty.
        QTest::newRow("delete") << ""
                                << "menu 2 Удалить уровень"
                                << "0:0 1:1 2:3 3:4 4:5 97:98 98:99"
                                << "удаление уровня, уровни 2–99";
        QTest::newRow("delete the last") << ""
                                         << "menu 99 Удалить уровень"
                                         << "0:0 1:1 2:2 3:3 4:4 5:5 98:98"
                                         << "удаление уровня, уровень 99";
        // The setup frees slot 99 first. Inserting at 2 then moves every later level down one
        // slot, 98 into 99, and leaves slot 2 empty.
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
        // A row is ten slots, so level 4 goes to 14. It is a move and not a swap: level 5 slides
        // into slot 4 and the empty slots behind it follow.
        QTest::newRow("Alt+Down, a row down") << ""
                                              << "keys Alt+Down"
                                              << "0:0 1:1 2:2 3:3 4:5 14:4 98:98 99:99"
                                              << "перемещение уровня, уровни 4–14";
        // A move with the keys does not wrap round: from the first row or the first slot there is
        // nowhere to go, and no step is made.
        QTest::newRow("Alt+Up from the first row") << ""
                                                   << "keys Alt+Up" << DistinctLayout << "";
        QTest::newRow("Alt+Left from the first slot")
            << ""
            << "keys Home Alt+Left" << DistinctLayout << "";
        QTest::newRow("Shift+F10, clear") << ""
                                          << "keymenu Shift+F10 Очистить"
                                          << "0:0 1:1 2:2 3:3 5:5 98:98 99:99"
                                          << "очистка уровня, уровень 4";
        // The menu opened by key belongs to the framed slot, 5 after Right, and not to the current
        // level 4.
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
        // The layout is checked before anything is done, so a failure to load shows here and not
        // as a wrong result of the operation.
        QCOMPARE(StoreLayout(), QString::fromLatin1(DistinctLayout));
        // CurrentLevel is a slot number and not tied to a level: it stays 4 even when the level
        // that was there has moved away.
        EnterLevelNumber(4);
        OpenOverview();

        QCOMPARE(RunScript(setup), QString());
        const QString before = StoreLayout();
        // The setup makes steps and unsaved slots of its own, so the state to which undo must
        // return is taken after it.
        const std::vector<int> unsavedBefore = LevelCommands::Instance().document.UnsavedSlots();
        LevelHistory& history = LevelCommands::Instance().document.History();
        const int steps = history.index();

        QCOMPARE(RunScript(operation), QString());
        QCOMPARE(StoreLayout(), layout);
        QCOMPARE(CurrentLevel, 4);
        // A slot is unsaved exactly when its bytes differ from the opened file. A shift over empty
        // slots marks none of them, since an empty slot replaced by another is still the same.
        QCOMPARE(LevelCommands::Instance().document.UnsavedSlots(), ChangedSinceOpen());
        // Rows without a step end here; an undo would take back a step of the setup, or nothing.
        if (step.isEmpty()) {
            QCOMPARE(history.index(), steps);
            return;
        }
        QCOMPARE(history.index(), steps + 1);
        QCOMPARE(history.undoText(), step);

        // One undo must restore all slots of the range together, and the redo must give the same
        // layout and the same unsaved slots as the operation did.
        LevelCommands::Instance().document.Undo();
        QCOMPARE(StoreLayout(), before);
        QCOMPARE(LevelCommands::Instance().document.UnsavedSlots(), unsavedBefore);
        QCOMPARE(CurrentLevel, 4);
        LevelCommands::Instance().document.Redo();
        QCOMPARE(StoreLayout(), layout);
        QCOMPARE(LevelCommands::Instance().document.UnsavedSlots(), ChangedSinceOpen());
        QCOMPARE(CurrentLevel, 4);
    }

    void insertRefusedWhileLastSlotHoldsALevel() {
        // The lambda is called on the spot and returns the name. Its QFile is destroyed on the way
        // out, which writes and closes the file before OpenLevelFile opens it.
        Form1->OpenLevelFile([] {
            QFile file(QStringLiteral("distinct.skd"));
            file.open(QIODevice::WriteOnly);
            file.write(DistinctStore());
            return file.fileName();
        }());
        OpenOverview();
        const QByteArray before = LevelRecordBytes(0, LevelSlots);
        const int steps = LevelCommands::Instance().document.History().index();
        QString complaint;
        // The box comes up while the menu's item is being clicked, so the click runs inside the
        // helper that waits for the box. The menu's own answer is kept apart in COMPLAINT.
        const QString box = ErrorBoxText(
            [&] { complaint = ChooseFromMenu(2, QStringLiteral("Вставить пустой уровень")); });
        QCOMPARE(complaint, QString());
        QCOMPARE(box, Full99);
        // The refusal has to come before any slot is shifted: the store, the history and the
        // unsaved slots are all as they were.
        QVERIFY(LevelRecordBytes(0, LevelSlots) == before);
        QCOMPARE(LevelCommands::Instance().document.History().index(), steps);
        QVERIFY(LevelCommands::Instance().document.UnsavedSlots().empty());
    }

    void pasteNeedsACopy() {
        // The menu's paste takes the system clipboard, which a test before
        // may have left a level on.
        QApplication::clipboard()->clear();
        OpenOverview();
        const QByteArray before = LevelRecordBytes(0, LevelSlots);
        // Without a level on the clipboard the item is there but cannot be chosen.
        QCOMPARE(ChooseFromMenu(5, QStringLiteral("Вставить")), QStringLiteral("disabled"));
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(LevelRecordBytes(0, LevelSlots) == before);
        QCOMPARE(LevelCommands::Instance().document.History().index(), 0);
    }

    // Ctrl+V of text that is no level: the box says why in Russian, with the
    // line and column, never quoting a long value whole, and fits the
    // screen; nothing changes.
    void pasteRefusals_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("box");
        // The common beginning and the place are kept apart from the reasons, so each row shows
        // what is special about it. PLACE is where FirstBrick puts its number.
        const QString refused = QStringLiteral("Текст в буфере обмена не является уровнем: ");
        const QString brick = QStringLiteral("уровень 0, кирпичи, строка 0, столбец 0: ");
        const QString place = QStringLiteral(" (в тексте: строка 6, столбец 10)");
        // Up to 64 brackets may be open at once; the 65th one is refused, and it stands in column
        // 65.
        QTest::newRow("nested 100 deep")
            << QString(100, u'[')
            << refused + QStringLiteral("строка 1, столбец 65: глубина вложенности больше 64");
        // The text before the null character is 12 characters long, so the character itself is
        // column 13. It is named by its code, as it could not be shown.
        QTest::newRow("null character")
            << QStringLiteral("{\"levels\": [") + QChar(u'\0') + QStringLiteral("]}")
            << refused + QStringLiteral("строка 1, столбец 13: ожидалось значение, а здесь "
                                        "управляющий символ U+0000");
        QTest::newRow("5001 digits")
            << FirstBrick("1" + QByteArray(5000, '0'))
            << refused + brick + QStringLiteral("число из 5001 цифры не входит в 0..255") + place;
        // The Russian word follows the number: 21, like 5001, takes the singular form and 22 in
        // the next row the plural. Numbers this long are told by their count of digits, while 300
        // is quoted.
        QTest::newRow("21 digits")
            << FirstBrick(QByteArray(21, '7'))
            << refused + brick + QStringLiteral("число из 21 цифры не входит в 0..255") + place;
        QTest::newRow("22 digits")
            << FirstBrick(QByteArray(22, '7'))
            << refused + brick + QStringLiteral("число из 22 цифр не входит в 0..255") + place;
        QTest::newRow("300") << FirstBrick("300")
                             << refused + brick + QStringLiteral("300 не входит в 0..255") + place;
        QTest::newRow("a fraction")
            << FirstBrick("2.5")
            << refused + brick + QStringLiteral("2.5 — не целое число") + place;
        QTest::newRow("a word of 5000 letters")
            << QString(5000, u'x')
            << refused + QStringLiteral("строка 1, столбец 1: ожидалось значение, а здесь "
                                        "«xxxxxxxxxxxxxxxxxxxx…»");
        // The key's opening quote is column 2, after the brace. The long key is cut in the box
        // just as a long word is.
        QTest::newRow("a key of 5000 letters")
            << QStringLiteral("{\"") + QString(5000, u'k') + QStringLiteral("\": 1}")
            << refused + QStringLiteral("неизвестный ключ \"kkkkkkkkkkkkkkkkkkkk…\" рядом с "
                                        "\"levels\" (в тексте: строка 1, столбец 2)");
        // The first parameter is replaced by six zeros, so the 16 grow by five to 21.
        QTest::newRow("21 parameters")
            << QString::fromUtf8(LevelsToJson({LevelRecord{}}))
                   .replace(QStringLiteral("\"params\": [0,"),
                            QStringLiteral("\"params\": [0, 0, 0, "
                                           "0, 0, 0,"))
            << refused +
                   QStringLiteral("уровень 0, параметры: 21 число вместо 16 (в тексте: строка 43, "
                                  "столбец 17)");
    }
    void pasteRefusals() {
        QFETCH(QString, text);
        QFETCH(QString, box);
        OpenOverview();
        Form4->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form4));
        const QByteArray before = LevelRecordBytes(0, LevelSlots);
        QGuiApplication::clipboard()->setText(text);
        // Ctrl+V goes to the thumbnails and not through the menu. The helper reports the box's
        // text and whether it fits the screen, which is what the inputs of 5000 characters are
        // for.
        const ShownBox seen =
            ShownErrorBox([] { QTest::keyClick(Area(), Qt::Key_V, Qt::ControlModifier); });
        QCOMPARE(seen.text, box);
        QVERIFY(seen.fits);
        QVERIFY(LevelRecordBytes(0, LevelSlots) == before);
        QCOMPARE(LevelCommands::Instance().document.History().index(), 0);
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
        // Undo needs a step to take back, so the edit is made here, before the overview opens and
        // before the picture to compare with is taken.
        if (command == QLatin1String("undo"))
            QTest::mouseClick(Form3, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        OpenOverview();
        const QImage before = AreaPixels(Picture(slot));
        // Paints still waiting from opening the window are dealt with first. The log is installed
        // after that, and after the grab above, so it starts empty.
        QCoreApplication::processEvents();
        PaintLog log(Area());

        if (command == QLatin1String("click")) {
            QTest::mouseClick(Form3, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        } else if (command == QLatin1String("fill")) {
            Click(Form3->Button11);
        } else if (command == QLatin1String("grid")) {
            Click(Form1->Button1);
        } else {
            LevelCommands::Instance().document.Undo();
        }
        QTRY_VERIFY(!log.painted.isEmpty());
        // The first paint has arrived; this lets any further ones come in before the region is
        // measured, so a second repaint elsewhere is not missed.
        QCoreApplication::processEvents();
        // The allowed region is the slot's place: for slot 23, column 3 of row 2, that is 220,100
        // with a size of 72 x 48.
        const QRect place(4 + 72 * (slot % 10), 4 + 48 * (slot / 10), 72, 48);
        QVERIFY2(place.contains(log.painted.boundingRect()),
                 qPrintable(QStringLiteral("painted %1,%2 %3x%4")
                                .arg(log.painted.boundingRect().x())
                                .arg(log.painted.boundingRect().y())
                                .arg(log.painted.boundingRect().width())
                                .arg(log.painted.boundingRect().height())));
        QVERIFY(log.painted.intersects(Picture(slot)));
        QVERIFY(AreaPixels(Picture(slot)) != before);
        // Pixel 1,1 lies in the 4 x 2 block of brick 0. The expected colour is taken from the
        // store after the command, because the commands leave different codes there, an empty cell
        // among them.
        QCOMPARE(AreaPixels(Picture(slot)).pixel(1, 1),
                 Bricks[slot][0] == 0 ? Area()->palette().color(QPalette::Window).rgb()
                                      : PictureCentre(Bricks[slot][0]));
    }

    // The unsaved mark comes with an edit and goes with its undo.
    void unsavedMarkFollows() {
        OpenOverview();
        // The strip below slot 0's picture, y 40 to 51, down to the end of its place. The number
        // and the unsaved mark are drawn there.
        const QRect number(Picture(0).x() - 4, Picture(0).bottom() + 1, 72, 12);
        const QImage saved = AreaPixels(number);
        Click(Form1->Button9);
        Click(Form3->Button11);
        QVERIFY(LevelCommands::Instance().document.IsUnsaved(0));
        QTRY_VERIFY(AreaPixels(number) != saved);
        LevelCommands::Instance().document.Undo();
        QVERIFY(!LevelCommands::Instance().document.IsUnsaved(0));
        // After the undo the strip must be the same pixel for pixel, so nothing of the mark may
        // remain.
        QTRY_COMPARE(AreaPixels(number), saved);
    }

    // The names of the main window's field, typed into the rename dialog of
    // slot 3's menu; Return stores.
    void renameDialog_data() { AddNameRows(); }
    // The rows are shared with the test of the main window's field, so both fields have to treat
    // typed and pasted names alike. BEFORE and STORED are the name's bytes, SHOWN is the text the
    // field displays.
    void renameDialog() {
        QFETCH(QByteArray, before);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(QByteArray, stored);
        std::copy(before.begin(), before.end(), LevelNames[3]);
        OpenOverview();
        const int steps = LevelCommands::Instance().document.History().count();
        QString title, label, inField;
        QString complaint;
        // The dialog is modal and opens inside the menu click, so the second function answers it
        // while the click is still waiting.
        AnswerDialog([&] { complaint = ChooseFromMenu(3, QStringLiteral("Переименовать…")); },
                     [&](QDialog* dialog) {
                         auto* rename = qobject_cast<TRenameDlg*>(dialog);
                         // Any other dialog is closed at once. Left open, it would keep the test
                         // waiting; this way the comparisons below fail instead.
                         if (!rename) {
                             dialog->reject();
                             return;
                         }
                         title = rename->windowTitle();
                         label = rename->nameLabel->text();
                         EnterName(rename->nameEdit, typed, pasted);
                         // The field's text is read before Return, which closes the dialog.
                         inField = rename->nameEdit->text();
                         QTest::keyClick(rename->nameEdit, Qt::Key_Return);
                     });
        QCOMPARE(complaint, QString());
        QCOMPARE(title, QStringLiteral("Переименовать уровень"));
        QCOMPARE(label, QStringLiteral("Название уровня 3:"));
        QCOMPARE(inField, shown);
        QCOMPARE(NameOf(3), stored);
        // Storing the name the level already has leaves no step in the history.
        if (stored == before) {
            QCOMPARE(LevelCommands::Instance().document.History().count(), steps);
            return;
        }
        QCOMPARE(LevelCommands::Instance().document.History().undoText(),
                 QStringLiteral("название, уровень 3"));
        LevelCommands::Instance().document.Undo();
        QCOMPARE(NameOf(3), before);
    }

    // F2 renames the level the overview frames; Escape drops what was typed.
    void renameKeys() {
        EnterLevelNumber(7);
        OpenOverview();
        QCOMPARE(Form4->renameAction->shortcut(), QKeySequence(Qt::Key_F2));
        // This makes the answer for one dialog: it types NAME and then presses KEY. Both are
        // captured by value, as the answer is called after this function has returned.
        auto type = [](const QString& name, Qt::Key key) {
            return [name, key](QDialog* dialog) {
                auto* rename = qobject_cast<TRenameDlg*>(dialog);
                if (!rename) {
                    dialog->reject();
                    return;
                }
                TypeInto(rename->nameEdit, name);
                QTest::keyClick(rename->nameEdit, key);
            };
        };
        AnswerDialog([] { QTest::keyClick(Area(), Qt::Key_F2); },
                     type(QStringLiteral("Лёд"), Qt::Key_Return));
        QCOMPARE(NameOf(7), Utf8Name(QStringLiteral("Лёд")));
        AnswerDialog([] { QTest::keyClick(Area(), Qt::Key_F2); },
                     type(QStringLiteral("dropped"), Qt::Key_Escape));
        QCOMPARE(NameOf(7), Utf8Name(QStringLiteral("Лёд")));
        // Two dialogs were opened but just one name was stored, so the one dropped with Escape
        // must leave no step.
        QCOMPARE(LevelCommands::Instance().document.History().count(), 1);
    }

    // Under the picture the name is cut to its place; the tooltip holds it
    // whole, as plain text.
    void nameUnderThumbnail() {
        OpenOverview();
        // The label's strip starts at the place's left edge, 4 pixels before the picture, and has
        // the place's full width of 72.
        const QRect label(Picture(12).x() - 4, Picture(12).bottom() + 2, 72, 10);
        const QImage unnamed = AreaPixels(label);
        QCOMPARE(ToolTipHeading(12), QStringLiteral("Уровень 12"));
        // Sixteen wide letters fill the name's 16 bytes and are far too long for the place, so the
        // drawing has to cut them. The name is set by the command, which also has to cause the
        // repaint.
        LevelCommands::Instance().entries.RenameLevel(12, QStringLiteral("WWWWWWWWWWWWWWWW"));
        QTRY_VERIFY(AreaPixels(label) != unnamed);
        QCOMPARE(ToolTipHeading(12), QStringLiteral("Уровень 12 «WWWWWWWWWWWWWWWW»"));
        // Nothing of the name runs into the next place.
        const QImage named = AreaPixels(label);
        const QRgb background = Area()->palette().color(QPalette::Window).rgb();
        // The last two columns of the place must stay background, which also shows that the cut
        // name keeps a gap to its neighbour.
        for (int y = 0; y < named.height(); ++y) {
            for (int x = named.width() - 2; x < named.width(); ++x)
                QCOMPARE(named.pixel(x, y), background);
        }
        LevelCommands::Instance().entries.RenameLevel(12, QStringLiteral("<b>x</b>"));
        QCOMPARE(ToolTipHeading(12), QStringLiteral("Уровень 12 «<b>x</b>»"));
        // The count is given because the zero in the middle would end a string copy. A name with a
        // byte after a zero cannot be shown as text without losing it, so the tooltip lists all 16
        // bytes.
        std::copy_n("ab\0c", 4, LevelNames[13]);
        QCOMPARE(ToolTipHeading(13),
                 QStringLiteral("Уровень 13 (байты) 97 98 0 99 0 0 0 0 0 0 0 0 0 0 0 0"));
    }

    // "Заменить…" from slot SLOT's menu: LAYER's FROM into TO in that slot or
    // in all, one step named with the count, the note telling it.
    void replaceCode_data() {
        // CELLS and LEVELS are the numbers the note must tell. STEP is empty where nothing changes
        // and so no step may be made.
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("all");
        QTest::addColumn<int>("cells");
        QTest::addColumn<int>("levels");
        QTest::addColumn<QString>("step");
        QTest::newRow("bricks in one level") << int(BricksLayer) << 2 << 5 << 5 << false << 3 << 1
                                             << "замена кирпичей 2 → 5 (клеток: 3), уровень 5";
        // Slot 0's built-in level has one brick 2 and slot 5 has three, which makes 4 cells in 2
        // levels. The step names the span from the first to the last changed slot, 0–5, not the
        // whole store.
        QTest::newRow("bricks in all levels") << int(BricksLayer) << 2 << 5 << 5 << true << 4 << 2
                                              << "замена кирпичей 2 → 5 (клеток: 4), уровни 0–5";
        // Slot 40 merely supplies the menu: with all levels chosen, the three bonuses of slot 0
        // and the two of slot 7 are replaced.
        QTest::newRow("bonuses off in all levels")
            << int(BonusesLayer) << 1 << 0 << 40 << true << 5 << 2
            << "замена бонусов 1 → 0 (клеток: 5), уровни 0–7";
        QTest::newRow("an enemy without a picture")
            << int(EnemiesLayer) << 8 << 1 << 0 << false << 1 << 1
            << "замена врагов 8 → 1 (клеток: 1), уровень 0";
        // Code 0 is replaced like any other, so an empty slot turns into a level with all its 256
        // bricks set.
        QTest::newRow("an empty level's zeros")
            << int(BricksLayer) << 0 << 3 << 9 << false << 256 << 1
            << "замена кирпичей 0 → 3 (клеток: 256), уровень 9";
        QTest::newRow("no cell holds it")
            << int(BricksLayer) << 6 << 1 << 5 << true << 0 << 0 << "";
        QTest::newRow("the same code") << int(BricksLayer) << 2 << 2 << 5 << true << 0 << 0 << "";
        QTest::newRow("another level's code")
            << int(BricksLayer) << 2 << 5 << 9 << false << 0 << 0 << "";
    }
    void replaceCode() {
        QFETCH(int, layer);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, slot);
        QFETCH(bool, all);
        QFETCH(int, cells);
        QFETCH(int, levels);
        QFETCH(QString, step);
        // The built-in level (bricks 1 2 3, bonuses 1 1 1, enemies 7 8 9) and two more.
        std::fill_n(&Bricks[5][10], 3, 2);
        std::fill_n(&Bonuses[7][60], 2, 1);
        // The cells above are written past the commands, so the reset follows them; the history
        // checked at the end then holds nothing but the replacement.
        LevelCommands::Instance().Reset();
        OpenOverview();
        const QByteArray before = Store();
        QString complaint;
        // The two helpers are nested because one menu click brings up both boxes: first the
        // dialog, which is answered inside, then the note with the result.
        const QString note = NoteBoxText([&] {
            AnswerDialog([&] { complaint = ChooseFromMenu(slot, QStringLiteral("Заменить…")); },
                         [&](QDialog* dialog) {
                             auto* replace = qobject_cast<TReplaceDlg*>(dialog);
                             if (!replace) {
                                 dialog->reject();
                                 return;
                             }
                             replace->layerBox->setFocus();
                             // The box is moved down once for each layer after the bricks, so it
                             // has to start on the bricks and list the layers in the order of
                             // their numbers.
                             for (int k = BricksLayer; k < layer; ++k)
                                 QTest::keyClick(replace->layerBox, Qt::Key_Down);
                             TypeCode(replace->fromCodeBox, from);
                             TypeCode(replace->toCodeBox, to);
                             QRadioButton* scope =
                                 all ? replace->allLevelsButton : replace->thisLevelButton;
                             scope->setFocus();
                             QTest::keyClick(scope, Qt::Key_Space);
                             Click(replace->okButton);
                         });
        });
        QCOMPARE(complaint, QString());
        QCOMPARE(note,
                 cells == 0
                     ? QStringLiteral("Ни одна клетка не изменилась.")
                     : QStringLiteral("Заменено клеток: %1, уровней: %2.").arg(cells).arg(levels));
        // Every cell of the layer in the slots that held FROM holds TO; nothing else changed.
        QByteArray expected = before;
        // The expected store is worked out byte by byte from the state before. A cell lies at its
        // slot's record, plus the layer's offset in the record, plus the cell's index. Comparing
        // whole stores also catches changes in other layers, names or slots.
        const CellLayout* layout = LayoutOf(layer);
        for (int s = all ? 0 : slot; s <= (all ? LevelSlots - 1 : slot); ++s) {
            for (int i = 0; i < layout->CellCount(); ++i) {
                const int at = s * LevelRecordSize + layout->recordOffset + i;
                if (expected[at] == char(from))
                    expected[at] = char(to);
            }
        }
        QVERIFY(Store() == expected);
        LevelHistory& history = LevelCommands::Instance().document.History();
        if (step.isEmpty()) {
            QCOMPARE(history.count(), 0);
            return;
        }
        QCOMPARE(history.count(), 1);
        QCOMPARE(history.undoText(), step);
        // A replacement over several levels is a single step, so one undo brings all of them back.
        LevelCommands::Instance().document.Undo();
        QVERIFY(Store() == before);
    }

    // The set, slot 0 to the last one used, as the overview draws it.
    void sheetPicture() {
        OpenOverview();
        const QString path = scratch->path(QStringLiteral("set"));
        ChooseFile(
            [] {
                QCOMPARE(ChooseFromMenu(0, QStringLiteral("Сохранить картинку всех уровней…")),
                         QString());
            },
            path);
        // Slot 0 alone is in use, so the sheet is one place with its margins: 4 + 72 + 4 = 80 by 4
        // + 48 + 4 = 56. The name was given without a suffix and gets ".png".
        QCOMPARE(QImage(path + QStringLiteral(".png")).size(), QSize(80, 56));
        // This makes slot 12 the last one used, so the next sheet must reach into a second row.
        Bricks[12][17] = 4;
        ChooseFile(
            [] {
                QCOMPARE(ChooseFromMenu(0, QStringLiteral("Сохранить картинку всех уровней…")),
                         QString());
            },
            path + QStringLiteral("2.png"));
        // A name that already ends in ".png" is kept as it is.
        QVERIFY(!QFile::exists(path + QStringLiteral("2.png.png")));
        const QImage sheet(path + QStringLiteral("2.png"));
        // Slots 0 to 12 need the full ten columns and two rows: 728 wide and 4 + 96 + 4 = 104
        // high. The empty slots between 0 and 12 keep their places, so Picture finds slot 12 in
        // the sheet as it does in the window.
        QCOMPARE(sheet.size(), QSize(728, 104));
        // Brick 17 is row 1, column 1 of slot 12's picture.
        QCOMPARE(sheet.pixel(Picture(12).topLeft() + QPoint(4 + 1, 2 + 1)),
                 PictureCentre(4) | 0xff000000);
        QCOMPARE(sheet.pixel(Picture(0).topLeft() + QPoint(1, 1)), PictureCentre(1) | 0xff000000);
    }

private:
    // Created in init and released in cleanup, so each test row has a directory of its own.
    std::unique_ptr<ScratchDir> scratch;
};

EDITOR_TEST_MAIN(TestOverview)
#include "tst_overview.moc"
