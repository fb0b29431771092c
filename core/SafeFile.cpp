#include "SafeFile.h"

#include "Errors.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace {

QString Reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A file descriptor, closed with this.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Reset(); }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            Reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void Reset() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

// Qt would write a lone surrogate, which UTF-8 has no form for, as another
// character: the file would land under a name other than the one shown.
void CheckKeepable(const QString& fileName) {
    for (qsizetype i = 0; i < fileName.size(); ++i) {
        const QChar c = fileName[i];
        if (c.isHighSurrogate() && i + 1 < fileName.size() && fileName[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            throw SaveError(fileName, SaveError::UnkeepableCharacter(c.unicode()));
    }
}

// The system reads a name only up to a null character: the file would land
// under a shorter name, reported as saved. Other control characters make
// names nobody can type again, most often from a pasted line end.
void CheckName(const QByteArray& nativePath, const QString& name) {
    for (const char ch : nativePath) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0)
            throw SaveError(name, SaveError::NullCharacter());
        if (c < 0x20 || c == 0x7f)
            throw SaveError(name, SaveError::ControlCharacter(QChar(char16_t(c))));
    }
    if (nativePath.isEmpty())
        throw SaveError(name, Reason(ENOENT));
}

QByteArray DirectoryOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QByteArray EntryOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

// PATH, relative to the folder DIRECTORY, as one path for messages.
QByteArray Joined(const QByteArray& directory, const QByteArray& path) {
    if (path.startsWith('/') || directory == ".")
        return path;
    if (path == ".")
        return directory;
    return directory.endsWith('/') ? directory + path : directory + '/' + path;
}

QString FolderName(const QByteArray& directory) {
    if (directory == ".") {
        char current[PATH_MAX];
        if (::getcwd(current, sizeof current))
            return ShownFileName(QByteArray(current));
    }
    return ShownFileName(directory);
}

// The kernel's own rule for links in world-writable sticky folders such as
// /tmp: a link there is followed only for its owner or the folder's owner,
// so that no other user can lead a save to a file of their choosing.
bool MayFollow(const struct stat& folder, const struct stat& link) {
    if (link.st_uid == ::geteuid())
        return true;
    if ((folder.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH))
        return true;
    return folder.st_uid == link.st_uid;
}

// Where a save lands: an entry of a folder that is held open, so that the
// links on the way are followed once and nobody can change where they led.
struct Target {
    Descriptor folder;
    QByteArray directory; // the folder's path, for messages
    QByteArray entry;
    bool exists = false;
    struct stat info {};
};

// What the link ENTRY of FOLDER leads to, where the rule lets it be followed;
// SHOWN names the link in messages. HOPS counts the links followed on the
// whole way, against a loop.
QByteArray FollowLink(int folder, const QByteArray& entry, const struct stat& link,
                      const QByteArray& shown, const QString& name, int& hops) {
    if (++hops > 40)
        throw SaveError(name, Reason(ELOOP));
    struct stat folderInfo {};
    if (::fstat(folder, &folderInfo) != 0)
        throw SaveError(name, Reason(errno));
    if (!MayFollow(folderInfo, link))
        throw SaveError(name, SaveError::ForeignLink(ShownFileName(shown)));
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlinkat(folder, entry.constData(), target.data(), PATH_MAX);
    if (n < 0)
        throw SaveError(name, Reason(errno));
    target.truncate(n);
    return target;
}

// The folder PATH names, relative to the folder AT unless absolute, opened
// one name at a time, so that every link on the way, not only the last, is
// followed as the rule allows, whatever the system's own setting. Opened
// only as a place (O_PATH): searching a folder needs no right to read it.
Descriptor OpenFolder(int at, const QByteArray& path, const QString& name, int& hops) {
    const auto openFrom = [&](int from, const char* entry) {
        Descriptor fd(::openat(from, entry, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (fd.get() < 0)
            throw SaveError(name, Reason(errno));
        return fd;
    };
    Descriptor folder = openFrom(at, path.startsWith('/') ? "/" : ".");
    QByteArray walked = path.startsWith('/') ? QByteArrayLiteral("/") : QByteArray();
    QByteArrayList left = path.split('/');
    while (!left.isEmpty()) {
        const QByteArray part = left.takeFirst();
        if (part.isEmpty() || part == ".")
            continue;
        const QByteArray shown =
            walked.isEmpty() || walked.endsWith('/') ? walked + part : walked + '/' + part;
        struct stat info {};
        if (::fstatat(folder.get(), part.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            throw SaveError(name, Reason(errno));
        if (S_ISLNK(info.st_mode)) {
            const QByteArray target = FollowLink(folder.get(), part, info, shown, name, hops);
            if (target.startsWith('/')) {
                folder = openFrom(AT_FDCWD, "/");
                walked = QByteArrayLiteral("/");
            }
            left = target.split('/') + left;
            continue;
        }
        if (!S_ISDIR(info.st_mode))
            throw SaveError(name, Reason(ENOTDIR));
        folder = openFrom(folder.get(), part.constData());
        walked = shown;
    }
    return folder;
}

// The file a save replaces: symbolic links are followed, so that the file
// they lead to is the one written, even when it does not exist yet.
Target Resolve(const QByteArray& given, const QString& name) {
    int hops = 0;
    Target target;
    target.directory = DirectoryOf(given);
    target.folder = OpenFolder(AT_FDCWD, target.directory, name, hops);
    target.entry = EntryOf(given);
    for (;;) {
        if (target.entry.isEmpty() || target.entry == "." || target.entry == "..")
            throw SaveError(name, SaveError::NotRegular(name));
        if (::fstatat(target.folder.get(), target.entry.constData(), &target.info,
                      AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                throw SaveError(name, Reason(errno));
            target.exists = false;
            return target;
        }
        if (!S_ISLNK(target.info.st_mode)) {
            target.exists = true;
            return target;
        }
        const QByteArray link = FollowLink(target.folder.get(), target.entry, target.info,
                                           Joined(target.directory, target.entry), name, hops);
        const QByteArray linkDirectory = DirectoryOf(link);
        Descriptor next = OpenFolder(target.folder.get(), linkDirectory, name, hops);
        target.directory = Joined(target.directory, linkDirectory);
        target.folder = std::move(next);
        target.entry = EntryOf(link);
    }
}

// Names of extended attributes the system sets by its own rules (security
// labels) or that only an administrator may set; the others belong to the
// file and are kept.
bool IsSystemManaged(const char* attribute) {
    return std::strncmp(attribute, "security.", 9) == 0 ||
           std::strncmp(attribute, "trusted.", 8) == 0;
}

// The extended attributes of an open file, or of the file behind a path.
class Attributes {
public:
    Attributes(int fd, QByteArray path) : fd_(fd), path_(std::move(path)) {}

    // False when the file system has none.
    bool List(QByteArrayList& names, int& error) const {
        QByteArray buffer;
        for (;;) {
            const ssize_t size = fd_ >= 0 ? ::flistxattr(fd_, nullptr, 0)
                                          : ::listxattr(path_.constData(), nullptr, 0);
            if (size < 0)
                return Failed(error);
            buffer.resize(size);
            const ssize_t got = fd_ >= 0
                                    ? ::flistxattr(fd_, buffer.data(), size_t(size))
                                    : ::listxattr(path_.constData(), buffer.data(), size_t(size));
            if (got >= 0) {
                buffer.truncate(got);
                break;
            }
            if (errno != ERANGE)
                return Failed(error);
        }
        names = buffer.split('\0');
        names.removeAll(QByteArray());
        return true;
    }

    // False when the attribute is gone.
    bool Get(const QByteArray& attribute, QByteArray& value, int& error) const {
        for (;;) {
            const ssize_t size =
                fd_ >= 0 ? ::fgetxattr(fd_, attribute.constData(), nullptr, 0)
                         : ::getxattr(path_.constData(), attribute.constData(), nullptr, 0);
            if (size < 0)
                return Failed(error);
            value.resize(size);
            const ssize_t got =
                fd_ >= 0 ? ::fgetxattr(fd_, attribute.constData(), value.data(), size_t(size))
                         : ::getxattr(path_.constData(), attribute.constData(), value.data(),
                                      size_t(size));
            if (got >= 0) {
                value.truncate(got);
                return true;
            }
            if (errno != ERANGE)
                return Failed(error);
        }
    }

private:
    static bool Failed(int& error) {
        error = errno;
        return false;
    }

    int fd_;
    QByteArray path_;
};

// The temporary files' names: a prefix and random letters and digits, short
// so that any name that can be saved once can be saved again.
constexpr char TemporaryPrefix[] = ".skd-tmp-";
constexpr int TemporaryLetters = 10;

QByteArray NewTemporaryEntry() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray entry = TemporaryPrefix;
    for (int i = 0; i < TemporaryLetters; ++i)
        entry += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return entry;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A temporary file left in FOLDER by a writer that was killed: one of ours
// by name and owner, which no writer holds locked. A writer locks its file
// before anyone can see its name and until its name is gone, so a lock that
// can be taken here belongs to nobody; the entry is checked again under the
// lock, since a writer may just have made it.
void RemoveIfStale(int folder, const char* entry) {
    struct stat seen {};
    if (::fstatat(folder, entry, &seen, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(seen.st_mode) ||
        seen.st_uid != ::geteuid() || seen.st_nlink != 1)
        return;
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    Descriptor file(::openat(folder, entry, O_RDONLY | flags));
    if (file.get() < 0 && errno == EACCES)
        file = Descriptor(::openat(folder, entry, O_WRONLY | flags));
    struct stat opened {};
    if (file.get() < 0 || ::fstat(file.get(), &opened) != 0 || !SameFile(opened, seen) ||
        ::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
        return;
    struct stat now {};
    if (::fstatat(folder, entry, &now, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(now, opened))
        ::unlinkat(folder, entry, 0);
}

// Only a folder that may be listed is cleaned; writing needs no more than
// to search it.
void RemoveStaleTemporaries(int folder) {
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return;
    DIR* entries = ::fdopendir(listed);
    if (!entries) {
        ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        if (IsTemporaryEntry(QByteArray(entry->d_name)))
            RemoveIfStale(::dirfd(entries), entry->d_name);
    }
    ::closedir(entries);
}

// A temporary entry of a folder, removed with this unless it was renamed.
class TemporaryEntry {
public:
    explicit TemporaryEntry(const Descriptor& folder) : folder_(folder) {}
    ~TemporaryEntry() {
        if (!entry_.isEmpty())
            ::unlinkat(folder_.get(), entry_.constData(), 0);
    }
    TemporaryEntry(const TemporaryEntry&) = delete;
    TemporaryEntry& operator=(const TemporaryEntry&) = delete;

    const QByteArray& entry() const { return entry_; }
    void Take(const QByteArray& entry) { entry_ = entry; }
    void Release() { entry_.clear(); }

private:
    const Descriptor& folder_;
    QByteArray entry_;
};

bool NoAttributes(int error) {
    return error == ENOTSUP || error == EOPNOTSUPP;
}

// The data of a save, written and synced beside its target, which it then
// replaces. Removed unless it did.
class PreparedFile {
public:
    // CLEAN: first remove what killed writers left in the target's folder.
    PreparedFile(const QByteArray& nativePath, const QString& name, const QByteArray& data,
                 const SaveOptions& options, bool clean = true)
        : name_(name), target_(Resolve(nativePath, name)), expected_(options.expected) {
        Descriptor old;
        if (target_.exists) {
            // Whoever runs the editor, root too: a rename would replace these.
            if (!S_ISREG(target_.info.st_mode))
                throw SaveError(name_, SaveError::NotRegular(name_));
            if (!(target_.info.st_mode & S_IWUSR))
                throw SaveError(name_, SaveError::ReadOnly());
            if (::faccessat(target_.folder.get(), target_.entry.constData(), W_OK, 0) != 0)
                Fail(errno);
            if (options.refuseExisting)
                throw ExistingFileError(name_, qint64(target_.info.st_size));
            CheckUnchanged();
            if (target_.info.st_nlink > 1 && !options.breakLinks)
                throw LinkedFileError(name_, quint64(target_.info.st_nlink));
            old = OpenOld();
        }
        if (clean)
            RemoveStaleTemporaries(target_.folder.get());
        // Private until it has the old file's owner, attributes and mode; a
        // new file takes the umask and the folder's default ACL, as any does.
        const mode_t mode = target_.exists ? 0600 : 0666;
        Descriptor file = CreateUnnamed(mode);
        if (file.get() >= 0)
            Fill(file.get(), old.get(), data);
        else {
            file = CreateNamed(mode);
            Fill(file.get(), old.get(), data);
        }
        // Kept open, and so locked, until its name is gone; closed here once
        // all the same, since a network file system may report a failed
        // write only at a close.
        written_ = Descriptor(::fcntl(file.get(), F_DUPFD_CLOEXEC, 0));
        if (written_.get() < 0)
            Fail(errno);
        if (::close(file.release()) != 0)
            Fail(errno);
        digest_ = ContentDigest(data);
    }

    PreparedFile(const PreparedFile&) = delete;
    PreparedFile& operator=(const PreparedFile&) = delete;

    // An unnamed file gets its name only now, so that a writer killed while
    // it prepares its files leaves none behind.
    void Replace() {
        CheckUnchanged();
        if (temporary_.entry().isEmpty())
            LinkUnnamed(written_.get());
        if (::renameat(target_.folder.get(), temporary_.entry().constData(), target_.folder.get(),
                       target_.entry.constData()) != 0)
            FailInFolder(errno, false);
        temporary_.Release();
        replaced_ = true;
        // After the rename, which sets the change time.
        struct stat written {};
        if (::fstat(written_.get(), &written) != 0)
            Fail(errno);
        identity_ = IdentityOf(written);
        identity_.digest = digest_;
    }

    // The new entry reaches the disk only with its directory.
    void SyncFolder() const {
        const Descriptor folder(
            ::openat(target_.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.get() < 0)
            throw SyncError(name_, Reason(errno));
        // EINVAL: a file system that has no directory sync; nothing more to do.
        if (::fsync(folder.get()) != 0 && errno != EINVAL)
            throw SyncError(name_, Reason(errno));
    }

    // A file this save made where there was none goes again.
    void RemoveNew() const {
        struct stat now {};
        if (!replaced_ || target_.exists ||
            ::fstatat(target_.folder.get(), target_.entry.constData(), &now, AT_SYMLINK_NOFOLLOW) !=
                0 ||
            !IdentityOf(now).isSameFile(identity_))
            return;
        ::unlinkat(target_.folder.get(), target_.entry.constData(), 0);
    }

    const FileIdentity& identity() const { return identity_; }

private:
    [[noreturn]] void Fail(int error) const { throw SaveError(name_, Reason(error)); }

    // A folder that refuses is named: the file itself may well be writable.
    [[noreturn]] void FailInFolder(int error, bool creating) const {
        if (error == EACCES || error == EPERM || error == EROFS)
            throw SaveError(name_, SaveError::FolderRefuses(FolderName(target_.directory), creating,
                                                            Reason(error)));
        Fail(error);
    }

    // A file that is gone has nothing to lose.
    void CheckUnchanged() const {
        if (!expected_)
            return;
        struct stat now {};
        if (::fstatat(target_.folder.get(), target_.entry.constData(), &now, AT_SYMLINK_NOFOLLOW) !=
            0) {
            if (errno == ENOENT)
                return;
            Fail(errno);
        }
        FileIdentity identity = IdentityOf(now);
        if (S_ISREG(now.st_mode) && !expected_->digest.isEmpty()) {
            const Descriptor file(
                ::openat(target_.folder.get(), target_.entry.constData(),
                         O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
            // One that cannot be read is compared without its content.
            if (file.get() >= 0)
                identity = IdentityWithContent(file.get());
        }
        if (identity != *expected_)
            throw FileChangedError(name_);
    }

    // The old file itself, for its attributes; its mode may deny reading it,
    // which a path to the file through /proc does not need.
    Descriptor OpenOld() {
        const int flags = O_NOFOLLOW | O_CLOEXEC;
        Descriptor old(::openat(target_.folder.get(), target_.entry.constData(),
                                O_RDONLY | O_NONBLOCK | O_NOCTTY | flags));
        if (old.get() < 0 && (errno == EACCES || errno == EPERM)) {
            old = Descriptor(
                ::openat(target_.folder.get(), target_.entry.constData(), O_PATH | flags));
            oldIsPath_ = true;
        }
        struct stat info {};
        if (old.get() < 0 || ::fstat(old.get(), &info) != 0)
            Fail(errno);
        // Another file under the name since it was looked at.
        if (!IdentityOf(info).isSameFile(IdentityOf(target_.info)))
            throw FileChangedError(name_);
        target_.info = info;
        return old;
    }

    // A file of the folder with no name, or none where the file system has
    // no such files.
    Descriptor CreateUnnamed(mode_t mode) const {
        Descriptor fd(::openat(target_.folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        if (fd.get() < 0) {
            // Not offered: no such files there, or a kernel that knows none.
            // A folder that is gone refuses one, which a named file words
            // better.
            if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL || errno == EPERM ||
                errno == ENOENT)
                return fd;
            FailInFolder(errno, true);
        }
        // Locked before it can have a name, so that no cleaning takes it.
        Lock(fd.get());
        // It can be given a name later only through /proc, unless the process
        // may link by the descriptor itself, which few may.
        struct stat opened {};
        struct stat byProc {};
        if (::fstat(fd.get(), &opened) != 0 ||
            ::stat(ProcPath(fd.get()).constData(), &byProc) != 0 || !SameFile(opened, byProc))
            fd.Reset();
        return fd;
    }

    // A file system with no locks has no cleaning either: a lock that cannot
    // be taken there keeps every file.
    static void Lock(int fd) {
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }

    static QByteArray ProcPath(int fd) {
        return QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
    }

    // Gives the unnamed file FD a temporary name, to be renamed over the
    // target.
    void LinkUnnamed(int fd) {
        const QByteArray byProc = ProcPath(fd);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray entry = NewTemporaryEntry();
            int result = ::linkat(fd, "", target_.folder.get(), entry.constData(), AT_EMPTY_PATH);
            if (result != 0 && (errno == ENOENT || errno == EPERM || errno == EINVAL))
                result = ::linkat(AT_FDCWD, byProc.constData(), target_.folder.get(),
                                  entry.constData(), AT_SYMLINK_FOLLOW);
            if (result == 0) {
                temporary_.Take(entry);
                return;
            }
            if (errno != EEXIST)
                FailInFolder(errno, true);
        }
        FailInFolder(EEXIST, true);
    }

    // A new entry of a random name, locked: a cleaning may have taken one
    // before the lock, which is then made again.
    Descriptor CreateNamed(mode_t mode) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray entry = NewTemporaryEntry();
            Descriptor fd(::openat(target_.folder.get(), entry.constData(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
            if (fd.get() < 0) {
                if (errno == EEXIST)
                    continue;
                FailInFolder(errno, true);
            }
            Lock(fd.get());
            struct stat opened {};
            struct stat named {};
            if (::fstat(fd.get(), &opened) != 0)
                Fail(errno);
            if (::fstatat(target_.folder.get(), entry.constData(), &named, AT_SYMLINK_NOFOLLOW) !=
                    0 ||
                !SameFile(opened, named))
                continue;
            temporary_.Take(entry);
            return fd;
        }
        FailInFolder(EEXIST, true);
    }

    // The old file's owner, attributes and mode, then DATA, on the disk.
    void Fill(int fd, int oldFd, const QByteArray& data) const {
        if (target_.exists) {
            TakeOwner(fd);
            CopyAttributes(oldFd, fd);
            if (::fchmod(fd, target_.info.st_mode & 07777) != 0)
                Fail(errno);
        }
        Write(fd, data);
        // The data must be on the disk before it may replace anything: a full
        // disk or quota on network file systems shows only here or at close.
        if (::fdatasync(fd) != 0)
            Fail(errno);
    }

    // The old file's owner and group where the process may set them; the
    // permission bits come after, since a change of owner clears set-id bits.
    void TakeOwner(int fd) const {
        const struct stat& old = target_.info;
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, uid_t(-1), old.st_gid) != 0 &&
            errno != EPERM && errno != EINVAL)
            Fail(errno);
    }

    // Every extended attribute of the old file, its ACL among them; those the
    // new file got from the folder's default ACL and the old one lacks go.
    void CopyAttributes(int oldFd, int fd) const {
        const QByteArray procPath = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(oldFd);
        const Attributes from(oldIsPath_ ? -1 : oldFd, procPath);
        const Attributes to(fd, QByteArray());
        QByteArrayList names;
        int error = 0;
        if (!from.List(names, error)) {
            if (NoAttributes(error))
                return;
            Fail(error);
        }
        for (const QByteArray& attribute : names) {
            QByteArray value;
            if (!from.Get(attribute, value, error)) {
                if (error == ENODATA)
                    continue;
                Fail(error);
            }
            // Kept where the file system has such attributes at all.
            if (::fsetxattr(fd, attribute.constData(), value.constData(), size_t(value.size()),
                            0) != 0 &&
                !NoAttributes(errno) && !(IsSystemManaged(attribute.constData()) && errno == EPERM))
                Fail(errno);
        }
        QByteArrayList own;
        if (!to.List(own, error))
            Fail(error);
        for (const QByteArray& attribute : own) {
            if (names.contains(attribute) || IsSystemManaged(attribute.constData()))
                continue;
            if (::fremovexattr(fd, attribute.constData()) != 0 && errno != ENODATA)
                Fail(errno);
        }
    }

    void Write(int fd, const QByteArray& data) const {
        const char* p = data.constData();
        qsizetype left = data.size();
        // A short write is no error yet; writing the rest brings out the reason.
        while (left > 0) {
            const ssize_t n = ::write(fd, p, size_t(left));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                Fail(errno);
            if (n == 0)
                Fail(ENOSPC);
            p += n;
            left -= n;
        }
    }

    QString name_;
    Target target_;
    std::optional<FileIdentity> expected_;
    // The temporary file, open and locked until its name is gone.
    Descriptor written_;
    // After the target, whose folder it is removed from, and the file, which
    // stays locked until it is.
    TemporaryEntry temporary_{target_.folder};
    QByteArray digest_;
    FileIdentity identity_;
    bool oldIsPath_ = false;
    bool replaced_ = false;
};

} // namespace

FileIdentity WriteFileSafely(const QString& fileName, const QByteArray& data,
                             const SaveOptions& options) {
    CheckKeepable(fileName);
    return WriteFileSafely(QFile::encodeName(fileName), fileName, data, options);
}

FileIdentity WriteFileSafely(const QByteArray& nativePath, const QString& name,
                             const QByteArray& data, const SaveOptions& options) {
    CheckName(nativePath, name);
    PreparedFile file(nativePath, name, data, options);
    file.Replace();
    file.SyncFolder();
    return file.identity();
}

void WriteFilesSafely(const std::vector<FileToWrite>& files, bool breakLinks,
                      const std::function<void()>& beforeReplacing) {
    for (const FileToWrite& file : files)
        CheckName(file.nativePath, file.name);
    SaveOptions options;
    options.breakLinks = breakLinks;
    std::vector<std::unique_ptr<PreparedFile>> prepared;
    prepared.reserve(files.size());
    std::set<QByteArray> cleaned;
    for (const FileToWrite& file : files)
        prepared.push_back(
            std::make_unique<PreparedFile>(file.nativePath, file.name, file.data, options,
                                           cleaned.insert(DirectoryOf(file.nativePath)).second));
    if (beforeReplacing)
        beforeReplacing();
    std::size_t replaced = 0;
    try {
        for (; replaced < prepared.size(); ++replaced)
            prepared[replaced]->Replace();
    } catch (...) {
        for (std::size_t i = 0; i < replaced; ++i)
            prepared[i]->RemoveNew();
        throw;
    }
    for (const auto& file : prepared)
        file->SyncFolder();
}

QString ShownFileName(const QByteArray& nativePath) {
    QString shown;
    const auto* p = reinterpret_cast<const unsigned char*>(nativePath.constData());
    const qsizetype n = nativePath.size();
    auto escape = [&](qsizetype from, qsizetype count) {
        for (qsizetype k = from; k < from + count; ++k)
            shown += QStringLiteral("\\x%1").arg(uint(p[k]), 2, 16, QChar(u'0'));
    };
    for (qsizetype i = 0; i < n;) {
        const unsigned char lead = p[i];
        int length = 0;
        char32_t code = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xe0) == 0xc0) {
            length = 2;
            code = lead & 0x1f;
            least = 0x80;
        } else if ((lead & 0xf0) == 0xe0) {
            length = 3;
            code = lead & 0x0f;
            least = 0x800;
        } else if ((lead & 0xf8) == 0xf0) {
            length = 4;
            code = lead & 0x07;
            least = 0x10000;
        }
        bool valid = length > 0 && i + length <= n;
        for (int k = 1; valid && k < length; ++k) {
            valid = (p[i + k] & 0xc0) == 0x80;
            code = (code << 6) | (p[i + k] & 0x3f);
        }
        valid = valid && code >= least && code <= 0x10ffff && !(code >= 0xd800 && code <= 0xdfff);
        if (!valid) {
            escape(i, 1);
            ++i;
            continue;
        }
        // C0 and C1 controls and DEL would act on a terminal.
        if (code < 0x20 || (code >= 0x7f && code <= 0x9f))
            escape(i, length);
        else
            shown += QString::fromUcs4(&code, 1);
        i += length;
    }
    return shown;
}

bool IsTemporaryEntry(const QByteArray& entry) {
    const qsizetype prefix = qsizetype(sizeof TemporaryPrefix - 1);
    if (entry.size() != prefix + TemporaryLetters || !entry.startsWith(TemporaryPrefix))
        return false;
    for (qsizetype i = prefix; i < entry.size(); ++i) {
        const char c = entry[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}
