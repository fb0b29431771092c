// Flips and shifts of a layer's bytes, of a rectangle of it and of a whole
// level, without any window.
#include "CellLayout.h"
#include "LayerMoves.h"
#include "LevelRecord.h"
#include "MoveRows.h"

#include <QRandomGenerator>
#include <QRect>
#include <QTest>
#include <climits>

namespace {

// marks() walks the layers in this order, and both round-trip tests make their rows from it, so a
// layer added here is tested by all three.
const int AllLayers[] = {BricksLayer, BonusesLayer, EnemiesLayer};

// Compares the key with each layout's own key. Text that matches none, such as "all", gives
// NoLayer, which is why marks() tests for "all" separately.
int LayerOf(const QString& key) {
    for (int layer : AllLayers) {
        if (key == QLatin1String(LayoutOf(layer)->key))
            return layer;
    }
    return NoLayer;
}

// The non-const data() detaches the array from any copy that shares its bytes, so a write through
// this pointer leaves the caller's `original` alone. The pointer holds until the record is resized
// or reassigned.
std::uint8_t* Cells(QByteArray& record, int layer) {
    return reinterpret_cast<std::uint8_t*>(record.data()) + LayoutOf(layer)->recordOffset;
}

// A row's move on the record's layer: "x", "y" or "DX,DY".
bool Move(const QString& move, QByteArray& record, int layer) {
    if (move == QLatin1String("x"))
        return FlipCells(layer, Cells(record, layer), FlipAxis::LeftRight);
    if (move == QLatin1String("y"))
        return FlipCells(layer, Cells(record, layer), FlipAxis::TopBottom);
    // "3,-5" gives 3 columns and -5 rows. Both parts are indexed unchecked, so a move other than
    // "x" or "y" must contain a comma.
    const QStringList by = move.split(u',');
    return ShiftCells(layer, Cells(record, layer), by[0].toInt(), by[1].toInt());
}

QByteArray Scrambled(int size) {
    QByteArray bytes(size, '\0');
    // The fixed seed gives the same bytes on every call, so a failing row fails again the same
    // way.
    QRandomGenerator random(20);
    for (char& b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

// The bonuses numbered 1 to 64, row by row, so that every cell tells where
// it came from.
QByteArray NumberedBonuses() {
    QByteArray cells(64, '\0');
    // Counting from 1 keeps 0 out of the cells. Row 1, column 2 is index 10 and holds 11.
    for (int i = 0; i < 64; ++i)
        cells[i] = char(i + 1);
    return cells;
}

} // namespace

// Checks the layer moves on plain byte arrays. Each test builds its bytes, applies a move, and
// compares the whole array with an expected one, so a write outside the moved cells shows up too.
// Most tests also check the returned flag, which has to say whether a byte changed.
class TestLayerMoves : public QObject {
    Q_OBJECT
private slots:
    // Each marked cell where it must go, the other layers, the name and the
    // parameters untouched; true exactly when a byte changed.
    void marks_data() {
        AddMoveRows();
        AddFarShiftRows();
    }
    void marks() {
        QFETCH(QString, move);
        QFETCH(QString, layer);
        QFETCH(QList<CellMark>, marks);
        QByteArray record = MarkedLevel(marks, false);
        // The flag picks the marks' places: false gives the level before the move, true the level
        // after it.
        const QByteArray expected = MarkedLevel(marks, true);
        bool changed = false;
        for (int l : AllLayers) {
            // Move() stands left of the ||, so it still runs once `changed` is true. The other way
            // round, an "all" row would stop moving layers after the first change.
            if (layer == QLatin1String("all") || LayerOf(layer) == l)
                changed = Move(move, record, l) || changed;
        }
        QCOMPARE(record, expected);
        QCOMPARE(changed, expected != MarkedLevel(marks, false));
    }

    void flipsTwiceGiveBack_data() {
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("axis");
        for (int layer : AllLayers) {
            for (FlipAxis axis : {FlipAxis::LeftRight, FlipAxis::TopBottom})
                QTest::addRow("%s %s", LayoutOf(layer)->key,
                              axis == FlipAxis::LeftRight ? "x" : "y")
                    << layer << int(axis);
        }
    }
    void flipsTwiceGiveBack() {
        QFETCH(int, layer);
        QFETCH(int, axis);
        const QByteArray original = Scrambled(LevelRecordSize);
        QByteArray record = original;
        QVERIFY(FlipCells(layer, Cells(record, layer), FlipAxis(axis)));
        // Without this check a flip that did nothing would pass the comparison below.
        QVERIFY(record != original);
        QVERIFY(FlipCells(layer, Cells(record, layer), FlipAxis(axis)));
        QCOMPARE(record, original);
    }

    // A shift and its opposite, and a layer's width (or height) of single
    // steps, give back every byte.
    void shiftsAroundAndBack_data() {
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        for (int layer : AllLayers) {
            const char* key = LayoutOf(layer)->key;
            QTest::addRow("%s right", key) << layer << 1 << 0;
            QTest::addRow("%s up", key) << layer << 0 << -1;
            QTest::addRow("%s 3,-5", key) << layer << 3 << -5;
            // The extremes must not overflow. For the bonuses' width of 8, INT_MIN is a whole
            // number of widths (-268435456 * 8) and moves no column, while INT_MAX leaves a
            // remainder of 7, the same as one row up.
            QTest::addRow("%s INT_MIN,INT_MAX", key) << layer << INT_MIN << INT_MAX;
        }
    }
    void shiftsAroundAndBack() {
        QFETCH(int, layer);
        QFETCH(int, dx);
        QFETCH(int, dy);
        const CellLayout* layout = LayoutOf(layer);
        const QByteArray original = Scrambled(LevelRecordSize);
        QByteArray record = original;
        ShiftCells(layer, Cells(record, layer), dx, dy);
        // INT_MIN has no opposite int; a layer's width is a way back too.
        ShiftCells(layer, Cells(record, layer), dx == INT_MIN ? layout->columns : -dx, -dy);
        QCOMPARE(record, original);

        const int steps = dx != 0 ? layout->columns : layout->rows;
        for (int i = 0; i < steps; ++i) {
            QVERIFY(ShiftCells(layer, Cells(record, layer), dx != 0, dx != 0 ? 0 : 1));
            // With 8 columns the record must differ after steps 0 to 6 and match after step 7. A
            // match any earlier would mean that a step moved nothing or too far.
            QCOMPARE(record == original, i == steps - 1);
        }
    }

    // Inside a rectangle of the numbered bonuses: CHANGED lists each cell
    // that must hold another's number, as (row, column, from row, from
    // column); every other cell keeps its own.
    void rectangles_data() {
        QTest::addColumn<QString>("move");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QList<QList<int>>>("changed");
        const QRect block(2, 1, 3, 2); // columns 2..4, rows 1..2
        // Columns 2 and 4 trade places. Column 3 is the middle one and stays, so it is not listed.
        QTest::newRow("flip x in a block")
            << "x" << block
            << QList<QList<int>>{{1, 2, 1, 4}, {1, 4, 1, 2}, {2, 2, 2, 4}, {2, 4, 2, 2}};
        QTest::newRow("flip y in a block")
            << "y" << block << QList<QList<int>>{{1, 2, 2, 2}, {1, 3, 2, 3}, {1, 4, 2, 4},
                                                 {2, 2, 1, 2}, {2, 3, 1, 3}, {2, 4, 1, 4}};
        // The shift wraps inside the block: column 4 goes to column 2, not on to column 5.
        QTest::newRow("shift right in a block")
            << "1,0" << block << QList<QList<int>>{{1, 3, 1, 2}, {1, 4, 1, 3}, {1, 2, 1, 4},
                                                   {2, 3, 2, 2}, {2, 4, 2, 3}, {2, 2, 2, 4}};
        // The area is cut to the layer first. Of columns and rows 6 to 10 only 6 and 7 exist, so
        // the flip swaps those two.
        QTest::newRow("reaching past the corner")
            << "x" << QRect(6, 6, 5, 5)
            << QList<QList<int>>{{6, 6, 6, 7}, {6, 7, 6, 6}, {7, 6, 7, 7}, {7, 7, 7, 6}};
        // Covers -2 to 1 each way, cut to 0 and 1. The shift wraps over the two rows left, not
        // over the four asked for.
        QTest::newRow("starting before the corner")
            << "0,1" << QRect(-2, -2, 4, 4)
            << QList<QList<int>>{{0, 0, 1, 0}, {1, 0, 0, 0}, {0, 1, 1, 1}, {1, 1, 0, 1}};
        QTest::newRow("beyond the layer") << "x" << QRect(8, 0, 2, 2) << QList<QList<int>>{};
        QTest::newRow("far beyond") << "1,1" << QRect(1000, -1000, 5, 5) << QList<QList<int>>{};
        QTest::newRow("no columns") << "1,0" << QRect(0, 0, 0, 5) << QList<QList<int>>{};
        // The area holds cells, but a single column is its own mirror image, so the result must be
        // false.
        QTest::newRow("one column flipped") << "x" << QRect(3, 0, 1, 8) << QList<QList<int>>{};
    }
    void rectangles() {
        QFETCH(QString, move);
        QFETCH(QRect, area);
        QFETCH(QList<QList<int>>, changed);
        const QByteArray original = NumberedBonuses();
        QByteArray expected = original;
        // {1, 4, 1, 2} puts original[10], which is 11, into expected[12]. Reading from `original`
        // keeps swapped pairs right whatever their order in the list.
        for (const QList<int>& c : changed)
            expected[c[0] * 8 + c[1]] = original[c[2] * 8 + c[3]];
        QByteArray cells = original;
        auto* bytes = reinterpret_cast<std::uint8_t*>(cells.data());
        bool result = false;
        if (move == QLatin1String("x"))
            result = FlipCells(BonusesLayer, bytes, FlipAxis::LeftRight, area);
        else if (move == QLatin1String("y"))
            result = FlipCells(BonusesLayer, bytes, FlipAxis::TopBottom, area);
        else
            result = ShiftCells(BonusesLayer, bytes, move.split(u',')[0].toInt(),
                                move.split(u',')[1].toInt(), area);
        QCOMPARE(cells, expected);
        QCOMPARE(result, !changed.isEmpty());
    }

    void unknownLayerOrNoCells() {
        QByteArray cells = NumberedBonuses();
        auto* bytes = reinterpret_cast<std::uint8_t*>(cells.data());
        QVERIFY(!FlipCells(NoLayer, bytes, FlipAxis::LeftRight));
        // One past the last layer must be refused like NoLayer, before any cell is touched. The
        // comparison at the end covers both calls that were given real bytes.
        QVERIFY(!ShiftCells(EnemiesLayer + 1, bytes, 1, 0));
        QVERIFY(!FlipCells(BonusesLayer, nullptr, FlipAxis::TopBottom));
        QVERIFY(!ShiftCells(BonusesLayer, nullptr, 1, 1));
        QCOMPARE(cells, NumberedBonuses());
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLayerMoves)
#include "tst_layermoves.moc"
