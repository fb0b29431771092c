// The "Открыть…" dialog as the user meets it: Qt's own dialog, titled, in
// the working folder, offering level files first, and every entry shown with
// the icon and type Qt's own provider gives it.
#include "BuiltInRecord.h"
#include "TestSupport.h"

#include "windows/Unit1.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

namespace {

// Clicks "Открыть…", runs ACT on the dialog once it is up, then cancels it.
void WithOpenDialog(const std::function<void(QFileDialog*)>& act) {
    bool seen = false;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || seen)
            return;
        seen = true;
        act(dialog);
        dialog->reject();
    });
    watcher.start();
    Click(Form1->openButton);
    QVERIFY(seen);
}

QImage Pixels(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestOpenDialog : public QObject {
    Q_OBJECT
private slots:
    void init() { StartEditor(); }

    void settings() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString home = QDir::currentPath();
        QDir::setCurrent(dir.path());
        WithOpenDialog([&](QFileDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Открыть файл уровней"));
            QCOMPARE(dialog->directory().absolutePath(), QDir(dir.path()).absolutePath());
            QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
            QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
            QCOMPARE(dialog->nameFilters(), QStringList({QStringLiteral("Файлы уровней (*.skd)"),
                                                         QStringLiteral("Все файлы (*)")}));
            QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Файлы уровней (*.skd)"));
        });
        QDir::setCurrent(home);
    }

    // Level files, a folder, links to both and files Qt knows by their name.
    void entriesLookAsQtShowsThem() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile level(dir.filePath(QStringLiteral("a.skd")));
        QVERIFY(level.open(QIODevice::WriteOnly));
        level.write(BuiltInRecord());
        level.close();
        QFile notes(dir.filePath(QStringLiteral("notes.txt")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("a note\n");
        notes.close();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("a.skd")),
                            dir.filePath(QStringLiteral("link.skd"))));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("sub")),
                            dir.filePath(QStringLiteral("sublink"))));
        const QStringList names{QStringLiteral("a.skd"), QStringLiteral("link.skd"),
                                QStringLiteral("notes.txt"), QStringLiteral("sub"),
                                QStringLiteral("sublink")};
        // Without an icon theme Qt's provider falls back on the style's icons
        // by kind; a theme would give every type its own.
        const bool themed = QIcon::hasThemeIcon(QStringLiteral("folder")) ||
                            QIcon::hasThemeIcon(QStringLiteral("text-x-generic"));

        const QString home = QDir::currentPath();
        QDir::setCurrent(dir.path());
        WithOpenDialog([&](QFileDialog* dialog) {
            dialog->selectNameFilter(QStringLiteral("Все файлы (*)"));
            auto* model = dialog->findChild<QFileSystemModel*>();
            QVERIFY(model);
            const QModelIndex folder = model->index(dir.path());
            QTRY_COMPARE(model->rowCount(folder), int(names.size()));
            const QFileIconProvider qt;
            for (int row = 0; row < model->rowCount(folder); ++row) {
                const QModelIndex entry = model->index(row, 0, folder);
                const QFileInfo info = model->fileInfo(entry);
                QVERIFY2(names.contains(info.fileName()), qPrintable(info.fileName()));
                // Qt's Russian texts have the folder's word in the dialog's own words only.
                const QString type = info.isDir() ? QStringLiteral("Папка") : qt.type(info);
                QCOMPARE(model->index(row, 2, folder).data().toString(), type);
                if (!themed)
                    QVERIFY2(Pixels(entry.data(Qt::DecorationRole).value<QIcon>()) ==
                                 Pixels(qt.icon(info)),
                             qPrintable(info.fileName()));
            }
        });
        QDir::setCurrent(home);
    }

    // The list's details, as the user switches to them: the size and the
    // date in Russian, whatever the system's locale.
    void detailsInRussian() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile set(dir.filePath(QStringLiteral("set10.skd")));
        QVERIFY(set.open(QIODevice::WriteOnly));
        set.write(QByteArray(10 * 416, '\0'));
        QVERIFY(set.flush());
        QVERIFY(set.setFileTime(QDateTime(QDate(2026, 3, 14), QTime(9, 26)),
                                QFileDevice::FileModificationTime));
        set.close();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));

        const QString home = QDir::currentPath();
        QDir::setCurrent(dir.path());
        WithOpenDialog([&](QFileDialog* dialog) {
            auto* details = dialog->findChild<QAbstractButton*>(QStringLiteral("detailModeButton"));
            QVERIFY(details);
            QTest::mouseClick(details, Qt::LeftButton);
            auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(view && view->isVisible());
            QAbstractItemModel* shown = view->model();
            QTRY_COMPARE(shown->rowCount(view->rootIndex()), 2);
            QMap<QString, QStringList> rows;
            for (int row = 0; row < 2; ++row) {
                QStringList columns;
                for (int column = 0; column < 4; ++column)
                    columns << shown->index(row, column, view->rootIndex()).data().toString();
                rows.insert(columns.first(), columns);
            }
            QCOMPARE(shown->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Размер"));
            QCOMPARE(rows.value(QStringLiteral("set10.skd")).value(1), QStringLiteral("4,06 кБ"));
            QCOMPARE(rows.value(QStringLiteral("set10.skd")).value(3),
                     QStringLiteral("14.03.2026 09:26"));
            QCOMPARE(rows.value(QStringLiteral("sub")).value(2), QStringLiteral("Папка"));
            QCOMPARE(rows.value(QStringLiteral("sub")).value(1), QString());
        });
        QDir::setCurrent(home);
    }
};

EDITOR_TEST_MAIN(TestOpenDialog)
#include "tst_opendialog.moc"
