/*
 * Reads a whole text input, a named file or standard input, into memory under a byte limit. Both
 * readers ask for one byte past the limit, check the error first and the length second, so a
 * caller gets either the complete bytes or an SkdError that starts with the input's name.
 */
#include "SkdInput.h"

#include "BoundedRead.h"
#include "SkdJson.h"

#include <cerrno>
#include <cstring>

namespace {

QString Reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void TooLarge(const QString& name, qint64 limit) {
    throw SkdError(QStringLiteral("%1: more than %2 bytes, too large for the JSON of %3 levels")
                       .arg(name)
                       .arg(limit)
                       .arg(MaxLevels));
}

[[noreturn]] void CannotRead(const QString& name, int error) {
    throw SkdError(QStringLiteral("%1: cannot read: %2").arg(name, ReadFailure(error)));
}

} // namespace

// One byte more than the limit tells a long input from one that fits.
QByteArray ReadTextInput(const QByteArray& path, const QString& name, qint64 limit) {
    QByteArray bytes;
    const InputFile file(path);
    if (file.error() != 0)
        throw SkdError(QStringLiteral("%1: cannot open: %2").arg(name, Reason(file.error())));
    // A regular file tells its size: a huge one is refused unread.
    if (file.isRegular() && file.size() > limit)
        TooLarge(name, limit);
    // The size test above covers only what a regular file tells beforehand. With a limit of
    // 4194304 this asks for 4194305 bytes, so a device or a file that has grown since is still
    // caught by its length.
    if (const int error = file.read(limit + 1, bytes))
        CannotRead(name, error);
    if (bytes.size() > limit)
        TooLarge(name, limit);
    return bytes;
}

QByteArray ReadStandardText(qint64 limit) {
    const QString name = QStringLiteral("standard input");
    QByteArray bytes;
    if (const int error = ReadStandardInput(limit + 1, bytes))
        CannotRead(name, error);
    if (bytes.size() > limit)
        TooLarge(name, limit);
    return bytes;
}
