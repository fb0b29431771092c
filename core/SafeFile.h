#pragma once

#include "FileIdentity.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

struct SaveOptions {
    // A file with other hard links is replaced under this name only, the
    // other names keeping the old content; without this it is refused with
    // LinkedFileError.
    bool breakLinks = false;
    // The file as it was last read or written: a target that is now another
    // file, or was changed, is refused with FileChangedError. A target that
    // is gone is simply written.
    std::optional<FileIdentity> expected;
    // A target that exists is refused with ExistingFileError: the caller
    // knows nothing of what it holds.
    bool refuseExisting = false;
};

// Writes DATA as the file FILENAME through a temporary file beside it that
// replaces the target only when its data is on the disk, so a failure leaves
// any old file as it was and no stray file behind; then syncs the directory,
// so that a power cut cannot bring the old file back.
//
// Refuses a name holding a control character or a character no file name can
// keep, a target that is no regular file after following links, and one
// without its owner's write permission. A symbolic link, the last one or
// one on the way, is followed only where the kernel's rule for world-writable
// sticky folders would follow it: the link belongs to the user or to the
// folder's owner, or the folder is not both sticky and world-writable. The
// path is walked one name at a time and the folder held open while the file
// is written, so nobody can move the save elsewhere on the way.
//
// The temporary file has no name while it is written, where the file system
// allows (O_TMPFILE); it is linked into the folder only to be renamed. Where
// it needs a name, or a writer was killed between the two, the next write
// to that folder removes what is left: entries of the temporary files' own
// name pattern, owned by this user, that no writer holds locked.
//
// The temporary file of a replaced file is private until it has the old
// file's owner and group (where the process may set them), its extended
// attributes (ACLs included) and its permission bits, all before any data is
// written; a new file gets 0666 less the umask.
//
// Returns what the new file is, the digest of DATA included. Throws SaveError with the system's
// reason; SyncError when only the directory sync failed, the file being in place.
FileIdentity WriteFileSafely(const QString& fileName, const QByteArray& data,
                             const SaveOptions& options = {});

// The same for a name as the system takes it, any bytes; NAME is how the
// messages show it.
FileIdentity WriteFileSafely(const QByteArray& nativePath, const QString& name,
                             const QByteArray& data, const SaveOptions& options = {});

struct FileToWrite {
    QByteArray nativePath;
    QString name;
    QByteArray data;
};

// Several files, all or none: each is written and synced beside its target
// before any target is replaced, so that a full disk or a refused name leaves
// every target as it was. Should a replacement itself fail, the files this
// call made new are removed again. BEFOREREPLACING, when given, runs once
// all are ready, before the first is replaced; should it throw, nothing is.
void WriteFilesSafely(const std::vector<FileToWrite>& files, bool breakLinks,
                      const std::function<void()>& beforeReplacing = nullptr);

// A name as messages show it: its UTF-8, with every byte that is no part of
// UTF-8, and every control character, as \xNN.
QString ShownFileName(const QByteArray& nativePath);

// Whether ENTRY, a name in a folder, is one the safe writer gives its
// temporary files.
bool IsTemporaryEntry(const QByteArray& entry);
