#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

struct stat;

// Which file a name leads to, and whether it is still as it was: device and
// inode tell one file from another, size and the modification and change
// times a change made in place. Another program can set the modification
// time back, never the change time; a file system whose times are coarse
// keeps both over a quick rewrite, which the content's digest then tells.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0; // since the epoch
    qint64 changedNs = 0;
    // Of the bytes last read or written; empty where they are not known,
    // and then not compared.
    QByteArray digest;

    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modifiedNs == other.modifiedNs && changedNs == other.changedNs &&
               (digest.isEmpty() || other.digest.isEmpty() || digest == other.digest);
    }
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
    // Two names of one file, whatever was written to it.
    bool isSameFile(const FileIdentity& other) const {
        return device == other.device && inode == other.inode;
    }
};

FileIdentity IdentityOf(const struct stat& info);

// The file PATH leads to, symbolic links followed; nothing when there is none.
std::optional<FileIdentity> IdentityOf(const QByteArray& nativePath);
std::optional<FileIdentity> IdentityOf(const QString& path);

// The most a levels file holds: what a digest of its content covers.
constexpr qint64 DigestLimit = 100 * 416;

// The digest of a file's bytes, as FileIdentity keeps it.
QByteArray ContentDigest(const QByteArray& bytes);

// The identity of the file FD is open for, with the digest of its content
// when it is a regular file no larger than DigestLimit that can be read.
FileIdentity IdentityWithContent(int fd);

// The same for the file PATH leads to, symbolic links followed; nothing
// when there is none.
std::optional<FileIdentity> IdentityWithContent(const QString& path);
