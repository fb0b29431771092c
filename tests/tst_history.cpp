// The undo history alone, over records of its own: no store, no window.
#include "LevelHistory.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Records a test changes by hand, as an operation would.
class Records final : public LevelBytes {
public:
    LevelRecord Read(int slot) const override { return records[std::size_t(slot)]; }
    void Write(int slot, const LevelRecord& record) override {
        records[std::size_t(slot)] = record;
    }
    std::array<LevelRecord, LevelSlots> records{};
};

} // namespace

class TestHistory : public QObject {
    Q_OBJECT

    Records bytes;
    std::unique_ptr<LevelHistory> history;

    std::uint8_t& At(int slot, int offset) {
        return bytes.records[std::size_t(slot)][std::size_t(offset)];
    }
    // One step called NAME setting each (slot, offset) to CODE.
    void Set(const QString& name, const std::vector<std::pair<int, int>>& where, std::uint8_t code,
             LevelHistory::Serial joins = 0) {
        std::vector<int> touched;
        for (const auto& [slot, offset] : where)
            touched.push_back(slot);
        const LevelHistory::Snapshot before = history->Take(touched);
        for (const auto& [slot, offset] : where)
            At(slot, offset) = code;
        history->Push(name, before, joins);
    }

private slots:
    void init() {
        bytes.records = {};
        history = std::make_unique<LevelHistory>(bytes);
    }

    void undoAndRedo() {
        QSignalSpy changed(history.get(), &LevelHistory::bytesChanged);
        Set(QStringLiteral("один"), {{3, 10}}, 5);
        Set(QStringLiteral("два"), {{2, 0}, {5, 415}, {2, 7}}, 9);
        QCOMPARE(history->count(), 2);
        QCOMPARE(history->text(0), QStringLiteral("один, уровень 3"));
        QCOMPARE(history->undoText(), QStringLiteral("два, уровни 2–5"));
        QCOMPARE(changed.count(), 3);
        QCOMPARE(changed[1][0].toInt(), 2);
        QCOMPARE(changed[1][1].value<std::vector<std::uint16_t>>(),
                 (std::vector<std::uint16_t>{0, 7}));

        QVERIFY(history->Undo());
        QCOMPARE(At(2, 0), 0);
        QCOMPARE(At(5, 415), 0);
        QCOMPARE(At(3, 10), 5);
        QCOMPARE(history->redoText(), QStringLiteral("два, уровни 2–5"));
        QVERIFY(history->Undo());
        QCOMPARE(At(3, 10), 0);
        QVERIFY(!history->Undo());
        QVERIFY(history->Redo());
        QVERIFY(history->Redo());
        QVERIFY(!history->Redo());
        QCOMPARE(At(2, 7), 9);
        QCOMPARE(At(3, 10), 5);

        // A new step after an undo forgets what was undone.
        history->Undo();
        Set(QStringLiteral("три"), {{1, 1}}, 1);
        QCOMPARE(history->count(), 2);
        QVERIFY(!history->canRedo());
        QCOMPARE(history->undoText(), QStringLiteral("три, уровень 1"));
    }

    // A stroke's parts join its step while it is the one done last: one
    // undo takes all of it back, to the bytes before its first part.
    void merging() {
        Set(QStringLiteral("клик"), {{0, 0}}, 4);
        const LevelHistory::Serial stroke = history->LastStep();
        Set(QStringLiteral("рисование"), {{0, 0}, {0, 1}}, 6, stroke);
        Set(QStringLiteral("рисование"), {{4, 2}}, 6, stroke);
        QCOMPARE(history->count(), 1);
        QCOMPARE(history->LastStep(), stroke);
        QCOMPARE(history->undoText(), QStringLiteral("рисование, уровни 0–4"));
        history->Undo();
        QCOMPARE(At(0, 0), 0);
        QCOMPARE(At(0, 1), 0);
        QCOMPARE(At(4, 2), 0);
        history->Redo();
        QCOMPARE(At(0, 0), 6);

        // Once another step is on top, a part joins nothing.
        Set(QStringLiteral("другой"), {{1, 0}}, 1);
        Set(QStringLiteral("рисование"), {{0, 3}}, 6, stroke);
        QCOMPARE(history->count(), 3);
    }

    // A step that changes nothing is none; a stroke that puts back by hand
    // what its step changed leaves no step at all.
    void obsoleteSteps() {
        QSignalSpy index(history.get(), &LevelHistory::indexChanged);
        Set(QStringLiteral("ничего"), {{0, 0}}, 0);
        QCOMPARE(history->count(), 0);
        QCOMPARE(index.count(), 0);

        Set(QStringLiteral("раньше"), {{1, 1}}, 2);
        Set(QStringLiteral("клик"), {{0, 0}}, 4);
        const LevelHistory::Serial step = history->LastStep();
        Set(QStringLiteral("назад"), {{0, 0}}, 0, step);
        QCOMPARE(history->count(), 1);
        QCOMPARE(history->undoText(), QStringLiteral("раньше, уровень 1"));
        QVERIFY(history->LastStep() != step);
        history->Undo();
        QCOMPARE(At(1, 1), 0);
    }

    // A running stroke cancelled: its step undone and forgotten, so that
    // nothing of it is left to redo; any step but the last is kept.
    void cancel() {
        Set(QStringLiteral("раньше"), {{1, 1}}, 2);
        const LevelHistory::Serial first = history->LastStep();
        Set(QStringLiteral("штрих"), {{0, 0}}, 4);
        const LevelHistory::Serial stroke = history->LastStep();
        Set(QStringLiteral("штрих"), {{0, 1}}, 4, stroke);
        QVERIFY(!history->Drop(first));
        QCOMPARE(history->count(), 2);

        QSignalSpy changed(history.get(), &LevelHistory::bytesChanged);
        QVERIFY(history->Drop(stroke));
        QCOMPARE(At(0, 0), 0);
        QCOMPARE(At(0, 1), 0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(history->count(), 1);
        QCOMPARE(history->index(), 1);
        QVERIFY(!history->canRedo());
        QVERIFY(!history->Drop(stroke));
        QCOMPARE(At(1, 1), 2);
    }

    // What is saved is the bytes, not a place in the history: undo and redo
    // move a slot across its saved mark either way.
    void savedMark() {
        QSignalSpy saved(history.get(), &LevelHistory::savedStateChanged);
        Set(QStringLiteral("а"), {{2, 5}}, 1);
        QCOMPARE(history->UnsavedSlots(), std::vector<int>{2});
        history->MarkSaved({2});
        history->RefreshSaved({2});
        QVERIFY(!history->AnyUnsaved());
        QCOMPARE(saved.count(), 2);

        history->Undo();
        QVERIFY(history->IsUnsaved(2));
        history->Redo();
        QVERIFY(!history->IsUnsaved(2));
        Set(QStringLiteral("б"), {{2, 5}}, 7);
        QVERIFY(history->IsUnsaved(2));
        // Put back by hand: saved again, with the step still there.
        Set(QStringLiteral("в"), {{2, 5}}, 1);
        QVERIFY(!history->AnyUnsaved());
        QCOMPARE(history->count(), 3);
        QCOMPARE(saved.count(), 6);
    }

    void bound_data() {
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("left");
        QTest::newRow("steps") << 8 << 1000 << 7;
        // Two bytes a step: 16 fit, seven eighths of them are 7 steps.
        QTest::newRow("bytes") << 1000 << 16 << 7;
    }

    // Past the bound the oldest steps are forgotten, the memo told once.
    void bound() {
        QFETCH(int, steps);
        QFETCH(int, bytes);
        QFETCH(int, left);
        history->SetBound(std::size_t(steps), std::size_t(bytes));
        QSignalSpy forgotten(history.get(), &LevelHistory::oldestForgotten);
        for (int i = 0; i < 8; ++i)
            Set(QStringLiteral("шаг %1").arg(i), {{0, i}, {1, i}}, 1);
        QCOMPARE(history->count(), 8);
        QCOMPARE(forgotten.count(), 0);
        Set(QStringLiteral("шаг 8"), {{0, 8}, {1, 8}}, 1);
        QCOMPARE(history->count(), left);
        QCOMPARE(history->index(), left);
        QCOMPARE(history->text(0), QStringLiteral("шаг %1, уровни 0–1").arg(9 - left));
        QCOMPARE(forgotten.count(), 1);
        QCOMPARE(forgotten[0][0].toString(),
                 QStringLiteral("История слишком длинная: самые старые шаги забыты"));
        while (history->Undo()) {
        }
        // What was forgotten stays done.
        for (int i = 0; i < 9; ++i)
            QCOMPARE(At(0, i), i < 9 - left ? 1 : 0);
        for (int i = 0; i < 9; ++i)
            history->Redo();
        for (int i = 0; i < 20; ++i)
            Set(QStringLiteral("ещё"), {{2, i}, {3, i}}, 1);
        QVERIFY(history->count() <= 8);
        QCOMPARE(forgotten.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
