#include "SkdInput.h"

#include "SkdJson.h"

#include <QDeadlineTimer>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As long as the level file reader waits for a device that sends nothing.
constexpr int ReadPatienceMs = 500;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

QString Reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void TooLarge(const QString& name, qint64 limit) {
    throw SkdError(QStringLiteral("%1: more than %2 bytes, too large for the JSON of %3 levels")
                       .arg(name)
                       .arg(limit)
                       .arg(MaxLevels));
}

// Reads up to LIMIT + 1 bytes; PATIENT gives up on a device that sends
// nothing for a while, else the read waits as long as the writer does.
QByteArray ReadUpTo(int fd, const QString& name, qint64 limit, bool patient) {
    QByteArray bytes(static_cast<qsizetype>(limit + 1), Qt::Uninitialized);
    qint64 got = 0;
    QDeadlineTimer patience(ReadPatienceMs);
    while (got <= limit) {
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(limit + 1 - got));
        if (n > 0) {
            got += n;
            continue;
        }
        if (n == 0)
            break;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            throw SkdError(QStringLiteral("%1: cannot read: %2").arg(name, Reason(errno)));
        const qint64 left = patient ? patience.remainingTime() : -1;
        pollfd wait{fd, POLLIN, 0};
        if (patient && (left <= 0 || ::poll(&wait, 1, static_cast<int>(left)) == 0))
            throw SkdError(QStringLiteral("%1: cannot read: nothing came for %2 ms")
                               .arg(name)
                               .arg(ReadPatienceMs));
        if (!patient)
            ::poll(&wait, 1, -1);
    }
    if (got > limit)
        TooLarge(name, limit);
    bytes.truncate(static_cast<qsizetype>(got));
    return bytes;
}

} // namespace

QString InputName(const QString& path) {
    return path == QLatin1String("-") ? QStringLiteral("standard input") : path;
}

QByteArray ReadTextInput(const QString& path, qint64 limit) {
    const QString name = InputName(path);
    if (path == QLatin1String("-"))
        return ReadUpTo(STDIN_FILENO, name, limit, false);
    if (path.contains(QChar(u'\0')))
        throw SkdError(QStringLiteral("%1: cannot open: %2").arg(name, Reason(ENOENT)));
    const FileDescriptor fd(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        throw SkdError(QStringLiteral("%1: cannot open: %2").arg(name, Reason(errno)));
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        throw SkdError(QStringLiteral("%1: cannot open: %2").arg(name, Reason(errno)));
    // A regular file tells its size: a huge one is refused unread.
    if (S_ISREG(info.st_mode) && info.st_size > limit)
        TooLarge(name, limit);
    return ReadUpTo(fd.get(), name, limit, true);
}
