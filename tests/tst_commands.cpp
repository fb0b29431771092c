// The command layer without any window: each operation's bytes, its one
// undo step and title, its notifications, and undo and redo of it.
#include "Commands.h"
#include "Errors.h"
#include "StoreSupport.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// Runs edit commands on a store of distinct levels and checks them against expectations worked out
// by hand on a copy of its bytes. The table in operation_data() gives operation() one row per
// case: the call, the expected edit, the step's title and the notifications. operation() then
// undoes and redoes the step and compares bytes and notifications again. The remaining tests call
// the commands directly, for unsaved state, interrupted strokes and files. The levels and
// CurrentLevel are globals, so init() refills the store and makes a new document before a test or
// row runs.
Q_DECLARE_METATYPE(LevelChange)

namespace {

using Operation = std::function<void(LevelCommands&)>;
// What the operation should do to the store, on a copy of its bytes.
using Expected = std::function<void(QByteArray&)>;

// Returns a reference into the array, so expectations can edit the copy in place. Non-const
// indexing detaches a shared QByteArray, which keeps the other copies of the store unchanged. Slot
// and offset are not checked here.
char& Byte(QByteArray& store, int slot, int offset) {
    return store[slot * LevelRecordSize + offset];
}

// Cells are numbered row by row within a layer: brick cell 34 in the 16-wide layer is column 2,
// row 2 (2 * 16 + 2). The layout pointer is used without a check, so the layer must be one that
// has a layout, not NoLayer.
char& Cell(QByteArray& store, int slot, int layer, int cell) {
    return Byte(store, slot, LayoutOf(layer)->recordOffset + cell);
}

// Gives slot/layer/column,row widthxheight, so "3/1/2,2 1x1" is one brick of level 3. A change of
// parameters reads as layer 0 with an empty rectangle. fromHistory is left out here; operation()
// checks it apart.
QString Describe(const LevelChange& c) {
    return QStringLiteral("%1/%2/%3,%4 %5x%6")
        .arg(c.slot)
        .arg(c.layer)
        .arg(c.cells.x())
        .arg(c.cells.y())
        .arg(c.cells.width())
        .arg(c.cells.height());
}

} // namespace

class TestCommands : public QObject {
    Q_OBJECT

    // Each test's own document over the store, as the editor makes one.
    std::unique_ptr<LevelDocument> document_;
    // Made from *document_, so it must go first. Being declared after document_ gives that order
    // at destruction, and init() keeps it by hand.
    std::unique_ptr<LevelCommands> commands_;
    // Valid only once init() has run, as there is no check for null.
    LevelCommands& Commands() { return *commands_; }

private slots:
    // Qt Test calls this before a test function and again before each data row, so a row starts
    // with the same bytes and an empty history. The _data function runs before it and cannot count
    // on the store being filled.
    void init() {
        PrepareLevelData();
        const QByteArray store = DistinctStore();
        for (int slot = 0; slot < LevelSlots; ++slot) {
            LevelRecord record;
            std::memcpy(record.data(), store.constData() + slot * LevelRecordSize, LevelRecordSize);
            ApplyLevelRecord(slot, record);
        }
        // The old commands refer to the old document, which the next line destroys.
        commands_.reset();
        // Made after the levels are in place, since a new document takes the store as it finds it
        // for saved: unsavedState() counts on no slot being unsaved at the start.
        document_ = std::make_unique<LevelDocument>();
        commands_ = std::make_unique<LevelCommands>(*document_);
    }

    // The expected bytes are computed with plain index arithmetic, not through the commands, so an
    // error in a command cannot hide in its own expectation. Only the next code of a click comes
    // from the core's ClickedCode(). The changes are listed in the order they must be heard.
    void operation_data() {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<Expected>("expected");
        QTest::addColumn<QString>("title"); // empty: no step
        QTest::addColumn<QStringList>("changes");

        // The rows run after this function has returned, so the lambdas must capture these by
        // value.
        const int bricks = BricksLayer, bonuses = BonusesLayer, enemies = EnemiesLayer;
        QTest::newRow("click a brick")
            << Operation([=](LevelCommands& c) { c.cells.ClickCell(3, bricks, 34); })
            << Expected([=](QByteArray& s) {
                   char& b = Cell(s, 3, bricks, 34);
                   // The cast to unsigned matters where char is signed: a code above 127 would
                   // otherwise reach ClickedCode() as a negative number.
                   b = char(ClickedCode(bricks, std::uint8_t(b)));
               })
            << QStringLiteral("изменение кирпича, уровень 3") << QStringList{"3/1/2,2 1x1"};
        // Last cell of the last level. The enemy there must not be 0 already in DistinctStore(),
        // since setting the code a cell holds makes no step.
        QTest::newRow("set an enemy")
            << Operation([=](LevelCommands& c) { c.cells.SetCell(99, enemies, 63, 0); })
            << Expected([=](QByteArray& s) { Cell(s, 99, enemies, 63) = 0; })
            << QStringLiteral("изменение врага, уровень 99") << QStringList{"99/3/7,7 1x1"};
        QTest::newRow("fill bonuses")
            << Operation([=](LevelCommands& c) { c.cells.FillLayer(5, bonuses); })
            << Expected([=](QByteArray& s) {
                   for (int i = 0; i < BonusBytes; ++i)
                       Cell(s, 5, bonuses, i) = 1;
               })
            << QStringLiteral("заливка бонусов, уровень 5") << QStringList{"5/2/0,0 8x8"};
        // The press gives cell 17 its next code, and the cells that follow take that same code,
        // not the next of their own. Cell 17 comes again in the extension but no longer changes,
        // so the second notification covers only 18, 19 and 35: columns 2 to 3, rows 1 to 2, hence
        // 2,1 2x2.
        QTest::newRow("stroke") << Operation([=](LevelCommands& c) {
            QVERIFY(c.cells.BeginStroke(0, bricks, 17));
            c.cells.ExtendStroke({17, 18, 19, 35});
            c.cells.EndStroke();
            c.cells.ExtendStroke({50}); // ended: nothing more
        }) << Expected([=](QByteArray& s) {
            // Read before the loop, which overwrites cell 17 first.
            const char code = char(ClickedCode(bricks, std::uint8_t(Cell(s, 0, bricks, 17))));
            for (int i : {17, 18, 19, 35})
                Cell(s, 0, bricks, i) = code;
        }) << QStringLiteral("рисование кирпичей, уровень 0")
                                << QStringList{"0/1/1,1 1x1", "0/1/2,1 2x2"};
        QTest::newRow("grid") << Operation([=](LevelCommands& c) {
            // The grid is stored column by column, and only the low byte of a number is kept.
            // Column 1, row 2 gives 1 * 16 + 2 + 256 = 274, which lands in cell 18 as 18.
            c.entries.StoreGrid(
                2, [](int column, int row) { return QString::number(column * 16 + row + 256); });
        }) << Expected([=](QByteArray& s) {
            for (int i = 0; i < BrickBytes; ++i)
                Cell(s, 2, bricks, i) = char(i);
        }) << QStringLiteral("перевод сетки в кирпичи, уровень 2")
                              << QStringList{"2/1/0,0 16x16"};
        QTest::newRow("grid stopped by a letter") << Operation([=](LevelCommands& c) {
            // The letter is the fourth value read, so three zeros are stored before the exception.
            // They stay, as an undoable step of their own, and the notification covers only those
            // three cells.
            QVERIFY_THROWS_EXCEPTION(ConvertError, c.entries.StoreGrid(4, [](int column, int row) {
                return column == 0 && row == 3 ? QStringLiteral("x") : QStringLiteral("0");
            }));
        }) << Expected([=](QByteArray& s) {
            for (int i = 0; i < 3; ++i)
                Cell(s, 4, bricks, i) = 0;
        }) << QStringLiteral("перевод сетки в кирпичи, уровень 4")
                                                  << QStringList{"4/1/0,0 3x1"};
        // The empty second field stores 0, and the 7 after it must leave the third parameter as it
        // was.
        QTest::newRow("parameters")
            << Operation([=](LevelCommands& c) { c.entries.EnterParams(1, u"5,,7"); })
            << Expected([=](QByteArray& s) {
                   Byte(s, 1, LevelRecordOffset::Params) = 5;
                   Byte(s, 1, LevelRecordOffset::Params + 1) = 0;
               })
            << QStringLiteral("ввод параметров, уровень 1") << QStringList{"1/0/0,0 0x0"};
        QTest::newRow("one parameter") << Operation([](LevelCommands& c) {
            // Params is read when the row runs, after init() has filled it. The cast wraps 255 + 1
            // to 0, as the expectation does, and keeps the value within the 0 to 255 that
            // SetParam() accepts.
            c.entries.SetParam(6, 15, std::uint8_t(Params[6][15] + 1));
        }) << Expected([](QByteArray& s) {
            char& b = Byte(s, 6, LevelRecordOffset::Params + 15);
            b = char(std::uint8_t(b) + 1);
        }) << QStringLiteral("параметр 15, уровень 6")
                                       << QStringList{"6/0/0,0 0x0"};
        // A wrong index or value throws std::out_of_range, while a wrong level throws
        // LevelRangeError. The last call stores the value already there, which must make no step.
        QTest::newRow("a parameter out of range or as it is") << Operation([](LevelCommands& c) {
            QVERIFY_THROWS_EXCEPTION(std::out_of_range, c.entries.SetParam(0, 16, 1));
            QVERIFY_THROWS_EXCEPTION(std::out_of_range, c.entries.SetParam(0, -1, 1));
            QVERIFY_THROWS_EXCEPTION(std::out_of_range, c.entries.SetParam(0, 0, 256));
            QVERIFY_THROWS_EXCEPTION(std::out_of_range, c.entries.SetParam(0, 0, -1));
            QVERIFY_THROWS_EXCEPTION(LevelRangeError, c.entries.SetParam(LevelSlots, 0, 1));
            c.entries.SetParam(2, 3, Params[2][3]);
        }) << Expected([](QByteArray&) {}) << QString() << QStringList();
        QTest::newRow("move a level")
            << Operation([](LevelCommands& c) { c.levels.MoveLevel(1, 3); })
            << Expected([](QByteArray& s) {
                   // Level 1 is set aside, 2 and 3 move down to 1 and 2, and the old 1 becomes 3.
                   // mid() copies, so the overlapping ranges do no harm. A level that moved tells
                   // of its three layers and then of its parameters, all within one step.
                   const QByteArray moving = s.mid(LevelRecordSize, LevelRecordSize);
                   s.replace(LevelRecordSize, 2 * LevelRecordSize,
                             s.mid(2 * LevelRecordSize, 2 * LevelRecordSize));
                   s.replace(3 * LevelRecordSize, LevelRecordSize, moving);
               })
            << QStringLiteral("перемещение уровня, уровни 1–3")
            << QStringList{"1/1/0,0 16x16", "1/2/0,0 8x8", "1/3/0,0 8x8", "1/0/0,0 0x0",
                           "2/1/0,0 16x16", "2/2/0,0 8x8", "2/3/0,0 8x8", "2/0/0,0 0x0",
                           "3/1/0,0 16x16", "3/2/0,0 8x8", "3/3/0,0 8x8", "3/0/0,0 0x0"};
        QTest::newRow("clear a level")
            << Operation([](LevelCommands& c) { c.levels.ClearLevel(98); })
            << Expected([](QByteArray& s) {
                   s.replace(98 * LevelRecordSize, LevelRecordSize,
                             QByteArray(LevelRecordSize, '\0'));
               })
            << QStringLiteral("очистка уровня, уровень 98")
            << QStringList{"98/1/0,0 16x16", "98/2/0,0 8x8", "98/3/0,0 8x8", "98/0/0,0 0x0"};
        QTest::newRow("put a level")
            << Operation([](LevelCommands& c) { c.levels.PutLevel(50, MakeLevelRecord(2)); })
            << Expected([](QByteArray& s) {
                   s.replace(50 * LevelRecordSize, LevelRecordSize,
                             s.mid(2 * LevelRecordSize, LevelRecordSize));
               })
            << QStringLiteral("вставка уровня, уровень 50")
            << QStringList{"50/1/0,0 16x16", "50/2/0,0 8x8", "50/3/0,0 8x8", "50/0/0,0 0x0"};
        // Two bricks side by side, both code 6. The piece carries its layer, which decides where
        // it may be pasted.
        const CellPiece wall{BricksLayer, 2, 1, {6, 6}};
        // Pasted at column 15, the second brick falls outside the 16 columns. The rectangle
        // returned is the part really written, here cell 4 * 16 + 15 = 79.
        QTest::newRow("paste a piece, clipped") << Operation([=](LevelCommands& c) {
            QCOMPARE(c.pieces.PutPiece(3, bricks, wall, QPoint(15, 4)), QRect(15, 4, 1, 1));
        }) << Expected([=](QByteArray& s) { Cell(s, 3, bricks, 4 * 16 + 15) = 6; })
                                                << QStringLiteral("вставка фрагмента, уровень 3")
                                                << QStringList{"3/1/15,4 1x1"};
        // Tabs part the columns and a line end closes the row, so the text is a 2x1 piece. Unlike
        // one cut from a layer, it is not tied to a kind.
        QTest::newRow("paste text into any layer") << Operation([=](LevelCommands& c) {
            c.pieces.PutPiece(2, enemies, PieceFromText(QStringLiteral("0\t3\n")), QPoint(0, 7));
        }) << Expected([=](QByteArray& s) {
            Cell(s, 2, enemies, 56) = 0;
            Cell(s, 2, enemies, 57) = 3;
        }) << QStringLiteral("вставка фрагмента, уровень 2")
                                                   << QStringList{"2/3/0,7 2x1"};
        // The kind is checked before anything is written, so the refusal leaves neither bytes nor
        // a step.
        QTest::newRow("a piece of another kind") << Operation([=](LevelCommands& c) {
            QVERIFY_THROWS_EXCEPTION(PieceKindError,
                                     c.pieces.PutPiece(3, bonuses, wall, QPoint(0, 0)));
        }) << Expected([](QByteArray&) {}) << QString()
                                                 << QStringList();
        // The region asks for 4x4 from column 6, row 6 of an 8x8 layer, so only columns and rows 6
        // and 7 remain: cells 54, 55, 62 and 63. The piece returned has the clipped size too.
        QTest::newRow("cut") << Operation([=](LevelCommands& c) {
            const CellPiece cut = c.pieces.CutRegion(1, bonuses, QRect(6, 6, 4, 4));
            QCOMPARE(cut.columns, 2);
            QCOMPARE(cut.rows, 2);
        }) << Expected([=](QByteArray& s) {
            for (int i : {54, 55, 62, 63})
                Cell(s, 1, bonuses, i) = 0;
        }) << QStringLiteral("вырезание фрагмента, уровень 1")
                             << QStringList{"1/2/6,6 2x2"};
        // The cells left behind become 0. One rectangle covers both source and target: columns 0
        // to 2 and rows 0 to 1, hence 3x2.
        QTest::newRow("move") << Operation([=](LevelCommands& c) {
            QCOMPARE(c.pieces.MoveRegion(0, bricks, QRect(0, 0, 2, 1), QPoint(1, 1), false),
                     QRect(1, 1, 2, 1));
        }) << Expected([=](QByteArray& s) {
            const char a = Cell(s, 0, bricks, 0), b = Cell(s, 0, bricks, 1);
            Cell(s, 0, bricks, 0) = 0;
            Cell(s, 0, bricks, 1) = 0;
            Cell(s, 0, bricks, 17) = a;
            Cell(s, 0, bricks, 18) = b;
        }) << QStringLiteral("перемещение фрагмента, уровень 0")
                              << QStringList{"0/1/0,0 3x2"};
        QTest::newRow("copy by moving") << Operation([=](LevelCommands& c) {
            c.pieces.MoveRegion(0, bricks, QRect(0, 0, 2, 1), QPoint(1, 0), true);
        }) << Expected([=](QByteArray& s) {
            // Source and target overlap in cell 1, so both codes are read before either is
            // written; otherwise cell 2 would receive the first code again. Cell 0 keeps its
            // brick, and the notification names the target alone.
            const char a = Cell(s, 0, bricks, 0), b = Cell(s, 0, bricks, 1);
            Cell(s, 0, bricks, 1) = a;
            Cell(s, 0, bricks, 2) = b;
        }) << QStringLiteral("копирование фрагмента, уровень 0")
                                        << QStringList{"0/1/1,0 2x1"};
        QTest::newRow("delete") << Operation([=](LevelCommands& c) {
            c.pieces.ClearRegion(5, enemies, QRect(0, 0, 8, 8));
        }) << Expected([=](QByteArray& s) {
            for (int i = 0; i < EnemyBytes; ++i)
                Cell(s, 5, enemies, i) = 0;
        }) << QStringLiteral("удаление фрагмента, уровень 5")
                                << QStringList{"5/3/0,0 8x8"};
        QTest::newRow("flip bricks left to right") << Operation([=](LevelCommands& c) {
            c.layers.FlipLayer(3, bricks, FlipAxis::LeftRight);
        }) << Expected([=](QByteArray& s) {
            // The flip reads from a copy, as the second half of a row would otherwise be read
            // after the first half was written. Cell 18 is column 2 of row 1 and takes 16 + 15 - 2
            // = 29.
            QByteArray o = s;
            for (int i = 0; i < BrickBytes; ++i)
                Cell(s, 3, bricks, i) = Cell(o, 3, bricks, i / 16 * 16 + 15 - i % 16);
        }) << QStringLiteral("отражение слева направо, уровень 3")
                                                   << QStringList{"3/1/0,0 16x16"};
        QTest::newRow("flip a whole level top to bottom")
            << Operation([](LevelCommands& c) { c.layers.FlipLevel(99, FlipAxis::TopBottom); })
            << Expected([=](QByteArray& s) {
                   QByteArray o = s;
                   // Rows swap and columns stay: cell 18 takes (15 - 1) * 16 + 2 = 226. The 8x8
                   // layers below use the same formula with 7 and 8, and the whole level is still
                   // one step.
                   for (int i = 0; i < BrickBytes; ++i)
                       Cell(s, 99, bricks, i) = Cell(o, 99, bricks, (15 - i / 16) * 16 + i % 16);
                   for (int layer : {bonuses, enemies}) {
                       for (int i = 0; i < 64; ++i)
                           Cell(s, 99, layer, i) = Cell(o, 99, layer, (7 - i / 8) * 8 + i % 8);
                   }
               })
            << QStringLiteral("отражение всех слоёв сверху вниз, уровень 99")
            << QStringList{"99/1/0,0 16x16", "99/2/0,0 8x8", "99/3/0,0 8x8"};
        QTest::newRow("shift enemies up")
            << Operation([=](LevelCommands& c) { c.layers.ShiftLayer(0, enemies, 0, -1); })
            << Expected([=](QByteArray& s) {
                   QByteArray o = s;
                   // The layer wraps round: row 0 takes row 1, and cell 56 in the last row takes
                   // (56 + 8) % 64 = 0.
                   for (int i = 0; i < EnemyBytes; ++i)
                       Cell(s, 0, enemies, i) = Cell(o, 0, enemies, (i + 8) % EnemyBytes);
               })
            << QStringLiteral("сдвиг вверх, уровень 0") << QStringList{"0/3/0,0 8x8"};
        // Relies on DistinctStore() leaving the layers of level 50 uniform, so that a flip or
        // shift gives back the same bytes and therefore no step.
        QTest::newRow("flips and shifts of an empty level") << Operation([=](LevelCommands& c) {
            c.layers.FlipLevel(50, FlipAxis::LeftRight);
            c.layers.FlipLayer(50, bonuses, FlipAxis::TopBottom);
            c.layers.ShiftLayer(50, bricks, 1, 0);
        }) << Expected([](QByteArray&) {}) << QString() << QStringList();
        // Flips and shifts ignore a wrong slot or layer silently, where the level commands throw
        // LevelRangeError.
        QTest::newRow("flips and shifts outside the store") << Operation([=](LevelCommands& c) {
            c.layers.FlipLevel(LevelSlots, FlipAxis::LeftRight);
            c.layers.FlipLayer(-1, bricks, FlipAxis::LeftRight);
            c.layers.FlipLayer(0, NoLayer, FlipAxis::TopBottom);
            c.layers.ShiftLayer(0, EnemiesLayer + 1, 1, 1);
        }) << Expected([](QByteArray&) {}) << QString() << QStringList();
        // A fourth argument fixes the code, so the pressed cell is not advanced by ClickedCode(),
        // and the title names the code. Of the extension only 18 and 34 are new: column 2, rows 1
        // to 2.
        QTest::newRow("brush stroke") << Operation([=](LevelCommands& c) {
            QVERIFY(c.cells.BeginStroke(0, bricks, 17, 37));
            c.cells.ExtendStroke({17, 18, 34});
            c.cells.EndStroke();
            c.cells.ExtendStroke({50});
        }) << Expected([=](QByteArray& s) {
            for (int i : {17, 18, 34})
                Cell(s, 0, bricks, i) = 37;
        }) << QStringLiteral("кисть: кирпич 37, уровень 0")
                                      << QStringList{"0/1/1,1 1x1", "0/1/2,1 1x2"};
        // The press changes nothing; the first cell that changes makes the step.
        QByteArray start = DistinctStore();
        // Taken from DistinctStore() and not from the global store, which init() has not filled
        // yet when the rows are built. Unsigned, because the number is also printed in the title.
        const int held = std::uint8_t(Cell(start, 0, bonuses, 5));
        QTest::newRow("brush stroke from a cell of its code")
            << Operation([=](LevelCommands& c) {
                   QVERIFY(c.cells.BeginStroke(0, bonuses, 5, std::uint8_t(held)));
                   QCOMPARE(c.document.History().count(), 0);
                   // The stroke is not ended here, so the step must already be complete in the
                   // history as the stroke grows.
                   c.cells.ExtendStroke({5, 6});
               })
            << Expected([=](QByteArray& s) { Cell(s, 0, bonuses, 6) = char(held); })
            << QStringLiteral("кисть: бонус %1, уровень 0").arg(held) << QStringList{"0/2/6,0 1x1"};
        QTest::newRow("rectangle, clipped") << Operation([=](LevelCommands& c) {
            c.cells.FillRectangle(4, enemies, QRect(6, 6, 5, 5), 2);
        }) << Expected([=](QByteArray& s) {
            for (int i : {54, 55, 62, 63})
                Cell(s, 4, enemies, i) = 2;
        }) << QStringLiteral("прямоугольник: враг 2, уровень 4")
                                            << QStringList{"4/3/6,6 2x2"};
        // Cell 9 is column 1, row 1. Only it changes, as its neighbours in DistinctStore() hold
        // other codes and stop the fill.
        QTest::newRow("flood fill")
            << Operation([=](LevelCommands& c) { c.cells.FloodFill(2, bonuses, 9, 0); })
            << Expected([=](QByteArray& s) { Cell(s, 2, bonuses, 9) = 0; })
            << QStringLiteral("заливка: бонус 0, уровень 2") << QStringList{"2/2/1,1 1x1"};
        // Changing nothing is no step and tells no one.
        QTest::newRow("setting the code a cell holds") << Operation([=](LevelCommands& c) {
            // Four ways to write the code already there. The stroke is accepted but never meets a
            // cell to change, so ending it must not leave an empty step.
            c.cells.SetCell(0, bricks, 0, std::uint8_t(Bricks[0][0]));
            c.cells.FloodFill(0, bricks, 0, std::uint8_t(Bricks[0][0]));
            c.cells.FillRectangle(0, bricks, QRect(0, 0, 1, 1), std::uint8_t(Bricks[0][0]));
            c.cells.BeginStroke(0, bricks, 0, std::uint8_t(Bricks[0][0]));
            c.cells.EndStroke();
        }) << Expected([](QByteArray&) {}) << QString() << QStringList();
        QTest::newRow("a cell outside the layer") << Operation([=](LevelCommands& c) {
            // Takes the first index past the end, -1, the first slot past the store and NoLayer.
            // These calls are ignored without an exception, and BeginStroke() reports it by
            // returning false.
            c.cells.ClickCell(0, bonuses, 64);
            c.cells.ClickCell(0, NoLayer, 0);
            c.cells.ClickCell(LevelSlots, bricks, 0);
            QVERIFY(!c.cells.BeginStroke(0, enemies, -1));
            QVERIFY(!c.cells.BeginStroke(0, enemies, 64, 1));
            QVERIFY(!c.cells.BeginStroke(LevelSlots, enemies, 0, 1));
            c.cells.FloodFill(0, NoLayer, 0, 1);
            c.cells.FloodFill(0, bonuses, 64, 1);
            c.cells.FillRectangle(0, bricks, QRect(16, 0, 4, 4), 1);
            c.cells.FillRectangle(0, NoLayer, QRect(0, 0, 4, 4), 1);
            // A negative width needs its own check: QRect's intersection swaps such edges and can
            // yield cells, so clipping alone would not refuse it.
            c.cells.FillRectangle(0, bricks, QRect(1, 0, -1, 2), 1);
            c.cells.FillRectangle(0, bricks, QRect(1, 0, 0, 2), 1);
        }) << Expected([](QByteArray&) {}) << QString()
                                                  << QStringList();
        QTest::newRow("a level outside the store") << Operation([](LevelCommands& c) {
            QVERIFY_THROWS_EXCEPTION(LevelRangeError, c.levels.MoveLevel(0, LevelSlots));
            QVERIFY_THROWS_EXCEPTION(LevelRangeError, c.levels.PutLevel(-1, LevelRecord{}));
        }) << Expected([](QByteArray&) {}) << QString()
                                                   << QStringList();
    }

    // Compares in two rounds: first what the operation itself did and told, then the same for one
    // undo and one redo. The expected notifications of the second round are derived from those
    // heard in the first.
    void operation() {
        QFETCH(Operation, operation);
        QFETCH(Expected, expected);
        QFETCH(QString, title);
        QFETCH(QStringList, changes);
        LevelCommands& commands = Commands();
        const QByteArray before = Store();
        QByteArray after = before;
        expected(after);

        QStringList heard;
        std::vector<LevelChange> told;
        const QMetaObject::Connection listening = connect(
            &commands.document, &LevelDocument::levelChanged, this, [&](const LevelChange& change) {
                heard.append(Describe(change));
                told.push_back(change);
            });
        // A QVERIFY or QCOMPARE that fails inside the row's lambda returns from the lambda only.
        // The row is marked as failed, but the checks below still run.
        operation(commands);
        disconnect(listening);
        QCOMPARE(heard, changes);
        QCOMPARE(Store(), after);
        // Whatever number of cells or levels changed, a titled row makes exactly one step; an
        // empty title stands for none.
        QCOMPARE(commands.document.History().count(), title.isEmpty() ? 0 : 1);
        QCOMPARE(commands.document.History().undoText(), title);

        // An undo and a redo tell of the cells the step changed, each layer
        // once (a stroke told its parts as it grew), and of nothing whole.
        QStringList joined;
        {
            std::vector<LevelChange> layers;
            for (const LevelChange& change : told) {
                // Merges the changes by slot and layer, in the order first heard. For the stroke
                // row, 1,1 1x1 and 2,1 2x2 become 1,1 3x2.
                auto same = std::find_if(layers.begin(), layers.end(), [&](const LevelChange& c) {
                    return c.slot == change.slot && c.layer == change.layer;
                });
                if (same == layers.end())
                    layers.push_back(change);
                else
                    same->cells |= change.cells;
            }
            for (const LevelChange& change : layers)
                joined.append(Describe(change));
        }
        // The spies start after the operation, so they count only the undo and the redo.
        QSignalSpy moved(&commands.document, &LevelDocument::historyMoved);
        QSignalSpy applied(&commands.document, &LevelDocument::historyApplied);
        QSignalSpy replaced(&commands.document, &LevelDocument::levelsReplaced);
        QStringList undone;
        const QMetaObject::Connection undoing = connect(
            &commands.document, &LevelDocument::levelChanged, this, [&](const LevelChange& change) {
                // The suffix makes the comparison fail if a change during undo or redo is not
                // marked as coming from the history.
                undone.append(Describe(change) + (change.fromHistory ? "" : " as a step"));
            });
        // Rows without a step go through this as well: undo and redo on an empty history must
        // change nothing and tell nothing.
        commands.document.Undo();
        QCOMPARE(Store(), before);
        QCOMPARE(undone, joined);
        undone.clear();
        commands.document.Redo();
        disconnect(undoing);
        QCOMPARE(Store(), after);
        QCOMPARE(undone, joined);
        QCOMPARE(replaced.count(), 0);
        if (!title.isEmpty()) {
            QCOMPARE(moved.count(), 2);
            QCOMPARE(applied.count(), 2);
        }
    }

    // A slot is unsaved while it differs from what was last saved or
    // opened; undoing back to that makes it saved again.
    void unsavedState() {
        LevelCommands& commands = Commands();
        QSignalSpy saved(&commands.document, &LevelDocument::savedStateChanged);
        commands.cells.ClickCell(4, BricksLayer, 0);
        QCOMPARE(commands.document.UnsavedSlots(), std::vector<int>{4});
        QCOMPARE(saved.count(), 1);
        commands.cells.ClickCell(4, BricksLayer, 1);
        QCOMPARE(saved.count(), 1); // still unsaved: no word
        commands.document.Undo();
        commands.document.Undo();
        QVERIFY(!commands.document.AnyUnsaved());
        // Two edits and two undos give two signals in all: one when slot 4 became unsaved and one
        // when it matched the saved bytes again.
        QCOMPARE(saved.count(), 2);

        // Records put in as opened count as saved at once. The undo below brings back the earlier
        // bytes of slot 7, which now differ from the opened ones.
        commands.document.OpenRecords(QStringLiteral("открытие"), 7, {MakeLevelRecord(0)});
        QVERIFY(!commands.document.IsUnsaved(7));
        commands.document.Undo();
        QVERIFY(commands.document.IsUnsaved(7)); // back to what the file replaced
    }

    // A stroke grows its press's step only while that step is on top and the
    // level stays the current one.
    void strokeEndsWithAnotherStep() {
        LevelCommands& commands = Commands();
        // SelectLevel() below must be a real change of level, so the test fixes its starting
        // point.
        CurrentLevel = 0;
        QVERIFY(commands.cells.BeginStroke(0, BricksLayer, 0));
        // Puts another step on top of the press's step. The extension then returns no cells and
        // also ends the stroke, so the history holds just the press and the fill.
        commands.cells.FillLayer(0, EnemiesLayer);
        QVERIFY(commands.cells.ExtendStroke({1, 2}).empty());
        QVERIFY(!commands.cells.StrokeActive());
        QCOMPARE(commands.document.History().count(), 2);

        QVERIFY(commands.cells.BeginStroke(0, BricksLayer, 5));
        // Here no step intervenes; the change of level alone must stop the stroke.
        commands.document.SelectLevel(1);
        QVERIFY(commands.cells.ExtendStroke({6}).empty());

        // A brush stroke with no step of its own yet ends the same way.
        commands.document.SelectLevel(0);
        QVERIFY(commands.cells.BeginStroke(0, BricksLayer, 0, Bricks[0][0]));
        commands.cells.FillLayer(0, BonusesLayer);
        QVERIFY(commands.cells.ExtendStroke({1, 2}).empty());
        // Two steps from the first part, one from the press on cell 5 and one from the bonus fill.
        // The brush press wrote the code already there and added none.
        QCOMPARE(commands.document.History().count(), 4);
    }

    // The document's file state: what an open would replace unsaved, what
    // one level's save would replace, and another program's change of a
    // known file, told once.
    void documentFiles() {
        QTemporaryDir dir;
        LevelDocument& document = Commands().document;
        const QString base = dir.filePath(QStringLiteral("set"));
        const QString file = base + QStringLiteral(".skd");
        QVERIFY(!document.OtherSizeFile(base));
        // Saving adds the extension to the base name and returns the number of levels written.
        // Only then does OtherSizeFile() have a file to report, with the size of the whole set,
        // which a save of one level would replace.
        QCOMPARE(document.SaveSet(base), LevelSlots);
        QCOMPARE(document.FileName(), file);
        QCOMPARE(document.OtherSizeFile(base), std::optional<qint64>(LevelSlots * LevelRecordSize));
        QVERIFY(!document.ChangedByOther(file));

        Commands().cells.ClickCell(2, BricksLayer, 0);
        // Reading only reports which unsaved slots would be lost; the levels are replaced by
        // Open() below. It must therefore come after the edit of slot 2 and before Open().
        const LevelDocument::Opening opening = document.Read(file, 0);
        QCOMPARE(opening.unsaved, std::vector<int>{2});
        QCOMPARE(opening.Last(), LevelSlots - 1);
        document.Open(opening);
        QVERIFY(!document.AnyUnsaved());
        // Only slot 2 differed from the file: the step names it alone.
        QCOMPARE(document.History().undoText(),
                 QStringLiteral("открытие файла «%1», уровень 2").arg(file));

        QFile other(file);
        // Written past the document, as another program would do it: the file grows by one empty
        // record.
        QVERIFY(other.open(QIODevice::Append));
        QCOMPARE(other.write(QByteArray(LevelRecordSize, '\0')), qint64(LevelRecordSize));
        other.close();
        const std::optional<KnownFile> changed = document.ChangedByOther(file);
        QVERIFY(changed);
        // The count is the one the document knew, not the LevelSlots + 1 records the file holds
        // now. Asking also takes note of the change, so the same question just below finds nothing
        // new.
        QCOMPARE(changed->count, LevelSlots);
        QVERIFY(!document.ChangedByOther(file));
        QCOMPARE(document.SlotsOf(file), 0);
        // A file the document does not know gets the current level as its slot. CurrentLevel is
        // global, so it is put back to 0 afterwards.
        CurrentLevel = 7;
        QCOMPARE(document.SlotsOf(dir.filePath(QStringLiteral("unknown.skd"))), 7);
        CurrentLevel = 0;
    }
};

// Runs under a QCoreApplication, so no display is needed. The moc file has to be included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestCommands)
#include "tst_commands.moc"
