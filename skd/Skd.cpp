// skd: the level files from a shell, on a machine without a display.
#include "CellLayout.h"
#include "CodeReplace.h"
#include "Errors.h"
#include "LevelFile.h"
#include "SafeFile.h"
#include "SkdInput.h"
#include "SkdJson.h"
#include "SkdMerge.h"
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

QString Latin(const char* text) {
    return QString::fromLatin1(text);
}

// One option of a command beyond -h and -o: --NAME VALUE. A needed one is
// part of the command's ARGUMENTS; the others show in brackets after them.
struct Option {
    const char* name;
    const char* value;
    const char* help;
    bool needed = false;
};

// A command line as its command sees it once parsed.
struct Invocation {
    // This refers to the parser on RunCommand's stack, so an Invocation is good only while the
    // command's run function is running and must not be kept after it.
    const QCommandLineParser& parser;
    QString where; // "skd flip", for messages
    // The positional arguments in the order given, whatever they mean: for replace the second and
    // third are FROM and TO, not files. RunCommand has checked their number against minArguments
    // and maxArguments before it calls run, which is why the command functions index this without
    // a check of their own.
    std::vector<Path> files;
    // An empty native name means that no -o was given. RunCommand refuses an -o with an empty
    // name, so the two cases cannot be mixed up.
    Path out;
    QStringList arguments; // after the command's name, as given
};

// The fields are filled by position in the Commands table, so a new field belongs at the end with
// a default value, as the last two have; one put in the middle would shift the meaning of every
// entry.
struct Command {
    const char* name;
    const char* arguments; // after "skd NAME [options] "
    const char* summary;   // its line in `skd --help`
    const char* description;
    const char* positional;
    const char* positionalHelp;
    int minArguments;
    int maxArguments;       // -1: any number
    const char* outputHelp; // nullptr: no -o
    const char* outputValue;
    bool outputNeeded;
    std::vector<Option> options;
    // Gets the parsed command line and returns the exit status, which Run passes on to main.
    int (*run)(const Invocation& call);
    // The picture program parses the arguments itself.
    bool external = false;
    // FROM TO may be negative numbers, which are codes to refuse, not options.
    bool numbers = false;
};

// Declared here because the table below holds their addresses, while their definitions further
// down need the helpers in between.
int ShowCommand(const Invocation& call);
int ExportCommand(const Invocation& call);
int ImportCommand(const Invocation& call);
int CheckCommand(const Invocation& call);
int JoinCommand(const Invocation& call);
int SplitCommand(const Invocation& call);
int FlipCommand(const Invocation& call);
int ShiftCommand(const Invocation& call);
int ReplaceCommand(const Invocation& call);
int RenderCommand(const Invocation& call);
int DiffCommand(const Invocation& call);
int MergeCommand(const Invocation& call);
int GitSetupCommand(const Invocation& call);

// Shared by flip, shift and replace, so the option has one name and one help text in all three.
const Option LevelsOfScope = {"levels", "A-B",
                              "Only levels A to B (or level N), counted from 0 (default: all)."};
// For flip and shift, which can move several layers at once. Replace has an entry of its own,
// because there the layer is needed and only one is used.
const Option LayersOfScope = {"layer", "L",
                              "Only layer L: bricks, bonuses or enemies; may be given more "
                              "than once (default: all three)."};

// The table copies these lists while the program starts, and objects of one source file are set up
// from top to bottom, so each list has to be defined above Commands.
const std::vector<Option> NoOptions;
const std::vector<Option> ShowOptions = {{"level", "N", "Show only level N, counted from 0."}};
const std::vector<Option> FlipOptions = {
    {"axis", "x|y", "x: left to right, y: top to bottom (needed).", true},
    LayersOfScope,
    LevelsOfScope};
const std::vector<Option> ShiftOptions = {
    {"by", "DX,DY", "Columns to the right and rows down (needed).", true},
    LayersOfScope,
    LevelsOfScope};
const std::vector<Option> ReplaceOptions = {
    {"layer", "LAYER", "The layer: bricks, bonuses or enemies.", true}, LevelsOfScope};
// Its options and help are the picture program's; these are for the synopsis.
const std::vector<Option> RenderOptions = {{"level", "N", "Draw only level N, counted from 0."}};

// Dispatch, `skd --help` and the manual's synopsis all come from this table;
// a new command is an entry here and its function.
const Command Commands[] = {
    {"show", "FILE", "every level (or level N) as text",
     "Prints every level of FILE, or level N, as text: its name, the bricks as 16 lines\n"
     "of 16 codes, the bonuses and the enemies as 8 lines of 8, and the 16 parameters.",
     "FILE", "A levels file.", 1, 1, nullptr, nullptr, false, ShowOptions, ShowCommand},
    {"export", "FILE", "the file as JSON",
     "Writes the levels of FILE as JSON, one line of a field per line of text,\n"
     "to standard output or to OUT.",
     "FILE", "A levels file.", 1, 1, "Write the JSON to OUT.", "OUT", false, NoOptions,
     ExportCommand},
    {"import", "IN", "JSON back to a levels file",
     "Writes the levels of the JSON file IN (- reads standard input) as a levels file,\n"
     "through a temporary file: to FILE, or without -o to IN with .json replaced by .skd.\n"
     "Wrong JSON writes nothing; the message names the place in it.",
     "IN", "The JSON, as skd export writes it.", 1, 1, "Write the levels file FILE.", "FILE", false,
     NoOptions, ImportCommand},
    {"check", "FILE...", "one line per problem; exit status 1 if any",
     "Prints one line per problem: a file that is no levels file, a code with no picture\n"
     "(%1), a name with bytes after its\n"
     "first zero byte. Nothing for a clean file; exit status 1 when a problem was found.",
     "FILE", "Levels files.", 1, -1, nullptr, nullptr, false, NoOptions, CheckCommand},
    {"join", "FILE... -o SET", "one set of the files' levels, at most 100",
     "Writes the levels of the files, in order, as one set SET; at most 100 levels.", "FILE",
     "Levels files of one or more levels.", 1, -1, "Write the set SET (needed).", "SET", true,
     NoOptions, JoinCommand},
    {"split", "SET", "one file per level: NAME-00.skd, ...",
     "Writes each level of SET to a file of its own: NAME-00.skd, NAME-01.skd, ...,\n"
     "numbered from 0 as the levels are, NAME being SET's name without its ending.\n"
     "The names sort in order: skd join NAME-*.skd puts the set together again.",
     "SET", "A levels file.", 1, 1,
     "Write the files into the folder DIR (default: the current one).", "DIR", false, NoOptions,
     SplitCommand},
    {"flip", "FILE --axis x|y", "mirror the levels left to right or top to bottom",
     "Mirrors the levels of FILE left to right (--axis x) or top to bottom (--axis y),\n"
     "each layer about its own middle, as the picture view's X and Y keys do, and\n"
     "writes FILE again, or OUT. Levels are counted from 0. Says how many levels\n"
     "changed; when none did, nothing is written.",
     "FILE", "A levels file.", 1, 1, "Write the result to OUT, leaving FILE as it is.", "OUT",
     false, FlipOptions, FlipCommand},
    {"shift", "FILE --by DX,DY", "move the cells, wrapping at the edges",
     "Moves the cells of each layer of the levels of FILE DX columns to the right and\n"
     "DY rows down (negative: left, up); the cells that leave one edge come in at the\n"
     "other, so nothing is lost, as the picture view's Ctrl+arrow keys do. Writes FILE\n"
     "again, or OUT. Levels are counted from 0. Says how many levels changed; when\n"
     "none did, nothing is written.",
     "FILE", "A levels file.", 1, 1, "Write the result to OUT, leaving FILE as it is.", "OUT",
     false, ShiftOptions, ShiftCommand},
    {"replace", "FILE --layer LAYER FROM TO", "the cells of a layer holding FROM take TO",
     "Changes every cell of one layer holding the code FROM into TO, in every level of\n"
     "FILE or in levels A to B (counted from 0), and says how many cells in how many\n"
     "levels changed. Writes FILE again, or OUT, through a temporary file; nothing is\n"
     "written when no cell changed.",
     "FILE FROM TO", "A levels file, the code to replace and the code it becomes (0 to 255).", 3, 3,
     "Write the levels to OUT instead of FILE.", "OUT", false, ReplaceOptions, ReplaceCommand,
     false, true},
    {"render", "FILE -o OUT.png", "a picture of every level, or of level N", nullptr, nullptr,
     nullptr, 0, 0, nullptr, nullptr, false, RenderOptions, RenderCommand, true},
    {"diff", "A B", "what differs; exit status 1 if anything",
     "Prints every name, cell and parameter that differs between the levels files A\n"
     "and B, one line each (\"level 0: bricks row 3 column 5: 2 -> 4\"), and a level\n"
     "that only one of them holds. Exit status 0 when they are the same, 1 when\n"
     "they differ, 2 when one cannot be read or the arguments are wrong.",
     "FILE", "Two levels files.", 2, 2, nullptr, nullptr, false, NoOptions, DiffCommand},
    {"merge", "BASE OURS THEIRS", "three-way merge, cell by cell; exit status 1 on conflict",
     "Merges the changes that OURS and THEIRS made to the set BASE, name by name, cell\n"
     "by cell and parameter by parameter, and writes the result to OURS, or OUT. A byte\n"
     "both changed differently keeps OURS and is printed as a conflict, one line each\n"
     "(\"level 3, bricks row 2 column 5: base 0, ours 4, theirs 6\"); exit status 1\n"
     "then. git runs it as a merge driver: see skd git-setup.",
     "BASE OURS THEIRS", "The set both started from, our changed set and theirs.", 3, 3,
     "Write the merged set to OUT (default: OURS).", "OUT", false, NoOptions, MergeCommand},
    {"git-setup", "[DIR]", "let git diff and merge levels files through skd",
     "Lets the git repository of the current folder, or of DIR, show the changes of\n"
     "levels files as skd show prints them, each hunk naming its level, and merge them\n"
     "with skd merge: adds \"*.skd diff=skd merge=skd\" to the work tree's\n"
     ".gitattributes and sets diff.skd.* and merge.skd.* to run this skd.",
     "DIR", "A folder of the work tree (default: the current one).", 0, 1, nullptr, nullptr, false,
     NoOptions, GitSetupCommand},
};

// "show FILE [--level N]": the arguments, then the options that may be left
// out, in brackets.
QString Synopsis(const Command& command) {
    // For replace this gives "replace FILE --layer LAYER FROM TO [--levels A-B] [-o OUT]". The
    // needed --layer is already part of the arguments text, so adding it in the loop would show it
    // twice.
    QString line = Latin(command.name) + u' ' + Latin(command.arguments);
    for (const Option& option : command.options) {
        if (!option.needed)
            line += QStringLiteral(" [--%1 %2]").arg(Latin(option.name), Latin(option.value));
    }
    // Without outputHelp there is no -o, and outputValue may be null. A needed -o, as join has,
    // already stands in the arguments text.
    if (command.outputHelp && !command.outputNeeded)
        line += QStringLiteral(" [-o %1]").arg(Latin(command.outputValue));
    return line;
}

// Codes above these have no picture, as `skd check` tells.
QString PictureLimits() {
    QStringList limits;
    // Counts through the layer numbers, so it relies on the layers lying one after another from
    // BricksLayer to EnemiesLayer. The limits come from the layout itself, so the help of check
    // follows when a layout changes.
    for (int layer = BricksLayer; layer <= EnemiesLayer; ++layer)
        limits << QStringLiteral("%1 above %2")
                      .arg(Latin(LayoutOf(layer)->key))
                      .arg(LayoutOf(layer)->LastPictureCode());
    return limits.join(QStringLiteral(", "));
}

// ONLY is a level's number, or -1 for every level.
int Show(const Path& file, int only) {
    std::vector<LevelRecord> records;
    if (!Load(file, records, only))
        return Refused;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const int number = int(i);
        if (only >= 0 && number != only)
            continue;
        // The empty line goes before every level except the first, so it separates levels and none
        // trails the output. With a single level chosen there is nothing to separate.
        if (only < 0 && i)
            Out("\n");
        Out(LevelText(records[i], number));
    }
    return Done;
}

int Export(const Path& file, const Path& out) {
    // Asked before the file is read, and only when OUT is named: with an empty name the JSON goes
    // to standard output and there is no file to protect.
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
    // This comes first so that an output which is also the input is refused before anything is
    // read, standard input included.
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
    // The whole text is converted before Save is reached, so wrong JSON leaves the target as it
    // was. One run reports several mistakes, each on a line that starts with the input's name, and
    // adds a last line when the reader gave up before finding them all.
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
        // Done before the file is read and apart from its result: a file can be a sound levels
        // file by itself and still be part of a split that did not end. Two parts of one split
        // share a journal, so the second sets found again but prints nothing.
        if (const std::optional<InterruptedSplit> split = InterruptedSplitOf(file.native)) {
            found = true;
            if (!splitsTold.contains(split->journal)) {
                splitsTold.append(split->journal);
                Out(OneLine(file.shown + QStringLiteral(": ") + SplitReport(*split)));
            }
        }
        std::vector<LevelRecord> records;
        // A file that fails does not end the run; the loop goes on to the next one, so one call
        // reports on all files. Only an unreadable file goes through Complain. Other load errors,
        // such as a file that is no levels file, are findings and go to the output with the rest.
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
        // OneLine ends its text with a line break, which is cut off here so that the problem can
        // follow the name on the same line.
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
    // The set may not replace one of the files it is made from, and this is settled before the
    // first of them is read.
    if (IsAnInput(out, files))
        return Refused;
    std::vector<LevelRecord> set;
    for (const Path& file : files) {
        std::vector<LevelRecord> records;
        if (!Load(file, records))
            return Refused;
        // Checked before the levels are added, so the message can name the file that goes over the
        // limit. With 95 levels collected and a file of 10, it reports 10 levels and a set of 105.
        // Nothing has been written at this point, since Save comes only after the last file.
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
    // An empty name stands for the current folder and needs no check. The folder is not created
    // when it is missing; a name that is no folder is refused before any part is prepared.
    if (!dir.native.isEmpty() &&
        (::stat(dir.native.constData(), &folder) != 0 || !S_ISDIR(folder.st_mode))) {
        Complain(QStringLiteral("%1: no such folder").arg(dir.shown));
        return Refused;
    }
    // All parts are put together in memory first and handed to WriteSplit in one call. A part
    // refused halfway through this loop therefore leaves nothing behind on disk.
    std::vector<FileToWrite> parts;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const QByteArray name = PartFileName(file.native, int(i));
        QByteArray native = name;
        // The folder "out" gives "out/NAME-00.skd", and "out/" gives the same without a second
        // slash. With no folder the bare part name is used, which lies in the current folder and
        // not beside the set.
        if (!dir.native.isEmpty())
            native = dir.native.endsWith('/') ? dir.native + name : dir.native + '/' + name;
        const Path part{native, ShownFileName(native), false};
        // A set can itself carry the name one of its parts would get; writing that part would then
        // replace the set being split.
        if (IsAnInput(part, {file}))
            return Refused;
        parts.push_back({part.native, part.shown, JoinLevelRecords({records[i]})});
    }
    // Runs after every new part has been prepared and checked, so a refusal above does not touch
    // an earlier split. If an earlier one cannot be completed, the command stops here, before it
    // writes a part of its own.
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
    // Diff has its own exit statuses, because scripts must be able to tell files that differ from
    // a file that could not be read. The other commands report both a finding and a failure as
    // Refused.
    constexpr int Same = 0, Differ = 1, Trouble = 2;
    std::vector<LevelRecord> a;
    std::vector<LevelRecord> b;
    if (!Load(first, a) || !Load(second, b))
        return Trouble;
    bool differ = false;
    // Goes up to the longer file. With 3 levels in the first and 5 in the second, levels 0 to 2
    // are compared and levels 3 and 4 are reported as only in the second. The test inside must
    // come before the comparison, which indexes both lists.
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

// "FILE: 3 of 10 levels changed", and where the result went; nothing is
// written when no level changed.
int MoveFile(const Path& file, const Path& out, const MoveScope& scope,
             const std::function<bool(int layer, std::uint8_t* cells)>& move) {
    std::vector<LevelRecord> records;
    if (!Load(file, records, scope.last))
        return Refused;
    // This counts the levels of the whole file, not those in the scope: with --levels 2-4 on a
    // file of ten, the report can say at most "3 of 10".
    const int count = int(records.size());
    const int changed = MoveLevels(records, scope, move);
    // Ends before Save, so a named OUT is not created either when the move leaves everything as it
    // was.
    if (changed == 0) {
        Out(OneLine(file.shown + QStringLiteral(": no level changed, nothing written")));
        return Done;
    }
    const bool toOut = !out.native.isEmpty();
    // All records are written, those outside the scope included, so OUT is a complete levels file
    // and not an extract.
    if (!Save(toOut ? out : file, JoinLevelRecords(records)))
        return Refused;
    QString line =
        QStringLiteral("%1: %2 of %3 levels changed").arg(file.shown).arg(changed).arg(count);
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
    // Text that is no number leaves ok false, and "256" or "-5" fails the range test; all of them
    // give -1. Callers may therefore cast a result that is not negative to a byte without losing
    // anything.
    bool ok = false;
    const int code = text.toInt(&ok);
    return ok && code >= 0 && code <= 255 ? code : -1;
}

int Replace(const Path& file, int layer, std::uint8_t from, std::uint8_t to, const MoveScope& scope,
            const Path& out) {
    std::vector<LevelRecord> records;
    if (!Load(file, records, scope.last))
        return Refused;
    // A negative last means up to the end of the file, so ten levels give 9. Both ends are
    // included: first 2 and last 4 change levels 2, 3 and 4. A last that is given must be a level
    // the file holds, because the loop indexes the records with it directly.
    const int last = scope.last < 0 ? int(records.size()) - 1 : scope.last;
    // Where the layer's cells begin within a record. ReplaceCode gets a pointer to that byte and
    // works in place, so the rest of the record, such as the name, the parameters and the other
    // layers, is kept.
    const int offset = LayoutOf(layer)->recordOffset;
    int cells = 0;
    int levels = 0;
    for (int i = scope.first; i <= last; ++i) {
        const int changed =
            ReplaceCode(layer, &records[std::size_t(i)][std::size_t(offset)], from, to);
        cells += changed;
        // Counts a level once however many of its cells changed: 3 cells in one level and 2 in
        // another are reported as 5 cells in 2 levels.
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

int ShowCommand(const Invocation& call) {
    int only = -1;
    if (!LevelOption(call.parser, call.where, only))
        return WrongUsage;
    return Show(call.files[0], only);
}

int ExportCommand(const Invocation& call) {
    return Export(call.files[0], call.out);
}

int ImportCommand(const Invocation& call) {
    Path in = call.files[0];
    // Only here does "-" turn into standard input. The name shown in messages is replaced as well,
    // so that mistakes are reported for "standard input" and not for a dash.
    if (in.native == "-")
        in = {in.native, QStringLiteral("standard input"), true};
    Path target = call.out;
    if (target.native.isEmpty()) {
        // The target's name can be derived only from a name ending in .json, in upper or lower
        // case. Standard input has no name to derive one from, so it needs -o.
        if (in.standardInput || !in.native.toLower().endsWith(".json"))
            return UsageError(call.where,
                              QStringLiteral("-o FILE is needed when IN does not end in .json."));
        // Takes off the five bytes of ".json" and adds the level file suffix, so "a/set.JSON"
        // becomes "a/set" with that suffix, in the folder of the input.
        const QByteArray native = in.native.chopped(5) + LevelFileSuffix().toUtf8();
        target = {native, ShownFileName(native), false};
    }
    return Import(in, target);
}

int CheckCommand(const Invocation& call) {
    return Check(call.files);
}

int JoinCommand(const Invocation& call) {
    return Join(call.files, call.out);
}

int SplitCommand(const Invocation& call) {
    return Split(call.files[0], call.out);
}

int DiffCommand(const Invocation& call) {
    return Diff(call.files[0], call.files[1]);
}

int MergeCommand(const Invocation& call) {
    return Merge(call.files[0], call.files[1], call.files[2], call.out);
}

int GitSetupCommand(const Invocation& call) {
    return GitSetup(call.files);
}

// The layers and levels --layer and --levels name; false after the usage error.
bool ScopeOf(const Invocation& call, MoveScope& scope) {
    if (!LayerOptions(call.parser, call.where, scope.layers))
        return false;
    // No --layer means all three layers. An empty list has to be filled in here, as it would
    // otherwise name no layer to move.
    if (scope.layers.empty())
        scope.layers = {BricksLayer, BonusesLayer, EnemiesLayer};
    return LevelsOption(call.parser, call.where, scope);
}

int FlipCommand(const Invocation& call) {
    MoveScope scope;
    if (!ScopeOf(call, scope))
        return WrongUsage;
    const QString axis = QStringLiteral("axis");
    const QString a = call.parser.value(axis);
    // An --axis that was left out and one with a wrong value get different messages. The value
    // alone could not tell a missing option from an empty one, so isSet is asked first.
    if (!call.parser.isSet(axis))
        return UsageError(call.where, QStringLiteral("--axis x or --axis y is needed."));
    if (a != QLatin1String("x") && a != QLatin1String("y"))
        return UsageError(call.where, QStringLiteral("--axis takes x or y."));
    const FlipAxis flip = a == QLatin1String("x") ? FlipAxis::LeftRight : FlipAxis::TopBottom;
    return MoveFile(call.files[0], call.out, scope, [flip](int layer, std::uint8_t* cells) {
        return FlipCells(layer, cells, flip);
    });
}

int ShiftCommand(const Invocation& call) {
    MoveScope scope;
    if (!ScopeOf(call, scope))
        return WrongUsage;
    const QString by = QStringLiteral("by");
    int dx = 0, dy = 0;
    if (!call.parser.isSet(by))
        return UsageError(call.where, QStringLiteral("--by DX,DY is needed."));
    // "2,-1" moves the cells two columns to the right and one row up. The Qt parser takes the
    // argument after --by as its value even when it begins with a minus sign, so shift needs no
    // marking of negative numbers as replace does.
    if (!ParseShift(call.parser.value(by), dx, dy))
        return UsageError(call.where, QStringLiteral("--by takes two whole numbers, DX,DY."));
    return MoveFile(call.files[0], call.out, scope, [dx, dy](int layer, std::uint8_t* cells) {
        return ShiftCells(layer, cells, dx, dy);
    });
}

int ReplaceCommand(const Invocation& call) {
    std::vector<int> layers;
    if (!call.parser.isSet(QStringLiteral("layer")))
        return UsageError(call.where, QStringLiteral("--layer LAYER is needed."));
    if (!LayerOptions(call.parser, call.where, layers))
        return WrongUsage;
    // A negative number arrives here with its minus sign put back by RunCommand, so "-5" gives -1
    // and the message about codes, not one about an unknown option.
    const int from = CodeOf(QString::fromLatin1(call.files[1].native));
    const int to = CodeOf(QString::fromLatin1(call.files[2].native));
    if (from < 0 || to < 0)
        return UsageError(call.where, QStringLiteral("FROM and TO are codes from 0 to 255."));
    MoveScope scope;
    if (!LevelsOption(call.parser, call.where, scope))
        return WrongUsage;
    // When --layer is given more than once, the last one counts. The list is not empty here,
    // because the option was found to be set and LayerOptions accepted it.
    return Replace(call.files[0], layers.back(), std::uint8_t(from), std::uint8_t(to), scope,
                   call.out);
}

// A negative number given where a code goes is an argument, not an option:
// it is marked with a minus sign no Latin-1 argument holds until the parser
// is done, so that it is refused as a code.
constexpr char16_t MarkedMinus = u'\u2212';

// Tells whether the next argument belongs to this one. Only the spelling with a separate value
// counts: "--levels=2-4" carries its value along, so it matches nothing here and the argument
// after it is judged by itself.
bool TakesValue(const Command& command, const QString& argument) {
    if (command.outputHelp &&
        (argument == QLatin1String("-o") || argument == QLatin1String("--output")))
        return true;
    for (const Option& option : command.options) {
        if (argument == QStringLiteral("--") + Latin(option.name))
            return true;
    }
    return false;
}

// Works on its own copy of the list, which RunCommand parses while the Invocation still gets the
// arguments as given. In "set.skd --layer bricks -5 3" the first argument is left alone, --layer
// claims "bricks" as its value, and "-5" gets the marked sign and passes the parser as a
// positional argument.
QStringList MarkNegativeNumbers(const Command& command, QStringList arguments) {
    static const QRegularExpression number(QStringLiteral("^-[0-9]+$"));
    bool value = false;
    for (QString& argument : arguments) {
        // After "--" the parser itself takes everything as positional, so nothing more needs
        // marking.
        if (argument == QLatin1String("--"))
            break;
        if (!value && number.match(argument).hasMatch())
            argument[0] = QChar(MarkedMinus);
        else
            value = !value && TakesValue(command, argument);
    }
    return arguments;
}

// The command line as the system gave it, for the picture program, which
// takes the same arguments.
int RawArgc = 0;
// Both are set in main before Run is called. The strings stay the system's and are passed on byte
// for byte, with no conversion through QString.
char** RawArgv = nullptr;

// The picture program: beside skd in the build, in its own folder once installed.
QString RenderProgram() {
    const QString here = QCoreApplication::applicationDirPath();
    QString beside = here + QStringLiteral("/skd-render");
    // Only the first place is tested. The second is returned as it is, and if nothing is there
    // either, RenderCommand reports the failed start with the path it tried.
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QDir::cleanPath(here + QStringLiteral("/" SKD_HELPER_FROM_BIN "/skd-render"));
}

// Hands the command's arguments, the last ones of the command line, to the
// picture program, which takes over the process: its output and exit status
// are the command's.
int RenderCommand(const Invocation& call) {
    // Counts from the end, because options of skd itself may stand before the command. For "skd
    // render set.skd -o p.png" there are 5 arguments in all and 3 after the command, so the loop
    // copies numbers 2, 3 and 4.
    const int arguments = int(call.arguments.size());
    const QByteArray program = QFile::encodeName(RenderProgram());
    std::vector<char*> argv{const_cast<char*>(program.constData())};
    for (int i = RawArgc - arguments; i < RawArgc; ++i)
        argv.push_back(RawArgv[i]);
    // execv finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    // A successful execv replaces the process without flushing stdio, so text still in the buffer
    // would be lost. The lines after the call are reached only when it failed.
    std::fflush(stdout);
    ::execv(program.constData(), argv.data());
    Complain(QStringLiteral("skd render: cannot start %1: %2")
                 .arg(QFile::decodeName(program), QString::fromLocal8Bit(std::strerror(errno))));
    return Refused;
}

int RunCommand(const Command& command, const QStringList& given) {
    const QString where = QStringLiteral("skd ") + Latin(command.name);
    QCommandLineParser parser;
    // Leaves before any option is set up, so even --help goes on to the picture program unparsed.
    // This also keeps the null texts of such a table entry from being used below.
    if (command.external)
        return command.run({parser, where, {}, {}, given});
    QString description = Latin(command.description);
    // Only the help of check has the marker. QString::arg warns when its text has no place for the
    // value, so the other descriptions skip it.
    if (description.contains(QLatin1String("%1")))
        description = description.arg(PictureLimits());
    parser.setApplicationDescription(description);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    parser.addOption(help);
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    command.outputHelp ? Latin(command.outputHelp) : QString(),
                                    command.outputValue ? Latin(command.outputValue) : QString());
    const QCommandLineOption links(QStringLiteral("break-links"),
                                   QStringLiteral("Write over a file that has other names (hard "
                                                  "links); they keep the old content."));
    // The two options come together and exist only for a command that writes a file. Every later
    // question about them has to test outputHelp first, since the parser does not know them
    // otherwise.
    if (command.outputHelp) {
        parser.addOption(output);
        parser.addOption(links);
    }
    for (const Option& option : command.options)
        parser.addOption(
            QCommandLineOption(Latin(option.name), Latin(option.help), Latin(option.value)));
    const QString more = command.maxArguments < 0 ? QStringLiteral("...") : QString();
    parser.addPositionalArgument(Latin(command.positional), Latin(command.positionalHelp),
                                 Latin(command.positional) + more);

    const QStringList arguments = command.numbers ? MarkNegativeNumbers(command, given) : given;
    // parse returns false on an error where process would end the program, so the message and the
    // status stay with UsageError. The first entry of the list is taken as the program's name and
    // skipped, which is why WHERE goes in front.
    if (!parser.parse(QStringList{where} + arguments))
        return UsageError(where, parser.errorText());
    // Tested before the arguments are counted, so that "skd merge --help" works without three
    // files.
    if (parser.isSet(help)) {
        PrintHelp(parser, where + QStringLiteral(" [options] ") + Latin(command.arguments));
        return Done;
    }
    std::vector<Path> files;
    for (QString argument : parser.positionalArguments()) {
        // Undoes MarkNegativeNumbers before the argument becomes a Path; a file whose name looks
        // like a negative number gets its real name back this way too.
        if (argument.startsWith(QChar(MarkedMinus)))
            argument[0] = u'-';
        files.push_back(PathOf(argument));
    }
    if (int(files.size()) < command.minArguments)
        return UsageError(where, QStringLiteral("Missing %1.").arg(Latin(command.positional)));
    if (command.maxArguments >= 0 && int(files.size()) > command.maxArguments)
        return UsageError(where, QStringLiteral("Too many arguments."));
    const Path out = PathOf(command.outputHelp ? parser.value(output) : QString());
    // An empty name would otherwise read as no -o at all, and export, for one, would print the
    // JSON instead of writing it.
    if (command.outputHelp && parser.isSet(output) && out.native.isEmpty())
        return UsageError(where, QStringLiteral("-o needs a name."));
    if (command.outputNeeded && out.native.isEmpty())
        return UsageError(where,
                          QStringLiteral("-o %1 is needed.").arg(Latin(command.outputValue)));
    // Has to be set before run, as Split reads it when it writes its parts.
    breakLinks = command.outputHelp && parser.isSet(links);
    return command.run({parser, where, files, out, given});
}

int Run(const QStringList& arguments) {
    QCommandLineParser parser;
    QString commands;
    // Each command takes two lines here, its synopsis and below it the summary, in the order of
    // the table.
    for (const Command& command : Commands)
        commands +=
            QStringLiteral("  %1\n      %2\n").arg(Synopsis(command), Latin(command.summary));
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
    // Parsing stops at the command's name, so "skd show --help" leaves --help for RunCommand,
    // while "skd --help show" prints the general help.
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
        // The name must match exactly; shortened names are not accepted. RunCommand gets what
        // follows the name.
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
    // Taken after the application object is made: Qt gets argc by reference and may remove
    // arguments it handles itself. The raw list and the one parsed below then hold the same
    // entries, which RenderCommand needs for counting from the end.
    RawArgc = argc;
    RawArgv = argv;
    QCoreApplication::setApplicationName(QStringLiteral("skd"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SKD_VERSION));
    // The arguments as bytes: a name need not be UTF-8 to be a name.
    QStringList arguments;
    // Latin-1 maps each byte to one character and back, so toLatin1 gives the exact bytes again.
    // No argument can then hold a character above 255, which MarkedMinus depends on.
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
