/*
 * Turns the text of the layer, level and shift options into numbers, then runs a move over the
 * chosen cells. The parsers only answer true or false; the two option readers also print the usage
 * error. MoveLevels changes the records in place and checks no bounds, so the scope must already
 * fit the records loaded.
 */
#include "SkdMoves.h"

#include "CellLayout.h"
#include "SkdJson.h"
#include "SkdOutput.h"

#include <QCommandLineParser>
#include <QStringList>
#include <algorithm>

int LayerNamed(const QString& key) {
    for (int layer = BricksLayer; layer <= EnemiesLayer; ++layer) {
        if (key == QLatin1String(LayoutOf(layer)->key))
            return layer;
    }
    return NoLayer;
}

namespace {

// Digits only: no sign, no blanks, nothing that toInt alone would let through.
bool LevelNumber(const QString& text, int& level) {
    // Three characters at most keep toInt far from overflow; "007" still passes as 7.
    if (text.isEmpty() || text.size() > 3)
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    level = text.toInt();
    return level < MaxLevels;
}

bool WholeNumber(const QString& text, int& value) {
    bool ok = false;
    value = text.toInt(&ok, 10);
    // toInt skips blanks around a number, so " 5" is refused by comparing with the trimmed text.
    // Signs pass: "-3" is -3.
    return ok && text.trimmed() == text;
}

} // namespace

bool ParseLevelRange(const QString& text, int& first, int& last) {
    const QStringList ends = text.split(u'-');
    // "5" gives 5 to both ends. "3-" leaves an empty second end and "1-2-3" makes three pieces, so
    // both fail. FIRST and LAST may have changed even on false.
    if (ends.size() == 1)
        return LevelNumber(ends[0], first) && LevelNumber(ends[0], last);
    return ends.size() == 2 && LevelNumber(ends[0], first) && LevelNumber(ends[1], last) &&
           first <= last;
}

bool ParseShift(const QString& text, int& dx, int& dy) {
    const QStringList parts = text.split(u',');
    return parts.size() == 2 && WholeNumber(parts[0], dx) && WholeNumber(parts[1], dy);
}

int MoveLevels(std::vector<LevelRecord>& records, const MoveScope& scope,
               const std::function<bool(int layer, std::uint8_t* cells)>& move) {
    // With no records this is -1 and the loop does not run.
    const int last = scope.last < 0 ? int(records.size()) - 1 : scope.last;
    int changed = 0;
    for (int level = scope.first; level <= last; ++level) {
        LevelRecord& record = records[std::size_t(level)];
        bool any = false;
        // The move stands before "|| any" so that it runs on every layer; the other way round, the
        // first change would skip the rest.
        for (const int layer : scope.layers)
            any = move(layer, record.data() + LayoutOf(layer)->recordOffset) || any;
        changed += any ? 1 : 0;
    }
    return changed;
}

bool LayerOptions(const QCommandLineParser& parser, const QString& where,
                  std::vector<int>& layers) {
    for (const QString& key : parser.values(QStringLiteral("layer"))) {
        const int layer = LayerNamed(key);
        if (layer == NoLayer) {
            UsageError(where, QStringLiteral("--layer takes bricks, bonuses or enemies."));
            return false;
        }
        // A layer named twice is kept once, as a second flip would undo the first.
        if (std::find(layers.begin(), layers.end(), layer) == layers.end())
            layers.push_back(layer);
    }
    return true;
}

bool LevelsOption(const QCommandLineParser& parser, const QString& where, MoveScope& scope) {
    const QString levels = QStringLiteral("levels");
    // Without the option the scope keeps the range it came with.
    if (!parser.isSet(levels) || ParseLevelRange(parser.value(levels), scope.first, scope.last))
        return true;
    UsageError(where, QStringLiteral("--levels takes A-B or N, levels from 0 to %1, A not above B.")
                          .arg(MaxLevels - 1));
    return false;
}
