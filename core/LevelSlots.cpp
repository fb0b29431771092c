#include "LevelSlots.h"

#include "Errors.h"
#include "LevelFile.h"
#include "LevelStore.h"

#include <cstdint>
#include <cstring>

namespace {

struct Table {
    std::uint8_t* rows; // slot 0's row; the others follow back to back
    int size;           // bytes per slot
};

const Table Tables[] = {
    {&LevelNames[0][0], NameBytes}, {&Bricks[0][0], BrickBytes}, {&Bonuses[0][0], BonusBytes},
    {&Enemies[0][0], EnemyBytes},   {&Params[0][0], ParamBytes},
};

void Check(int slot) {
    if (!IsValidSlot(slot))
        throw LevelRangeError();
}

std::uint8_t* Row(const Table& table, int slot) {
    return table.rows + static_cast<std::ptrdiff_t>(slot) * table.size;
}

// Slots FIRST..FIRST+COUNT-1 go to DEST..DEST+COUNT-1, overlapping or not.
void ShiftRows(int first, int count, int dest) {
    for (const Table& table : Tables)
        std::memmove(Row(table, dest), Row(table, first),
                     static_cast<std::size_t>(count) * static_cast<std::size_t>(table.size));
}

void ZeroRow(int slot) {
    for (const Table& table : Tables)
        std::memset(Row(table, slot), 0, static_cast<std::size_t>(table.size));
}

} // namespace

bool IsEmptyLevel(int slot) {
    Check(slot);
    static const std::uint8_t zeros[BrickBytes] = {};
    for (const Table& table : Tables) {
        if (std::memcmp(Row(table, slot), zeros, static_cast<std::size_t>(table.size)) != 0)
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
    if (!IsEmptyLevel(LevelSlots - 1))
        throw EditorError(QStringLiteral("Уровень %1 не пуст: вставка сдвинула бы его за "
                                         "последний слот")
                              .arg(LevelSlots - 1));
    ShiftRows(slot, LevelSlots - 1 - slot, slot + 1);
    ZeroRow(slot);
}

void DeleteLevel(int slot) {
    Check(slot);
    ShiftRows(slot + 1, LevelSlots - 1 - slot, slot);
    ZeroRow(LevelSlots - 1);
}
