/*
 * Keeps the undo history of level edits as byte differences between a snapshot and the store after
 * the change. An edit takes a snapshot, changes the store and then calls Record or Extend; Run
 * wraps that order round a function. Push builds the step and lets QUndoStack merge it, while Undo
 * and Redo write the bytes back into the store. All three end in SlotsChanged, which announces the
 * slots and brings unsaved_ into line with the store. Moving to another level or saving makes no
 * step.
 */
#include "Commands.h"

#include "LevelStore.h"
#include "SavedLevels.h"

#include <QUndoCommand>
#include <algorithm>
#include <cstdint>

namespace {

// One changed byte of a slot's record: a click keeps four bytes, not two records.
struct ByteChange {
    // A record is 416 bytes long, so its offsets do not fit in one byte.
    std::uint16_t offset;
    std::uint8_t before;
    std::uint8_t after;
};

struct SlotChange {
    int slot;
    std::vector<ByteChange> bytes;
};

// One undoable step over one or more slots. The serial names it, so that a later part of the same
// stroke can ask to be merged into it.
class LevelStep : public QUndoCommand {
public:
    LevelStep(const QString& name, std::vector<SlotChange> changes, quint64 serial, quint64 joins)
        : name_(name), changes_(std::move(changes)), serial_(serial), joins_(joins) {
        Retitle();
    }

    void undo() override { Put(true); }
    void redo() override {
        // The change is made before the step is pushed.
        if (done_)
            Put(false);
        // QUndoStack::push calls redo() at once; that first call only sets this flag, and later
        // calls write the bytes.
        done_ = true;
    }
    // Every step is offered the next one; only a stroke's next part joins.
    int id() const override { return 1; }
    // The stack offers the pushed step to the one before it. If that one has serial 5, a step with
    // joins_ 5 is merged and serial 5 stays, so further parts can join too; any other step stands
    // alone. The cast holds because only LevelStep objects are pushed here.
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const LevelStep*>(other);
        if (next->joins_ != serial_)
            return false;
        for (const SlotChange& change : next->changes_)
            Absorb(change);
        name_ = next->name_;
        // A stroke that puts every byte back leaves no changes, and the stack then removes the
        // obsolete step.
        setObsolete(changes_.empty());
        Retitle();
        return true;
    }

    quint64 Serial() const { return serial_; }
    std::vector<int> Slots() const {
        std::vector<int> touched;
        for (const SlotChange& change : changes_)
            touched.push_back(change.slot);
        return touched;
    }

private:
    void Put(bool before) {
        for (const SlotChange& change : changes_) {
            // Starts from the slot's present record, so bytes outside the step keep their values.
            LevelRecord record = MakeLevelRecord(change.slot);
            for (const ByteChange& b : change.bytes)
                record[b.offset] = before ? b.before : b.after;
            ApplyLevelRecord(change.slot, record);
        }
    }

    // A later change of the same bytes keeps this step's "before".
    void Absorb(const SlotChange& later) {
        auto mine = std::find_if(changes_.begin(), changes_.end(),
                                 [&](const SlotChange& c) { return c.slot == later.slot; });
        if (mine == changes_.end()) {
            changes_.push_back(later);
            return;
        }
        // If a byte went from 0 to 2 and now goes from 2 to 5, it is kept as 0 to 5. If it then
        // returns to 0, before equals after and the entry is erased below.
        for (const ByteChange& b : later.bytes) {
            auto same = std::find_if(mine->bytes.begin(), mine->bytes.end(),
                                     [&](const ByteChange& m) { return m.offset == b.offset; });
            if (same == mine->bytes.end())
                mine->bytes.push_back(b);
            else
                same->after = b.after;
        }
        mine->bytes.erase(std::remove_if(mine->bytes.begin(), mine->bytes.end(),
                                         [](const ByteChange& m) { return m.before == m.after; }),
                          mine->bytes.end());
        if (mine->bytes.empty())
            changes_.erase(mine);
    }

    void Retitle() {
        // With no changes, minmax_element would return the end iterator, which must not be
        // dereferenced.
        if (changes_.empty())
            return;
        // The title gives only the lowest and highest slot: changes in 3 and 7 read as 3–7 even if
        // those between are untouched.
        const auto [first, last] = std::minmax_element(
            changes_.begin(), changes_.end(),
            [](const SlotChange& a, const SlotChange& b) { return a.slot < b.slot; });
        setText(LevelCommands::StepTitle(name_, first->slot, last->slot));
    }

    QString name_;
    std::vector<SlotChange> changes_;
    quint64 serial_;
    quint64 joins_; // the step this one continues, or 0
    bool done_ = false;
};

} // namespace

LevelCommands& LevelCommands::Instance() {
    static LevelCommands commands;
    return commands;
}

LevelCommands::LevelCommands() {
    // Zero means no limit. Qt accepts a limit only while the stack is empty, so it is set here.
    stack_.setUndoLimit(0);
}

void LevelCommands::Reset() {
    stack_.clear();
    unsaved_.reset();
    // The global function asks the store itself; the member of the same name reads unsaved_, which
    // is being rebuilt here.
    for (int slot : ::UnsavedSlots())
        unsaved_.set(static_cast<std::size_t>(slot));
}

LevelCommands::Snapshot LevelCommands::Take(const std::vector<int>& touched) {
    Snapshot snapshot;
    for (int slot : touched) {
        // Invalid slots are skipped in both lists, so touched[i] and records[i] always belong
        // together.
        if (!IsValidSlot(slot))
            continue;
        snapshot.touched.push_back(slot);
        snapshot.records.push_back(MakeLevelRecord(slot));
    }
    return snapshot;
}

QString LevelCommands::StepTitle(const QString& name, int firstSlot, int lastSlot) {
    if (firstSlot == lastSlot)
        return QStringLiteral("%1, уровень %2").arg(name).arg(firstSlot);
    return QStringLiteral("%1, уровни %2–%3").arg(name).arg(firstSlot).arg(lastSlot);
}

void LevelCommands::Record(const QString& name, const Snapshot& before) {
    Push(name, before, 0);
}

void LevelCommands::Extend(quint64 step, const QString& name, const Snapshot& before) {
    Push(name, before, step);
}

quint64 LevelCommands::LastStep() const {
    // index() counts the steps now done, so the last done one is at index() - 1, even when undone
    // steps lie above it. With none done the answer is 0, and Extend with 0 works like Record.
    if (stack_.index() == 0)
        return 0;
    return static_cast<const LevelStep*>(stack_.command(stack_.index() - 1))->Serial();
}

void LevelCommands::Push(const QString& name, const Snapshot& before, quint64 joins) {
    std::vector<SlotChange> changes;
    for (std::size_t i = 0; i < before.touched.size(); ++i) {
        const int slot = before.touched[i];
        const LevelRecord now = MakeLevelRecord(slot);
        SlotChange change{slot, {}};
        for (int k = 0; k < LevelRecordSize; ++k) {
            if (now[k] != before.records[i][k])
                change.bytes.push_back(
                    {static_cast<std::uint16_t>(k), before.records[i][k], now[k]});
        }
        if (!change.bytes.empty())
            changes.push_back(std::move(change));
    }
    // A command that changed nothing makes no step and no signal, and it leaves undone steps
    // available for Redo, which a push would discard.
    if (changes.empty())
        return;
    auto* step = new LevelStep(name, std::move(changes), ++lastSerial_, joins);
    const std::vector<int> changed = step->Slots();
    stack_.push(step); // may merge it into the last step and delete it
    SlotsChanged(changed);
}

void LevelCommands::Run(const QString& name, const std::vector<int>& touched,
                        const std::function<void()>& action) {
    const Snapshot before = Take(touched);
    try {
        action();
    } catch (...) {
        // What the action changed before it threw is still recorded, so the user can undo it; the
        // error then goes on to the caller.
        Record(name, before);
        throw;
    }
    Record(name, before);
}

void LevelCommands::Undo() {
    if (!stack_.canUndo())
        return;
    const auto* step = static_cast<const LevelStep*>(stack_.command(stack_.index() - 1));
    const QString title = step->text();
    stack_.undo();
    SlotsChanged(step->Slots());
    emit stepReverted(QStringLiteral("Отменено: ") + title);
}

void LevelCommands::Redo() {
    if (!stack_.canRedo())
        return;
    // The step to redo is the one at index(), just above the last done step.
    const auto* step = static_cast<const LevelStep*>(stack_.command(stack_.index()));
    const QString title = step->text();
    stack_.redo();
    SlotsChanged(step->Slots());
    emit stepReverted(QStringLiteral("Возвращено: ") + title);
}

void LevelCommands::SlotsChanged(const std::vector<int>& changed) {
    for (int slot : changed)
        emit slotChanged(slot);
    RefreshSaved(changed);
}

// Compares the cached flags with the store and signals once for the whole batch, or not at all if
// no flag flipped.
void LevelCommands::RefreshSaved(const std::vector<int>& changed) {
    bool any = false;
    for (int slot : changed) {
        const bool now = ::IsUnsaved(slot);
        if (unsaved_.test(static_cast<std::size_t>(slot)) != now) {
            unsaved_.set(static_cast<std::size_t>(slot), now);
            any = true;
        }
    }
    if (any)
        emit savedStateChanged();
}

std::vector<int> LevelCommands::UnsavedSlots() const {
    std::vector<int> unsaved;
    for (int slot = 0; slot < LevelSlots; ++slot) {
        if (IsUnsaved(slot))
            unsaved.push_back(slot);
    }
    return unsaved;
}

void LevelCommands::EnterLevel(QStringView text) {
    const int before = CurrentLevel;
    try {
        ::EnterLevel(text);
    } catch (...) {
        // The level may have changed before the error was thrown, so listeners are told before it
        // is passed on.
        if (CurrentLevel != before)
            emit currentSlotChanged(CurrentLevel);
        throw;
    }
    if (CurrentLevel != before)
        emit currentSlotChanged(CurrentLevel);
}

void LevelCommands::SelectLevel(int slot) {
    if (!IsValidSlot(slot) || slot == CurrentLevel)
        return;
    // Set before the signal, so that listeners reading CurrentLevel find the new slot.
    CurrentLevel = slot;
    emit currentSlotChanged(slot);
}

namespace {
std::vector<int> AllSlots() {
    std::vector<int> all(LevelSlots);
    for (int slot = 0; slot < LevelSlots; ++slot)
        all[static_cast<std::size_t>(slot)] = slot;
    return all;
}
} // namespace

void LevelCommands::SaveLevel(const QString& baseName, int slot, const SaveAnswers& answers) {
    SaveLevelFile(baseName, slot, answers);
    RefreshSaved({slot});
}

int LevelCommands::SaveSet(const QString& baseName, const SaveAnswers& answers) {
    const int count = SaveLevelSet(baseName, answers);
    // Every slot is checked, as a set covers them all; slots whose state is unchanged cause no
    // signal.
    RefreshSaved(AllSlots());
    return count;
}

void LevelCommands::OpenRecords(const QString& name, int firstSlot,
                                const std::vector<LevelRecord>& records) {
    std::vector<int> touched;
    // Records go to consecutive slots: three records from slot 5 fill 5, 6 and 7. All of these
    // must be valid slots, since the loop below applies every record.
    for (std::size_t i = 0; i < records.size(); ++i)
        touched.push_back(firstSlot + static_cast<int>(i));
    // Taken as saved before the step tells anyone, so that no listener sees
    // the opened slots as unsaved on the way.
    const Snapshot before = Take(touched);
    for (std::size_t i = 0; i < records.size(); ++i) {
        ApplyLevelRecord(touched[i], records[i]);
        MarkSaved(touched[i]);
    }
    Record(name, before);
    // A slot the file left as it was may still have changed its saved state.
    RefreshSaved(touched);
}
