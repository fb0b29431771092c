#include "windows/OpenDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QHash>
#include <QMutex>

namespace {

// Qt's own icons and types, but worked out once for each kind of file name
// rather than for every file: Qt's provider reads into each listed file, twice,
// to tell its type from its content, which made a folder of 10,000 level files
// take seconds to show. Files with the same suffix, links and programs apart,
// show what the first of them showed. Folders and names without a suffix are
// asked about one by one, as Qt does.
class ListedFileLook : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override {
        return Shared(icons_, info,
                      [this](const QFileInfo& i) { return QFileIconProvider::icon(i); });
    }

    QString type(const QFileInfo& info) const override {
        return Shared(types_, info,
                      [this](const QFileInfo& i) { return QFileIconProvider::type(i); });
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

} // namespace

QString ChooseLevelFile(QWidget* parent) {
    ListedFileLook look; // outlives the dialog, which does not own it
    QFileDialog dialog(parent, QStringLiteral("Открыть файл уровней"), QDir::currentPath(),
                       QStringLiteral("Файлы уровней (*.skd);;Все файлы (*)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Qt's dialog wherever the editor runs, so it looks and answers the same
    // under every desktop; a platform's own dialog would not take the icons.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&look);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}
