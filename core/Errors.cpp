/*
 * Builds the editor's error objects: each one gets its message text on construction and, for many
 * of them, the separate facts behind it for code that must react to the cause. Save errors first
 * fill a Reason, which Russian turns into the ending of one common sentence; load and clipboard
 * errors come from named factories that fill the details and the text together. Names and pasted
 * text are shortened for the message only, while the stored file names stay whole. Where a name is
 * put in beside other values, one arg call takes them all, so a "%2" inside the name is not taken
 * for a place to fill.
 */
#include "Errors.h"

#include <cerrno>

namespace {

// A text pasted by mistake can be huge; the box shows its start only.
constexpr qsizetype ShownTextLength = 64;

// Up to 64 UTF-16 units are shown unchanged; longer text keeps its first 64 and gains an ellipsis.
QString ShownText(QStringView text) {
    if (text.size() <= ShownTextLength)
        return text.toString();
    return text.left(ShownTextLength).toString() + QChar(0x2026);
}

constexpr qsizetype ShownNameLength = 160;

// Never between the halves of a surrogate pair.
qsizetype Cut(QStringView text, qsizetype at) {
    // A cut that would fall before a low surrogate moves back one unit, so the pair stays whole on
    // the right side. The range test keeps the lookup inside the text.
    return at > 0 && at < text.size() && text.at(at).isLowSurrogate() ? at - 1 : at;
}

} // namespace

QString NameInMessage(const QString& name) {
    if (name.size() <= ShownNameLength)
        return name;
    // The middle is dropped, so both the start and the ending of a long name stay readable. For
    // 200 units the head is 0 to 78 and the tail 120 to 199: 79 + 1 + 80 = 160 with the ellipsis.
    // A surrogate pair at the tail's cut makes it one unit longer.
    const qsizetype head = Cut(name, ShownNameLength / 2 - 1);
    const qsizetype tail = Cut(name, name.size() - ShownNameLength / 2);
    return name.left(head) + QChar(0x2026) + name.mid(tail);
}

ConvertError::ConvertError(QStringView text)
    : EditorError(QStringLiteral("'%1' is not a valid integer value").arg(ShownText(text))) {}

LevelRangeError::LevelRangeError(int lastSlot)
    : EditorError(QStringLiteral("Номер уровня должен быть от 0 до %1").arg(lastSlot)) {}

LevelsFullError::LevelsFullError(int lastSlot)
    : EditorError(QStringLiteral("Уровень %1 не пуст: вставка сдвинула бы его за "
                                 "последний слот")
                      .arg(lastSlot)) {}

// The byte count and the limit appear only in the text for TooLong; for the other kind they are
// not used. The limit fills the first place and the actual length the second.
NameError::NameError(Kind kind, qsizetype bytes, int limit)
    : EditorError(
          kind == TooLong
              ? QStringLiteral("Название длиннее %1 байт: %2 байт в UTF-8").arg(limit).arg(bytes)
              : QStringLiteral("В названии могут быть только видимые символы и пробелы")),
      kind_(kind) {}

namespace {

QString CodePoint(uint code) {
    // Pads to at least four digits and never cuts: 9 becomes "0009", 0x1F600 stays "1F600".
    return QString::number(code, 16).toUpper().rightJustified(4, u'0');
}

// Each cause reads only the fields its factory or error class filled in. A cause with no wording
// of its own leaves the switch and shows the system's text, so a new cause needs a case here to be
// worded.
QString Russian(const SaveError::Reason& r) {
    switch (r.cause) {
    case SaveError::NameNull:
        return QStringLiteral("имя содержит нулевой символ");
    case SaveError::NameControl:
        return QStringLiteral("имя содержит управляющий символ (U+%1)").arg(CodePoint(r.code));
    case SaveError::NameUnkeepable:
        return QStringLiteral("имя содержит символ, который не может храниться в имени файла "
                              "(U+%1)")
            .arg(CodePoint(r.code));
    case SaveError::TargetNotRegular:
        return QStringLiteral("«%1» не является обычным файлом").arg(NameInMessage(r.name));
    case SaveError::TargetReadOnly:
        return QStringLiteral("файл только для чтения");
    case SaveError::ForeignLinkSeen:
        return QStringLiteral("«%1» — символическая ссылка чужого пользователя в общей папке с "
                              "битом sticky, по ней запись запрещена")
            .arg(NameInMessage(r.name));
    case SaveError::FolderRefused:
        // The same cause serves two operations; the creating flag picks the verb, and the system's
        // own reason closes the sentence.
        return QStringLiteral("папка «%1» не позволяет %2 в ней файл: %3")
            .arg(NameInMessage(r.name),
                 r.creating ? QStringLiteral("создать") : QStringLiteral("заменить"), r.system);
    case SaveError::NotSynced:
        return QStringLiteral("файл записан, но не сохранён на диске: %1").arg(r.system);
    case SaveError::ChangedByOther:
        return QStringLiteral("файл изменён другой программой");
    case SaveError::OtherLinks:
        return QStringLiteral("у файла есть другие имена (жёстких ссылок: %1), сохранение "
                              "оставило бы им старое содержимое")
            .arg(r.links);
    case SaveError::AlreadyThere:
        return QStringLiteral("файл уже есть");
    case SaveError::SystemRefused:
        break;
    }
    return r.system;
}

// Sets the cause alone; callers add the fields that Russian reads for that cause.
SaveError::Reason Because(SaveError::Cause cause) {
    SaveError::Reason reason;
    reason.cause = cause;
    return reason;
}

} // namespace

// The message gets the shortened name, while fileName_ keeps the full one for code that needs the
// real file.
SaveError::SaveError(const QString& fileName, const Reason& reason)
    : EditorError(QStringLiteral("Не удалось сохранить файл «%1»: %2")
                      .arg(NameInMessage(fileName), Russian(reason))),
      fileName_(fileName), reason_(reason) {}

// For a reason that is already text. The lambda runs at once, because the constructor it delegates
// to needs a finished Reason; the cause is left at its default.
SaveError::SaveError(const QString& fileName, const QString& reason)
    : SaveError(fileName, [&] {
          Reason r;
          r.system = reason;
          return r;
      }()) {}

SaveError::Reason SaveError::NullCharacter() {
    return Because(NameNull);
}

// One QChar is enough for this code, while UnkeepableCharacter takes a uint and so can carry code
// points above U+FFFF.
SaveError::Reason SaveError::ControlCharacter(QChar c) {
    Reason r = Because(NameControl);
    r.code = c.unicode();
    return r;
}

SaveError::Reason SaveError::UnkeepableCharacter(uint code) {
    Reason r = Because(NameUnkeepable);
    r.code = code;
    return r;
}

SaveError::Reason SaveError::NotRegular(const QString& fileName) {
    Reason r = Because(TargetNotRegular);
    r.name = fileName;
    return r;
}

SaveError::Reason SaveError::ReadOnly() {
    return Because(TargetReadOnly);
}

SaveError::Reason SaveError::ForeignLink(const QString& link) {
    Reason r = Because(ForeignLinkSeen);
    r.name = link;
    return r;
}

// The folder's name goes into the Reason; the file's own name is given later, when the SaveError
// is built.
SaveError::Reason SaveError::FolderRefuses(const QString& folder, bool creating,
                                           const QString& reason) {
    Reason r = Because(FolderRefused);
    r.name = folder;
    r.creating = creating;
    r.system = reason;
    return r;
}

// Its text says that the file was written but not secured on disk, so unlike a refused save, the
// new content may already be in place.
SyncError::SyncError(const QString& fileName, const QString& reason)
    : SaveError(fileName, [&] {
          Reason r = Because(NotSynced);
          r.system = reason;
          return r;
      }()) {}

FileChangedError::FileChangedError(const QString& fileName)
    : SaveError(fileName, Because(ChangedByOther)) {}

LinkedFileError::LinkedFileError(const QString& fileName, quint64 links)
    : SaveError(fileName, [&] {
          Reason r = Because(OtherLinks);
          r.links = links;
          return r;
      }()) {}

// The size does not appear in the message; it travels in the Reason only.
ExistingFileError::ExistingFileError(const QString& fileName, qint64 size)
    : SaveError(fileName, [&] {
          Reason r = Because(AlreadyThere);
          r.size = size;
          return r;
      }()) {}

// The details keep the reason and error number as given, even when the text shows something else.
// For ETIMEDOUT the wait is shown, such as 500 ms, and for other errors waitedMs is not used.
LoadError LoadError::CannotRead(const QString& name, const QString& reason, int error,
                                int waitedMs) {
    Details details;
    details.name = name;
    details.reason = reason;
    details.error = error;
    // The system has no text of its own for a wait that the editor gave up.
    const QString shown = error == ETIMEDOUT
                              ? QStringLiteral("за %1 мс не пришло ни одного байта").arg(waitedMs)
                              : reason;
    return {Unreadable, details,
            QStringLiteral("Не удалось открыть файл «%1»: %2").arg(NameInMessage(name), shown)};
}

// Does not test the size itself: the caller has already found that it is no multiple of the record
// size. The numbers are made into strings first so that they can share one arg call with the name.
LoadError LoadError::WrongSize(const QString& name, qint64 size, int recordSize) {
    Details details;
    details.name = name;
    details.size = size;
    details.recordSize = recordSize;
    return {NotLevels, details,
            QStringLiteral("Файл «%1» не является файлом уровней: его размер %2 байт "
                           "не кратен %3")
                .arg(NameInMessage(name), QString::number(size), QString::number(recordSize))};
}

// With atLeast set the count is a lower bound and is shown as "более 10" instead of "10".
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
                .arg(NameInMessage(name), shown, QString::number(firstSlot),
                     QString::number(lastSlot))};
}

PieceTextError PieceTextError::NoCodes() {
    // Line and column are 0 here, as there is no place in the text to point at.
    return {Empty, 0, 0, QStringLiteral("В буфере обмена нет блока кодов")};
}

// The pasted text is filled in last: a "%1" inside it would otherwise be replaced by a later arg
// call. It is also shortened, since one field can be huge.
PieceTextError PieceTextError::BadCode(int line, int column, const QString& text) {
    return {NotACode, line, column,
            QStringLiteral("Текст не является блоком кодов: строка %1, столбец %2: «%3» не "
                           "является числом от 0 до 255")
                .arg(line)
                .arg(column)
                .arg(ShownText(text))};
}

// Count is the number of codes in the faulty line and expected that of the first line, which sets
// the width: 3 against 4, for example.
PieceTextError PieceTextError::Ragged(int line, int column, int count, int expected) {
    return {RaggedRow, line, column,
            QStringLiteral("Текст не является блоком кодов: строка %1, столбец %2: в строке "
                           "%3 кодов, в первой строке %4")
                .arg(line)
                .arg(column)
                .arg(count)
                .arg(expected)};
}

// Takes the layers' names ready for display, source first; the message puts them in that order.
PieceKindError::PieceKindError(const QString& from, const QString& into)
    : EditorError(QStringLiteral("Фрагмент слоя «%1» нельзя вставить в слой «%2»: коды в них "
                                 "значат разное")
                      .arg(from, into)) {}
