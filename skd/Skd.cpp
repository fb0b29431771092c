// skd: the level files from a shell, on a machine without a display.
#include "CellLayout.h"
#include "Errors.h"
#include "LevelFile.h"
#include "SafeFile.h"
#include "SkdInput.h"
#include "SkdJson.h"
#include "SkdMessages.h"
#include "SkdMoves.h"
#include "SkdSets.h"
#include "SkdText.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

enum ExitStatus { Done = 0, Refused = 1, WrongUsage = 2 };

// A file name may hold a line break; every message stays one line.
QByteArray OneLine(const QString& text) {
    QByteArray line = text.toUtf8();
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20)
            c = '?';
    }
    return line + '\n';
}

void Out(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
}

void Complain(const QString& message) {
    const QByteArray line = OneLine(message);
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
}

// What stdout did not take is a failure too: `skd export > full-disk` must not
// end as if it had worked.
int Finish(int status) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        Complain(QStringLiteral("skd: cannot write to standard output"));
        return Refused;
    }
    return status;
}

struct Command {
    const char* name;
    const char* arguments; // after "skd NAME [options] "
    const char* description;
    const char* positional;
    const char* positionalHelp;
    int minArguments;
    int maxArguments;       // -1: any number
    const char* outputHelp; // nullptr: no -o
    const char* outputValue;
};

const Command Commands[] = {
    {"show", "FILE",
     "Prints every level of FILE, or level N, as text: its name, the bricks as 16 lines\n"
     "of 16 codes, the bonuses and the enemies as 8 lines of 8, and the 16 parameters.",
     "FILE", "A levels file.", 1, 1, nullptr, nullptr},
    {"export", "FILE",
     "Writes the levels of FILE as JSON, one line of a field per line of text,\n"
     "to standard output or to OUT.",
     "FILE", "A levels file.", 1, 1, "Write the JSON to OUT.", "OUT"},
    {"import", "IN",
     "Writes the levels of the JSON file IN (- reads standard input) as a levels file,\n"
     "through a temporary file: to FILE, or without -o to IN with .json replaced by .skd.\n"
     "Wrong JSON writes nothing; the message names the place in it.",
     "IN", "The JSON, as skd export writes it.", 1, 1, "Write the levels file FILE.", "FILE"},
    {"check", "FILE...",
     "Prints one line per problem: a file that is no levels file, a code with no picture\n"
     "(bricks above 6, bonuses above 50, enemies above 3), a name with bytes after its\n"
     "first zero byte. Nothing for a clean file; exit status 1 when a problem was found.",
     "FILE", "Levels files.", 1, -1, nullptr, nullptr},
    {"join", "FILE... -o SET",
     "Writes the levels of the files, in order, as one set SET; at most 100 levels.", "FILE",
     "Levels files of one or more levels.", 1, -1, "Write the set SET (needed).", "SET"},
    {"split", "SET",
     "Writes each level of SET to a file of its own: NAME-00.skd, NAME-01.skd, ...,\n"
     "numbered from 0 as the levels are, NAME being SET's name without its ending.\n"
     "The names sort in order: skd join NAME-*.skd puts the set together again.",
     "SET", "A levels file.", 1, 1,
     "Write the files into the folder DIR (default: the current one).", "DIR"},
    {"flip", "FILE --axis x|y",
     "Mirrors the levels of FILE left to right (--axis x) or top to bottom (--axis y),\n"
     "each layer about its own middle, as the picture view's X and Y keys do, and\n"
     "writes FILE again, or OUT. Levels are counted from 0. Says how many levels\n"
     "changed; when none did, FILE is not written.",
     "FILE", "A levels file.", 1, 1, "Write the result to OUT, leaving FILE as it is.", "OUT"},
    {"shift", "FILE --by DX,DY",
     "Moves the cells of each layer of the levels of FILE DX columns to the right and\n"
     "DY rows down (negative: left, up); the cells that leave one edge come in at the\n"
     "other, so nothing is lost, as the picture view's Ctrl+arrow keys do. Writes FILE\n"
     "again, or OUT. Levels are counted from 0. Says how many levels changed; when\n"
     "none did, FILE is not written.",
     "FILE", "A levels file.", 1, 1, "Write the result to OUT, leaving FILE as it is.", "OUT"},
    {"diff", "A B",
     "Prints every name, cell and parameter that differs between the levels files A\n"
     "and B, one line each (\"level 0: bricks row 3 column 5: 2 -> 4\"), and a level\n"
     "that only one of them holds. Exit status 0 when they are the same, 1 when\n"
     "they differ, 2 when one cannot be read or the arguments are wrong.",
     "FILE", "Two levels files.", 2, 2, nullptr, nullptr},
};

QString Latin(const char* text) {
    return QString::fromLatin1(text);
}

// Qt's help begins with the program's path; ours with what to type.
void PrintHelp(const QCommandLineParser& parser, const QString& usage) {
    QString text = parser.helpText();
    text.replace(0, text.indexOf(u'\n'), QStringLiteral("Usage: ") + usage);
    Out(text.toUtf8());
}

int UsageError(const QString& where, const QString& what) {
    Complain(QStringLiteral("%1: %2 See %1 --help.").arg(where, what));
    return WrongUsage;
}

bool Load(const QString& path, std::vector<LevelRecord>& records) {
    try {
        records = ReadLevelFile(path, 0);
        return true;
    } catch (const LoadError& e) {
        Complain(InEnglish(e));
        return false;
    }
}

bool Save(const QString& path, const QByteArray& bytes) {
    try {
        WriteFileSafely(path, bytes);
        return true;
    } catch (const SaveError& e) {
        Complain(InEnglish(e));
        return false;
    }
}

// The levels the file holds, "levels 0 to 2" or "level 0" alone.
QString HeldLevels(std::size_t count) {
    return count == 1 ? QStringLiteral("level 0") : QStringLiteral("levels 0 to %1").arg(count - 1);
}

// ONLY is a level's number, or -1 for every level.
int Show(const QString& file, int only) {
    std::vector<LevelRecord> records;
    if (!Load(file, records))
        return Refused;
    if (only >= int(records.size())) {
        Complain(QStringLiteral("%1: level %2: not in the file, which holds %3")
                     .arg(file)
                     .arg(only)
                     .arg(HeldLevels(records.size())));
        return Refused;
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        const int number = int(i);
        if (only >= 0 && number != only)
            continue;
        if (only < 0 && i)
            Out("\n");
        Out(LevelText(records[i], number));
    }
    return Done;
}

int Export(const QString& file, const QString& out) {
    std::vector<LevelRecord> records;
    if (!Load(file, records))
        return Refused;
    const QByteArray json = LevelsToJson(records);
    if (out.isEmpty()) {
        Out(json);
        return Done;
    }
    return Save(out, json) ? Done : Refused;
}

int Import(const QString& in, const QString& out) {
    QByteArray json;
    try {
        json = ReadTextInput(in, JsonInputLimit);
    } catch (const SkdError& e) {
        Complain(e.message()); // names the input already
        return Refused;
    }
    std::vector<LevelRecord> records;
    try {
        records = LevelsFromJson(json);
    } catch (const JsonMistakes& e) {
        for (const JsonMistake& mistake : e.mistakes())
            Complain(InputName(in) + QStringLiteral(": ") + mistake.Text());
        if (e.more())
            Complain(InputName(in) +
                     QStringLiteral(": stopped after %1 mistakes").arg(MaxJsonMistakes));
        return Refused;
    }
    return Save(out, JoinLevelRecords(records)) ? Done : Refused;
}

// Problems are the output; a file that cannot be read at all is an error.
int Check(const QStringList& files) {
    bool found = false;
    for (const QString& file : files) {
        std::vector<LevelRecord> records;
        try {
            records = ReadLevelFile(file, 0);
        } catch (const LoadError& e) {
            found = true;
            if (e.kind() == LoadError::Unreadable)
                Complain(InEnglish(e));
            else
                Out(OneLine(InEnglish(e)));
            continue;
        }
        const QByteArray prefix = OneLine(file).chopped(1) + ": ";
        for (std::size_t i = 0; i < records.size(); ++i) {
            for (const QByteArray& problem : LevelProblems(records[i], int(i))) {
                found = true;
                Out(prefix + problem + '\n');
            }
        }
    }
    return found ? Refused : Done;
}

int Join(const QStringList& files, const QString& out) {
    std::vector<LevelRecord> set;
    for (const QString& file : files) {
        std::vector<LevelRecord> records;
        if (!Load(file, records))
            return Refused;
        if (set.size() + records.size() > std::size_t(MaxLevels)) {
            Complain(QStringLiteral("%1: its %2 levels would make the set %3 levels, at most %4")
                         .arg(file)
                         .arg(records.size())
                         .arg(set.size() + records.size())
                         .arg(MaxLevels));
            return Refused;
        }
        set.insert(set.end(), records.begin(), records.end());
    }
    return Save(out, JoinLevelRecords(set)) ? Done : Refused;
}

int Split(const QString& file, const QString& dir) {
    std::vector<LevelRecord> records;
    if (!Load(file, records))
        return Refused;
    if (!dir.isEmpty() && !QFileInfo(dir).isDir()) {
        Complain(QStringLiteral("%1: no such folder").arg(dir));
        return Refused;
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        const QString name = PartFileName(file, int(i));
        const QString path = dir.isEmpty() ? name : QDir(dir).filePath(name);
        if (!Save(path, JoinLevelRecords({records[i]})))
            return Refused;
    }
    return Done;
}

// The report is the output, as diff's is; a file that cannot be read is
// trouble, not a difference.
int Diff(const QString& first, const QString& second) {
    constexpr int Same = 0, Differ = 1, Trouble = 2;
    std::vector<LevelRecord> a;
    std::vector<LevelRecord> b;
    if (!Load(first, a) || !Load(second, b))
        return Trouble;
    bool differ = false;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (i >= a.size() || i >= b.size()) {
            differ = true;
            Out(OneLine(
                QStringLiteral("level %1: only in %2").arg(i).arg(i < a.size() ? first : second)));
            continue;
        }
        for (const QByteArray& line : LevelDifferences(a[i], b[i], int(i))) {
            differ = true;
            Out(line + '\n');
        }
    }
    return differ ? Differ : Same;
}

// "FILE: 3 of 10 levels changed", and where the result went.
int MoveFile(const QString& file, const QString& out, const MoveScope& scope,
             const std::function<bool(int layer, std::uint8_t* cells)>& move) {
    std::vector<LevelRecord> records;
    if (!Load(file, records))
        return Refused;
    const int count = int(records.size());
    if (scope.last >= count) {
        Complain(QStringLiteral("%1: level %2: not in the file, which holds %3")
                     .arg(file)
                     .arg(scope.last)
                     .arg(HeldLevels(records.size())));
        return Refused;
    }
    const int changed = MoveLevels(records, scope, move);
    QString line =
        changed == 0
            ? QStringLiteral("%1: no level changed").arg(file)
            : QStringLiteral("%1: %2 of %3 levels changed").arg(file).arg(changed).arg(count);
    if (out.isEmpty() && changed == 0) {
        Out(OneLine(line + QStringLiteral(", nothing written")));
        return Done;
    }
    const QString target = out.isEmpty() ? file : out;
    if (!Save(target, JoinLevelRecords(records)))
        return Refused;
    if (!out.isEmpty())
        line += QStringLiteral(", written to %1").arg(out);
    Out(OneLine(line));
    return Done;
}

int RunCommand(const Command& command, const QStringList& arguments) {
    const QString where = QStringLiteral("skd ") + Latin(command.name);
    QCommandLineParser parser;
    parser.setApplicationDescription(Latin(command.description));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    parser.addOption(help);
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    command.outputHelp ? Latin(command.outputHelp) : QString(),
                                    command.outputValue ? Latin(command.outputValue) : QString());
    if (command.outputHelp)
        parser.addOption(output);
    const QCommandLineOption level(QStringLiteral("level"),
                                   QStringLiteral("Show only level N, counted from 0."),
                                   QStringLiteral("N"));
    const bool isShow = qstrcmp(command.name, "show") == 0;
    if (isShow)
        parser.addOption(level);
    const bool isFlip = qstrcmp(command.name, "flip") == 0;
    const bool isShift = qstrcmp(command.name, "shift") == 0;
    const QCommandLineOption axis(QStringLiteral("axis"),
                                  QStringLiteral("x: left to right, y: top to bottom (needed)."),
                                  QStringLiteral("x|y"));
    const QCommandLineOption by(QStringLiteral("by"),
                                QStringLiteral("Columns to the right and rows down (needed)."),
                                QStringLiteral("DX,DY"));
    const QCommandLineOption layers(
        QStringLiteral("layer"),
        QStringLiteral("Only layer L: bricks, bonuses or enemies; may be given more than once "
                       "(default: all three)."),
        QStringLiteral("L"));
    const QCommandLineOption levels(
        QStringLiteral("levels"),
        QStringLiteral("Only levels A to B (or level N), counted from 0 (default: all)."),
        QStringLiteral("A-B"));
    if (isFlip)
        parser.addOption(axis);
    if (isShift)
        parser.addOption(by);
    if (isFlip || isShift) {
        parser.addOption(layers);
        parser.addOption(levels);
    }
    const QString more = command.maxArguments < 0 ? QStringLiteral("...") : QString();
    parser.addPositionalArgument(Latin(command.positional), Latin(command.positionalHelp),
                                 Latin(command.positional) + more);

    if (!parser.parse(QStringList{where} + arguments))
        return UsageError(where, parser.errorText());
    if (parser.isSet(help)) {
        PrintHelp(parser, where + QStringLiteral(" [options] ") + Latin(command.arguments));
        return Done;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() < command.minArguments)
        return UsageError(where, QStringLiteral("Missing %1.").arg(Latin(command.positional)));
    if (command.maxArguments >= 0 && files.size() > command.maxArguments)
        return UsageError(where, QStringLiteral("Too many arguments."));
    const QString out = command.outputHelp ? parser.value(output) : QString();
    if (command.outputHelp && parser.isSet(output) && out.isEmpty())
        return UsageError(where, QStringLiteral("-o needs a name."));

    const QString name = Latin(command.name);
    if (isShow) {
        int only = -1;
        if (parser.isSet(level)) {
            bool ok = false;
            only = parser.value(level).toInt(&ok);
            if (!ok || only < 0 || only >= MaxLevels)
                return UsageError(
                    where,
                    QStringLiteral("--level takes a number from 0 to %1.").arg(MaxLevels - 1));
        }
        return Show(files[0], only);
    }
    if (isFlip || isShift) {
        MoveScope scope;
        for (const QString& key : parser.values(layers)) {
            const int layer = LayerNamed(key);
            if (layer == NoLayer)
                return UsageError(where,
                                  QStringLiteral("--layer takes bricks, bonuses or enemies."));
            if (std::find(scope.layers.begin(), scope.layers.end(), layer) == scope.layers.end())
                scope.layers.push_back(layer);
        }
        if (scope.layers.empty())
            scope.layers = {BricksLayer, BonusesLayer, EnemiesLayer};
        if (parser.isSet(levels) && !ParseLevelRange(parser.value(levels), scope.first, scope.last))
            return UsageError(where, QStringLiteral("--levels takes A-B or N, levels from 0 to %1, "
                                                    "A not above B.")
                                         .arg(MaxLevels - 1));
        if (isFlip) {
            const QString a = parser.value(axis);
            if (!parser.isSet(axis))
                return UsageError(where, QStringLiteral("--axis x or --axis y is needed."));
            if (a != QLatin1String("x") && a != QLatin1String("y"))
                return UsageError(where, QStringLiteral("--axis takes x or y."));
            const FlipAxis flip =
                a == QLatin1String("x") ? FlipAxis::LeftRight : FlipAxis::TopBottom;
            return MoveFile(files[0], out, scope, [flip](int layer, std::uint8_t* cells) {
                return FlipCells(layer, cells, flip);
            });
        }
        int dx = 0, dy = 0;
        if (!parser.isSet(by))
            return UsageError(where, QStringLiteral("--by DX,DY is needed."));
        if (!ParseShift(parser.value(by), dx, dy))
            return UsageError(where, QStringLiteral("--by takes two whole numbers, DX,DY."));
        return MoveFile(files[0], out, scope, [dx, dy](int layer, std::uint8_t* cells) {
            return ShiftCells(layer, cells, dx, dy);
        });
    }
    if (name == QLatin1String("export"))
        return Export(files[0], out);
    if (name == QLatin1String("import")) {
        QString target = out;
        if (target.isEmpty()) {
            if (files[0] == QLatin1String("-") ||
                !files[0].endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
                return UsageError(where, QStringLiteral("-o FILE is needed when IN does not "
                                                        "end in .json."));
            target = files[0].chopped(5) + LevelFileSuffix();
        }
        return Import(files[0], target);
    }
    if (name == QLatin1String("check"))
        return Check(files);
    if (name == QLatin1String("diff"))
        return Diff(files[0], files[1]);
    if (name == QLatin1String("join")) {
        if (out.isEmpty())
            return UsageError(where, QStringLiteral("-o SET is needed."));
        return Join(files, out);
    }
    return Split(files[0], out);
}

int Run(const QStringList& arguments) {
    QCommandLineParser parser;
    QString commands;
    const char* const lines[] = {
        "  show FILE [--level N]   every level (or level N) as text",
        "  export FILE [-o OUT]    the file as JSON",
        "  import IN [-o FILE]     JSON back to a levels file",
        "  check FILE...           one line per problem; exit status 1 if any",
        "  join FILE... -o SET     one set of the files' levels, at most 100",
        "  split SET [-o DIR]      one file per level: NAME-00.skd, ...",
        "  flip FILE --axis x|y    mirror the levels left to right or top to bottom",
        "  shift FILE --by DX,DY   move the cells, wrapping at the edges",
        "  diff A B                what differs; exit status 1 if anything",
    };
    for (const char* line : lines)
        commands += Latin(line) + u'\n';
    parser.setApplicationDescription(
        QStringLiteral("Shows, checks and converts level files (.skd) with no display.\n\n"
                       "Commands:\n%1\n"
                       "skd COMMAND --help tells more of one.\n"
                       "Exit status: 0 done and clean, 1 problems found or refused, "
                       "2 wrong usage.")
            .arg(commands));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version."));
    parser.addOption(help);
    parser.addOption(version);
    // Everything after the command is the command's.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    if (!parser.parse(arguments))
        return UsageError(QStringLiteral("skd"), parser.errorText());
    if (parser.isSet(help)) {
        PrintHelp(parser, QStringLiteral("skd COMMAND [options] ARGUMENTS"));
        return Done;
    }
    if (parser.isSet(version)) {
        Out(QByteArrayLiteral("skd " SKD_VERSION "\n"));
        return Done;
    }
    const QStringList rest = parser.positionalArguments();
    if (rest.isEmpty())
        return UsageError(QStringLiteral("skd"), QStringLiteral("No command."));
    for (const Command& command : Commands) {
        if (rest[0] == Latin(command.name))
            return RunCommand(command, rest.mid(1));
    }
    return UsageError(
        QStringLiteral("skd"),
        QStringLiteral("Unknown command %1.").arg(QString::fromUtf8(JsonString(rest[0]))));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("skd"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SKD_VERSION));
    try {
        return Finish(Run(QCoreApplication::arguments()));
    } catch (const std::exception& e) {
        // Nothing expected comes here; still a message and a failure, never a crash.
        Complain(QStringLiteral("skd: ") + QString::fromLocal8Bit(e.what()));
        return Finish(Refused);
    }
}
