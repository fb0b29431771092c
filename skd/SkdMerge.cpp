/*
 * Merges three versions of a level set into one file, and sets up a git work tree so that git
 * calls this same program to show and merge such files. A merge loads all its inputs, passes them
 * to MergeLevelSets, saves the result and then prints the conflicts. The setup checks the folder
 * and asks git for the work tree's top, then writes the repository's settings and last the
 * attribute line. Both stop at the first failure, and settings already written by then stay.
 */
#include "SkdMerge.h"

#include "BoundedRead.h"
#include "CellLayout.h"
#include "SafeFile.h"
#include "SkdText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <cerrno>
#include <sys/stat.h>

namespace {

QByteArray Number(int n) {
    return QByteArray::number(n);
}

QByteArray ShownName(const NameField& name) {
    LevelRecord record{};
    // NameText takes a whole record, so the name is put at its place in one that is otherwise
    // zero.
    std::copy(name.begin(), name.end(), record.begin() + LevelRecordOffset::Name);
    return NameText(record);
}

QByteArray Values(const QByteArray& base, const QByteArray& ours, const QByteArray& theirs) {
    return "base " + base + ", ours " + ours + ", theirs " + theirs;
}

// A path whose identity cannot be had counts as different from every other, even from itself.
bool SameFile(const Path& a, const Path& b) {
    const std::optional<FileIdentity> first = IdentityOf(a.native);
    const std::optional<FileIdentity> second = IdentityOf(b.native);
    return first && second && first->isSameFile(*second);
}

} // namespace

QByteArray ConflictLine(const MergeConflict& c) {
    QByteArray level = "level " + Number(c.level);
    switch (c.kind) {
    case MergeConflict::Name:
        return level + ", name: " +
               Values(ShownName(c.baseName), ShownName(c.oursName), ShownName(c.theirsName));
    case MergeConflict::Cell: {
        // The conflict's layer must have a layout, for the result is used unchecked. Cells are
        // numbered row by row from 0: with 10 columns, index 25 is row 2, column 5.
        const CellLayout& layer = *LayoutOf(c.layer);
        return level + ", " + layer.key + " row " + Number(c.index / layer.columns) + " column " +
               Number(c.index % layer.columns) + ": " +
               Values(Number(c.base), Number(c.ours), Number(c.theirs));
    }
    case MergeConflict::Parameter:
        return level + ", parameter " + Number(c.index) + ": " +
               Values(Number(c.base), Number(c.ours), Number(c.theirs));
    case MergeConflict::ChangedDeleted:
        return level + ": ours changed it, theirs deleted it";
    case MergeConflict::DeletedChanged:
        return level + ": ours deleted it, theirs changed it";
    case MergeConflict::DeletedOutlived:
        return level + (c.oursDeleted ? ": ours deleted it, theirs has levels after it"
                                      : ": theirs deleted it, ours has levels after it");
    }
    return level;
}

int Merge(const Path& base, const Path& ours, const Path& theirs, const Path& out) {
    // An empty OUT stands for OURS.
    const Path& target = out.native.isEmpty() ? ours : out;
    // Writing over OURS is what a merge driver asks for; over the others it
    // is a mistake.
    if (!SameFile(target, ours) && IsAnInput(target, {base, theirs}))
        return Refused;
    // All three are in memory before anything is written, so the target may be one of the files
    // read.
    std::vector<LevelRecord> b, o, t;
    if (!Load(base, b) || !Load(ours, o) || !Load(theirs, t))
        return Refused;
    const LevelSetMerge merge = MergeLevelSets(b, o, t);
    // OURS that the merge leaves as it is stays untouched.
    if (!(SameFile(target, ours) && merge.levels == o) &&
        !Save(target, JoinLevelRecords(merge.levels)))
        return Refused;
    // The merged levels are written by now, conflicts or not. Refused therefore does not mean that
    // the target is unchanged.
    for (const MergeConflict& conflict : merge.conflicts)
        Out(ConflictLine(conflict) + '\n');
    return merge.conflicts.empty() ? Done : Refused;
}

// Nothing can be escaped inside single quotes, so each quote in TEXT closes the word, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'. Empty text becomes '', still one word.
QByteArray ShellQuoted(const QByteArray& text) {
    QByteArray quoted = text;
    quoted.replace('\'', "'\\''");
    return '\'' + quoted + '\'';
}

namespace {

// A status of -1 stands for a git that never started or that crashed, so a test for a status other
// than 0 catches these too.
struct GitRun {
    bool started = false;
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// git with ARGUMENTS as they are, no shell between, in the folder DIR.
GitRun Git(const QByteArray& dir, const QStringList& arguments) {
    QProcess git;
    git.setWorkingDirectory(QFile::decodeName(dir));
    git.start(QStringLiteral("git"), arguments);
    GitRun run;
    // The -1 here and below means no time limit.
    if (!git.waitForStarted(-1))
        return run;
    run.started = true;
    // Closing git's input lets it see the end at once, should it read any, instead of waiting
    // forever.
    git.closeWriteChannel();
    git.waitForFinished(-1);
    run.status = git.exitStatus() == QProcess::NormalExit ? git.exitCode() : -1;
    run.out = git.readAllStandardOutput();
    run.err = git.readAllStandardError();
    return run;
}

// Trimming comes first, so that a leading blank line is not taken for the message. The result is
// empty when git wrote no error.
QString GitMessage(const GitRun& run) {
    const QByteArray err = run.err.trimmed();
    const qsizetype firstLine = err.indexOf('\n');
    return QString::fromUtf8(firstLine < 0 ? err : err.left(firstLine));
}

// The line that marks levels files, as its words: spacing aside, a line that
// has them is that line.
const QByteArrayList AttributeWords = {"*.skd", "diff=skd", "merge=skd"};

// The words must be the whole line and in this order. Extra spaces or a carriage return at the end
// do not matter, but one more attribute, or a # before the words, makes it another line.
bool HasAttributeLine(const QByteArray& text) {
    for (const QByteArray& line : text.split('\n')) {
        if (line.simplified().split(' ') == AttributeWords)
            return true;
    }
    return false;
}

} // namespace

int GitSetup(const std::vector<Path>& folder) {
    const QByteArray dir = folder.empty() ? QByteArray(".") : folder[0].native;
    const QString shownDir =
        ShownFileName(QFile::encodeName(QDir(QFile::decodeName(dir)).absolutePath()));
    // This comes before the first git call because a missing working directory would also keep git
    // from starting, and the message would then blame git.
    struct stat info {};
    if (::stat(dir.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        Complain(QStringLiteral("%1: no such folder").arg(ShownFileName(dir)));
        return Refused;
    }
    const GitRun inside =
        Git(dir, {QStringLiteral("rev-parse"), QStringLiteral("--is-inside-work-tree")});
    if (!inside.started) {
        Complain(QStringLiteral("skd git-setup: cannot run git; is it installed?"));
        return Refused;
    }
    // Within the .git folder git succeeds but prints "false", so the status alone is not enough.
    if (inside.status != 0 || inside.out.trimmed() != "true") {
        Complain(QStringLiteral("%1: not in a git work tree").arg(shownDir));
        return Refused;
    }
    const GitRun top = Git(dir, {QStringLiteral("rev-parse"), QStringLiteral("--show-toplevel")});
    QByteArray root = top.out;
    // Just the newline that git adds is taken off. Trimming would damage a folder name that ends
    // in a space.
    if (root.endsWith('\n'))
        root.chop(1);
    if (top.status != 0 || root.isEmpty()) {
        Complain(QStringLiteral("%1: git does not tell the work tree's top folder: %2")
                     .arg(shownDir, GitMessage(top)));
        return Refused;
    }

    // The program as the system ran it, so that git runs this very skd.
    const QString self = QCoreApplication::applicationFilePath();
    if (self.isEmpty()) {
        Complain(QStringLiteral("skd git-setup: the system does not tell where this skd is"));
        return Refused;
    }
    const QByteArray skd = ShellQuoted(QFile::encodeName(self));
    // The driver's line is git's format, in which % is written %%.
    QByteArray driverSkd = skd;
    // Only the driver's copy is doubled: /opt/a%b/skd becomes /opt/a%%b/skd there and stays as it
    // is for textconv. The placeholders are added afterwards, so they keep their single %. Git
    // takes the merge result from the file %A, hence the -o.
    driverSkd.replace('%', "%%");
    const std::pair<const char*, QByteArray> settings[] = {
        {"diff.skd.textconv", skd + " show"},
        {"diff.skd.xfuncname", "^level [0-9]+$"},
        {"merge.skd.name", "levels merged cell by cell (skd merge)"},
        {"merge.skd.driver", driverSkd + " merge %O %A %B -o %A"},
    };
    for (const auto& [key, value] : settings) {
        // Setting a key that has one value replaces it, so the setup can be run again, for
        // instance after the program has moved.
        const GitRun set = Git(root, {QStringLiteral("config"), QStringLiteral("--local"),
                                      QString::fromLatin1(key), QFile::decodeName(value)});
        if (set.status != 0) {
            Complain(QStringLiteral("skd git-setup: git config %1 failed: %2")
                         .arg(QString::fromLatin1(key), GitMessage(set)));
            return Refused;
        }
        Out(QByteArray("git config ") + key + ": " + value + '\n');
    }

    const QByteArray attributesPath = root + "/.gitattributes";
    const Path attributes{attributesPath, ShownFileName(attributesPath), false};
    QByteArray text;
    {
        const InputFile file(attributesPath);
        // A missing file is no failure: the text stays empty and the file is made below.
        if (file.error() != 0 && file.error() != ENOENT) {
            Complain(QStringLiteral("%1: cannot open: %2")
                         .arg(attributes.shown, ReadFailure(file.error())));
            return Refused;
        }
        constexpr qint64 Limit = 1 << 20;
        if (file.error() == 0) {
            // One byte more than the limit is asked for, so that a file of exactly 1048576 bytes
            // passes and a longer one shows itself. Saving a cut-off text would lose the rest of
            // the file.
            if (const int error = file.read(Limit + 1, text)) {
                Complain(QStringLiteral("%1: cannot read: %2")
                             .arg(attributes.shown, ReadFailure(error)));
                return Refused;
            }
            if (text.size() > Limit) {
                Complain(QStringLiteral("%1: more than %2 bytes, too large for attributes")
                             .arg(attributes.shown)
                             .arg(Limit));
                return Refused;
            }
        }
    }
    const QByteArray line = AttributeWords.join(' ');
    if (HasAttributeLine(text)) {
        Out(OneLine(attributes.shown + QStringLiteral(": ") + QString::fromLatin1(line) +
                    QStringLiteral(" is there already")));
        return Done;
    }
    // Without this the new entry would be joined to an unfinished last line and spoil both. An
    // empty file gets no blank line.
    if (!text.isEmpty() && !text.endsWith('\n'))
        text += '\n';
    // The file is saved whole, so the old text must go in front of the new line.
    if (!Save(attributes, text + line + '\n'))
        return Refused;
    Out(OneLine(attributes.shown + QStringLiteral(": ") + QString::fromLatin1(line) +
                QStringLiteral(" added")));
    return Done;
}
