#pragma once

#include "LevelStore.h"

// One level as the game reads it: name, bricks, bonuses, enemies, parameters,
// back to back, with no header or padding. A levels file is such records back
// to back. The one place the fields' offsets are written; the layer table
// (CellLayout) and the record (LevelRecord) take them from here.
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
