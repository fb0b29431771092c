#include "LevelFile.h"

#include "BoundedRead.h"
#include "CellLayout.h"
#include "Errors.h"
#include "LevelStore.h"
#include "SavedLevels.h"

#include <QFile>
#include <QIODevice>
#include <cerrno>
#include <cstring>

QString FileName = QStringLiteral("levels1.skd");

namespace {

// A whole store and one byte: enough to tell a file that fits from one that
// does not, whatever it is.
constexpr qint64 ReadLimit = qint64(LevelSlots) * LevelRecordSize + 1;

[[noreturn]] void Unreadable(const QString& name, int error) {
    throw LoadError(
        QStringLiteral("Не удалось открыть файл «%1»: %2").arg(name, ReadFailure(error)));
}

[[noreturn]] void NotLevels(const QString& name, qint64 size) {
    throw LoadError(QStringLiteral("Файл «%1» не является файлом уровней: его размер %2 байт "
                                   "не кратен %3")
                        .arg(name)
                        .arg(size)
                        .arg(LevelRecordSize));
}

[[noreturn]] void DoesNotFit(const QString& name, const QString& count, int firstSlot) {
    throw LoadError(QStringLiteral("Уровни файла «%1» (%2) не помещаются в слоты с %3 по %4")
                        .arg(name, count)
                        .arg(firstSlot)
                        .arg(LevelSlots - 1));
}

// Refuses a file of SIZE bytes, when it is no set of records that fit.
// SIZE past the read limit means "at least that many", when not EXACT.
void CheckShape(const QString& name, qint64 size, bool exact, int firstSlot) {
    if (size < ReadLimit || exact) {
        if (size == 0 || size % LevelRecordSize != 0)
            NotLevels(name, size);
    }
    const qint64 room = IsValidSlot(firstSlot) ? LevelSlots - firstSlot : 0;
    if (size > room * LevelRecordSize) {
        const QString count = size < ReadLimit || exact
                                  ? QString::number(size / LevelRecordSize)
                                  : QStringLiteral("более %1").arg(LevelSlots);
        DoesNotFit(name, count, firstSlot);
    }
}

std::vector<LevelRecord> SplitRecords(const QByteArray& bytes) {
    std::vector<LevelRecord> records(static_cast<std::size_t>(bytes.size() / LevelRecordSize));
    for (std::size_t i = 0; i < records.size(); ++i)
        std::memcpy(records[i].data(), bytes.constData() + i * LevelRecordSize, LevelRecordSize);
    return records;
}

} // namespace

void PrepareLevelData() {
    FillLevelStore();
    ResetViewMode();
    MarkAllSaved();
    ForgetFiles();
    FileName = QStringLiteral("levels1.skd");
}

LevelRecord MakeLevelRecord(int slot) {
    LevelRecord record{};
    if (!IsValidSlot(slot))
        return record;
    std::memcpy(&record[LevelRecordOffset::Name], LevelNames[slot], NameBytes);
    std::memcpy(&record[LevelRecordOffset::Bricks], Bricks[slot], BrickBytes);
    std::memcpy(&record[LevelRecordOffset::Bonuses], Bonuses[slot], BonusBytes);
    std::memcpy(&record[LevelRecordOffset::Enemies], Enemies[slot], EnemyBytes);
    std::memcpy(&record[LevelRecordOffset::Params], Params[slot], ParamBytes);
    return record;
}

void ApplyLevelRecord(int slot, const LevelRecord& record) {
    if (!IsValidSlot(slot))
        return;
    std::memcpy(LevelNames[slot], &record[LevelRecordOffset::Name], NameBytes);
    std::memcpy(Bricks[slot], &record[LevelRecordOffset::Bricks], BrickBytes);
    std::memcpy(Bonuses[slot], &record[LevelRecordOffset::Bonuses], BonusBytes);
    std::memcpy(Enemies[slot], &record[LevelRecordOffset::Enemies], EnemyBytes);
    std::memcpy(Params[slot], &record[LevelRecordOffset::Params], ParamBytes);
}

QByteArray LevelRecordBytes(int first, int count) {
    QByteArray bytes;
    bytes.reserve(qsizetype(count) * LevelRecordSize);
    for (int slot = first; slot < first + count; ++slot) {
        const LevelRecord record = MakeLevelRecord(slot);
        bytes.append(reinterpret_cast<const char*>(record.data()), LevelRecordSize);
    }
    return bytes;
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

bool WriteLevelRecord(QIODevice& stream) {
    return WriteLevelRecord(stream, CurrentLevel);
}

std::vector<LevelRecord> ReadLevelRecords(QIODevice& device, const QString& name, int firstSlot) {
    QByteArray bytes(static_cast<qsizetype>(ReadLimit), Qt::Uninitialized);
    qint64 got = 0;
    while (got < ReadLimit) {
        const qint64 n = device.read(bytes.data() + got, ReadLimit - got);
        if (n < 0)
            throw LoadError(
                QStringLiteral("Не удалось открыть файл «%1»: %2").arg(name, device.errorString()));
        if (n == 0 && !(device.isSequential() && device.waitForReadyRead(ReadPatienceMs)))
            break;
        got += n;
    }
    bytes.truncate(static_cast<qsizetype>(got));
    CheckShape(name, bytes.size(), false, firstSlot);
    return SplitRecords(bytes);
}

namespace {

std::vector<LevelRecord> ReadLevels(const InputFile& file, const QString& name, int firstSlot) {
    if (file.error() != 0)
        Unreadable(name, file.error());
    // A regular file tells its size: a huge one is refused unread.
    if (file.isRegular())
        CheckShape(name, file.size(), true, firstSlot);
    QByteArray bytes;
    if (const int error = file.read(ReadLimit, bytes))
        Unreadable(name, error);
    CheckShape(name, bytes.size(), false, firstSlot);
    return SplitRecords(bytes);
}

} // namespace

std::vector<LevelRecord> ReadLevelFile(const QString& path, int firstSlot, FileIdentity* identity) {
    const InputFile file(path);
    std::vector<LevelRecord> records = ReadLevels(file, path, firstSlot);
    if (identity)
        *identity = file.identity();
    return records;
}

std::vector<LevelRecord> ReadLevelFile(const QByteArray& nativePath, const QString& name,
                                       int firstSlot) {
    return ReadLevels(InputFile(nativePath), name, firstSlot);
}

int LoadLevelFile(const QString& path, int firstSlot) {
    const std::vector<LevelRecord> records = ReadLevelFile(path, firstSlot);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const int slot = firstSlot + static_cast<int>(i);
        ApplyLevelRecord(slot, records[i]);
        MarkSaved(slot);
    }
    return static_cast<int>(records.size());
}

void SaveLevelFile(const QString& baseName, int slot, const SaveAnswers& answers) {
    FileName = baseName + QStringLiteral(".skd");
    SaveKnownFile(FileName, LevelRecordBytes(slot, 1), slot, 1, answers);
    MarkSaved(slot);
}

void SaveLevelFile(const QString& baseName) {
    SaveLevelFile(baseName, CurrentLevel);
}

int LastUsedSlot() {
    const LevelRecord empty{};
    for (int slot = LevelSlots - 1; slot > 0; --slot) {
        if (MakeLevelRecord(slot) != empty)
            return slot;
    }
    return 0;
}

int SaveLevelSet(const QString& baseName, const SaveAnswers& answers) {
    FileName = baseName + QStringLiteral(".skd");
    const int count = LastUsedSlot() + 1;
    SaveKnownFile(FileName, LevelRecordBytes(0, count), 0, count, answers);
    MarkAllSaved();
    return count;
}

SaveError::SaveError(const QString& fileName, const QString& reason)
    : EditorError(QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(fileName, reason)) {}
