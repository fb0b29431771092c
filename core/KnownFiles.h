#pragma once

#include "FileIdentity.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

// What the editor knows of a file it opened or saved: the file as it was
// then, and the slots its levels went into or came from.
struct KnownFile {
    FileIdentity identity;
    int firstSlot = 0;
    int count = 0;
    // A change of the file that the user was already asked about.
    std::optional<FileIdentity> offered;
};

// The user's answers to what a save over a known file may ask.
struct SaveAnswers {
    // Replace the file although another program changed it.
    bool replaceChanged = false;
    // Replace the file under this name although it has other hard links.
    bool breakLinks = false;
    // Replace a file the editor neither read nor wrote in this run.
    bool replaceUnknown = false;
};

// The files a program opened or saved, kept by their absolute path.
class KnownFiles {
public:
    void Remember(const QString& path, const FileIdentity& identity, int firstSlot, int count);
    std::optional<KnownFile> At(const QString& path) const;
    void MarkChangeOffered(const QString& path, const FileIdentity& now);
    void Forget();

    // Writes DATA, the levels of slots FIRSTSLOT on, to PATH as
    // WriteFileSafely does, and remembers the file written. A file that
    // another program changed since it was last read or written here is
    // refused with FileChangedError, unless ANSWERS say to replace it. With
    // UNKNOWNREFUSED, so is a file there that was neither read nor written
    // here, with ExistingFileError.
    void Save(const QString& path, const QByteArray& data, int firstSlot, int count,
              const SaveAnswers& answers, bool unknownRefused = false);

private:
    QHash<QString, KnownFile> files_;
};

// The files known to the saves that name no other: the level functions'
// own, forgotten by PrepareLevelData. The editor's document keeps its own.
KnownFiles& DefaultKnownFiles();
