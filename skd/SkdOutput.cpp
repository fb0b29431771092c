/*
 * Carries the commands' messages, output and levels files. Out only remembers a failed write and
 * Finish turns it into the exit status, so Finish belongs after the last Out. Load and Written
 * catch the file errors, print them as one line and answer false; Save goes through Written.
 */
#include "SkdOutput.h"

#include "Errors.h"
#include "LevelFile.h"
#include "LevelJson.h"
#include "SafeFile.h"
#include "SkdMessages.h"

#include <QCommandLineParser>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

// Save reads this at each write, so it must be set before the first one.
bool breakLinks = false;

namespace {

// Why standard output first failed, or 0.
int outputError = 0;

std::optional<FileIdentity> IdentityOfInput(const Path& path) {
    if (!path.standardInput)
        return IdentityOf(path.native);
    // Standard input has no path to look up, so its descriptor is asked; a file redirected into it
    // is still recognized as the output.
    struct stat info {};
    if (::fstat(STDIN_FILENO, &info) != 0)
        return std::nullopt;
    return IdentityOf(info);
}

} // namespace

QByteArray OneLine(const QString& text) {
    QByteArray line = text.toUtf8();
    for (char& c : line) {
        // Without the cast, UTF-8 bytes from 0x80 up could count as negative and turn into '?'
        // too.
        if (static_cast<unsigned char>(c) < 0x20)
            c = '?';
    }
    return line + '\n';
}

void Out(const QByteArray& bytes) {
    // Only the first errno is kept, as later failures may only follow from it.
    if (std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) !=
            std::size_t(bytes.size()) &&
        outputError == 0)
        outputError = errno;
}

void Complain(const QString& message) {
    const QByteArray line = OneLine(message);
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
}

int Finish(int status) {
    // Buffered bytes may fail only here, so the flush comes before the check.
    if (std::fflush(stdout) != 0 && outputError == 0)
        outputError = errno;
    // The stream can be marked failed with no errno kept; EIO then gives the message a reason. A
    // failure overrides any STATUS.
    if (outputError != 0 || std::ferror(stdout)) {
        Complain(QStringLiteral("skd: cannot write to standard output: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(outputError ? outputError : EIO))));
        return Refused;
    }
    return status;
}

void PrintHelp(const QCommandLineParser& parser, const QString& usage) {
    QString text = parser.helpText();
    text.replace(0, text.indexOf(u'\n'), QStringLiteral("Usage: ") + usage);
    Out(text.toUtf8());
}

int UsageError(const QString& where, const QString& what) {
    // Both texts are put in at one go, so a "%1" inside WHAT stays as it is.
    Complain(QStringLiteral("%1: %2 See %1 --help.").arg(where, what));
    return WrongUsage;
}

Path PathOf(const QString& argument) {
    const QByteArray native = argument.toLatin1();
    return {native, ShownFileName(native)};
}

bool IsAnInput(const Path& out, const std::vector<Path>& inputs) {
    const std::optional<FileIdentity> written = IdentityOf(out.native);
    if (!written)
        return false;
    for (const Path& in : inputs) {
        const std::optional<FileIdentity> read = IdentityOfInput(in);
        if (read && read->isSameFile(*written)) {
            Complain(
                QStringLiteral("%1: is the same file as the input %2").arg(out.shown, in.shown));
            return true;
        }
    }
    return false;
}

bool Load(const Path& path, std::vector<LevelRecord>& records, int last) {
    try {
        records = ReadLevelFile(path.native, path.shown, 0);
    } catch (const LoadError& e) {
        Complain(InEnglish(e));
        return false;
    }
    // The cast keeps the comparison signed, so a LAST of -1 passes. With 3 records, 2 passes and 3
    // is refused, though RECORDS is already filled.
    if (last >= int(records.size())) {
        Complain(NotInFile(path.shown, last, records.size()));
        return false;
    }
    return true;
}

bool Written(const std::function<void()>& write) {
    // Only SaveError ends here; any other exception goes on to the caller.
    try {
        write();
        return true;
    } catch (const SaveError& e) {
        Complain(InEnglish(e));
    }
    return false;
}

bool Save(const Path& path, const QByteArray& bytes) {
    return Written([&] {
        SaveOptions options;
        options.breakLinks = breakLinks;
        WriteFileSafely(path.native, path.shown, bytes, options);
    });
}

bool LevelOption(const QCommandLineParser& parser, const QString& where, int& only) {
    const QString level = QStringLiteral("level");
    only = -1;
    if (!parser.isSet(level))
        return true;
    bool ok = false;
    // On false, ONLY may hold 0 or a number out of range.
    only = parser.value(level).toInt(&ok);
    if (ok && only >= 0 && only < MaxLevels)
        return true;
    UsageError(where, QStringLiteral("--level takes a number from 0 to %1.").arg(MaxLevels - 1));
    return false;
}
