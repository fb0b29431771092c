#pragma once

#include <QString>
#include <array>
#include <cstdint>

class QIODevice;

// One level as the game reads it: name, bricks, bonuses, enemies, parameters,
// back to back, with no header or padding.
constexpr int LevelRecordSize = 416;
using LevelRecord = std::array<std::uint8_t, LevelRecordSize>;

namespace LevelRecordOffset {
constexpr int Name = 0;
constexpr int Bricks = 16;
constexpr int Bonuses = 272;
constexpr int Enemies = 336;
constexpr int Params = 400;
} // namespace LevelRecordOffset

// The name of the last level file written (or about to be written).
extern QString FileName;

// The store's built-in content and the first file name; done once at start-up.
void PrepareLevelData();

LevelRecord MakeLevelRecord(int slot);

// Writes the record of slot CurrentLevel; false when the device took less.
bool WriteLevelRecord(QIODevice& stream);

// Writes BASENAME.skd through a temporary file that replaces the target only
// when complete. Throws SaveError; FileName takes the new name in any case.
void SaveLevelFile(const QString& baseName);
