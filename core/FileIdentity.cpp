#include "FileIdentity.h"

#include "SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <sys/stat.h>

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

FileIdentity IdentityOf(const struct stat& info) {
    FileIdentity identity;
    identity.device = quint64(info.st_dev);
    identity.inode = quint64(info.st_ino);
    identity.size = qint64(info.st_size);
    identity.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return identity;
}

std::optional<FileIdentity> IdentityOf(const QByteArray& nativePath) {
    struct stat info {};
    if (nativePath.isEmpty() || nativePath.contains('\0') ||
        ::stat(nativePath.constData(), &info) != 0)
        return std::nullopt;
    return IdentityOf(info);
}

std::optional<FileIdentity> IdentityOf(const QString& path) {
    return IdentityOf(QFile::encodeName(path));
}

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
                   const SaveAnswers& answers) {
    SaveOptions options;
    options.breakLinks = answers.breakLinks;
    if (!answers.replaceChanged) {
        if (const std::optional<KnownFile> known = KnownFileAt(path))
            options.expected = known->identity;
    }
    RememberFile(path, WriteFileSafely(path, data, options), firstSlot, count);
}
