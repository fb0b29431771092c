#include "LevelFile.h"

#include "CellLayout.h"
#include "Errors.h"
#include "LevelStore.h"

#include <QSaveFile>
#include <cstring>

QString FileName = QStringLiteral("levels1.skd");

void PrepareLevelData() {
    FillLevelStore();
    ResetViewMode();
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

bool WriteLevelRecord(QIODevice& stream) {
    const LevelRecord record = MakeLevelRecord(CurrentLevel);
    // A short write is no error yet; writing the rest brings out the reason.
    qint64 written = 0;
    while (written < LevelRecordSize) {
        const qint64 n = stream.write(reinterpret_cast<const char*>(record.data()) + written,
                                      LevelRecordSize - written);
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

void SaveLevelFile(const QString& baseName) {
    FileName = baseName + QStringLiteral(".skd");
    // The system reads a name only up to a null character, and Qt 6.4 passes
    // it on: the file would land under a shorter name, reported as saved.
    if (FileName.contains(QChar(u'\0')))
        throw SaveError(FileName, QStringLiteral("the name holds a null character"));
    QSaveFile file(FileName);
    // Unbuffered, so that a disk that fills up shows in the write itself:
    // a buffered flush at commit can lose a short write.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !WriteLevelRecord(file) ||
        !file.commit())
        throw SaveError(FileName, file.errorString());
}

SaveError::SaveError(const QString& fileName, const QString& reason)
    : EditorError(QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(fileName, reason)) {}
