/*
 * Reads at most a given number of bytes from a file or standard input. The InputFile constructor
 * opens the descriptor and keeps either an error number or the file's facts; read() returns that
 * error or passes the descriptor to ReadAtMost, which standard input shares without a time limit.
 * A second read() goes on where the first stopped.
 */
#include "BoundedRead.h"

#include <QDeadlineTimer>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// PATIENCE < 0 waits as long as the writer does.
int ReadAtMost(int fd, qint64 limit, int patience, QByteArray& bytes) {
    bytes.resize(static_cast<qsizetype>(limit));
    qint64 got = 0;
    // One deadline covers the whole call; arriving data does not renew it, and it is consulted
    // only when a read would block.
    QDeadlineTimer deadline(patience);
    while (got < limit) {
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(limit - got));
        if (n > 0) {
            got += n;
            continue;
        }
        // End of input, which is also what a FIFO with no writer gives: success with no bytes.
        if (n == 0)
            break;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return errno;
        pollfd wait{fd, POLLIN, 0};
        if (patience < 0) {
            ::poll(&wait, 1, -1);
            continue;
        }
        // An interrupted poll returns -1, not 0, so the loop tries the read again with the time
        // left.
        const qint64 left = deadline.remainingTime();
        if (left <= 0 || ::poll(&wait, 1, static_cast<int>(left)) == 0)
            return ETIMEDOUT;
    }
    bytes.truncate(static_cast<qsizetype>(got));
    return 0;
}

} // namespace

InputFile::InputFile(const QString& path) : InputFile(QFile::encodeName(path)) {}

InputFile::InputFile(const QByteArray& nativePath) {
    // The system would read the name only up to a null character.
    if (nativePath.contains('\0') || nativePath.isEmpty()) {
        error_ = ENOENT;
        return;
    }
    fd_ = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat info {};
    // If only fstat fails, the descriptor stays open until the destructor closes it.
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
        error_ = errno;
        return;
    }
    regular_ = S_ISREG(info.st_mode);
    size_ = info.st_size;
    identity_ = IdentityOf(info);
}

InputFile::~InputFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

int InputFile::read(qint64 limit, QByteArray& bytes) const {
    if (error_ != 0)
        return error_;
    return ReadAtMost(fd_, limit, ReadPatienceMs, bytes);
}

QString ReadFailure(int error) {
    if (error == ETIMEDOUT)
        return QStringLiteral("no data within %1 s").arg(ReadPatienceMs / 1000.0);
    return QString::fromLocal8Bit(std::strerror(error));
}

int ReadStandardInput(qint64 limit, QByteArray& bytes) {
    return ReadAtMost(STDIN_FILENO, limit, -1, bytes);
}
