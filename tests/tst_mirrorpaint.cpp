// Mirror painting through the real picture view: the toggle and its key, the
// line and the axes, and every tool changing a cell's mirror images in the
// same layer as one undo step.
#include "TestSupport.h"

#include "CellLayout.h"
#include "CellMirror.h"
#include "Commands.h"
#include "LevelStore.h"
#include "tools/PaintTools.h"
#include "tools/Tool.h"
#include "view/Palette.h"
#include "windows/Unit3.h"

#include <QAccessible>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <cstring>

// Marks cells of one level, paints with a tool through real mouse and key events while mirroring
// is on, and compares the whole level store with the bytes expected. The expected store is a copy
// with the changed cells written in by Mark, so a stray write in another layer or level also
// fails. History counts and names the undo steps, and ViewPixels gives the drawn picture. Mark and
// ClearLayers write past the view, so a layer's show button is clicked after them and before
// painting. Declaring the enum as a meta-type lets test data columns hold it.
Q_DECLARE_METATYPE(MirrorMode)

namespace {

QToolButton* Toggle() {
    return Form3->findChild<QToolButton*>(QStringLiteral("mirrorButton"));
}

QAbstractButton* ToolButton(const QString& tool) {
    return Form3->findChild<QAbstractButton*>(tool + QStringLiteral("ToolButton"));
}

// The toggle clicked until it shows MODE.
void ChooseMirror(MirrorMode mode) {
    // The modes come round in four clicks: off, ↔, ↕, ↔↕. Three clicks reach the furthest one, ↔↕
    // from off, so the limit of 4 just ends the loop should the toggle not respond.
    for (int i = 0; i < 4 && Form3->Tools()->Mirror() != mode; ++i)
        QTest::mouseClick(Toggle(), Qt::LeftButton);
    QCOMPARE(Form3->Tools()->Mirror(), mode);
}

// The middle of the cell's picture, in Form3's own coordinates, so rounding at a cell's edge
// cannot pick its neighbour.
QPoint Centre(int layer, int cell) {
    const CellLayout* layout = LayoutOf(layer);
    return {layout->CellX(cell) + layout->pictureWidth / 2,
            layout->CellY(cell) + layout->pictureHeight / 2};
}

// CELLS must not be empty, as first and last need an element. With one cell there is no move, just
// a press and a release on it.
void Drag(int layer, const QList<int>& cells, Qt::KeyboardModifiers keys = {}) {
    QTest::mousePress(Form3, Qt::LeftButton, keys, Centre(layer, cells.first()));
    for (int i = 1; i < cells.size(); ++i)
        QTest::mouseMove(Form3, Centre(layer, cells[i]));
    QTest::mouseRelease(Form3, Qt::LeftButton, keys, Centre(layer, cells.last()));
}

// Sent to whatever has the focus, as a keyboard would, and not to Form3, so tests set the focus
// first where it matters.
void Press(int key) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key(key));
}

// "cell=code cell=code …" written into LAYER of SLOT, or into BYTES (the
// store as Store() has it).
void Mark(int slot, int layer, const QString& marks, QByteArray* bytes = nullptr) {
    // Empty parts are skipped, so an empty string marks nothing and the trailing space left by
    // Column does no harm.
    for (const QString& mark : marks.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList pair = mark.split(u'=');
        const int cell = pair[0].toInt();
        const auto code = std::uint8_t(pair[1].toInt());
        // The store is the records end to end: slot 4 starts at 4 * 416 = 1664, and the layer's
        // offset and the cell are added to that.
        if (bytes)
            (*bytes)[slot * LevelRecordSize + LayerRecordOffset(layer) + cell] = char(code);
        else
            LayoutOf(layer)->SlotCells(slot)[cell] = code;
    }
}

// Every cell of every layer of the slot 0, the name and parameters kept.
void ClearLayers(int slot) {
    for (const int layer : {BricksLayer, BonusesLayer, EnemiesLayer})
        std::memset(LayoutOf(layer)->SlotCells(slot), 0, std::size_t(LayoutOf(layer)->CellCount()));
}

// CODE in every cell of COLUMN of an 8 x 8 layer, as "cell=code" marks.
QString Column(int column, int code) {
    // Goes row by row down the column: Column(3, 2) gives 3=2 11=2 and so on to 59=2. The space
    // after each mark lets several columns be joined with +.
    QString marks;
    for (int row = 0; row < 8; ++row)
        marks += QStringLiteral("%1=%2 ").arg(row * 8 + column).arg(code);
    return marks;
}

LevelHistory& History() {
    return LevelCommands::Instance().document.History();
}

// Not the starting level 0, so a tool that wrote to the first slot by mistake would be noticed.
constexpr int Slot = 4;

} // namespace

class TestMirrorPaint : public QObject {
    Q_OBJECT
private slots:
    void init() {
        StartEditor();
        OpenView();
        EnterLevelNumber(Slot);
        ClearLayers(Slot);
    }

    // In the tool panel, over no other control; each click and each M steps
    // the mode on, shown on the button and in the line.
    void toggle() {
        QToolButton* toggle = Toggle();
        QVERIFY(toggle);
        QCOMPARE(toggle->geometry(), QRect(816, 76, 160, 22));
        QCOMPARE(Form3->size(), QSize(1148, 634));
        for (QWidget* child :
             Form3->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (child != toggle && child->isVisible())
                QVERIFY2(!child->geometry().intersects(toggle->geometry()),
                         qPrintable(child->objectName()));
        }
        QCOMPARE(Form3->savePictureButton->nextInFocusChain(), static_cast<QWidget*>(toggle));
        QVERIFY(!toggle->icon().isNull());
        QVERIFY(toggle->accessibleDescription().endsWith(QStringLiteral("(клавиша M)")));
        // A button whose name is the mode; a check box would tell only on or off.
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(toggle);
        QCOMPARE(read->role(), QAccessible::Button);
        QVERIFY(!read->state().checkable);
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Зеркало: нет (M)"));

        Click(Form3->Button3);
        // Entry i is the state after i + 1 steps, so the lists start at ↔ and end with mirroring
        // off again; that is also why the button is checked for i < 3.
        const QStringList captions = {"Зеркало: ↔", "Зеркало: ↕", "Зеркало: ↔↕", "Зеркало: нет"};
        const QStringList names = {"Зеркало: слева направо", "Зеркало: сверху вниз",
                                   "Зеркало: в четыре стороны", "Зеркало: нет"};
        const QStringList lines = {"Уровень 4, бонусы; зеркало ↔", "Уровень 4, бонусы; зеркало ↕",
                                   "Уровень 4, бонусы; зеркало ↔↕", "Уровень 4, бонусы"};
        QCOMPARE(toggle->text(), QStringLiteral("Зеркало: нет"));
        QVERIFY(!toggle->isChecked());
        // Clicks first, then M. Each pass takes four steps and ends at off, where the next one
        // starts.
        for (const bool key : {false, true}) {
            for (int i = 0; i < 4; ++i) {
                if (key)
                    Press(Qt::Key_M);
                else
                    QTest::mouseClick(toggle, Qt::LeftButton);
                QCOMPARE(toggle->text(), captions[i]);
                QCOMPARE(toggle->accessibleName(), names[i] + QStringLiteral(" (M)"));
                QCOMPARE(toggle->toolTip(), names[i] + QStringLiteral(" (M)"));
                QCOMPARE(toggle->isChecked(), i < 3);
                QCOMPARE(Form3->Label1->text(), lines[i]);
            }
            Form3->setFocus(Qt::TabFocusReason);
        }
        // With no layer drawn the line is the piece alone; the code field
        // keeps the key; a held key steps once.
        Form3->close();
        OpenView();
        Press(Qt::Key_M);
        QCOMPARE(Form3->Label1->text(), QStringLiteral("зеркало ↔"));
        QTest::keyPress(Form3, Qt::Key_M, {}, -1);
        // The last argument marks the event as auto-repeat, which is what a held key sends. The
        // press above went from ↔ to ↕, and the repeat must not go on to ↔↕.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_M, Qt::NoModifier, QStringLiteral("m"), true);
        QApplication::sendEvent(Form3, &repeat);
        QCOMPARE(Form3->Tools()->Mirror(), MirrorMode::TopBottom);
        auto* field = Form3->findChild<QSpinBox*>(QStringLiteral("codeField"));
        Click(Form3->Button1);
        field->setFocus();
        Press(Qt::Key_M);
        QCOMPARE(Form3->Tools()->Mirror(), MirrorMode::TopBottom);
        // The longest line with the longest piece stays inside the label.
        ChooseMirror(MirrorMode::Both);
        // From here on everything that lengthens the line is added: the rectangle tool, a
        // three-digit code, a two-digit level, a name of wide letters, and a level change with no
        // redraw, which brings in the note about it.
        QTest::mouseClick(ToolButton(QStringLiteral("rectangle")), Qt::LeftButton);
        field->setValue(255);
        EnterLevelNumber(99);
        std::memcpy(LevelNames[99], "WWWWWWWWWWWWWWWW", NameBytes);
        Click(Form3->Button1);
        EnterLevelNumber(55);
        QVERIFY(Form3->Label1->text().endsWith(
            QStringLiteral("(текущий уровень: 55) — не обновлено, нажмите «Смотреть кирпичи»; "
                           "зеркало ↔↕")));
        QVERIFY(Form3->Label1->heightForWidth(Form3->Label1->width()) <= Form3->Label1->height());
    }

    // The axes: between the middle columns and rows of each layer's drawn
    // cells, in the highlight colour, gone again when mirroring is off.
    void axes_data() {
        QTest::addColumn<int>("layer");
        QTest::addColumn<MirrorMode>("mode");
        QTest::addColumn<QList<QPoint>>("on");  // pixels of the lines
        QTest::addColumn<QList<QPoint>>("off"); // pixels beside them
        // An axis is two pixels wide, one on each side of the middle: the brick picture is 800
        // pixels across, so columns 399 and 400. The point at 200, 199 lies where the other axis
        // would run, which this mode must not draw.
        QTest::newRow("bricks ↔") << int(BricksLayer) << MirrorMode::LeftRight
                                  << QList<QPoint>{{399, 0}, {400, 399}}
                                  << QList<QPoint>{{398, 200}, {401, 200}, {200, 199}};
        QTest::newRow("bonuses ↕")
            << int(BonusesLayer) << MirrorMode::TopBottom << QList<QPoint>{{0, 99}, {399, 100}}
            << QList<QPoint>{{399, 98}, {399, 101}, {399, 50}};
        // The enemies take 470 by 240 pixels, so the axes lie at 234 and 235 across and 119 and
        // 120 down. The point at x 470 is the first one past the drawn cells, where the line must
        // have ended.
        QTest::newRow("enemies ↔↕")
            << int(EnemiesLayer) << MirrorMode::Both
            << QList<QPoint>{{234, 0}, {235, 239}, {0, 119}, {469, 120}}
            << QList<QPoint>{{233, 50}, {236, 50}, {50, 118}, {50, 121}, {470, 120}};
    }
    void axes() {
        QFETCH(int, layer);
        QFETCH(MirrorMode, mode);
        QFETCH(QList<QPoint>, on);
        QFETCH(QList<QPoint>, off);
        Click(ShowButton(layer));
        const QImage plain = ViewPixels();
        ChooseMirror(mode);
        const QImage shown = ViewPixels();
        const QRgb highlight = Form3->palette().color(QPalette::Highlight).rgb();
        for (const QPoint p : on)
            QCOMPARE(shown.pixel(p), highlight);
        for (const QPoint p : off)
            QCOMPARE(shown.pixel(p), plain.pixel(p));
        ChooseMirror(MirrorMode::Off);
        QCOMPARE(ViewPixels(), plain);
    }

    // Mode x tool x layer, pressed at edges, corners and the middle columns
    // of an even width: the three layers' bytes, one step, undo and redo.
    void paint_data() {
        // CHANGED lists just the cells whose bytes differ after the stroke, with their new codes;
        // an image that already held the right code is left out.
        QTest::addColumn<int>("layer");
        QTest::addColumn<MirrorMode>("mode");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<int>("code");        // the active code
        QTest::addColumn<QString>("marks");   // before the press
        QTest::addColumn<QList<int>>("path"); // pressed, moved over, released
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("step");
        const MirrorMode lr = MirrorMode::LeftRight, tb = MirrorMode::TopBottom,
                         both = MirrorMode::Both;
        // The rule: the mirrored cells take the clicked cell's new code.
        QTest::newRow("rule ↔ bricks, corner") << int(BricksLayer) << lr << QStringLiteral("rule")
                                               << 1 << "0=3 15=6" << QList<int>{0} << "0=4 15=4"
                                               << "изменение кирпича, уровень 4";
        // Cell 3 steps from 0 to 1. Its image in the bottom row is 7 * 8 + 3 = 59, which already
        // holds 1, so only cell 3 changes.
        QTest::newRow("rule ↕ bonuses, top edge")
            << int(BonusesLayer) << tb << QStringLiteral("rule") << 1 << "59=1" << QList<int>{3}
            << "3=1"
            << "изменение бонуса, уровень 4";
        QTest::newRow("rule ↔↕ enemies, corner")
            << int(EnemiesLayer) << both << QStringLiteral("rule") << 1 << "" << QList<int>{63}
            << "0=1 7=1 56=1 63=1"
            << "изменение врага, уровень 4";
        // Row 2 starts at 32, so these are columns 6, 7 and 8, and their images are 41, 40 and 39.
        // Cell 40 got its 1 as the image of 39 and is not stepped to 2 when the pointer comes to
        // it: a stroke changes a cell once.
        QTest::newRow("rule ↔ bricks, drag across the middle")
            << int(BricksLayer) << lr << QStringLiteral("rule") << 1 << "" << QList<int>{38, 39, 40}
            << "38=1 39=1 40=1 41=1"
            << "рисование кирпичей, уровень 4";
        QTest::newRow("rule off bricks")
            << int(BricksLayer) << MirrorMode::Off << QStringLiteral("rule") << 1 << ""
            << QList<int>{0} << "0=1"
            << "изменение кирпича, уровень 4";
        // The brush: the same code at every image.
        QTest::newRow("brush ↔ bricks, middle columns")
            << int(BricksLayer) << lr << QStringLiteral("brush") << 5 << "" << QList<int>{87, 88}
            << "87=5 88=5"
            << "кисть: кирпич 5, уровень 4";
        QTest::newRow("brush ↔↕ bricks, along the top edge")
            << int(BricksLayer) << both << QStringLiteral("brush") << 2 << "" << QList<int>{0, 1, 2}
            << "0=2 1=2 2=2 13=2 14=2 15=2 240=2 241=2 242=2 253=2 254=2 255=2"
            << "кисть: кирпич 2, уровень 4";
        QTest::newRow("brush ↕ bonuses, middle rows")
            << int(BonusesLayer) << tb << QStringLiteral("brush") << 37 << "" << QList<int>{24, 32}
            << "24=37 32=37"
            << "кисть: бонус 37, уровень 4";
        QTest::newRow("brush ↔↕ enemies, right edge")
            << int(EnemiesLayer) << both << QStringLiteral("brush") << 3 << "" << QList<int>{15}
            << "8=3 15=3 48=3 55=3"
            << "кисть: враг 3, уровень 4";
        // Cell 7 already holds 9, yet the stroke still makes a step, for cell 0.
        QTest::newRow("brush ↔ bonuses, an image already painted")
            << int(BonusesLayer) << lr << QStringLiteral("brush") << 9 << "7=9" << QList<int>{0}
            << "0=9"
            << "кисть: бонус 9, уровень 4";
        QTest::newRow("brush off bonuses")
            << int(BonusesLayer) << MirrorMode::Off << QStringLiteral("brush") << 9 << ""
            << QList<int>{0} << "0=9"
            << "кисть: бонус 9, уровень 4";
        // The rectangle: its images filled too, overlaps once.
        QTest::newRow("rectangle ↔ bonuses")
            << int(BonusesLayer) << lr << QStringLiteral("rectangle") << 4 << ""
            << QList<int>{9, 26} << "9=4 10=4 17=4 18=4 25=4 26=4 13=4 14=4 21=4 22=4 29=4 30=4"
            << "прямоугольник: бонус 4, уровень 4";
        // Corners 119 and 137 span rows 7 and 8, columns 7 to 9. The image covers columns 6 to 8,
        // so together they fill columns 6 to 9, and the two rows map onto each other.
        QTest::newRow("rectangle ↔↕ bricks, over both middles")
            << int(BricksLayer) << both << QStringLiteral("rectangle") << 6 << ""
            << QList<int>{7 * 16 + 7, 8 * 16 + 9}
            << "118=6 119=6 120=6 121=6 134=6 135=6 136=6 137=6"
            << "прямоугольник: кирпич 6, уровень 4";
        QTest::newRow("rectangle ↕ enemies, bottom row")
            << int(EnemiesLayer) << tb << QStringLiteral("rectangle") << 2 << ""
            << QList<int>{56, 57} << "0=2 1=2 56=2 57=2"
            << "прямоугольник: враг 2, уровень 4";
        // The fill: from each image, each area as it was before.
        QTest::newRow("fill ↔ bonuses, two areas of other codes")
            << int(BonusesLayer) << lr << QStringLiteral("fill") << 1
            << Column(3, 2) + Column(4, 5) + Column(5, 5) + Column(6, 5) + Column(7, 5)
            << QList<int>{0}
            << Column(0, 1) + Column(1, 1) + Column(2, 1) + Column(4, 1) + Column(5, 1) +
                   Column(6, 1) + Column(7, 1)
            << "заливка: бонус 1, уровень 4";
        // Column 4 is the wall. Cell 2 and its image 58 both lie in columns 0 to 3, so that area
        // is filled once and the part right of the wall stays 0.
        QTest::newRow("fill ↕ enemies, the image in the same area")
            << int(EnemiesLayer) << tb << QStringLiteral("fill") << 3 << Column(4, 1)
            << QList<int>{2} << Column(0, 3) + Column(1, 3) + Column(2, 3) + Column(3, 3)
            << "заливка: враг 3, уровень 4";
        // Each corner is cut off by its two neighbours, 0 by 1 and 16 for instance, and the
        // corners hold 2, 0, 3 and 0. Each fill matches the code of its own corner, so all four
        // turn 4 and the walls stay.
        QTest::newRow("fill ↔↕ bricks, corners walled off")
            << int(BricksLayer) << both << QStringLiteral("fill") << 4
            << "1=1 16=1 14=1 31=1 224=1 241=1 239=1 254=1 0=2 240=3" << QList<int>{0}
            << "0=4 15=4 240=4 255=4"
            << "заливка: кирпич 4, уровень 4";
    }
    void paint() {
        QFETCH(int, layer);
        QFETCH(MirrorMode, mode);
        QFETCH(QString, tool);
        QFETCH(int, code);
        QFETCH(QString, marks);
        QFETCH(QList<int>, path);
        QFETCH(QString, changed);
        QFETCH(QString, step);
        Mark(Slot, layer, marks);
        // A mark in the other layers shows they stay as they were.
        for (const int other : {BricksLayer, BonusesLayer, EnemiesLayer}) {
            if (other != layer)
                Mark(Slot, other, QStringLiteral("0=1 7=2 9=3"));
        }
        Click(ShowButton(layer));
        QTest::mouseClick(ToolButton(tool), Qt::LeftButton);
        Form3->Tools()->SetCode(layer, code);
        ChooseMirror(mode);
        const QByteArray before = Store();
        QByteArray after = before;
        Mark(Slot, layer, changed, &after);
        const int steps = History().count();

        Drag(layer, path);
        QCOMPARE(Store(), after);
        QCOMPARE(History().count(), steps + 1);
        // Steps are numbered from 0, so the new one has the old count as its index.
        QCOMPARE(History().text(steps), step);
        // The view shows what a redraw shows.
        const QImage shown = ViewPixels();
        Click(ShowButton(layer));
        QCOMPARE(ViewPixels(), shown);
        LevelCommands::Instance().document.Undo();
        QCOMPARE(Store(), before);
        LevelCommands::Instance().document.Redo();
        QCOMPARE(Store(), after);
    }

    // Space on the cursor's cell applies the tool there and at the images.
    void keys() {
        Click(Form3->Button1);
        ChooseMirror(MirrorMode::Both);
        // Space has to reach the form: a focused tool button would take it as a click.
        Form3->setFocus(Qt::TabFocusReason);
        QByteArray after = Store();
        Mark(Slot, BricksLayer, QStringLiteral("0=1 15=1 240=1 255=1"), &after);
        Press(Qt::Key_Space);
        QCOMPARE(Store(), after);
        QTest::mouseClick(ToolButton(QStringLiteral("rectangle")), Qt::LeftButton);
        Form3->setFocus(Qt::TabFocusReason);
        // The first Space sets one corner at cell 0, Right moves the cursor to cell 1, and the
        // second Space sets the other corner and fills.
        Press(Qt::Key_Space);
        Press(Qt::Key_Right);
        const int steps = History().count();
        Press(Qt::Key_Space);
        // Added on top of the rule's result: the four corners hold 1 already, so cells 1, 14, 241
        // and 254 are the ones that change.
        Mark(Slot, BricksLayer, QStringLiteral("0=1 1=1 14=1 15=1 240=1 241=1 254=1 255=1"),
             &after);
        QCOMPARE(Store(), after);
        QCOMPARE(History().count(), steps + 1);
    }

    // The picker, and Alt with a tool, take the pressed cell's code alone.
    void pickerNeverMirrors() {
        // Four different codes in the corners that mirror each other, so a pick from an image
        // would give a wrong number.
        Mark(Slot, BonusesLayer, QStringLiteral("0=12 7=20 56=30 63=40"));
        Click(Form3->Button3);
        ChooseMirror(MirrorMode::Both);
        // Brush first, because after a pick the picker hands back to the tool in use before it.
        QTest::mouseClick(ToolButton(QStringLiteral("brush")), Qt::LeftButton);
        const QByteArray before = Store();
        const int steps = History().count();
        QTest::mouseClick(ToolButton(QStringLiteral("picker")), Qt::LeftButton);
        QTest::mouseClick(Form3, Qt::LeftButton, {}, Centre(BonusesLayer, 0));
        QCOMPARE(Form3->Tools()->Code(BonusesLayer), 12);
        QCOMPARE(Form3->Tools()->Active().Name(), QStringLiteral("brush"));
        QTest::mouseClick(Form3, Qt::LeftButton, Qt::AltModifier, Centre(BonusesLayer, 63));
        QCOMPARE(Form3->Tools()->Code(BonusesLayer), 40);
        QCOMPARE(Store(), before);
        QCOMPARE(History().count(), steps);
    }
};

EDITOR_TEST_MAIN(TestMirrorPaint)
#include "tst_mirrorpaint.moc"
