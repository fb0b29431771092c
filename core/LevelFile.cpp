#include "LevelFile.h"

#include "BoundedRead.h"
#include "CellLayout.h"
#include "Errors.h"
#include "KnownFiles.h"
#include "LevelStore.h"

#include <QBuffer>
#include <QIODevice>
#include <cstring>

QString FileName = QStringLiteral("levels1") + LevelFileSuffix();

namespace {

// A whole store and one byte: enough to tell a file that fits from one that
// does not, whatever it is.
constexpr qint64 ReadLimit = qint64(LevelSlots) * LevelRecordSize + 1;

[[noreturn]] void Unreadable(const QString& name, int error) {
    throw LoadError::CannotRead(name, ReadFailure(error), error, ReadPatienceMs);
}

// Refuses a file of SIZE bytes, when it is no set of records that fit.
// SIZE past the read limit means "at least that many", when not EXACT.
void CheckShape(const QString& name, qint64 size, bool exact, int firstSlot) {
    if (size < ReadLimit || exact) {
        if (size == 0 || size % LevelRecordSize != 0)
            throw LoadError::WrongSize(name, size, LevelRecordSize);
    }
    const qint64 room = IsValidSlot(firstSlot) ? LevelSlots - firstSlot : 0;
    if (size > room * LevelRecordSize) {
        const bool known = size < ReadLimit || exact;
        throw LoadError::TooMany(name, known ? size / LevelRecordSize : LevelSlots, !known,
                                 firstSlot, LevelSlots - 1);
    }
}

QString LevelFileName(const QString& baseName) {
    return baseName + LevelFileSuffix();
}

} // namespace

void PrepareLevelData() {
    FillLevelStore();
    ResetViewMode();
    DefaultKnownFiles().Forget();
    FileName = LevelFileName(QStringLiteral("levels1"));
}

bool WriteLevelRecord(QIODevice& stream, int slot) {
    const QByteArray record = LevelRecordBytes(slot, 1);
    // A short write is no error yet; writing the rest brings out the reason.
    qint64 written = 0;
    while (written < LevelRecordSize) {
        const qint64 n = stream.write(record.constData() + written, LevelRecordSize - written);
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

namespace {

std::vector<LevelRecord> ReadLevels(const InputFile& file, const QString& name, int firstSlot,
                                    FileIdentity* identity = nullptr) {
    if (file.error() != 0)
        Unreadable(name, file.error());
    // A regular file tells its size: a huge one is refused unread.
    if (file.isRegular())
        CheckShape(name, file.size(), true, firstSlot);
    QByteArray bytes;
    if (const int error = file.read(ReadLimit, bytes))
        Unreadable(name, error);
    CheckShape(name, bytes.size(), false, firstSlot);
    if (identity) {
        *identity = file.identity();
        identity->digest = ContentDigest(bytes);
    }
    return SplitLevelRecords(bytes);
}

} // namespace

std::vector<LevelRecord> ReadLevelFile(const QString& path, int firstSlot, FileIdentity* identity) {
    return ReadLevels(InputFile(path), path, firstSlot, identity);
}

std::vector<LevelRecord> ReadLevelFile(const QByteArray& nativePath, const QString& name,
                                       int firstSlot) {
    return ReadLevels(InputFile(nativePath), name, firstSlot);
}

void SaveLevelFile(const QString& baseName, int slot, const SaveAnswers& answers,
                   KnownFiles& files) {
    FileName = LevelFileName(baseName);
    QByteArray record;
    QBuffer stream(&record);
    stream.open(QIODevice::WriteOnly);
    WriteLevelRecord(stream, slot);
    files.Save(FileName, record, slot, 1, answers);
}

int LastUsedSlot() {
    const LevelRecord empty{};
    for (int slot = LevelSlots - 1; slot > 0; --slot) {
        if (MakeLevelRecord(slot) != empty)
            return slot;
    }
    return 0;
}

int SaveLevelSet(const QString& baseName, const SaveAnswers& answers, KnownFiles& files) {
    FileName = LevelFileName(baseName);
    const int count = LastUsedSlot() + 1;
    files.Save(FileName, LevelRecordBytes(0, count), 0, count, answers, true);
    return count;
}
