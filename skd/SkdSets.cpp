/*
 * Names the parts of a split set and keeps a journal from which an interrupted split can be
 * finished. WriteSplit has the journal written on the way and removes it at the end. The journal
 * holds every part's name and bytes, so a later run tells new parts from old by comparing them
 * with the files on disk. Its own name comes from the parts' common name, which leads from any
 * part straight to it. CompleteSplit writes what is still old and removes the journal last.
 */
#include "SkdSets.h"

#include "BoundedRead.h"
#include "LevelFile.h"
#include "SkdJson.h"

#include <QCryptographicHash>
#include <QList>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

QByteArray PartFileName(const QByteArray& setPath, int number) {
    // A third digit would break the sorting of the names and PartsNameOf, which expects the dash
    // exactly three characters before the suffix.
    static_assert(MaxLevels <= 100, "two digits number every level");
    // Without a slash lastIndexOf gives -1, so the whole path is kept. "sets/my.levels.skd" with 7
    // becomes "my.levels-07.skd": only the last ending goes.
    QByteArray name = setPath.mid(setPath.lastIndexOf('/') + 1);
    const qsizetype dot = name.lastIndexOf('.');
    if (dot >= 0)
        name.truncate(dot);
    return name + '-' + QByteArray::number(number).rightJustified(2, '0') +
           LevelFileSuffix().toUtf8();
}

namespace {

// A journal is named after the parts' common name, in a fixed length that
// any folder takes, and hidden, so that `skd join NAME-*.skd` never reads it.
const QByteArray JournalPrefix = QByteArrayLiteral(".skd-split-");
// ReadJournal takes only files that begin with this line, so a change of the layout needs another
// one.
const QByteArray JournalMagic = QByteArrayLiteral("skd split journal 1\n");
// Every part's name in hex, the set's and the folder's, and the levels.
constexpr qint64 JournalLimit = 1 << 20;

// Sixteen hex digits are the first 8 bytes of the hash; InterruptedSplitsIn looks for names of
// exactly this length. Splits with the same common name in one folder share one journal name.
QByteArray JournalName(const QByteArray& partsName) {
    return JournalPrefix +
           QCryptographicHash::hash(partsName, QCryptographicHash::Sha256).toHex().left(16);
}

// The parts' common name: NAME of NAME-00.skd.
std::optional<QByteArray> PartsNameOf(const QByteArray& entry) {
    const QByteArray suffix = LevelFileSuffix().toUtf8();
    const qsizetype end = entry.size() - suffix.size();
    // For "set-07.skd" END is 6: the dash is at 3, the digits at 4 and 5, and "set" is returned.
    // An END of 3 is allowed and gives an empty name.
    if (end < 3 || !entry.endsWith(suffix) || entry[end - 3] != '-')
        return std::nullopt;
    for (qsizetype i = end - 2; i < end; ++i) {
        if (entry[i] < '0' || entry[i] > '9')
            return std::nullopt;
    }
    return entry.left(end - 3);
}

QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArray();
    // "/a.skd" must give "/", since an empty folder means the current one.
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray EntryOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray InFolder(const QByteArray& dir, const QByteArray& entry) {
    if (dir.isEmpty())
        return entry;
    return dir.endsWith('/') ? dir + entry : dir + '/' + entry;
}

// Names are written in hex, so a line break or blank in one cannot upset the lines. The parts'
// bytes follow the "data" line in the same order as their names, with nothing between them.
QByteArray JournalBytes(const Path& set, const Path& dir, const std::vector<FileToWrite>& parts) {
    QByteArray bytes = JournalMagic;
    bytes += "set " + set.native.toHex() + '\n';
    bytes += "dir " + dir.native.toHex() + '\n';
    for (const FileToWrite& part : parts)
        bytes += "part " + EntryOf(part.nativePath).toHex() + '\n';
    bytes += "data\n";
    for (const FileToWrite& part : parts)
        bytes += part.data;
    return bytes;
}

bool ReadWhole(const QByteArray& path, qint64 limit, QByteArray& bytes) {
    const InputFile file(path);
    if (file.error() != 0 || !file.isRegular() || file.size() > limit)
        return false;
    // One byte more than the limit is asked for, so that a file that grew after the size check is
    // still refused.
    return file.read(limit + 1, bytes) == 0 && bytes.size() <= limit;
}

// The journal at PATH in the folder DIR, with every part's state; nothing
// when it is none or cannot be read.
std::optional<InterruptedSplit> ReadJournal(const QByteArray& dir, const QByteArray& path) {
    QByteArray bytes;
    if (!ReadWhole(path, JournalLimit, bytes) || !bytes.startsWith(JournalMagic))
        return std::nullopt;
    // The first match ends the header: its lines hold only keywords and hex, so the same bytes
    // within a level come later and do no harm.
    const qsizetype dataAt = bytes.indexOf("\ndata\n");
    if (dataAt < 0)
        return std::nullopt;
    InterruptedSplit split;
    split.journal = path;
    QList<QByteArray> entries;
    const QList<QByteArray> lines =
        bytes.mid(JournalMagic.size(), dataAt - JournalMagic.size()).split('\n');
    for (const QByteArray& line : lines) {
        const qsizetype space = line.indexOf(' ');
        const QByteArray key = line.left(space);
        const QByteArray value = QByteArray::fromHex(line.mid(space + 1));
        if (key == "set")
            split.set = value;
        else if (key == "dir")
            split.dir = value;
        else if (key == "part")
            entries.append(value);
        else
            return std::nullopt;
    }
    // 6 is the length of "\ndata\n". The rest must be exactly one record for each part, so a
    // journal cut short is refused.
    const QByteArray data = bytes.mid(dataAt + 6);
    if (entries.isEmpty() || data.size() != entries.size() * qsizetype(LevelRecordSize))
        return std::nullopt;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // A part is an entry of the folder itself; a slash would lead to some other one.
        if (entries[i].isEmpty() || entries[i].contains('/'))
            return std::nullopt;
        // The path is built on the folder the journal was found in, not on the one it records, so
        // a folder moved since still works.
        const QByteArray native = InFolder(dir, entries[i]);
        const QByteArray wanted = data.mid(i * LevelRecordSize, LevelRecordSize);
        split.parts.push_back({native, ShownFileName(native), wanted});
        QByteArray now;
        // A part that is missing, unreadable or of another length counts as old.
        split.isNew.push_back(ReadWhole(native, LevelRecordSize, now) && now == wanted);
    }
    return split;
}

bool AllNew(const InterruptedSplit& split) {
    for (const bool isNew : split.isNew) {
        if (!isNew)
            return false;
    }
    return true;
}

// The journal goes only once the parts' entries are on the disk, which the
// writes that put them there saw to.
void RemoveJournal(const QByteArray& journal) {
    // If this fails the journal stays, and the next InterruptedSplitsIn finds every part new and
    // tries again.
    if (::unlink(journal.constData()) != 0)
        return;
    const QByteArray dir = FolderOf(journal);
    const int folder =
        ::open(dir.isEmpty() ? "." : dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Syncing the folder puts the removal itself on the disk.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

// "0–23, 40, 42–99": the numbers where ISNEW is WANTED.
QString Ranges(const std::vector<bool>& isNew, bool wanted, int& count) {
    QStringList ranges;
    count = 0;
    const int n = int(isNew.size());
    for (int i = 0; i < n; ++i) {
        if (isNew[std::size_t(i)] != wanted)
            continue;
        // For new, new, old, new with WANTED true, LAST runs from 0 to 1, then 3 stands alone:
        // "0–1, 3" and a count of 3. The numbers are positions in the list, which match the file
        // names only if the parts were given in order from 0.
        int last = i;
        while (last + 1 < n && isNew[std::size_t(last + 1)] == wanted)
            ++last;
        count += last - i + 1;
        ranges << (last == i ? QString::number(i) : QStringLiteral("%1\u2013%2").arg(i).arg(last));
        i = last;
    }
    return ranges.join(QStringLiteral(", "));
}

} // namespace

void WriteSplit(const Path& set, const Path& dir, const std::vector<FileToWrite>& parts,
                bool breakLinks) {
    // PARTS must not be empty, and the first must be named as PartFileName names it, or there is
    // no value to take here.
    const QByteArray partsName = *PartsNameOf(EntryOf(parts.front().nativePath));
    const QByteArray journal = InFolder(dir.native, JournalName(partsName));
    const Path shownDir{dir.native.isEmpty() ? QByteArrayLiteral(".") : dir.native, dir.shown};
    // When this throws, RemoveJournal is not reached, so a journal already written stays to tell
    // which parts are in place.
    WriteFilesSafely(parts, breakLinks, [&] {
        WriteFileSafely(journal, ShownFileName(journal), JournalBytes(set, shownDir, parts));
    });
    RemoveJournal(journal);
}

std::vector<InterruptedSplit> InterruptedSplitsIn(const QByteArray& dir) {
    std::vector<InterruptedSplit> splits;
    DIR* entries = ::opendir(dir.isEmpty() ? "." : dir.constData());
    // A folder that cannot be opened gives the same empty list as one without interrupted splits.
    if (!entries)
        return splits;
    // The names are gathered first, because RemoveJournal below deletes entries of the folder
    // being listed.
    QList<QByteArray> journals;
    while (const dirent* entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith(JournalPrefix) && name.size() == JournalPrefix.size() + 16)
            journals.append(name);
    }
    ::closedir(entries);
    std::sort(journals.begin(), journals.end());
    for (const QByteArray& name : journals) {
        std::optional<InterruptedSplit> split = ReadJournal(dir, InFolder(dir, name));
        if (!split)
            continue;
        // Every part in place: all that is left is its journal.
        if (AllNew(*split))
            RemoveJournal(split->journal);
        else
            splits.push_back(std::move(*split));
    }
    return splits;
}

std::optional<InterruptedSplit> InterruptedSplitOf(const QByteArray& part) {
    const QByteArray entry = EntryOf(part);
    const std::optional<QByteArray> partsName = PartsNameOf(entry);
    if (!partsName)
        return std::nullopt;
    const QByteArray dir = FolderOf(part);
    std::optional<InterruptedSplit> split =
        ReadJournal(dir, InFolder(dir, JournalName(*partsName)));
    // Unlike InterruptedSplitsIn, this leaves the journal of a finished split where it is.
    if (!split || AllNew(*split))
        return std::nullopt;
    // The common name alone is not enough: with a journal of parts 00 to 02, "set-07.skd" shares
    // the name but was not written by that split.
    for (const FileToWrite& written : split->parts) {
        if (EntryOf(written.nativePath) == entry)
            return split;
    }
    return std::nullopt;
}

QString SplitReport(const InterruptedSplit& split) {
    int fresh = 0;
    int old = 0;
    const QString freshRanges = Ranges(split.isNew, true, fresh);
    const QString oldRanges = Ranges(split.isNew, false, old);
    QString state;
    // The finders drop splits whose parts are all new, so at least one old part is expected here.
    if (fresh == 0)
        state = (old == 1 ? QStringLiteral("part %1 is old") : QStringLiteral("parts %1 are old"))
                    .arg(oldRanges);
    else
        state = (fresh == 1 ? QStringLiteral("part %1 is new, %2 old")
                            : QStringLiteral("parts %1 are new, %2 old"))
                    .arg(freshRanges, oldRanges);
    return QStringLiteral("the split of %1 into %2 was interrupted: %3")
        .arg(ShownFileName(split.set), ShownFileName(split.dir), state);
}

void CompleteSplit(const InterruptedSplit& split, bool breakLinks) {
    std::vector<FileToWrite> left;
    for (std::size_t i = 0; i < split.parts.size(); ++i) {
        // Parts already in place are not written again. No second journal is needed, as the first
        // still describes every part and their state is worked out anew at each reading.
        if (!split.isNew[i])
            left.push_back(split.parts[i]);
    }
    if (!left.empty())
        WriteFilesSafely(left, breakLinks);
    // A throw above skips this, so the journal stays and the split can be completed later.
    RemoveJournal(split.journal);
}
