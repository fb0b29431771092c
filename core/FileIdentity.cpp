/*
 * Builds a file's identity from stat data and, for a regular file of at most DigestLimit bytes,
 * adds a SHA-256 of its content. The path versions turn a QString into the system's bytes and
 * return nothing when stat finds no file. Reading goes through the descriptor version, which falls
 * back to an identity without digest.
 */
#include "FileIdentity.h"

#include <QCryptographicHash>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileIdentity IdentityOf(const struct stat& info) {
    FileIdentity identity;
    identity.device = quint64(info.st_dev);
    identity.inode = quint64(info.st_ino);
    identity.size = qint64(info.st_size);
    identity.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    identity.changedNs = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return identity;
}

std::optional<FileIdentity> IdentityOf(const QByteArray& nativePath) {
    struct stat info {};
    // A null byte would end the C string early, and stat would answer for a shorter name.
    if (nativePath.isEmpty() || nativePath.contains('\0') ||
        ::stat(nativePath.constData(), &info) != 0)
        return std::nullopt;
    return IdentityOf(info);
}

std::optional<FileIdentity> IdentityOf(const QString& path) {
    return IdentityOf(QFile::encodeName(path));
}

QByteArray ContentDigest(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

FileIdentity IdentityWithContent(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return {};
    // Taken before the read, so that a write during it leaves older times here and a later
    // comparison can tell.
    FileIdentity identity = IdentityOf(info);
    if (!S_ISREG(info.st_mode) || info.st_size > DigestLimit)
        return identity;
    // One byte above the limit of 41600: a file that grew since fstat fills it, and gets no digest
    // rather than one of its beginning.
    QByteArray bytes(DigestLimit + 1, Qt::Uninitialized);
    qint64 got = 0;
    while (got < bytes.size()) {
        // pread leaves the descriptor's own offset alone.
        const ssize_t n = ::pread(fd, bytes.data() + got, size_t(bytes.size() - got), got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return identity;
        if (n == 0)
            break;
        got += n;
    }
    if (got > DigestLimit)
        return identity;
    bytes.truncate(got);
    identity.digest = ContentDigest(bytes);
    return identity;
}

std::optional<FileIdentity> IdentityWithContent(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (native.isEmpty() || native.contains('\0') || ::stat(native.constData(), &info) != 0)
        return std::nullopt;
    // Only a file is read: opening a device may act on it.
    if (!S_ISREG(info.st_mode))
        return IdentityOf(info);
    // O_NONBLOCK keeps open from waiting if a FIFO took the file's place after stat.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A file that cannot be read is still there, compared without its content.
    if (fd < 0)
        return IdentityOf(native);
    FileIdentity identity = IdentityWithContent(fd);
    ::close(fd);
    return identity;
}
