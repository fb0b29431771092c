#pragma once

#include "LevelName.h"
#include "LevelRecord.h"

#include <vector>

// A three-way merge of level sets, as a version control system asks for one:
// BASE is what both sides started from. Each level is merged field by field,
// the name as one field and every cell and parameter as a byte of its own: a
// field one side changed takes that change, one both changed alike takes it
// once, one they changed differently is a conflict and keeps OURS.
//
// A set's levels are numbered by their place, so a set grows and shrinks only
// at its end. A level only one side holds past BASE's end was added there and
// is taken; one both added is merged against an empty level. A level one side
// no longer holds was deleted there: it goes when the other side left it as in
// BASE, and is a conflict when the other side changed it. A deleted level that
// a later level outlives stays as the side that kept it has it, so that no
// level moves to another number; that too is a conflict.
struct MergeConflict {
    enum Kind {
        Name,           // the three names
        Cell,           // LAYER's cell at byte INDEX of the layer
        Parameter,      // parameter INDEX
        ChangedDeleted, // ours changed the level, theirs deleted it: ours kept
        DeletedChanged, // ours deleted the level, theirs changed it: deleted
        DeletedOutlived // one side deleted the level, the other has levels after it
    };
    Kind kind = Cell;
    int level = 0;
    int layer = 0;
    int index = 0;
    // The values of a cell or parameter.
    int base = 0, ours = 0, theirs = 0;
    // The names, for Name; DeletedOutlived: whether ours was the side that deleted it.
    NameField baseName{}, oursName{}, theirsName{};
    bool oursDeleted = false;
};

struct LevelSetMerge {
    std::vector<LevelRecord> levels;
    // In the order of the levels and their bytes.
    std::vector<MergeConflict> conflicts;
};

LevelSetMerge MergeLevelSets(const std::vector<LevelRecord>& base,
                             const std::vector<LevelRecord>& ours,
                             const std::vector<LevelRecord>& theirs);
