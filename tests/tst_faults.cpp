// Saves that the user's machine makes fail: folders that vanish, names the
// file system refuses, targets no save may replace. Each must say why, keep
// what was there, and let the user go on. Run as root, so paths, not
// permissions, make them fail.
#include "BuiltInRecord.h"
#include "SharedRows.h"
#include "TestSupport.h"

#include "LevelFile.h"
#include "LevelStore.h"
#include "shared/ErrorBox.h"
#include "windows/Unit1.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

void Save(const QString& name) {
    TypeInto(Form1->Edit2, name);
    Click(Form1->BitBtn1);
}

QString SaveBox(const QString& name) {
    return ErrorBoxText([&] { Save(name); });
}

// A save with BUTTON under a name of the shared table's row: the box says
// why, twice, the level changed in between; the folder and an earlier save
// beside stay as they were; FileName takes the name; the program goes on.
// Control characters come into the field by pasting, never by typing.
void CheckFailedSave(QPushButton* button) {
    QFETCH(QString, name);
    QFETCH(QString, existing);
    QFETCH(QString, reason);
    TypeInto(Form1->Edit2, QStringLiteral("first"));
    QCOMPARE(ErrorBoxText([&] { Click(button); }), QString());
    MakeExisting(QDir::currentPath(), existing);
    const QStringList before = FolderListing(QDir::currentPath());

    const QString file = name + QStringLiteral(".skd");
    const QString box = SaveFailure(file, QString(reason).replace(QStringLiteral("%1"), file));
    PasteInto(Form1->Edit2, name);
    QCOMPARE(ErrorBoxText([&] { Click(button); }), box);
    QCOMPARE(FileName, file);
    Bricks[0][0] = 6;
    QCOMPARE(ErrorBoxText([&] { Click(button); }), box);
    QCOMPARE(FolderListing(QDir::currentPath()), before);

    TypeInto(Form1->Edit2, QStringLiteral("fine"));
    QCOMPARE(ErrorBoxText([&] { Click(button); }), QString());
    QCOMPARE(ReadFile(QStringLiteral("fine.skd")), LevelRecordBytes(0, 1));
}

// The two records the target table saves, one after the other.
QByteArray SecondRecord() {
    QByteArray r = BuiltInRecord();
    r[16] = 6;
    return r;
}

// One record's size, so that a save over it asks nothing first.
const QByteArray OldContent = QByteArray("what was there").leftJustified(416, '.');

// One entry as the file system holds it: kind, mode, owner, content.
QString Describe(const struct stat& info, const QString& path) {
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("fifo");
    if (S_ISCHR(info.st_mode))
        return QStringLiteral("character device");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("other");
    const QByteArray content = ReadFile(path);
    const QString what = content == OldContent        ? QStringLiteral("old")
                         : content == BuiltInRecord() ? QStringLiteral("first save")
                         : content == SecondRecord()
                             ? QStringLiteral("second save")
                             : QStringLiteral("%1 bytes").arg(content.size());
    const QString owner = info.st_uid == ::getuid() && info.st_gid == ::getgid()
                              ? QStringLiteral("mine")
                              : QStringLiteral("%1:%2").arg(info.st_uid).arg(info.st_gid);
    return QStringLiteral("file %1 %2 %3")
        .arg(QString::number(info.st_mode & 07777, 8), owner, what);
}

// Every entry of the current folder, links with what they lead to.
QStringList Holding() {
    QStringList entries;
    QDirIterator it(QStringLiteral("."),
                    QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray native = QFile::encodeName(path);
        struct stat info {};
        if (::lstat(native.constData(), &info) != 0)
            continue;
        QString entry = it.fileName() + QStringLiteral(": ");
        if (S_ISLNK(info.st_mode)) {
            entry += QStringLiteral("link to ");
            if (::stat(native.constData(), &info) != 0) {
                entries << entry + QStringLiteral("nothing");
                continue;
            }
        }
        entries << entry + Describe(info, path);
    }
    entries.sort();
    return entries;
}

QString NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return QString::number(0666 & ~mask, 8);
}

void WriteOld(const QString& name, mode_t mode) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(OldContent), qint64(OldContent.size()));
    file.close();
    QVERIFY(::chmod(QFile::encodeName(name).constData(), mode) == 0);
}

enum class Target { None, Fifo, DeviceLink, ReadOnly, Mode0640, OtherOwner, FileLink };

} // namespace

Q_DECLARE_METATYPE(Target)

class TestFaults : public QObject {
    Q_OBJECT
private slots:
    void init() {
        StartEditor();
        scratch = std::make_unique<ScratchDir>();
    }
    void cleanup() { scratch.reset(); }

    // Every box the editor shows is made by ShowBox (a source check in
    // tests/CMakeLists.txt keeps it so): each kind of it under the editor's
    // title, with its buttons, the answer the button chosen.
    void everyBoxTitled_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("error") << 0 << QStringList{"OK"};
        QTest::newRow("question") << 1 << QStringList{"Заменить", "Отмена"};
        QTest::newRow("note") << 2 << QStringList{"OK"};
        QTest::newRow("three answers") << 3 << QStringList{"Заменить", "Открыть заново", "Отмена"};
    }
    void everyBoxTitled() {
        QFETCH(int, kind);
        QFETCH(QStringList, buttons);
        int answer = -2;
        const QStringList texts = ModalWindowTexts([&] {
            switch (kind) {
            case 0:
                ShowErrorBox(QStringLiteral("текст"));
                break;
            case 1:
                answer = AskUser(Form1, QStringLiteral("текст"), QStringLiteral("Заменить"));
                break;
            case 2:
                TellUser(Form1, QStringLiteral("текст"));
                break;
            default:
                answer = ShowBox(Form1, BoxIcon::Question, QStringLiteral("текст"), buttons, true);
            }
        });
        QVERIFY(!texts.isEmpty());
        QCOMPARE(texts.first(), QStringLiteral("Редактор уровней"));
        for (const QString& button : buttons)
            QVERIFY2(texts.contains(button), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(QStringLiteral("текст")));
        // Closed without a button: the question is not answered yes, and
        // ShowBox chose none.
        if (kind == 1)
            QCOMPARE(answer, 0);
        if (kind == 3)
            QCOMPARE(answer, -1);
    }

    void failedSave_data() { AddFailedSaveRows(); }
    void failedSave() { CheckFailedSave(Form1->BitBtn1); }
    void failedSaveOfTheSet_data() { AddFailedSaveRows(); }
    void failedSaveOfTheSet() { CheckFailedSave(Form1->saveAllButton); }

    // A name too long for the file system is cut in the middle of the box;
    // a shorter one too wide for a line is wrapped; the box stays within the
    // screen. The question before one level replaces a set cuts a long name
    // too.
    void longNames() {
        const QString tooLong(300, u'л');
        PasteInto(Form1->Edit2, tooLong);
        const ShownBox box = ShownErrorBox([] { Click(Form1->BitBtn1); });
        QCOMPARE(box.text, QStringLiteral("Не удалось сохранить файл «") + QString(79, u'л') +
                               QChar(0x2026) + QString(76, u'л') + QStringLiteral(".skd»: ") +
                               SystemReason(ENAMETOOLONG));
        QVERIFY(box.fits);

        // Short enough to show whole, too wide for the box on one line.
        const QString wide = QString(156, u'W') + QStringLiteral(".skd");
        QVERIFY(QDir().mkdir(wide));
        PasteInto(Form1->Edit2, wide.chopped(4));
        const ShownBox folder = ShownErrorBox([] { Click(Form1->BitBtn1); });
        QCOMPARE(folder.text,
                 SaveFailure(wide, QStringLiteral("«%1» не является обычным файлом").arg(wide)));
        QVERIFY(folder.fits);

        const QString name(246, u'n');
        WriteFile(name + QStringLiteral(".skd"), OldContent + OldContent);
        PasteInto(Form1->Edit2, name);
        QCOMPARE(AnswerQuestion([] { Click(Form1->BitBtn1); }, QStringLiteral("Отмена")),
                 QStringLiteral("Файл «") + QString(79, u'n') + QChar(0x2026) + QString(76, u'n') +
                     QStringLiteral(".skd» содержит 832 байт (уровней: 2). Заменить его одним "
                                    "уровнем?"));
        QCOMPARE(ReadFile(name + QStringLiteral(".skd")), OldContent + OldContent);
    }

    void folderRemovedBetweenSaves() {
        QVERIFY(QDir().mkdir(QStringLiteral("work")));
        QCOMPARE(SaveBox(QStringLiteral("work/level")), QString());
        QCOMPARE(ReadFile(QStringLiteral("work/level.skd")).size(), 416);
        QVERIFY(QDir(QStringLiteral("work")).removeRecursively());

        QCOMPARE(SaveBox(QStringLiteral("work/level")),
                 SaveFailure(QStringLiteral("work/level.skd"), SystemReason(ENOENT)));
        QVERIFY(!QFileInfo::exists(QStringLiteral("work")));
        QCOMPARE(SaveBox(QStringLiteral("level")), QString());
        QCOMPARE(ReadFile(QStringLiteral("level.skd")).size(), 416);
    }

    // The folder the editor runs in is gone: relative names fail, a full
    // path still works.
    void currentDirectoryRemoved() {
        QTemporaryDir gone;
        QVERIFY(QDir::setCurrent(gone.path()));
        QVERIFY(::rmdir(gone.path().toLocal8Bit().constData()) == 0);

        // File systems differ in what they answer here: a missing entry, or
        // no unnamed file allowed in a directory that is gone.
        const QString box = SaveBox(QStringLiteral("levels1"));
        QVERIFY2(box == SaveFailure(QStringLiteral("levels1.skd"), SystemReason(ENOENT)) ||
                     box == SaveFailure(QStringLiteral("levels1.skd"), SystemReason(EPERM)),
                 qPrintable(box));
        const QString elsewhere = scratch->path(QStringLiteral("safe"));
        QCOMPARE(SaveBox(elsewhere), QString());
        QCOMPARE(ReadFile(elsewhere + QStringLiteral(".skd")).size(), 416);
    }

    // Each target is saved twice, the level changed in between.
    void targets_data() {
        QTest::addColumn<Target>("target");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("holding");
        const QString saved = QStringLiteral("file %1 mine second save").arg(NewFileMode());
        QTest::newRow("fifo") << Target::Fifo << "pipe"
                              << SaveFailure("pipe.skd", "«pipe.skd» не является обычным файлом")
                              << QStringList{"pipe.skd: fifo"};
        QTest::newRow("device through a link")
            << Target::DeviceLink << "null"
            << SaveFailure("null.skd", "«null.skd» не является обычным файлом")
            << QStringList{"null.skd: link to character device"};
        QTest::newRow("0444 file")
            << Target::ReadOnly << "kept" << SaveFailure("kept.skd", "файл только для чтения")
            << QStringList{"kept.skd: file 444 mine old"};
        QTest::newRow("0640 file") << Target::Mode0640 << "private" << QString()
                                   << QStringList{"private.skd: file 640 mine second save"};
        QTest::newRow("another user's file")
            << Target::OtherOwner << "theirs" << QString()
            << QStringList{"theirs.skd: file 664 65534:65534 second save"};
        QTest::newRow("link to a file")
            << Target::FileLink << "linked" << QString()
            << QStringList{"linked.skd: link to file 600 mine second save",
                           "real: file 600 mine second save"};
        const QString longName(246, u'n');
        QTest::newRow("250-byte name")
            << Target::None << longName << QString() << QStringList{longName + ".skd: " + saved};
        QTest::newRow("markup saved")
            << Target::None << "<i>level" << QString() << QStringList{"<i>level.skd: " + saved};
    }
    void targets() {
        QFETCH(Target, target);
        QFETCH(QString, name);
        QFETCH(QString, box);
        QFETCH(QStringList, holding);
        const QString file = name + QStringLiteral(".skd");
        QTemporaryDir devices;
        switch (target) {
        case Target::None:
            break;
        case Target::Fifo:
            QVERIFY(::mkfifo("pipe.skd", 0644) == 0);
            break;
        case Target::DeviceLink: {
            // A null device of its own where the system allows, so that a
            // save that replaced it would not harm the machine's.
            QString device = devices.filePath(QStringLiteral("null"));
            if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                device = QStringLiteral("/dev/null");
            QVERIFY(QFile::link(device, file));
            break;
        }
        case Target::ReadOnly:
            WriteOld(file, 0444);
            break;
        case Target::Mode0640:
            WriteOld(file, 0640);
            break;
        case Target::OtherOwner:
            if (::getuid() != 0)
                QSKIP("only root can give a file to another user");
            WriteOld(file, 0664);
            QVERIFY(::chown("theirs.skd", 65534, 65534) == 0);
            break;
        case Target::FileLink:
            WriteOld(QStringLiteral("real"), 0600);
            QVERIFY(QFile::link(QStringLiteral("real"), file));
            break;
        }

        PasteInto(Form1->Edit2, name);
        QCOMPARE(ErrorBoxText([] { Click(Form1->BitBtn1); }), box);
        Bricks[0][0] = 6;
        QCOMPARE(ErrorBoxText([] { Click(Form1->BitBtn1); }), box);
        QCOMPARE(Holding(), holding);
    }

private:
    std::unique_ptr<ScratchDir> scratch;
};

EDITOR_TEST_MAIN(TestFaults)
#include "tst_faults.moc"
