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

namespace {

QString SaveMessage(const QString& fileName, const QString& reason) {
    return QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(fileName, reason);
}

QString CodePoint(QChar c) {
    return QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
}

QString SaveReason(SaveError::Cause cause, const QString& fileName, const QString& reason,
                   QChar character) {
    switch (cause) {
    case SaveError::NullCharacter:
        return QStringLiteral("имя содержит нулевой символ");
    case SaveError::ControlCharacter:
        return QStringLiteral("имя содержит управляющий символ (U+%1)").arg(CodePoint(character));
    case SaveError::NotRegular:
        return QStringLiteral("«%1» не является обычным файлом").arg(fileName);
    case SaveError::ReadOnly:
        return QStringLiteral("файл только для чтения");
    case SaveError::NotSynced:
        return QStringLiteral("файл записан, но не сохранён на диске: %1").arg(reason);
    case SaveError::System:
        break;
    }
    return reason;
}

} // namespace

SaveError::SaveError(Cause cause, const QString& fileName, const QString& reason, QChar character)
    : EditorError(SaveMessage(fileName, SaveReason(cause, fileName, reason, character))),
      cause_(cause), fileName_(fileName), reason_(reason), character_(character) {}

SaveError::SaveError(const QString& fileName, const QString& reason)
    : SaveError(System, fileName, reason, QChar()) {}

SaveError SaveError::NullCharacterIn(const QString& fileName) {
    return {NullCharacter, fileName, QString(), QChar()};
}

SaveError SaveError::ControlCharacterIn(const QString& fileName, QChar c) {
    return {ControlCharacter, fileName, QString(), c};
}

SaveError SaveError::NotRegularFile(const QString& fileName) {
    return {NotRegular, fileName, QString(), QChar()};
}

SaveError SaveError::ReadOnlyFile(const QString& fileName) {
    return {ReadOnly, fileName, QString(), QChar()};
}

SyncError::SyncError(const QString& fileName, const QString& reason)
    : SaveError(NotSynced, fileName, reason, QChar()) {}

LoadError LoadError::CannotRead(const QString& name, const QString& reason, int error) {
    Details details;
    details.name = name;
    details.reason = reason;
    details.error = error;
    return {Unreadable, details,
            QStringLiteral("Не удалось открыть файл «%1»: %2").arg(name, reason)};
}

LoadError LoadError::WrongSize(const QString& name, qint64 size, int recordSize) {
    Details details;
    details.name = name;
    details.size = size;
    details.recordSize = recordSize;
    return {NotLevels, details,
            QStringLiteral("Файл «%1» не является файлом уровней: его размер %2 байт "
                           "не кратен %3")
                .arg(name)
                .arg(size)
                .arg(recordSize)};
}

LoadError LoadError::TooMany(const QString& name, qint64 count, bool atLeast, int firstSlot,
                             int lastSlot) {
    Details details;
    details.name = name;
    details.count = count;
    details.atLeast = atLeast;
    details.firstSlot = firstSlot;
    details.lastSlot = lastSlot;
    const QString shown = atLeast ? QStringLiteral("более %1").arg(count) : QString::number(count);
    return {DoesNotFit, details,
            QStringLiteral("Уровни файла «%1» (%2) не помещаются в слоты с %3 по %4")
                .arg(name, shown)
                .arg(firstSlot)
                .arg(lastSlot)};
}

PieceTextError PieceTextError::NoCodes() {
    return {Empty, 0, 0, QStringLiteral("В буфере обмена нет блока кодов")};
}

PieceTextError PieceTextError::BadCode(int line, int column, const QString& text) {
    return {NotACode, line, column,
            QStringLiteral("Текст не является блоком кодов: строка %1, столбец %2: «%3» не "
                           "является числом от 0 до 255")
                .arg(line)
                .arg(column)
                .arg(ShownText(text))};
}

PieceTextError PieceTextError::Ragged(int line, int column, int count, int expected) {
    return {RaggedRow, line, column,
            QStringLiteral("Текст не является блоком кодов: строка %1, столбец %2: в строке "
                           "%3 кодов, в первой строке %4")
                .arg(line)
                .arg(column)
                .arg(count)
                .arg(expected)};
}

PieceKindError::PieceKindError(const QString& from, const QString& into)
    : EditorError(QStringLiteral("Фрагмент слоя «%1» нельзя вставить в слой «%2»: коды в них "
                                 "значат разное")
                      .arg(from, into)) {}
