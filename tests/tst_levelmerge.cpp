// The three-way merge of level sets, on small sets whose bytes show where a
// change went.
#include "CellLayout.h"
#include "LevelMerge.h"

#include <QTest>

namespace {

// Offsets within one level's record. With() takes such an offset plus the index of a cell or
// parameter, so Brick + 5 is the sixth brick.
constexpr int Brick = LevelRecordOffset::Bricks;
constexpr int Bonus = LevelRecordOffset::Bonuses;
constexpr int Enemy = LevelRecordOffset::Enemies;
constexpr int Param = LevelRecordOffset::Params;

// A record of zeros but for the name, two bricks and one parameter, which give the tests values
// other than zero to change or clear. The replacement is as long as what it replaces, so the
// record keeps its size. NAME must fit into NameBytes, or it would run on past the name field.
QByteArray Level(const QByteArray& name = "a level") {
    QByteArray record(LevelRecordSize, '\0');
    record.replace(0, name.size(), name);
    record[Brick] = 1;
    record[Brick + 1] = 2;
    record[Param + 1] = 50;
    return record;
}

// The set with byte AT of level LEVEL set to CODE.
QByteArray With(QByteArray set, int level, int at, int code) {
    // SET is passed by value, so the caller's bytes stay as they were and calls can be nested to
    // make several changes. LEVEL counts from 0.
    set[level * LevelRecordSize + at] = char(code);
    return set;
}

QByteArray Named(QByteArray set, int level, const QByteArray& name) {
    // Padding with zeros wipes what is left of a longer old name: "Ice" over "second" leaves no
    // "ond". leftJustified() does not shorten, so a name over NameBytes would lengthen the set and
    // shift all the bytes after it.
    set.replace(level * LevelRecordSize, NameBytes, name.leftJustified(NameBytes, '\0'));
    return set;
}

QString NameOf(const NameField& name) {
    // The name ends at the first zero byte, or at the end of the field when it has none, since
    // find() then returns end().
    return QString::fromLatin1(reinterpret_cast<const char*>(name.data()),
                               qsizetype(std::find(name.begin(), name.end(), 0) - name.begin()));
}

// One line of text for each conflict, so that merge() can compare whole lists and a failure can be
// read. Values stand in the order base, ours, theirs: "level 1 bricks 37: 0 4 6".
QString Described(const MergeConflict& c) {
    const QString level = QStringLiteral("level %1 ").arg(c.level);
    const QString values = QStringLiteral(": %1 %2 %3").arg(c.base).arg(c.ours).arg(c.theirs);
    switch (c.kind) {
    case MergeConflict::Name:
        // One arg() call with three names fills all the places at once, so a percent sign and
        // digit inside a name would not be taken for a place.
        return level + QStringLiteral("name: %1|%2|%3")
                           .arg(NameOf(c.baseName), NameOf(c.oursName), NameOf(c.theirsName));
    case MergeConflict::Cell:
        return level + QString::fromLatin1(LayoutOf(c.layer)->key) +
               QStringLiteral(" %1").arg(c.index) + values;
    case MergeConflict::Parameter:
        return level + QStringLiteral("parameter %1").arg(c.index) + values;
    case MergeConflict::ChangedDeleted:
        return level + QStringLiteral("changed, deleted");
    case MergeConflict::DeletedChanged:
        return level + QStringLiteral("deleted, changed");
    case MergeConflict::DeletedOutlived:
        return level + (c.oursDeleted ? QStringLiteral("deleted by ours, outlived")
                                      : QStringLiteral("deleted by theirs, outlived"));
    }
    // Reached only by a kind that has no case above; the bare level number then matches none of
    // the expected texts.
    return level;
}

} // namespace

// Each case is a set of records laid end to end, changed by With() and Named(), then split, merged
// and joined again. In the expected results a change made by one side is taken, and where both
// changed the same value differently ours stays and a conflict is listed. Levels are matched by
// number, so a level can be missing only at the end of a set.
class TestLevelMerge : public QObject {
    Q_OBJECT

private slots:
    void merge_data() {
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<QByteArray>("ours");
        QTest::addColumn<QByteArray>("theirs");
        QTest::addColumn<QByteArray>("merged");
        QTest::addColumn<QStringList>("conflicts");
        // Level 0 is the same in both sets, so "one" is also "two" with its last level deleted,
        // and "two" is "one" with a level added.
        const QByteArray one = Level();
        const QByteArray two = Level() + Level("second");
        const QStringList none;
        // Brick row 2 column 5 is byte 37 of the layer.
        const int cell = Brick + 2 * 16 + 5;

        QTest::newRow("nothing changed") << two << two << two << two << none;
        QTest::newRow("a brick ours changed")
            << two << With(two, 1, cell, 4) << two << With(two, 1, cell, 4) << none;
        QTest::newRow("a bonus theirs changed")
            << two << two << With(two, 1, Bonus + 9, 2) << With(two, 1, Bonus + 9, 2) << none;
        // Zero is a value like any other here: clearing a brick is a change to be merged, not a
        // sign that this side says nothing.
        QTest::newRow("a cell back to zero on one side")
            << one << With(one, 0, Brick, 0) << one << With(one, 0, Brick, 0) << none;
        QTest::newRow("one cell changed alike")
            << two << With(two, 1, cell, 4) << With(two, 1, cell, 4) << With(two, 1, cell, 4)
            << none;
        QTest::newRow("two cells of one level, one each")
            << two << With(two, 1, cell, 4) << With(two, 1, cell + 1, 6)
            << With(With(two, 1, cell, 4), 1, cell + 1, 6) << none;
        // The conflict in level 1 does not hold up the rest: the enemy that only ours changed in
        // level 0 is still taken.
        QTest::newRow("one cell changed differently")
            << two << With(With(two, 1, cell, 4), 0, Enemy, 1) << With(two, 1, cell, 6)
            << With(With(two, 1, cell, 4), 0, Enemy, 1) << QStringList{"level 1 bricks 37: 0 4 6"};
        QTest::newRow("the last enemy, and a parameter, differently")
            << one << With(With(one, 0, Enemy + 63, 3), 0, Param + 1, 60)
            << With(With(one, 0, Enemy + 63, 2), 0, Param + 1, 61)
            << With(With(one, 0, Enemy + 63, 3), 0, Param + 1, 60)
            << QStringList{"level 0 enemies 63: 0 3 2", "level 0 parameter 1: 50 60 61"};
        // The first and the last of the 16 parameters. 255 also shows that a byte above 127 comes
        // through unharmed where char is signed.
        QTest::newRow("a parameter each")
            << one << With(one, 0, Param, 9) << With(one, 0, Param + 15, 255)
            << With(With(one, 0, Param, 9), 0, Param + 15, 255) << none;

        QTest::newRow("a name ours changed, a cell theirs")
            << two << Named(two, 1, "Ice") << With(two, 1, cell, 3)
            << With(Named(two, 1, "Ice"), 1, cell, 3) << none;
        QTest::newRow("a name changed alike")
            << two << Named(two, 0, "Ice") << Named(two, 0, "Ice") << Named(two, 0, "Ice") << none;
        QTest::newRow("names changed differently")
            << two << Named(two, 0, "Ice") << Named(two, 0, "Fire") << Named(two, 0, "Ice")
            << QStringList{"level 0 name: a level|Ice|Fire"};
        // One letter each is no merge of two names into a third.
        QTest::newRow("a name is one field")
            << one << Named(one, 0, "A level") << Named(one, 0, "a levels")
            << Named(one, 0, "A level") << QStringList{"level 0 name: a level|A level|a levels"};

        QTest::newRow("a level ours added") << one << two << one << two << none;
        QTest::newRow("levels theirs added")
            << one << one << two + Level("third") << two + Level("third") << none;
        QTest::newRow("a level added on both sides alike") << one << two << two << two << none;
        // Against an empty level: each side's cells are taken, a cell both filled differently
        // is a conflict.
        QTest::newRow("a level added on both sides differently")
            << one << With(two, 1, cell, 4)
            << With(With(one + Level("second"), 1, cell, 5), 1, Brick + 5, 6)
            << With(With(two, 1, cell, 4), 1, Brick + 5, 6)
            << QStringList{"level 1 bricks 37: 0 4 5"};
        QTest::newRow("a level added on one side, a cell changed on the other")
            << one << two << With(one, 0, cell, 2) << With(two, 0, cell, 2) << none;

        // Ours left the level as it was in the base, so the deletion counts as the only change and
        // is taken without a conflict.
        QTest::newRow("theirs deleted a level ours left") << two << two << one << one << none;
        QTest::newRow("both deleted a level") << two + one << two << two << two << none;
        // A change outweighs the other side's deletion only if it is ours; in the next case ours
        // deleted the level, and it stays deleted. Both are listed as conflicts.
        QTest::newRow("theirs deleted a level ours changed")
            << two << With(two, 1, cell, 4) << one << With(two, 1, cell, 4)
            << QStringList{"level 1 changed, deleted"};
        QTest::newRow("ours deleted a level theirs changed")
            << two << one << With(two, 1, cell, 4) << one
            << QStringList{"level 1 deleted, changed"};
        // No level moves to another number: the deleted one stays.
        QTest::newRow("ours deleted a level, theirs added one after it")
            << two << one << two + Level("third") << two + Level("third")
            << QStringList{"level 1 deleted by ours, outlived"};
        // Ours did not touch level 2, but its own level 3 comes after it. Dropping level 2 would
        // turn level 3 into number 2, so it is kept and reported as outlived.
        QTest::newRow("theirs deleted two levels, ours changed the first and added one")
            << two + one << With(two + one, 1, cell, 4) + Level("fourth") << one
            << With(two + one, 1, cell, 4) + Level("fourth")
            << QStringList{"level 1 changed, deleted", "level 2 deleted by theirs, outlived"};

        // The changes are made in level 1 first and in level 0 last, yet level 0 must be listed
        // first. Within level 1 the name comes before the parameter, as in the record.
        QTest::newRow("conflicts in the order of levels and bytes")
            << two << With(With(Named(two, 1, "x"), 1, Param, 1), 0, Bonus, 1)
            << With(With(Named(two, 1, "y"), 1, Param, 2), 0, Bonus, 2)
            << With(With(Named(two, 1, "x"), 1, Param, 1), 0, Bonus, 1)
            << QStringList{"level 0 bonuses 0: 0 1 2", "level 1 name: second|x|y",
                           "level 1 parameter 0: 0 1 2"};
    }

    void merge() {
        QFETCH(QByteArray, base);
        QFETCH(QByteArray, ours);
        QFETCH(QByteArray, theirs);
        QFETCH(QByteArray, merged);
        QFETCH(QStringList, conflicts);
        const LevelSetMerge result = MergeLevelSets(
            SplitLevelRecords(base), SplitLevelRecords(ours), SplitLevelRecords(theirs));
        QStringList described;
        for (const MergeConflict& c : result.conflicts)
            described << Described(c);
        // Conflicts are compared before the bytes, because their texts say more about a wrong
        // merge than a differing byte does.
        QCOMPARE(described, conflicts);
        const QByteArray bytes = JoinLevelRecords(result.levels);
        // The loop runs over the merged bytes and reads the expected ones at the same index, so
        // the sizes must be equal before it starts.
        QCOMPARE(bytes.size(), merged.size());
        for (int i = 0; i < bytes.size(); ++i) {
            // The failure names the level and the byte within its record, which a comparison of
            // the whole arrays would not. uchar prints the values as 0 to 255.
            if (bytes[i] != merged[i])
                QFAIL(qPrintable(QStringLiteral("level %1, byte %2: %3, not %4")
                                     .arg(i / LevelRecordSize)
                                     .arg(i % LevelRecordSize)
                                     .arg(uchar(bytes[i]))
                                     .arg(uchar(merged[i]))));
        }
    }

    // Swapping the sides swaps what they say and, but for the conflicts, gives the same set.
    void sidesSwapped() {
        const QByteArray base = Level() + Level("second");
        // Both sides change brick 40 of level 1, to 4 and to 6, and each makes one change of its
        // own elsewhere: a bonus in level 0 here, an enemy in level 1 there.
        const QByteArray ours = With(With(base, 1, Brick + 40, 4), 0, Bonus + 3, 1);
        const QByteArray theirs = With(With(base, 1, Brick + 40, 6), 1, Enemy + 7, 1);
        LevelSetMerge a = MergeLevelSets(SplitLevelRecords(base), SplitLevelRecords(ours),
                                         SplitLevelRecords(theirs));
        LevelSetMerge b = MergeLevelSets(SplitLevelRecords(base), SplitLevelRecords(theirs),
                                         SplitLevelRecords(ours));
        QCOMPARE(a.conflicts.size(), std::size_t(1));
        QCOMPARE(b.conflicts.size(), std::size_t(1));
        QCOMPARE(a.conflicts[0].ours, b.conflicts[0].theirs);
        QCOMPARE(a.conflicts[0].theirs, b.conflicts[0].ours);
        // Each merge keeps the value of the side passed second, so the two results differ in this
        // one cell.
        QCOMPARE(a.levels[1][std::size_t(Brick + 40)], 4);
        QCOMPARE(b.levels[1][std::size_t(Brick + 40)], 6);
        // With the disputed cell cleared in both, the sets must be equal, which shows that the
        // bonus and the enemy reached both results whichever side they came from.
        a.levels[1][std::size_t(Brick + 40)] = 0;
        b.levels[1][std::size_t(Brick + 40)] = 0;
        QVERIFY(a.levels == b.levels);
    }
};

// The merge works on plain bytes, so the test runs without an application object.
QTEST_APPLESS_MAIN(TestLevelMerge)
#include "tst_levelmerge.moc"
