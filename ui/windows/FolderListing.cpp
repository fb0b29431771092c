#include "windows/FolderListing.h"

#include <QByteArrayView>
#include <QCollator>
#include <QCollatorSortKey>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QIcon>
#include <QLocale>
#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace {

// What stat says of a name whose entry does not: a folder, a file, or
// neither (a special file or a broken link), which the list leaves out.
enum class Kind { Folder, File, Other };

Kind KindOf(const QByteArray& path) {
    struct stat st;
    if (::stat(path.constData(), &st) != 0)
        return Kind::Other;
    if (S_ISDIR(st.st_mode))
        return Kind::Folder;
    return S_ISREG(st.st_mode) ? Kind::File : Kind::Other;
}

} // namespace

FolderListing::FolderListing(const QAbstractFileIconProvider& look, QObject* parent)
    : QAbstractTableModel(parent), look_(look) {}

bool FolderListing::Read(const QString& folder) {
    beginResetModel();
    folder_ = folder;
    entries_.clear();
    shown_.clear();
    using Keyed = std::pair<QCollatorSortKey, Entry>;
    std::vector<Keyed> read;
    const QByteArray encoded = QFile::encodeName(folder);
    DIR* dir = ::opendir(encoded.constData());
    if (dir) {
        // Sorted as Qt's file list sorts: by the locale's collation, numbers
        // by their value, upper and lower case alike.
        QCollator collator;
        collator.setNumericMode(true);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        const QByteArray prefix = encoded.endsWith('/') ? encoded : encoded + '/';
        while (const dirent* item = ::readdir(dir)) {
            // Hidden entries, and "." and "..", stay hidden as in Qt's dialog.
            if (item->d_name[0] == '.')
                continue;
            // Nor a name the system's encoding cannot show, as in Qt's
            // dialog: shown with a stand-in letter it would name another
            // file, or none.
            if (!QByteArrayView(item->d_name).isValidUtf8())
                continue;
            Kind kind = item->d_type == DT_DIR   ? Kind::Folder
                        : item->d_type == DT_REG ? Kind::File
                                                 : Kind::Other;
            // A link counts as what it leads to; the type alone cannot say.
            if (item->d_type == DT_LNK || item->d_type == DT_UNKNOWN)
                kind = KindOf(prefix + item->d_name);
            if (kind == Kind::Other)
                continue;
            const QString name = QFile::decodeName(item->d_name);
            read.emplace_back(collator.sortKey(name), Entry{name, kind == Kind::Folder, {}});
        }
        ::closedir(dir);
    }
    // The keys sorted by, kept only while sorting.
    std::sort(read.begin(), read.end(), [](const Keyed& a, const Keyed& b) {
        if (a.second.folder != b.second.folder)
            return a.second.folder;
        const int order = a.first.compare(b.first);
        return order != 0 ? order < 0 : a.second.name < b.second.name;
    });
    entries_.reserve(read.size());
    for (Keyed& keyed : read)
        entries_.push_back(std::move(keyed.second));
    Filter();
    endResetModel();
    return dir != nullptr;
}

void FolderListing::SetPatterns(const QStringList& patterns) {
    beginResetModel();
    all_ = false;
    suffixes_.clear();
    names_.clear();
    for (const QString& pattern : patterns) {
        if (pattern == QLatin1String("*"))
            all_ = true;
        else if (pattern.startsWith(QLatin1String("*.")) && !pattern.mid(1).contains(u'*'))
            suffixes_.append(pattern.mid(1));
        else
            names_.append(pattern);
    }
    Filter();
    endResetModel();
}

// Qt's dialog matches the patterns without regard to case on Linux too.
bool FolderListing::Shown(const Entry& entry) const {
    if (entry.folder || all_)
        return true;
    for (const QString& suffix : suffixes_) {
        if (entry.name.size() > suffix.size() && entry.name.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    }
    for (const QString& name : names_) {
        if (entry.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void FolderListing::Filter() {
    shown_.clear();
    shown_.reserve(entries_.size());
    for (int i = 0; i < int(entries_.size()); ++i) {
        if (Shown(entries_[i]))
            shown_.push_back(i);
    }
}

QString FolderListing::NameAt(int row) const {
    return row >= 0 && row < int(shown_.size()) ? entries_[shown_[row]].name : QString();
}

bool FolderListing::IsFolderAt(int row) const {
    return row >= 0 && row < int(shown_.size()) && entries_[shown_[row]].folder;
}

QString FolderListing::PathAt(int row) const {
    return QDir(folder_).filePath(NameAt(row));
}

int FolderListing::RowOf(const QString& name) const {
    for (int row = 0; row < int(shown_.size()); ++row) {
        if (entries_[shown_[row]].name == name)
            return row;
    }
    return -1;
}

const QFileInfo& FolderListing::InfoOf(const Entry& entry) const {
    if (!entry.info)
        entry.info.emplace(QDir(folder_).filePath(entry.name));
    return *entry.info;
}

int FolderListing::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(shown_.size());
}

int FolderListing::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FolderListing::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(shown_.size()))
        return QVariant();
    const Entry& entry = entries_[shown_[index.row()]];
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case Name:
            return entry.name;
        case Size:
            // In the editor's locale, as Qt would format them.
            return entry.folder ? QString()
                                : QLocale().formattedDataSize(InfoOf(entry).size(), 2,
                                                              QLocale::DataSizeTraditionalFormat);
        case Type:
            return look_.type(InfoOf(entry));
        case Modified:
            return QLocale().toString(InfoOf(entry).lastModified(), QLocale::ShortFormat);
        default:
            return QVariant();
        }
    }
    if (role == Qt::DecorationRole && index.column() == Name)
        return look_.icon(InfoOf(entry));
    if (role == Qt::TextAlignmentRole && index.column() == Size)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}

QVariant FolderListing::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Qt's own words for its file list, in its Russian.
    switch (section) {
    case Name:
        return QCoreApplication::translate("QFileSystemModel", "Name");
    case Size:
        return QCoreApplication::translate("QFileSystemModel", "Size");
    case Type:
        return QCoreApplication::translate("QFileSystemModel", "Type", "All other platforms");
    case Modified:
        return QCoreApplication::translate("QFileSystemModel", "Date Modified");
    default:
        return QVariant();
    }
}
