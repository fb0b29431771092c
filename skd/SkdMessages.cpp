/*
 * Words the failures of loading, saving and picking a level as English messages that begin with
 * the file's name. The functions only build text; printing it is the caller's part. Most causes of
 * a failed save just choose a reason for the common ending, while those it would not suit return
 * their own sentence.
 */
#include "SkdMessages.h"

QString InEnglish(const LoadError& error) {
    const QString& file = error.name();
    switch (error.kind()) {
    case LoadError::Unreadable:
        return QStringLiteral("%1: cannot read: %2").arg(file, error.reason());
    case LoadError::NotLevels:
        return QStringLiteral("%1: not a levels file: its %2 bytes are no multiple of %3")
            .arg(file)
            .arg(error.size())
            .arg(error.recordSize());
    case LoadError::DoesNotFit:
        break;
    }
    // With atLeast set the count is only a lower bound, and the message says so.
    const QString count = error.atLeast() ? QStringLiteral("more than %1").arg(error.count())
                                          : QString::number(error.count());
    // Slots count from 0, so the last one plus 1 is the capacity: slots 0 to 59 give "at most 60".
    // A range that starts later is named by both its ends.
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
    const SaveError::Reason& r = error.reason();
    // At least four hexadecimal digits, as code points are written: 10 gives 000A, while a longer
    // 1F600 is kept whole.
    auto code = [&] { return QString::number(r.code, 16).toUpper().rightJustified(4, u'0'); };
    QString why;
    switch (r.cause) {
    case SaveError::SystemRefused:
        why = r.system;
        break;
    case SaveError::NameNull:
        why = QStringLiteral("the name holds a null character");
        break;
    case SaveError::NameControl:
        why = QStringLiteral("the name holds a control character (U+%1)").arg(code());
        break;
    case SaveError::NameUnkeepable:
        why = QStringLiteral("the name holds a character that no file name can keep (U+%1)")
                  .arg(code());
        break;
    case SaveError::TargetNotRegular:
        why = QStringLiteral("not a regular file");
        break;
    case SaveError::TargetReadOnly:
        why = QStringLiteral("the file is read-only");
        break;
    case SaveError::ForeignLinkSeen:
        why = QStringLiteral("%1 is another user's symbolic link in a shared sticky folder, which "
                             "is not followed")
                  .arg(r.name);
        break;
    case SaveError::FolderRefused:
        why = QStringLiteral("the folder %1 does not let a file be %2 in it: %3")
                  .arg(r.name, r.creating ? QStringLiteral("created") : QStringLiteral("replaced"),
                       r.system);
        break;
    // The new content is in the file already, so "cannot write" would be untrue.
    case SaveError::NotSynced:
        return QStringLiteral("%1: written, but not made safe on the disk: %2").arg(file, r.system);
    case SaveError::ChangedByOther:
        why = QStringLiteral("another program changed the file");
        break;
    case SaveError::AlreadyThere:
        why = QStringLiteral("the file already exists");
        break;
    case SaveError::OtherLinks:
        return QStringLiteral("%1: the file has %2 names (hard links); writing it would leave "
                              "the others with the old content; --break-links writes it anyway")
            .arg(file)
            .arg(r.links);
    }
    // Both go in with one call, so a %2 within the file's name is left as it is.
    return QStringLiteral("%1: cannot write: %2").arg(file, why);
}

// HELD must be at least 1, since held - 1 is unsigned and would wrap at 0. Levels count from 0: a
// file of 5 holds "levels 0 to 4".
QString NotInFile(const QString& file, int level, std::size_t held) {
    const QString levels =
        held == 1 ? QStringLiteral("level 0") : QStringLiteral("levels 0 to %1").arg(held - 1);
    return QStringLiteral("%1: level %2: not in the file, which holds %3")
        .arg(file)
        .arg(level)
        .arg(levels);
}
