#include "KnownFiles.h"

#include "SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

QHash<QString, KnownFile>& KnownFiles() {
    static QHash<QString, KnownFile> files;
    return files;
}

// One key for every way of naming the file from the current folder.
QString KeyOf(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

void RememberFile(const QString& path, const FileIdentity& identity, int firstSlot, int count) {
    KnownFiles().insert(KeyOf(path), KnownFile{identity, firstSlot, count, std::nullopt});
}

std::optional<KnownFile> KnownFileAt(const QString& path) {
    const auto it = KnownFiles().constFind(KeyOf(path));
    if (it == KnownFiles().constEnd())
        return std::nullopt;
    return *it;
}

void MarkChangeOffered(const QString& path, const FileIdentity& now) {
    const auto it = KnownFiles().find(KeyOf(path));
    if (it != KnownFiles().end())
        it->offered = now;
}

void ForgetFiles() {
    KnownFiles().clear();
}

void SaveKnownFile(const QString& path, const QByteArray& data, int firstSlot, int count,
                   const SaveAnswers& answers, bool unknownRefused) {
    SaveOptions options;
    options.breakLinks = answers.breakLinks;
    const std::optional<KnownFile> known = KnownFileAt(path);
    if (known && !answers.replaceChanged)
        options.expected = known->identity;
    options.refuseExisting = unknownRefused && !known && !answers.replaceUnknown;
    RememberFile(path, WriteFileSafely(path, data, options), firstSlot, count);
}
