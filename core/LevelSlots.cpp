/*
 * Rearranges levels in place in the store's tables. Each operation checks its slots before it
 * changes anything, then moves or zeroes whole rows in every table of RecordFields, so a level's
 * name, bricks and other parts stay in the same slot.
 */
#include "LevelSlots.h"

#include "Errors.h"
#include "LevelRecord.h"
#include "LevelStore.h"

#include <cstdint>
#include <cstring>

namespace {

void Check(int slot) {
    if (!IsValidSlot(slot))
        throw LevelRangeError(LevelSlots - 1);
}

// Slots FIRST..FIRST+COUNT-1 go to DEST..DEST+COUNT-1, overlapping or not.
void ShiftRows(int first, int count, int dest) {
    // The ranges overlap when levels shift by one, hence memmove and not memcpy.
    for (const RecordField& field : RecordFields)
        std::memmove(field.Row(dest), field.Row(first),
                     static_cast<std::size_t>(count) * static_cast<std::size_t>(field.size));
}

void ZeroRow(int slot) {
    for (const RecordField& field : RecordFields)
        std::memset(field.Row(slot), 0, static_cast<std::size_t>(field.size));
}

} // namespace

bool IsEmptyLevel(int slot) {
    Check(slot);
    // Compared over field.size bytes, so no field may be larger than BrickBytes.
    static const std::uint8_t zeros[BrickBytes] = {};
    for (const RecordField& field : RecordFields) {
        if (std::memcmp(field.Row(slot), zeros, static_cast<std::size_t>(field.size)) != 0)
            return false;
    }
    return true;
}

void MoveLevel(int from, int to) {
    Check(from);
    Check(to);
    if (from == to)
        return;
    // The moving level is kept aside while the others shift over its row.
    const LevelRecord moving = MakeLevelRecord(from);
    // From 2 to 5, rows 3 to 5 drop to 2 to 4; from 5 to 2, rows 2 to 4 rise to 3 to 5.
    if (from < to)
        ShiftRows(from + 1, to - from, from);
    else
        ShiftRows(to, from - to, to + 1);
    ApplyLevelRecord(to, moving);
}

void CopyLevel(int from, int to) {
    Check(from);
    Check(to);
    if (from != to)
        ShiftRows(from, 1, to);
}

void ClearLevel(int slot) {
    Check(slot);
    ZeroRow(slot);
}

void InsertEmptyLevel(int slot) {
    Check(slot);
    // The shift overwrites the last row, so it must be empty beforehand.
    if (!IsEmptyLevel(LevelSlots - 1))
        throw LevelsFullError(LevelSlots - 1);
    ShiftRows(slot, LevelSlots - 1 - slot, slot + 1);
    ZeroRow(slot);
}

void DeleteLevel(int slot) {
    Check(slot);
    ShiftRows(slot + 1, LevelSlots - 1 - slot, slot);
    // After the shift the last row is still there twice; for the last slot nothing shifts and this
    // alone deletes it.
    ZeroRow(LevelSlots - 1);
}
