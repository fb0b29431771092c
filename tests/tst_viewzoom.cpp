// The picture view's zoom, grid and read-out through the real window: keys
// and Ctrl+wheel, clicks at scaled points, pixels read from the window.
#include "TestSupport.h"

#include "CellLayout.h"
#include "Commands.h"
#include "LevelStore.h"
#include "tools/PaintTools.h"
#include "view/ViewZoom.h"
#include "windows/Unit1.h"
#include "windows/Unit3.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QWheelEvent>
#include <iterator>

namespace {

int Percent() {
    return Form3->Zoom()->Scale().Percent();
}

void Key(QKeyCombination key) {
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
}

// A notch of the wheel over the drawing area, Ctrl held unless told.
void Wheel(int notches, Qt::KeyboardModifiers keys = Qt::ControlModifier) {
    const QPointF at(100, 100);
    QWheelEvent wheel(at, Form3->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      keys, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Form3, &wheel);
}

// The centre of CELL of LAYER in the window at PERCENT.
QPoint ScaledCentre(int layer, int cell, int percent) {
    const CellLayout* layout = LayoutOf(layer);
    const QPointF centre(layout->CellX(cell) + layout->pictureWidth / 2.0,
                         layout->CellY(cell) + layout->pictureHeight / 2.0);
    return (centre * percent / 100.0).toPoint();
}

// The view's paint events that reach its drawing area.
class AreaPaints : public QObject {
public:
    AreaPaints() { Form3->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint &&
            static_cast<QPaintEvent*>(event)->region().intersects(Form3->Zoom()->Area()))
            ++count;
        return false;
    }
};

QImage Window() {
    return Form3->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QByteArray Slot0(int layer) {
    const CellLayout* layout = LayoutOf(layer);
    return QByteArray(reinterpret_cast<const char*>(layout->SlotCells(0)), layout->CellCount());
}

} // namespace

class TestViewZoom : public QObject {
    Q_OBJECT
private slots:
    void init() {
        StartEditor();
        OpenView();
        Click(Form3->Button1);
    }

    // The keys and the wheel walk the steps and stop at the ends.
    void steps_data() {
        QTest::addColumn<QList<QKeyCombination>>("keys");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<int>("percent");
        const QKeyCombination in = Qt::CTRL | Qt::Key_Equal;
        const QKeyCombination out = Qt::CTRL | Qt::Key_Minus;
        QTest::newRow("Ctrl+=") << QList<QKeyCombination>{in} << 0 << 150;
        QTest::newRow("Ctrl++") << QList<QKeyCombination>{Qt::CTRL | Qt::Key_Plus} << 0 << 150;
        QTest::newRow("Ctrl+-") << QList<QKeyCombination>{out} << 0 << 75;
        QTest::newRow("to 400") << QList<QKeyCombination>{in, in, in, in, in, in} << 0 << 400;
        QTest::newRow("to 50") << QList<QKeyCombination>{out, out, out} << 0 << 50;
        QTest::newRow("Ctrl+0") << QList<QKeyCombination>{in, in, Qt::CTRL | Qt::Key_0} << 0 << 100;
        QTest::newRow("wheel up") << QList<QKeyCombination>{} << 2 << 200;
        QTest::newRow("wheel down") << QList<QKeyCombination>{} << -1 << 75;
    }
    void steps() {
        QFETCH(QList<QKeyCombination>, keys);
        QFETCH(int, wheel);
        QFETCH(int, percent);
        for (const QKeyCombination key : keys)
            Key(key);
        if (wheel)
            Wheel(wheel);
        QCOMPARE(Percent(), percent);
    }

    // A zoom step and a layer key each draw at most one whole layer and
    // repaint the drawing once, at 100 % and from a larger step.
    void oneRedrawEach_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("layer");
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<int>("drawings");
        QTest::addColumn<int>("repaints");
        const QKeyCombination in = Qt::CTRL | Qt::Key_Equal;
        const QKeyCombination out = Qt::CTRL | Qt::Key_Minus;
        for (const int from : ViewScale::Steps) {
            if (from != ViewScale::Steps[std::size(ViewScale::Steps) - 1])
                QTest::addRow("up from %d", from) << from << int(BricksLayer) << in << 0 << 1;
            if (from != ViewScale::Steps[0])
                QTest::addRow("down from %d", from) << from << int(BricksLayer) << out << 0 << 1;
        }
        QTest::addRow("Ctrl+0 from 400")
            << 400 << int(BricksLayer) << (Qt::CTRL | Qt::Key_0) << 0 << 1;
        const QKeyCombination keys[] = {Qt::ALT | Qt::Key_1, Qt::ALT | Qt::Key_2,
                                        Qt::ALT | Qt::Key_3};
        for (const int percent : {100, 200}) {
            for (int k = 0; k < 3; ++k) {
                const int other = k == 0 ? BonusesLayer : BricksLayer;
                QTest::addRow("Alt+%d at %d", k + 1, percent)
                    << percent << other << keys[k] << 1 << 1;
            }
            // The layer shown already: nothing to draw or repaint.
            QTest::addRow("Alt+1 again at %d", percent)
                << percent << int(BricksLayer) << keys[0] << 0 << 0;
        }
    }
    void oneRedrawEach() {
        QFETCH(int, from);
        QFETCH(int, layer);
        QFETCH(QKeyCombination, key);
        QFETCH(int, drawings);
        QFETCH(int, repaints);
        Click(ShowButton(layer));
        ZoomTo(from);
        Form3->setFocus();
        QCoreApplication::processEvents();
        AreaPaints paints;
        const int before = Form3->Drawings();
        Key(key);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(Form3->Drawings() - before, drawings);
        QCOMPARE(paints.count, repaints);
    }

    // The wheel without Ctrl zooms nothing.
    void plainWheel() {
        Wheel(1, Qt::NoModifier);
        QCOMPARE(Percent(), 100);
    }

    // Right of the area moves with its right edge, below it with its bottom
    // edge, the window by as much; back at 100 % everything is where it was.
    void layoutFollows() {
        QCOMPARE(Form3->size(), QSize(1148, 634));
        QList<QRect> before;
        const QList<QWidget*> children =
            Form3->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* child : children)
            before << child->geometry();
        ZoomTo(200);
        // The level panel right of the area keeps its height; the strip below it moves down.
        QCOMPARE(Form3->size(), QSize(1148 + 800, 974));
        QCOMPARE(Form3->Button1->geometry(), QRect(16, 408 + 400, 105, 25));
        QCOMPARE(Form3->savePictureButton->geometry(), QRect(640, 464 + 400, 153, 25));
        QWidget* brush = Form3->findChild<QWidget*>(QStringLiteral("brushToolButton"));
        QCOMPARE(brush->pos().x(), 980 + 800);
        QCOMPARE(brush->pos().y(), 4);
        // No control lies over the drawing area.
        const QRect area(0, 0, 1600, 800);
        for (QWidget* child : children)
            QVERIFY2(!child->isVisible() || !child->geometry().intersects(area),
                     qPrintable(child->objectName()));
        ZoomTo(50);
        // The level panel keeps the window's height; the level strip its width.
        QCOMPARE(Form3->size(), QSize(816, 634));
        QCOMPARE(Form3->Button1->geometry(), QRect(16, 208, 105, 25));
        Key(Qt::CTRL | Qt::Key_0);
        QCOMPARE(Form3->size(), QSize(1148, 634));
        for (int i = 0; i < children.size(); ++i)
            QCOMPARE(children[i]->geometry(), before[i]);
    }

    // A click at a cell's scaled centre reaches that cell and no other, at
    // every step and on every layer.
    void clicksReachTheCell_data() {
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("cell");
        for (const int percent : ViewScale::Steps) {
            QTest::addRow("bricks %d", percent) << int(BricksLayer) << percent << 3 * 16 + 5;
            QTest::addRow("bricks last %d", percent) << int(BricksLayer) << percent << 255;
            QTest::addRow("enemies %d", percent) << int(EnemiesLayer) << percent << 7 * 8 + 6;
        }
    }
    void clicksReachTheCell() {
        QFETCH(int, layer);
        QFETCH(int, percent);
        QFETCH(int, cell);
        Click(ShowButton(layer));
        ZoomTo(percent);
        QByteArray expected = Slot0(layer);
        expected[cell] = char(ClickedCode(layer, std::uint8_t(expected[cell])));
        QTest::mouseClick(Form3, Qt::LeftButton, {}, ScaledCentre(layer, cell, percent));
        QCOMPARE(Slot0(layer), expected);
        QCOMPARE(Form3->CursorCell(), cell);
    }

    // A brush drag at 300 % paints the cells it passes, as at 100 %.
    void dragAtScale() {
        ZoomTo(300);
        Form3->Tools()->Choose(QStringLiteral("brush"));
        Form3->Tools()->SetCode(BricksLayer, 4);
        const QByteArray before = Slot0(BricksLayer);
        const QList<int> cells = {16 + 1, 16 + 2, 16 + 3, 2 * 16 + 3};
        QTest::mousePress(Form3, Qt::LeftButton, {}, ScaledCentre(BricksLayer, cells[0], 300));
        for (const int cell : cells)
            QTest::mouseMove(Form3, ScaledCentre(BricksLayer, cell, 300));
        QTest::mouseRelease(Form3, Qt::LeftButton, {},
                            ScaledCentre(BricksLayer, cells.last(), 300));
        QByteArray expected = before;
        for (const int cell : cells)
            expected[cell] = 4;
        QCOMPARE(Slot0(BricksLayer), expected);
    }

    // At a whole scale every canvas pixel becomes a square of the window:
    // the window at 200 % is the 100 % drawing doubled, nearest-neighbour.
    void pixelsScaled() {
        const QImage at100 = ViewPixels();
        ZoomTo(200);
        Form3->clearFocus();
        const QImage at200 = Window().copy(0, 0, 1600, 800);
        QCOMPARE(at200, at100.scaled(1600, 800, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }

    // The hover frame, the cursor, the mirror axes and the selection's frame
    // are placed at the scale.
    void framesFollow() {
        ZoomTo(200);
        const QColor highlight = Form3->palette().color(QPalette::Highlight);
        const CellLayout* bricks = LayoutOf(BricksLayer);
        const int cell = 2 * 16 + 4;
        Form3->Tools()->Choose(QStringLiteral("brush"));
        Hover(ScaledCentre(BricksLayer, cell, 200));
        QImage shown = Window();
        const QPoint corner(bricks->CellX(cell) * 2, bricks->CellY(cell) * 2);
        QCOMPARE(shown.pixelColor(corner), highlight);
        QCOMPARE(shown.pixelColor(corner + QPoint(99, 49)), highlight);
        QVERIFY(shown.pixelColor(corner + QPoint(50, 25)) != highlight);
        // The cursor's dark frame, with the focus.
        Form3->setFocus();
        QTest::mouseClick(Form3, Qt::LeftButton, {}, ScaledCentre(BricksLayer, 0, 200));
        Hover(QPoint(1500, 790));
        shown = Window();
        QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(shown.pixelColor(99, 49), QColor(Qt::black));
        QCOMPARE(shown.pixelColor(2, 2), QColor(Qt::black));
        // Left-right mirroring: the axis at the middle of the scaled area.
        Key(QKeyCombination(Qt::Key_M));
        shown = Window();
        QCOMPARE(shown.pixelColor(800, 600), highlight);
        QCOMPARE(shown.pixelColor(799, 600), highlight);
        Key(QKeyCombination(Qt::Key_M));
        Key(QKeyCombination(Qt::Key_M));
        Key(QKeyCombination(Qt::Key_M));
        // The selection's frame round the scaled area.
        Key(Qt::CTRL | Qt::Key_A);
        shown = Window();
        // Dashes of four, black then white, from the frame's corner on.
        QCOMPARE(shown.pixelColor(800, 1), QColor(Qt::black));
        QCOMPARE(shown.pixelColor(804, 1), QColor(Qt::white));
        QCOMPARE(shown.pixelColor(1599, 400), QColor(Qt::black));
        QCOMPARE(shown.pixelColor(1598, 404), QColor(Qt::white));
        QCOMPARE(shown.pixelColor(1599, 799), QColor(Qt::white));
    }

    // G draws lines between the cells, over the pictures, at any scale;
    // G again takes them away; a saved picture never has them.
    void grid_data() {
        QTest::addColumn<int>("percent");
        QTest::newRow("100") << 100;
        QTest::newRow("150") << 150;
        QTest::newRow("300") << 300;
    }
    void grid() {
        QFETCH(int, percent);
        FillBricks(0);
        Click(Form3->Button1);
        ZoomTo(percent);
        Form3->clearFocus();
        const QImage off = Window();
        Form3->setFocus();
        Key(QKeyCombination(Qt::Key_G));
        QVERIFY(Form3->ShowsGrid());
        Form3->clearFocus();
        const QImage on = Window();
        // The second column's and row's first pixels.
        const int x = (50 * percent + 99) / 100;
        const int y = (25 * percent + 99) / 100;
        QVERIFY(on.pixel(x, 5) != off.pixel(x, 5));
        QVERIFY(on.pixel(5, y) != off.pixel(5, y));
        QCOMPARE(on.pixel(x + 3, y + 3), off.pixel(x + 3, y + 3));
        Form3->setFocus();
        Key(QKeyCombination(Qt::Key_G));
        Form3->clearFocus();
        const QRect area(QPoint(0, 0), QSize(800, 400) * percent / 100);
        QCOMPARE(Window().copy(area), off.copy(area));
    }

    void gridNotInPicture() {
        QTemporaryDir dir;
        const QString plain = dir.filePath(QStringLiteral("plain.png"));
        const QString gridded = dir.filePath(QStringLiteral("grid.png"));
        ChooseFile([] { Click(Form3->savePictureButton); }, plain);
        QTest::keyClick(Form3, Qt::Key_G);
        QVERIFY(Form3->ShowsGrid());
        ChooseFile([] { Click(Form3->savePictureButton); }, gridded);
        QFile a(plain), b(gridded);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QVERIFY(a.size() > 0);
        QCOMPARE(a.readAll(), b.readAll());
    }

    // The read-out names the cell under the pointer, at the scale, and the
    // cursor's once the pointer leaves.
    void readout() {
        Bonuses[0][2 * 8 + 5] = 37;
        Click(Form3->Button3);
        ZoomTo(150);
        Hover(ScaledCentre(BonusesLayer, 2 * 8 + 5, 150));
        QCOMPARE(Form3->Readout()->text(), QStringLiteral("строка 2, столбец 5: бонус 37"));
        QCOMPARE(Form3->Readout()->accessibleName(), Form3->Readout()->text());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(Form3, &leave);
        QCOMPARE(Form3->Readout()->text(),
                 QStringLiteral("строка 0, столбец 0: бонус %1").arg(Bonuses[0][0]));
        Form3->setFocus();
        Key(QKeyCombination(Qt::Key_Right));
        Key(QKeyCombination(Qt::Key_Down));
        QCOMPARE(Form3->Readout()->text(),
                 QStringLiteral("строка 1, столбец 1: бонус %1").arg(Bonuses[0][9]));
        Click(Form3->Button1);
        QCOMPARE(Form3->Readout()->text(),
                 QStringLiteral("строка 1, столбец 1: кирпич %1").arg(Bricks[0][17]));
        // The longest words fit the label.
        Bricks[0][255] = 255;
        Click(Form3->Button1);
        Form3->setFocus();
        Key(QKeyCombination(Qt::Key_End));
        Key(QKeyCombination(Qt::Key_PageDown));
        QLabel* label = Form3->Readout();
        QCOMPARE(label->text(), QStringLiteral("строка 15, столбец 15: кирпич 255"));
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
    }

    // A new read-out reaches the window as a whole repaint of it would show
    // it: the old words gone, the palette under them as it was.
    void readoutShownWhole_data() {
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("the code alone") << int(BonusesLayer) << 2 * 8 + 5 << 2 * 8 + 5;
        QTest::newRow("the column and the code") << int(BonusesLayer) << 2 * 8 + 5 << 2 * 8 + 6;
        QTest::newRow("longer words push the rest on") << int(BricksLayer) << 17 << 255;
        QTest::newRow("shorter ones pull it back") << int(BricksLayer) << 255 << 0;
    }
    void readoutShownWhole() {
        QFETCH(int, layer);
        QFETCH(int, from);
        QFETCH(int, to);
        Bonuses[0][2 * 8 + 5] = 37;
        Bricks[0][255] = 255;
        Click(layer == BricksLayer ? Form3->Button1 : Form3->Button3);
        // Activated first: an activated window repaints all of itself.
        Form3->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form3));
        Form3->Tools()->Choose(QStringLiteral("brush"));
        Form3->Tools()->SetCode(layer, 4);
        Hover(ScaledCentre(layer, from, 100));
        if (from == to) {
            // The brush paints the cell under the pointer; the undo changes
            // its code back, the read-out's last word alone.
            QTest::mouseClick(Form3, Qt::LeftButton, Qt::NoModifier, ScaledCentre(layer, to, 100));
        }
        QCoreApplication::processEvents();
        const QString was = Form3->Readout()->text();
        if (from == to)
            QTest::keyClick(Form3, Qt::Key_Z, Qt::ControlModifier);
        else
            Hover(ScaledCentre(layer, to, 100));
        QCoreApplication::processEvents();
        QVERIFY(Form3->Readout()->text() != was);
        const QRect area = Form3->Readout()->geometry();
        const QImage shown =
            Form3->screen()
                ->grabWindow(Form3->winId(), area.x(), area.y(), area.width(), area.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, Form3->grab(area).toImage().convertToFormat(QImage::Format_RGB32));
    }

    // The read-out draws its words as a word-wrapped label of its size
    // does, on one line or two; a text of another form too.
    void readoutDrawnAsALabel_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("one line") << QStringLiteral("строка 2, столбец 5: бонус 37");
        QTest::newRow("longest") << QStringLiteral("строка 15, столбец 15: кирпич 255");
        QTest::newRow("two lines") << QStringLiteral("строка 15, столбец 15: очень длинное имя");
        QTest::newRow("no place") << QStringLiteral("Слой не нарисован");
        QTest::newRow("part too wide")
            << QStringLiteral("строка 1: словословословословословословословослово");
        QTest::newRow("empty") << QString();
    }
    void readoutDrawnAsALabel() {
        QFETCH(QString, text);
        QLabel* readout = Form3->Readout();
        QLabel plain(Form3);
        plain.setGeometry(readout->geometry());
        plain.setTextFormat(Qt::PlainText);
        plain.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        plain.setWordWrap(true);
        plain.setText(text);
        const QString was = readout->text();
        readout->setText(text);
        const QImage drawn = readout->grab().toImage();
        readout->setText(was);
        QCOMPARE(drawn, plain.grab().toImage());
    }
};

// A screen with room for the view at every step, so that no step scrolls.
EDITOR_TEST_MAIN_ON_SCREEN(TestViewZoom, 3840, 2160)
#include "tst_viewzoom.moc"
