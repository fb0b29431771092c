#pragma once

#include "CellLayout.h"
#include "LevelStore.h"
#include "RecordOffsets.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <vector>

// One level as the game reads it, the fields at the offsets RecordOffsets.h
// gives.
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
