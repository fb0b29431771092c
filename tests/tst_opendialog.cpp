// The "Открыть…" dialog as the user meets it: titled, in the working
// folder, offering level files first, folders then files in Qt's order,
// every entry shown with the icon and type Qt's own provider gives it, and
// answering the keys and clicks Qt's dialog answers.
#include "BuiltInRecord.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include "windows/OpenDialog.h"
#include "windows/Unit1.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Runs OPEN, runs ACT on the open dialog once it is up, then cancels it
// if ACT left it open.
void WithDialog(const std::function<void()>& open,
                const std::function<void(OpenFileDialog*)>& act) {
    bool seen = false;
    bool active = false;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<OpenFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || seen)
            return;
        seen = true;
        // Its shortcuts answer only while the window is active; the
        // offscreen platform may still hand the main window its own
        // activation of the start after the dialog has come up.
        QCoreApplication::processEvents();
        if (QApplication::activeWindow() != dialog)
            dialog->activateWindow();
        active = QTest::qWaitForWindowActive(dialog);
        act(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    watcher.start();
    open();
    QVERIFY(seen);
    QVERIFY(active);
}

// Clicks "Открыть…", runs ACT on the dialog once it is up, then cancels it.
void WithOpenDialog(const std::function<void(OpenFileDialog*)>& act) {
    WithDialog([] { Click(Form1->openButton); }, act);
}

template <class T> T* Part(QWidget* dialog, const char* name) {
    auto* part = dialog->findChild<T*>(QLatin1String(name));
    if (!part)
        qWarning("no %s", name);
    return part;
}

QTreeView* ListOf(QWidget* dialog) {
    return Part<QTreeView>(dialog, "treeView");
}

// The names the list shows, top to bottom.
QStringList Shown(QWidget* dialog) {
    QStringList names;
    QAbstractItemModel* model = ListOf(dialog)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

// The row named NAME, made the list's current and chosen one by a click.
void ClickRow(QWidget* dialog, const QString& name) {
    QTreeView* view = ListOf(dialog);
    const int row = Shown(dialog).indexOf(name);
    QVERIFY2(row >= 0, qPrintable(name));
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(index).center());
    QCOMPARE(view->currentIndex().row(), row);
}

// Names given in one text, apart by spaces.
QStringList Names(const char* names) {
    return QString::fromUtf8(names).split(u' ');
}

void Touch(const QString& path) {
    WriteFile(path, QByteArray());
}

QImage Pixels(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Where the dialog opened from the working folder came to after ACT:
// "chosen PATH" when it closed with a file, "cancelled", "in FOLDER" when
// it stayed open, "refused NAME" when it stayed open after Qt's warning.
// PATH and FOLDER are given below the working folder, "~" for the home.
QString Outcome(const std::function<void(OpenFileDialog*)>& act) {
    const QString top = QDir::currentPath();
    const auto below = [&](const QString& path) {
        if (path == QDir::homePath())
            return QStringLiteral("~");
        if (path == top)
            return QStringLiteral("@");
        return path.startsWith(top + u'/') ? path.mid(top.size() + 1) : path;
    };
    bool boxed = false;
    QString refused;
    QString open;
    QString path = QStringLiteral("(not closed)");
    WithDialog([&] { path = ChooseLevelFile(Form1); },
               [&](OpenFileDialog* dialog) {
                   QTimer boxes;
                   boxes.setInterval(5);
                   QObject::connect(&boxes, &QTimer::timeout, [&] {
                       auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                       if (!box)
                           return;
                       const QString text = box->text();
                       boxed = true;
                       refused = text.endsWith(QStringLiteral(
                                     "\nФайл не найден.\nПроверьте правильность указанного "
                                     "имени файла."))
                                     ? text.section(u'\n', 0, -3)
                                     : QStringLiteral("(other box) ") + text;
                       box->accept();
                   });
                   boxes.start();
                   act(dialog);
                   boxes.stop();
                   if (dialog->isVisible())
                       open = below(dialog->Folder());
               });
    if (boxed)
        return QStringLiteral("refused ") + refused;
    if (!open.isNull())
        return QStringLiteral("in ") + open;
    return path.isEmpty() ? QStringLiteral("cancelled") : QStringLiteral("chosen ") + below(path);
}

// NAME pasted into the name line, as a name with tabs or newlines comes in,
// then Return.
void Enter(OpenFileDialog* dialog, const QString& name) {
    auto* line = Part<QLineEdit>(dialog, "fileNameEdit");
    PasteInto(line, name);
    QTest::keyClick(line, Qt::Key_Return);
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
        WithOpenDialog([&](OpenFileDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Открыть файл уровней"));
            QCOMPARE(dialog->Folder(), QDir(dir.path()).absolutePath());
            QCOMPARE(Part<QComboBox>(dialog, "lookInCombo")->currentText(),
                     QDir(dir.path()).absolutePath());
            auto* types = Part<QComboBox>(dialog, "fileTypeCombo");
            QCOMPARE(types->count(), 2);
            QCOMPARE(types->itemText(0), QStringLiteral("Файлы уровней (*.skd)"));
            QCOMPARE(types->itemText(1), QStringLiteral("Все файлы (*)"));
            QCOMPARE(types->currentText(), QStringLiteral("Файлы уровней (*.skd)"));
        });
        QDir::setCurrent(home);
    }

    // Only an existing file is chosen: a missing name leaves the button
    // disabled, and Return on it is refused with Qt's own words in the
    // editor's box, the dialog staying open.
    void missingNameRefused() {
        ScratchDir dir;
        Touch(dir.path(QStringLiteral("there.skd")));
        QString box;
        QString path = QStringLiteral("(not closed)");
        WithDialog(
            [&] { path = ChooseLevelFile(Form1); },
            [&](OpenFileDialog* dialog) {
                auto* name = Part<QLineEdit>(dialog, "fileNameEdit");
                auto* open = Part<QPushButton>(dialog, "openButton");
                TypeInto(name, QStringLiteral("there.skd"));
                QVERIFY(open->isEnabled());
                TypeInto(name, QStringLiteral("missing.skd"));
                QVERIFY(!open->isEnabled());
                QTimer::singleShot(0, [&] {
                    QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
                    auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    box = shown->windowTitle() + u'|' + shown->text();
                    QCOMPARE(shown->icon(), QMessageBox::Warning);
                    shown->accept();
                });
                QTest::keyClick(name, Qt::Key_Return);
                QVERIFY(dialog->isVisible());
                QCOMPARE(dialog->ChosenFile(), QString());
            });
        QCOMPARE(box, QStringLiteral("Редактор уровней|missing.skd\nФайл не найден.\n"
                                     "Проверьте правильность указанного имени файла."));
        QCOMPARE(path, QString());
    }

    // Folders first, then files, each in Qt's order: the editor's Russian
    // collation, numbers by value, case aside; hidden entries and broken
    // links left out; files kept to the chosen type, matched without regard
    // to case as Qt matches them.
    void listsFoldersThenFiles() {
        ScratchDir dir;
        for (const char* name : {"b.skd", "A.SKD", "level10.skd", "level9.skd", "notes.txt",
                                 ".hidden.skd", "skd", "x.skd.txt"})
            Touch(dir.path(QLatin1String(name)));
        Touch(dir.path(QStringLiteral("яблоко.skd")));
        for (const char* name : {"sub", "Alpha", ".hid"})
            QVERIFY(QDir::current().mkdir(QLatin1String(name)));
        QVERIFY(
            QFile::link(dir.path(QStringLiteral("nowhere")), dir.path(QStringLiteral("gone.skd"))));
        QVERIFY(QFile::link(dir.path(QStringLiteral("sub")), dir.path(QStringLiteral("linked"))));
        WithOpenDialog([&](OpenFileDialog* dialog) {
            QCOMPARE(Shown(dialog),
                     Names("Alpha linked sub яблоко.skd A.SKD b.skd level9.skd level10.skd"));
            // Switched as a user switches it, and back.
            auto* types = Part<QComboBox>(dialog, "fileTypeCombo");
            types->setFocus();
            QTest::keyClick(types, Qt::Key_Down);
            QCOMPARE(types->currentText(), QStringLiteral("Все файлы (*)"));
            QCOMPARE(Shown(dialog),
                     Names("Alpha linked sub яблоко.skd A.SKD b.skd level9.skd level10.skd "
                           "notes.txt skd x.skd.txt"));
            QTest::keyClick(types, Qt::Key_Up);
            QCOMPARE(Shown(dialog).size(), 8);
        });
    }

    // Return and a double click on a folder enter it, Backspace and Alt+Up
    // and the parent button go up, leaving the folder come from current.
    void walksFolders() {
        ScratchDir dir;
        const QString top = QDir::currentPath();
        QVERIFY(QDir(top).mkpath(QStringLiteral("sub/deeper")));
        Touch(dir.path(QStringLiteral("sub/inner.skd")));
        WithOpenDialog([&](OpenFileDialog* dialog) {
            QTreeView* view = ListOf(dialog);
            ClickRow(dialog, QStringLiteral("sub"));
            QTest::keyClick(view, Qt::Key_Return);
            QCOMPARE(dialog->Folder(), top + QStringLiteral("/sub"));
            QCOMPARE(Shown(dialog), Names("deeper inner.skd"));
            QCOMPARE(Part<QComboBox>(dialog, "lookInCombo")->currentText(),
                     top + QStringLiteral("/sub"));

            QTest::keyClick(view, Qt::Key_Backspace);
            QCOMPARE(dialog->Folder(), top);
            QCOMPARE(view->currentIndex().data().toString(), QStringLiteral("sub"));
            QTest::keyClick(view, Qt::Key_Return);
            QCOMPARE(dialog->Folder(), top + QStringLiteral("/sub"));

            ClickRow(dialog, QStringLiteral("deeper"));
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                               view->visualRect(view->currentIndex()).center());
            QCOMPARE(dialog->Folder(), top + QStringLiteral("/sub/deeper"));

            QTest::keyClick(view, Qt::Key_Up, Qt::AltModifier);
            QCOMPARE(dialog->Folder(), top + QStringLiteral("/sub"));
            QTest::mouseClick(Part<QAbstractButton>(dialog, "toParentButton"), Qt::LeftButton);
            QCOMPARE(dialog->Folder(), top);

            // A folder's name typed and Return enters it too.
            auto* name = Part<QLineEdit>(dialog, "fileNameEdit");
            TypeInto(name, QStringLiteral("sub"));
            QTest::keyClick(name, Qt::Key_Return);
            QCOMPARE(dialog->Folder(), top + QStringLiteral("/sub"));
            QCOMPARE(name->text(), QString());

            // "Перейти к:" lists the folders above; choosing one enters it.
            auto* lookIn = Part<QComboBox>(dialog, "lookInCombo");
            QCOMPARE(lookIn->itemText(1), top);
            lookIn->setFocus();
            QTest::keyClick(lookIn, Qt::Key_Down);
            QCOMPARE(dialog->Folder(), top);

            // The places beside the list: the computer's root, the home folder.
            auto* places = Part<QListWidget>(dialog, "sidebar");
            QCOMPARE(places->count(), 2);
            QCOMPARE(places->item(0)->text(), QStringLiteral("Компьютер"));
            QTest::mouseClick(places->viewport(), Qt::LeftButton, Qt::NoModifier,
                              places->visualItemRect(places->item(1)).center());
            QCOMPARE(dialog->Folder(), QDir::homePath());
            QTest::mouseClick(places->viewport(), Qt::LeftButton, Qt::NoModifier,
                              places->visualItemRect(places->item(0)).center());
            QCOMPARE(dialog->Folder(), QDir::rootPath());
            QVERIFY(!Part<QAbstractButton>(dialog, "toParentButton")->isEnabled());
        });
    }

    // A place double-clicked reads its folder once (a big folder takes a
    // fifth of a second a read): the second click and the activation find
    // it the folder shown.
    void placeReadOnce() {
        WithOpenDialog([&](OpenFileDialog* dialog) {
            auto* places = Part<QListWidget>(dialog, "sidebar");
            QSignalSpy reads(ListOf(dialog)->model(), &QAbstractItemModel::modelReset);
            const QPoint root = places->visualItemRect(places->item(0)).center();
            QTest::mouseClick(places->viewport(), Qt::LeftButton, Qt::NoModifier, root);
            QTest::mouseDClick(places->viewport(), Qt::LeftButton, Qt::NoModifier, root);
            QCOMPARE(dialog->Folder(), QDir::rootPath());
            QCOMPARE(reads.count(), 1);
        });
    }

    void choosesAFile_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("name typed") << "name" << true;
        QTest::newRow("path typed") << "path" << true;
        QTest::newRow("clicked, Открыть") << "click" << true;
        QTest::newRow("Return in the list") << "return" << true;
        QTest::newRow("double click") << "double" << true;
        QTest::newRow("typed after jumping") << "jump" << true;
        QTest::newRow("Escape") << "escape" << false;
        QTest::newRow("Отмена") << "cancel" << false;
    }

    // The chosen file's path comes back whichever way it was chosen; a
    // cancelled dialog gives an empty path.
    void choosesAFile() {
        QFETCH(QString, how);
        QFETCH(bool, chosen);
        ScratchDir dir;
        QVERIFY(QDir::current().mkdir(QStringLiteral("other")));
        const QString wanted = QDir::current().absoluteFilePath(QStringLiteral("b.skd"));
        for (const char* name : {"a.skd", "b.skd", "c.skd", "other/b.skd"})
            Touch(dir.path(QLatin1String(name)));
        QString path = QStringLiteral("(not closed)");
        WithDialog(
            [&] { path = ChooseLevelFile(Form1); },
            [&](OpenFileDialog* dialog) {
                QTreeView* view = ListOf(dialog);
                auto* name = Part<QLineEdit>(dialog, "fileNameEdit");
                if (how == QLatin1String("name") || how == QLatin1String("path")) {
                    TypeInto(name, how == QLatin1String("name") ? QStringLiteral("b.skd") : wanted);
                    QTest::keyClick(name, Qt::Key_Return);
                } else if (how == QLatin1String("click")) {
                    ClickRow(dialog, QStringLiteral("b.skd"));
                    QCOMPARE(name->text(), QStringLiteral("b.skd"));
                    QTest::mouseClick(Part<QPushButton>(dialog, "openButton"), Qt::LeftButton);
                } else if (how == QLatin1String("return")) {
                    ClickRow(dialog, QStringLiteral("a.skd"));
                    QTest::keyClick(view, Qt::Key_Down);
                    QTest::keyClick(view, Qt::Key_Return);
                } else if (how == QLatin1String("double")) {
                    ClickRow(dialog, QStringLiteral("b.skd"));
                    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                                       view->visualRect(view->currentIndex()).center());
                } else if (how == QLatin1String("jump")) {
                    view->setFocus();
                    QTest::keyClicks(view, QStringLiteral("b"));
                    QCOMPARE(view->currentIndex().data().toString(), QStringLiteral("b.skd"));
                    QTest::keyClick(view, Qt::Key_Enter);
                } else if (how == QLatin1String("escape")) {
                    QTest::keyClick(name, Qt::Key_Escape);
                } else {
                    QTest::mouseClick(Part<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
                }
                QVERIFY(!dialog->isVisible());
            });
        QCOMPARE(path, chosen ? wanted : QString());
    }

    void typedNames_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("a space first") << " lead.skd"
                                       << "chosen  lead.skd";
        QTest::newRow("a space last") << "trail.skd "
                                      << "chosen trail.skd ";
        QTest::newRow("a tab last") << "tab.skd\t"
                                    << "chosen tab.skd\t";
        QTest::newRow("a newline inside") << "two\nlines.skd"
                                          << "chosen two\nlines.skd";
        QTest::newRow("spaces only") << "   "
                                     << "refused    ";
        QTest::newRow("a file named ~") << "~"
                                        << "chosen ~";
        QTest::newRow("~/ for the home") << "~/"
                                         << "in ~";
        QTest::newRow("a pattern") << "*.skd"
                                   << "refused *.skd";
        QTest::newRow("a file as a folder") << "a.skd/"
                                            << "chosen a.skd";
        QTest::newRow("a folder's path") << "@/sub"
                                         << "in sub";
        QTest::newRow("a folder with a slash") << "sub/"
                                               << "in sub";
        QTest::newRow("up and down") << "sub/../a.skd"
                                     << "chosen a.skd";
        // Up from a link as the list goes up from it, the way the path reads.
        QTest::newRow("up from a link") << "linked/../a.skd"
                                        << "chosen a.skd";
        QTest::newRow("up from a link, only behind it") << "linked/../in.skd"
                                                        << "refused in.skd";
        QTest::newRow("..") << ".."
                            << "in ..";
        QTest::newRow("empty") << ""
                               << "in @";
    }

    // The name line names a file as Qt's dialog reads it: all of it, spaces
    // and tabs at its ends too; "~" is a file of that name before it is the
    // home folder; a pattern is a name like any, refused when missing. "@"
    // stands for the working folder.
    void typedNames() {
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        ScratchDir dir;
        QVERIFY(QDir::current().mkpath(QStringLiteral("sub/deep")));
        QVERIFY(QFile::link(QStringLiteral("sub/deep"), QStringLiteral("linked")));
        for (const char* name : {" lead.skd", "trail.skd ", "tab.skd\t", "two\nlines.skd", "~",
                                 "a.skd", "lead.skd", "trail.skd", "tab.skd", "sub/in.skd"})
            Touch(dir.path(QString::fromUtf8(name)));
        const QString top = QDir::currentPath();
        typed.replace(u'@', top);
        if (outcome == QLatin1String("in .."))
            outcome = QStringLiteral("in ") + QFileInfo(top).absolutePath();
        QCOMPARE(Outcome([&](OpenFileDialog* dialog) { Enter(dialog, typed); }), outcome);
    }

    void clickedNames_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("a space first") << QByteArray(" lead.skd");
        QTest::newRow("a tab first") << QByteArray("\ttab.skd");
        QTest::newRow("a newline inside") << QByteArray("two\nlines.skd");
        QTest::newRow("255 bytes") << QByteArray(251, 'x') + ".skd";
        QTest::newRow("255 bytes in Russian")
            << QString(125, QChar(0x44f)).toUtf8() + QByteArray("x.skd");
    }

    // A listed file clicked and opened gives back the path of that very file.
    void clickedNames() {
        QFETCH(QByteArray, name);
        ScratchDir dir;
        const QString shown = QFile::decodeName(name);
        WriteFile(dir.path(shown), "this one");
        if (shown.trimmed() != shown)
            Touch(dir.path(shown.trimmed()));
        QString path;
        WithDialog([&] { path = ChooseLevelFile(Form1); },
                   [&](OpenFileDialog* dialog) {
                       ClickRow(dialog, shown);
                       QTest::mouseClick(Part<QPushButton>(dialog, "openButton"), Qt::LeftButton);
                   });
        QCOMPARE(QFile::encodeName(path), QFile::encodeName(QDir::currentPath()) + '/' + name);
        QCOMPARE(ReadFile(path), QByteArray("this one"));
    }

    // Names the system's encoding cannot show are left out, as Qt's dialog
    // leaves them out: shown with a stand-in letter they would name another
    // file, or none.
    void undecodableNamesLeftOut() {
        ScratchDir dir;
        const QByteArray top = QFile::encodeName(QDir::currentPath()) + '/';
        const QByteArrayList files{"a\x80.skd", "b\xff.skd"};
        // Removed here: Qt's own removal does not see them either.
        const auto remove = qScopeGuard([&] {
            for (const QByteArray& name : files)
                ::unlink((top + name).constData());
            ::rmdir((top + "d\xfe").constData());
        });
        for (const QByteArray& name : files) {
            const int fd = ::open((top + name).constData(), O_CREAT | O_WRONLY, 0644);
            QVERIFY(fd >= 0 && ::write(fd, "other", 5) == 5 && ::close(fd) == 0);
        }
        QVERIFY(::mkdir((top + "d\xfe").constData(), 0755) == 0);
        const QString stand = QStringLiteral("a\uFFFD.skd");
        WriteFile(dir.path(stand), "this one");
        QString path;
        WithDialog([&] { path = ChooseLevelFile(Form1); },
                   [&](OpenFileDialog* dialog) {
                       QCOMPARE(Shown(dialog), QStringList{stand});
                       ClickRow(dialog, stand);
                       QTest::keyClick(ListOf(dialog), Qt::Key_Return);
                   });
        QCOMPARE(ReadFile(path), QByteArray("this one"));
    }

    void staleEntries_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("the file removed") << "rm sub/a.skd"
                                          << "refused a.skd";
        QTest::newRow("its folder renamed") << "mv sub"
                                            << "refused a.skd";
        QTest::newRow("made a folder") << "mkdir sub/a.skd"
                                       << "in sub/a.skd";
    }

    // The list does not follow changes made while it is open; an entry gone
    // since is refused with Qt's warning, the dialog staying open, as Qt's
    // dialog refuses a name that is not there.
    void staleEntries() {
        QFETCH(QString, change);
        QFETCH(QString, outcome);
        ScratchDir dir;
        QVERIFY(QDir::current().mkdir(QStringLiteral("sub")));
        Touch(dir.path(QStringLiteral("sub/a.skd")));
        const QString got = Outcome([&](OpenFileDialog* dialog) {
            dialog->EnterFolder(QStringLiteral("sub"));
            ClickRow(dialog, QStringLiteral("a.skd"));
            const QString what = change.section(u' ', 0, 0);
            const QString where = change.section(u' ', 1);
            if (what == QLatin1String("rm")) {
                QVERIFY(QFile::remove(where));
            } else if (what == QLatin1String("mv")) {
                QVERIFY(QDir::current().rename(where, QStringLiteral("moved")));
            } else {
                QVERIFY(QFile::remove(where));
                QVERIFY(QDir::current().mkdir(where));
            }
            QTreeView* view = ListOf(dialog);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                               view->visualRect(view->currentIndex()).center());
        });
        QCOMPARE(got, outcome);
    }

    void specialFilesRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("box");
        QTest::newRow("fifo") << "fifo"
                              << "Файл «x.skd» не является файлом уровней: его размер 0 байт не "
                                 "кратен 416";
        QTest::newRow("socket") << "socket"
                                << "Не удалось открыть файл «x.skd»: " + SystemReason(ENXIO);
    }

    // A FIFO or a socket named like a level file is no entry of the list;
    // named in the line it is chosen at once, without a look into it, and
    // the editor then refuses it in its box.
    void specialFilesRefused() {
        QFETCH(QString, kind);
        QFETCH(QString, box);
        ScratchDir dir;
        int socket = -1;
        if (kind == QLatin1String("fifo")) {
            QVERIFY(::mkfifo("x.skd", 0600) == 0);
        } else {
            socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strcpy(address.sun_path, "x.skd");
            QVERIFY(socket >= 0 &&
                    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
        }
        const QString shown = ErrorBoxText([&] {
            WithOpenDialog([&](OpenFileDialog* dialog) {
                QCOMPARE(Shown(dialog), QStringList());
                Enter(dialog, QStringLiteral("x.skd"));
                QVERIFY(!dialog->isVisible());
            });
        });
        if (socket >= 0)
            ::close(socket);
        QCOMPARE(shown, box);
    }

    void unreadableFolders_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("unreadable") << 0 << "refused x.skd";
        QTest::newRow("searchable only") << 0111 << "chosen locked/x.skd";
    }

    // A folder that cannot be listed is entered all the same, its list
    // empty, as Qt's dialog enters it: a file in it can still be named.
    void unreadableFolders() {
        QFETCH(int, mode);
        QFETCH(QString, outcome);
        if (::geteuid() == 0)
            QSKIP("root reads every folder whatever its mode");
        ScratchDir dir;
        QVERIFY(QDir::current().mkdir(QStringLiteral("locked")));
        Touch(dir.path(QStringLiteral("locked/x.skd")));
        QVERIFY(::chmod("locked", mode_t(mode)) == 0);
        const QString got = Outcome([&](OpenFileDialog* dialog) {
            ClickRow(dialog, QStringLiteral("locked"));
            QTest::keyClick(ListOf(dialog), Qt::Key_Return);
            QCOMPARE(dialog->Folder(), QDir::current().absoluteFilePath(QStringLiteral("locked")));
            QCOMPARE(Shown(dialog), QStringList());
            Enter(dialog, QStringLiteral("x.skd"));
        });
        QVERIFY(::chmod("locked", 0755) == 0);
        QCOMPARE(got, outcome);
    }

    // Switching the type keeps the entry the list is on, chosen or only
    // current, and what the name line holds, as Qt's dialog keeps them.
    void typeSwitchKeepsTheEntry() {
        ScratchDir dir;
        QVERIFY(QDir::current().mkdir(QStringLiteral("sub")));
        for (const char* name : {"a.skd", "b.skd", "notes.txt"})
            Touch(dir.path(QLatin1String(name)));
        WithOpenDialog([&](OpenFileDialog* dialog) {
            QTreeView* view = ListOf(dialog);
            auto* types = Part<QComboBox>(dialog, "fileTypeCombo");
            auto* name = Part<QLineEdit>(dialog, "fileNameEdit");
            const auto switchType = [&](int index) {
                types->setFocus();
                QTest::keyClick(types, index == 1 ? Qt::Key_Down : Qt::Key_Up);
                QCOMPARE(types->currentIndex(), index);
            };
            ClickRow(dialog, QStringLiteral("b.skd"));
            switchType(1);
            QCOMPARE(view->currentIndex().data().toString(), QStringLiteral("b.skd"));
            QCOMPARE(view->selectionModel()->selectedRows().value(0), view->currentIndex());
            QCOMPARE(name->text(), QStringLiteral("b.skd"));

            TypeInto(name, QStringLiteral("a.skd"));
            switchType(0);
            QCOMPARE(view->currentIndex().data().toString(), QStringLiteral("b.skd"));
            QCOMPARE(name->text(), QStringLiteral("a.skd"));

            // A folder current, not chosen, is still where Return goes.
            ClickRow(dialog, QStringLiteral("sub"));
            name->clear();
            switchType(1);
            QCOMPARE(view->currentIndex().data().toString(), QStringLiteral("sub"));
            QTest::keyClick(view, Qt::Key_Return);
            QCOMPARE(dialog->Folder(), QDir::current().absoluteFilePath(QStringLiteral("sub")));
        });
    }

    // ".." and Return goes up and leaves ".." chosen in the line, so that
    // Return again goes on up, as in Qt's dialog.
    void dotsGoOnUp() {
        ScratchDir dir;
        QVERIFY(QDir::current().mkpath(QStringLiteral("sub/deeper")));
        WithOpenDialog([&](OpenFileDialog* dialog) {
            dialog->EnterFolder(QStringLiteral("sub/deeper"));
            Enter(dialog, QStringLiteral(".."));
            auto* name = Part<QLineEdit>(dialog, "fileNameEdit");
            QCOMPARE(dialog->Folder(), QDir::current().absoluteFilePath(QStringLiteral("sub")));
            QCOMPARE(ListOf(dialog)->currentIndex().data().toString(), QStringLiteral("deeper"));
            QCOMPARE(name->selectedText(), QStringLiteral(".."));
            QTest::keyClick(name, Qt::Key_Return);
            QCOMPARE(dialog->Folder(), QDir::currentPath());
        });
    }

    // A thousand files, all of them listed, in order.
    void listsAThousandFiles() {
        ScratchDir dir;
        QStringList names;
        for (int i = 0; i < 1000; ++i) {
            names << QStringLiteral("level%1.skd").arg(i);
            Touch(dir.path(names.last()));
        }
        WithOpenDialog([&](OpenFileDialog* dialog) { QCOMPARE(Shown(dialog), names); });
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
        WithOpenDialog([&](OpenFileDialog* dialog) {
            Part<QComboBox>(dialog, "fileTypeCombo")->setCurrentIndex(1); // "Все файлы (*)"
            QAbstractItemModel* model = ListOf(dialog)->model();
            const QModelIndex folder;
            QCOMPARE(model->rowCount(folder), int(names.size()));
            const QFileIconProvider qt;
            for (int row = 0; row < model->rowCount(folder); ++row) {
                const QModelIndex entry = model->index(row, 0, folder);
                const QFileInfo info(dir.filePath(entry.data().toString()));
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

    // The list's details: the size and the date in Russian, whatever the
    // system's locale.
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
        WithOpenDialog([&](OpenFileDialog* dialog) {
            auto* view = ListOf(dialog);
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
            QCOMPARE(shown->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Имя"));
            QCOMPARE(shown->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Тип"));
            QCOMPARE(shown->headerData(3, Qt::Horizontal).toString(),
                     QStringLiteral("Дата изменения"));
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
