/*
 * Words the messages of the editor's errors. Constructors and static functions fill values into a
 * fixed sentence and hand it down to EditorError, which keeps the text. The classes derived from
 * SaveError pass only a reason, which SaveError sets into its common sentence; a handler for
 * SaveError therefore also receives them. LoadError and PieceTextError objects are made by their
 * static functions, which pair each kind with its text.
 */
#include "Errors.h"

namespace {

// A text pasted by mistake can be huge; the box shows its start only.
constexpr qsizetype ShownTextLength = 64;

// Text of up to 64 characters comes back unchanged; longer text is cut to 64 and an ellipsis, 65
// in all.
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

// BYTES and LIMIT appear only in the TooLong message; for NotText they are ignored.
NameError::NameError(Kind kind, qsizetype bytes, int limit)
    : EditorError(
          kind == TooLong
              ? QStringLiteral("Название длиннее %1 байт: %2 байт в UTF-8").arg(limit).arg(bytes)
              : QStringLiteral("В названии могут быть только видимые символы и пробелы")),
      kind_(kind) {}

// The two-argument arg() fills both places in one pass, so a file name containing %2 is not taken
// for a placeholder.
SaveError::SaveError(const QString& fileName, const QString& reason)
    : EditorError(QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(fileName, reason)) {}

QString SaveError::NullCharacter() {
    return QStringLiteral("the name holds a null character");
}

QString SaveError::ControlCharacter(QChar c) {
    // The hex digits are padded to four: a tab, code 9, shows as U+0009.
    return QStringLiteral("the name holds a control character (U+%1)")
        .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
}

QString SaveError::NotRegular(const QString& fileName) {
    return QStringLiteral("«%1» не является обычным файлом").arg(fileName);
}

QString SaveError::UnkeepableCharacter(uint code) {
    // Padding never shortens, so a code past FFFF keeps all its digits, as in U+1F600; the uint
    // holds such codes where a QChar's 16 bits could not.
    return QStringLiteral("the name holds a character that no file name can keep (U+%1)")
        .arg(QString::number(code, 16).toUpper().rightJustified(4, u'0'));
}

QString SaveError::ForeignLink(const QString& link) {
    return QStringLiteral("«%1» — символическая ссылка чужого пользователя в общей папке с "
                          "битом sticky, по ней запись запрещена")
        .arg(link);
}

QString SaveError::FolderRefuses(const QString& folder, const QString& what,
                                 const QString& reason) {
    // All three values go in at once, so a percent sequence in the folder's name is left alone.
    return QStringLiteral("папка «%1» не позволяет %2 в ней файл: %3").arg(folder, what, reason);
}

QString SaveError::ReadOnly() {
    return QStringLiteral("файл только для чтения");
}

// As a SaveError its message begins like that of a failed save, although the file is in place. A
// handler that must tell the two apart has to catch SyncError first.
SyncError::SyncError(const QString& fileName, const QString& reason)
    : SaveError(fileName, QStringLiteral("файл записан, но не сохранён на диске: %1").arg(reason)) {
}

FileChangedError::FileChangedError(const QString& fileName)
    : SaveError(fileName, QStringLiteral("файл изменён другой программой")) {}

// The name and link count are kept beside the message, so that a handler can use them without
// reading the text.
LinkedFileError::LinkedFileError(const QString& fileName, quint64 links)
    : SaveError(fileName,
                QStringLiteral("у файла есть другие имена (жёстких ссылок: %1), сохранение "
                               "оставило бы им старое содержимое")
                    .arg(links)),
      fileName_(fileName), links_(links) {}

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

PieceTextError PieceTextError::NoCodes() {
    // Line and column 0 mean no position, since real ones count from 1.
    return {Empty, 0, 0, QStringLiteral("В буфере обмена нет блока кодов")};
}

PieceTextError PieceTextError::BadCode(int line, int column, const QString& text) {
    // The pasted text is shortened and filled in last, so a percent sequence in it is not replaced
    // by a later arg().
    return {NotACode, line, column,
            QStringLiteral("Текст не является блоком кодов: строка %1, столбец %2: «%3» не "
                           "является числом от 0 до 255")
                .arg(line)
                .arg(column)
                .arg(ShownText(text))};
}

PieceTextError PieceTextError::Ragged(int line, int column, int count, int expected) {
    // The position and the problem are stored as well as worded; the two code counts live on in
    // the message only.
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
