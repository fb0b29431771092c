/*
 * Merges in two passes over the level numbers. The first decides each level apart, going through
 * its fields where both sides hold it and leaving it empty where a deletion wins. The second cuts
 * empty levels off the end and fills those that a later level outlives, replacing their conflicts.
 * Conflicts are kept per level until then and joined last.
 */
#include "LevelMerge.h"

#include "CellLayout.h"

#include <algorithm>
#include <optional>

namespace {

// Cell conflicts are reported in this order, so it has to follow the order of the layers in the
// record.
constexpr int Layers[] = {BricksLayer, BonusesLayer, EnemiesLayer};

NameField NameOf(const LevelRecord& record) {
    NameField name{};
    std::copy_n(record.begin() + LevelRecordOffset::Name, NameBytes, name.begin());
    return name;
}

// Merges the bytes FIRST to FIRST + SIZE - 1 as one field; false for a
// conflict, OUT then holding ours.
bool MergeField(const LevelRecord& base, const LevelRecord& ours, const LevelRecord& theirs,
                int first, int size, LevelRecord& out) {
    const auto same = [&](const LevelRecord& a, const LevelRecord& b) {
        return std::equal(a.begin() + first, a.begin() + first + size, b.begin() + first);
    };
    // With base 5, ours 5 and theirs 7 this takes 7; with 5, 6 and 5 it takes 6. With 5, 6 and 7
    // no two agree, so 6 stays and the result is false.
    const LevelRecord& taken = same(base, ours) ? theirs : ours;
    std::copy_n(taken.begin() + first, size, out.begin() + first);
    return same(base, ours) || same(base, theirs) || same(ours, theirs);
}

LevelRecord MergeLevel(const LevelRecord& base, const LevelRecord& ours, const LevelRecord& theirs,
                       int level, std::vector<MergeConflict>& conflicts) {
    LevelRecord out = ours;
    if (!MergeField(base, ours, theirs, LevelRecordOffset::Name, NameBytes, out)) {
        MergeConflict c;
        c.kind = MergeConflict::Name;
        c.level = level;
        c.baseName = NameOf(base);
        c.oursName = NameOf(ours);
        c.theirsName = NameOf(theirs);
        conflicts.push_back(c);
    }
    // INDEX counts within the layer or the parameters and goes into the conflict; AT is the same
    // byte's offset in the record. Cell 3 of a layer at offset 40 has AT 43.
    const auto byte = [&](MergeConflict::Kind kind, int layer, int index, int at) {
        if (MergeField(base, ours, theirs, at, 1, out))
            return;
        MergeConflict c;
        c.kind = kind;
        c.level = level;
        c.layer = layer;
        c.index = index;
        c.base = base[std::size_t(at)];
        c.ours = ours[std::size_t(at)];
        c.theirs = theirs[std::size_t(at)];
        conflicts.push_back(c);
    };
    for (const int layer : Layers) {
        const CellLayout& cells = *LayoutOf(layer);
        for (int i = 0; i < cells.CellCount(); ++i)
            byte(MergeConflict::Cell, layer, i, cells.recordOffset + i);
    }
    for (int k = 0; k < ParamBytes; ++k)
        byte(MergeConflict::Parameter, NoLayer, k, LevelRecordOffset::Params + k);
    return out;
}

MergeConflict LevelConflict(MergeConflict::Kind kind, int level) {
    MergeConflict c;
    c.kind = kind;
    c.level = level;
    return c;
}

} // namespace

LevelSetMerge MergeLevelSets(const std::vector<LevelRecord>& base,
                             const std::vector<LevelRecord>& ours,
                             const std::vector<LevelRecord>& theirs) {
    const std::size_t count = std::max({base.size(), ours.size(), theirs.size()});
    // Each level's conflicts apart, so that a deleted level's can be replaced.
    std::vector<std::vector<MergeConflict>> conflicts(count);
    std::vector<std::optional<LevelRecord>> levels(count);
    // Stands in for the base of a level both sides added. A byte that is zero on one side then
    // takes the other side's value, and two different nonzero values conflict.
    const LevelRecord empty{};
    for (std::size_t i = 0; i < count; ++i) {
        const int level = int(i);
        const bool inBase = i < base.size(), inOurs = i < ours.size(), inTheirs = i < theirs.size();
        if (inOurs && inTheirs) {
            levels[i] =
                MergeLevel(inBase ? base[i] : empty, ours[i], theirs[i], level, conflicts[i]);
        } else if (inOurs) {
            // A level ours left as in the base stays empty here, which accepts their deletion
            // without a conflict.
            if (!inBase || ours[i] != base[i])
                levels[i] = ours[i];
            if (inBase && ours[i] != base[i])
                conflicts[i].push_back(LevelConflict(MergeConflict::ChangedDeleted, level));
        } else if (inTheirs) {
            if (!inBase)
                levels[i] = theirs[i];
            else if (theirs[i] != base[i])
                conflicts[i].push_back(LevelConflict(MergeConflict::DeletedChanged, level));
        }
    }
    LevelSetMerge merge;
    std::size_t end = count;
    while (end > 0 && !levels[end - 1])
        --end;
    // If base has three levels, ours keeps one and theirs adds a fourth, levels 1 and 2 are empty
    // but level 3 is held. Both are filled from theirs and marked with oursDeleted true.
    for (std::size_t i = 0; i < end; ++i) {
        if (!levels[i]) {
            // Only one side holds it, as no side holds levels past its own end.
            const bool oursHolds = i < ours.size();
            levels[i] = oursHolds ? ours[i] : theirs[i];
            MergeConflict c = LevelConflict(MergeConflict::DeletedOutlived, int(i));
            c.oursDeleted = !oursHolds;
            conflicts[i] = {c};
        }
        merge.levels.push_back(*levels[i]);
    }
    // Runs to COUNT, not END, so that conflicts of levels cut off the end are still reported. A
    // conflict's level can thus lie past the merged levels.
    for (std::size_t i = 0; i < count; ++i)
        merge.conflicts.insert(merge.conflicts.end(), conflicts[i].begin(), conflicts[i].end());
    return merge;
}
