// Whole-level operations between slots, on the store alone.
#include "Errors.h"
#include "LevelFile.h"
#include "LevelSlots.h"
#include "LevelStore.h"
#include "StoreSupport.h"

#include <QTest>
#include <cstring>

namespace {

// Cuts the bytes into one record per slot and writes each through ApplyLevelRecord. The array must
// hold at least LevelSlots * LevelRecordSize bytes, since memcpy checks no length.
void PutStore(const QByteArray& bytes) {
    for (int slot = 0; slot < LevelSlots; ++slot) {
        LevelRecord record;
        std::memcpy(record.data(), bytes.constData() + slot * LevelRecordSize, LevelRecordSize);
        ApplyLevelRecord(slot, record);
    }
}

// Runs "move 1 4; clear 99; insert 0" against the store; the message of the
// first refusal ends it.
QString RunScript(const QString& script) {
    // Empty parts are skipped at both splits, so the space after a semicolon does no harm: "clear
    // 99; insert 0" yields the words "insert" and "0" for its second step.
    for (const QString& step : script.split(u';', Qt::SkipEmptyParts)) {
        const QStringList words = step.split(u' ', Qt::SkipEmptyParts);
        const QString& op = words[0];
        // value() gives an empty string for a missing word and toInt() turns that into 0, so
        // one-argument steps can leave the second number out. Text that is no number becomes 0 as
        // well.
        const int a = words.value(1).toInt();
        const int b = words.value(2).toInt();
        try {
            if (op == QLatin1String("move"))
                MoveLevel(a, b);
            else if (op == QLatin1String("copy"))
                CopyLevel(a, b);
            else if (op == QLatin1String("clear"))
                ClearLevel(a);
            else if (op == QLatin1String("insert"))
                InsertEmptyLevel(a);
            else if (op == QLatin1String("delete"))
                DeleteLevel(a);
            else
                return QStringLiteral("unknown step ") + op;
        } catch (const EditorError& e) {
            // Steps already run are not taken back, so the layout a row expects after a refusal
            // includes their effect.
            return e.message();
        }
    }
    return QString();
}

// Compared word for word with the refusal of an insert while slot 99 holds a level.
const QString Full99 =
    QStringLiteral("Уровень 99 не пуст: вставка сдвинула бы его за последний слот");
// The one text expected from all five operations for a number outside the slots, tried with -1 and
// 100.
const QString Range = QStringLiteral("Номер уровня должен быть от 0 до 99");

} // namespace

// Each row starts from the same filled store, runs a short script and compares the refusal text,
// the resulting layout and CurrentLevel. The layout is text, so a failed row shows which slot
// holds the wrong level.
class TestSlots : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before every data row, so no row sees what another did to the store.
    // CurrentLevel gets a value of its own so that an operation that moved it would be noticed,
    // and the layout check proves the starting point before a script runs.
    void init() {
        PrepareLevelData();
        CurrentLevel = 7;
        PutStore(DistinctStore());
        QCOMPARE(StoreLayout(), QString::fromLatin1(DistinctLayout));
    }

    // A layout lists slot:level pairs, the level being named after the slot it started in; empty
    // slots are left out. "4:1" means that slot 4 now holds what slot 1 held at first.
    void operations_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("message");
        // Only the slots between the two ends shift: levels 2, 3 and 4 go down by one, level 1
        // lands in 4, and slot 5 stays.
        QTest::newRow("move down") << "move 1 4"
                                   << "0:0 1:2 2:3 3:4 4:1 5:5 98:98 99:99"
                                   << "";
        QTest::newRow("move up") << "move 4 1"
                                 << "0:0 1:4 2:1 3:2 4:3 5:5 98:98 99:99"
                                 << "";
        QTest::newRow("move first to last") << "move 0 99"
                                            << "0:1 1:2 2:3 3:4 4:5 97:98 98:99 99:0"
                                            << "";
        QTest::newRow("move last to first") << "move 99 0"
                                            << "0:99 1:0 2:1 3:2 4:3 5:4 6:5 99:98"
                                            << "";
        // Slots 3 to 50 shift down by one, so slot 5 takes the empty slot 6 and drops out of the
        // list. Slots 98 and 99 lie beyond the target and stay.
        QTest::newRow("move into empty run") << "move 2 50"
                                             << "0:0 1:1 2:3 3:4 4:5 50:2 98:98 99:99"
                                             << "";
        QTest::newRow("move onto itself") << "move 3 3" << DistinctLayout << "";
        QTest::newRow("copy to empty") << "copy 2 50"
                                       << "0:0 1:1 2:2 3:3 4:4 5:5 50:2 98:98 99:99"
                                       << "";
        // A copy overwrites its target and shifts nothing: level 0 is gone and level 5 is there
        // twice.
        QTest::newRow("copy over a level") << "copy 5 0"
                                           << "0:5 1:1 2:2 3:3 4:4 5:5 98:98 99:99"
                                           << "";
        QTest::newRow("copy onto itself") << "copy 4 4" << DistinctLayout << "";
        QTest::newRow("clear") << "clear 3"
                               << "0:0 1:1 2:2 4:4 5:5 98:98 99:99"
                               << "";
        QTest::newRow("clear last") << "clear 99"
                                    << "0:0 1:1 2:2 3:3 4:4 5:5 98:98"
                                    << "";
        QTest::newRow("insert, 99 full") << "insert 2" << DistinctLayout << Full99;
        // Slot 99 is itself the one to be pushed out here, so the refusal holds for the last
        // position too.
        QTest::newRow("insert at 99, 99 full") << "insert 99" << DistinctLayout << Full99;
        // Deleting 99 makes the room that insert needs; then slots 2 to 98 move up by one, and
        // level 98 ends in slot 99.
        QTest::newRow("insert after delete") << "delete 99; insert 2"
                                             << "0:0 1:1 3:2 4:3 5:4 6:5 99:98"
                                             << "";
        QTest::newRow("insert at first") << "clear 99; insert 0"
                                         << "1:0 2:1 3:2 4:3 5:4 6:5 99:98"
                                         << "";
        QTest::newRow("insert at last") << "clear 99; insert 99"
                                        << "0:0 1:1 2:2 3:3 4:4 5:5 98:98"
                                        << "";
        // Everything above the deleted slot moves down by one, which leaves slot 99 empty.
        QTest::newRow("delete") << "delete 2"
                                << "0:0 1:1 2:3 3:4 4:5 97:98 98:99"
                                << "";
        QTest::newRow("delete first") << "delete 0"
                                      << "0:1 1:2 2:3 3:4 4:5 97:98 98:99"
                                      << "";
        QTest::newRow("delete last") << "delete 99"
                                     << "0:0 1:1 2:2 3:3 4:4 5:5 98:98"
                                     << "";
        QTest::newRow("move from outside") << "move -1 3" << DistinctLayout << Range;
        QTest::newRow("move to outside") << "move 3 100" << DistinctLayout << Range;
        QTest::newRow("copy to outside") << "copy 0 100" << DistinctLayout << Range;
        QTest::newRow("clear outside") << "clear 100" << DistinctLayout << Range;
        // Slot 99 is cleared first so that the range is the only reason left to refuse. The clear
        // stays in force, hence no 99:99.
        QTest::newRow("insert outside") << "clear 99; insert -1"
                                        << "0:0 1:1 2:2 3:3 4:4 5:5 98:98" << Range;
        QTest::newRow("delete outside") << "delete 100" << DistinctLayout << Range;
    }
    void operations() {
        QFETCH(QString, script);
        QFETCH(QString, layout);
        QFETCH(QString, message);
        // The script runs inside this comparison, so it has to come before the two checks of its
        // effects.
        QCOMPARE(RunScript(script), message);
        QCOMPARE(StoreLayout(), layout);
        QCOMPARE(CurrentLevel, 7);
    }

    // Slot 99 counts as full for any nonzero byte, its name included.
    void insertSeesEveryByteOfLast_data() {
        QTest::addColumn<int>("offset");
        QTest::newRow("name") << LevelRecordOffset::Name;
        QTest::newRow("last brick") << LevelRecordOffset::Bonuses - 1;
        QTest::newRow("bonus") << LevelRecordOffset::Bonuses;
        QTest::newRow("enemy") << LevelRecordOffset::Enemies + 63;
        QTest::newRow("last parameter") << LevelRecordSize - 1;
    }
    void insertSeesEveryByteOfLast() {
        QFETCH(int, offset);
        ClearLevel(99);
        // The braces zero the whole record, so the byte set next is the only nonzero one in slot
        // 99.
        LevelRecord last{};
        last[static_cast<std::size_t>(offset)] = 1;
        ApplyLevelRecord(99, last);
        // A copy of all slots, taken after the setup, shows that the refused insert shifted
        // nothing before it gave up.
        const QByteArray before = LevelRecordBytes(0, LevelSlots);
        QVERIFY(!IsEmptyLevel(99));
        QCOMPARE(RunScript(QStringLiteral("insert 0")), Full99);
        QVERIFY(LevelRecordBytes(0, LevelSlots) == before);
    }
};

// The guiless main creates no GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(TestSlots)
#include "tst_slots.moc"
