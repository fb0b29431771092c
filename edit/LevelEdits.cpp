/*
 * Wraps changes to whole levels so that each becomes one undoable step. The methods that take
 * slots alone, or a slot and a record, hand the document a closure together with the slots it may
 * change. ReplaceCode instead takes its own snapshot and pushes the step afterwards, because the
 * step's name holds a count known only once the cells are replaced.
 */
#include "LevelEdits.h"

#include "CellLayout.h"
#include "CodeReplace.h"
#include "Errors.h"
#include "LevelSlots.h"
#include "LevelStore.h"
#include "StepNames.h"

void LevelEdits::MoveLevel(int from, int to) {
    document_.Run(Name("перемещение уровня"), SlotRange(from, to), [&] { ::MoveLevel(from, to); });
}

// Only the destination is listed, since the source is just read.
void LevelEdits::CopyLevel(int from, int to) {
    document_.Run(Name("копирование уровня"), {to}, [&] { ::CopyLevel(from, to); });
}

void LevelEdits::PutLevel(int slot, const LevelRecord& record) {
    if (!IsValidSlot(slot))
        throw LevelRangeError(LevelSlots - 1);
    document_.Run(Name("вставка уровня"), {slot}, [&] { ApplyLevelRecord(slot, record); });
}

void LevelEdits::ClearLevel(int slot) {
    document_.Run(Name("очистка уровня"), {slot}, [&] { ::ClearLevel(slot); });
}

// The listed slots run to the end of the store: inserting at 97 lists 97, 98 and 99.
void LevelEdits::InsertEmptyLevel(int slot) {
    document_.Run(Name("вставка пустого уровня"), SlotRange(slot, LevelSlots - 1),
                  [&] { ::InsertEmptyLevel(slot); });
}

void LevelEdits::DeleteLevel(int slot) {
    document_.Run(Name("удаление уровня"), SlotRange(slot, LevelSlots - 1),
                  [&] { ::DeleteLevel(slot); });
}

LevelEdits::Replaced LevelEdits::ReplaceCode(int layer, std::uint8_t from, std::uint8_t to,
                                             int firstSlot, int lastSlot) {
    Replaced replaced;
    const CellLayout* layout = LayoutOf(layer);
    if (!layout)
        return replaced;
    const std::vector<int> range = SlotRange(firstSlot, lastSlot);
    // Must come before the loop: Push finds the step's changes by comparing the slots with this
    // snapshot.
    const LevelHistory::Snapshot before = document_.Take(range);
    for (int slot : range) {
        const int cells = ::ReplaceCode(layer, layout->SlotCells(slot), from, to);
        replaced.cells += cells;
        replaced.levels += cells > 0 ? 1 : 0;
    }
    // "замена кирпичей 2 → 5 (клеток: 12), уровни 0–99"
    document_.Push(QStringLiteral("%1 %2 → %3 (клеток: %4)")
                       .arg(ReplaceName(layer))
                       .arg(int(from))
                       .arg(int(to))
                       .arg(replaced.cells),
                   before, 0);
    return replaced;
}
