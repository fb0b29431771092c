#include "SafeFile.h"

#include "Errors.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The system reads a name only up to a null character: the file would land
// under a shorter name, reported as saved. Other control characters make
// names nobody can type again, most often from a pasted line end.
void CheckName(const QString& fileName) {
    for (const QChar c : fileName) {
        if (c == u'\0')
            throw SaveError::NullCharacterIn(fileName);
        if (c < u' ' || c == u'\x7f')
            throw SaveError::ControlCharacterIn(fileName, c);
    }
}

QByteArray DirectoryOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// The file a save replaces: symbolic links are followed, so that the file
// they lead to is the one written, even when it does not exist yet.
QByteArray FollowLinks(const QString& fileName, QByteArray path) {
    for (int hops = 0;; ++hops) {
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0) {
            if (errno == ENOENT)
                return path;
            throw SaveError(fileName, Reason(errno));
        }
        if (!S_ISLNK(info.st_mode))
            return path;
        if (hops == 40)
            throw SaveError(fileName, Reason(ELOOP));
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(path.constData(), target.data(), PATH_MAX);
        if (n < 0)
            throw SaveError(fileName, Reason(errno));
        target.truncate(n);
        path = target.startsWith('/') ? target : DirectoryOf(path) + '/' + target;
    }
}

// A new file beside the target, under a short name of its own, so that any
// name that can be saved once can be saved again; removed unless kept.
class TemporaryFile {
public:
    TemporaryFile(const QString& fileName, const QByteArray& directory) : fileName_(fileName) {
        static const char letters[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        for (int attempt = 0; attempt < 100; ++attempt) {
            QByteArray name = directory + "/.skd";
            for (int i = 0; i < 6; ++i)
                name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
            // 0666 as for any new file: the umask decides, as the user set it.
            fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0) {
                path_ = name;
                return;
            }
            if (errno != EEXIST)
                break;
        }
        throw SaveError(fileName_, Reason(errno));
    }
    ~TemporaryFile() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!path_.isEmpty())
            ::unlink(path_.constData());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    [[noreturn]] void Fail(int error) const { throw SaveError(fileName_, Reason(error)); }

    void Write(const QByteArray& data) {
        const char* p = data.constData();
        qsizetype left = data.size();
        // A short write is no error yet; writing the rest brings out the reason.
        while (left > 0) {
            const ssize_t n = ::write(fd_, p, size_t(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                Fail(errno);
            if (n == 0)
                Fail(ENOSPC);
            p += n;
            left -= n;
        }
    }

    // The old file's owner and group where the process may set them, then
    // its permission bits: a change of owner clears set-id bits.
    void TakeOwnerAndMode(const struct stat& old) {
        if (::fchown(fd_, old.st_uid, old.st_gid) != 0 &&
            ::fchown(fd_, uid_t(-1), old.st_gid) != 0 && errno != EPERM && errno != EINVAL)
            Fail(errno);
        if (::fchmod(fd_, old.st_mode & 07777) != 0)
            Fail(errno);
    }

    // The data must be on the disk before it may replace anything: a full
    // disk or quota on network file systems shows only here or at close.
    void SyncAndClose() {
        if (::fdatasync(fd_) != 0)
            Fail(errno);
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            Fail(errno);
    }

    void RenameTo(const QByteArray& target) {
        if (::rename(path_.constData(), target.constData()) != 0)
            Fail(errno);
        path_.clear();
    }

private:
    QString fileName_;
    QByteArray path_;
    int fd_ = -1;
};

// The new entry reaches the disk only with its directory.
void SyncDirectory(const QString& fileName, const QByteArray& directory) {
    const int fd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw SyncError(fileName, Reason(errno));
    // EINVAL: a file system that has no directory sync; nothing more to do.
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    if (error != 0)
        throw SyncError(fileName, Reason(error));
}

} // namespace

void WriteFileSafely(const QString& fileName, const QByteArray& data) {
    CheckName(fileName);
    const QByteArray given = QFile::encodeName(fileName);
    if (given.isEmpty())
        throw SaveError(fileName, Reason(ENOENT));
    const QByteArray target = FollowLinks(fileName, given);

    struct stat old {};
    const bool replacing = ::stat(target.constData(), &old) == 0;
    if (!replacing && errno != ENOENT)
        throw SaveError(fileName, Reason(errno));
    if (replacing) {
        // Whoever runs the editor, root too: a rename would replace these.
        if (!S_ISREG(old.st_mode))
            throw SaveError::NotRegularFile(fileName);
        if (!(old.st_mode & S_IWUSR))
            throw SaveError::ReadOnlyFile(fileName);
        if (::access(target.constData(), W_OK) != 0)
            throw SaveError(fileName, Reason(errno));
    }

    const QByteArray directory = DirectoryOf(target);
    TemporaryFile temporary(fileName, directory);
    temporary.Write(data);
    if (replacing)
        temporary.TakeOwnerAndMode(old);
    temporary.SyncAndClose();
    temporary.RenameTo(target);
    SyncDirectory(fileName, directory);
}
