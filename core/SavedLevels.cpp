/*
 * Keeps one record copy per slot as its saved state, and finds unsaved slots by comparing that
 * copy with a fresh MakeLevelRecord.
 */
#include "SavedLevels.h"

#include "LevelFile.h"
#include "LevelStore.h"

namespace {
LevelRecord SavedRecords[LevelSlots];
}

void MarkSaved(int slot) {
    if (IsValidSlot(slot))
        SavedRecords[slot] = MakeLevelRecord(slot);
}

void MarkAllSaved() {
    for (int slot = 0; slot < LevelSlots; ++slot)
        MarkSaved(slot);
}

bool IsUnsaved(int slot) {
    // The slot check comes first, so a bad index is never read.
    return IsValidSlot(slot) && SavedRecords[slot] != MakeLevelRecord(slot);
}

std::vector<int> UnsavedSlots() {
    std::vector<int> unsaved;
    for (int slot = 0; slot < LevelSlots; ++slot) {
        if (IsUnsaved(slot))
            unsaved.push_back(slot);
    }
    return unsaved;
}
