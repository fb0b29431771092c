#pragma once

#include "FileIdentity.h"
#include "LevelRecord.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QCommandLineParser;

// What the level tool's programs share: exit statuses, messages of one line,
// paths as bytes, and reading and writing levels files with the editor's own
// reader and writer.
enum ExitStatus { Done = 0, Refused = 1, WrongUsage = 2 };

// A file name may hold a line break; every message stays one line.
QByteArray OneLine(const QString& text);

void Out(const QByteArray& bytes);
void Complain(const QString& message);

// "WHERE: WHAT See WHERE --help." on standard error; WrongUsage.
int UsageError(const QString& where, const QString& what);

// The level --level names, or -1 when it is not given; false after the
// usage error for a value that is no level number.
bool LevelOption(const QCommandLineParser& parser, const QString& where, int& only);

// Qt's help begins with the program's path; ours with USAGE, what to type.
void PrintHelp(const QCommandLineParser& parser, const QString& usage);

// A path as the system takes it, byte for byte as it was typed, and as the
// messages show it. The command line is read as Latin-1, which keeps every
// byte as one character.
struct Path {
    QByteArray native;
    QString shown;
    bool standardInput = false;
};
Path PathOf(const QString& argument);

// An output that is one of the inputs would replace what the command reads;
// true after saying so.
bool IsAnInput(const Path& out, const std::vector<Path>& inputs);

// Whether a file with other hard links may be written over (--break-links).
extern bool breakLinks;

// Reads PATH's levels; false after the reader's message, or after saying
// that level LAST (counted from 0; -1: none asked for) is past the file's end.
bool Load(const Path& path, std::vector<LevelRecord>& records, int last = -1);
// Runs WRITE, which writes through the safe writer; false after its message.
bool Written(const std::function<void()>& write);
// Writes BYTES as PATH through the safe writer; false after its message.
bool Save(const Path& path, const QByteArray& bytes);

// What standard output did not take is a failure too: `skd export > full-disk`
// must not end as if it had worked.
int Finish(int status);
