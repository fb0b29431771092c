// Saves whose system calls fail, one step at a time, through the failshim
// preloaded by the test's environment: each says why and leaves the old file
// as it was and no stray file; only a failed directory sync leaves the new
// file in place, and says so.
#include "BuiltInRecord.h"
#include "TestFiles.h"

#include "Errors.h"
#include "LevelFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>

namespace {

const QByteArray OldContent("what was there");

// The shim fails the chosen call while this lives.
class Injection {
public:
    Injection(const QString& folder, const QByteArray& call, int error, int shortWrites) {
        qputenv("FAILSHIM_UNDER", QFile::encodeName(folder));
        qputenv("FAILSHIM_CALL", call);
        qputenv("FAILSHIM_ERRNO", QByteArray::number(error));
        if (shortWrites > 0)
            qputenv("FAILSHIM_SHORT", QByteArray::number(shortWrites));
    }
    ~Injection() {
        for (const char* name :
             {"FAILSHIM_UNDER", "FAILSHIM_CALL", "FAILSHIM_ERRNO", "FAILSHIM_SHORT"})
            qunsetenv(name);
    }
    Injection(const Injection&) = delete;
    Injection& operator=(const Injection&) = delete;
};

} // namespace

class TestSaveFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!dlsym(RTLD_DEFAULT, "failshim_loaded"))
            QSKIP("needs tests/failshim preloaded (LD_PRELOAD), as ctest runs it");
    }
    void init() { PrepareLevelData(); }

    void injected_data() {
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("old");
        QTest::addColumn<int>("shortWrites");
        QTest::addColumn<QString>("reason"); // empty: saved
        QTest::addColumn<bool>("inPlace");   // the new file replaced the old one
        const QString unsynced = QStringLiteral("файл записан, но не сохранён на диске: ");
        QTest::newRow("write ENOSPC")
            << QByteArray("write") << ENOSPC << true << 0 << SystemReason(ENOSPC) << false;
        QTest::newRow("write EIO")
            << QByteArray("write") << EIO << true << 0 << SystemReason(EIO) << false;
        QTest::newRow("short writes, then ENOSPC")
            << QByteArray("write") << ENOSPC << true << 7 << SystemReason(ENOSPC) << false;
        QTest::newRow("data sync EIO")
            << QByteArray("fdatasync") << EIO << true << 0 << SystemReason(EIO) << false;
        QTest::newRow("data sync ENOSPC")
            << QByteArray("fdatasync") << ENOSPC << true << 0 << SystemReason(ENOSPC) << false;
        QTest::newRow("data sync EDQUOT")
            << QByteArray("fdatasync") << EDQUOT << true << 0 << SystemReason(EDQUOT) << false;
        QTest::newRow("data sync EIO, first save")
            << QByteArray("fdatasync") << EIO << false << 0 << SystemReason(EIO) << false;
        QTest::newRow("close EIO")
            << QByteArray("close") << EIO << true << 0 << SystemReason(EIO) << false;
        QTest::newRow("close EDQUOT")
            << QByteArray("close") << EDQUOT << true << 0 << SystemReason(EDQUOT) << false;
        // The temporary file's entry: a full directory that cannot grow.
        QTest::newRow("link ENOSPC")
            << QByteArray("create") << ENOSPC << true << 0 << SystemReason(ENOSPC) << false;
        QTest::newRow("link EMLINK")
            << QByteArray("create") << EMLINK << true << 0 << SystemReason(EMLINK) << false;
        QTest::newRow("rename ENOSPC")
            << QByteArray("rename") << ENOSPC << true << 0 << SystemReason(ENOSPC) << false;
        QTest::newRow("rename EIO, first save")
            << QByteArray("rename") << EIO << false << 0 << SystemReason(EIO) << false;
        QTest::newRow("directory sync EIO")
            << QByteArray("fsync") << EIO << true << 0 << unsynced + SystemReason(EIO) << true;
        QTest::newRow("directory sync EIO, first save")
            << QByteArray("fsync") << EIO << false << 0 << unsynced + SystemReason(EIO) << true;
        // A file system that cannot sync a directory: nothing more to do.
        QTest::newRow("directory sync EINVAL")
            << QByteArray("fsync") << EINVAL << true << 0 << QString() << true;
        QTest::newRow("short writes") << QByteArray() << 0 << true << 7 << QString() << true;
    }
    void injected() {
        QFETCH(QByteArray, call);
        QFETCH(int, error);
        QFETCH(bool, old);
        QFETCH(int, shortWrites);
        QFETCH(QString, reason);
        QFETCH(bool, inPlace);
        QTemporaryDir dir;
        const QString folder = QFileInfo(dir.path()).canonicalFilePath();
        const QString file = folder + QStringLiteral("/level.skd");
        if (old) {
            QFile existing(file);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write(OldContent);
        }

        QString message;
        bool durable = true;
        try {
            Injection injection(folder, call, error, shortWrites);
            SaveLevelFile(folder + QStringLiteral("/level"), 0);
        } catch (const SaveError& e) {
            message = e.message();
            durable = !dynamic_cast<const SyncError*>(&e);
        }
        if (reason.isEmpty())
            QCOMPARE(message, QString());
        else
            QCOMPARE(message, SaveFailure(file, reason));
        QCOMPARE(durable, !inPlace || reason.isEmpty());
        QCOMPARE(ReadFile(file), inPlace ? BuiltInRecord() : old ? OldContent : "<missing>");
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot),
                 inPlace || old ? QStringList{QStringLiteral("level.skd")} : QStringList());
    }
};

QTEST_GUILESS_MAIN(TestSaveFaults)
#include "tst_savefaults.moc"
