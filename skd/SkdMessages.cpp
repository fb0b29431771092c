#include "SkdMessages.h"

#include "BoundedRead.h"

#include <cerrno>

QString InEnglish(const LoadError& error) {
    const QString& file = error.name();
    switch (error.kind()) {
    case LoadError::Unreadable:
        if (error.error() == ETIMEDOUT)
            return QStringLiteral("%1: cannot read: nothing came for %2 ms")
                .arg(file)
                .arg(ReadPatienceMs);
        return QStringLiteral("%1: cannot read: %2").arg(file, error.reason());
    case LoadError::NotLevels:
        return QStringLiteral("%1: not a levels file: its %2 bytes are no multiple of %3")
            .arg(file)
            .arg(error.size())
            .arg(error.recordSize());
    case LoadError::DoesNotFit:
        break;
    }
    const QString count = error.atLeast() ? QStringLiteral("more than %1").arg(error.count())
                                          : QString::number(error.count());
    if (error.firstSlot() == 0)
        return QStringLiteral("%1: %2 levels, at most %3")
            .arg(file, count)
            .arg(error.lastSlot() + 1);
    return QStringLiteral("%1: %2 levels do not fit in levels %3 to %4")
        .arg(file, count)
        .arg(error.firstSlot())
        .arg(error.lastSlot());
}

QString InEnglish(const SaveError& error) {
    const QString& file = error.fileName();
    QString why;
    switch (error.cause()) {
    case SaveError::System:
        why = error.reason();
        break;
    case SaveError::NullCharacter:
        why = QStringLiteral("the name holds a null character");
        break;
    case SaveError::ControlCharacter:
        why = QStringLiteral("the name holds a control character (U+%1)")
                  .arg(QString::number(error.character().unicode(), 16)
                           .toUpper()
                           .rightJustified(4, u'0'));
        break;
    case SaveError::NotRegular:
        why = QStringLiteral("not a regular file");
        break;
    case SaveError::ReadOnly:
        why = QStringLiteral("the file is read-only");
        break;
    case SaveError::NotSynced:
        return QStringLiteral("%1: written, but not made safe on the disk: %2")
            .arg(file, error.reason());
    }
    return QStringLiteral("%1: cannot write: %2").arg(file, why);
}
