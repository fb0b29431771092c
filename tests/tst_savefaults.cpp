// Saves whose system calls fail, one step at a time, through the failshim
// preloaded by the test's environment: each says why and leaves the old file
// as it was and no stray file; only a failed directory sync leaves the new
// file in place, and says so. Then the saves another user or program could
// turn against the user: planted links, a private file's new content, other
// names of the file, its attributes, another writer.
#include "BuiltInRecord.h"
#include "SharedRows.h"
#include "TestFiles.h"

#include "Errors.h"
#include "LevelFile.h"
#include "SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The saves under test write a level record, so finding these bytes in the file afterwards shows
// that the save did not replace it.
const QByteArray OldContent("what was there");

// The shim fails the chosen call while this lives, after SKIP of them
// succeeded; with a LOG it notes the mode of each file written.
class Injection {
public:
    // The settings travel as environment variables, so the object must exist before the save
    // starts. An empty CALL is for runs where no call is to fail, such as those that only log
    // modes or only shorten writes.
    Injection(const QString& folder, const QByteArray& call, int error, int shortWrites,
              int skip = 0, const QString& log = QString()) {
        qputenv("FAILSHIM_UNDER", QFile::encodeName(folder));
        qputenv("FAILSHIM_CALL", call);
        qputenv("FAILSHIM_ERRNO", QByteArray::number(error));
        // Optional settings are set only when asked for. An absent variable, not a zero, stands
        // for "off".
        if (shortWrites > 0)
            qputenv("FAILSHIM_SHORT", QByteArray::number(shortWrites));
        if (skip > 0)
            qputenv("FAILSHIM_SKIP", QByteArray::number(skip));
        if (!log.isEmpty())
            qputenv("FAILSHIM_LOG", QFile::encodeName(log));
    }
    // Clears all six names, the ones never set included, which does no harm. Two of these must not
    // overlap in time: the first to die would clear the settings of the other.
    ~Injection() {
        for (const char* name : {"FAILSHIM_UNDER", "FAILSHIM_CALL", "FAILSHIM_ERRNO",
                                 "FAILSHIM_SHORT", "FAILSHIM_SKIP", "FAILSHIM_LOG"})
            qunsetenv(name);
    }
    // A copy would clear the variables when it died, while the first object still counted on them.
    Injection(const Injection&) = delete;
    Injection& operator=(const Injection&) = delete;
};

// The system calls take the path in the file system's encoding. The returned array lives until the
// end of the full expression, so its constData() may be passed straight into a call but not kept.
QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// "MODE UID:GID" of the file PATH leads to, or of the link itself.
QString Owned(const QString& path, bool link = false) {
    // The word struct is needed because the function stat hides the type of the same name.
    struct stat info {};
    const int result =
        link ? ::lstat(Native(path).constData(), &info) : ::stat(Native(path).constData(), &info);
    // Any failure of the call ends here, not only an absent file.
    if (result != 0)
        return QStringLiteral("<missing>");
    // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits:
    // 0100640 becomes "640", a sticky shared folder "1777".
    return QStringLiteral("%1 %2:%3")
        .arg(QString::number(info.st_mode & 07777, 8))
        .arg(info.st_uid)
        .arg(info.st_gid);
}

// The mode a plain new file gets under the current umask: with a umask of 022, 0666 & ~022 is
// 0644, so "644".
QString NewFileMode() {
    // The umask can be read only by setting another one, so it is 0 for a moment and then put
    // back. A file created by another thread in between would get too wide a mode.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return QString::number(0666 & ~mask, 8);
}

// The mode is set by chmod after the write, so the umask has no part in it. A failed QCOMPARE here
// returns from this helper alone: the test is marked as failed but its body goes on.
void WriteOld(const QString& path, mode_t mode) {
    WriteFile(path, OldContent);
    QCOMPARE(::chmod(Native(path).constData(), mode), 0);
}

// A POSIX ACL as the kernel stores it: entries of tag, permissions, id.
QByteArray Acl(std::initializer_list<std::array<quint32, 3>> entries) {
    QByteArray acl;
    // Appends the lowest SIZE bytes of the value, least significant first: 0x10 in two bytes gives
    // 10 00. SIZE is at most 4 here, so the shift stays below the 32 bits of the value.
    auto put = [&](quint32 value, int size) {
        for (int i = 0; i < size; ++i)
            acl += char((value >> (8 * i)) & 0xff);
    };
    put(2, 4); // the format's version
    // Each entry takes 2 + 2 + 4 = 8 bytes after the 4-byte header, so the five-entry lists below
    // make 44 bytes. The kernel wants the entries in the order of these tags and a mask wherever a
    // user is named.
    for (const auto& [tag, permissions, id] : entries) {
        put(tag, 2);
        put(permissions, 2);
        put(id, 4);
    }
    return acl;
}
// Permissions in an entry are the usual bits: 4 to read, 2 to write, 1 to execute.
constexpr quint32 UserObject = 0x01, User = 0x02, GroupObject = 0x04, Mask = 0x10, Other = 0x20;
// Stands in the id field of entries that name no particular user or group.
constexpr quint32 NoId = 0xffffffff;

// The attribute's value, or "<none>".
QByteArray Attribute(const QString& path, const char* name) {
    QByteArray value(4096, '\0');
    const ssize_t n =
        ::getxattr(Native(path).constData(), name, value.data(), size_t(value.size()));
    return n < 0 ? QByteArray("<none>") : value.left(n);
}

// Runs the save and returns its complaint; an empty string means that it threw nothing. Only
// SaveError is caught, so an exception of another kind still fails the test.
QString SaveMessage(const std::function<void()>& save) {
    try {
        save();
    } catch (const SaveError& e) {
        return e.message();
    }
    return QString();
}

} // namespace

// A slot with a partner named _data runs once for each row of it. Each run makes its own temporary
// folder, so rows share no files, only the program's global level data and its memory of known
// files.
class TestSaveFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // RTLD_DEFAULT searches the libraries loaded into the process, the preloaded one included.
        // Without the shim no call would fail and most rows would report false errors; a skip in
        // initTestCase skips the whole class.
        if (!dlsym(RTLD_DEFAULT, "failshim_loaded"))
            QSKIP("needs tests/failshim preloaded (LD_PRELOAD), as ctest runs it");
    }
    // Qt Test calls this before each data row, not once per function. That matters because
    // otherWriter changes Bricks, while the other tests expect a save of level 0 to equal
    // BuiltInRecord().
    void init() { PrepareLevelData(); }

    void injected_data() {
        // The step to fail, by the shim's name for it. "tmpfile" is the making of an unnamed
        // temporary file, "create" that of a file's entry, and "link" the naming of an unnamed
        // one.
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<int>("error");
        // False means a first save: no level.skd exists beforehand and none may be left after a
        // failure.
        QTest::addColumn<bool>("old");
        QTest::addColumn<int>("shortWrites");
        QTest::addColumn<QString>("reason"); // empty: saved
        QTest::addColumn<bool>("inPlace");   // the new file replaced the old one
        // The words put before the reason when the new file is already in place but its directory
        // entry may not survive a crash.
        const QString unsynced = QStringLiteral("файл записан, но не сохранён на диске: ");
        QTest::newRow("write ENOSPC")
            << QByteArray("write") << ENOSPC << true << 0 << SystemReason(ENOSPC) << false;
        QTest::newRow("write EIO")
            << QByteArray("write") << EIO << true << 0 << SystemReason(EIO) << false;
        QTest::newRow("short writes, then ENOSPC")
            << QByteArray("write") << ENOSPC << true << 7 << SystemReason(ENOSPC) << false;
        // The data must be synced before the rename. An error found only afterwards would leave a
        // file of doubtful content where the old one was, yet these rows expect the old one
        // intact.
        QTest::newRow("data sync EIO")
            << QByteArray("fdatasync") << EIO << true << 0 << SystemReason(EIO) << false;
        QTest::newRow("data sync ENOSPC")
            << QByteArray("fdatasync") << ENOSPC << true << 0 << SystemReason(ENOSPC) << false;
        QTest::newRow("data sync EDQUOT")
            << QByteArray("fdatasync") << EDQUOT << true << 0 << SystemReason(EDQUOT) << false;
        QTest::newRow("data sync EIO, first save")
            << QByteArray("fdatasync") << EIO << false << 0 << SystemReason(EIO) << false;
        // Some file systems report a failed write only at close, as network ones and quotas may.
        // The result of close therefore has to be looked at before the old file is replaced.
        QTest::newRow("close EIO")
            << QByteArray("close") << EIO << true << 0 << SystemReason(EIO) << false;
        QTest::newRow("close EDQUOT")
            << QByteArray("close") << EDQUOT << true << 0 << SystemReason(EDQUOT) << false;
        // The temporary file's entry: a full directory that cannot grow.
        QTest::newRow("link ENOSPC")
            << QByteArray("create") << ENOSPC << true << 0 << SystemReason(ENOSPC) << false;
        QTest::newRow("link EMLINK")
            << QByteArray("create") << EMLINK << true << 0 << SystemReason(EMLINK) << false;
        // The unnamed temporary file's name, given right before the rename.
        QTest::newRow("unnamed link ENOSPC")
            << QByteArray("link") << ENOSPC << true << 0 << SystemReason(ENOSPC) << false;
        QTest::newRow("unnamed link EMLINK, first save")
            << QByteArray("link") << EMLINK << false << 0 << SystemReason(EMLINK) << false;
        // The same step as in the ENOSPC row, but a refused permission is a matter of the folder,
        // so the message names the folder as well as the reason.
        QTest::newRow("unnamed link EACCES")
            << QByteArray("link") << EACCES << true << 0
            << "папка «%1» не позволяет создать в ней файл: " + SystemReason(EACCES) << false;
        // A file system with no unnamed files: the temporary file has a name.
        QTest::newRow("no unnamed files")
            << QByteArray("tmpfile") << EOPNOTSUPP << true << 0 << QString() << true;
        QTest::newRow("no unnamed files, first save")
            << QByteArray("tmpfile") << EOPNOTSUPP << false << 0 << QString() << true;
        // Everything is written by now, and the temporary file is complete. It still has to go,
        // since the check of the folder allows only level.skd in it.
        QTest::newRow("rename ENOSPC")
            << QByteArray("rename") << ENOSPC << true << 0 << SystemReason(ENOSPC) << false;
        QTest::newRow("rename EIO, first save")
            << QByteArray("rename") << EIO << false << 0 << SystemReason(EIO) << false;
        // A folder that refuses is named: "%1" stands for it.
        QTest::newRow("create EACCES")
            << QByteArray("create") << EACCES << true << 0
            << "папка «%1» не позволяет создать в ней файл: " + SystemReason(EACCES) << false;
        QTest::newRow("create EROFS")
            << QByteArray("create") << EROFS << false << 0
            << "папка «%1» не позволяет создать в ней файл: " + SystemReason(EROFS) << false;
        // The wording differs from the create rows: here the folder let a file be made but not
        // replaced.
        QTest::newRow("rename EPERM")
            << QByteArray("rename") << EPERM << true << 0
            << "папка «%1» не позволяет заменить в ней файл: " + SystemReason(EPERM) << false;
        // The directory is synced after the rename, which cannot be taken back without risk, so
        // this is the one kind of failure that leaves the new content in place.
        QTest::newRow("directory sync EIO")
            << QByteArray("fsync") << EIO << true << 0 << unsynced + SystemReason(EIO) << true;
        QTest::newRow("directory sync EIO, first save")
            << QByteArray("fsync") << EIO << false << 0 << unsynced + SystemReason(EIO) << true;
        // A file system that cannot sync a directory: nothing more to do.
        QTest::newRow("directory sync EINVAL")
            << QByteArray("fsync") << EINVAL << true << 0 << QString() << true;
        // A write that takes fewer bytes than asked is no error: the save has to go on with the
        // rest until the whole record is out.
        QTest::newRow("short writes") << QByteArray() << 0 << true << 7 << QString() << true;
    }
    // Runs one save with one step failing, then checks four things: the message, the kind of
    // error, the file's content and what else lies in the folder.
    void injected() {
        QFETCH(QByteArray, call);
        QFETCH(int, error);
        QFETCH(bool, old);
        QFETCH(int, shortWrites);
        QFETCH(QString, reason);
        QFETCH(bool, inPlace);
        QTemporaryDir dir;
        // The temporary folder may be reached through a link. The resolved path is used so that
        // the folder given to the shim and the one expected in the messages are the same.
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
            // Lives only inside the try block. Unwinding destroys it before the handler runs, so
            // the reads and listings below work with no failure set.
            Injection injection(folder, call, error, shortWrites);
            // The name goes in without its extension; the save adds ".skd".
            SaveLevelFile(folder + QStringLiteral("/level"), 0);
        } catch (const SaveError& e) {
            message = e.message();
            // The cast of a pointer gives null for any other SaveError instead of throwing, so
            // durable turns false for a SyncError alone.
            durable = !dynamic_cast<const SyncError*>(&e);
        }
        if (reason.isEmpty())
            QCOMPARE(message, QString());
        else
            QCOMPARE(message,
                     SaveFailure(file, QString(reason).replace(QStringLiteral("%1"), folder)));
        // Only a file in place with a reason given is not durable. For "directory sync EIO" this
        // is !true || false, so false; for "rename EIO" it is !false, so true: a plain SaveError
        // is wanted there, not a SyncError.
        QCOMPARE(durable, !inPlace || reason.isEmpty());
        // The new record if it got into place, otherwise the old content, or no file at all after
        // a failed first save.
        QCOMPARE(ReadFile(file), inPlace ? BuiltInRecord() : old ? OldContent : "<missing>");
        // Hidden entries must be listed because the temporary files' names start with a dot.
        // QDir::System adds broken links and special files.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot),
                 inPlace || old ? QStringList{QStringLiteral("level.skd")} : QStringList());
    }

    // The temporary file has the old file's mode and owner at its first
    // write already, so that nobody the old file kept out reads the new
    // content on its way; a new file has the usual mode from the start.
    void firstWriteMode_data() {
        QTest::addColumn<int>("mode"); // -1: no old file
        QTest::addColumn<int>("owner");
        QTest::addColumn<QString>("written");
        // The effective ids, since those are what the kernel gives to a new file.
        const QString me = QStringLiteral("%1:%2").arg(::geteuid()).arg(::getegid());
        QTest::newRow("0600 file") << 0600 << -1 << "600 " + me;
        QTest::newRow("0640 file") << 0640 << -1 << "640 " + me;
        // The owner column serves as both user and group id. The expected text shows that the
        // temporary file is handed over before any content goes into it.
        QTest::newRow("another user's 0600 file") << 0600 << 65534 << "600 65534:65534";
        QTest::newRow("new file") << -1 << -1 << NewFileMode() + " " + me;
    }
    void firstWriteMode() {
        QFETCH(int, mode);
        QFETCH(int, owner);
        QFETCH(QString, written);
        QTemporaryDir dir;
        // The log has a folder of its own, so that it is neither under the folder the shim watches
        // nor an extra file beside the level.
        QTemporaryDir logs;
        const QString folder = QFileInfo(dir.path()).canonicalFilePath();
        const QString file = folder + QStringLiteral("/level.skd");
        const QString log = logs.filePath(QStringLiteral("modes"));
        if (mode >= 0)
            WriteOld(file, mode_t(mode));
        if (owner >= 0) {
            if (::geteuid() != 0)
                QSKIP("only root can give a file to another user");
            QCOMPARE(::chown(Native(file).constData(), uid_t(owner), gid_t(owner)), 0);
        }
        {
            // No call is chosen to fail; the shim is here only to log.
            Injection injection(folder, QByteArray(), 0, 0, 0, log);
            SaveLevelFile(folder + QStringLiteral("/level"), 0);
        }
        // Only the first line counts: the mode at the very first write. A file opened wide and
        // narrowed later would pass the check of the final mode below but fail this one.
        QCOMPARE(QString::fromLatin1(ReadFile(log)).section(u'\n', 0, 0), written);
        QCOMPARE(Owned(file), written);
        QCOMPARE(ReadFile(file), BuiltInRecord());
    }

    // A link in a world-writable sticky folder is followed only as the
    // kernel's rule would: for its owner or the folder's owner. Whoever
    // planted it cannot lead a save to a file elsewhere.
    void plantedLink_data() {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<int>("folderOwner");
        QTest::addColumn<int>("linkOwner");
        QTest::addColumn<QString>("way"); // the planted link itself, one's own link to it, or a
                                          // planted link to the folder on the way
        QTest::addColumn<bool>("refused");
        // A link is refused when three things hold together: the folder is sticky, it is
        // world-writable, and the link belongs neither to the saver nor to the folder's owner.
        // Here the saver and the folder's owner are 0 and the link's owner is 65534.
        QTest::newRow("another user's link, sticky shared folder")
            << 01777 << 0 << 65534 << "link" << true;
        // Looking at the first link alone would not do: mine.skd is the user's own and harmless,
        // but it leads on to the planted one.
        QTest::newRow("the same, reached through one's own link")
            << 01777 << 0 << 65534 << "own link" << true;
        QTest::newRow("another user's link to a folder on the way")
            << 01777 << 0 << 65534 << "folder link" << true;
        QTest::newRow("one's own link there") << 01777 << 0 << 0 << "link" << false;
        QTest::newRow("one's own link to a folder there")
            << 01777 << 0 << 0 << "folder link" << false;
        // The link's owner is the same 65534 as above, but so is the folder's owner, and that
        // lifts the refusal.
        QTest::newRow("the folder owner's link there")
            << 01777 << 65534 << 65534 << "link" << false;
        QTest::newRow("another user's link, folder not sticky")
            << 0777 << 0 << 65534 << "link" << false;
        // 01775 has the sticky bit but no write permission for others, so the rule does not apply.
        QTest::newRow("another user's link, sticky folder not world-writable")
            << 01775 << 0 << 65534 << "link" << false;
    }
    // Builds a shared folder with two links out of it, saves by one of three paths, and checks the
    // file behind the links as well as the links' surroundings.
    void plantedLink() {
        QFETCH(int, folderMode);
        QFETCH(int, folderOwner);
        QFETCH(int, linkOwner);
        QFETCH(QString, way);
        QFETCH(bool, refused);
        if (::geteuid() != 0)
            QSKIP("only root can give a link to another user; the rule is the same for all");
        QTemporaryDir dir;
        const QString base = QFileInfo(dir.path()).canonicalFilePath();
        // The layout: shared/levels.skd leads to private/private.skd, shared/place leads to
        // private, and mine.skd in the base folder leads to shared/levels.skd.
        const QString shared = base + QStringLiteral("/shared");
        const QString hidden = base + QStringLiteral("/private");
        const QString victim = hidden + QStringLiteral("/private.skd");
        const QString planted = shared + QStringLiteral("/levels.skd");
        const QString plantedFolder = shared + QStringLiteral("/place");
        const QString own = base + QStringLiteral("/mine.skd");
        QVERIFY(QDir().mkdir(shared) && QDir().mkdir(hidden));
        // The mode is set separately because mkdir goes through the umask.
        QCOMPARE(::chmod(Native(shared).constData(), mode_t(folderMode)), 0);
        QCOMPARE(::chown(Native(shared).constData(), uid_t(folderOwner), gid_t(folderOwner)), 0);
        WriteOld(victim, 0600);
        // QFile::link takes the target first and the new link's name second.
        QVERIFY(QFile::link(victim, planted) && QFile::link(hidden, plantedFolder));
        // lchown changes the link itself. A plain chown would follow it and give away the victim,
        // whose owner is checked below.
        for (const QString& link : {planted, plantedFolder})
            QCOMPARE(::lchown(Native(link).constData(), uid_t(linkOwner), gid_t(linkOwner)), 0);
        QVERIFY(QFile::link(planted, own));

        // For "folder link" the link is a middle part of the path and the last part is a real
        // file, so a check of the last part alone would miss it.
        const QString name = way == QLatin1String("own link")      ? own
                             : way == QLatin1String("folder link") ? plantedFolder + "/private.skd"
                                                                   : planted;
        const QString message = SaveMessage([&] { SaveLevelFile(name.chopped(4), 0); });
        // Two names are in the message: the file the user asked to save, and the link that is to
        // blame. They differ for "own link" and "folder link".
        QCOMPARE(message, refused ? SaveFailure(name, QStringLiteral("«%1» — символическая ссылка "
                                                                     "чужого пользователя в общей "
                                                                     "папке с битом sticky, по ней "
                                                                     "запись запрещена")
                                                          .arg(way == QLatin1String("folder link")
                                                                   ? plantedFolder
                                                                   : planted))
                                  : QString());
        // Where the link is followed, the new content lands in the file it leads to.
        QCOMPARE(ReadFile(victim), refused ? OldContent : BuiltInRecord());
        QCOMPARE(Owned(victim), QStringLiteral("600 0:0"));
        // The link must still be a link. A rename onto the given name, not the resolved one, would
        // put a plain file here and leave the victim stale.
        QCOMPARE(QFile::symLinkTarget(planted), victim);
        // The victim's own folder is looked at too, for a temporary file left beside the real
        // target.
        QCOMPARE(QDir(hidden).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("private.skd")});
        QCOMPARE(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("levels.skd"), QStringLiteral("place")}));
    }

    // A file with another name is not parted from it unasked; asked, the
    // name saved gets the new content and the other keeps the old.
    void hardLinks() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("level.skd"));
        const QString twin = dir.filePath(QStringLiteral("twin.skd"));
        WriteOld(file, 0640);
        // Both names now belong to one inode with a link count of 2, the number shown in the
        // message.
        QCOMPARE(::link(Native(file).constData(), Native(twin).constData()), 0);
        const QString base = file.chopped(4);

        QCOMPARE(SaveMessage([&] { SaveLevelFile(base, 0); }),
                 SaveFailure(file, QStringLiteral("у файла есть другие имена (жёстких ссылок: 2), "
                                                  "сохранение оставило бы им старое содержимое")));
        QCOMPARE(ReadFile(file), OldContent);
        QCOMPARE(ReadFile(twin), OldContent);

        SaveAnswers answers;
        // The save puts a new inode under level.skd by a rename, so twin.skd keeps the former
        // inode and its content.
        answers.breakLinks = true;
        QCOMPARE(SaveMessage([&] { SaveLevelFile(base, 0, answers); }), QString());
        QCOMPARE(ReadFile(file), BuiltInRecord());
        QCOMPARE(ReadFile(twin), OldContent);
        // The new inode must carry over the mode and owner, which the twin still shows.
        QCOMPARE(Owned(file), Owned(twin));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("level.skd"), QStringLiteral("twin.skd")}));
    }

    // Extended attributes and the ACL stay with the file; an ACL that the
    // folder would give a new file does not come to a file that had none.
    void attributes_data() {
        QTest::addColumn<QByteArray>("attribute");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("folderDefault");
        QTest::newRow("user attribute") << QByteArray("user.note") << QByteArray("kept") << false;
        // Owner rw, user 65534 r, group r, mask r, others nothing. Setting it also changes the
        // file's mode from 0644 to 0640, because the group bits then show the mask.
        QTest::newRow("ACL") << QByteArray("system.posix_acl_access")
                             << Acl({{UserObject, 6, NoId},
                                     {User, 4, 65534},
                                     {GroupObject, 4, NoId},
                                     {Mask, 4, NoId},
                                     {Other, 0, NoId}})
                             << false;
        QTest::newRow("no ACL in a folder with a default one")
            << QByteArray("system.posix_acl_access") << QByteArray() << true;
    }
    void attributes() {
        QFETCH(QByteArray, attribute);
        QFETCH(QByteArray, value);
        QFETCH(bool, folderDefault);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("level.skd"));
        WriteOld(file, 0644);
        if (!value.isEmpty() && ::setxattr(Native(file).constData(), attribute.constData(),
                                           value.constData(), size_t(value.size()), 0) != 0)
            QSKIP(qPrintable(QStringLiteral("this file system keeps no %1: %2")
                                 .arg(QString::fromLatin1(attribute), SystemReason(errno))));
        // Set after the file was written, so the file has no ACL. A temporary file made in the
        // folder from now on inherits one, which the save must take off again.
        if (folderDefault) {
            const QByteArray acl = Acl({{UserObject, 7, NoId},
                                        {User, 6, 65534},
                                        {GroupObject, 5, NoId},
                                        {Mask, 7, NoId},
                                        {Other, 5, NoId}});
            if (::setxattr(Native(dir.path()).constData(), "system.posix_acl_default",
                           acl.constData(), size_t(acl.size()), 0) != 0)
                QSKIP(qPrintable("this file system keeps no default ACL: " + SystemReason(errno)));
        }
        // Both are read after setup, since setting an ACL changes the mode as well.
        const QByteArray before = Attribute(file, attribute.constData());
        const QString mode = Owned(file);

        QCOMPARE(SaveMessage([&] { SaveLevelFile(file.chopped(4), 0); }), QString());
        QCOMPARE(ReadFile(file), BuiltInRecord());
        QCOMPARE(Attribute(file, attribute.constData()), before);
        QCOMPARE(Owned(file), mode);
    }

    // Another program's change since the file was last written is not
    // overwritten unasked: the save is refused, the file left as that
    // program wrote it. A file that is gone has nothing to lose.
    void otherWriter_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("refused");
        QTest::newRow("rewritten in place") << "in place" << true;
        QTest::newRow("rewritten in place, times set back") << "times kept" << true;
        QTest::newRow("rewritten where times are coarse") << "coarse times" << true;
        // The times say the file changed but its content is what this program wrote, so nothing
        // would be lost and the save goes ahead.
        QTest::newRow("rewritten alike where times are coarse") << "same bytes" << false;
        QTest::newRow("replaced by a rename") << "rename" << true;
        QTest::newRow("grown") << "grown" << true;
        QTest::newRow("removed") << "removed" << false;
        QTest::newRow("untouched") << "" << false;
    }
    void otherWriter() {
        QFETCH(QString, change);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("level.skd"));
        const QString base = file.chopped(4);
        // This first save makes the file known to the program; the later one compares the file
        // with what was remembered here.
        SaveLevelFile(base, 0);
        // 6 letters and 410 exclamation marks make 416 bytes, the size of a one-level record, so
        // the size alone gives nothing away.
        const QByteArray theirs = QByteArray("theirs").leftJustified(416, '!');
        struct stat before {};
        QCOMPARE(::stat(Native(file).constData(), &before), 0);
        if (change == QLatin1String("times kept") || change == QLatin1String("coarse times") ||
            change == QLatin1String("same bytes")) {
            // Inode, size and modification time as they were: only the
            // change time moves, which nobody can set.
            QFile f(file);
            // ReadWrite does not truncate and keeps the inode; the 416 bytes are written over the
            // old ones.
            QVERIFY(f.open(QIODevice::ReadWrite));
            QCOMPARE(
                f.write(change == QLatin1String("same bytes") ? LevelRecordBytes(0, 1) : theirs),
                qint64(416));
            f.close();
            // Both times are put back to the nanosecond. The call itself still moves the change
            // time, and that is what "times kept" relies on.
            const timespec times[2] = {before.st_atim, before.st_mtim};
            QCOMPARE(::utimensat(AT_FDCWD, Native(file).constData(), times, 0), 0);
            struct stat after {};
            QCOMPARE(::stat(Native(file).constData(), &after), 0);
            // Checks the setup: if the inode or the time had moved, the row would pass for another
            // reason.
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
            // Where the file system's times are too coarse to move, the
            // bytes alone tell.
            if (change != QLatin1String("times kept")) {
                // The remembered change time is moved to the present one, so that the whole
                // identity matches as if the clock had not ticked between the two writes. Only a
                // comparison of content can then find the change.
                std::optional<KnownFile> known = DefaultKnownFiles().At(file);
                QVERIFY(known);
                // The cast comes first so that the product is taken in 64 bits: 2 s and 5 ns give
                // 2000000005.
                known->identity.changedNs =
                    qint64(after.st_ctim.tv_sec) * 1000000000 + after.st_ctim.tv_nsec;
                DefaultKnownFiles().Remember(file, known->identity, known->firstSlot, known->count);
            }
        } else if (change == QLatin1String("in place")) {
            // The same size; its time tells it, whatever the clock's steps.
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QCOMPARE(f.write(theirs), qint64(416));
            f.close();
            // A time far from the first save's, so the difference shows even if both writes fell
            // within one clock step.
            const timeval later[2] = {{2000000000, 0}, {2000000000, 0}};
            QCOMPARE(::utimes(Native(file).constData(), later), 0);
        } else if (change == QLatin1String("rename")) {
            // The new file has the same size but another inode.
            WriteFile(base + QStringLiteral(".new"), theirs);
            QVERIFY(::rename(Native(base + QStringLiteral(".new")).constData(),
                             Native(file).constData()) == 0);
        } else if (change == QLatin1String("grown")) {
            // Appending makes 832 bytes out of 416 on the same inode.
            QFile f(file);
            QVERIFY(f.open(QIODevice::Append));
            f.write(theirs);
        } else if (change == QLatin1String("removed")) {
            QVERIFY(QFile::remove(file));
        }
        const QByteArray left = ReadFile(file);
        // Done after the other writer's step, so that "same bytes" wrote the record of the first
        // save. The save below has new content to put in place.
        Bricks[0][0] = 6;
        QCOMPARE(SaveMessage([&] { SaveLevelFile(base, 0); }),
                 refused ? SaveFailure(file, QStringLiteral("файл изменён другой программой"))
                         : QString());
        // LevelRecordBytes is called again, so it gives the record with the changed brick.
        QCOMPARE(ReadFile(file), refused ? left : LevelRecordBytes(0, 1));

        // Told to, the save replaces it.
        SaveAnswers answers;
        // For the rows that were not refused this is just one more save, with nothing to override.
        answers.replaceChanged = true;
        QCOMPARE(SaveMessage([&] { SaveLevelFile(base, 0, answers); }), QString());
        QCOMPARE(ReadFile(file), LevelRecordBytes(0, 1));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("level.skd")});
    }

    // What a killed writer left goes with the next write to the folder: its
    // temporary files by their exact pattern, owned by the user, that no
    // writer holds locked; nothing else. With unnamed files or without.
    void staleTemporaries_data() {
        QTest::addColumn<bool>("unnamed");
        QTest::newRow("unnamed temporary files") << true;
        QTest::newRow("named temporary files") << false;
    }
    // Fills the folder with one true leftover and several near misses, saves twice, and compares
    // the names that remain.
    void staleTemporaries() {
        QFETCH(bool, unnamed);
        QTemporaryDir dir;
        const QString folder = QFileInfo(dir.path()).canonicalFilePath();
        const auto at = [&](const char* name) { return folder + u'/' + QLatin1String(name); };
        // The pattern is ".skd-tmp-" and exactly ten letters or digits. "Left0ver12" fits; "short"
        // has 5, "Longer00000" has 11, and "Under_line" has ten characters but one is an
        // underscore.
        WriteFile(at(".skd-tmp-Left0ver12"), "killed");
        WriteFile(at(".skd-tmp-InUse00000"), "being written");
        WriteFile(at(".skd-tmp-short"), "not the pattern");
        WriteFile(at(".skd-tmp-Longer00000"), "not the pattern");
        WriteFile(at(".skd-tmp-Under_line"), "not the pattern");
        WriteFile(at("twin"), "linked");
        // This name fits the pattern, but the file has a second name. The link below and the
        // folder after it fit too and are kept for not being plain files.
        QCOMPARE(
            ::link(Native(at("twin")).constData(), Native(at(".skd-tmp-Linked0000")).constData()),
            0);
        QCOMPARE(::symlink("twin", Native(at(".skd-tmp-SymLink000")).constData()), 0);
        QVERIFY(QDir(folder).mkdir(QStringLiteral(".skd-tmp-Folder0000")));
        // Another editor that is writing this one right now.
        const int inUse = ::open(Native(at(".skd-tmp-InUse00000")).constData(), O_RDONLY);
        QVERIFY(inUse >= 0);
        // A flock lock belongs to the open file description, so it keeps out another open of the
        // file even in the same process. The test can thus play the other editor itself.
        QCOMPARE(::flock(inUse, LOCK_EX), 0);
        // Listed in the order of the sort below, capitals before small letters. Only
        // ".skd-tmp-Left0ver12" is absent.
        const QStringList kept{".skd-tmp-Folder0000",  ".skd-tmp-InUse00000", ".skd-tmp-Linked0000",
                               ".skd-tmp-Longer00000", ".skd-tmp-SymLink000", ".skd-tmp-Under_line",
                               ".skd-tmp-short",       "level.skd",           "twin"};
        {
            // The error number has no effect in the row with an empty call. In the other one it
            // forces the way with named temporary files.
            Injection injection(folder, unnamed ? QByteArray() : QByteArray("tmpfile"), EOPNOTSUPP,
                                0);
            QCOMPARE(SaveMessage([&] { SaveLevelFile(at("level"), 0); }), QString());
        }
        ::close(inUse);
        QCOMPARE(ReadFile(at("level.skd")), BuiltInRecord());
        const auto entries = [&] {
            QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
            // QDir sorts without regard to case by default, so the names are sorted again to match
            // the list above.
            names.sort();
            return names;
        };
        QCOMPARE(entries(), kept);

        // Unlocked now: the next write takes it.
        QCOMPARE(SaveMessage([&] { SaveLevelFile(at("level"), 0); }), QString());
        // The lock went with its descriptor, so the file is now an ordinary leftover.
        QVERIFY(!entries().contains(QStringLiteral(".skd-tmp-InUse00000")));
    }

    // Several files, as a set's parts: a failure on the way leaves every
    // target as it was, the old one and the two new ones alike.
    void severalFiles_data() {
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<int>("error");
        // How many such calls succeed first: with 1 the second fails, with 2 the third.
        QTest::addColumn<int>("skip");
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("second write ENOSPC") << QByteArray("write") << ENOSPC << 1 << false;
        QTest::newRow("last data sync EIO") << QByteArray("fdatasync") << EIO << 2 << false;
        // a.skd is already in place when this fails and had no old version, so it has to be
        // removed again.
        QTest::newRow("second rename EIO") << QByteArray("rename") << EIO << 1 << false;
        // a.skd and b.skd are both in place by now and must go, while c.skd, whose rename failed,
        // must still have its old content.
        QTest::newRow("last rename EIO") << QByteArray("rename") << EIO << 2 << false;
        QTest::newRow("none fails") << QByteArray() << 0 << 0 << true;
    }
    void severalFiles() {
        QFETCH(QByteArray, call);
        QFETCH(int, error);
        QFETCH(int, skip);
        QFETCH(bool, inPlace);
        QTemporaryDir dir;
        const QString folder = QFileInfo(dir.path()).canonicalFilePath();
        const QStringList names{QStringLiteral("a.skd"), QStringLiteral("b.skd"),
                                QStringLiteral("c.skd")};
        // Only the last of the three targets exists beforehand, so undoing the first two means
        // deleting them.
        WriteFile(folder + QStringLiteral("/c.skd"), OldContent);
        std::vector<FileToWrite> files;
        for (int i = 0; i < names.size(); ++i) {
            const QString path = folder + u'/' + names[i];
            // The path goes in twice: in the file system's encoding for the calls and as text.
            files.push_back({Native(path), path, LevelRecordBytes(i, 1)});
        }
        // Taken after c.skd is written, so it is the state that a failed save has to bring back.
        const QStringList before = FolderListing(folder);
        QString message;
        {
            Injection injection(folder, call, error, 0, skip);
            message = SaveMessage([&] { WriteFilesSafely(files, false); });
        }
        if (inPlace) {
            QCOMPARE(message, QString());
            for (int i = 0; i < names.size(); ++i)
                QCOMPARE(ReadFile(folder + u'/' + names[i]), LevelRecordBytes(i, 1));
        } else {
            // The message must name a path in this folder, but which of the three files it blames
            // is left open.
            QVERIFY2(message.startsWith(QStringLiteral("Не удалось сохранить файл «") + folder),
                     qPrintable(message));
            QVERIFY2(message.endsWith(SystemReason(error)), qPrintable(message));
            QCOMPARE(FolderListing(folder), before);
        }
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The .moc file is included
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSaveFaults)
#include "tst_savefaults.moc"
