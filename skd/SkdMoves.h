#pragma once

#include "LayerMoves.h"
#include "LevelFile.h"

#include <QString>
#include <functional>
#include <vector>

class QCommandLineParser;

// What `skd flip`, `skd shift` and `skd replace` act on: some layers of some
// levels.
struct MoveScope {
    std::vector<int> layers; // all three unless --layer names some
    int first = 0;           // levels counted from 0; LAST -1: to the end
    int last = -1;
};

// The layer the level tool calls KEY ("bricks"), or NoLayer.
int LayerNamed(const QString& key);

// "A-B" or "N", levels from 0 to the most a file holds, A not above B.
bool ParseLevelRange(const QString& text, int& first, int& last);

// The layers every --layer of the command line names, in their order, each
// once; false after the usage error for one that names no layer.
bool LayerOptions(const QCommandLineParser& parser, const QString& where, std::vector<int>& layers);

// The levels --levels names into the scope, none given: every level; false
// after the usage error for a value that is no range of levels.
bool LevelsOption(const QCommandLineParser& parser, const QString& where, MoveScope& scope);

// "DX,DY", two whole numbers.
bool ParseShift(const QString& text, int& dx, int& dy);

// Does MOVE to the scope's layers of its levels; returns how many levels it
// changed. The scope's levels lie in RECORDS.
int MoveLevels(std::vector<LevelRecord>& records, const MoveScope& scope,
               const std::function<bool(int layer, std::uint8_t* cells)>& move);
