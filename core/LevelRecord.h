#pragma once

#include "CellLayout.h"
#include "LevelStore.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <vector>

// One level as the game reads it: name, bricks, bonuses, enemies, parameters,
// back to back, with no header or padding. A levels file is such records back
// to back. The one place the fields' offsets are written; the layer table
// (CellLayout) takes its layers' offsets from here.
namespace LevelRecordOffset {
constexpr int Name = 0;
constexpr int Bricks = Name + NameBytes;
constexpr int Bonuses = Bricks + BrickBytes;
constexpr int Enemies = Bonuses + BonusBytes;
constexpr int Params = Enemies + EnemyBytes;
} // namespace LevelRecordOffset

constexpr int LevelRecordSize = LevelRecordOffset::Params + ParamBytes;
// The game reads records of exactly this size.
static_assert(LevelRecordSize == 416, "a level record is 416 bytes");
using LevelRecord = std::array<std::uint8_t, LevelRecordSize>;

// The record's fields in file order, each with the store's table it comes
// from; everything that walks a level's bytes walks this list. The layers'
// rows are made from the layer table.
struct RecordField {
    const char* key;     // as the level tool names it
    int offset;          // within the record
    int size;            // bytes per slot
    std::uint8_t* table; // slot 0's row; the slots' rows follow back to back
    int layer;           // the layer it holds, NoLayer for the name and parameters

    std::uint8_t* Row(int slot) const { return table + static_cast<std::ptrdiff_t>(slot) * size; }
};
constexpr int RecordFieldCount = 5;
extern const RecordField RecordFields[RecordFieldCount];

// A slot outside the store gives an all-zero record, and takes none.
LevelRecord MakeLevelRecord(int slot);
void ApplyLevelRecord(int slot, const LevelRecord& record);

// Slots FIRST to FIRST + COUNT - 1, back to back.
QByteArray LevelRecordBytes(int first, int count);

// Records and the bytes of a levels file; a tail shorter than a record is
// dropped.
QByteArray JoinLevelRecords(const std::vector<LevelRecord>& records);
std::vector<LevelRecord> SplitLevelRecords(const QByteArray& bytes);
