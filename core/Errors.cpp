#include "Errors.h"

namespace {

// A text pasted by mistake can be huge; the box shows its start only.
constexpr qsizetype ShownTextLength = 64;

QString ShownText(QStringView text) {
    if (text.size() <= ShownTextLength)
        return text.toString();
    return text.left(ShownTextLength).toString() + QChar(0x2026);
}

} // namespace

ConvertError::ConvertError(QStringView text)
    : EditorError(QStringLiteral("'%1' is not a valid integer value").arg(ShownText(text))) {}

LevelRangeError::LevelRangeError(int lastSlot)
    : EditorError(QStringLiteral("Номер уровня должен быть от 0 до %1").arg(lastSlot)) {}

LevelsFullError::LevelsFullError(int lastSlot)
    : EditorError(QStringLiteral("Уровень %1 не пуст: вставка сдвинула бы его за "
                                 "последний слот")
                      .arg(lastSlot)) {}

NameError::NameError(Kind kind, qsizetype bytes, int limit)
    : EditorError(
          kind == TooLong
              ? QStringLiteral("Название длиннее %1 байт: %2 байт в UTF-8").arg(limit).arg(bytes)
              : QStringLiteral("В названии могут быть только видимые символы и пробелы")),
      kind_(kind) {}

SaveError::SaveError(const QString& fileName, const QString& reason)
    : EditorError(QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(fileName, reason)) {}

QString SaveError::NullCharacter() {
    return QStringLiteral("the name holds a null character");
}

QString SaveError::ControlCharacter(QChar c) {
    return QStringLiteral("the name holds a control character (U+%1)")
        .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
}

QString SaveError::NotRegular(const QString& fileName) {
    return QStringLiteral("«%1» не является обычным файлом").arg(fileName);
}

QString SaveError::ReadOnly() {
    return QStringLiteral("файл только для чтения");
}

SyncError::SyncError(const QString& fileName, const QString& reason)
    : SaveError(fileName, QStringLiteral("файл записан, но не сохранён на диске: %1").arg(reason)) {
}

LoadError LoadError::CannotRead(const QString& name, const QString& reason) {
    return {Unreadable, QStringLiteral("Не удалось открыть файл «%1»: %2").arg(name, reason)};
}

LoadError LoadError::WrongSize(const QString& name, qint64 size, int recordSize) {
    return {NotLevels, QStringLiteral("Файл «%1» не является файлом уровней: его размер %2 байт "
                                      "не кратен %3")
                           .arg(name)
                           .arg(size)
                           .arg(recordSize)};
}

LoadError LoadError::TooMany(const QString& name, const QString& count, int firstSlot,
                             int lastSlot) {
    return {DoesNotFit, QStringLiteral("Уровни файла «%1» (%2) не помещаются в слоты с %3 по %4")
                            .arg(name, count)
                            .arg(firstSlot)
                            .arg(lastSlot)};
}
