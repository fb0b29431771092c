/*
 * Turns what stat reports into a FileIdentity; a QString path is encoded to native bytes first,
 * and both path forms end in the conversion from struct stat.
 */
#include "FileIdentity.h"

#include <QFile>
#include <sys/stat.h>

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
    // A zero byte would end the name early for stat, which could then describe a different file.
    if (nativePath.isEmpty() || nativePath.contains('\0') ||
        ::stat(nativePath.constData(), &info) != 0)
        return std::nullopt;
    return IdentityOf(info);
}

std::optional<FileIdentity> IdentityOf(const QString& path) {
    return IdentityOf(QFile::encodeName(path));
}
