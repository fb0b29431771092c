#include "windows/OpenDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHash>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMutex>

namespace FileDialogDetail {

// Qt's own icons and types, but worked out once for each kind of file name
// rather than for every file: Qt's provider reads into each listed file, twice,
// to tell its type from its content, which made a folder of 10,000 level files
// take seconds to show. Files with the same suffix, links and programs apart,
// show what the first of them showed. Folders and names without a suffix are
// asked about one by one, as Qt does.
class ListedFileLook : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    // Qt's Russian texts hold the provider's own words ("Folder", "Drive") only
    // among the file dialog's; a type that is none of them stays as it is.
    QString type(const QFileInfo& info) const override {
        return Shared(types_, info, [this](const QFileInfo& i) {
            return QCoreApplication::translate("QFileDialog",
                                               QFileIconProvider::type(i).toUtf8().constData());
        });
    }

    QIcon icon(const QFileInfo& info) const override {
        return Shared(icons_, info,
                      [this](const QFileInfo& i) { return QFileIconProvider::icon(i); });
    }

private:
    // What QT says of INFO, or of the first file of its kind it was asked about.
    template <class T, class Ask>
    T Shared(QHash<QString, T>& seen, const QFileInfo& info, const Ask& qt) const {
        if (!info.isFile() || info.suffix().isEmpty())
            return qt(info);
        const QMutexLocker lock(&mutex_);
        auto known = seen.constFind(KeyOf(info));
        if (known == seen.constEnd())
            known = seen.insert(KeyOf(info), qt(info));
        return known.value();
    }
    static QString KeyOf(const QFileInfo& info) {
        return QString(QChar(info.isSymLink() ? u'l' : u'-')) +
               QChar(info.isExecutable() ? u'x' : u'-') + info.suffix();
    }

    mutable QMutex mutex_;
    mutable QHash<QString, QIcon> icons_;
    mutable QHash<QString, QString> types_;
};

} // namespace FileDialogDetail

namespace {

// Qt's file list formats sizes and dates in the system's locale, which the
// editor does not read; these two columns take the editor's own.
class EditorLocaleColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != 1 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == 3)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        if (files->isDir(source))
            return QString();
        return QLocale().formattedDataSize(files->size(source), 2,
                                           QLocale::DataSizeTraditionalFormat);
    }
};

} // namespace

FileDialogDetail::LookHolder::LookHolder() : look(std::make_unique<ListedFileLook>()) {}

FileDialogDetail::LookHolder::~LookHolder() = default;

EditorFileDialog::EditorFileDialog(QWidget* parent, const QString& caption,
                                   const QString& directory, const QString& filter)
    : QFileDialog(parent, caption, directory, filter) {
    // A platform's own dialog would not take the icons nor the columns.
    setOption(QFileDialog::DontUseNativeDialog);
    setIconProvider(look.get());
    setProxyModel(new EditorLocaleColumns(this));
}

QString ChooseLevelFile(QWidget* parent) {
    EditorFileDialog dialog(parent, QStringLiteral("Открыть файл уровней"), QDir::currentPath(),
                            QStringLiteral("Файлы уровней (*.skd);;Все файлы (*)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}
