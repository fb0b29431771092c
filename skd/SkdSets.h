#pragma once

#include "SafeFile.h"
#include "SkdOutput.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The file `skd split` writes level NUMBER (from 0) of a set to: SET's name
// without its folder and ending, a dash and the number in two digits,
// ".skd", byte for byte, so that the names sort in order: NAME-00.skd to
// NAME-99.skd.
QByteArray PartFileName(const QByteArray& setPath, int number);

// A split whose renames may not all have happened: its journal was left in
// the folder of its parts.
struct InterruptedSplit {
    QByteArray set; // as it was given
    QByteArray dir;
    QByteArray journal; // where the journal is
    std::vector<FileToWrite> parts;
    std::vector<bool> isNew; // the part holds what the split wrote there
};

// Writes PARTS, the split of SET into DIR, all or none as WriteFilesSafely
// does; before the first part replaces anything, a journal in DIR records
// what the split writes, and it is removed once every part is in place. A
// split killed on the way leaves its journal. Throws SaveError.
void WriteSplit(const Path& set, const Path& dir, const std::vector<FileToWrite>& parts,
                bool breakLinks);

// The splits into the folder DIR (empty: the current one) that did not end,
// whose parts are not all new.
std::vector<InterruptedSplit> InterruptedSplitsIn(const QByteArray& dir);

// The split that file PART is a part of, when it did not end and its parts
// are not all new.
std::optional<InterruptedSplit> InterruptedSplitOf(const QByteArray& part);

// "the split of SET into DIR was interrupted: parts 0–23 are new, 24–99 old"
QString SplitReport(const InterruptedSplit& split);

// Writes the parts that are not new yet and removes the journal. Throws
// SaveError.
void CompleteSplit(const InterruptedSplit& split, bool breakLinks);
