// Cell layouts, click rules and fills, without any window.
#include "CellAreas.h"
#include "CellLayout.h"
#include "CellMirror.h"
#include "CellPiece.h"
#include "Errors.h"
#include "LevelFile.h"
#include "LevelStore.h"
#include "StoreSupport.h"

#include <QRandomGenerator>
#include <QTest>
#include <climits>
#include <cstring>

namespace {

// Gives a pointer straight into the global store, so a test can seed or read cells without the
// code under test. Each mode other than bricks and bonuses falls to the enemies, and the slot is
// not checked, so callers must pass one inside the store.
std::uint8_t* Row(int layer, int slot) {
    switch (layer) {
    case BricksLayer:
        return Bricks[slot];
    case BonusesLayer:
        return Bonuses[slot];
    default:
        return Enemies[slot];
    }
}

// A small layer drawn as text: rows separated by '/', one digit a cell.
struct Picture {
    int columns = 0;
    int rows = 0;
    // Row by row: the cell at a column and row has the index row * columns + column.
    std::vector<std::uint8_t> cells;
};

// The column count comes from the first row and the others are not checked against it, so a
// drawing needs rows of equal length. "100/010/001" gives 3 columns, 3 rows and ones at cells 0, 4
// and 8.
Picture Drawn(const QString& text) {
    Picture picture;
    const QStringList rows = text.split(u'/');
    picture.rows = int(rows.size());
    picture.columns = int(rows.first().size());
    for (const QString& row : rows) {
        for (const QChar c : row)
            picture.cells.push_back(std::uint8_t(c.digitValue()));
    }
    return picture;
}

// The cells as such a text: '#' for a listed cell, '.' for the others.
QString Marked(const std::vector<int>& which, int columns, int rows) {
    QString text;
    for (int cell = 0; cell < columns * rows; ++cell) {
        // The separator goes before the first cell of each row but the first, so the text neither
        // starts nor ends with '/' and has the form that Drawn reads.
        if (cell > 0 && cell % columns == 0)
            text += u'/';
        // A plain search, so the order of the list leaves no trace in the text; a test that cares
        // about order must check it apart.
        text += std::find(which.begin(), which.end(), cell) != which.end() ? u'#' : u'.';
    }
    return text;
}

} // namespace

// Qt Test runs each private slot as a test, once for each row of the table its "_data" partner
// fills. Many tests take Store() as a snapshot of the whole store, act on one slot and compare
// everything, so a stray byte in another slot or layer fails too. The pixel numbers follow from
// the grids: bricks are 16 x 16 cells of 50 x 25 pixels, bonuses 8 x 8 of the same size, enemies 8
// x 8 at a pitch of 60 x 30.
class TestCells : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row. Tests rely on
    // it to start from the built-in content, and several leave the store changed behind them.
    void init() { PrepareLevelData(); }

    void viewModeStartsAtNone() {
        // Set to another layer first, so that the check passes only if PrepareLevelData itself
        // puts the mode back.
        ViewMode = BonusesLayer;
        PrepareLevelData();
        QCOMPARE(ViewMode, int(NoLayer));
    }

    void cellAt_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("cell");
        QTest::newRow("bricks top left") << int(BricksLayer) << 0 << 0 << 0;
        QTest::newRow("bricks last cell") << int(BricksLayer) << 799 << 399 << 255;
        QTest::newRow("bricks right of area") << int(BricksLayer) << 800 << 10 << -1;
        QTest::newRow("bricks below area") << int(BricksLayer) << 10 << 400 << -1;
        // 120 / 50 = 2 and 60 / 25 = 2, so the cell is 2 * 16 + 2 = 34. The same point on the
        // bonuses below gives 2 * 8 + 2 = 18, as a row there has 8 cells.
        QTest::newRow("bricks row 2 column 2") << int(BricksLayer) << 120 << 60 << 34;
        // Pixel 50 is the first of column 1 and pixel 25 the first of row 1: 16 + 1 = 17.
        QTest::newRow("bricks pitch edge") << int(BricksLayer) << 50 << 25 << 17;
        QTest::newRow("bonuses last cell") << int(BonusesLayer) << 399 << 199 << 63;
        QTest::newRow("bonuses right of area") << int(BonusesLayer) << 400 << 0 << -1;
        QTest::newRow("bonuses below area") << int(BonusesLayer) << 0 << 200 << -1;
        QTest::newRow("bonuses row 2 column 2") << int(BonusesLayer) << 120 << 60 << 18;
        // With the pitch of 60 x 30, 65 / 60 = 1 and 31 / 30 = 1, so the cell is 8 + 1 = 9.
        QTest::newRow("enemies row 1 column 1") << int(EnemiesLayer) << 65 << 31 << 9;
        // The space between two enemies belongs to the cell on its left: 55 / 60 = 0.
        QTest::newRow("enemies gap after first") << int(EnemiesLayer) << 55 << 5 << 0;
        QTest::newRow("enemies last cell") << int(EnemiesLayer) << 479 << 239 << 63;
        QTest::newRow("enemies right of area") << int(EnemiesLayer) << 480 << 0 << -1;
        QTest::newRow("enemies below area") << int(EnemiesLayer) << 0 << 240 << -1;
        QTest::newRow("no layer") << int(NoLayer) << 10 << 10 << -1;
        QTest::newRow("unknown mode") << int(EnemiesLayer) + 1 << 10 << 10 << -1;
        // Integer division rounds toward zero, so -1 / 50 would give column 0; negative points
        // need a check of their own.
        QTest::newRow("negative x") << int(BricksLayer) << -1 << 10 << -1;
        QTest::newRow("negative y") << int(EnemiesLayer) << 10 << -1 << -1;
    }
    void cellAt() {
        QFETCH(int, mode);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, cell);
        QCOMPARE(CellAt(mode, x, y), cell);
    }

    void clickRule_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        // Bricks step up by one as far as 6 and then go back to 0; a code above 6 also goes to 0
        // instead of being counted up.
        QTest::newRow("brick 0") << int(BricksLayer) << 0 << 1;
        QTest::newRow("brick 5") << int(BricksLayer) << 5 << 6;
        QTest::newRow("brick 6") << int(BricksLayer) << 6 << 0;
        QTest::newRow("brick 9") << int(BricksLayer) << 9 << 0;
        QTest::newRow("brick 255") << int(BricksLayer) << 255 << 0;
        // Bonuses and enemies switch between empty and 1: 0 becomes 1, and other codes, such as 7,
        // become 0.
        for (int mode : {BonusesLayer, EnemiesLayer}) {
            const char* name = mode == BonusesLayer ? "bonus" : "enemy";
            QTest::addRow("%s 0", name) << mode << 0 << 1;
            QTest::addRow("%s 7", name) << mode << 7 << 0;
            QTest::addRow("%s 1", name) << mode << 1 << 0;
        }
    }
    // The rule through the store: the one cell of the slot changes.
    void clickRule() {
        QFETCH(int, mode);
        QFETCH(int, before);
        QFETCH(int, after);
        // The point lies in column 1, row 1 of all three layers, which is cell 17 for the bricks
        // and cell 9 for the other two.
        const int cell = CellAt(mode, 65, 31);
        Row(mode, 5)[cell] = std::uint8_t(before);
        // Taken after the cell is seeded, so it differs from the store after the click by that one
        // cell at most.
        const QByteArray beforeClick = Store();

        QVERIFY(ClickSlotCell(5, mode, cell));
        QCOMPARE(Row(mode, 5)[cell], std::uint8_t(after));
        // Undoing the one expected change must give back the snapshot; whatever else the click
        // touched would remain as a difference.
        Row(mode, 5)[cell] = std::uint8_t(before);
        QCOMPARE(Store(), beforeClick);
    }

    void repeatedClicks_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("codes");
        // The codes expected after each click in turn. The starting codes 1, 7 and 1 are what the
        // built-in slot 0 holds in its first cell.
        QTest::newRow("brick from 1") << int(BricksLayer) << QList<int>{2, 3, 4, 5, 6, 0, 1};
        QTest::newRow("enemy from 7") << int(EnemiesLayer) << QList<int>{0, 1, 0};
        QTest::newRow("bonus from 1") << int(BonusesLayer) << QList<int>{0, 1, 0};
    }
    // Slot 0's first cell, built-in content.
    void repeatedClicks() {
        QFETCH(int, mode);
        QFETCH(QList<int>, codes);
        // Each click works on the code left by the one before, so the brick row also covers the
        // turn from 6 through 0 back to 1.
        for (int code : codes) {
            QVERIFY(ClickSlotCell(0, mode, CellAt(mode, 1, 1)));
            QCOMPARE(Row(mode, 0)[0], std::uint8_t(code));
        }
    }

    void clickReachingNoCell_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("no layer") << int(NoLayer) << 0 << 0 << 0;
        QTest::newRow("below bricks") << int(BricksLayer) << 0 << 120 << 402;
        QTest::newRow("right of enemies") << int(EnemiesLayer) << 0 << 480 << 0;
        // The point itself hits cell 0 here and in the next row, so the refusal has to come from
        // the slot number.
        QTest::newRow("slot past the store") << int(BricksLayer) << LevelSlots << 0 << 0;
        QTest::newRow("negative slot") << int(EnemiesLayer) << -1 << 0 << 0;
    }
    void clickReachingNoCell() {
        QFETCH(int, mode);
        QFETCH(int, level);
        QFETCH(int, x);
        QFETCH(int, y);
        const QByteArray before = Store();
        QVERIFY(!ClickSlotCell(level, mode, CellAt(mode, x, y)));
        QCOMPARE(Store(), before);
    }

    // A stroke's cell: one byte set; setting the code a cell holds, or a cell
    // outside the store, changes nothing.
    void setSlotCell() {
        const QByteArray before = Store();
        // The last cell of the last slot. The result tells whether the store changed, which is why
        // the same call repeated below gives false.
        QVERIFY(SetSlotCell(99, EnemiesLayer, 63, 4));
        QCOMPARE(Enemies[99][63], std::uint8_t(4));
        QVERIFY(!SetSlotCell(99, EnemiesLayer, 63, 4));
        // Back to the empty cell it was, so that the snapshot from the start holds again for this
        // check and for the refused calls after it.
        Enemies[99][63] = 0;
        QCOMPARE(Store(), before);
        QVERIFY(!SetSlotCell(0, BricksLayer, 0, 1)); // holds 1 already
        // An 8 x 8 layer ends at cell 63, so 64 is the first number outside it.
        QVERIFY(!SetSlotCell(0, BonusesLayer, 64, 1));
        QVERIFY(!SetSlotCell(0, BonusesLayer, -1, 1));
        QVERIFY(!SetSlotCell(LevelSlots, BricksLayer, 0, 1));
        QVERIFY(!SetSlotCell(-1, BricksLayer, 0, 1));
        QVERIFY(!SetSlotCell(0, NoLayer, 5, 1));
        QCOMPARE(Store(), before);
    }

    void cellsAlong_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QList<int>>("cells");
        QList<int> row, column, diagonal;
        // Cells 0 to 15 make the top row, and 0, 16, 32 up to 240 the first column.
        for (int i = 0; i < 16; ++i)
            row << i, column << i * 16;
        // Slope 1/2 on 50 x 25 cells, 10 pixels off every corner: each
        // column is entered in the row above the diagonal.
        for (int k = 0; k < 16; ++k)
            diagonal << k * 17 << (k < 15 ? k * 17 + 1 : -1);
        // The last pass has no cell to its right and adds -1 as a filler, dropped here. That
        // leaves 31 cells: 0, 1, 17, 18, 34 and so on to 239, 255.
        diagonal.removeLast();
        QList<int> backwards(diagonal.rbegin(), diagonal.rend());
        QTest::newRow("one point")
            << int(BricksLayer) << QPoint(10, 10) << QPoint(10, 10) << QList<int>{0};
        QTest::newRow("across a row")
            << int(BricksLayer) << QPoint(10, 10) << QPoint(790, 10) << row;
        QTest::newRow("down a column")
            << int(BricksLayer) << QPoint(10, 10) << QPoint(10, 390) << column;
        // The line falls 375 pixels over 750. It reaches column 1 (x = 50) at y = 15, still in row
        // 0, and row 1 (y = 25) at x = 70, hence 0, 1, 17.
        QTest::newRow("diagonal") << int(BricksLayer) << QPoint(30, 5) << QPoint(780, 380)
                                  << diagonal;
        QTest::newRow("diagonal backwards")
            << int(BricksLayer) << QPoint(780, 380) << QPoint(30, 5) << backwards;
        // 375 / 50 = 7, the last column; the rest of the path lies past the area's edge at 400 and
        // adds nothing.
        QTest::newRow("leaving the bonuses")
            << int(BonusesLayer) << QPoint(375, 10) << QPoint(450, 10) << QList<int>{7};
        // Starts outside and enters row 60 / 25 = 2 at its last column: 2 * 8 + 7 = 23.
        QTest::newRow("coming back")
            << int(BonusesLayer) << QPoint(450, 60) << QPoint(375, 60) << QList<int>{23};
        QTest::newRow("outside throughout")
            << int(BricksLayer) << QPoint(805, 10) << QPoint(805, 60) << QList<int>{};
        // Along this line x + y is 600, so it passes through (400, 200), just past the last pixel
        // (399, 199). Both ends are outside and so is all between them.
        QTest::newRow("round the corner outside")
            << int(BonusesLayer) << QPoint(350, 250) << QPoint(450, 150) << QList<int>{};
        QTest::newRow("enemy gap")
            << int(EnemiesLayer) << QPoint(55, 5) << QPoint(65, 5) << QList<int>{0, 1};
        QTest::newRow("from far left")
            << int(BricksLayer) << QPoint(-1000000, 10) << QPoint(60, 10) << QList<int>{0, 1};
        // The distance between these ends is 2^32 - 1, more than a 32-bit int holds, so it must be
        // worked out in a wider type. The visible part is still the whole top row.
        QTest::newRow("ends past 32 bits' reach")
            << int(BricksLayer) << QPoint(INT_MIN, 10) << QPoint(INT_MAX, 10) << row;
        QTest::newRow("no layer") << int(NoLayer) << QPoint(10, 10) << QPoint(60, 10)
                                  << QList<int>{};
    }
    void cellsAlong() {
        QFETCH(int, mode);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QList<int>, cells);
        const std::vector<int> along = CellsAlong(mode, from.x(), from.y(), to.x(), to.y());
        QCOMPARE(QList<int>(along.begin(), along.end()), cells);
    }

    // However long a path inside the area, every cell touches the one before.
    void cellsAlongLeavesNoGap() {
        // A fixed seed gives the same 2000 paths in each run, so a failure can be repeated.
        QRandomGenerator random(20);
        for (int run = 0; run < 2000; ++run) {
            // Goes through the three layers in turn; this relies on their numbers following one
            // another from BricksLayer.
            const int mode = BricksLayer + run % 3;
            const CellLayout* layout = LayoutOf(mode);
            auto point = [&] {
                // bounded(n) gives 0 to n - 1, so both ends lie inside the area and the path must
                // hold at least one cell.
                return QPoint(random.bounded(layout->AreaWidth()),
                              random.bounded(layout->AreaHeight()));
            };
            const QPoint a = point(), b = point();
            const std::vector<int> along = CellsAlong(mode, a.x(), a.y(), b.x(), b.y());
            QVERIFY(!along.empty());
            QCOMPARE(along.front(), CellAt(mode, a.x(), a.y()));
            QCOMPARE(along.back(), CellAt(mode, b.x(), b.y()));
            for (std::size_t i = 1; i < along.size(); ++i) {
                const int columns = layout->columns;
                // Compared by column and row, as neighbouring indices need not touch: cells 15 and
                // 16 of the bricks differ by 1 but lie 15 columns apart.
                const int dc = along[i] % columns - along[i - 1] % columns;
                const int dr = along[i] / columns - along[i - 1] / columns;
                // A step across a corner is allowed; staying on the same cell is not, so no cell
                // may be listed twice in a row.
                QVERIFY2(std::abs(dc) <= 1 && std::abs(dr) <= 1 && along[i] != along[i - 1],
                         qPrintable(QStringLiteral("mode %1 from (%2, %3) to (%4, %5)")
                                        .arg(mode)
                                        .arg(a.x())
                                        .arg(a.y())
                                        .arg(b.x())
                                        .arg(b.y())));
            }
        }
    }

    void fills_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("value");
        QTest::newRow("bricks slot 0") << int(BricksLayer) << 0 << 3;
        QTest::newRow("bonuses slot 7") << int(BonusesLayer) << 7 << 1;
        QTest::newRow("enemies slot 99") << int(EnemiesLayer) << 99 << 1;
    }
    void fills() {
        QFETCH(int, mode);
        QFETCH(int, level);
        QFETCH(int, value);
        const int size = LayoutOf(mode)->CellCount();
        // What the fill should leave: the same store with one layer row set.
        const QByteArray before = Store();
        // Room for the largest layer, the bricks with 16 * 16 cells.
        std::uint8_t saved[256];
        std::memcpy(saved, Row(mode, level), size);
        std::memset(Row(mode, level), value, size);
        const QByteArray expected = Store();
        std::memcpy(Row(mode, level), saved, size);
        // Makes sure the store is back as it was before the real fill runs; otherwise the fill
        // could seem to work on a row already set.
        QCOMPARE(Store(), before);

        switch (mode) {
        case BricksLayer:
            FillBricks(level);
            break;
        case BonusesLayer:
            FillBonuses(level);
            break;
        default:
            FillEnemies(level);
        }
        QCOMPARE(Store(), expected);
        // Filling works on the slot it is given and must leave the view's mode alone.
        QCOMPARE(ViewMode, int(NoLayer));
    }

    void connectedCells_data() {
        QTest::addColumn<QString>("layer");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("area");
        const QString ring = QStringLiteral("00000/01110/01010/01110/00000");
        // Cell 6 is row 1, column 1 of five columns, the ring's top left corner.
        QTest::newRow("the ring") << ring << 6 << "...../.###./.#.#./.###./.....";
        QTest::newRow("the hole in it") << ring << 12 << "...../...../..#../...../.....";
        // Starts from the last cell and takes the outer zeros; the hole holds the same code but is
        // cut off by the ring.
        QTest::newRow("round the ring") << ring << 24 << "#####/#...#/#...#/#...#/#####";
        // Cells that touch at a corner only are not one area.
        QTest::newRow("diagonal touch") << "100/010/001" << 0 << "#../.../...";
        // The zeros above the diagonal, cells 1, 2 and 5. Those below it meet them at corners only
        // and stay out.
        QTest::newRow("around a diagonal") << "100/010/001" << 1 << ".##/..#/...";
        QTest::newRow("whole empty layer") << "0000/0000" << 5 << "####/####";
        // The 2 ends the run, so the last 1 is left out although its code is the same.
        QTest::newRow("one row") << "1121" << 1 << "##..";
        QTest::newRow("start past the end") << "00/00" << 4 << "../..";
        QTest::newRow("negative start") << "00/00" << -1 << "../..";
    }
    void connectedCells() {
        QFETCH(QString, layer);
        QFETCH(int, start);
        QFETCH(QString, area);
        const Picture picture = Drawn(layer);
        const std::vector<int> cells =
            ConnectedCells(picture.cells.data(), picture.columns, picture.rows, start);
        QCOMPARE(Marked(cells, picture.columns, picture.rows), area);
        // Checked on its own because Marked gives the same text for any order.
        QVERIFY(std::is_sorted(cells.begin(), cells.end()));
    }

    // Through the store: only the layer's area of the one slot changes; an
    // area already of the code, or a slot, layer or cell outside, is no change.
    void floodFillOfASlot() {
        // One odd cell at row 1, column 1. The fill from cell 0 must go round it and leave the 5
        // standing.
        Enemies[7][9] = 5;
        QByteArray expected = Store();
        for (int cell = 0; cell < EnemyBytes; ++cell)
            expected[7 * LevelRecordSize + LevelRecordOffset::Enemies + cell] =
                char(cell == 9 ? 5 : 2);
        QVERIFY(FloodFillSlotCells(7, EnemiesLayer, 0, 2));
        QCOMPARE(Store(), expected);
        // Cell 63 was reached by the fill above and holds 2 by now, so there is nothing to change.
        QVERIFY(!FloodFillSlotCells(7, EnemiesLayer, 63, 2));
        QVERIFY(!FloodFillSlotCells(7, EnemiesLayer, 9, 5));
        QVERIFY(!FloodFillSlotCells(LevelSlots, BricksLayer, 0, 4));
        QVERIFY(!FloodFillSlotCells(-1, BricksLayer, 0, 4));
        QVERIFY(!FloodFillSlotCells(0, NoLayer, 0, 4));
        QVERIFY(!FloodFillSlotCells(0, BonusesLayer, 64, 4));
        QVERIFY(!FloodFillSlotCells(0, BonusesLayer, -1, 4));
        QCOMPARE(Store(), expected);
    }

    // A cell and its images about the middle column and row, each once.
    void mirrorImages_data() {
        QTest::addColumn<int>("layer");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QList<int>>("images");
        const int lr = int(MirrorMode::LeftRight), tb = int(MirrorMode::TopBottom),
                  both = int(MirrorMode::Both);
        QTest::newRow("off") << int(BricksLayer) << int(MirrorMode::Off) << 5 << QList<int>{5};
        // Columns c and 15 - c swap, so 0 gives 15; in the next row cell 23 is row 1, column 7 and
        // gives column 8, cell 24.
        QTest::newRow("bricks ↔ corner") << int(BricksLayer) << lr << 0 << QList<int>{0, 15};
        QTest::newRow("bricks ↔ middle") << int(BricksLayer) << lr << 23 << QList<int>{23, 24};
        // 250 is row 15, column 10; its image is row 0, column 10.
        QTest::newRow("bricks ↕ bottom") << int(BricksLayer) << tb << 250 << QList<int>{250, 10};
        // The order is the cell itself, then its left-right image, its top-bottom image and the
        // one turned both ways: row 1, column 1 gives 9, 14, 49, 54.
        QTest::newRow("bonuses ↔↕") << int(BonusesLayer) << both << 9 << QList<int>{9, 14, 49, 54};
        QTest::newRow("enemies ↔↕ corner")
            << int(EnemiesLayer) << both << 63 << QList<int>{63, 56, 7, 0};
        QTest::newRow("outside") << int(EnemiesLayer) << both << 64 << QList<int>{};
        QTest::newRow("no layer") << int(NoLayer) << both << 0 << QList<int>{};
    }
    void mirrorImages() {
        QFETCH(int, layer);
        QFETCH(int, mode);
        QFETCH(int, cell);
        QFETCH(QList<int>, images);
        const std::vector<int> got = MirrorImages(layer, cell, MirrorMode(mode));
        QCOMPARE(QList<int>(got.begin(), got.end()), images);
    }

    // Rectangles cut to the layer before mirroring; none of no size.
    void mirrorRects() {
        // Columns -2 to 1 and rows 6 to 10 are cut to columns 0 to 1 and rows 6 to 7, and that 2 x
        // 2 rest is what gets mirrored.
        const std::vector<QRect> rects =
            MirrorRects(BonusesLayer, QRect(-2, 6, 4, 5), MirrorMode::Both);
        QCOMPARE(QList<QRect>(rects.begin(), rects.end()),
                 QList<QRect>(
                     {QRect(0, 6, 2, 2), QRect(6, 6, 2, 2), QRect(0, 0, 2, 2), QRect(6, 0, 2, 2)}));
        // Columns 6 to 9 are their own image (15 - 6 = 9), so the rectangle comes back once and
        // not twice.
        QCOMPARE(MirrorRects(BricksLayer, QRect(6, 0, 4, 1), MirrorMode::LeftRight).size(),
                 std::size_t(1));
        // The corners are given the wrong way round, which makes the width 2 - 5 + 1 = -2.
        QVERIFY(
            MirrorRects(BricksLayer, QRect(QPoint(5, 5), QPoint(2, 2)), MirrorMode::Both).empty());
        QVERIFY(MirrorRects(BricksLayer, QRect(16, 0, 2, 2), MirrorMode::Both).empty());
    }

    // The areas from several starts are those the layer had before the fill.
    void floodFillFromSeveralCells() {
        Bonuses[3][1] = 2;
        Bonuses[3][6] = 2;
        QByteArray expected = Store();
        for (int cell = 0; cell < BonusBytes; ++cell)
            expected[3 * LevelRecordSize + LevelRecordOffset::Bonuses + cell] = 2;
        // Starts 1 and 6 already hold 2 and add nothing new; the start at 0 brings in the other 62
        // cells, so the call reports a change.
        QVERIFY(FloodFillSlotCells(3, BonusesLayer, {1, 0, 6}, 2));
        QCOMPARE(Store(), expected);
        // The vector is spelled out because a bare {} could also stand for a single cell number 0.
        QVERIFY(!FloodFillSlotCells(3, BonusesLayer, std::vector<int>{}, 2));
        QVERIFY(!FloodFillSlotCells(3, NoLayer, {0, 1}, 2));
    }

    void fillsOutsideTheStoreDoNothing() {
        const QByteArray before = Store();
        for (int level : {-1, LevelSlots, 1000000}) {
            FillBricks(level);
            FillBonuses(level);
            FillEnemies(level);
        }
        QCOMPARE(Store(), before);
    }

    // Text a spreadsheet or a text editor gives, read as a block of codes;
    // anything else refused, naming where.
    void pieceFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<int>>("codes"); // or problem, line, column when refused
        // A line break at the end closes the last row and does not begin an empty one.
        QTest::newRow("spreadsheet block")
            << QStringLiteral("1\t2\r\n3\t4\r\n") << 2 << QList<int>{1, 2, 3, 4};
        QTest::newRow("no final line break")
            << QStringLiteral("5\t6\n7\t255") << 2 << QList<int>{5, 6, 7, 255};
        QTest::newRow("blanks around codes")
            << QStringLiteral(" 9 \t10 \n") << 2 << QList<int>{9, 10};
        QTest::newRow("one code") << QStringLiteral("37") << 1 << QList<int>{37};
        QTest::newRow("a word") << QStringLiteral("стена") << -1
                                << QList<int>{PieceTextError::NotACode, 1, 1};
        // The column counts characters from 1, not fields: after "1" and the tab, 256 begins at
        // character 3. The empty field in the next row is placed the same way.
        QTest::newRow("above 255")
            << QStringLiteral("1\t256\n") << -1 << QList<int>{PieceTextError::NotACode, 1, 3};
        QTest::newRow("empty field")
            << QStringLiteral("1\t2\n3\t\t4\n") << -1 << QList<int>{PieceTextError::NotACode, 2, 3};
        QTest::newRow("ragged rows")
            << QStringLiteral("1\t2\n3\n") << -1 << QList<int>{PieceTextError::RaggedRow, 2, 1};
        QTest::newRow("nothing") << QStringLiteral("\n") << -1
                                 << QList<int>{PieceTextError::Empty, 0, 0};
    }
    void pieceFromText() {
        QFETCH(QString, text);
        QFETCH(int, columns);
        QFETCH(QList<int>, codes);
        // A column count of -1 marks a text that must be refused; the codes then hold the problem,
        // line and column.
        if (columns < 0) {
            try {
                PieceFromText(text);
                QFAIL("taken");
            } catch (const PieceTextError& e) {
                QCOMPARE((QList<int>{e.problem(), e.line(), e.column()}), codes);
                if (e.line() > 0)
                    QVERIFY(e.message().contains(
                        QStringLiteral("строка %1, столбец %2").arg(e.line()).arg(e.column())));
            }
            return;
        }
        const CellPiece piece = PieceFromText(text);
        // Text carries no layer, so the piece belongs to none.
        QCOMPARE(piece.layer, int(NoLayer));
        QCOMPARE(piece.columns, columns);
        QCOMPARE(piece.rows, int(codes.size()) / columns);
        QCOMPARE(QList<int>(piece.codes.begin(), piece.codes.end()), codes);
    }

    // Copied out as text and read back, every code and the shape come back.
    void pieceTextRoundTrip() {
        // Gives each of the 256 cells a code of its own, 255 down to 0, so a cell copied from the
        // wrong place shows.
        for (int i = 0; i < BrickBytes; ++i)
            Bricks[7][i] = std::uint8_t(255 - i);
        const CellPiece piece = CopyPiece(7, BricksLayer, QRect(3, 2, 5, 4));
        QCOMPARE(piece.layer, int(BricksLayer));
        const QString text = PieceText(piece);
        // Four rows, each closed by a line break, the last one too.
        QCOMPARE(text.count(u'\n'), 4);
        const CellPiece back = PieceFromText(text);
        QCOMPARE(back.codes, piece.codes);
        QCOMPARE(back.columns, 5);
        // The piece's first cell was row 2, column 3 of the slot, index 35, so its code is 255 -
        // 35 = 220.
        QCOMPARE(back.At(0, 0), std::uint8_t(255 - (2 * 16 + 3)));
    }

    // A piece put down past an edge keeps the cells inside and drops the rest;
    // nothing outside the layer's row changes.
    void putPieceClipped_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRect>("covered");
        QTest::newRow("inside") << QPoint(2, 3) << QRect(2, 3, 3, 2);
        QTest::newRow("right edge") << QPoint(6, 0) << QRect(6, 0, 2, 2);
        QTest::newRow("bottom edge") << QPoint(0, 7) << QRect(0, 7, 3, 1);
        // Two columns and one row fall off, so the piece's last code, 23, is the one that lands,
        // on cell 0.
        QTest::newRow("left and top") << QPoint(-2, -1) << QRect(0, 0, 1, 1);
        QTest::newRow("all outside") << QPoint(8, 0) << QRect();
    }
    void putPieceClipped() {
        QFETCH(QPoint, at);
        QFETCH(QRect, covered);
        // The tens of a code name its row in the piece and the units its column, both from 1, so a
        // shifted copy cannot pass.
        const CellPiece piece{BonusesLayer, 3, 2, {11, 12, 13, 21, 22, 23}};
        QByteArray expected = Store();
        // QRect's bottom and right are the last row and column inside, hence <=. For the empty
        // QRect they are -1, so the loop does not run and the store is expected unchanged. Taking
        // away the drop point turns a layer position into one in the piece.
        for (int row = covered.top(); row <= covered.bottom(); ++row) {
            for (int column = covered.left(); column <= covered.right(); ++column)
                expected[9 * LevelRecordSize + LevelRecordOffset::Bonuses + row * 8 + column] =
                    char(piece.At(column - at.x(), row - at.y()));
        }
        QCOMPARE(PutPiece(9, BonusesLayer, piece, at), covered);
        QCOMPARE(Store(), expected);
    }
};

// Builds a main with a QCoreApplication, so the tests need no display. The moc file is included
// after it because the class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCells)
#include "tst_cells.moc"
