// The picture view's tools through its real window: the tool buttons, the
// palette and the code field; presses, drags and releases at cell centres;
// the keys; what reaches the store and the history.
#include "TestSupport.h"

#include "CellLayout.h"
#include "Commands.h"
#include "LevelStore.h"
#include "tools/PaintTools.h"
#include "tools/Tool.h"
#include "view/Palette.h"
#include "widgets/NameEdit.h"
#include "windows/Unit1.h"
#include "windows/Unit3.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QToolTip>
#include <algorithm>
#include <cstring>

namespace {

QAbstractButton* ToolButton(const QString& tool) {
    return Form3->findChild<QAbstractButton*>(tool + QStringLiteral("ToolButton"));
}

Palette* ThePalette() {
    return Form3->findChild<Palette*>(QStringLiteral("palette"));
}

QSpinBox* CodeField() {
    return Form3->findChild<QSpinBox*>(QStringLiteral("codeField"));
}

void ChooseTool(const QString& tool) {
    QTest::mouseClick(ToolButton(tool), Qt::LeftButton);
    QCOMPARE(Form3->Tools()->Active().Name(), tool);
}

// A click on the code's picture in the palette.
void ChooseCode(int code) {
    QTest::mouseClick(ThePalette(), Qt::LeftButton, {}, ThePalette()->EntryRect(code).center());
    QCOMPARE(ThePalette()->Active(), code);
}

QPoint Centre(int layer, int cell) {
    const CellLayout* layout = LayoutOf(layer);
    return {layout->CellX(cell) + layout->pictureWidth / 2,
            layout->CellY(cell) + layout->pictureHeight / 2};
}

// Pressed on the first cell, moved over the others, released on the last.
void Drag(int layer, const QList<int>& cells, Qt::MouseButton button,
          Qt::KeyboardModifiers keys = {}) {
    QTest::mousePress(Form3, button, keys, Centre(layer, cells.first()));
    for (int i = 1; i < cells.size(); ++i)
        QTest::mouseMove(Form3, Centre(layer, cells[i]));
    QTest::mouseRelease(Form3, button, keys, Centre(layer, cells.last()));
}

// The pointer moved out of the view.
void Leave() {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Form3, &leave);
}

// A move with the left button held, which QTest::mouseMove leaves out.
void MoveHeld(QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, Form3->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Form3, &move);
}

void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key(key), modifiers);
}

// The view shown with the layer, the focus back on the view itself.
void ShowLayer(int layer) {
    Click(ShowButton(layer));
    Form3->setFocus(Qt::TabFocusReason);
    QVERIFY(Form3->hasFocus());
}

std::uint8_t* Cells(int layer, int slot) {
    return LayoutOf(layer)->SlotCells(slot);
}

// A layer of 8 x 8 drawn as text: rows separated by '/', a digit a cell.
void Draw(std::uint8_t* cells, const QString& picture) {
    int i = 0;
    for (const QChar c : picture) {
        if (c != u'/')
            cells[i++] = std::uint8_t(c.digitValue());
    }
}

QString Drawing(const std::uint8_t* cells, int columns, int count) {
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && i % columns == 0)
            text += u'/';
        text += QString::number(cells[i]);
    }
    return text;
}

LevelHistory& History() {
    return LevelCommands::Instance().document.History();
}

// One new step named STEP (none when empty) took the store from BEFORE to
// AFTER, and undo and redo move between them.
void CheckStep(const QByteArray& before, const QByteArray& after, int stepsBefore,
               const QString& step) {
    QCOMPARE(Store(), after);
    if (step.isEmpty()) {
        QCOMPARE(History().count(), stepsBefore);
        return;
    }
    QCOMPARE(History().count(), stepsBefore + 1);
    QCOMPARE(History().text(stepsBefore), step);
    LevelCommands::Instance().document.Undo();
    QCOMPARE(Store(), before);
    LevelCommands::Instance().document.Redo();
    QCOMPARE(Store(), after);
}

QColor Highlight() {
    return Form3->palette().color(QPalette::Highlight);
}

} // namespace

class TestPaintTools : public QObject {
    Q_OBJECT
private slots:
    void init() {
        StartEditor();
        OpenView();
    }

    // Right of the drawing area: the tools two to a row, the code field, the
    // palette; the rule chosen, nothing over the window's first controls.
    void panel() {
        const QList<QRect> places = {{816, 4, 160, 22},  {980, 4, 160, 22},  {816, 28, 160, 22},
                                     {980, 28, 160, 22}, {816, 52, 160, 22}, {980, 52, 160, 22}};
        const QStringList captions = {"Правило", "Кисть",   "Прямоугольник",
                                      "Заливка", "Пипетка", "Выделение"};
        const QStringList keys = {"C", "B", "R", "F", "I", "S"};
        const QStringList names = {"rule", "brush", "rectangle", "fill", "picker", "select"};
        for (int k = 0; k < 6; ++k) {
            QAbstractButton* button = ToolButton(names[k]);
            QVERIFY(button);
            QCOMPARE(button->geometry(), places[k]);
            QCOMPARE(button->text(), captions[k]);
            QCOMPARE(button->toolTip(), captions[k] + QStringLiteral(" (%1)").arg(keys[k]));
            QVERIFY(!button->icon().isNull());
            QCOMPARE(button->isChecked(), k == 0);
            // One of a group, told to screen readers as a radio button.
            QAccessibleInterface* told = QAccessible::queryAccessibleInterface(button);
            QVERIFY(told);
            QCOMPARE(told->role(), QAccessible::RadioButton);
            QCOMPARE(told->state().checked, k == 0);
            QVERIFY(button->accessibleDescription().endsWith(
                QStringLiteral("(клавиша %1)").arg(keys[k])));
        }
        QCOMPARE(CodeField()->geometry(), QRect(980, 76, 160, 22));
        QCOMPARE(CodeField()->minimum(), 0);
        QCOMPARE(CodeField()->maximum(), 255);
        QVERIFY(!CodeField()->isEnabled());
        QCOMPARE(ThePalette()->geometry(), QRect(816, 100, 324, 378));
        QCOMPARE(Form3->size(), QSize(1148, 634));
        // Nothing of the panel over the drawing area or the window's first buttons.
        for (QWidget* child :
             Form3->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const bool panel = child->geometry().left() >= 816;
            QVERIFY2(panel != child->geometry().intersects(QRect(0, 0, 816, 499)),
                     qPrintable(child->objectName()));
        }
        QVERIFY(ViewArea().right() < 816);

        // The line names the tool and its code once one is chosen.
        QLabel* line = Form3->Label1;
        ChooseTool(QStringLiteral("brush"));
        QCOMPARE(line->text(), QStringLiteral("Кисть"));
        QVERIFY(CodeField()->isEnabled() == false);
        Click(Form3->Button3);
        QCOMPARE(line->text(), QStringLiteral("Кисть: бонус 1 — уровень 0 «a level», бонусы"));
        EnterLevelNumber(5);
        const QString stale = QStringLiteral(" — не обновлено, нажмите «Смотреть бонусы»");
        QCOMPARE(
            line->text(),
            QStringLiteral("Кисть: бонус 1 — уровень 0 «a level», бонусы (текущий уровень: 5)") +
                stale);
        ChooseTool(QStringLiteral("rule"));
        QCOMPARE(line->text(),
                 QStringLiteral("Уровень 0 «a level», бонусы (текущий уровень: 5)") + stale);
        Click(Form3->Button1);
        ChooseTool(QStringLiteral("rectangle"));
        ChooseCode(6);
        QCOMPARE(line->text(), QStringLiteral("Прямоугольник: кирпич 6 — уровень 5, кирпичи"));
        // The longest line, with a long name and out of date, stays inside the label.
        EnterLevelNumber(99);
        std::memcpy(LevelNames[99], "WWWWWWWWWWWWWWWW", NameBytes);
        Click(Form3->Button1);
        CodeField()->setFocus();
        CodeField()->selectAll();
        QTest::keyClicks(CodeField(), QStringLiteral("255"));
        EnterLevelNumber(55);
        QCOMPARE(line->text(), QStringLiteral("Прямоугольник: кирпич 255 — уровень 99 %1, кирпичи "
                                              "(текущий уровень: 55)")
                                       .arg(NamePiece(LevelNames[99], line->font())) +
                                   QStringLiteral(" — не обновлено, нажмите «Смотреть кирпичи»"));
        QVERIFY(line->heightForWidth(line->width()) <= line->height());
    }

    // Tab comes to the chosen tool's button, the code field, the palette and
    // back to the view; the arrows among the tool buttons choose a tool.
    void panelKeys() {
        Click(Form3->Button1);
        ToolButton(QStringLiteral("rule"))->setFocus(Qt::TabFocusReason);
        QStringList order;
        for (int i = 0; i < 3; ++i) {
            Press(Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(order, QStringList({"codeField", "palette", "TForm3"}));
        ToolButton(QStringLiteral("rule"))->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Right);
        QCOMPARE(Form3->Tools()->Active().Name(), QStringLiteral("brush"));
        Press(Qt::Key_Down);
        QCOMPARE(Form3->Tools()->Active().Name(), QStringLiteral("fill"));
        QVERIFY(ToolButton(QStringLiteral("fill"))->hasFocus());
        // The tool's key on its button chooses as anywhere else.
        Press(Qt::Key_I);
        QCOMPARE(Form3->Tools()->Active().Name(), QStringLiteral("picker"));
    }

    // A press, a drag and a release at cell centres: the layer's bytes, one
    // step, undo and redo.
    void tools_data() {
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("keys");
        QTest::addColumn<int>("code"); // chosen in the palette
        QTest::addColumn<QList<int>>("path");
        QTest::addColumn<QList<int>>("changed");
        QTest::addColumn<int>("painted");
        QTest::addColumn<QString>("step");
        const Qt::KeyboardModifiers none;
        QList<int> row, rectangle, allEnemies;
        for (int c = 0; c < 16; ++c)
            row << 16 + c;
        for (int r = 2; r <= 5; ++r) {
            for (int c = 3; c <= 6; ++c)
                rectangle << r * 16 + c;
        }
        for (int i = 0; i < 64; ++i)
            allEnemies << i;
        QTest::newRow("brush across a row of bricks")
            << int(BricksLayer) << 3 << QStringLiteral("brush") << Qt::LeftButton << none << 4
            << QList<int>{16, 31} << row << 4 << "кисть: кирпич 4, уровень 3";
        QTest::newRow("brush, shift held")
            << int(BonusesLayer) << 0 << QStringLiteral("brush") << Qt::LeftButton
            << Qt::KeyboardModifiers(Qt::ShiftModifier) << 37 << QList<int>{8, 9, 17}
            << QList<int>{8, 9, 17} << 37 << "кисть: бонус 37, уровень 0";
        QTest::newRow("brush, right button erases")
            << int(BonusesLayer) << 0 << QStringLiteral("brush") << Qt::RightButton << none << 37
            << QList<int>{0, 2} << QList<int>{0, 1, 2} << 0 << "кисть: бонус 0, уровень 0";
        QTest::newRow("brush over enemies 7, 8, 9")
            << int(EnemiesLayer) << 0 << QStringLiteral("brush") << Qt::LeftButton << none << 3
            << QList<int>{0, 7} << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << 3
            << "кисть: враг 3, уровень 0";
        QTest::newRow("brush on its own code")
            << int(BricksLayer) << 0 << QStringLiteral("brush") << Qt::LeftButton << none << 1
            << QList<int>{0} << QList<int>{} << 1 << "";
        QTest::newRow("brush, middle button")
            << int(BricksLayer) << 0 << QStringLiteral("brush") << Qt::MiddleButton << none << 4
            << QList<int>{5, 6} << QList<int>{} << 4 << "";
        QTest::newRow("rectangle down right")
            << int(BricksLayer) << 3 << QStringLiteral("rectangle") << Qt::LeftButton << none << 6
            << QList<int>{35, 68, 86} << rectangle << 6 << "прямоугольник: кирпич 6, уровень 3";
        QTest::newRow("rectangle up left")
            << int(BricksLayer) << 3 << QStringLiteral("rectangle") << Qt::LeftButton << none << 6
            << QList<int>{86, 20, 35} << rectangle << 6 << "прямоугольник: кирпич 6, уровень 3";
        QTest::newRow("rectangle, right button")
            << int(BonusesLayer) << 0 << QStringLiteral("rectangle") << Qt::RightButton << none << 9
            << QList<int>{9, 0} << QList<int>{0, 1, 8, 9} << 0
            << "прямоугольник: бонус 0, уровень 0";
        QTest::newRow("rectangle of one enemy, ctrl held")
            << int(EnemiesLayer) << 0 << QStringLiteral("rectangle") << Qt::LeftButton
            << Qt::KeyboardModifiers(Qt::ControlModifier) << 2 << QList<int>{1} << QList<int>{1}
            << 2 << "прямоугольник: враг 2, уровень 0";
        QTest::newRow("fill of empty enemies")
            << int(EnemiesLayer) << 5 << QStringLiteral("fill") << Qt::LeftButton << none << 2
            << QList<int>{27} << allEnemies << 2 << "заливка: враг 2, уровень 5";
        QTest::newRow("fill, right button")
            << int(BricksLayer) << 0 << QStringLiteral("fill") << Qt::RightButton << none << 5
            << QList<int>{1} << QList<int>{1} << 0 << "заливка: кирпич 0, уровень 0";
    }
    void tools() {
        QFETCH(int, layer);
        QFETCH(int, level);
        QFETCH(QString, tool);
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, keys);
        QFETCH(int, code);
        QFETCH(QList<int>, path);
        QFETCH(QList<int>, changed);
        QFETCH(int, painted);
        QFETCH(QString, step);
        EnterLevelNumber(level);
        Click(ShowButton(layer));
        ChooseTool(tool);
        ChooseCode(code);
        const QByteArray before = Store();
        QByteArray after = before;
        for (int cell : changed)
            after[level * LevelRecordSize + LayerRecordOffset(layer) + cell] = char(painted);
        const int steps = History().count();

        Drag(layer, path, button, keys);
        CheckStep(before, after, steps, step);
        // The view shows what a redraw of the layer shows.
        const QImage shown = ViewPixels();
        Click(ShowButton(layer));
        QCOMPARE(ViewPixels(), shown);
        QCOMPARE(Form3->Tools()->Active().Name(), tool);
    }

    // Fills on small fixtures of a bonus layer: the 4-connected area of the
    // pressed cell's code, nothing through a corner.
    void fill_data() {
        QTest::addColumn<QString>("layer");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("filled");
        const QString ring = QStringLiteral(
            "00000000/01110000/01010000/01110000/00000000/00000000/00000000/00000000");
        QTest::newRow("round a ring with a hole")
            << ring << 63 << 4
            << "44444444/41114444/41014444/41114444/44444444/44444444/44444444/44444444";
        QTest::newRow("the ring") << ring << 9 << 4
                                  << "00000000/04440000/04040000/04440000/"
                                     "00000000/00000000/00000000/00000000";
        QTest::newRow("the hole") << ring << 18 << 4
                                  << "00000000/01110000/01410000/01110000/"
                                     "00000000/00000000/00000000/00000000";
        const QString diagonal = QStringLiteral(
            "20000000/02000000/00200000/00020000/00002000/00000200/00000020/00000002");
        QTest::newRow("touching at corners only")
            << diagonal << 9 << 5
            << "20000000/05000000/00200000/00020000/00002000/00000200/00000020/00000002";
        QTest::newRow("one side of the diagonal")
            << diagonal << 1 << 3
            << "23333333/02333333/00233333/00023333/00002333/00000233/00000023/00000002";
        QTest::newRow("whole empty layer")
            << "00000000/00000000/00000000/00000000/00000000/00000000/00000000/00000000" << 36 << 7
            << "77777777/77777777/77777777/77777777/77777777/77777777/77777777/77777777";
        QTest::newRow("a cell of the code already")
            << ring << 9 << 1
            << "00000000/01110000/01010000/01110000/00000000/00000000/00000000/00000000";
    }
    void fill() {
        QFETCH(QString, layer);
        QFETCH(int, cell);
        QFETCH(int, code);
        QFETCH(QString, filled);
        EnterLevelNumber(1);
        Draw(Cells(BonusesLayer, 1), layer);
        Click(Form3->Button3);
        ChooseTool(QStringLiteral("fill"));
        ChooseCode(code);
        const QByteArray before = Store();
        const int steps = History().count();

        QTest::mouseClick(Form3, Qt::LeftButton, {}, Centre(BonusesLayer, cell));
        QCOMPARE(Drawing(Cells(BonusesLayer, 1), 8, 64), filled);
        const QByteArray after = Store();
        CheckStep(before, after, steps,
                  filled == layer ? QString()
                                  : QStringLiteral("заливка: бонус %1, уровень 1").arg(code));
    }

    // A whole brick layer of one code in one press, a 16 x 16 rectangle too.
    void wholeBrickLayer() {
        Click(Form3->Button1);
        ChooseTool(QStringLiteral("fill"));
        ChooseCode(5);
        QTest::mouseClick(Form3, Qt::LeftButton, {}, Centre(BricksLayer, 200));
        // Cells 0, 1 and 2 hold 1, 2 and 3: the rest is one area.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(Bricks[0]), BrickBytes),
                 QByteArray("\1\2\3", 3) + QByteArray(BrickBytes - 3, '\5'));
        ChooseTool(QStringLiteral("rectangle"));
        ChooseCode(6);
        Drag(BricksLayer, {255, 0}, Qt::LeftButton);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(Bricks[0]), BrickBytes),
                 QByteArray(BrickBytes, '\6'));
        QCOMPARE(History().text(History().count() - 1),
                 QStringLiteral("прямоугольник: кирпич 6, уровень 0"));
    }

    // A fill or a rectangle draws its cells from the first of each code;
    // the window then shows what a whole redraw of the layer shows.
    void drawnLikeAWholeRedraw_data() {
        QTest::addColumn<int>("layer");
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QList<int>>("cells");
        QTest::addColumn<QString>("mirror");
        QTest::newRow("whole brick layer")
            << int(BricksLayer) << QStringLiteral("fill") << QList<int>{200} << QString();
        QTest::newRow("brick area round others")
            << int(BricksLayer) << QStringLiteral("fill") << QList<int>{40} << QString();
        QTest::newRow("brick rectangle, rows in part")
            << int(BricksLayer) << QStringLiteral("rectangle") << QList<int>{35, 92} << QString();
        QTest::newRow("brick rectangle, one column")
            << int(BricksLayer) << QStringLiteral("rectangle") << QList<int>{7, 247} << QString();
        QTest::newRow("mirrored brick rectangles")
            << int(BricksLayer) << QStringLiteral("rectangle") << QList<int>{17, 52}
            << QStringLiteral("4");
        QTest::newRow("bonus area")
            << int(BonusesLayer) << QStringLiteral("fill") << QList<int>{63} << QString();
        QTest::newRow("enemy rectangle")
            << int(EnemiesLayer) << QStringLiteral("rectangle") << QList<int>{9, 30} << QString();
    }
    void drawnLikeAWholeRedraw() {
        QFETCH(int, layer);
        QFETCH(QString, tool);
        QFETCH(QList<int>, cells);
        QFETCH(QString, mirror);
        // Cells of other codes left in the way: the areas and rows break round them.
        std::uint8_t* drawn = Cells(layer, 0);
        for (const int i : {1, 2, 3, 18, 19, 33, 41, 57, 90})
            drawn[i % LayoutOf(layer)->CellCount()] = std::uint8_t(i % 7 + 1);
        ShowLayer(layer);
        ChooseTool(tool);
        Form3->Tools()->SetCode(layer, 9);
        if (!mirror.isEmpty())
            Form3->Tools()->SetMirror(MirrorMode::Both);
        const QRect area(QPoint(0, 0), ViewCanvas::Size());
        const QImage before = Form3->grab(area).toImage();
        Drag(layer, cells, Qt::LeftButton);
        QCoreApplication::processEvents();
        const QImage parts = Form3->grab(area).toImage();
        QVERIFY(parts != before);
        Form3->DrawLayer(layer);
        QCOMPARE(parts, Form3->grab(area).toImage());
    }

    // Past the layer's edge the rectangle reaches to the edge; a release
    // with nothing pressed does nothing.
    void rectanglePastTheEdge() {
        Click(Form3->Button3);
        ChooseTool(QStringLiteral("rectangle"));
        ChooseCode(9);
        QTest::mousePress(Form3, Qt::LeftButton, {}, Centre(BonusesLayer, 54));
        QTest::mouseMove(Form3, QPoint(700, 380));
        QTest::mouseRelease(Form3, Qt::LeftButton, {}, QPoint(700, 380));
        QCOMPARE(Drawing(Bonuses[0], 8, 64),
                 QStringLiteral("11100000/00000000/00000000/00000000/00000000/00000000/"
                                "00000099/00000099"));
        const QByteArray before = Store();
        QTest::mouseRelease(Form3, Qt::LeftButton, {}, Centre(BonusesLayer, 0));
        // A press outside the layer marks no corner.
        QTest::mousePress(Form3, Qt::LeftButton, {}, QPoint(450, 100));
        QTest::mouseRelease(Form3, Qt::LeftButton, {}, Centre(BonusesLayer, 0));
        QCOMPARE(Store(), before);
    }

    // The picker takes the pressed cell's code and goes back to the tool
    // before it; Alt does the same in the other tools, which stay. No step.
    void picker() {
        Bonuses[0][10] = 37;
        Click(Form3->Button3);
        const QByteArray store = Store();
        const int steps = History().count();
        ChooseTool(QStringLiteral("brush"));
        ChooseTool(QStringLiteral("picker"));
        QCOMPARE(Form3->Label1->text(),
                 QStringLiteral("Пипетка: бонус 1 — уровень 0 «a level», бонусы"));
        QTest::mouseClick(Form3, Qt::LeftButton, {}, Centre(BonusesLayer, 10));
        QCOMPARE(Form3->Tools()->Code(BonusesLayer), 37);
        QCOMPARE(CodeField()->value(), 37);
        QCOMPARE(ThePalette()->Active(), 37);
        QVERIFY(ToolButton(QStringLiteral("brush"))->isChecked());
        QCOMPARE(Form3->Label1->text(),
                 QStringLiteral("Кисть: бонус 37 — уровень 0 «a level», бонусы"));

        // Alt with a press in the other tools; a drag does not paint after it.
        const QList<std::pair<QString, int>> alts = {{QStringLiteral("rectangle"), 0},
                                                     {QStringLiteral("fill"), 20},
                                                     {QStringLiteral("brush"), 10}};
        for (const auto& [tool, cell] : alts) {
            ChooseTool(tool);
            Drag(BonusesLayer, {cell, 21, 30}, Qt::LeftButton, Qt::AltModifier);
            QCOMPARE(Form3->Tools()->Code(BonusesLayer), int(Bonuses[0][cell]));
            QCOMPARE(Form3->Tools()->Active().Name(), tool);
        }
        // The picker from the rule goes back to it; the keys pick at the cursor.
        ChooseTool(QStringLiteral("rule"));
        Form3->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_I);
        QCOMPARE(Form3->Tools()->Active().Name(), QStringLiteral("picker"));
        Press(Qt::Key_Home);
        Press(Qt::Key_PageUp);
        Press(Qt::Key_Space);
        QCOMPARE(Form3->Tools()->Code(BonusesLayer), 1);
        QVERIFY(ToolButton(QStringLiteral("rule"))->isChecked());
        QCOMPARE(Store(), store);
        QCOMPARE(History().count(), steps);
        // Choosing the picker twice still goes back to the rule.
        Press(Qt::Key_I);
        Press(Qt::Key_I);
        QTest::mouseClick(Form3, Qt::RightButton, {}, Centre(BonusesLayer, 10));
        QCOMPARE(Form3->Tools()->Code(BonusesLayer), 37);
        QCOMPARE(Form3->Tools()->Active().Name(), QStringLiteral("rule"));
    }

    // Digits choose the code; less than a second apart they form one number,
    // which starts again from its last digit past the layer's last picture.
    void digits_data() {
        QTest::addColumn<int>("layer");
        QTest::addColumn<QList<int>>("digits");
        QTest::addColumn<QList<int>>("times"); // when each is typed, in ms
        QTest::addColumn<int>("code");
        QTest::newRow("bonus 37") << int(BonusesLayer) << QList<int>{3, 7} << QList<int>{0, 999}
                                  << 37;
        QTest::newRow("a second apart")
            << int(BonusesLayer) << QList<int>{3, 7} << QList<int>{0, 1000} << 7;
        QTest::newRow("bricks 1 then 2")
            << int(BricksLayer) << QList<int>{1, 2} << QList<int>{0, 100} << 2;
        QTest::newRow("bonuses 5 then 5")
            << int(BonusesLayer) << QList<int>{5, 5} << QList<int>{0, 100} << 5;
        QTest::newRow("bonus 50") << int(BonusesLayer) << QList<int>{5, 0} << QList<int>{0, 100}
                                  << 50;
        QTest::newRow("three digits")
            << int(BonusesLayer) << QList<int>{3, 7, 2} << QList<int>{0, 500, 1000} << 2;
        QTest::newRow("a chain of short gaps")
            << int(BonusesLayer) << QList<int>{0, 0, 4, 9} << QList<int>{0, 900, 1800, 2700} << 49;
        QTest::newRow("enemy 0") << int(EnemiesLayer) << QList<int>{3, 0} << QList<int>{0, 10} << 0;
        QTest::newRow("one digit past the pictures")
            << int(EnemiesLayer) << QList<int>{8} << QList<int>{0} << 8;
    }
    void digits() {
        QFETCH(int, layer);
        QFETCH(QList<int>, digits);
        QFETCH(QList<int>, times);
        QFETCH(int, code);
        qint64 now = 5000;
        Form3->Tools()->SetClock([&now] { return now; });
        ShowLayer(layer);
        ChooseTool(QStringLiteral("brush"));
        for (int i = 0; i < digits.size(); ++i) {
            now = 5000 + times[i];
            Press(Qt::Key_0 + digits[i]);
        }
        QCOMPARE(Form3->Tools()->Code(layer), code);
        QCOMPARE(CodeField()->value(), code);
        QCOMPARE(Form3->Label1->text(),
                 QStringLiteral("Кисть: %1 — уровень 0 «a level», %2")
                     .arg(CodeTitle(layer, code), QString::fromUtf8(LayoutOf(layer)->title)));
        // What the brush then paints.
        QTest::mouseClick(Form3, Qt::LeftButton, {}, Centre(layer, 20));
        QCOMPARE(int(Cells(layer, 0)[20]), code);
    }

    // Digits typed into the code field are its own: any code up to 255,
    // which has no picture and paints as a placeholder.
    void codeField() {
        Click(Form3->Button5);
        ChooseTool(QStringLiteral("brush"));
        QSpinBox* field = CodeField();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("200"));
        QCOMPARE(Form3->Tools()->Code(EnemiesLayer), 200);
        QCOMPARE(ThePalette()->Active(), 200);
        // Letters typed there choose no tool.
        QTest::keyClick(field, Qt::Key_R);
        QCOMPARE(Form3->Tools()->Active().Name(), QStringLiteral("brush"));
        QTest::mouseClick(Form3, Qt::LeftButton, {}, Centre(EnemiesLayer, 9));
        QCOMPARE(int(Enemies[0][9]), 200);
        const CellLayout* enemies = LayoutOf(EnemiesLayer);
        QCOMPARE(ViewPixels().pixelColor(enemies->CellX(9) + 1, enemies->CellY(9) + 1),
                 QColor(0xc0, 0xc0, 0xc0));
        // Each layer keeps its own code.
        Click(Form3->Button1);
        QCOMPARE(field->value(), 1);
        ChooseCode(4);
        Click(Form3->Button5);
        QCOMPARE(field->value(), 200);
        Click(Form3->Button1);
        QCOMPARE(field->value(), 4);
    }

    // The tools' keys from the view and from a focused button; Space and
    // Return apply the tool at the cursor, each one step.
    void keys() {
        ShowLayer(BricksLayer);
        const QList<std::pair<int, QString>> keys = {{Qt::Key_B, QStringLiteral("brush")},
                                                     {Qt::Key_R, QStringLiteral("rectangle")},
                                                     {Qt::Key_F, QStringLiteral("fill")},
                                                     {Qt::Key_I, QStringLiteral("picker")},
                                                     {Qt::Key_C, QStringLiteral("rule")}};
        for (const auto& [key, tool] : keys) {
            Press(key);
            QCOMPARE(Form3->Tools()->Active().Name(), tool);
            QVERIFY(ToolButton(tool)->isChecked());
        }
        Form3->Button3->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_F);
        QCOMPARE(Form3->Tools()->Active().Name(), QStringLiteral("fill"));
        // With a modifier they are no tool keys.
        Press(Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(Form3->Tools()->Active().Name(), QStringLiteral("fill"));

        ShowLayer(BricksLayer);
        Press(Qt::Key_B);
        Press(Qt::Key_4);
        Press(Qt::Key_Right);
        const int steps = History().count();
        Press(Qt::Key_Space);
        QCOMPARE(int(Bricks[0][1]), 4);
        QCOMPARE(History().count(), steps + 1);
        QCOMPARE(History().text(steps), QStringLiteral("кисть: кирпич 4, уровень 0"));

        // The rectangle: a corner, the cursor moved, the fill; Escape drops a corner.
        Press(Qt::Key_R);
        Press(Qt::Key_Space);
        QCOMPARE(History().count(), steps + 1);
        Press(Qt::Key_Down);
        Press(Qt::Key_Right);
        Press(Qt::Key_Return);
        QCOMPARE(History().count(), steps + 2);
        QCOMPARE(History().text(steps + 1), QStringLiteral("прямоугольник: кирпич 4, уровень 0"));
        QCOMPARE(Drawing(Bricks[0], 16, 48),
                 QStringLiteral("1440000000000000/0440000000000000/0000000000000000"));
        Press(Qt::Key_5);
        Press(Qt::Key_Space);
        Press(Qt::Key_Escape);
        Press(Qt::Key_Down);
        Press(Qt::Key_Space);
        QCOMPARE(History().count(), steps + 2);
        Press(Qt::Key_Space);
        QCOMPARE(History().text(steps + 2), QStringLiteral("прямоугольник: кирпич 5, уровень 0"));
        QCOMPARE(int(Bricks[0][2 * 16 + 2]), 5);
        QCOMPARE(int(Bricks[0][1 * 16 + 2]), 4);

        Press(Qt::Key_F);
        Press(Qt::Key_6);
        Press(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(int(Bricks[0][2 * 16 + 2]), 6);
        QCOMPARE(History().text(steps + 3), QStringLiteral("заливка: кирпич 6, уровень 0"));
    }

    // The palette: every picture of the layer, named and framed; a click
    // chooses, and so do the arrows while it has the focus.
    void palette_data() {
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("entries");
        QTest::newRow("bricks") << int(BricksLayer) << 7;
        QTest::newRow("bonuses") << int(BonusesLayer) << 51;
        QTest::newRow("enemies") << int(EnemiesLayer) << 4;
    }
    void palette() {
        QFETCH(int, layer);
        QFETCH(int, entries);
        Palette* palette = ThePalette();
        Click(ShowButton(layer));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(palette);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Палитра"));
        QCOMPARE(list->childCount(), entries);
        const int last = entries - 1;
        QAccessibleInterface* entry = list->child(last);
        QVERIFY(entry);
        QCOMPARE(entry->text(QAccessible::Name), CodeTitle(layer, last));
        QCOMPARE(entry->parent(), list);
        QCOMPARE(list->indexOfChild(entry), last);
        QVERIFY(list->child(1)->state().selected);
        QVERIFY(!entry->state().selected);

        // Each picture at full size, as the view draws it.
        const QRect place = palette->EntryRect(last);
        const CellLayout* layout = LayoutOf(layer);
        const QImage shown = palette
                                 ->grab(QRect(place.topLeft() + QPoint(2, 2),
                                              QSize(layout->pictureWidth, layout->pictureHeight)))
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        QImage expected(shown.size(), QImage::Format_RGB32);
        expected.fill(palette->palette().color(QPalette::Window));
        QPainter(&expected).drawImage(0, 0, SheetPicture(layer, last));
        QCOMPARE(shown, expected);

        QHelpEvent tip(QEvent::ToolTip, place.center(), palette->mapToGlobal(place.center()));
        QApplication::sendEvent(palette, &tip);
        QCOMPARE(QToolTip::text(), CodeTitle(layer, last));

        ChooseCode(last);
        QVERIFY(entry->state().selected);
        QCOMPARE(Form3->Tools()->Code(layer), last);
        // The frame in the highlight around the chosen picture.
        const QImage framed = palette->grab().toImage();
        QCOMPARE(framed.pixelColor(place.topLeft()), Highlight());
        QCOMPARE(framed.pixelColor(palette->EntryRect(0).topLeft()),
                 palette->palette().color(QPalette::Window));
        // A click gives the focus to the view, for its keys; Tab reaches the palette.
        QVERIFY(Form3->hasFocus());
        palette->setFocus(Qt::TabFocusReason);
        Press(Qt::Key_Home);
        QCOMPARE(Form3->Tools()->Code(layer), 0);
        Press(Qt::Key_Right);
        Press(Qt::Key_Down);
        QCOMPARE(Form3->Tools()->Code(layer), entries > 7 ? 7 : 1);
        Press(Qt::Key_End);
        QCOMPARE(CodeField()->value(), last);
    }

    // A repaint of part of the palette (the cell read-out's row under it, a
    // strip down the chosen entry's frame) gives there the pixels of the whole
    // palette painted.
    void paletteRepaintedInPart() {
        Palette* palette = ThePalette();
        Click(ShowButton(BonusesLayer));
        ChooseCode(9);
        const QRect entry = palette->EntryRect(9);
        const QRect readout(palette->mapFrom(Form3, Form3->Readout()->geometry().topLeft()),
                            Form3->Readout()->size());
        QVERIFY(palette->rect().intersects(readout) && !readout.intersects(entry));
        const auto rendered = [&](const QRegion& part) {
            QImage image(palette->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::magenta);
            // The region's corner goes to the given point of the image.
            palette->render(&image, part.boundingRect().topLeft(), part,
                            QWidget::DrawWindowBackground);
            return image;
        };
        const QImage whole = rendered(QRegion(palette->rect()));
        QCOMPARE(whole.pixelColor(entry.topLeft()), Highlight());
        for (const QRect& part :
             {readout & palette->rect(), QRect(entry.topLeft(), QSize(2, entry.height()))}) {
            const QImage piece = rendered(QRegion(part));
            QCOMPARE(piece.copy(part), whole.copy(part));
        }
    }

    // The frame shows what the tool would change while the pointer is over
    // the layer, and the rectangle while it is dragged; the rule has none.
    void hoverFrame() {
        Click(Form3->Button1);
        const QImage plain = ViewPixels();
        const CellLayout* bricks = LayoutOf(BricksLayer);
        const QPoint corner(bricks->CellX(20), bricks->CellY(20));
        Hover(Centre(BricksLayer, 20));
        QCOMPARE(ViewPixels(), plain);

        ChooseTool(QStringLiteral("brush"));
        Hover(Centre(BricksLayer, 20));
        QImage framed = ViewPixels();
        QCOMPARE(framed.pixelColor(corner), Highlight());
        QCOMPARE(framed.pixelColor(corner + QPoint(2, 2)), QColor(Qt::white));
        QCOMPARE(framed.copy(0, 0, 100, 25), plain.copy(0, 0, 100, 25));
        Hover(QPoint(100, 450));
        QCOMPARE(ViewPixels(), plain);
        Hover(Centre(BricksLayer, 20));
        Leave();
        QCOMPARE(ViewPixels(), plain);

        ChooseTool(QStringLiteral("rectangle"));
        QTest::mousePress(Form3, Qt::LeftButton, {}, Centre(BricksLayer, 20));
        QTest::mouseMove(Form3, Centre(BricksLayer, 3 * 16 + 8));
        framed = ViewPixels();
        QCOMPARE(framed.pixelColor(corner), Highlight());
        QCOMPARE(framed.pixelColor(bricks->CellX(3 * 16 + 8) + bricks->pictureWidth - 1,
                                   bricks->CellY(3 * 16 + 8) + bricks->pictureHeight - 1),
                 Highlight());
        // Escape drops it; the release then fills nothing.
        const QByteArray before = Store();
        QTest::keyClick(Form3, Qt::Key_Escape);
        QTest::mouseRelease(Form3, Qt::LeftButton, {}, Centre(BricksLayer, 3 * 16 + 8));
        QCOMPARE(Store(), before);
        Leave();
        QCOMPARE(ViewPixels(), plain);
    }

    // A press that slips over a cell's border by less than the start-drag
    // distance is one click on the pressed cell; past it, the drag paints
    // the cell it reaches too. Brick 20 spans x 200-249 and y 25-49.
    void slipIsOneClick_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("step");
        QTest::addColumn<int>("next");
        QTest::newRow("rule, across")
            << QStringLiteral("rule") << QPoint(248, 37) << QPoint(1, 0) << 21;
        QTest::newRow("rule, down")
            << QStringLiteral("rule") << QPoint(225, 48) << QPoint(0, 1) << 36;
        QTest::newRow("brush, across")
            << QStringLiteral("brush") << QPoint(248, 37) << QPoint(1, 0) << 21;
        QTest::newRow("brush, down")
            << QStringLiteral("brush") << QPoint(225, 48) << QPoint(0, 1) << 36;
    }
    void slipIsOneClick() {
        QFETCH(QString, tool);
        QFETCH(QPoint, press);
        QFETCH(QPoint, step);
        QFETCH(int, next);
        const int distance = QApplication::startDragDistance();
        QVERIFY(distance > 4);
        EnterLevelNumber(5);
        Click(Form3->Button1);
        ChooseTool(tool);
        if (tool == QStringLiteral("brush"))
            ChooseCode(5);
        QCOMPARE(CellAt(BricksLayer, press.x(), press.y()), 20);
        const QPoint slipped = press + 4 * step;
        const QPoint dragged = press + (distance + 2) * step;
        QCOMPARE(CellAt(BricksLayer, slipped.x(), slipped.y()), next);
        QCOMPARE(CellAt(BricksLayer, dragged.x(), dragged.y()), next);
        const std::uint8_t* cells = Cells(BricksLayer, 5);
        const QByteArray before = Store();
        const auto was = [&](int cell) {
            return std::uint8_t(
                before[5 * LevelRecordSize + LayerRecordOffset(BricksLayer) + cell]);
        };
        const int steps = History().count();

        // What one click on each cell alone gives.
        QTest::mouseClick(Form3, Qt::LeftButton, {}, press);
        const std::uint8_t clicked = cells[20];
        LevelCommands::Instance().document.Undo();
        QTest::mouseClick(Form3, Qt::LeftButton, {}, dragged);
        const std::uint8_t clickedNext = cells[next];
        LevelCommands::Instance().document.Undo();
        QCOMPARE(Store(), before);
        QVERIFY(clicked != was(20));
        QVERIFY(clickedNext != was(next));

        QTest::mousePress(Form3, Qt::LeftButton, {}, press);
        MoveHeld(slipped);
        QTest::mouseRelease(Form3, Qt::LeftButton, {}, slipped);
        QCOMPARE(cells[20], clicked);
        QCOMPARE(cells[next], was(next));
        QCOMPARE(History().count(), steps + 1);
        LevelCommands::Instance().document.Undo();
        QCOMPARE(Store(), before);

        QTest::mousePress(Form3, Qt::LeftButton, {}, press);
        MoveHeld(slipped);
        MoveHeld(dragged);
        QTest::mouseRelease(Form3, Qt::LeftButton, {}, dragged);
        QCOMPARE(cells[20], clicked);
        QCOMPARE(cells[next], clickedNext);
        QCOMPARE(History().count(), steps + 1);
    }

    // The manual's tables of the tools are the tools' own list: the tools
    // table's rows in the list's order with each tool's caption and key,
    // and the keys table's line of the keys that choose them.
    void manualTables() {
        QStringList lines;
        const QDir source(QStringLiteral(QT_TESTCASE_SOURCEDIR "/.."));
        QStringList manuals = {source.filePath(QStringLiteral("README.md"))};
        for (const QFileInfo& page :
             QDir(source.filePath(QStringLiteral("docs"))).entryInfoList({"*.md"}, QDir::Files))
            manuals << page.filePath();
        for (const QString& path : manuals) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                lines << QString::fromUtf8(file.readAll()).split(u'\n');
        }
        QStringList keys;
        QStringList captions;
        QStringList rows;
        for (const std::unique_ptr<Tool>& tool : Form3->Tools()->List()) {
            const QString key = QKeySequence(tool->Key()).toString();
            const QString caption = u'"' + tool->Caption() + u'"';
            keys << key;
            captions << caption;
            rows << QStringLiteral("| %1 | %2 |").arg(caption, key);
        }
        const QString keyLine =
            QStringLiteral("| picture view | %1 | %2")
                .arg(keys.join(QStringLiteral(", ")), captions.join(QStringLiteral(", ")));
        QVERIFY2(std::any_of(lines.begin(), lines.end(),
                             [&](const QString& line) { return line.startsWith(keyLine); }),
                 qPrintable(keyLine));
        const auto first = std::find_if(lines.begin(), lines.end(), [&](const QString& line) {
            return line.startsWith(rows.first());
        });
        QVERIFY2(first != lines.end(), qPrintable(rows.first()));
        QVERIFY(lines.end() - first >= rows.size());
        for (int k = 0; k < rows.size(); ++k)
            QVERIFY2(first[k].startsWith(rows[k]), qPrintable(rows[k] + u'\n' + first[k]));
    }
};

EDITOR_TEST_MAIN(TestPaintTools)
#include "tst_painttools.moc"
