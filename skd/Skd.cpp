// skd: the level files from a shell, on a machine without a display.
#include "CellLayout.h"
#include "CodeReplace.h"
#include "Errors.h"
#include "LevelFile.h"
#include "SafeFile.h"
#include "SkdInput.h"
#include "SkdJson.h"
#include "SkdMessages.h"
#include "SkdMoves.h"
#include "SkdOutput.h"
#include "SkdSets.h"
#include "SkdText.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
    {"replace", "FILE --layer LAYER FROM TO",
     "Changes every cell of one layer holding the code FROM into TO, in every level of\n"
     "FILE or in levels A to B (counted from 0), and says how many cells in how many\n"
     "levels changed. Writes FILE again, or OUT, through a temporary file; nothing is\n"
     "written when no cell changed.",
     "FILE FROM TO", "A levels file, the code to replace and the code it becomes (0 to 255).", 3, 3,
     "Write the levels to OUT instead of FILE.", "OUT"},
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

// ONLY is a level's number, or -1 for every level.
int Show(const Path& file, int only) {
    std::vector<LevelRecord> records;
    if (!Load(file, records))
        return Refused;
    if (only >= int(records.size())) {
        Complain(NotInFile(file.shown, only, records.size()));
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

int Export(const Path& file, const Path& out) {
    if (!out.native.isEmpty() && IsAnInput(out, {file}))
        return Refused;
    std::vector<LevelRecord> records;
    if (!Load(file, records))
        return Refused;
    const QByteArray json = LevelsToJson(records);
    if (out.native.isEmpty()) {
        Out(json);
        return Done;
    }
    return Save(out, json) ? Done : Refused;
}

int Import(const Path& in, const Path& out) {
    if (IsAnInput(out, {in}))
        return Refused;
    QByteArray json;
    try {
        json = in.standardInput ? ReadStandardText(JsonInputLimit)
                                : ReadTextInput(in.native, in.shown, JsonInputLimit);
    } catch (const SkdError& e) {
        Complain(e.message()); // names the input already
        return Refused;
    }
    std::vector<LevelRecord> records;
    try {
        records = LevelsFromJson(json);
    } catch (const JsonMistakes& e) {
        for (const JsonMistake& mistake : e.mistakes())
            Complain(in.shown + QStringLiteral(": ") + mistake.Text());
        if (e.more())
            Complain(in.shown + QStringLiteral(": stopped after %1 mistakes").arg(MaxJsonMistakes));
        return Refused;
    }
    return Save(out, JoinLevelRecords(records)) ? Done : Refused;
}

// Problems are the output; a file that cannot be read at all is an error.
// A part of a split that did not end is a problem, told once for the split.
int Check(const std::vector<Path>& files) {
    bool found = false;
    QList<QByteArray> splitsTold;
    for (const Path& file : files) {
        if (const std::optional<InterruptedSplit> split = InterruptedSplitOf(file.native)) {
            found = true;
            if (!splitsTold.contains(split->journal)) {
                splitsTold.append(split->journal);
                Out(OneLine(file.shown + QStringLiteral(": ") + SplitReport(*split)));
            }
        }
        std::vector<LevelRecord> records;
        try {
            records = ReadLevelFile(file.native, file.shown, 0);
        } catch (const LoadError& e) {
            found = true;
            if (e.kind() == LoadError::Unreadable)
                Complain(InEnglish(e));
            else
                Out(OneLine(InEnglish(e)));
            continue;
        }
        const QByteArray prefix = OneLine(file.shown).chopped(1) + ": ";
        for (std::size_t i = 0; i < records.size(); ++i) {
            for (const QByteArray& problem : LevelProblems(records[i], int(i))) {
                found = true;
                Out(prefix + problem + '\n');
            }
        }
    }
    return found ? Refused : Done;
}

int Join(const std::vector<Path>& files, const Path& out) {
    if (IsAnInput(out, files))
        return Refused;
    std::vector<LevelRecord> set;
    for (const Path& file : files) {
        std::vector<LevelRecord> records;
        if (!Load(file, records))
            return Refused;
        if (set.size() + records.size() > std::size_t(MaxLevels)) {
            Complain(QStringLiteral("%1: its %2 levels would make the set %3 levels, at most %4")
                         .arg(file.shown)
                         .arg(records.size())
                         .arg(set.size() + records.size())
                         .arg(MaxLevels));
            return Refused;
        }
        set.insert(set.end(), records.begin(), records.end());
    }
    return Save(out, JoinLevelRecords(set)) ? Done : Refused;
}

// All parts or none, as the other commands write all or nothing. A split
// into the folder that did not end is told and completed first.
int Split(const Path& file, const Path& dir) {
    std::vector<LevelRecord> records;
    if (!Load(file, records))
        return Refused;
    struct stat folder {};
    if (!dir.native.isEmpty() &&
        (::stat(dir.native.constData(), &folder) != 0 || !S_ISDIR(folder.st_mode))) {
        Complain(QStringLiteral("%1: no such folder").arg(dir.shown));
        return Refused;
    }
    std::vector<FileToWrite> parts;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const QByteArray name = PartFileName(file.native, int(i));
        QByteArray native = name;
        if (!dir.native.isEmpty())
            native = dir.native.endsWith('/') ? dir.native + name : dir.native + '/' + name;
        const Path part{native, ShownFileName(native), false};
        if (IsAnInput(part, {file}))
            return Refused;
        parts.push_back({part.native, part.shown, JoinLevelRecords({records[i]})});
    }
    for (const InterruptedSplit& split : InterruptedSplitsIn(dir.native)) {
        if (!Written([&] { CompleteSplit(split, breakLinks); })) {
            Complain(SplitReport(split));
            return Refused;
        }
        Complain(SplitReport(split) + QStringLiteral("; completed now"));
    }
    return Written([&] { WriteSplit(file, dir, parts, breakLinks); }) ? Done : Refused;
}

// The report is the output, as diff's is; a file that cannot be read is
// trouble, not a difference.
int Diff(const Path& first, const Path& second) {
    constexpr int Same = 0, Differ = 1, Trouble = 2;
    std::vector<LevelRecord> a;
    std::vector<LevelRecord> b;
    if (!Load(first, a) || !Load(second, b))
        return Trouble;
    bool differ = false;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (i >= a.size() || i >= b.size()) {
            differ = true;
            Out(OneLine(QStringLiteral("level %1: only in %2")
                            .arg(i)
                            .arg(i < a.size() ? first.shown : second.shown)));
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
int MoveFile(const Path& file, const Path& out, const MoveScope& scope,
             const std::function<bool(int layer, std::uint8_t* cells)>& move) {
    std::vector<LevelRecord> records;
    if (!Load(file, records))
        return Refused;
    const int count = int(records.size());
    if (scope.last >= count) {
        Complain(NotInFile(file.shown, scope.last, records.size()));
        return Refused;
    }
    const int changed = MoveLevels(records, scope, move);
    QString line =
        changed == 0
            ? QStringLiteral("%1: no level changed").arg(file.shown)
            : QStringLiteral("%1: %2 of %3 levels changed").arg(file.shown).arg(changed).arg(count);
    const bool toOut = !out.native.isEmpty();
    if (!toOut && changed == 0) {
        Out(OneLine(line + QStringLiteral(", nothing written")));
        return Done;
    }
    if (!Save(toOut ? out : file, JoinLevelRecords(records)))
        return Refused;
    if (toOut)
        line += QStringLiteral(", written to %1").arg(out.shown);
    Out(OneLine(line));
    return Done;
}

// "1 cell", "12 cells".
QString Counted(int count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(Latin(count == 1 ? one : many));
}

// A code from 0 to 255, or -1.
int CodeOf(const QString& text) {
    bool ok = false;
    const int code = text.toInt(&ok);
    return ok && code >= 0 && code <= 255 ? code : -1;
}

struct LevelRange {
    int first = 0;
    int last = MaxLevels - 1;
};

// "A-B" or "N", levels counted from 0; nullopt for anything else.
std::optional<LevelRange> RangeOf(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,3})(?:-([0-9]{1,3}))?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    LevelRange range;
    range.first = match.captured(1).toInt();
    range.last = match.hasCaptured(2) ? match.captured(2).toInt() : range.first;
    if (range.first > range.last || range.last >= MaxLevels)
        return std::nullopt;
    return range;
}

int Replace(const Path& file, int layer, std::uint8_t from, std::uint8_t to,
            std::optional<LevelRange> only, const Path& out) {
    std::vector<LevelRecord> records;
    if (!Load(file, records))
        return Refused;
    const int count = int(records.size());
    const LevelRange range = only.value_or(LevelRange{0, count - 1});
    if (range.last >= count) {
        Complain(NotInFile(file.shown, range.last, records.size()));
        return Refused;
    }
    const int offset = LayoutOf(layer)->recordOffset;
    int cells = 0;
    int levels = 0;
    for (int i = range.first; i <= range.last; ++i) {
        const int changed =
            ReplaceCode(layer, &records[std::size_t(i)][std::size_t(offset)], from, to);
        cells += changed;
        levels += changed > 0 ? 1 : 0;
    }
    if (cells == 0) {
        Out(OneLine(file.shown + QStringLiteral(": no cell changed; nothing written")));
        return Done;
    }
    if (!Save(out.native.isEmpty() ? file : out, JoinLevelRecords(records)))
        return Refused;
    Out(OneLine(
        QStringLiteral("%1: %2 in %3 changed")
            .arg(file.shown, Counted(cells, "cell", "cells"), Counted(levels, "level", "levels"))));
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
    const QCommandLineOption links(QStringLiteral("break-links"),
                                   QStringLiteral("Write over a file that has other names (hard "
                                                  "links); they keep the old content."));
    if (command.outputHelp) {
        parser.addOption(output);
        parser.addOption(links);
    }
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
    const QCommandLineOption layerOption(QStringLiteral("layer"),
                                         QStringLiteral("The layer: bricks, bonuses or enemies."),
                                         QStringLiteral("LAYER"));
    const QCommandLineOption levelsOption(
        QStringLiteral("levels"),
        QStringLiteral("Only levels A to B, counted from 0 (A-B, or N for one level)."),
        QStringLiteral("A-B"));
    const bool isReplace = qstrcmp(command.name, "replace") == 0;
    if (isReplace) {
        parser.addOption(layerOption);
        parser.addOption(levelsOption);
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
    std::vector<Path> files;
    for (const QString& argument : parser.positionalArguments())
        files.push_back(PathOf(argument));
    if (int(files.size()) < command.minArguments)
        return UsageError(where, QStringLiteral("Missing %1.").arg(Latin(command.positional)));
    if (command.maxArguments >= 0 && int(files.size()) > command.maxArguments)
        return UsageError(where, QStringLiteral("Too many arguments."));
    const Path out = PathOf(command.outputHelp ? parser.value(output) : QString());
    if (command.outputHelp && parser.isSet(output) && out.native.isEmpty())
        return UsageError(where, QStringLiteral("-o needs a name."));
    breakLinks = command.outputHelp && parser.isSet(links);

    const QString name = Latin(command.name);
    if (isShow) {
        int only = -1;
        if (!LevelOption(parser, level, where, only))
            return WrongUsage;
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
        if (files[0].native == "-")
            files[0] = {files[0].native, QStringLiteral("standard input"), true};
        Path target = out;
        if (target.native.isEmpty()) {
            const QByteArray& in = files[0].native;
            if (files[0].standardInput || !in.toLower().endsWith(".json"))
                return UsageError(where, QStringLiteral("-o FILE is needed when IN does not "
                                                        "end in .json."));
            const QByteArray native = in.chopped(5) + LevelFileSuffix().toUtf8();
            target = {native, ShownFileName(native), false};
        }
        return Import(files[0], target);
    }
    if (name == QLatin1String("check"))
        return Check(files);
    if (name == QLatin1String("diff"))
        return Diff(files[0], files[1]);
    if (name == QLatin1String("join")) {
        if (out.native.isEmpty())
            return UsageError(where, QStringLiteral("-o SET is needed."));
        return Join(files, out);
    }
    if (isReplace) {
        int layer = NoLayer;
        for (int known = BricksLayer; known <= EnemiesLayer; ++known) {
            if (parser.value(layerOption) == Latin(LayoutOf(known)->key))
                layer = known;
        }
        if (layer == NoLayer)
            return UsageError(where, parser.isSet(layerOption)
                                         ? QStringLiteral("--layer takes bricks, bonuses or "
                                                          "enemies.")
                                         : QStringLiteral("--layer LAYER is needed."));
        const int from = CodeOf(QString::fromLatin1(files[1].native));
        const int to = CodeOf(QString::fromLatin1(files[2].native));
        if (from < 0 || to < 0)
            return UsageError(where, QStringLiteral("FROM and TO are codes from 0 to 255."));
        std::optional<LevelRange> range;
        if (parser.isSet(levelsOption)) {
            range = RangeOf(parser.value(levelsOption));
            if (!range)
                return UsageError(where, QStringLiteral("--levels takes A-B, levels counted "
                                                        "from 0 to %1.")
                                             .arg(MaxLevels - 1));
        }
        return Replace(files[0], layer, std::uint8_t(from), std::uint8_t(to), range, out);
    }
    return Split(files[0], out);
}

// The command line as the system gave it, for the picture program, which
// takes the same arguments.
int RawArgc = 0;
char** RawArgv = nullptr;

// The picture program: beside skd in the build, in its own folder once installed.
QString RenderProgram() {
    const QString here = QCoreApplication::applicationDirPath();
    QString beside = here + QStringLiteral("/skd-render");
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QDir::cleanPath(here + QStringLiteral("/" SKD_HELPER_FROM_BIN "/skd-render"));
}

// Hands ARGUMENTS, the last ones of the command line, to the picture program,
// which takes over the process: its output and exit status are the command's.
int Render(int arguments) {
    const QByteArray program = QFile::encodeName(RenderProgram());
    std::vector<char*> argv{const_cast<char*>(program.constData())};
    for (int i = RawArgc - arguments; i < RawArgc; ++i)
        argv.push_back(RawArgv[i]);
    argv.push_back(nullptr);
    std::fflush(stdout);
    ::execv(program.constData(), argv.data());
    Complain(QStringLiteral("skd render: cannot start %1: %2")
                 .arg(QFile::decodeName(program), QString::fromLocal8Bit(std::strerror(errno))));
    return Refused;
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
        "  render FILE -o OUT.png  a picture of every level, or of level N (--level N)",
        "  replace FILE FROM TO    the cells of a layer (--layer) holding FROM take TO",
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
    if (rest[0] == QLatin1String("render"))
        return Render(int(rest.size()) - 1);
    for (const Command& command : Commands) {
        if (rest[0] == Latin(command.name))
            return RunCommand(command, rest.mid(1));
    }
    return UsageError(QStringLiteral("skd"),
                      QStringLiteral("Unknown command %1.")
                          .arg(QString::fromUtf8(JsonString(ShownFileName(rest[0].toLatin1())))));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    RawArgc = argc;
    RawArgv = argv;
    QCoreApplication::setApplicationName(QStringLiteral("skd"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SKD_VERSION));
    // The arguments as bytes: a name need not be UTF-8 to be a name.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLatin1(argv[i]));
    try {
        return Finish(Run(arguments));
    } catch (const std::exception& e) {
        // Nothing expected comes here; still a message and a failure, never a crash.
        Complain(QStringLiteral("skd: ") + QString::fromLocal8Bit(e.what()));
        return Finish(Refused);
    }
}
