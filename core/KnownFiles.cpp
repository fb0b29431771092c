/*
 * Keeps, per cleaned absolute path, the identity and slots of each file read or written, and turns
 * them into the conditions of the next save. Save looks the file up, sets the options, writes,
 * then remembers the result.
 */
#include "KnownFiles.h"

#include "SafeFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

// One key for every way of naming the file from the current folder.
QString KeyOf(const QString& path) {
    // "a/../b.skd" and "b.skd" share a key; symbolic links are not resolved, so a link and its
    // target have two.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

KnownFiles& DefaultKnownFiles() {
    static KnownFiles files;
    return files;
}

void KnownFiles::Remember(const QString& path, const FileIdentity& identity, int firstSlot,
                          int count) {
    // Replaces an earlier entry whole, which also clears the change already offered.
    files_.insert(KeyOf(path), KnownFile{identity, firstSlot, count, std::nullopt});
}

std::optional<KnownFile> KnownFiles::At(const QString& path) const {
    const auto it = files_.constFind(KeyOf(path));
    if (it == files_.constEnd())
        return std::nullopt;
    return *it;
}

void KnownFiles::MarkChangeOffered(const QString& path, const FileIdentity& now) {
    const auto it = files_.find(KeyOf(path));
    if (it != files_.end())
        it->offered = now;
}

void KnownFiles::Forget() {
    files_.clear();
}

void KnownFiles::Save(const QString& path, const QByteArray& data, int firstSlot, int count,
                      const SaveAnswers& answers, bool unknownRefused) {
    SaveOptions options;
    options.breakLinks = answers.breakLinks;
    const std::optional<KnownFile> known = At(path);
    if (known && !answers.replaceChanged)
        options.expected = known->identity;
    options.refuseExisting = unknownRefused && !known && !answers.replaceUnknown;
    // The write runs first: if it throws, the old entry stays and the next save compares against
    // it again.
    Remember(path, WriteFileSafely(path, data, options), firstSlot, count);
}
