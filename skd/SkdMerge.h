#pragma once

#include "LevelMerge.h"
#include "SkdOutput.h"

#include <QByteArray>
#include <vector>

// `skd merge BASE OURS THEIRS [-o OUT]`: the three-way merge of level sets,
// written to OUT or, as a version control system's merge driver writes, to
// OURS. Every conflict is one line of output; Refused when there was one.
int Merge(const Path& base, const Path& ours, const Path& theirs, const Path& out);

// A conflict as `skd merge` prints it: "level 3, bricks row 2 column 5:
// base 0, ours 4, theirs 6".
QByteArray ConflictLine(const MergeConflict& conflict);

// `skd git-setup [DIR]`: the work tree's .gitattributes entry for levels files
// and the repository's settings that diff them as `skd show` prints them and
// merge them with `skd merge`, each running this very program.
int GitSetup(const std::vector<Path>& folder);

// TEXT quoted for the POSIX shell that git runs its drivers through: one word
// whatever it holds.
QByteArray ShellQuoted(const QByteArray& text);
