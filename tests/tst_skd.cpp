// The level tool as a user runs it: the built program, started with no display
// in a scratch folder, its output, messages, exit status and the files it
// leaves.
#include "BuiltInRecord.h"
#include "MoveRows.h"
#include "TestFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What one run of the tool gave back. A status of -1 means that the program did not start, did not
// finish in time or crashed; a normal exit gives a number from 0 up, so -1 cannot be mistaken for
// one.
struct Result {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Bytes that differ everywhere, so that a byte put in the wrong place shows.
QByteArray Scrambled(int size, unsigned seed) {
    // The bytes depend on size and seed alone, so two calls with the same arguments give the same
    // content, and a test may rebuild it instead of keeping it. Different seeds keep the old
    // content of a file apart from what a run should write there.
    QByteArray bytes(size, '\0');
    for (char& b : bytes) {
        // The arithmetic is unsigned, so overflow wraps by definition instead of being undefined.
        seed = seed * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat quickly: with a
        // modulus of 2^32 the lowest byte alone would come round again after 256 steps, less than
        // the length of one level.
        b = char(seed >> 24);
    }
    return bytes;
}

// A clean level: every code has a picture, the name is text.
QByteArray CleanRecord() {
    // A level is 416 bytes: the name at 0 to 15, 256 bricks from 16, 64 bonuses from 272, 64
    // enemies from 336 and 16 parameters from 400. The offsets written as plain numbers throughout
    // the tests come from this layout.
    QByteArray r(416, '\0');
    // Five bytes are replaced by five, so the record keeps its length; the zeros after them end
    // the name and pad it.
    r.replace(0, 5, "clean");
    // Codes 0 to 6 repeat through the bricks. As 256 is 36 * 7 + 4, codes 0 to 3 occur 37 times
    // and codes 4 to 6 occur 36 times; the counts expected in replaceCells_data rest on this.
    for (int i = 0; i < 256; ++i)
        r[16 + i] = char(i % 7);
    // The last cell of the bonuses, the last of the enemies and the last parameter are not zero,
    // so an offset or a length wrong by one at the end of a layer shows up.
    r[272 + 63] = 50;
    r[336 + 63] = 3;
    r[415] = char(255);
    return r;
}

// Names the first level of what it is given, so for a set of several levels the others keep their
// names. The name may have at most 16 bytes: leftJustified pads a shorter one with zeros but does
// not cut a longer one, which would move the bytes after it.
QByteArray WithName(QByteArray record, const QByteArray& name) {
    record.replace(0, 16, name.leftJustified(16, '\0'));
    return record;
}

// The third level of set3.skd: clean but for a byte after its name's end.
QByteArray ThirdRecord() {
    // The length 3 is given because the literal holds a zero byte and would otherwise end at it.
    // Byte 2 is then 'y', 121, which is the number `check` reports for level 2 of the set.
    return WithName(CleanRecord(), QByteArray("x\0y", 3));
}

// The exact text `show` prints for the built-in level, compared byte for byte: codes are
// right-aligned in three places with one blank between them, and the last row ends with a line
// break. The raw string begins right after its parenthesis, so there is no empty line at the top.
const char BuiltInShow[] = R"(level 0
name: "a level"
bricks:
  1   2   3   0   0   0   0   0   0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0   0   0   0   0   0   0   0   0
bonuses:
  1   1   1   0   0   0   0   0
  0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0
enemies:
  7   8   9   0   0   0   0   0
  0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0
  0   0   0   0   0   0   0   0
params:
  1  50   0   0   1   0   0   0   0   0   0   0   0   0   0   0
)";

const char BuiltInJson[] = R"({
  "levels": [
    {
      "name": "a level",
      "bricks": [
        [1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]
      ],
      "bonuses": [
        [1, 1, 1, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0]
      ],
      "enemies": [
        [7, 8, 9, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0],
        [0, 0, 0, 0, 0, 0, 0, 0]
      ],
      "params": [1, 50, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]
    }
  ]
}
)";

// The built-in level's JSON with one line's text replaced.
QByteArray BuiltInJsonWith(const char* from, const char* to) {
    // Changes the first match alone. "[1, 2, 3, 0," is therefore brick row 0, and a pattern that
    // fits in several places must have its wanted place first.
    QByteArray json(BuiltInJson);
    // A pattern that is not in the text ends the whole run through qFatal. Going on would feed the
    // tool the correct JSON and make the row fail for a misleading reason.
    const qsizetype at = json.indexOf(from);
    if (at < 0)
        qFatal("no %s in the built-in JSON", from);
    return json.replace(at, qsizetype(qstrlen(from)), to);
}

// JSON of COUNT copies of the built-in level.
QByteArray LevelsJson(int count) {
    QByteArray json(BuiltInJson);
    const qsizetype start = json.indexOf("    {");
    // The line break and exactly two blanks before the bracket pick the end of the "levels" array;
    // the brackets that close the layers are indented by six blanks and do not match.
    const qsizetype end = json.indexOf("\n  ]");
    const QByteArray level = json.mid(start, end - start);
    QByteArrayList levels;
    for (int i = 0; i < count; ++i)
        levels.append(level);
    // The comma goes between the copies and not after the last one, so the result is valid JSON,
    // and a count of 1 gives back the built-in text itself.
    return json.left(start) + levels.join(",\n") + json.mid(end);
}

// Every file under DIR with a digest of its bytes, to see that nothing changed.
QMap<QString, QByteArray> Snapshot(const QString& dir) {
    // Maps the path relative to DIR to a digest, so two snapshots are equal when the same names
    // exist with the same content. Tests take one before and one after a run, which also shows
    // leftover temporary files.
    QMap<QString, QByteArray> files;
    // Hidden and System are needed to see dot files, FIFOs and broken links; without them a stray
    // file of these kinds would go unnoticed.
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // Folders and FIFOs are recorded by name alone. A FIFO must not be opened here, since
        // opening one for reading waits until there is a writer.
        QByteArray digest = "other";
        // Files below 1 MiB are hashed. For larger ones, such as the two of 100 MiB from init, the
        // size stands in for the content, because hashing them before and after each row would be
        // slow.
        if (info.isFile() && info.size() < (1 << 20))
            digest = QCryptographicHash::hash(ReadFile(path), QCryptographicHash::Sha1).toHex();
        else if (info.isFile())
            digest = QByteArray::number(info.size());
        // The key is relative to DIR, so the random name of the scratch folder does not enter the
        // map.
        files.insert(QDir(dir).relativeFilePath(path), digest);
    }
    return files;
}

// A file named by any bytes, and its bytes, or "<missing>".
void WriteRaw(const QByteArray& path, const QByteArray& bytes) {
    // Uses the system call and not QFile, because a QString cannot carry a name such as
    // "\xff\xfe.skd" unchanged. An old file of that name is emptied first.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    // A write of fewer bytes than asked for counts as a failure too, so a test does not go on with
    // half a file unnoticed.
    QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
    ::close(fd);
}

// The counterpart of WriteRaw for small files: it reads once, up to 65536 bytes. RawSnapshot keeps
// to this by calling it for files below that size.
QByteArray ReadRaw(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return "<missing>";
    QByteArray bytes(1 << 16, '\0');
    const ssize_t n = ::read(fd, bytes.data(), size_t(bytes.size()));
    ::close(fd);
    // A failed read gives an empty array, which differs from the text returned for a file that
    // cannot be opened.
    return bytes.left(n < 0 ? 0 : n);
}

// The folder's names as bytes, each with a digest of its file's bytes.
QMap<QByteArray, QByteArray> RawSnapshot(const QByteArray& dir) {
    // Looks at the one folder without going into those below it. It is Snapshot for names that are
    // not UTF-8: the names stay bytes from readdir to the key of the map.
    QMap<QByteArray, QByteArray> files;
    DIR* d = ::opendir(dir.constData());
    if (!d)
        return files;
    // The name is copied into a QByteArray at once, because the entry belongs to the directory
    // stream and may be overwritten by the next readdir.
    while (const dirent* entry = ::readdir(d)) {
        const QByteArray name(entry->d_name);
        struct stat info {};
        // The two entries for the folder itself and its parent are left out. lstat looks at a
        // symbolic link and not at its target, so a link is recorded as "other" further down.
        if (name == "." || name == ".." || ::lstat((dir + '/' + name).constData(), &info) != 0)
            continue;
        // The limit is the size of ReadRaw's buffer, so a file that gets a digest was read in
        // full. FIFOs, folders and the huge files are recorded by name.
        files.insert(name, S_ISREG(info.st_mode) && info.st_size < (1 << 16)
                               ? QCryptographicHash::hash(ReadRaw(dir + '/' + name),
                                                          QCryptographicHash::Sha1)
                                     .toHex()
                               : QByteArray("other"));
    }
    ::closedir(d);
    return files;
}

// The manual's synopsis as text, one line per .br: a macro's arguments are
// words (.B, .I) or pieces set without a space (.BR, .IR, ...).
QStringList ManSynopsis() {
    // Reads the manual's source line by line, gathering the pieces of one synopsis in current
    // until a .br closes it. The first word of a line is taken as its macro and dropped, so text
    // in this section has to stand behind a macro to be seen.
    QStringList lines;
    QString current;
    bool in = false;
    for (QString line : QString::fromUtf8(ReadFile(QStringLiteral(MAN_PAGE))).split(u'\n')) {
        // The heading of the synopsis starts the gathering and the next heading ends it; the
        // sections before it are passed over.
        if (line.startsWith(QLatin1String(".SH"))) {
            if (in)
                break;
            in = line == QLatin1String(".SH SYNOPSIS");
            continue;
        }
        if (!in)
            continue;
        if (line == QLatin1String(".br")) {
            lines << current;
            current.clear();
            continue;
        }
        // In the manual's source "\-" is a plain minus sign and "\&" prints nothing, so both are
        // undone to match what the tool prints.
        line.replace(QLatin1String("\\-"), QLatin1String("-"))
            .replace(QLatin1String("\\&"), QString());
        const QString macro = line.section(u' ', 0, 0);
        const QStringList words = line.section(u' ', 1).split(u' ', Qt::SkipEmptyParts);
        // .B and .I set their arguments as separate words, while the macros that alternate two
        // fonts join them. A line ".BR [ --help ]" thus gives "[--help]" and a line ".B skd show"
        // gives "skd show".
        const bool spaced = macro == QLatin1String(".B") || macro == QLatin1String(".I");
        // Pieces from two source lines are separate words in the printed manual, so one blank goes
        // between them.
        if (!current.isEmpty())
            current += u' ';
        current += words.join(spaced ? QStringLiteral(" ") : QString());
    }
    // The last synopsis is followed by a heading and not by a .br, so it is added here.
    lines << current;
    return lines;
}

} // namespace

// Every message is English and one line that begins with what it is about:
// a file ("levels.skd: level 3: bricks row 2 column 5: ..."), standard input,
// or the tool and its command for wrong usage.
void CheckMessageForm(const QByteArray& err) {
    // The pattern asks for who speaks, a colon and some text, with the place between them as an
    // optional part. "set3.skd: level 3: not in the file" has "set3.skd" as the speaker and "level
    // 3" as the place. A file name may hold no blank and no colon to fit, and the exact wording is
    // left to the callers that compare it.
    static const QRegularExpression form(QStringLiteral(
        "^(skd( [a-z-]+)?|standard input|[^ :]+): ((level \\d+|levels|line \\d+ column \\d+): )?"
        "[^\\n]+$"));
    // Covers the Cyrillic block. A Cyrillic file name in a message would match as well, so
    // nonUtf8Names, which has such a name, compares its messages without calling this function.
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04ff}]"));
    for (const QByteArray& line : err.split('\n')) {
        // Splitting after the final line break leaves an empty last piece, and an empty output is
        // one empty piece; neither is a message.
        if (line.isEmpty())
            continue;
        const QString text = QString::fromUtf8(line);
        // QVERIFY2 leaves this function and marks the test as failed, but the caller goes on with
        // its next line. The offending line is printed with the failure.
        QVERIFY2(form.match(text).hasMatch(), line.constData());
        QVERIFY2(!cyrillic.match(text).hasMatch(), line.constData());
    }
}

// Runs the built program against a scratch folder. Qt Test calls init before each test function
// and each data row and cleanup after it, so a row finds the same fresh files whatever the row
// before did, and rows do not depend on their order. Run and RunBytes both end in Start, which
// turns one process into a Result; the tests then compare that and the folder.
class TestSkd : public QObject {
    Q_OBJECT

    QTemporaryDir* dir_ = nullptr;

    // The full path is for the test's own access to a file. The tool is given the bare names,
    // because it runs inside the folder and repeats in its messages what it was given.
    QString Path(const QString& name) const { return dir_->filePath(name); }

    // Runs skd in the scratch folder with no display at all. A run that does
    // not end within the limit is a hang and fails.
    Result Run(const QStringList& args, const QByteArray& input = QByteArray(),
               const QString& stdoutFile = QString(), const QString& stdinFile = QString()) const {
        // Names in args are looked up in the scratch folder, which Start makes the working folder.
        // The files for standard output and input are opened for QProcess, and the callers give
        // them as full paths.
        return Start(QStringLiteral(SKD_PATH), args, input, stdoutFile, stdinFile);
    }

    // The same with arguments of any bytes, which a process takes only as
    // text: the shell's printf makes them from octal escapes.
    Result RunBytes(const QByteArrayList& args) const {
        // The program's path is $0 of the script, so it needs no quoting in the text. exec puts
        // the program in place of the shell, and the exit status is then the program's own.
        QString script = QStringLiteral("exec \"$0\"");
        for (const QByteArray& arg : args) {
            // The bytes of the argument are written as three octal digits apiece, so 0xff becomes
            // \377. Going through uchar keeps a byte above 127 from turning negative, and the
            // fixed width keeps a digit that follows from being read as part of the number.
            QString octal;
            for (const char c : arg)
                octal += QStringLiteral("\\%1").arg(uint(uchar(c)), 3, 8, QChar(u'0'));
            // The double quotes keep blanks, line breaks and wildcards inside one argument. The
            // shell drops line breaks at the very end of a substitution, so an argument may hold
            // one inside, as "уровень\n.skd" does, but not as its last byte.
            script += QStringLiteral(" \"$(printf '%1')\"").arg(octal);
        }
        // What follows the script after -c becomes $0, which is how the program's path reaches the
        // exec.
        return Start(QStringLiteral("/bin/sh"), {"-c", script, SKD_PATH}, QByteArray(), QString(),
                     QString());
    }

    // Sets up environment, folder and redirections first, since they take effect at the start,
    // then feeds the input, waits, and reads what the program left in its two outputs. It reports
    // trouble through the Result and does not fail the test itself, so the comparison in the
    // caller shows what went wrong.
    Result Start(const QString& program, const QStringList& args, const QByteArray& input,
                 const QString& stdoutFile, const QString& stdinFile) const {
        QProcess p;
        // A copy of the test's own environment, so that what the program needs to run, such as
        // library paths, stays set; the changes below apply to the copy.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // This variable could select a platform that needs no display, and a tool that wrongly
        // started a graphical application would then still work here.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // The system's reasons in messages, in one language.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(env);
        // With this folder as the current one the messages expected can hold short names such as
        // "builtin.skd", and outputs named without a folder land where the snapshots look.
        p.setWorkingDirectory(dir_->path());
        // With a file as standard output there is nothing left to read from the pipe, so r.out
        // stays empty.
        if (!stdoutFile.isEmpty())
            p.setStandardOutputFile(stdoutFile);
        if (!stdinFile.isEmpty())
            p.setStandardInputFile(stdinFile);
        p.start(program, args);
        Result r;
        // The Result still has its first values here, status -1 and no text, which matches no
        // expected outcome.
        if (!p.waitForStarted(10000))
            return r;
        // With a file as standard input there is no pipe to write to.
        if (stdinFile.isEmpty()) {
            p.write(input);
            // Closing the pipe gives the program its end of input; without it `import -` would
            // wait for more until the time ran out. The bytes are sent while waitForFinished runs,
            // and whether the program took them all is not checked: it may stop early, as it does
            // for 100 MiB of blanks.
            p.closeWriteChannel();
        }
        // waitForFinished keeps emptying both output pipes while it waits, so a program that
        // prints a lot does not block on a full pipe. The limit is 20 seconds.
        if (!p.waitForFinished(20000)) {
            // The second wait collects the killed process before the QProcess goes out of scope.
            // The text in err is one the tool does not print, so a comparison fails with a
            // readable reason.
            p.kill();
            p.waitForFinished();
            r.err = "<did not finish>";
            return r;
        }
        // After a crash the exit code has no meaning, so it is replaced by -1.
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

private slots:
    // Makes the files that the rows refer to by name: good levels, files with one fault apiece,
    // and things that are no plain file. A test that needs other content writes it over these or
    // beside them.
    void init() {
        dir_ = new QTemporaryDir;
        QVERIFY(dir_->isValid());
        WriteFile(Path("builtin.skd"), BuiltInRecord());
        WriteFile(Path("clean.skd"), CleanRecord());
        // Level 0 is clean, level 1 is the built-in one with three enemy codes that have no
        // picture, and level 2 has a byte after its name's end. Tests that name a level of this
        // set count on this order.
        WriteFile(Path("set3.skd"), CleanRecord() + BuiltInRecord() + ThirdRecord());
        // One byte less than a level, the smallest shortfall.
        WriteFile(Path("short.skd"), BuiltInRecord().left(415));
        // The bytes are 'a', 'b', 0, 0, 'x'. The byte reported is number 4, 'x' or 120: the zeros
        // between do not count as a fault.
        WriteFile(Path("name-tail.skd"), WithName(CleanRecord(), QByteArray("ab\0\0x", 5)));
        WriteFile(Path("builtin.json"), BuiltInJson);
        // One level more than the 100 a file may hold; its 42016 bytes are a multiple of 416, so
        // the number of levels is what is refused and not the length.
        WriteFile(Path("set101.skd"), Scrambled(416 * 101, 11));
        QVERIFY(QDir(dir_->path()).mkdir("folder"));
        // Nothing holds the writing end in most tests, and the tool then reads the FIFO as empty.
        // silentWriter opens it to get the other case.
        QCOMPARE(::mkfifo(QFile::encodeName(Path("fifo")).constData(), 0600), 0);
        // Sparse: a hundred megabytes that take no room.
        for (const char* huge : {"huge.json", "huge.skd"}) {
            QFile f(Path(huge));
            // 100 << 20 is 104857600 bytes, 224 more than a multiple of 416, so huge.skd is
            // refused by its length. The file is closed when f goes out of scope.
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(100 << 20));
        }
    }

    // nftw visits the content of a folder before the folder itself, which is needed because remove
    // refuses a folder that is not empty. It does not follow symbolic links, so a link made by a
    // test is removed and not its target. The path is a copy, taken before dir_ is deleted.
    void cleanup() {
        // Some tests leave names that are not UTF-8, which QDir cannot name to
        // remove; the folder goes by its bytes first.
        const QByteArray path = QFile::encodeName(dir_->path());
        ::nftw(
            path.constData(),
            [](const char* name, const struct stat*, int, struct FTW*) { return ::remove(name); },
            16, FTW_DEPTH | FTW_PHYS);
        delete dir_;
        dir_ = nullptr;
    }

    // Every one of these leaves the folder exactly as it was.
    void commandLines_data() {
        // One row is one command line, with what goes to its input and what is expected back.
        // outIsStart makes the test compare just the beginning of the output, which the help rows
        // use so that they need not repeat the whole text.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        QTest::addColumn<bool>("outIsStart");
        const QByteArray none;
        // The parameters follow the order status, output, error output, with the input last
        // because few rows have one; the columns have the input second.
        auto row = [&](const char* name, QStringList args, int status, QByteArray out,
                       QByteArray err, const QByteArray& input = QByteArray()) {
            QTest::newRow(name) << args << input << status << out << err << false;
        };
        // A help row expects status 0 and nothing on standard error: help that was asked for is
        // ordinary output.
        auto help = [&](const char* name, QStringList args, QByteArray start) {
            QTest::newRow(name) << args << QByteArray() << 0 << start << QByteArray() << true;
        };

        help("help", {"--help"}, "Usage: skd COMMAND [options] ARGUMENTS\n");
        help("-h", {"-h"}, "Usage: skd COMMAND [options] ARGUMENTS\n");
        help("show help", {"show", "--help"}, "Usage: skd show [options] FILE\n");
        help("export help", {"export", "-h"}, "Usage: skd export [options] FILE\n");
        help("import help", {"import", "--help"}, "Usage: skd import [options] IN\n");
        help("check help", {"check", "--help"}, "Usage: skd check [options] FILE...\n");
        help("join help", {"join", "--help"}, "Usage: skd join [options] FILE... -o SET\n");
        help("split help", {"split", "--help"}, "Usage: skd split [options] SET\n");
        help("flip help", {"flip", "--help"}, "Usage: skd flip [options] FILE --axis x|y\n");
        help("shift help", {"shift", "-h"}, "Usage: skd shift [options] FILE --by DX,DY\n");
        help("replace help", {"replace", "--help"},
             "Usage: skd replace [options] FILE --layer LAYER FROM TO\n");
        help("render help", {"render", "--help"},
             "Usage: skd render [options] FILE [--level N] -o OUT.png\n");
        help("diff help", {"diff", "--help"}, "Usage: skd diff [options] A B\n");
        help("merge help", {"merge", "--help"}, "Usage: skd merge [options] BASE OURS THEIRS\n");
        help("git-setup help", {"git-setup", "--help"}, "Usage: skd git-setup [options] [DIR]\n");
        row("version", {"--version"}, 0, "skd " SKD_VERSION "\n", none);
        row("-v", {"-v"}, 0, "skd " SKD_VERSION "\n", none);

        // Wrong usage gives status 2, no output, and a message that begins with the tool or its
        // command and ends by pointing to the matching --help. Trouble with a file or its content
        // gives status 1 and begins with the file's name.
        row("no command", {}, 2, none, "skd: No command. See skd --help.\n");
        row("unknown command", {"frob"}, 2, none,
            "skd: Unknown command \"frob\". See skd --help.\n");
        row("unknown option", {"--frob"}, 2, none, "skd: Unknown option 'frob'. See skd --help.\n");
        // A name is a command's whole name or none.
        for (const char* name : {"sho", "Show", "shows", "render2", "", "diff "})
            row(qPrintable(QStringLiteral("unknown command '%1'").arg(name)), {name}, 2, none,
                "skd: Unknown command \"" + QByteArray(name) + "\". See skd --help.\n");
        row("show without file", {"show"}, 2, none,
            "skd show: Missing FILE. See skd show --help.\n");
        row("show two files", {"show", "builtin.skd", "clean.skd"}, 2, none,
            "skd show: Too many arguments. See skd show --help.\n");
        row("show unknown option", {"show", "-x", "builtin.skd"}, 2, none,
            "skd show: Unknown option 'x'. See skd show --help.\n");
        row("diff of one file", {"diff", "builtin.skd"}, 2, none,
            "skd diff: Missing FILE. See skd diff --help.\n");
        row("diff of three files", {"diff", "builtin.skd", "builtin.skd", "clean.skd"}, 2, none,
            "skd diff: Too many arguments. See skd diff --help.\n");
        row("merge of two files", {"merge", "builtin.skd", "clean.skd"}, 2, none,
            "skd merge: Missing BASE OURS THEIRS. See skd merge --help.\n");
        row("merge of four files", {"merge", "builtin.skd", "clean.skd", "set3.skd", "set3.skd"}, 2,
            none, "skd merge: Too many arguments. See skd merge --help.\n");
        row("git-setup of two folders", {"git-setup", "folder", "folder"}, 2, none,
            "skd git-setup: Too many arguments. See skd git-setup --help.\n");
        // The command line is well formed and the folder is what is wrong, so the status is 1 and
        // not 2.
        row("git-setup of no folder", {"git-setup", "missing"}, 1, none,
            "missing: no such folder\n");
        // 100 is the first number past the range, and the empty string checks that a missing
        // number is not read as 0.
        for (const char* level : {"100", "x", "-1", ""})
            row(qPrintable(QStringLiteral("show --level '%1'").arg(level)),
                {"show", "builtin.skd", "--level", level}, 2, none,
                "skd show: --level takes a number from 0 to 99. See skd show --help.\n");
        row("export -o without name", {"export", "builtin.skd", "-o"}, 2, none,
            "skd export: Missing value after '-o'. See skd export --help.\n");
        row("check without file", {"check"}, 2, none,
            "skd check: Missing FILE. See skd check --help.\n");
        // An option of one command is unknown to another: -o belongs to the commands that write a
        // file, and `check` writes none.
        row("check has no -o", {"check", "-o", "x", "builtin.skd"}, 2, none,
            "skd check: Unknown option 'o'. See skd check --help.\n");
        row("join without -o", {"join", "builtin.skd", "clean.skd"}, 2, none,
            "skd join: -o SET is needed. See skd join --help.\n");
        // Without -o the output's name is made from the .json name, which these two inputs do not
        // offer. levels.txt does not exist either; the status 2 shows that usage is judged before
        // a file is opened.
        row("import of no .json without -o", {"import", "levels.txt"}, 2, none,
            "skd import: -o FILE is needed when IN does not end in .json. See skd import "
            "--help.\n");
        row("import of stdin without -o", {"import", "-"}, 2, none,
            "skd import: -o FILE is needed when IN does not end in .json. See skd import "
            "--help.\n");

        row("flip without file", {"flip", "--axis", "x"}, 2, none,
            "skd flip: Missing FILE. See skd flip --help.\n");
        row("flip without --axis", {"flip", "builtin.skd"}, 2, none,
            "skd flip: --axis x or --axis y is needed. See skd flip --help.\n");
        // The axis is the exact small letter. The empty string is a value that is wrong, and it
        // gives another message than leaving --axis out.
        for (const char* axis : {"z", "X", "", "xy"})
            row(qPrintable(QStringLiteral("flip --axis '%1'").arg(axis)),
                {"flip", "builtin.skd", "--axis", axis}, 2, none,
                "skd flip: --axis takes x or y. See skd flip --help.\n");
        row("flip has no --by", {"flip", "builtin.skd", "--axis", "x", "--by", "1,0"}, 2, none,
            "skd flip: Unknown option 'by'. See skd flip --help.\n");
        row("shift without --by", {"shift", "builtin.skd"}, 2, none,
            "skd shift: --by DX,DY is needed. See skd shift --help.\n");
        // The two numbers have to be whole, without blanks, and exactly two. 2147483648 is one
        // more than a 32-bit signed int can hold and must be refused and not wrapped to a negative
        // shift.
        for (const char* by : {"1", "1,2,3", "a,b", "", "1.5,0", " 1,0", "1,", "2147483648,0"})
            row(qPrintable(QStringLiteral("shift --by '%1'").arg(by)),
                {"shift", "builtin.skd", "--by", by}, 2, none,
                "skd shift: --by takes two whole numbers, DX,DY. See skd shift --help.\n");
        row("flip --layer walls", {"flip", "builtin.skd", "--axis", "x", "--layer", "walls"}, 2,
            none, "skd flip: --layer takes bricks, bonuses or enemies. See skd flip --help.\n");
        // Refused are a range the wrong way round, an open end, a sign, a third number and a level
        // past 99. "0-100" has one end in the range and one outside.
        for (const char* levels : {"3-1", "100", "-1", "x", "", "1-", "0-100", "+1", "1-2-3"})
            row(qPrintable(QStringLiteral("shift --levels '%1'").arg(levels)),
                {"shift", "builtin.skd", "--by", "1,0", "--levels", levels}, 2, none,
                "skd shift: --levels takes A-B or N, levels from 0 to 99, A not above B. See "
                "skd shift --help.\n");
        const QByteArray set101 = "set101.skd: 101 levels, at most 100\n";
        // Level 2 exists and level 3 does not. The command refuses the range as a whole, and the
        // unchanged folder shows that level 2 was not flipped on the way.
        row("flip levels past the file", {"flip", "set3.skd", "--axis", "x", "--levels", "2-3"}, 1,
            none, "set3.skd: level 3: not in the file, which holds levels 0 to 2\n");
        row("flip missing", {"flip", "missing.skd", "--axis", "y"}, 1, none,
            "missing.skd: cannot read: No such file or directory\n");
        row("shift 101 levels", {"shift", "set101.skd", "--by", "1,1"}, 1, none, set101);
        // The input is good and the output cannot be made; the message then names the output and
        // the system's reason.
        row("flip into a missing folder", {"flip", "builtin.skd", "--axis", "x", "-o", "no/b.skd"},
            1, none, "no/b.skd: cannot write: No such file or directory\n");
        // A shift by the layers' own sizes changes nothing: the file is left as it is.
        row("shift that changes nothing", {"shift", "builtin.skd", "--by", "16,-16"}, 0,
            "builtin.skd: no level changed, nothing written\n", none);

        row("show built-in", {"show", "builtin.skd"}, 0, BuiltInShow, none);
        row("show --level 0", {"show", "builtin.skd", "--level", "0"}, 0, BuiltInShow, none);
        // The set holds levels 0 to 2, so 3 is the first number past it. The message for a file of
        // one level is worded differently, which the next row checks.
        row("show --level past the file", {"show", "set3.skd", "--level", "3"}, 1, none,
            "set3.skd: level 3: not in the file, which holds levels 0 to 2\n");
        row("show --level past a one-level file", {"show", "builtin.skd", "--level", "1"}, 1, none,
            "builtin.skd: level 1: not in the file, which holds level 0\n");
        row("export built-in", {"export", "builtin.skd"}, 0, BuiltInJson, none);

        // What `check` finds goes to standard output, one line per cell, since the findings are
        // its result. Standard error is left for files it could not read, and both cases give
        // status 1.
        const QByteArray enemies = "builtin.skd: level 0: enemies row 0 column 0: code 7 has no "
                                   "picture\n"
                                   "builtin.skd: level 0: enemies row 0 column 1: code 8 has no "
                                   "picture\n"
                                   "builtin.skd: level 0: enemies row 0 column 2: code 9 has no "
                                   "picture\n";
        row("check built-in", {"check", "builtin.skd"}, 1, enemies, none);
        row("check clean", {"check", "clean.skd"}, 0, none, none);
        // In the set the built-in level is level 1, so the three lines are the same but for file
        // and level. The replacement works on a copy; `enemies` keeps its text for other rows.
        row("check a set", {"check", "set3.skd", "clean.skd"}, 1,
            QByteArray(enemies).replace("builtin.skd: level 0", "set3.skd: level 1") +
                "set3.skd: level 2: name: byte 2 is 121, after the zero byte that ends it\n",
            none);
        // An unreadable file in the middle does not stop the others: the finding for
        // name-tail.skd, named after missing.skd, is still there. clean.skd adds no line.
        row("check many", {"check", "clean.skd", "short.skd", "missing.skd", "name-tail.skd"}, 1,
            "short.skd: not a levels file: its 415 bytes are no multiple of 416\n"
            "name-tail.skd: level 0: name: byte 4 is 120, after the zero byte that ends it\n",
            "missing.skd: cannot read: No such file or directory\n");

        const QByteArray missing = "missing.skd: cannot read: No such file or directory\n";
        const QByteArray folder = "folder: cannot read: Is a directory\n";
        // Zero is a multiple of 416, but a file without a level is refused all the same.
        const QByteArray fifo = "fifo: not a levels file: its 0 bytes are no multiple of 416\n";
        const QByteArray huge = "huge.skd: not a levels file: its 104857600 bytes are no multiple "
                                "of 416\n";
        // The three commands read their input alike, so they must refuse the same things in the
        // same words.
        for (const char* command : {"show", "export", "split"}) {
            const QString c = QString::fromLatin1(command);
            row(qPrintable(c + " missing"), {c, "missing.skd"}, 1, none, missing);
            row(qPrintable(c + " folder"), {c, "folder"}, 1, none, folder);
            row(qPrintable(c + " fifo"), {c, "fifo"}, 1, none, fifo);
            row(qPrintable(c + " huge"), {c, "huge.skd"}, 1, none, huge);
        }
        row("show 101 levels", {"show", "set101.skd"}, 1, none, set101);
        row("export 101 levels", {"export", "set101.skd"}, 1, none, set101);
        // The same sentence as in the rows before, but on standard output, because for `check` it
        // is a finding.
        row("check 101 levels", {"check", "set101.skd"}, 1, set101, none);
        // The folder cannot be read at all and goes to standard error. The FIFO and the huge file
        // are read or measured and found wrong, so they go to standard output, in the order named.
        row("check folder and fifo", {"check", "folder", "fifo", "huge.skd"}, 1, fifo + huge,
            folder);
        // The first input is good. The unchanged folder shows that no out.skd with a part of the
        // set was left behind.
        row("join with a missing file", {"join", "builtin.skd", "missing.skd", "-o", "out.skd"}, 1,
            none, missing);
        row("split into a missing folder", {"split", "set3.skd", "-o", "nowhere"}, 1, none,
            "nowhere: no such folder\n");
        row("export to a missing folder", {"export", "builtin.skd", "-o", "nowhere/b.json"}, 1,
            none, "nowhere/b.json: cannot write: No such file or directory\n");

        const QByteArray replaceUsage = " See skd replace --help.\n";
        row("replace without layer", {"replace", "set3.skd", "1", "2"}, 2, none,
            "skd replace: --layer LAYER is needed." + replaceUsage);
        // The parameters are part of a level but no layer, so `replace` does not take them.
        row("replace unknown layer", {"replace", "set3.skd", "--layer", "params", "1", "2"}, 2,
            none, "skd replace: --layer takes bricks, bonuses or enemies." + replaceUsage);
        row("replace without TO", {"replace", "set3.skd", "--layer", "bricks", "1"}, 2, none,
            "skd replace: Missing FILE FROM TO." + replaceUsage);
        // A negative code is a code out of range, not an option.
        for (const char* code : {"256", "x", "1.5", "", "-1", "-300"})
            row(qPrintable(QStringLiteral("replace code '%1'").arg(code)),
                {"replace", "set3.skd", "--layer", "bricks", "1", code}, 2, none,
                "skd replace: FROM and TO are codes from 0 to 255." + replaceUsage);
        // "-1" in the place of FROM looks like an option. It has to reach the check of the codes,
        // so that the user reads about the range and not about an unknown option.
        row("replace code -1 first", {"replace", "set3.skd", "--layer", "bricks", "-1", "1"}, 2,
            none, "skd replace: FROM and TO are codes from 0 to 255." + replaceUsage);
        // After "--" nothing is an option by the usual convention, and the code is still out of
        // range.
        row("replace code -1 after --",
            {"replace", "set3.skd", "--layer", "bricks", "--", "-1", "1"}, 2, none,
            "skd replace: FROM and TO are codes from 0 to 255." + replaceUsage);
        // Here "-1" is the value of -o and so a file name, not a code. FROM and TO are both 1, so
        // no cell changes, and the snapshot shows that no file of that name is made.
        row("replace -o named -1",
            {"replace", "set3.skd", "--layer", "bricks", "1", "1", "-o", "-1"}, 0,
            "set3.skd: no cell changed; nothing written\n", none);
        // The words are taken in order: "-1" is FILE, "set3.skd" is FROM and "1" is TO. The
        // complaint is thus about FROM, which is no number.
        row("replace -1 is no option elsewhere",
            {"replace", "-1", "set3.skd", "--layer", "bricks", "1"}, 2, none,
            "skd replace: FROM and TO are codes from 0 to 255." + replaceUsage);
        // `show` takes no codes, so there a minus and a digit is an option like another.
        row("show -1 is an option", {"show", "-1"}, 2, none,
            "skd show: Unknown option '1'. See skd show --help.\n");
        for (const char* range : {"1-0", "0-100", "a-b", "-3", "1-", ""})
            row(qPrintable(QStringLiteral("replace --levels '%1'").arg(range)),
                {"replace", "set3.skd", "--layer", "bricks", "1", "2", "--levels", range}, 2, none,
                "skd replace: --levels takes A-B or N, levels from 0 to 99, A not above B." +
                    replaceUsage);
        row("replace past the file",
            {"replace", "set3.skd", "--layer", "bricks", "1", "2", "--levels", "1-3"}, 1, none,
            "set3.skd: level 3: not in the file, which holds levels 0 to 2\n");
        // The bonuses of the set are 0, 1 and 50, so there is no 2 to replace. Finding nothing is
        // no failure: the status is 0.
        row("replace, no cell holds it", {"replace", "set3.skd", "--layer", "bonuses", "2", "3"}, 0,
            "set3.skd: no cell changed; nothing written\n", none);
        // The bricks do hold a 2, but writing the same code leaves the cells as they are, so it
        // counts as no change.
        row("replace, the same code", {"replace", "set3.skd", "--layer", "bricks", "2", "2"}, 0,
            "set3.skd: no cell changed; nothing written\n", none);
        // Enemy 7 is in level 1 and the range is level 2. The snapshot in commandLines shows that
        // o.skd is not made either.
        row("replace, not in the range",
            {"replace", "set3.skd", "--layer", "enemies", "7", "0", "--levels", "2", "-o", "o.skd"},
            0, "set3.skd: no cell changed; nothing written\n", none);
        row("replace missing", {"replace", "missing.skd", "--layer", "bricks", "1", "2"}, 1, none,
            missing);
        row("replace short", {"replace", "short.skd", "--layer", "bricks", "1", "2"}, 1, none,
            "short.skd: not a levels file: its 415 bytes are no multiple of 416\n");

        const QByteArray renderUsage = " See skd render --help.\n";
        row("render without -o", {"render", "set3.skd"}, 2, none,
            "skd render: -o OUT.png is needed." + renderUsage);
        row("render without file", {"render", "-o", "x.png"}, 2, none,
            "skd render: Missing FILE." + renderUsage);
        row("render unknown option", {"render", "set3.skd", "-x"}, 2, none,
            "skd render: Unknown option 'x'." + renderUsage);
        for (const char* level : {"100", "x", "-1", ""})
            row(qPrintable(QStringLiteral("render --level '%1'").arg(level)),
                {"render", "set3.skd", "--level", level, "-o", "x.png"}, 2, none,
                "skd render: --level takes a number from 0 to 99." + renderUsage);
        // x.png must not appear when the level is refused, which the comparison of the folder
        // checks.
        row("render --level past the file", {"render", "set3.skd", "--level", "3", "-o", "x.png"},
            1, none, "set3.skd: level 3: not in the file, which holds levels 0 to 2\n");
        row("render missing", {"render", "missing.skd", "-o", "x.png"}, 1, none, missing);
        row("render short", {"render", "short.skd", "-o", "x.png"}, 1, none,
            "short.skd: not a levels file: its 415 bytes are no multiple of 416\n");
        row("render fifo", {"render", "fifo", "-o", "x.png"}, 1, none, fifo);
        row("render into a missing folder", {"render", "set3.skd", "-o", "nowhere/x.png"}, 1, none,
            "nowhere/x.png: cannot write: No such file or directory\n");

        row("import missing", {"import", "missing.json"}, 1, none,
            "missing.json: cannot open: No such file or directory\n");
        row("import folder", {"import", "folder", "-o", "out.skd"}, 1, none,
            "folder: cannot read: Is a directory\n");
        // Nothing is at the writing end, so the reading ends at once with no bytes, and the
        // message says what was expected instead of pointing to a line and column.
        row("import fifo", {"import", "fifo", "-o", "out.skd"}, 1, none,
            "fifo: empty, expected {\"levels\": [...]}\n");
        // 4194304 bytes are 4 MiB and the file has 100. It has no -o: its name ends in .json, so
        // that is no usage error and the size is what is refused.
        row("import huge file", {"import", "huge.json"}, 1, none,
            "huge.json: more than 4194304 bytes, too large for the JSON of 100 levels\n");
        // A pipe does not tell its size beforehand, so the limit has to hold while reading. Blanks
        // are valid before a JSON value, so the size is the one reason to refuse them.
        row("import huge stdin", {"import", "-", "-o", "out.skd"}, 1, none,
            "standard input: more than 4194304 bytes, too large for the JSON of 100 levels\n",
            QByteArray(100 << 20, ' '));
        row("import into a missing folder", {"import", "builtin.json", "-o", "nowhere/b.skd"}, 1,
            none, "nowhere/b.skd: cannot write: No such file or directory\n");
    }

    // Runs one row and compares the folder before and after it.
    void commandLines() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, status);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        QFETCH(bool, outIsStart);
        const auto before = Snapshot(dir_->path());
        const Result r = Run(args, input);
        // Compared before output and status, because for a run that went wrong the tool's own
        // message explains the failure best.
        QCOMPARE(r.err, err);
        if (outIsStart)
            QVERIFY2(r.out.startsWith(out), r.out.constData());
        else
            QCOMPARE(r.out, out);
        QCOMPARE(r.status, status);
        // This makes a row that is refused, that changes nothing or that just prints prove that no
        // file was made, changed or removed.
        QCOMPARE(Snapshot(dir_->path()), before);
        CheckMessageForm(r.err);
    }

    // `skd --help` lists every command the tool takes, each with its
    // synopsis, and each answers its own --help; the manual's synopsis is the
    // same list.
    void commandList() {
        // Reads the list out of the help text, so that the help, the commands and the manual are
        // held against one another. A command added to the tool has to be added to the names below
        // and to the manual's synopsis as well.
        const Result r = Run({"--help"});
        QCOMPARE(r.status, 0);
        QStringList synopses;
        bool in = false;
        for (const QByteArray& line : r.out.split('\n')) {
            // The list lies between the line "Commands:" and the next empty line. A line indented
            // by exactly two blanks is a synopsis; one indented deeper belongs to the description
            // and is left out.
            if (line == "Commands:")
                in = true;
            else if (in && line.isEmpty())
                break;
            else if (in && line.startsWith("  ") && line.at(2) != ' ')
                synopses << QStringLiteral("skd ") + QString::fromUtf8(line.mid(2));
        }
        QStringList names;
        // The second word of "skd show ..." is the command's name.
        for (const QString& synopsis : synopses)
            names << synopsis.section(u' ', 1, 1);
        // The order is compared too, not just the set of names.
        QCOMPARE(names, QStringList({"show", "export", "import", "check", "join", "split", "flip",
                                     "shift", "replace", "render", "diff", "merge", "git-setup"}));
        for (const QString& name : names) {
            const Result help = Run({name, "--help"});
            QCOMPARE(help.status, 0);
            QVERIFY2(help.out.startsWith("Usage: skd " + name.toLatin1() + " [options] "),
                     help.out.constData());
        }
        // The manual ends its synopsis with two lines that the command list in the help does not
        // hold.
        const QStringList general{"skd [--help|--version]", "skd COMMAND --help"};
        QCOMPARE(ManSynopsis(), synopses + general);
    }

    // Wrong JSON names every place that is wrong, counted from 0 as the
    // levels are, with its line and column, and writes nothing: the old file
    // stays. A syntax error ends the reading; up to 20 other mistakes are told.
    void importRefusals_data() {
        // The rows give the JSON and the lines expected. Columns and lines in the messages are
        // counted from 1, while levels, rows, columns of a layer and parameters are counted from
        // 0.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("err");
        // The JSON reaches the tool through a pipe, so the lines begin with "standard input" and
        // not with a file name. The callers give the rest of each line.
        auto row = [](const char* name, const QByteArray& json, const QByteArrayList& lines) {
            QByteArray err;
            for (const QByteArray& line : lines)
                err += "standard input: " + line + "\n";
            QTest::newRow(name) << json << err;
        };
        const QByteArray firstRow = "[1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]";
        row("empty", "", {"empty, expected {\"levels\": [...]}"});
        row("truncated", QByteArray(BuiltInJson).left(300),
            {"line 10 column 4: the text ends inside the array opened at line 5 column 17"});
        row("not JSON", "levels", {"line 1 column 1: expected a value, found 'levels'"});
        // The quote is at column 13, so the bad byte behind it is at 14.
        row("bad UTF-8", "{\"levels\": [\"\xff\"]}",
            {"line 1 column 14: invalid UTF-8 in a string"});
        row("a top-level array", "[]",
            {"an array, expected an object {\"levels\": [...]} (line 1 column 1)"});
        row("no levels", "{}", {"no \"levels\" (line 1 column 2)"});
        // Both mistakes are told in the order of the text, since neither keeps the tool from
        // reading on.
        row("another key, and no level", "{\"levels\": [], \"version\": 1}",
            {"levels: empty; a levels file holds at least one level (line 1 column 12)",
             "unknown key \"version\" beside \"levels\" (line 1 column 16)"});
        row("levels not an array", "{\"levels\": {}}",
            {"levels: an object, expected an array (line 1 column 12)"});
        // The number of levels is judged once for the array, at its opening bracket, instead of at
        // the level that is too many.
        row("101 levels", LevelsJson(101), {"levels: 101 levels, at most 100 (line 2 column 13)"});
        row("a level not an object", "{\"levels\": [7]}",
            {"level 0: 7, expected an object (line 1 column 13)"});
        QByteArray second = LevelsJson(2);
        second.replace(second.lastIndexOf("[7, 8, 9"), 8, "[7, 8, 999");
        row("the second level wrong", second,
            {"level 1: enemies row 0 column 2: 999 is out of 0..255 (line 76 column 16)"});
        row("a key missing", BuiltInJsonWith("\"name\": \"a level\",", ""),
            {"level 0: no \"name\" (line 44 column 5)"});
        // Renaming a key makes two mistakes: the new name is unknown where it stands, and the old
        // one is missed at the closing brace.
        row("an unknown key", BuiltInJsonWith("\"params\"", "\"parameters\""),
            {"level 0: unknown key \"parameters\" (line 43 column 7)",
             "level 0: no \"params\" (line 44 column 5)"});
        row("300", BuiltInJsonWith("[1, 2, 3, 0,", "[1, 2, 300, 0,"),
            {"level 0: bricks row 0 column 2: 300 is out of 0..255 (line 6 column 16)"});
        row("-1", BuiltInJsonWith("[7, 8, 9, 0,", "[7, 8, 9, -1,"),
            {"level 0: enemies row 0 column 3: -1 is out of 0..255 (line 34 column 19)"});
        row("256 in params", BuiltInJsonWith("[1, 50,", "[1, 256,"),
            {"level 0: parameter 1: 256 is out of 0..255 (line 43 column 21)"});
        row("1.5", BuiltInJsonWith("[1, 1, 1, 0,", "[1, 1, 1.5, 0,"),
            {"level 0: bonuses row 0 column 2: 1.5 is no whole number (line 24 column 16)"});
        // Too large for a code, and too large to be turned into an integer type unchecked. It is a
        // whole number, so the message is about the range.
        row("1e300", BuiltInJsonWith("[1, 1, 1, 0,", "[1, 1e300, 1, 0,"),
            {"level 0: bonuses row 0 column 1: 1e300 is out of 0..255 (line 24 column 13)"});
        // Too small for a double, which would round it to 0, a valid code. The text itself has to
        // show that this is no whole number.
        row("1e-400", BuiltInJsonWith("[1, 1, 1, 0,", "[1, 1e-400, 1, 0,"),
            {"level 0: bonuses row 0 column 1: 1e-400 is no whole number (line 24 column 13)"});
        // A double holds this number as 10000000000000000, so the message must quote the text and
        // not a number read from it.
        row("16 digits", BuiltInJsonWith("[1, 2, 3, 0,", "[1, 2, 9999999999999999, 0,"),
            {"level 0: bricks row 0 column 2: 9999999999999999 is out of 0..255 (line 6 column "
             "16)"});
        // The ending zero is kept in the message, which quotes the number as the user wrote it.
        row("2.50", BuiltInJsonWith("[7, 8, 9, 0,", "[7, 8, 9, 2.50,"),
            {"level 0: enemies row 0 column 3: 2.50 is no whole number (line 34 column 19)"});
        // A code is written as digits alone, as export writes it.
        row("4.0", BuiltInJsonWith("[1, 2, 3, 0,", "[1, 2, 4.0, 0,"),
            {"level 0: bricks row 0 column 2: 4.0 is not written as a whole number (write 4) (line "
             "6 column 16)"});
        row("4e0", BuiltInJsonWith("[7, 8, 9, 0,", "[7, 8, 4e0, 0,"),
            {"level 0: enemies row 0 column 2: 4e0 is not written as a whole number (write 4) "
             "(line 34 column 16)"});
        // Minus zero equals 0 and so lies in the range, but it is not written as digits alone. The
        // message offers the right spelling.
        row("-0", BuiltInJsonWith("[1, 50,", "[1, -0,"),
            {"level 0: parameter 1: -0 is not written as a whole number (write 0) (line 43 column "
             "21)"});
        // 2.5e1 is 25, a whole number in the range, so what is wrong is the way it is written. It
        // is the sixteenth number, byte 15 counted from 0.
        row("2.5e1 in a name's bytes",
            BuiltInJsonWith(
                "\"a level\"",
                "{\"bytes\": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 2.5e1]}"),
            {"level 0: name byte 15: 2.5e1 is not written as a whole number (write 25) (line 4 "
             "column 77)"});
        row("a level 7.0", "{\"levels\": [7.0]}",
            {"level 0: 7.0, expected an object (line 1 column 13)"});
        // A key twice is a mistake where it comes again, whatever the value.
        row("levels twice", "{\"levels\": [7], \"levels\": []}",
            {"level 0: 7, expected an object (line 1 column 13)",
             "duplicate key \"levels\" (line 1 column 17)"});
        row("a key twice, once with an escape", "{\"levels\": [], \"le\\u0076els\": []}",
            {"levels: empty; a levels file holds at least one level (line 1 column 12)",
             "duplicate key \"levels\" (line 1 column 16)"});
        // The second "bricks" is also too short, but the one message is about the repeated key:
        // the value of a repeated key is not judged.
        row("bricks twice", BuiltInJsonWith("\"params\"", "\"bricks\": [], \"params\""),
            {"level 0: duplicate key \"bricks\" (line 43 column 7)"});
        // The first list is judged and found empty, and the second is refused although its sixteen
        // numbers are right. A later key does not mend an earlier one.
        row("name bytes twice",
            BuiltInJsonWith("\"a level\"", "{\"bytes\": [], \"bytes\": [0, 0, 0, 0, 0, 0, 0, 0, "
                                           "0, 0, 0, 0, 0, 0, 0, 0]}"),
            {"level 0: name bytes: 0 numbers, expected 16 (line 4 column 25)",
             "level 0: name: duplicate key \"bytes\" (line 4 column 29)"});
        row("a string cell", BuiltInJsonWith("[1, 2, 3, 0,", "[1, \"2\", 3, 0,"),
            {"level 0: bricks row 0 column 1: a string, expected a number from 0 to 255 (line 6 "
             "column 13)"});
        row("null cell", BuiltInJsonWith("[1, 2, 3, 0,", "[1, 2, null, 0,"),
            {"level 0: bricks row 0 column 2: null, expected a number from 0 to 255 (line 6 "
             "column 16)"});
        // A wrong number of cells is told at the bracket that opens the row, not at a cell.
        row("15 cells", BuiltInJsonWith("[1, 2, 3, 0,", "[1, 2, 3,"),
            {"level 0: bricks row 0: 15 numbers, expected 16 (line 6 column 9)"});
        row("9 cells", BuiltInJsonWith("[1, 1, 1, 0,", "[1, 1, 1, 0, 0,"),
            {"level 0: bonuses row 0: 9 numbers, expected 8 (line 24 column 9)"});
        // Removing the row's text leaves an empty line behind. The count is told at the bracket
        // that opens the layer, so the place does not depend on that.
        row("15 rows", BuiltInJsonWith(firstRow + ",", ""),
            {"level 0: bricks: 15 rows, expected 16 (line 5 column 17)"});
        // Checks the wording for one and for several, "1 row" beside "0 rows". The bonuses have
        // too few rows and their one row has too few numbers, and both are told.
        row("one row, of one number",
            "{\"levels\": [{\"name\": \"\", \"bricks\": [], \"bonuses\": [[7]], \"enemies\": [], "
            "\"params\": []}]}",
            {"level 0: bricks: 0 rows, expected 16 (line 1 column 36)",
             "level 0: bonuses: 1 row, expected 8 (line 1 column 51)",
             "level 0: bonuses row 0: 1 number, expected 8 (line 1 column 52)",
             "level 0: enemies: 0 rows, expected 8 (line 1 column 69)",
             "level 0: params: 0 numbers, expected 16 (line 1 column 83)"});
        row("a row not an array", BuiltInJsonWith(firstRow + ",", "1,"),
            {"level 0: bricks row 0: 1, expected an array of 16 numbers (line 6 column 9)"});
        row("fields not arrays, or too short",
            "{\"levels\": [{\"name\": \"\", \"bricks\": 5, \"bonuses\": [], \"enemies\": [], "
            "\"params\": []}]}",
            {"level 0: bricks: 5, expected an array of 16 rows (line 1 column 36)",
             "level 0: bonuses: 0 rows, expected 8 (line 1 column 50)",
             "level 0: enemies: 0 rows, expected 8 (line 1 column 65)",
             "level 0: params: 0 numbers, expected 16 (line 1 column 79)"});
        row("params a string",
            BuiltInJsonWith("[1, 50, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]", "\"1,50\""),
            {"level 0: params: a string, expected an array of 16 numbers (line 43 column 17)"});
        // 17 bytes, one more than the name's field holds.
        row("name too long", BuiltInJsonWith("\"a level\"", "\"seventeen bytes!!\""),
            {"level 0: name: 17 bytes in UTF-8, at most 16 (line 4 column 15)"});
        // Eleven characters would fit, but ten of them are letters of two bytes: 10 * 2 and one
        // blank make 21 bytes. The limit is on bytes.
        row("name of two-byte letters", BuiltInJsonWith("\"a level\"", "\"Уровень два\""),
            {"level 0: name: 21 bytes in UTF-8, at most 16 (line 4 column 15)"});
        // A zero byte would end the name early in the level. The form with sixteen numbers is
        // offered, because it can hold what a text cannot.
        row("name with a zero", BuiltInJsonWith("\"a level\"", "\"a\\u0000b\""),
            {"level 0: name: holds the control character U+0000; write the name as {\"bytes\": "
             "[16 numbers]} (line 4 column 15)"});
        row("name with a line break", BuiltInJsonWith("\"a level\"", "\"a\\nb\""),
            {"level 0: name: holds the control character U+000A; write the name as {\"bytes\": "
             "[16 numbers]} (line 4 column 15)"});
        // Half of a surrogate pair has no UTF-8 form, so there are no bytes to store for it.
        row("name a lone surrogate", BuiltInJsonWith("\"a level\"", "\"a\\ud800\""),
            {"level 0: name: not valid Unicode text (a lone surrogate) (line 4 column 15)"});
        row("name a number", BuiltInJsonWith("\"a level\"", "5"),
            {"level 0: name: 5, expected a string or {\"bytes\": [16 numbers]} (line 4 column "
             "15)"});
        row("name bytes short", BuiltInJsonWith("\"a level\"", "{\"bytes\": [1, 2]}"),
            {"level 0: name bytes: 2 numbers, expected 16 (line 4 column 25)"});
        row("name bytes 256",
            BuiltInJsonWith(
                "\"a level\"",
                "{\"bytes\": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 256]}"),
            {"level 0: name byte 15: 256 is out of 0..255 (line 4 column 77)"});
        // The sixteen numbers are right, but with another key beside them the object is not the
        // form for a name's bytes, and it is refused as a whole.
        row("name bytes and more",
            BuiltInJsonWith("\"a level\"", "{\"bytes\": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                                           "0, 0], \"text\": \"x\"}"),
            {"level 0: name: an object, expected a string or {\"bytes\": [16 numbers]} (line 4 "
             "column 15)"});

        // Syntax errors say what was expected there.
        row("a trailing comma in an array",
            BuiltInJsonWith(firstRow, "[1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,]"),
            {"line 6 column 57: a value after ',' — a trailing comma?"});
        // The pattern runs over the line break to the brace that closes the level, so it fits the
        // end of the parameters and nowhere else.
        row("a trailing comma in an object", BuiltInJsonWith("0, 0]\n    }", "0, 0],\n    }"),
            {"line 44 column 5: a key after ',' — a trailing comma?"});
        row("a missing comma", BuiltInJsonWith("[1, 2, 3,", "[1, 2 3,"),
            {"line 6 column 15: expected ',' or ']' after an item, found '3' — a missing comma?"});
        row("a missing comma between keys", BuiltInJsonWith("\"a level\",", "\"a level\""),
            {"line 5 column 7: expected ',' or '}' after a value, found '\"' — a missing comma?"});
        row("a missing colon", BuiltInJsonWith("\"name\":", "\"name\""),
            {"line 4 column 14: expected ':' after the key \"name\", found '\"'"});
        row("a key not in quotes", "{levels: []}",
            {"line 1 column 2: expected a key in double quotes, found 'levels'"});
        row("a leading zero", BuiltInJsonWith("[1, 2, 3,", "[01, 2, 3,"),
            {"line 6 column 10: not a JSON number: '01'"});
        // The quote that opens the string is named, at column 22; the end of the text would tell
        // less.
        row("a string with no end", "{\"levels\": [{\"name\": \"a}]}",
            {"line 1 column 22: a string with no closing quote"});
        row("a line break in a string", BuiltInJsonWith("\"a level\"", "\"a\nlevel\""),
            {"line 4 column 17: a line break inside a string (written \\n), or a missing quote"});
        row("an unknown escape", BuiltInJsonWith("\"a level\"", "\"a\\level\""),
            {"line 4 column 17: an unknown escape \\l in a string"});
        row("something after the object", QByteArray(BuiltInJson) + "x",
            {"line 47 column 1: expected the end of the text after the JSON value, found 'x'"});
        row("a byte order mark", "\xef\xbb\xbf" + QByteArray(BuiltInJson),
            {"line 1 column 1: a byte order mark, which JSON text does not begin with"});
        // The object is depth 1 and the array of levels, at column 12, is depth 2. The bracket at
        // column 75 is then depth 65, the first past the limit of 64.
        row("nested too deep", "{\"levels\": [" + QByteArray(70, '['),
            {"line 1 column 75: nested more than 64 deep"});

        // One run tells them all, in the order of the text; a syntax error
        // ends it.
        QByteArray threeNames = LevelsJson(3);
        threeNames.replace("\"a level\"", "\"a name far too long\"");
        row("three long names", threeNames,
            {"level 0: name: 19 bytes in UTF-8, at most 16 (line 4 column 15)",
             "level 1: name: 19 bytes in UTF-8, at most 16 (line 46 column 15)",
             "level 2: name: 19 bytes in UTF-8, at most 16 (line 88 column 15)"});
        // The first mistake is kept and told although the text breaks off later. 300 is two
        // characters longer than 3, so the cut after 300 bytes falls two columns earlier than in
        // the row "truncated".
        row("mistakes, then the text cut short",
            BuiltInJsonWith("[1, 2, 3, 0,", "[1, 2, 300, 0,").left(300),
            {"level 0: bricks row 0 column 2: 300 is out of 0..255 (line 6 column 16)",
             "line 10 column 2: the text ends inside the array opened at line 5 column 17"});
        QByteArrayList twenty;
        const QByteArray bad = "[300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300, "
                               "300, 300, 300]";
        // The numbers start at column 10, and "300, " takes five characters, so cell i is at
        // column 10 + 5 * i. The sixteen of row 0 and four of row 1 make the twenty that are told.
        for (int i = 0; i < 16; ++i)
            twenty << "level 0: bricks row 0 column " + QByteArray::number(i) +
                          ": 300 is out of 0..255 (line 6 column " +
                          QByteArray::number(10 + 5 * i) + ")";
        for (int i = 0; i < 4; ++i)
            twenty << "level 0: bricks row 1 column " + QByteArray::number(i) +
                          ": 300 is out of 0..255 (line 7 column " +
                          QByteArray::number(10 + 5 * i) + ")";
        // Both rows together hold 32 mistakes; the remaining 12 are replaced by this one line.
        twenty << "stopped after 20 mistakes";
        QByteArray many = BuiltInJsonWith(firstRow, bad);
        const QByteArray zeros = "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]";
        // The first row of sixteen zeros is brick row 1, right after the row just made wrong.
        many.replace(many.indexOf(zeros), zeros.size(), bad);
        row("more than 20 mistakes", many, twenty);
    }

    // Gives the JSON through the pipe with an output that already exists, so a row also shows that
    // a refused import leaves the old file in place.
    void importRefusals() {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, err);
        // Two levels of scrambled bytes, which resemble nothing the import could write.
        WriteFile(Path("out.skd"), Scrambled(832, 9));
        const auto before = Snapshot(dir_->path());
        const Result r = Run({"import", "-", "-o", "out.skd"}, json);
        QCOMPARE(r.err, err);
        CheckMessageForm(r.err);
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(r.status, 1);
        QCOMPARE(Snapshot(dir_->path()), before);
    }

    // The same table as the editor's keys: the marked second level of three,
    // in place or to OUT; the levels around it stay, and so does FILE when
    // the result goes to OUT.
    void moves_data() {
        // The words are handed to the rows as the column `way`, and moves compares it with "to
        // OUT", so both places have to change together.
        const QStringList ways = {"in place", "to OUT"};
        AddMoveRows(ways);
        AddFarShiftRows(ways);
    }
    // Builds a file with the marked level between two others, turns the row into a flip or a
    // shift, and compares the result with the marks at the places where they should end.
    void moves() {
        QFETCH(QString, move);
        QFETCH(QString, layer);
        QFETCH(QList<CellMark>, marks);
        QFETCH(QString, way);
        // The levels before and after the marked one are there to show that `--levels 1` keeps to
        // level 1. MarkedLevel gives the start with false and the expected end with true.
        const QByteArray before = BuiltInRecord() + MarkedLevel(marks, false) + CleanRecord();
        const QByteArray after = BuiltInRecord() + MarkedLevel(marks, true) + CleanRecord();
        WriteFile(Path("moves.skd"), before);
        QStringList args{"moves.skd", "--levels", "1"};
        // The row's move is an axis for `flip` or the text DX,DY for `shift`.
        if (move == "x" || move == "y")
            args = QStringList{"flip"} + args + QStringList{"--axis", move};
        else
            args = QStringList{"shift"} + args + QStringList{"--by", move};
        const bool toOut = way == "to OUT";
        if (toOut)
            args << "-o"
                 << "out.skd";
        // All three named are as none named.
        const QStringList layers = layer != "all" ? QStringList{layer}
                                   : toOut        ? QStringList{"enemies", "bricks", "bonuses"}
                                                  : QStringList{};
        // The option is repeated for each layer. With "all" and an output file the three are named
        // in another order than in the level, which must make no difference; in place none is
        // named.
        for (const QString& l : layers)
            args << "--layer" << l;

        const Result r = Run(args);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        // Nothing is written when nothing changed, to OUT or in place.
        QByteArray line = after != before ? "moves.skd: 1 of 3 levels changed"
                                          : "moves.skd: no level changed, nothing written";
        // The line names the output just when one was written, so a row whose marks end where they
        // began expects the other sentence.
        if (toOut && after != before)
            line += ", written to out.skd";
        QCOMPARE(r.out, line + "\n");
        // An unchanged result makes no out.skd at all; otherwise the changed bytes are in the
        // output, or in the file itself when none is named.
        if (toOut && after == before)
            QVERIFY(!QFile::exists(Path("out.skd")));
        else
            QCOMPARE(ReadFile(Path(toOut ? "out.skd" : "moves.skd")), after);
        if (toOut)
            QCOMPARE(ReadFile(Path("moves.skd")), before);
    }

    // Every level by default; a flip twice and a shift and its opposite give
    // the file back.
    void movesOfWholeFiles() {
        // Kept from before the runs, as the file to return to.
        const QByteArray set = ReadFile(Path("set3.skd"));
        Result r = Run({"flip", "set3.skd", "--axis", "y", "-o", "a.skd"});
        QCOMPARE(r.out, QByteArray("set3.skd: 3 of 3 levels changed, written to a.skd\n"));
        QCOMPARE(r.status, 0);
        // Looks at the bytes of level 1, so that a flip which did nothing but said so cannot pass
        // by being undone to the same file.
        QVERIFY(ReadFile(Path("a.skd")).mid(416, 416) != set.mid(416, 416));
        r = Run({"flip", "a.skd", "--axis", "y"});
        QCOMPARE(r.out, QByteArray("a.skd: 3 of 3 levels changed\n"));
        QCOMPARE(ReadFile(Path("a.skd")), set);

        // Level 2 is outside the range and must keep its bytes from 832 on, which is 2 * 416. That
        // the opposite shift restores the file needs cells pushed over one edge to come in at the
        // other.
        r = Run({"shift", "set3.skd", "--by", "5,-3", "--levels", "0-1", "-o", "b.skd"});
        QCOMPARE(r.out, QByteArray("set3.skd: 2 of 3 levels changed, written to b.skd\n"));
        QCOMPARE(ReadFile(Path("b.skd")).mid(832), set.mid(832));
        // Written with "=", so that a value that begins with a minus sign is joined to its option.
        r = Run({"shift", "b.skd", "--by=-5,3", "--levels", "0-1"});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(ReadFile(Path("b.skd")), set);
    }

    // A flip or shift that changes nothing writes nothing, to OUT too, and
    // says so as replace does; an OUT already there keeps its bytes.
    void unchangedMovesWriteNothing_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("flip x") << QStringList{"flip", "zeros.skd", "--axis", "x"};
        QTest::newRow("flip y of one layer")
            << QStringList{"flip", "zeros.skd", "--axis", "y", "--layer", "enemies"};
        QTest::newRow("shift") << QStringList{"shift", "zeros.skd", "--by", "3,-2"};
    }
    void unchangedMovesWriteNothing() {
        QFETCH(QStringList, args);
        // In a level of zeros a flip or shift moves zeros onto zeros, so the result equals the
        // input whatever the move is.
        WriteFile(Path("zeros.skd"), QByteArray(2 * 416, '\0'));
        // The first pass has no out.skd and must not make one; the second has one with other
        // content and must not touch it. Both use the same folder, in this order.
        for (const bool existing : {false, true}) {
            if (existing)
                WriteFile(Path("out.skd"), CleanRecord());
            const auto before = Snapshot(dir_->path());
            const Result r = Run(args + QStringList{"-o", "out.skd"});
            QCOMPARE(r.err, QByteArray());
            QCOMPARE(r.out, QByteArray("zeros.skd: no level changed, nothing written\n"));
            QCOMPARE(r.status, 0);
            QCOMPARE(Snapshot(dir_->path()), before);
            QCOMPARE(QFile::exists(Path("out.skd")), existing);
        }
    }

    // A FIFO whose writer sends nothing is given up, not waited for.
    void silentWriter() {
        // Opening the FIFO for reading and writing does not wait for a second party on Linux and
        // makes this test count as a writer. The tool then gets neither data nor an end, unlike in
        // the rows where no writer exists and the FIFO reads as empty.
        const int writer = ::open(QFile::encodeName(Path("fifo")).constData(), O_RDWR);
        QVERIFY(writer >= 0);
        const Result imported = Run({"import", "fifo", "-o", "out.skd"});
        // The writer has to stay open until both runs are done, or this one would find an empty
        // FIFO instead of a silent one.
        const Result checked = Run({"check", "fifo"});
        ::close(writer);
        // The tool gives up long before the 20 seconds after which Start would kill it.
        QCOMPARE(imported.err, QByteArray("fifo: cannot read: no data within 0.5 s\n"));
        QCOMPARE(imported.status, 1);
        QVERIFY(!QFile::exists(Path("out.skd")));
        QCOMPARE(checked.err, QByteArray("fifo: cannot read: no data within 0.5 s\n"));
        QCOMPARE(checked.status, 1);
    }

    // export | import gives every file back byte for byte; a name is text when
    // it is printable text padded with zeros, else its sixteen bytes.
    void roundTrip_data() {
        QTest::addColumn<QByteArray>("file");
        // How the name must appear in the JSON. An empty value means that the row does not check
        // it, as for the 100 scrambled levels.
        QTest::addColumn<QByteArray>("nameJson");
        const QByteArray c = CleanRecord();
        // Builds the form with sixteen numbers for an expected name. quint8 makes the byte 0xff
        // the number 255 and not -1.
        auto bytesForm = [](const QByteArray& name) {
            QByteArrayList numbers;
            for (char b : name.leftJustified(16, '\0'))
                numbers.append(QByteArray::number(quint8(b)));
            return "{\"bytes\": [" + numbers.join(", ") + "]}";
        };
        QTest::newRow("built-in") << BuiltInRecord() << QByteArray("\"a level\"");
        QTest::newRow("100 levels") << Scrambled(416 * 100, 1) << QByteArray();
        QTest::newRow("empty name") << WithName(c, "") << QByteArray("\"\"");
        QTest::newRow("16 letters, no zero")
            << WithName(c, "sixteen letters!") << QByteArray("\"sixteen letters!\"");
        // Quote and backslash are printable, so the name stays text, with both escaped in the
        // JSON.
        QTest::newRow("quote and backslash")
            << WithName(c, "say \"a\\b\"") << QByteArray("\"say \\\"a\\\\b\\\"\"");
        QTest::newRow("Cyrillic") << WithName(c, "Уровень") << QByteArray("\"Уровень\"");
        QTest::newRow("four-byte letter")
            << WithName(c, "\xf0\x9f\x98\x80 x") << QByteArray("\"\xf0\x9f\x98\x80 x\"");
        // Zeros pad a name, not blanks, so the blank at the end belongs to it and must not be
        // trimmed.
        QTest::newRow("trailing blank") << WithName(c, "end ") << QByteArray("\"end \"");
        // The literal is split because b is a hexadecimal digit and would be read as part of the
        // escape before it.
        QTest::newRow("no-break space") << WithName(c, "a\xc2\xa0"
                                                       "b")
                                        << QByteArray("\"a\xc2\xa0"
                                                      "b\"");
        // Each of these would be lost, changed or invisible as JSON text, so the export has to
        // fall back to the numbers. The cases cover bytes that are no UTF-8 as well as valid
        // characters that cannot be seen.
        const QByteArray odd[] = {
            QByteArray("ab\0c", 4),     // a byte after the end
            QByteArray(16, char(0xff)), // no UTF-8
            "caf\xc3",                  // cut inside a letter
            "\xef\xbb\xbf"
            "bom",                   // a byte order mark, invisible
            "zero\xe2\x80\x8bwidth", // an invisible space
            "\xee\x80\x80",          // a private-use character
            "line\nbreak",           // a control character
            "del\x7f",               // DEL
            "c1\xc2\x85",            // a C1 control
            "over\xc0\xaf",          // an overlong form
            "sur\xed\xa0\x80",       // a surrogate written as UTF-8
            "fifteen letters\xd0",   // a letter cut by the end of the name
            QByteArray(16, '\0').replace(15, 1, "\x01"),
        };
        // The row is named by the bytes in hexadecimal, because the names themselves are not
        // printable.
        for (const QByteArray& name : odd)
            QTest::newRow(qPrintable("odd " + name.toHex()))
                << WithName(c, name) << bytesForm(name);
    }

    // Goes the way twice, through files and through pipes, and compares the bytes of the levels
    // file at the end of both.
    void roundTrip() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, nameJson);
        WriteFile(Path("in.skd"), file);
        const Result exported = Run({"export", "in.skd", "-o", "in.json"});
        QCOMPARE(exported.err, QByteArray());
        QCOMPARE(exported.status, 0);
        const QByteArray json = ReadFile(Path("in.json"));
        if (!nameJson.isEmpty())
            QVERIFY2(json.contains("\"name\": " + nameJson + ",\n"), json.left(200).constData());
        // Without -o the output is named after the input, so in.json goes to in.skd, the file the
        // export was made from. `import` may replace it, because its input is the JSON.
        const Result imported = Run({"import", "in.json"});
        QCOMPARE(imported.err, QByteArray());
        QCOMPARE(imported.status, 0);
        QCOMPARE(ReadFile(Path("in.skd")), file);
        // Through the pipes too.
        const Result piped = Run({"export", "in.skd"});
        // Standard output and the file written with -o must hold the same text.
        QCOMPARE(piped.out, json);
        QCOMPARE(Run({"import", "-", "-o", "piped.skd"}, piped.out).status, 0);
        QCOMPARE(ReadFile(Path("piped.skd")), file);
    }

    // One line of a field per line of JSON: a changed cell changes one line.
    void exportDiffsByRow() {
        // The offset is 16 for the name, 5 * 16 for five brick rows and 7 for the column: brick
        // row 5 column 7, which was 0.
        QByteArray changed = BuiltInRecord();
        changed[16 + 5 * 16 + 7] = 4;
        WriteFile(Path("changed.skd"), changed);
        const QByteArrayList before = Run({"export", "builtin.skd"}).out.split('\n');
        const QByteArrayList after = Run({"export", "changed.skd"}).out.split('\n');
        // With the same number of lines, line i of one text belongs to line i of the other, and
        // the loop may compare them in pairs.
        QCOMPARE(after.size(), before.size());
        QStringList differ;
        for (int i = 0; i < before.size(); ++i) {
            if (before[i] != after[i])
                differ << QString::fromUtf8(after[i]);
        }
        QCOMPARE(differ, QStringList{"        [0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0],"});
    }

    // Hundred single files make a set and the set splits into them again;
    // the names sort in order, so that a glob joins them back.
    void joinAndSplitHundred() {
        // 100 levels are the most a file may hold, so this is the largest set that has to work.
        // The scrambled bytes make two levels put in the wrong order show.
        const QByteArray set = Scrambled(416 * 100, 7);
        QStringList files;
        for (int i = 0; i < 100; ++i) {
            const QString name = QStringLiteral("one%1.skd").arg(i, 3, 10, QChar(u'0'));
            WriteFile(Path(name), set.mid(i * 416, 416));
            files << name;
        }
        // The order of the names on the command line is the order of the levels in the set.
        Result r = Run(QStringList{"join"} + files + QStringList{"-o", "set.skd"});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        QCOMPARE(ReadFile(Path("set.skd")), set);

        QVERIFY(QDir(dir_->path()).mkdir("parts"));
        r = Run({"split", "set.skd", "-o", "parts"});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        // The parts are numbered with two digits, so sorting them as text gives the order of the
        // levels; without the zero, "set-10" would come before "set-2".
        const QStringList parts = QDir(Path("parts")).entryList(QDir::Files, QDir::Name);
        QCOMPARE(parts.size(), 100);
        QCOMPARE(parts.first(), QStringLiteral("set-00.skd"));
        QCOMPARE(parts[9], QStringLiteral("set-09.skd"));
        QCOMPARE(parts.last(), QStringLiteral("set-99.skd"));
        QStringList paths;
        for (const QString& p : parts)
            paths << "parts/" + p;
        r = Run(QStringList{"join"} + paths + QStringList{"-o", "again.skd"});
        QCOMPARE(r.status, 0);
        QCOMPARE(ReadFile(Path("again.skd")), set);

        // One more is refused, naming the file that overflows; nothing written.
        r = Run({"join", "set.skd", "builtin.skd", "-o", "over.skd"});
        // The set alone has 100 levels and fits; the single level after it makes 101, so its file
        // is the one named.
        QCOMPARE(r.err, QByteArray("builtin.skd: its 1 levels would make the set 101 levels, at "
                                   "most 100\n"));
        QCOMPARE(r.status, 1);
        QVERIFY(!QFile::exists(Path("over.skd")));
    }

    // Files of one and of three levels joined, then split without -o, which puts the parts into
    // the working folder under the set's own name.
    void joinAndSplitFew() {
        Result r = Run({"join", "builtin.skd", "set3.skd", "-o", "four.skd"});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        const QByteArray joined = BuiltInRecord() + CleanRecord() + BuiltInRecord() + ThirdRecord();
        QCOMPARE(ReadFile(Path("four.skd")), joined);

        r = Run({"split", "four.skd"});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(ReadFile(Path(QStringLiteral("four-0%1.skd").arg(i))),
                     joined.mid(i * 416, 416));
        // Four levels give the numbers 00 to 03 and no part after them.
        QVERIFY(!QFile::exists(Path("four-04.skd")));
    }

    // What differs between two files, one line each in the order of the
    // levels and their bytes, counted from 0; the exit status as diff's.
    void diff_data() {
        // Columns a and b are the contents of two files; the status is 0 for equal ones and 1 for
        // a difference.
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("out");
        const QByteArray built = BuiltInRecord();
        // Changes one byte of a copy, so calls can be nested to build a record with several
        // changes while `built` stays as it is.
        auto with = [&](QByteArray record, int offset, int value) {
            record[offset] = char(value);
            return record;
        };
        QTest::newRow("the same") << built << built << 0 << QByteArray();
        QTest::newRow("a brick") << built << with(built, 16 + 5 * 16 + 7, 4) << 1
                                 << QByteArray("level 0: bricks row 5 column 7: 0 -> 4\n");
        // 272 + 9 is the tenth bonus; with eight to a row that is row 1 column 1. The bonus is
        // told first, as it comes first in the level.
        QTest::newRow("a bonus and an enemy")
            << built << with(with(built, 272 + 9, 2), 336 + 2, 0) << 1
            << QByteArray("level 0: bonuses row 1 column 1: 0 -> 2\n"
                          "level 0: enemies row 0 column 2: 9 -> 0\n");
        // The parameters begin at 400, so 401 is parameter 1.
        QTest::newRow("a parameter")
            << built << with(built, 401, 60) << 1 << QByteArray("level 0: parameter 1: 50 -> 60\n");
        QTest::newRow("the name") << built << WithName(built, "other") << 1
                                  << QByteArray("level 0: name: \"a level\" -> \"other\"\n");
        // The name has a byte after its zero, so it is shown as its sixteen numbers, while the
        // other side is still shown as text.
        QTest::newRow("a name that is no text")
            << built << WithName(built, QByteArray("a\0b", 3)) << 1
            << QByteArray("level 0: name: \"a level\" -> (bytes) 97 0 98 0 0 0 0 0 0 0 0 0 0 0 0 "
                          "0\n");
        // The changes are made to the parameter, the brick and the name, and the lines come in the
        // order of the bytes: name, brick, parameter.
        QTest::newRow("everything of the second level, in order")
            << built + CleanRecord()
            << built + with(with(WithName(CleanRecord(), "x"), 415, 0), 16, 6) << 1
            << QByteArray("level 1: name: \"clean\" -> \"x\"\n"
                          "level 1: bricks row 0 column 0: 0 -> 6\n"
                          "level 1: parameter 15: 255 -> 0\n");
        // A level that one file lacks takes one line, without listing its cells.
        QTest::newRow("a level more in B")
            << built << built + CleanRecord() << 1 << QByteArray("level 1: only in b.skd\n");
        QTest::newRow("two levels more in A")
            << built + CleanRecord() + built << built << 1
            << QByteArray("level 1: only in a.skd\nlevel 2: only in a.skd\n");
    }
    // The files are called a.skd and b.skd because the lines about missing levels name them.
    void diff() {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(int, status);
        QFETCH(QByteArray, out);
        WriteFile(Path("a.skd"), a);
        WriteFile(Path("b.skd"), b);
        const Result r = Run({"diff", "a.skd", "b.skd"});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.out, out);
        QCOMPARE(r.status, status);
    }

    // A file that cannot be read is trouble, status 2 as diff's, not a difference.
    void diffTrouble() {
        for (const QStringList& args : {QStringList{"diff", "builtin.skd", "missing.skd"},
                                        QStringList{"diff", "short.skd", "builtin.skd"}}) {
            const Result r = Run(args);
            QCOMPARE(r.out, QByteArray());
            // Separates trouble from a difference, which has status 1, so a script can tell the
            // two apart.
            QCOMPARE(r.status, 2);
            QVERIFY(!r.err.isEmpty());
            CheckMessageForm(r.err);
        }
    }

    // The three-way merge as git's merge driver runs it: the result in OURS
    // or OUT, one line per conflict, exit status 1 when there is one.
    void merge_data() {
        // Rows give the three inputs and the file expected. Where both sides changed the same
        // thing differently, the expected file holds our value and a line in the output tells of
        // the conflict.
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<QByteArray>("ours");
        QTest::addColumn<QByteArray>("theirs");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("merged");
        const QByteArray built = BuiltInRecord();
        const QByteArray two = built + CleanRecord();
        auto with = [](QByteArray set, int at, int value) {
            set[at] = char(value);
            return set;
        };
        // Level 1's brick row 2 column 5, its first bonus and its parameter 4.
        const int brick = 416 + 16 + 2 * 16 + 5, bonus = 416 + 272, param = 416 + 404;
        // The changes touch different cells: ours a brick of level 1, theirs a bonus of level 1
        // and the brick at byte 20 of level 0. The merged file has all three, and there is nothing
        // to tell.
        QTest::newRow("different cells")
            << two << with(two, brick, 4) << with(with(two, bonus, 2), 20, 6) << 0 << QByteArray()
            << with(with(with(two, brick, 4), bonus, 2), 20, 6);
        // Brick row 2 column 5 of the clean level is cell 37, and 37 % 7 is 2, the base value in
        // the message. WithName works on the first level, so the name's conflict is in level 0 and
        // the two others are in level 1.
        QTest::newRow("a cell, a name and a parameter changed differently")
            << two << with(with(WithName(two, "Ice"), brick, 4), param, 7)
            << with(with(WithName(two, "Fire"), brick, 6), param, 9) << 1
            << QByteArray("level 0, name: base \"a level\", ours \"Ice\", theirs \"Fire\"\n"
                          "level 1, bricks row 2 column 5: base 2, ours 4, theirs 6\n"
                          "level 1, parameter 4: base 0, ours 7, theirs 9\n")
            << with(with(WithName(two, "Ice"), brick, 4), param, 7);
        QTest::newRow("a name that is no text")
            << built << WithName(built, QByteArray("a\0b", 3)) << WithName(built, "b") << 1
            << QByteArray("level 0, name: base \"a level\", ours (bytes) 97 0 98 0 0 0 0 0 0 0 0 "
                          "0 0 0 0 0, theirs \"b\"\n")
            << WithName(built, QByteArray("a\0b", 3));
        // Ours added a level while theirs changed a brick of the level they share; one does not
        // hinder the other.
        QTest::newRow("a level added")
            << built << two << with(built, 20, 6) << 0 << QByteArray() << with(two, 20, 6);
        // Theirs dropped the second level and ours left it as it was in the base, so the deletion
        // holds.
        QTest::newRow("a level deleted") << two << two << built << 0 << QByteArray() << built;
        // A deletion against a change cannot be joined. Ours stands, so the level stays deleted,
        // and the status tells of the conflict.
        QTest::newRow("a deleted level changed")
            << two << built << with(two, brick, 1) << 1
            << QByteArray("level 1: ours deleted it, theirs changed it\n") << built;
    }
    void merge() {
        QFETCH(QByteArray, base);
        QFETCH(QByteArray, ours);
        QFETCH(QByteArray, theirs);
        QFETCH(int, status);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, merged);
        WriteFile(Path("base.skd"), base);
        WriteFile(Path("ours.skd"), ours);
        WriteFile(Path("theirs.skd"), theirs);
        // To OUT, the inputs left as they are.
        Result r = Run({"merge", "base.skd", "ours.skd", "theirs.skd", "-o", "out.skd"});
        // A conflict is a result and not trouble, so it is told on standard output and standard
        // error stays empty.
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.out, out);
        QCOMPARE(r.status, status);
        QCOMPARE(ReadFile(Path("out.skd")), merged);
        // All three inputs are compared after the first run, since the second one reads them
        // again.
        QCOMPARE(ReadFile(Path("ours.skd")), ours);
        QCOMPARE(ReadFile(Path("theirs.skd")), theirs);
        QCOMPARE(ReadFile(Path("base.skd")), base);
        // By default to OURS, as git's merge drivers write; -o OURS is the same.
        r = Run({"merge", "base.skd", "ours.skd", "theirs.skd"});
        QCOMPARE(r.out, out);
        QCOMPARE(r.status, status);
        QCOMPARE(ReadFile(Path("ours.skd")), merged);
        // The run before replaced ours.skd with the result, so the input is restored before the
        // same merge is tried with OURS spelled in another way.
        WriteFile(Path("ours.skd"), ours);
        r = Run({"merge", "base.skd", "ours.skd", "theirs.skd", "-o", "./ours.skd"});
        QCOMPARE(r.status, status);
        QCOMPARE(ReadFile(Path("ours.skd")), merged);
    }

    // A file that cannot be read, or an output that would replace the base
    // or theirs, writes nothing; status 1 as the other commands', the
    // message on standard error.
    void mergeRefusals_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("no base") << QStringList{"missing.skd", "ours.skd", "theirs.skd"}
                                 << QByteArray(
                                        "missing.skd: cannot read: No such file or directory\n");
        QTest::newRow("no levels file") << QStringList{"base.skd", "ours.skd", "short.skd"}
                                        << QByteArray("short.skd: not a levels file: its 415 bytes "
                                                      "are no multiple of 416\n");
        QTest::newRow("out is the base")
            << QStringList{"base.skd", "ours.skd", "theirs.skd", "-o", "base.skd"}
            << QByteArray("base.skd: is the same file as the input base.skd\n");
        // The path goes into the folder and out again, so the names differ as text but lead to one
        // file. The comparison must be of files and not of names.
        QTest::newRow("out is theirs by another name")
            << QStringList{"base.skd", "ours.skd", "theirs.skd", "-o", "folder/../theirs.skd"}
            << QByteArray("folder/../theirs.skd: is the same file as the input theirs.skd\n");
    }
    void mergeRefusals() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, err);
        // Ours and theirs give the level different names, so a merge that was carried out would
        // print a conflict; the empty output shows that it stopped before that.
        const QByteArray built = BuiltInRecord();
        WriteFile(Path("base.skd"), built);
        WriteFile(Path("ours.skd"), WithName(built, "ours"));
        WriteFile(Path("theirs.skd"), WithName(built, "theirs"));
        const auto before = Snapshot(dir_->path());
        const Result r = Run(QStringList{"merge"} + args);
        QCOMPARE(r.err, err);
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(r.status, 1);
        QCOMPARE(Snapshot(dir_->path()), before);
        CheckMessageForm(r.err);
    }

    // A part that cannot be written leaves no part written: the others are
    // not even put in place, and an old one stays as it was.
    void splitAllOrNone() {
        // Prepares one part that exists and one that cannot be written: a folder stands where
        // set3-02.skd should go. Writing the parts one after the other would replace set3-00.skd
        // and make set3-01.skd before reaching it, and the snapshot would differ.
        const QByteArray old = Scrambled(416, 3);
        WriteFile(Path("set3-00.skd"), old);
        QVERIFY(QDir(dir_->path()).mkdir("set3-02.skd"));
        const auto before = Snapshot(dir_->path());
        Result r = Run({"split", "set3.skd"});
        QCOMPARE(r.err, QByteArray("set3-02.skd: cannot write: not a regular file\n"));
        QCOMPARE(r.status, 1);
        QCOMPARE(Snapshot(dir_->path()), before);

        // With the folder out of the way the same command succeeds and replaces the old part as
        // well.
        QVERIFY(QDir(dir_->path()).rmdir("set3-02.skd"));
        r = Run({"split", "set3.skd"});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        const QByteArray set = ReadFile(Path("set3.skd"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(ReadFile(Path(QStringLiteral("set3-0%1.skd").arg(i))), set.mid(i * 416, 416));
    }

    // An output that is one of the inputs, by whatever name, is refused:
    // writing it would replace what the command reads.
    void sameFileInAndOut_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("link"); // NAME>TARGET a symbolic link, NAME=TARGET a hard one
        QTest::addColumn<QString>("stdinFile"); // standard input read from it
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("export over its input")
            << QStringList{"export", "set3.skd", "-o", "set3.skd"} << ""
            << "" << QByteArray("set3.skd: is the same file as the input set3.skd\n");
        QTest::newRow("export over a link to its input")
            << QStringList{"export", "set3.skd", "-o", "again.skd"} << "again.skd>set3.skd"
            << "" << QByteArray("again.skd: is the same file as the input set3.skd\n");
        QTest::newRow("import over its input")
            << QStringList{"import", "builtin.json", "-o", "builtin.json"} << ""
            << "" << QByteArray("builtin.json: is the same file as the input builtin.json\n");
        // The file reaches the tool as an open standard input, without its name on the command
        // line, so the tool has to find out which file that is.
        QTest::newRow("import of standard input from the output")
            << QStringList{"import", "-", "-o", "builtin.json"} << ""
            << "builtin.json"
            << QByteArray("builtin.json: is the same file as the input standard input\n");
        QTest::newRow("join into one of its inputs")
            << QStringList{"join", "builtin.skd", "set3.skd", "-o", "set3.skd"} << ""
            << "" << QByteArray("set3.skd: is the same file as the input set3.skd\n");
        // The second part of the set would get the name of a hard link to the set itself. The
        // message is about the input, not about the number of names the file has.
        QTest::newRow("split onto its input")
            << QStringList{"split", "set3.skd"} << "set3-01.skd=set3.skd"
            << "" << QByteArray("set3-01.skd: is the same file as the input set3.skd\n");
    }
    void sameFileInAndOut() {
        QFETCH(QStringList, args);
        QFETCH(QString, link);
        QFETCH(QString, stdinFile);
        QFETCH(QByteArray, err);
        if (link.contains(u'>')) {
            // The target is a bare name, so it is looked up in the folder that holds the link.
            QVERIFY(QFile::link(link.section(u'>', 1), Path(link.section(u'>', 0, 0))));
        } else if (link.contains(u'=')) {
            // The file that exists comes first and its new name second, the reverse of their order
            // in the row's text.
            QCOMPARE(::link(QFile::encodeName(Path(link.section(u'=', 1))).constData(),
                            QFile::encodeName(Path(link.section(u'=', 0, 0))).constData()),
                     0);
        }
        const auto before = Snapshot(dir_->path());
        const Result r =
            Run(args, QByteArray(), QString(), stdinFile.isEmpty() ? QString() : Path(stdinFile));
        QCOMPARE(r.err, err);
        QCOMPARE(r.status, 1);
        QCOMPARE(Snapshot(dir_->path()), before);
    }

    // A file with another name is not parted from it without --break-links.
    void hardLinks() {
        // out.skd and twin.skd become two names of one file, so a write into that file would show
        // under both, and a new file put in its place would show under one.
        const QByteArray old = Scrambled(416, 5);
        WriteFile(Path("out.skd"), old);
        QCOMPARE(::link(QFile::encodeName(Path("out.skd")).constData(),
                        QFile::encodeName(Path("twin.skd")).constData()),
                 0);
        Result r = Run({"import", "builtin.json", "-o", "out.skd"});
        QCOMPARE(r.err, QByteArray("out.skd: the file has 2 names (hard links); writing it would "
                                   "leave the others with the old content; --break-links writes "
                                   "it anyway\n"));
        QCOMPARE(r.status, 1);
        QCOMPARE(ReadFile(Path("out.skd")), old);
        QCOMPARE(ReadFile(Path("twin.skd")), old);

        // The same command with the option: out.skd gets the new level and twin.skd keeps the old
        // one.
        r = Run({"import", "builtin.json", "-o", "out.skd", "--break-links"});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        QCOMPARE(ReadFile(Path("out.skd")), BuiltInRecord());
        QCOMPARE(ReadFile(Path("twin.skd")), old);
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(Path("twin.skd")).constData(), &info), 0);
        // The old file has lost its other name, which proves that out.skd is now a file of its
        // own.
        QCOMPARE(int(info.st_nlink), 1);
    }

    // Any name the system takes works, both ways; messages show the bytes
    // that are no UTF-8 escaped.
    void nonUtf8Names_data() {
        QTest::addColumn<QByteArrayList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        // A flat list of pairs: a name, then its content. An empty list means that the folder must
        // stay as it was.
        QTest::addColumn<QByteArrayList>("made"); // the files it adds, each with its bytes after
        const QByteArray record = BuiltInRecord();
        QTest::newRow("show") << QByteArrayList{"show", "\xff\xfe.skd"} << 0
                              << QByteArray(BuiltInShow) << QByteArray() << QByteArrayList();
        // The two bytes of the name are shown as \xff\xfe in the message, so the line stays valid
        // text.
        QTest::newRow("check") << QByteArrayList{"check", "\xff\xfe.skd"} << 1
                               << QByteArray("\\xff\\xfe.skd: level 0: enemies row 0 column 0: "
                                             "code 7 has no picture\n\\xff\\xfe.skd: level 0: "
                                             "enemies row 0 column 1: code 8 has no picture\n"
                                             "\\xff\\xfe.skd: level 0: enemies row 0 column 2: "
                                             "code 9 has no picture\n")
                               << QByteArray() << QByteArrayList();
        QTest::newRow("import to such a name")
            << QByteArrayList{"import", "builtin.json", "-o", "bad\xff.skd"} << 0 << QByteArray()
            << QByteArray() << QByteArrayList{"bad\xff.skd", record};
        // The name of the output is made from the input's, so the bytes that are no UTF-8 have to
        // come through that step unchanged.
        QTest::newRow("import from such a name")
            << QByteArrayList{"import", "\xe9t\xe9.json"} << 0 << QByteArray() << QByteArray()
            << QByteArrayList{"\xe9t\xe9.skd", record};
        QTest::newRow("export to such a name")
            << QByteArrayList{"export", "\xff\xfe.skd", "-o", "\xff.json"} << 0 << QByteArray()
            << QByteArray() << QByteArrayList{"\xff.json", BuiltInJson};
        // A set of one level still gets a numbered part, with "-00" put after the odd bytes.
        QTest::newRow("split such a set")
            << QByteArrayList{"split", "\xff\xfe.skd"} << 0 << QByteArray() << QByteArray()
            << QByteArrayList{"\xff\xfe-00.skd", record};
        QTest::newRow("missing, escaped")
            << QByteArrayList{"show", "gone\xff\xc3.skd"} << 1 << QByteArray()
            << QByteArray("gone\\xff\\xc3.skd: cannot read: No such file or directory\n")
            << QByteArrayList();
        // Valid UTF-8 is shown as it is; the line break is escaped, or the message would spread
        // over two lines.
        QTest::newRow("UTF-8 and a line break")
            << QByteArrayList{"show", "уровень\n.skd"} << 1 << QByteArray()
            << QByteArray("уровень\\x0a.skd: cannot read: No such file or directory\n")
            << QByteArrayList();
    }
    // Works out what the folder should hold afterwards, as the state before and the files named in
    // the row, and compares names and digests as bytes.
    void nonUtf8Names() {
        QFETCH(QByteArrayList, args);
        QFETCH(int, status);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        QFETCH(QByteArrayList, made);
        const QByteArray dir = QFile::encodeName(dir_->path());
        WriteRaw(dir + "/\xff\xfe.skd", BuiltInRecord());
        WriteRaw(dir + "/\xe9t\xe9.json", BuiltInJson);
        auto expected = RawSnapshot(dir);
        // Goes through the list two at a time and makes the same kind of digest as RawSnapshot
        // does.
        for (int i = 0; i + 1 < made.size(); i += 2)
            expected.insert(
                made[i], QCryptographicHash::hash(made[i + 1], QCryptographicHash::Sha1).toHex());
        // These arguments cannot pass through a QStringList unchanged, so the shell builds them.
        const Result r = RunBytes(args);
        QCOMPARE(r.err, err);
        QCOMPARE(r.out, out);
        QCOMPARE(r.status, status);
        QCOMPARE(RawSnapshot(dir), expected);
    }

    // A full standard output is a failure, not a quiet success.
    void fullOutput() {
        if (!QFile::exists("/dev/full"))
            QSKIP("no /dev/full on this system");
        // Writing to /dev/full fails with "no space left". Output may be buffered, so the tool has
        // to check that it really went out before it ends with success.
        const Result r = Run({"export", "builtin.skd"}, QByteArray(), "/dev/full");
        QCOMPARE(r.err, QByteArray("skd: cannot write to standard output: No space left on "
                                   "device\n"));
        QCOMPARE(r.status, 1);
    }

    // Every cell of the layer holding FROM in the levels asked for takes TO;
    // the line counts them; the file is written through the safe writer, or
    // OUT instead.
    void replaceCells_data() {
        // The arguments for the run stand beside the same facts as plain values, from which
        // replaceCells works out the file expected.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("layer");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QString>("written");
        // set3.skd: a clean level (bricks 0..6 over and over), the built-in
        // level (bricks 1 2 3, bonuses 1 1 1, enemies 7 8 9), a clean one.
        auto row = [](const char* name, QStringList extra, const char* layer, int from, int to,
                      int first, int last, const char* out, const char* written = "set3.skd") {
            // FILE, FROM and TO stand around the option, and what a row adds comes last, so
            // options after the plain arguments are tried as well.
            QStringList args = {
                "replace",          "set3.skd", "--layer", layer, QString::number(from),
                QString::number(to)};
            QTest::newRow(name) << args + extra << QString::fromLatin1(layer) << from << to << first
                                << last << QByteArray(out) << QString::fromLatin1(written);
        };
        // Code 2 is in 37 cells of each clean level and in one of the built-in level: 37 + 1 + 37
        // = 75.
        row("bricks, all levels", {}, "bricks", 2, 5, 0, 2,
            "set3.skd: 75 cells in 3 levels changed\n");
        row("bricks, one level", {"--levels", "1"}, "bricks", 2, 5, 1, 1,
            "set3.skd: 1 cell in 1 level changed\n");
        // Levels 0 and 1 have 37 + 1 = 38 such cells; the range includes both its ends.
        row("bricks, levels 0-1", {"--levels", "0-1"}, "bricks", 2, 5, 0, 1,
            "set3.skd: 38 cells in 2 levels changed\n");
        // The three bonuses are in the built-in level, so one level is counted although three were
        // searched.
        row("bonuses off", {}, "bonuses", 1, 0, 0, 2, "set3.skd: 3 cells in 1 level changed\n");
        // The last of the 64 enemy cells holds 3 in a clean level, so this row tries the end of
        // the layer, and "2-2" a range of one level.
        row("the last enemy", {"--levels", "2-2"}, "enemies", 3, 0, 2, 2,
            "set3.skd: 1 cell in 1 level changed\n");
        // 64 cells less the three enemies leave 61. Code 0 can be replaced like any other.
        row("empty enemy cells", {"--levels", "1-1"}, "enemies", 0, 2, 1, 1,
            "set3.skd: 61 cells in 1 level changed\n");
        // Neither 8 nor 255 has to have a picture: `replace` works with codes as numbers.
        row("a code without a picture", {}, "enemies", 8, 255, 0, 2,
            "set3.skd: 1 cell in 1 level changed\n");
        // Code 6 is in 36 cells of each clean level and not in the built-in one, so 72 cells in 2
        // levels are counted.
        row("to another file", {"-o", "out.skd"}, "bricks", 6, 0, 0, 2,
            "set3.skd: 72 cells in 2 levels changed\n", "out.skd");
    }
    // Makes the expected file itself, cell by cell, and compares the whole of it, so a change
    // outside the layer or the range shows too.
    void replaceCells() {
        QFETCH(QStringList, args);
        QFETCH(QString, layer);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QByteArray, out);
        QFETCH(QString, written);
        const QByteArray set = ReadFile(Path("set3.skd"));
        const Result r = Run(args);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.out, out);
        QCOMPARE(r.status, 0);
        // Where the layer begins in a level; the bricks have 256 cells and the two other layers
        // 64.
        const int offset = layer == "bricks" ? 16 : layer == "bonuses" ? 272 : 336;
        const int cells = layer == "bricks" ? 256 : 64;
        QByteArray expected = set;
        for (int level = first; level <= last; ++level) {
            for (int i = 0; i < cells; ++i) {
                // A reference into the copy, so the assignment changes the expected bytes. Both
                // sides of the comparison are char, which keeps codes above 127 equal to
                // themselves.
                char& b = expected[level * 416 + offset + i];
                if (b == char(from))
                    b = char(to);
            }
        }
        QVERIFY(ReadFile(Path(written)) == expected);
        if (written != "set3.skd")
            QVERIFY(ReadFile(Path("set3.skd")) == set);
        // Nothing beside the file.
        QCOMPARE(QDir(dir_->path()).entryList({".*"}, QDir::Files | QDir::Hidden), QStringList());
    }

    // One level as the picture view draws its three layers, one above the
    // other: each picture of the sheets where its cell lies, over the light
    // grey background, codes without a picture grey placeholders.
    void renderLevel() {
        // The built-in level is level 1 of the set; it has known codes in its corners and an enemy
        // code without a picture.
        const Result r = Run({"render", "set3.skd", "--level", "1", "-o", "one.png"});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(r.status, 0);
        const QImage picture = QImage(Path("one.png")).convertToFormat(QImage::Format_RGB32);
        // The width is 16 bricks of 50 with 8 on both sides, 816. The bricks begin at 48, the
        // bonuses at 476 and the enemies at 704; eight enemy rows of 30 end at 944, and 8 below
        // make 952.
        QCOMPARE(picture.size(), QSize(816, 952));
        const QRgb background = qRgb(0xef, 0xef, 0xef);
        struct Cell {
            const char* sheet;
            QPoint at; // the cell's place in the picture
            QSize size;
            int code;
        };
        // The built-in level: bricks 1 2 3 from the top left, bonuses 1 1 1, enemies 7 8 9.
        const Cell cells[] = {
            {"ImageList3.png", {8, 48}, {50, 25}, 1},
            {"ImageList3.png", {8 + 100, 48}, {50, 25}, 3},
            {"ImageList3.png", {8 + 750, 48 + 375}, {50, 25}, 0},
            {"ImageList1.png", {8 + 50, 476}, {50, 25}, 1},
            {"ImageList1.png", {8 + 350, 476 + 175}, {50, 25}, 0},
            {"ImageList2.png", {8 + 60, 704 + 30}, {50, 30}, 0},
        };
        for (const Cell& cell : cells) {
            // The sheet holds its pictures side by side in one row, so code 3 of a sheet with
            // pictures 50 wide begins at 150.
            const QImage frame =
                QImage(QStringLiteral(SHEETS_DIR "/") + cell.sheet)
                    .copy(QRect(QPoint(cell.code * cell.size.width(), 0), cell.size));
            // The picture is drawn over the background here as well, so that transparent pixels
            // come out in the colour the tool gives them. The format is the one the rendered
            // picture was converted to.
            QImage expected(cell.size, QImage::Format_RGB32);
            expected.fill(background);
            // The painter is a temporary and ends with this statement, so the image is finished
            // before it is compared.
            QPainter(&expected).drawImage(0, 0, frame);
            QVERIFY2(picture.copy(QRect(cell.at, cell.size)) == expected, cell.sheet);
        }
        // Enemy 8: the placeholder, and the background to the right of it.
        QCOMPARE(picture.pixel(8 + 60 + 2, 704 + 2), qRgb(0xc0, 0xc0, 0xc0));
        // Enemies stand 60 apart while their pictures are 50 wide, so 55 pixels into the cell is
        // past the placeholder.
        QCOMPARE(picture.pixel(8 + 60 + 55, 704 + 15), background);
        // The bricks end at 808, so this pixel is in the right margin.
        QCOMPARE(picture.pixel(812, 500), background);
    }

    // Every level as the overview draws it, ten to a row: one rectangle of
    // 4 x 2 pixels per brick in the colour of its picture's middle.
    void renderSheet() {
        // One level differs from the other 99, so a sheet that puts levels in the wrong place
        // shows it.
        QByteArray hundred;
        for (int i = 0; i < 100; ++i)
            hundred += i == 37 ? BuiltInRecord() : CleanRecord();
        WriteFile(Path("hundred.skd"), hundred);
        const Result r = Run({"render", "hundred.skd", "-o", "sheet.png"});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.status, 0);
        const QImage sheet(Path("sheet.png"));
        // A level's picture is 64 by 32, and the next one begins 72 further right or 48 further
        // down: 8 + 10 * 72 = 728 and 8 + 10 * 48 = 488.
        QCOMPARE(sheet.size(), QSize(728, 488));
        const QImage bricks(QStringLiteral(SHEETS_DIR "/ImageList3.png"));
        // Pixel (25, 12) is the middle of a picture of 50 by 25. The alpha bits are set because
        // the sheet's pixel is compared as an opaque colour.
        auto middle = [&](int code) { return bricks.pixel(code * 50 + 25, 12) | 0xff000000; };
        // If both codes had the same colour, the comparisons below would pass for the wrong brick.
        QVERIFY(middle(1) != middle(2));
        // Finds the level by its tens and units and the brick by its row and column, then goes one
        // pixel in from the corner. Level 37 begins at (8 + 72 * 7, 8 + 48 * 3) = (512, 152), and
        // brick 255 is read at (61, 31) from there.
        auto brick = [&](int level, int index) {
            const QPoint picture(8 + 72 * (level % 10), 8 + 48 * (level / 10));
            return sheet.pixel(picture + QPoint(index % 16 * 4 + 1, index / 16 * 2 + 1));
        };
        // Level 37 is the built-in one; the others clean, brick i holding i % 7.
        QCOMPARE(brick(37, 0), middle(1));
        QCOMPARE(brick(37, 2), middle(3));
        // Cell 12 holds 12 % 7 = 5, and level 99 is the last one, at the bottom right.
        QCOMPARE(brick(99, 12), middle(12 % 7));
        QCOMPARE(brick(0, 255), middle(255 % 7));

        // Fewer than ten levels make the sheet narrower: 8 + 3 * 72 = 224 wide and 8 + 48 = 56
        // high.
        QCOMPARE(Run({"render", "set3.skd", "-o", "three.png"}).status, 0);
        QCOMPARE(QImage(Path("three.png")).size(), QSize(224, 56));
    }

    // The tool needs no windowing library at all.
    void linksNoGui() {
        // Reads the list of shared libraries that the program asks for when it is loaded, without
        // running it.
        QProcess readelf;
        readelf.start("readelf", {"-d", SKD_PATH});
        if (!readelf.waitForFinished(10000) || readelf.exitCode() != 0)
            QSKIP("readelf is not available");
        const QByteArray needed = readelf.readAllStandardOutput();
        // Checks that the list is a real one; an empty or unexpected output would also hold no
        // windowing library and would pass the next check.
        QVERIFY(needed.contains("libQt6Core"));
        QVERIFY2(!needed.contains("libQt6Gui") && !needed.contains("libQt6Widgets"),
                 needed.constData());
    }
};

// Starts the tests with a QCoreApplication, so they run without a display as the tool does. Images
// and painting on images, as used in the render tests, work without a graphical application.
QTEST_GUILESS_MAIN(TestSkd)
#include "tst_skd.moc"
