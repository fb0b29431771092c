#pragma once

#include "KnownFiles.h"
#include "LevelRecord.h"

#include <QString>
#include <vector>

class QIODevice;

// The ending of every levels file's name.
inline QString LevelFileSuffix() {
    return QStringLiteral(".skd");
}

// The name of the last level file written (or about to be written).
extern QString FileName;

// The store's built-in content, no layer shown, the first file name and no
// file known to DefaultKnownFiles; done once at start-up.
void PrepareLevelData();

// Writes the slot's record; false when the device took less.
bool WriteLevelRecord(QIODevice& stream, int slot);

// Reads a levels file whose records are to go into slots FIRSTSLOT onwards.
// Reads at most 100 records and one byte, and never waits long for a device
// that sends nothing. Throws LoadError: the file cannot be read, its size is
// no positive multiple of the record, or its records do not fit.
// IDENTITY, when given, takes what the file read was, with the digest of
// the bytes read.
std::vector<LevelRecord> ReadLevelFile(const QString& path, int firstSlot,
                                       FileIdentity* identity = nullptr);
// The same for a name as the system takes it, any bytes; NAME is how the
// messages show it.
std::vector<LevelRecord> ReadLevelFile(const QByteArray& nativePath, const QString& name,
                                       int firstSlot);

// Writes the slot's record as BASENAME.skd through a temporary file that
// replaces the target only when complete. Throws SaveError; FileName takes
// the new name in any case. The file is remembered in FILES as written: a
// later save refuses it with FileChangedError once another program changed
// it, unless ANSWERS say otherwise.
void SaveLevelFile(const QString& baseName, int slot, const SaveAnswers& answers = {},
                   KnownFiles& files = DefaultKnownFiles());

// The last slot that holds a nonzero byte, or 0 when none does.
int LastUsedSlot();

// Writes slots 0 to LastUsedSlot() to BASENAME.skd, as SaveLevelFile does one.
// A file there that the editor neither read nor wrote in this run is refused
// with ExistingFileError, unless ANSWERS say to replace it. Returns the
// number of levels written.
int SaveLevelSet(const QString& baseName, const SaveAnswers& answers = {},
                 KnownFiles& files = DefaultKnownFiles());
