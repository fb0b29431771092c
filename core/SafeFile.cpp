#include "SafeFile.h"

#include "Errors.h"

#include <QSaveFile>

void WriteFileSafely(const QString& fileName, const QByteArray& data) {
    // The system reads a name only up to a null character, and Qt 6.4 passes
    // it on: the file would land under a shorter name, reported as saved.
    if (fileName.contains(QChar(u'\0')))
        throw SaveError(fileName, QStringLiteral("the name holds a null character"));
    QSaveFile file(fileName);
    // Unbuffered, so that a disk that fills up shows in the write itself:
    // a buffered flush at commit can lose a short write.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw SaveError(fileName, file.errorString());
    // A short write is no error yet; writing the rest brings out the reason.
    qint64 written = 0;
    while (written < data.size()) {
        const qint64 n = file.write(data.constData() + written, data.size() - written);
        if (n <= 0)
            throw SaveError(fileName, file.errorString());
        written += n;
    }
    if (!file.commit())
        throw SaveError(fileName, file.errorString());
}
