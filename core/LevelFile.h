#pragma once

#include "FileIdentity.h"
#include "LevelStore.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class QIODevice;

// One level as the game reads it: name, bricks, bonuses, enemies, parameters,
// back to back, with no header or padding. A levels file is such records back
// to back.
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

// The name of the last level file written (or about to be written).
extern QString FileName;

// The store's built-in content and the first file name; done once at start-up.
void PrepareLevelData();

// A slot outside the store gives an all-zero record, and takes none.
LevelRecord MakeLevelRecord(int slot);
void ApplyLevelRecord(int slot, const LevelRecord& record);

// Slots FIRST to FIRST + COUNT - 1, back to back.
QByteArray LevelRecordBytes(int first, int count);

// Writes the slot's record; false when the device took less.
bool WriteLevelRecord(QIODevice& stream, int slot);
bool WriteLevelRecord(QIODevice& stream);

// Reads a levels file whose records are to go into slots FIRSTSLOT onwards.
// Reads at most 100 records and one byte, and never waits long for a device
// that sends nothing. Throws LoadError: the file cannot be read, its size is
// no positive multiple of the record, or its records do not fit.
std::vector<LevelRecord> ReadLevelRecords(QIODevice& device, const QString& name, int firstSlot);
// IDENTITY, when given, takes what the file read was.
std::vector<LevelRecord> ReadLevelFile(const QString& path, int firstSlot,
                                       FileIdentity* identity = nullptr);
// The same for a name as the system takes it, any bytes; NAME is how the
// messages show it.
std::vector<LevelRecord> ReadLevelFile(const QByteArray& nativePath, const QString& name,
                                       int firstSlot);

// Puts the file's records into slots FIRSTSLOT onwards, all or none, and takes
// them as saved. Returns how many there were; throws LoadError.
int LoadLevelFile(const QString& path, int firstSlot);

// Writes BASENAME.skd through a temporary file that replaces the target only
// when complete. Throws SaveError; FileName takes the new name in any case.
// The slot written counts as saved, and the file is remembered as written:
// a later save refuses it with FileChangedError once another program changed
// it, unless ANSWERS say otherwise.
void SaveLevelFile(const QString& baseName, int slot, const SaveAnswers& answers = {});
void SaveLevelFile(const QString& baseName);

// The last slot that holds a nonzero byte, or 0 when none does.
int LastUsedSlot();

// Writes slots 0 to LastUsedSlot() to BASENAME.skd, as SaveLevelFile does one.
// Every slot then counts as saved: the slots after the set are empty in the
// file too. Returns the number of levels written.
int SaveLevelSet(const QString& baseName, const SaveAnswers& answers = {});
