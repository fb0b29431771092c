// Writers killed at random points while they write: `skd split`, `skd
// replace -o` and the editor's safe writer. A kill may leave at most the one
// temporary file that is between its link and its rename (a whole set's
// where the file system has no unnamed files), and the next write to the
// folder removes it; a file is always either the old one or the new one; a
// split cut short between its renames is told by `skd check` of a part and
// by the next split into the folder, which completes it.
#include "TestFiles.h"

#include "LevelRecord.h"
#include "SafeFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <limits>
#include <thread>

namespace {

constexpr int Parts = 100;

// Level I of version V of a set, which check finds nothing wrong with:
// bonuses of code V, the first two parameters I and V.
QByteArray Record(int v, int i) {
    QByteArray record(416, '\0');
    record.replace(LevelRecordOffset::Bonuses, BonusBytes, QByteArray(BonusBytes, char(v)));
    record[LevelRecordOffset::Params] = char(i);
    record[LevelRecordOffset::Params + 1] = char(v);
    return record;
}

QByteArray Set(int v) {
    QByteArray set;
    for (int i = 0; i < Parts; ++i)
        set += Record(v, i);
    return set;
}

QStringList Temporaries(const QString& folder) {
    QStringList found;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot))
        if (IsTemporaryEntry(name.toUtf8()))
            found << name;
    return found;
}

QStringList Journals(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral(".skd-split-*")}, QDir::Files | QDir::Hidden);
}

struct Run {
    int status = -1; // -1: killed or did not end
    QByteArray out;
    QByteArray err;
};

class Writer {
public:
    Writer(QString folder, bool named) : folder_(std::move(folder)), named_(named) {}

    // Runs PROGRAM in the folder; killed after KILLAFTERUS microseconds
    // when that is not negative.
    Run Start(const QString& program, const QStringList& args, qint64 killAfterUs = -1) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        // A file system without unnamed files, as far as the writer sees.
        if (named_) {
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(FAILSHIM_PATH));
            env.insert(QStringLiteral("FAILSHIM_UNDER"), QDir(folder_).canonicalPath());
            env.insert(QStringLiteral("FAILSHIM_CALL"), QStringLiteral("tmpfile"));
            env.insert(QStringLiteral("FAILSHIM_ERRNO"), QString::number(EOPNOTSUPP));
        }
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(folder_);
        p.start(program, args);
        Run r;
        if (!p.waitForStarted(10000))
            return r;
        if (killAfterUs >= 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs));
            ::kill(pid_t(p.processId()), SIGKILL);
        }
        if (!p.waitForFinished(20000)) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        if (p.exitStatus() == QProcess::NormalExit)
            r.status = p.exitCode();
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

    // Microseconds a run takes, the shortest of a few.
    qint64 Time(const QString& program, const QStringList& args) const {
        qint64 best = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer timer;
            timer.start();
            Start(program, args);
            best = std::min(best, timer.nsecsElapsed() / 1000);
        }
        return best;
    }

private:
    QString folder_;
    bool named_;
};

// A delay between the writer's start, when it writes nothing yet, and its end.
qint64 KillPoint(qint64 started, qint64 whole) {
    const qint64 from = started * 3 / 4;
    const qint64 to = whole + whole / 10;
    return from +
           qint64(QRandomGenerator::global()->bounded(double(std::max<qint64>(to - from, 1))));
}

} // namespace

class TestKills : public QObject {
    Q_OBJECT
private slots:
    // A split whose renames stopped on the way, as a kill stops them: its
    // parts are a mix, which check of any part and the next split tell,
    // and which that split completes.
    void interruptedSplit() {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
        WriteFile(dir.filePath(QStringLiteral("set.skd")), Set(1));
        WriteFile(dir.filePath(QStringLiteral("other.skd")), Set(9).left(2 * 416));
        const Writer plain(dir.path(), false);
        QCOMPARE(plain.Start(SKD_PATH, {"split", "set.skd", "-o", "out"}).status, 0);
        WriteFile(dir.filePath(QStringLiteral("set.skd")), Set(2));
        {
            // The journal's rename and 24 parts' succeed, the 25th fails.
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(FAILSHIM_PATH));
            env.insert(QStringLiteral("FAILSHIM_UNDER"), QDir(out).canonicalPath());
            env.insert(QStringLiteral("FAILSHIM_CALL"), QStringLiteral("rename"));
            env.insert(QStringLiteral("FAILSHIM_ERRNO"), QString::number(EIO));
            env.insert(QStringLiteral("FAILSHIM_SKIP"), QStringLiteral("25"));
            p.setProcessEnvironment(env);
            p.setWorkingDirectory(dir.path());
            p.start(SKD_PATH, {"split", "set.skd", "-o", "out"});
            QVERIFY(p.waitForFinished(20000));
            QCOMPARE(p.exitCode(), 1);
        }
        for (int i = 0; i < Parts; ++i)
            QCOMPARE(ReadFile(out + QStringLiteral("/set-%1.skd").arg(i, 2, 10, QChar(u'0'))),
                     Record(i < 24 ? 2 : 1, i));
        const QByteArray told = "the split of set.skd into out was interrupted: parts 0\u2013"
                                "23 are new, 24\u201399 old";
        for (const char* part : {"out/set-00.skd", "out/set-57.skd"}) {
            const Run checked = plain.Start(SKD_PATH, {"check", part, "out/set-99.skd"});
            QCOMPARE(checked.out, QByteArray(part) + ": " + told + '\n');
            QCOMPARE(checked.status, 1);
        }
        // A file of another set is none of its parts.
        QCOMPARE(plain.Start(SKD_PATH, {"check", "set.skd"}).status, 0);

        const Run next = plain.Start(SKD_PATH, {"split", "other.skd", "-o", "out"});
        QCOMPARE(next.err, told + "; completed now\n");
        QCOMPARE(next.status, 0);
        for (int i = 0; i < Parts; ++i)
            QCOMPARE(ReadFile(out + QStringLiteral("/set-%1.skd").arg(i, 2, 10, QChar(u'0'))),
                     Record(2, i));
        QCOMPARE(ReadFile(out + QStringLiteral("/other-01.skd")), Record(9, 1));
        QCOMPARE(plain.Start(SKD_PATH, {"check", "out/set-00.skd"}).out, QByteArray());
        QCOMPARE(Journals(out), QStringList());
        QCOMPARE(Temporaries(out), QStringList());
    }

    void killed_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<bool>("named"); // no unnamed temporary files
        QTest::addColumn<int>("kills");
        QTest::newRow("skd split") << "split" << false << 16;
        QTest::newRow("skd split, named temporary files") << "split" << true << 8;
        QTest::newRow("skd replace -o") << "replace" << false << 14;
        QTest::newRow("the editor's safe writer") << "save" << false << 16;
        QTest::newRow("the editor's safe writer, named temporary files") << "save" << true << 10;
    }
    void killed() {
        QFETCH(QString, writer);
        QFETCH(bool, named);
        QFETCH(int, kills);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
        const Writer run(dir.path(), named);
        const bool split = writer == QLatin1String("split");

        QString program = QStringLiteral(SKD_PATH);
        QStringList args;
        QStringList idle{"--version"};
        if (split) {
            args = QStringList{"split", "set.skd", "-o", "out"};
        } else if (writer == QLatin1String("replace")) {
            idle = QStringList{"--version"};
        } else {
            program = QStringLiteral(KILLWRITER_PATH);
            idle = QStringList();
        }
        // Version V of the input; the file each version writes.
        const auto prepare = [&](int v) {
            WriteFile(dir.filePath(QStringLiteral("set.skd")), Set(v));
            if (writer == QLatin1String("save"))
                args = QStringList{"out/new.skd", QString::number(v)};
            else if (writer == QLatin1String("replace"))
                args = QStringList{"replace",          "set.skd", "--layer", "bonuses",
                                   QString::number(v), "200",     "-o",      "out/new.skd"};
        };
        const auto written = [&](int v) {
            if (writer == QLatin1String("save"))
                return QByteArray(100 * 416, char(v));
            QByteArray set = Set(v);
            if (writer == QLatin1String("replace")) {
                for (int i = 0; i < Parts; ++i)
                    set.replace(i * 416 + LevelRecordOffset::Bonuses, BonusBytes,
                                QByteArray(BonusBytes, char(200)));
            }
            return set;
        };
        prepare(3);
        QCOMPARE(run.Start(program, args).status, 0);
        const qint64 started = run.Time(program, idle);
        const qint64 whole = run.Time(program, args);

        int mixes = 0;
        int left = 0;
        QByteArray previous = written(3);
        for (int k = 0; k < kills; ++k) {
            // Versions 4 to 13, each with a code 1 for replace to change.
            const int v = 4 + k % 10;
            prepare(v);
            run.Start(program, args, KillPoint(started, whole));
            const QStringList temporaries = Temporaries(out);
            left += int(temporaries.size());
            if (!named)
                QVERIFY2(temporaries.size() <= 1, qPrintable(temporaries.join(u' ')));
            if (!split) {
                const QByteArray now = ReadFile(out + QStringLiteral("/new.skd"));
                QVERIFY2(now == previous || now == written(v), "a file cut short");
                previous = now;
                continue;
            }
            // Parts all of one version, or a mix that check tells.
            QSet<char> versions;
            for (int i = 0; i < Parts; ++i) {
                const QByteArray part =
                    ReadFile(out + QStringLiteral("/set-%1.skd").arg(i, 2, 10, QChar(u'0')));
                QVERIFY2(part.size() == 416 && part[LevelRecordOffset::Params] == char(i),
                         "a part cut short");
                versions.insert(part[LevelRecordOffset::Params + 1]);
            }
            if (versions.size() > 1) {
                ++mixes;
                const Run checked = run.Start(program, {"check", "out/set-42.skd"});
                QVERIFY2(checked.out.contains("the split of set.skd into out was interrupted: "),
                         checked.out.constData());
            }
        }
        // The next write completes what was cut short and removes what
        // the kills left.
        prepare(20);
        const Run last = run.Start(program, args);
        QCOMPARE(last.status, 0);
        QCOMPARE(Temporaries(out), QStringList());
        QCOMPARE(Journals(out), QStringList());
        if (split) {
            for (int i = 0; i < Parts; ++i)
                QCOMPARE(ReadFile(out + QStringLiteral("/set-%1.skd").arg(i, 2, 10, QChar(u'0'))),
                         Record(20, i));
        } else {
            QCOMPARE(ReadFile(out + QStringLiteral("/new.skd")), written(20));
        }
        qInfo("%d kills in %lld to %lld us: %d mixed splits, %d temporary files left until the "
              "next write",
              kills, started * 3 / 4, whole + whole / 10, mixes, left);
    }
};

QTEST_GUILESS_MAIN(TestKills)
#include "tst_kills.moc"
