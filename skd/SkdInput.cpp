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

QString InputName(const QString& path) {
    return path == QLatin1String("-") ? QStringLiteral("standard input") : path;
}

QByteArray ReadTextInput(const QString& path, qint64 limit) {
    const QString name = InputName(path);
    QByteArray bytes;
    // One byte more than the limit tells a long input from one that fits.
    if (path == QLatin1String("-")) {
        if (const int error = ReadStandardInput(limit + 1, bytes))
            CannotRead(name, error);
    } else {
        const InputFile file(path);
        if (file.error() != 0)
            throw SkdError(QStringLiteral("%1: cannot open: %2").arg(name, Reason(file.error())));
        // A regular file tells its size: a huge one is refused unread.
        if (file.isRegular() && file.size() > limit)
            TooLarge(name, limit);
        if (const int error = file.read(limit + 1, bytes))
            CannotRead(name, error);
    }
    if (bytes.size() > limit)
        TooLarge(name, limit);
    return bytes;
}
