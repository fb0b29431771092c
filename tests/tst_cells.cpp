// Cell layouts, click rules and fills, without any window.
#include "CellLayout.h"
#include "LevelFile.h"
#include "LevelStore.h"

#include <QTest>
#include <cstring>

namespace {

enum Layer { BricksLayer = 1, BonusesLayer = 2, EnemiesLayer = 3 };

// Every table of every slot, to show what a command left alone.
QByteArray Snapshot() {
    QByteArray all;
    for (const auto& [data, size] : {std::pair<const void*, int>{Bricks, sizeof Bricks},
                                     {Bonuses, sizeof Bonuses},
                                     {Enemies, sizeof Enemies},
                                     {Params, sizeof Params},
                                     {LevelNames, sizeof LevelNames}})
        all.append(static_cast<const char*>(data), size);
    return all;
}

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

} // namespace

class TestCells : public QObject {
    Q_OBJECT
private slots:
    void init() { PrepareLevelData(); }

    void viewModeStartsAtNone() {
        ViewMode = 2;
        PrepareLevelData();
        QCOMPARE(ViewMode, 0);
    }

    void cellAt_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("cell");
        QTest::newRow("bricks top left") << 1 << 0 << 0 << 0;
        QTest::newRow("bricks last cell") << 1 << 799 << 399 << 255;
        QTest::newRow("bricks right of area") << 1 << 800 << 10 << -1;
        QTest::newRow("bricks below area") << 1 << 10 << 400 << -1;
        QTest::newRow("bricks row 2 column 2") << 1 << 120 << 60 << 34;
        QTest::newRow("bricks pitch edge") << 1 << 50 << 25 << 17;
        QTest::newRow("bonuses last cell") << 2 << 399 << 199 << 63;
        QTest::newRow("bonuses right of area") << 2 << 400 << 0 << -1;
        QTest::newRow("bonuses below area") << 2 << 0 << 200 << -1;
        QTest::newRow("bonuses row 2 column 2") << 2 << 120 << 60 << 18;
        QTest::newRow("enemies row 1 column 1") << 3 << 65 << 31 << 9;
        QTest::newRow("enemies gap after first") << 3 << 55 << 5 << 0;
        QTest::newRow("enemies last cell") << 3 << 479 << 239 << 63;
        QTest::newRow("enemies right of area") << 3 << 480 << 0 << -1;
        QTest::newRow("enemies below area") << 3 << 0 << 240 << -1;
        QTest::newRow("no layer") << 0 << 10 << 10 << -1;
        QTest::newRow("unknown mode") << 4 << 10 << 10 << -1;
        QTest::newRow("negative x") << 1 << -1 << 10 << -1;
        QTest::newRow("negative y") << 3 << 10 << -1 << -1;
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
        QTest::newRow("brick 0") << 1 << 0 << 1;
        QTest::newRow("brick 5") << 1 << 5 << 6;
        QTest::newRow("brick 6") << 1 << 6 << 0;
        QTest::newRow("brick 9") << 1 << 9 << 0;
        QTest::newRow("brick 255") << 1 << 255 << 0;
        for (int mode : {2, 3}) {
            const char* name = mode == 2 ? "bonus" : "enemy";
            QTest::addRow("%s 0", name) << mode << 0 << 1;
            QTest::addRow("%s 7", name) << mode << 7 << 0;
            QTest::addRow("%s 1", name) << mode << 1 << 0;
        }
    }
    // The rule through the store: the one cell of slot CurrentLevel changes.
    void clickRule() {
        QFETCH(int, mode);
        QFETCH(int, before);
        QFETCH(int, after);
        CurrentLevel = 5;
        const int cell = CellAt(mode, 65, 31);
        Row(mode, 5)[cell] = std::uint8_t(before);
        const QByteArray beforeClick = Snapshot();

        QVERIFY(ClickCell(mode, 65, 31));
        QCOMPARE(Row(mode, 5)[cell], std::uint8_t(after));
        Row(mode, 5)[cell] = std::uint8_t(before);
        QCOMPARE(Snapshot(), beforeClick);
    }

    void repeatedClicks_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("codes");
        QTest::newRow("brick from 1") << 1 << QList<int>{2, 3, 4, 5, 6, 0, 1};
        QTest::newRow("enemy from 7") << 3 << QList<int>{0, 1, 0};
        QTest::newRow("bonus from 1") << 2 << QList<int>{0, 1, 0};
    }
    // Slot 0's first cell, built-in content.
    void repeatedClicks() {
        QFETCH(int, mode);
        QFETCH(QList<int>, codes);
        for (int code : codes) {
            QVERIFY(ClickCell(mode, 1, 1));
            QCOMPARE(Row(mode, 0)[0], std::uint8_t(code));
        }
    }

    void clickReachingNoCell_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::newRow("no layer") << 0 << 0 << 0 << 0;
        QTest::newRow("below bricks") << 1 << 0 << 120 << 402;
        QTest::newRow("right of enemies") << 3 << 0 << 480 << 0;
        QTest::newRow("slot past the store") << 1 << LevelSlots << 0 << 0;
        QTest::newRow("negative slot") << 3 << -1 << 0 << 0;
    }
    void clickReachingNoCell() {
        QFETCH(int, mode);
        QFETCH(int, level);
        QFETCH(int, x);
        QFETCH(int, y);
        CurrentLevel = level;
        const QByteArray before = Snapshot();
        QVERIFY(!ClickCell(mode, x, y));
        QCOMPARE(Snapshot(), before);
    }

    void fills_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("value");
        QTest::newRow("bricks slot 0") << 1 << 0 << 3;
        QTest::newRow("bonuses slot 7") << 2 << 7 << 1;
        QTest::newRow("enemies slot 99") << 3 << 99 << 1;
    }
    void fills() {
        QFETCH(int, mode);
        QFETCH(int, level);
        QFETCH(int, value);
        CurrentLevel = level;
        const int size = LayoutOf(mode)->CellCount();
        // What the fill should leave: the same store with one layer row set.
        const QByteArray before = Snapshot();
        std::uint8_t saved[256];
        std::memcpy(saved, Row(mode, level), size);
        std::memset(Row(mode, level), value, size);
        const QByteArray expected = Snapshot();
        std::memcpy(Row(mode, level), saved, size);
        QCOMPARE(Snapshot(), before);

        switch (mode) {
        case BricksLayer:
            FillBricks();
            break;
        case BonusesLayer:
            FillBonuses();
            break;
        default:
            FillEnemies();
        }
        QCOMPARE(Snapshot(), expected);
        QCOMPARE(ViewMode, 0);
    }

    void fillsOutsideTheStoreDoNothing() {
        const QByteArray before = Snapshot();
        for (int level : {-1, LevelSlots, 1000000}) {
            CurrentLevel = level;
            FillBricks();
            FillBonuses();
            FillEnemies();
        }
        QCOMPARE(Snapshot(), before);
    }
};

QTEST_GUILESS_MAIN(TestCells)
#include "tst_cells.moc"
