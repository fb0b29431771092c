// The picture view on a screen of 1280 x 1024, where the larger zoom steps
// do not fit: the window stays inside the screen's room and scrolls, and
// clicks, drags, hover, frames and keys meet the cells they show.
#include "TestSupport.h"

#include "CellLayout.h"
#include "LevelStore.h"
#include "tools/PaintTools.h"
#include "view/ViewScroll.h"
#include "view/ViewZoom.h"
#include "windows/Unit1.h"
#include "windows/Unit3.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

int Percent() {
    return Form3->Zoom()->Scale().Percent();
}

ViewScroll* Scroll() {
    return Form3->Zoom()->Scroll();
}

void Key(QKeyCombination key) {
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
}

// The bars dragged to their ends, as far as the page reaches.
void ScrollToEnd() {
    Scroll()->Horizontal()->setValue(Scroll()->Horizontal()->maximum());
    Scroll()->Vertical()->setValue(Scroll()->Vertical()->maximum());
}

// The centre of CELL of LAYER in the window, at the zoom and the scroll.
QPoint Centre(int layer, int cell) {
    const CellLayout* layout = LayoutOf(layer);
    const QRect rect = Form3->Scale().ToView(QRect(layout->CellX(cell), layout->CellY(cell),
                                                   layout->pictureWidth, layout->pictureHeight));
    return rect.center();
}

void Wheel(QPoint angle, Qt::KeyboardModifiers keys, QPointF at = QPointF(100, 100)) {
    QWheelEvent wheel(at, Form3->mapToGlobal(at), QPoint(), angle, Qt::NoButton, keys,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Form3, &wheel);
}

QImage Window() {
    return Form3->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QByteArray Slot0() {
    return QByteArray(reinterpret_cast<const char*>(Bricks[0]), 256);
}

} // namespace

class TestViewScroll : public QObject {
    Q_OBJECT
private slots:
    void init() {
        StartEditor();
        OpenView();
        Click(Form3->Button1);
    }

    // At every step the window lies inside the screen's room; it takes the
    // page's size where that fits, scrolls where it does not, and at 100 %
    // is the layout's own.
    void fitsTheScreen_data() {
        QTest::addColumn<int>("percent");
        for (const int percent : ViewScale::Steps)
            QTest::addRow("%d", percent) << percent;
    }
    void fitsTheScreen() {
        QFETCH(int, percent);
        const QRect room = Form3->screen()->availableGeometry();
        QCOMPARE(room.size(), QSize(1280, 1024));
        ZoomTo(percent);
        QVERIFY(room.contains(Form3->frameGeometry()));
        const QSize page = Scroll()->Page();
        const bool across = page.width() > Form3->width();
        const bool down = page.height() > Form3->height();
        QCOMPARE(Scroll()->Horizontal()->isVisible(), across);
        QCOMPARE(Scroll()->Vertical()->isVisible(), down);
        // The platform's frame takes its part of the room.
        const QSize frame = Form3->frameGeometry().size() - Form3->size();
        if (!across)
            QCOMPARE(Form3->width(), page.width() + (down ? Scroll()->Vertical()->width() : 0));
        else
            QCOMPARE(Form3->width(), room.width() - frame.width());
        if (!down)
            QCOMPARE(Form3->height(),
                     page.height() + (across ? Scroll()->Horizontal()->height() : 0));
        else
            QCOMPARE(Form3->height(), room.height() - frame.height());
        // The page itself is the one the zoom lays out, whatever shows of it.
        const QRect save(Form3->savePictureButton->pos() + Scroll()->Offset(),
                         Form3->savePictureButton->size());
        QCOMPARE(save, QRect(640, 464 + 4 * (percent - 100), 153, 25));
        if (percent == 100) {
            QCOMPARE(Form3->size(), QSize(1148, 634));
            QVERIFY(!across && !down);
        }
        if (percent >= 300)
            QVERIFY(across && down);
    }

    // Back at 100 % every control is where it was and nothing scrolls.
    void backAt100() {
        QList<QRect> before;
        const QList<QWidget*> controls = Scroll()->Controls();
        for (QWidget* control : controls)
            before << control->geometry();
        ZoomTo(400);
        ScrollToEnd();
        QVERIFY(!Scroll()->Offset().isNull());
        Key(Qt::CTRL | Qt::Key_0);
        QCOMPARE(Form3->size(), QSize(1148, 634));
        QCOMPARE(Scroll()->Offset(), QPoint());
        QVERIFY(!Scroll()->Horizontal()->isVisible() && !Scroll()->Vertical()->isVisible());
        for (int i = 0; i < controls.size(); ++i)
            QCOMPARE(controls[i]->geometry(), before[i]);
    }

    // A window made smaller than its content at 100 % (by a window manager
    // or by hand) scrolls it; given its size back, everything is in place.
    void smallerWindowAt100() {
        QList<QRect> before;
        const QList<QWidget*> controls = Scroll()->Controls();
        for (QWidget* control : controls)
            before << control->geometry();
        Form3->resize(900, 500);
        QVERIFY(Scroll()->Horizontal()->isVisible() && Scroll()->Vertical()->isVisible());
        QCOMPARE(Scroll()->Vertical()->maximum(), 634 - (500 - Scroll()->Horizontal()->height()));
        ScrollToEnd();
        QCOMPARE(Form3->savePictureButton->pos() + Scroll()->Offset(), QPoint(640, 464));
        Form3->resize(1148, 634);
        QCOMPARE(Scroll()->Offset(), QPoint());
        QVERIFY(!Scroll()->Horizontal()->isVisible() && !Scroll()->Vertical()->isVisible());
        for (int i = 0; i < controls.size(); ++i)
            QCOMPARE(controls[i]->geometry(), before[i]);
    }

    // Scrolled to the end at 400 %, what shows is the drawing's bottom right
    // scaled, and a click on the last cell paints that cell.
    void clickAfterScrolling() {
        FillBricks(0);
        Click(Form3->Button1);
        const QImage at100 = ViewPixels();
        ZoomTo(400);
        ScrollToEnd();
        const QPoint offset = Scroll()->Offset();
        QVERIFY(offset.x() > 0 && offset.y() > 0);
        // The drawing's part inside the scroll bars.
        const QRect port = Scroll()->Viewport() & Form3->Zoom()->Area();
        QVERIFY(!port.isEmpty());
        Form3->clearFocus();
        QCOMPARE(Window().copy(port),
                 at100.scaled(3200, 1600, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                     .copy(port.translated(offset)));
        const QPoint last = Centre(BricksLayer, 255);
        QVERIFY(Scroll()->Viewport().contains(last));
        QByteArray expected = Slot0();
        expected[255] = char(ClickedCode(BricksLayer, std::uint8_t(expected[255])));
        QTest::mouseClick(Form3, Qt::LeftButton, {}, last);
        QCOMPARE(Slot0(), expected);
        QCOMPARE(Form3->CursorCell(), 255);
    }

    // A brush drag over scrolled cells paints them; the hover frame, the
    // mirror axis and the selection's frame are where the cells show.
    void toolsWhenScrolled() {
        ZoomTo(300);
        ScrollToEnd();
        const QPoint offset = Scroll()->Offset();
        Form3->Tools()->Choose(QStringLiteral("brush"));
        Form3->Tools()->SetCode(BricksLayer, 4);
        QByteArray expected = Slot0();
        const QList<int> cells = {14 * 16 + 12, 14 * 16 + 13, 15 * 16 + 13};
        QTest::mousePress(Form3, Qt::LeftButton, {}, Centre(BricksLayer, cells[0]));
        for (const int cell : cells)
            QTest::mouseMove(Form3, Centre(BricksLayer, cell));
        QTest::mouseRelease(Form3, Qt::LeftButton, {}, Centre(BricksLayer, cells.last()));
        for (const int cell : cells)
            expected[cell] = 4;
        QCOMPARE(Slot0(), expected);

        const QColor highlight = Form3->palette().color(QPalette::Highlight);
        const CellLayout* bricks = LayoutOf(BricksLayer);
        const int cell = 13 * 16 + 14;
        Hover(Centre(BricksLayer, cell));
        Form3->clearFocus();
        QImage shown = Window();
        const QPoint corner = QPoint(bricks->CellX(cell) * 3, bricks->CellY(cell) * 3) - offset;
        QCOMPARE(shown.pixelColor(corner), highlight);
        QCOMPARE(shown.pixelColor(corner + QPoint(149, 74)), highlight);
        QVERIFY(shown.pixelColor(corner + QPoint(75, 37)) != highlight);
        // Up-down mirroring: the axis at the middle row of the scaled area.
        Form3->setFocus();
        Key(QKeyCombination(Qt::Key_M));
        Key(QKeyCombination(Qt::Key_M));
        Form3->clearFocus();
        shown = Window();
        QCOMPARE(shown.pixelColor(2200 - offset.x(), 600 - offset.y()), highlight);
        QVERIFY(shown.pixelColor(2200 - offset.x(), 560 - offset.y()) != highlight);
        Form3->setFocus();
        Key(QKeyCombination(Qt::Key_M));
        Key(QKeyCombination(Qt::Key_M));
        // The selection's frame along the area's right and bottom edges.
        Key(Qt::CTRL | Qt::Key_A);
        Form3->clearFocus();
        shown = Window();
        QCOMPARE(shown.pixelColor(2399 - offset.x(), 1000 - offset.y()), QColor(Qt::black));
        QCOMPARE(shown.pixelColor(2000 - offset.x(), 1199 - offset.y()), QColor(Qt::black));
    }

    // The wheel scrolls, down by three lines a notch, across with Shift;
    // Ctrl with it still zooms.
    void wheelScrolls() {
        ZoomTo(400);
        Scroll()->ScrollTo(QPoint());
        Wheel(QPoint(0, -120), Qt::NoModifier);
        QCOMPARE(Scroll()->Offset(), QPoint(0, QApplication::wheelScrollLines() * 20));
        Wheel(QPoint(0, -120), Qt::ShiftModifier);
        QCOMPARE(Scroll()->Offset(), QPoint(1, 1) * QApplication::wheelScrollLines() * 20);
        Wheel(QPoint(0, 120), Qt::NoModifier);
        QCOMPARE(Scroll()->Offset().y(), 0);
        QCOMPARE(Scroll()->Vertical()->value(), 0);
        QCOMPARE(Scroll()->Horizontal()->value(), Scroll()->Offset().x());
        Wheel(QPoint(0, -120), Qt::ControlModifier);
        QCOMPARE(Percent(), 300);
        // Where the page fits, the wheel scrolls nothing.
        ZoomTo(100);
        Wheel(QPoint(0, -120), Qt::NoModifier);
        QCOMPARE(Scroll()->Offset(), QPoint());
    }

    // Ctrl with the wheel keeps the drawing's point under the pointer; the
    // plain wheel scrolls another cell under it, and the read-out says which;
    // the keys keep the drawing's middle.
    void wheelAtThePointer() {
        ZoomTo(200);
        Scroll()->ScrollTo(QPoint(300, 200));
        const QPoint at(600, 400);
        const QPoint before = Form3->Scale().ToCanvas(at);
        Wheel(QPoint(0, 120), Qt::ControlModifier, at);
        QCOMPARE(Percent(), 300);
        QVERIFY((Form3->Scale().ToCanvas(at) - before).manhattanLength() <= 2);
        Hover(at);
        Wheel(QPoint(0, -3 * 120), Qt::NoModifier, at);
        const QPoint now = Form3->Scale().ToCanvas(at);
        QVERIFY(now.y() - before.y() >= 25);
        const int cell = CellAt(BricksLayer, now.x(), now.y());
        QCOMPARE(Form3->Readout()->text(), QStringLiteral("строка %1, столбец %2: кирпич %3")
                                               .arg(cell / 16)
                                               .arg(cell % 16)
                                               .arg(Bricks[0][cell]));
        // Ctrl+= keeps the middle of the drawing's part that shows.
        const QPoint middle = (Scroll()->Viewport() & Form3->Zoom()->Area()).center();
        const QPoint inMiddle = Form3->Scale().ToCanvas(middle);
        Form3->setFocus();
        Key(Qt::CTRL | Qt::Key_Equal);
        QCOMPARE(Percent(), 400);
        QVERIFY((Form3->Scale().ToCanvas(middle) - inMiddle).manhattanLength() <= 2);
    }

    // The keys' cursor is scrolled into view wherever it goes.
    void cursorComesIntoView() {
        ZoomTo(400);
        Form3->setFocus();
        Key(QKeyCombination(Qt::Key_End));
        Key(QKeyCombination(Qt::Key_PageDown));
        QCOMPARE(Form3->CursorCell(), 255);
        const CellLayout* bricks = LayoutOf(BricksLayer);
        const QRect cursor = Form3->Scale().ToView(QRect(
            bricks->CellX(255), bricks->CellY(255), bricks->pictureWidth, bricks->pictureHeight));
        QVERIFY(Scroll()->Viewport().contains(cursor));
        Key(QKeyCombination(Qt::Key_Home));
        Key(QKeyCombination(Qt::Key_PageUp));
        QCOMPARE(Form3->CursorCell(), 0);
        QCOMPARE(Scroll()->Offset(), QPoint());
    }
};

EDITOR_TEST_MAIN_ON_SCREEN(TestViewScroll, 1280, 1024)
#include "tst_viewscroll.moc"
