/*
 * Keeps undo history as one flat array of packed byte changes, which steps divide by their end
 * positions. Push compares a snapshot from Take with the present records; Undo, Redo and Drop
 * write a step's bytes back through Apply. Steps below index_ are done and those from it on can be
 * redone, so a new push cuts the latter off. Each of these operations settles the bytes and index
 * first, then calls EmitState, then Tell, which reports the changed bytes and refreshes the
 * unsaved flags against the saved records.
 */
#include "LevelHistory.h"

#include <algorithm>

namespace {

class Store final : public LevelBytes {
public:
    LevelRecord Read(int slot) const override { return MakeLevelRecord(slot); }
    void Write(int slot, const LevelRecord& record) override { ApplyLevelRecord(slot, record); }
};

} // namespace

LevelBytes& StoreBytes() {
    static Store store;
    return store;
}

// The saved records start as what the slots hold now, so no slot begins as unsaved.
LevelHistory::LevelHistory(LevelBytes& bytes) : bytes_(bytes) {
    for (int slot = 0; slot < LevelSlots; ++slot)
        saved_[std::size_t(slot)] = bytes_.Read(slot);
}

QString LevelHistory::StepTitle(const QString& name, int firstSlot, int lastSlot) {
    if (firstSlot == lastSlot)
        return QStringLiteral("%1, уровень %2").arg(name).arg(firstSlot);
    return QStringLiteral("%1, уровни %2–%3").arg(name).arg(firstSlot).arg(lastSlot);
}

// The slot range is not stored but found from the step's changes, so a step that touched slots 3
// and 7 is titled as 3–7 even if those between stayed the same.
QString LevelHistory::text(int step) const {
    if (step < 0 || step >= count())
        return QString();
    const Step& s = steps_[std::size_t(step)];
    int first = LevelSlots, last = -1;
    for (std::size_t i = Begin(std::size_t(step)); i < s.end; ++i) {
        first = std::min(first, SlotOf(changes_[i]));
        last = std::max(last, SlotOf(changes_[i]));
    }
    for (const Title& title : titles_) {
        if (title.name == s.name && title.first == first && title.last == last)
            return title.text;
    }
    // The two entries are filled in turn, so making a title replaces the older of the two and
    // leaves the one made just before.
    Title& made = titles_[lastTitle_ ^= 1];
    made = {s.name, first, last, StepTitle(names_[s.name], first, last)};
    return made.text;
}

LevelHistory::Snapshot LevelHistory::Take(const std::vector<int>& touched) const {
    Snapshot snapshot;
    for (int slot : touched) {
        // A slot listed twice is read once; otherwise Push would record each of its changed bytes
        // twice.
        if (!IsValidSlot(slot) || std::find(snapshot.touched.begin(), snapshot.touched.end(),
                                            slot) != snapshot.touched.end())
            continue;
        snapshot.touched.push_back(slot);
        snapshot.records.push_back(bytes_.Read(slot));
    }
    return snapshot;
}

// Goes by index_, not by the number of steps: after an undo it names the step beneath, so a stroke
// whose step was undone can't join it.
LevelHistory::Serial LevelHistory::LastStep() const {
    return index_ == 0 ? 0 : steps_[std::size_t(index_ - 1)].serial;
}

std::uint32_t LevelHistory::NameIndex(const QString& name) {
    const auto found = nameIndex_.constFind(name);
    if (found != nameIndex_.constEnd())
        return found.value();
    const auto index = std::uint32_t(names_.size());
    names_.push_back(name);
    nameIndex_.insert(name, index);
    return index;
}

// A byte going from 2 to 5 at offset 10 of slot 3 packs as 0x060A0205. The comparison comes first,
// so a push that changed nothing leaves the redo steps alone.
void LevelHistory::Push(const QString& name, const Snapshot& before, Serial joins) {
    std::vector<Change> added;
    for (std::size_t i = 0; i < before.touched.size(); ++i) {
        const int slot = before.touched[i];
        const LevelRecord now = bytes_.Read(slot);
        const LevelRecord& was = before.records[i];
        for (int k = 0; k < LevelRecordSize; ++k) {
            if (now[std::size_t(k)] != was[std::size_t(k)])
                added.push_back(Pack(slot, k, was[std::size_t(k)], now[std::size_t(k)]));
        }
    }
    if (added.empty())
        return;
    // What was undone is no longer to redo.
    changes_.resize(Begin(std::size_t(index_)));
    steps_.resize(std::size_t(index_));
    if (joins != 0 && LastStep() == joins) {
        // The top step's changes are the last ones: a later change of the
        // same byte keeps the step's "before".
        const std::size_t begin = Begin(steps_.size() - 1);
        // Slot and offset are the upper 16 bits, so they are compared as one number. If the step
        // holds 2→5 and now 5→7 arrives, it becomes 2→7; a later 7→2 makes it 2→2, which the erase
        // below removes.
        for (Change c : added) {
            const auto same = std::find_if(changes_.begin() + std::ptrdiff_t(begin), changes_.end(),
                                           [&](Change m) { return (m >> 16) == (c >> 16); });
            if (same == changes_.end())
                changes_.push_back(c);
            else
                *same = (*same & ~Change(0xff)) | AfterOf(c);
        }
        changes_.erase(std::remove_if(changes_.begin() + std::ptrdiff_t(begin), changes_.end(),
                                      [](Change m) { return BeforeOf(m) == AfterOf(m); }),
                       changes_.end());
        // The step came back to where it began and goes away. Its serial is not used again, so a
        // later push that still asks to join it starts a new step.
        if (changes_.size() == begin) {
            steps_.pop_back();
            --index_;
        } else {
            steps_.back().end = std::uint32_t(changes_.size());
            steps_.back().name = NameIndex(name);
        }
    } else {
        changes_.insert(changes_.end(), added.begin(), added.end());
        steps_.push_back({std::uint32_t(changes_.size()), NameIndex(name), ++lastSerial_});
        ++index_;
        Bound();
    }
    EmitState();
    // Tells from the added changes, not the stored ones: a joined change may have cancelled out of
    // the step, yet its byte did change just now and listeners must hear of it.
    Tell(added.data(), added.data() + added.size());
}

// Gathers the slots first so that each record is read and written once, however many of its bytes
// change. A step holds one change per byte, so undo and redo can both walk it forwards.
void LevelHistory::Apply(std::size_t first, std::size_t last, bool before) {
    std::vector<int> touched;
    for (std::size_t i = first; i < last; ++i) {
        if (std::find(touched.begin(), touched.end(), SlotOf(changes_[i])) == touched.end())
            touched.push_back(SlotOf(changes_[i]));
    }
    for (int slot : touched) {
        LevelRecord record = bytes_.Read(slot);
        for (std::size_t i = first; i < last; ++i) {
            if (SlotOf(changes_[i]) == slot)
                record[std::size_t(OffsetOf(changes_[i]))] =
                    before ? BeforeOf(changes_[i]) : AfterOf(changes_[i]);
        }
        bytes_.Write(slot, record);
    }
}

// One notice per slot, in the order the touched first appear.
void LevelHistory::Tell(const Change* first, const Change* last) {
    std::vector<int> touched;
    std::vector<std::vector<std::uint16_t>> offsets;
    for (const Change* c = first; c != last; ++c) {
        auto at = std::find(touched.begin(), touched.end(), SlotOf(*c));
        if (at == touched.end()) {
            touched.push_back(SlotOf(*c));
            offsets.emplace_back();
            at = touched.end() - 1;
        }
        offsets[std::size_t(at - touched.begin())].push_back(std::uint16_t(OffsetOf(*c)));
    }
    for (std::size_t i = 0; i < touched.size(); ++i)
        emit bytesChanged(touched[i], offsets[i]);
    // Comes after the notices and rereads the records, so the new bytes must already be written
    // when Tell is called.
    RefreshSaved(touched);
}

bool LevelHistory::Undo() {
    if (!canUndo())
        return false;
    // After the decrement index_ points at the step being undone. It stays in the array, which is
    // what lets Redo find it again.
    --index_;
    const std::size_t first = Begin(std::size_t(index_)), last = steps_[std::size_t(index_)].end;
    Apply(first, last, true);
    EmitState();
    Tell(changes_.data() + first, changes_.data() + last);
    return true;
}

bool LevelHistory::Redo() {
    if (!canRedo())
        return false;
    const std::size_t first = Begin(std::size_t(index_)), last = steps_[std::size_t(index_)].end;
    ++index_;
    Apply(first, last, false);
    EmitState();
    Tell(changes_.data() + first, changes_.data() + last);
    return true;
}

// Unlike Undo, this takes the step out of the array, while steps undone earlier stay above it and
// can still be redone.
bool LevelHistory::Drop(Serial step) {
    if (step == 0 || LastStep() != step)
        return false;
    const auto top = std::size_t(index_ - 1);
    const std::size_t first = Begin(top), last = steps_[top].end;
    Apply(first, last, true);
    // Copied because the erase below removes these changes before Tell needs them.
    const std::vector<Change> dropped(changes_.begin() + std::ptrdiff_t(first),
                                      changes_.begin() + std::ptrdiff_t(last));
    changes_.erase(changes_.begin() + std::ptrdiff_t(first),
                   changes_.begin() + std::ptrdiff_t(last));
    steps_.erase(steps_.begin() + std::ptrdiff_t(top));
    // Later ends move down by the changes removed: with ends 4, 10 and 15, dropping the middle
    // step turns 15 into 9.
    for (std::size_t i = top; i < steps_.size(); ++i)
        steps_[i].end -= std::uint32_t(last - first);
    --index_;
    EmitState();
    Tell(dropped.data(), dropped.data() + dropped.size());
    return true;
}

void LevelHistory::Clear() {
    steps_.clear();
    changes_.clear();
    names_.clear();
    nameIndex_.clear();
    // Titles are matched by name index, and the indexes start again from 0, so titles kept from
    // before could match the wrong name.
    titles_ = {};
    index_ = 0;
    forgot_ = false;
    for (int slot = 0; slot < LevelSlots; ++slot)
        saved_[std::size_t(slot)] = bytes_.Read(slot);
    unsaved_.reset();
    EmitState();
}

void LevelHistory::SetBound(std::size_t steps, std::size_t changedBytes) {
    stepBound_ = std::max<std::size_t>(steps, 1);
    byteBound_ = std::max<std::size_t>(changedBytes, 1);
    Bound();
}

// Forgets whole steps from the oldest on, never the one done last; in one
// go down to seven eighths, so that it is rare whatever the bound.
void LevelHistory::Bound() {
    if (steps_.size() <= stepBound_ && changes_.size() <= byteBound_)
        return;
    // A bound of 1000 trims to 875, so 1001 done steps lose 126 at once. Below 8 the division
    // gives 0 and trimming goes only to the bound itself.
    const std::size_t steps = stepBound_ - stepBound_ / 8;
    const std::size_t bytes = byteBound_ - byteBound_ / 8;
    std::size_t drop = 0;
    // Stops short of the step done last even if that step alone exceeds the byte bound, so undone
    // steps are never reached either.
    while (drop + 1 < std::size_t(index_) &&
           (steps_.size() - drop > steps || changes_.size() - Begin(drop) > bytes))
        ++drop;
    if (drop == 0)
        return;
    const std::uint32_t gone = steps_[drop - 1].end;
    changes_.erase(changes_.begin(), changes_.begin() + std::ptrdiff_t(gone));
    steps_.erase(steps_.begin(), steps_.begin() + std::ptrdiff_t(drop));
    // The ends count from the start of the array, which has just lost its first changes.
    for (Step& s : steps_)
        s.end -= gone;
    index_ -= int(drop);
    if (!forgot_) {
        forgot_ = true;
        emit oldestForgotten(QStringLiteral("История слишком длинная: самые старые шаги забыты"));
    }
}

void LevelHistory::EmitState() {
    emit indexChanged(index_);
    emit canUndoChanged(canUndo());
    emit undoTextChanged(undoText());
    emit canRedoChanged(canRedo());
    emit redoTextChanged(redoText());
}

bool LevelHistory::IsUnsaved(int slot) const {
    return IsValidSlot(slot) && unsaved_.test(std::size_t(slot));
}

std::vector<int> LevelHistory::UnsavedSlots() const {
    std::vector<int> unsaved;
    for (int slot = 0; slot < LevelSlots; ++slot) {
        if (IsUnsaved(slot))
            unsaved.push_back(slot);
    }
    return unsaved;
}

// Replaces only the saved records. The flags and savedStateChanged wait for RefreshSaved on the
// same slots.
void LevelHistory::MarkSaved(const std::vector<int>& touched) {
    for (int slot : touched) {
        if (IsValidSlot(slot))
            saved_[std::size_t(slot)] = bytes_.Read(slot);
    }
}

void LevelHistory::RefreshSaved(const std::vector<int>& touched) {
    bool any = false;
    for (int slot : touched) {
        if (!IsValidSlot(slot))
            continue;
        const bool now = saved_[std::size_t(slot)] != bytes_.Read(slot);
        // The signal is for flips alone: another edit to a slot already unsaved is silent.
        if (unsaved_.test(std::size_t(slot)) != now) {
            unsaved_.set(std::size_t(slot), now);
            any = true;
        }
    }
    if (any)
        emit savedStateChanged();
}
