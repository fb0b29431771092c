// Saves that the user's machine makes fail: folders that vanish, names the
// file system refuses. Each must say why, keep what was there, and let the
// user go on. Run as root, so paths, not permissions, make them fail.
#include "TestSupport.h"

#include "LevelFile.h"
#include "Unit1.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

void Save(const QString& name) {
    TypeInto(Form1->Edit2, name);
    Click(Form1->BitBtn1);
}

QString SaveBox(const QString& name) {
    return ErrorBoxText([&] { Save(name); });
}

QString Reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString Failure(const QString& file, const QString& reason) {
    return QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(file, reason);
}

} // namespace

class TestFaults : public QObject {
    Q_OBJECT
private slots:
    void init() {
        StartEditor();
        scratch = std::make_unique<QTemporaryDir>();
        QVERIFY(scratch->isValid());
        QVERIFY(QDir::setCurrent(scratch->path()));
    }
    void cleanup() { QDir::setCurrent(QDir::tempPath()); }

    void folderRemovedBetweenSaves() {
        QVERIFY(QDir().mkdir(QStringLiteral("work")));
        QCOMPARE(SaveBox(QStringLiteral("work/level")), QString());
        QCOMPARE(ReadFile(QStringLiteral("work/level.skd")).size(), 416);
        QVERIFY(QDir(QStringLiteral("work")).removeRecursively());

        QCOMPARE(SaveBox(QStringLiteral("work/level")),
                 Failure(QStringLiteral("work/level.skd"), Reason(ENOENT)));
        QVERIFY(!QFileInfo::exists(QStringLiteral("work")));
        QCOMPARE(SaveBox(QStringLiteral("level")), QString());
        QCOMPARE(ReadFile(QStringLiteral("level.skd")).size(), 416);
    }

    // The name's ".skd" is a folder holding a file: both stay.
    void nameIsAnExistingDirectory() {
        QVERIFY(QDir().mkpath(QStringLiteral("taken.skd")));
        QFile inside(QStringLiteral("taken.skd/keep"));
        QVERIFY(inside.open(QIODevice::WriteOnly));
        inside.write("mine");
        inside.close();

        const QString box = SaveBox(QStringLiteral("taken"));
        QVERIFY2(box.startsWith(Failure(QStringLiteral("taken.skd"), QString())) &&
                     box.size() > Failure(QStringLiteral("taken.skd"), QString()).size(),
                 qPrintable(box));
        QVERIFY(QFileInfo(QStringLiteral("taken.skd")).isDir());
        QCOMPARE(ReadFile(QStringLiteral("taken.skd/keep")), QByteArray("mine"));
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("taken.skd")});
    }

    // Longer than a file name may be; an earlier save beside it is untouched.
    void nameTooLong() {
        QCOMPARE(SaveBox(QStringLiteral("first")), QString());
        const QByteArray first = ReadFile(QStringLiteral("first.skd"));
        const QString name(300, u'л');
        QCOMPARE(SaveBox(name), Failure(name + QStringLiteral(".skd"), Reason(ENAMETOOLONG)));
        QCOMPARE(ReadFile(QStringLiteral("first.skd")), first);
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("first.skd")});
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
        QVERIFY2(box == Failure(QStringLiteral("levels1.skd"), Reason(ENOENT)) ||
                     box == Failure(QStringLiteral("levels1.skd"), Reason(EPERM)),
                 qPrintable(box));
        const QString elsewhere = scratch->filePath(QStringLiteral("safe"));
        QCOMPARE(SaveBox(elsewhere), QString());
        QCOMPARE(ReadFile(elsewhere + QStringLiteral(".skd")).size(), 416);
    }

private:
    std::unique_ptr<QTemporaryDir> scratch;
};

EDITOR_TEST_MAIN(TestFaults)
#include "tst_faults.moc"
