#pragma once

#include "LevelRecord.h"
#include "LevelStore.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

// Where the history's bytes live: each slot's record, read and written
// whole. The store's slots by default; a test gives records of its own.
class LevelBytes {
public:
    virtual ~LevelBytes() = default;
    virtual LevelRecord Read(int slot) const = 0;
    virtual void Write(int slot, const LevelRecord& record) = 0;
};

// The store's 100 slots.
LevelBytes& StoreBytes();

// The undo history of level bytes and what each slot held when last saved.
// A step keeps only the bytes it changed, four bytes each, and its name as
// an index into the names used so far; its title is made when shown.
// Reading follows QUndoStack's names (count, index, text, undoText, ...).
class LevelHistory : public QObject {
    Q_OBJECT
public:
    using Serial = quint64;

    explicit LevelHistory(LevelBytes& bytes = StoreBytes());

    // The records of SLOTS (those in the store) before a change.
    struct Snapshot {
        std::vector<int> touched;
        std::vector<LevelRecord> records;
    };
    Snapshot Take(const std::vector<int>& touched) const;
    // What changed since BEFORE becomes a step called NAME, or joins step
    // JOINS when that is the step done last (a stroke growing its step). A
    // change of nothing is no step; a joined step that then changes nothing
    // is dropped. Steps undone before are forgotten.
    void Push(const QString& name, const Snapshot& before, Serial joins = 0);
    // The step done last, 0 when none.
    Serial LastStep() const;

    // False, and nothing changed, when there is nothing to undo or redo.
    bool Undo();
    bool Redo();
    // Undoes STEP, when it is the step done last, and forgets it: nothing of
    // it is left to undo or redo.
    bool Drop(Serial step);

    // No steps; every slot saved as it is now.
    void Clear();

    // A slot is unsaved while its record differs from what it held when
    // last marked saved; an edit undone by hand leaves it saved.
    void MarkSaved(const std::vector<int>& touched);
    // Compares SLOTS with what they held when saved, and tells when a
    // slot's state flipped.
    void RefreshSaved(const std::vector<int>& touched);
    bool IsUnsaved(int slot) const;
    bool AnyUnsaved() const { return unsaved_.any(); }
    std::vector<int> UnsavedSlots() const;

    // Past either bound the oldest steps are forgotten, down to seven
    // eighths of it: no session of work comes near the defaults.
    void SetBound(std::size_t steps, std::size_t changedBytes);
    static constexpr std::size_t DefaultStepBound = 1000000;
    static constexpr std::size_t DefaultByteBound = 16u << 20;

    int count() const { return int(steps_.size()); }
    int index() const { return index_; }
    bool canUndo() const { return index_ > 0; }
    bool canRedo() const { return index_ < count(); }
    QString text(int step) const;
    QString undoText() const { return canUndo() ? text(index_ - 1) : QString(); }
    QString redoText() const { return canRedo() ? text(index_) : QString(); }
    // The changed bytes the steps keep, all together.
    std::size_t ChangedBytes() const { return changes_.size(); }

    // "заливка кирпичей, уровень 3", "открытие файла, уровни 0–4"
    static QString StepTitle(const QString& name, int firstSlot, int lastSlot);

signals:
    // Once for each slot a push, an undo, a redo or a drop changed, with the
    // record offsets of its changed bytes; then savedStateChanged when a
    // slot's saved state flipped.
    void bytesChanged(int slot, const std::vector<std::uint16_t>& offsets);
    void savedStateChanged();
    // Once, when the bound first made the history forget its oldest steps;
    // LINE is the memo's.
    void oldestForgotten(const QString& line);
    // As QUndoStack's, after every push, undo, redo, drop and clear.
    void indexChanged(int index);
    void canUndoChanged(bool canUndo);
    void canRedoChanged(bool canRedo);
    void undoTextChanged(const QString& text);
    void redoTextChanged(const QString& text);

private:
    // slot (7 bits), offset (9), before (8), after (8)
    using Change = std::uint32_t;
    static_assert(LevelSlots <= 128 && LevelRecordSize <= 512, "a change packs into 32 bits");
    static Change Pack(int slot, int offset, std::uint8_t before, std::uint8_t after) {
        return Change(slot) << 25 | Change(offset) << 16 | Change(before) << 8 | after;
    }
    static int SlotOf(Change c) { return int(c >> 25); }
    static int OffsetOf(Change c) { return int(c >> 16 & 0x1ff); }
    static std::uint8_t BeforeOf(Change c) { return std::uint8_t(c >> 8); }
    static std::uint8_t AfterOf(Change c) { return std::uint8_t(c); }

    struct Step {
        std::uint32_t end; // one past its last change in changes_
        std::uint32_t name;
        Serial serial;
    };
    std::size_t Begin(std::size_t step) const { return step == 0 ? 0 : steps_[step - 1].end; }
    std::uint32_t NameIndex(const QString& name);
    // Puts the bytes of changes FIRST..LAST, before or after, and tells.
    void Apply(std::size_t first, std::size_t last, bool before);
    void Tell(const Change* first, const Change* last);
    void Bound();
    void EmitState();

    LevelBytes& bytes_;
    std::vector<Step> steps_;
    std::vector<Change> changes_;
    int index_ = 0;
    Serial lastSerial_ = 0;
    std::vector<QString> names_;
    QHash<QString, std::uint32_t> nameIndex_;
    // The last two titles made: an undo asks for the one it undoes and the
    // one under it, and steps in a row mostly share theirs.
    struct Title {
        std::uint32_t name = ~0u;
        int first = -1, last = -1;
        QString text;
    };
    mutable std::array<Title, 2> titles_{};
    mutable std::size_t lastTitle_ = 0;
    std::size_t stepBound_ = DefaultStepBound;
    std::size_t byteBound_ = DefaultByteBound;
    bool forgot_ = false;

    std::array<LevelRecord, LevelSlots> saved_{};
    std::bitset<LevelSlots> unsaved_;
};
