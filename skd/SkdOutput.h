#pragma once

#include "LevelRecord.h"

#include <QByteArray>
#include <QString>
#include <vector>

class QCommandLineParser;

// What the level tool's commands share: exit statuses, messages of one line,
// reading and writing levels files with the editor's own reader and writer.
enum ExitStatus { Done = 0, Refused = 1, WrongUsage = 2 };

// A file name may hold a line break; every message stays one line.
QByteArray OneLine(const QString& text);

void Out(const QByteArray& bytes);
void Complain(const QString& message);

// "WHERE: WHAT See WHERE --help." on standard error; WrongUsage.
int UsageError(const QString& where, const QString& what);

// Qt's help begins with the program's path; ours with USAGE, what to type.
void PrintHelp(const QCommandLineParser& parser, const QString& usage);

// Reads PATH's levels; false after the reader's message.
bool Load(const QString& path, std::vector<LevelRecord>& records);
// Writes BYTES as PATH through the safe writer; false after its message.
bool Save(const QString& path, const QByteArray& bytes);

// What standard output did not take is a failure too: `skd export > full-disk`
// must not end as if it had worked.
int Finish(int status);
