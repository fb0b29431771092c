#pragma once

#include "FileIdentity.h"

#include <QByteArray>
#include <QString>

// Reading a file the user named, whatever it turns out to be: a huge file, a
// device that never ends, a FIFO with no writer or one that sends nothing.

// How long a device that sends nothing is waited for.
constexpr int ReadPatienceMs = 500;

// An input opened without waiting for a FIFO's writer, closed with it.
class InputFile {
public:
    explicit InputFile(const QString& path);
    // A name as the system takes it, any bytes.
    explicit InputFile(const QByteArray& nativePath);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // 0, or the system's error number for a file that could not be opened.
    int error() const { return error_; }
    // A regular file tells its size, so a huge one can be refused unread.
    bool isRegular() const { return regular_; }
    qint64 size() const { return size_; }
    // The file opened, as it was then.
    const FileIdentity& identity() const { return identity_; }

    // Reads at most LIMIT bytes into BYTES. Returns 0, or the error number of
    // a failed read; ETIMEDOUT when a device sends nothing for ReadPatienceMs.
    int read(qint64 limit, QByteArray& bytes) const;

private:
    int fd_ = -1;
    int error_ = 0;
    bool regular_ = false;
    qint64 size_ = 0;
    FileIdentity identity_;
};

// What a failed read's error number means: the system's reason, or for
// ETIMEDOUT "no data within 0.5 s".
QString ReadFailure(int error);

// Reads at most LIMIT bytes of standard input, waiting as long as its writer.
int ReadStandardInput(qint64 limit, QByteArray& bytes);
