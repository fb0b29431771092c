#pragma once

#include <QAbstractTableModel>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QAbstractFileIconProvider;

// One folder's entries as the open dialog lists them: folders first, then
// files, each group in the order Qt's own dialog shows (the editor's locale,
// numbers by value, case aside), hidden entries, broken links, special files
// and names that are not UTF-8 left out, files kept to the chosen patterns.
// The folder is read once, the entries sorted once; a row's size, date, type
// and icon are looked up only when a view asks for them, so a folder of many
// files opens at once.
class FolderListing : public QAbstractTableModel {
public:
    enum Column { Name, Size, Type, Modified, ColumnCount };

    FolderListing(const QAbstractFileIconProvider& look, QObject* parent);

    // Reads FOLDER anew (an absolute path); false when it cannot be read,
    // which leaves the list empty.
    bool Read(const QString& folder);
    const QString& Folder() const { return folder_; }

    // The file patterns shown: "*" for all, "*.skd" for a suffix, any other
    // for that one name. Folders are always shown.
    void SetPatterns(const QStringList& patterns);

    QString NameAt(int row) const;
    bool IsFolderAt(int row) const;
    QString PathAt(int row) const;
    // The row of the entry NAME, or -1.
    int RowOf(const QString& name) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Entry {
        QString name;
        bool folder = false;
        mutable std::optional<QFileInfo> info; // stat'ed on first need
    };
    const QFileInfo& InfoOf(const Entry& entry) const;
    bool Shown(const Entry& entry) const;
    void Filter();

    const QAbstractFileIconProvider& look_;
    QString folder_;
    std::vector<Entry> entries_; // sorted, all of them
    std::vector<int> shown_;     // rows of entries_ that pass the patterns
    QStringList suffixes_;       // ".skd" for "*.skd"
    QStringList names_;          // patterns without a leading "*"
    bool all_ = true;
};
