#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

struct stat;

// Which file a name leads to, and whether it is still as it was: device and
// inode tell one file from another, size and modification time a change made
// in place.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0; // since the epoch

    bool operator==(const FileIdentity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modifiedNs == other.modifiedNs;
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
