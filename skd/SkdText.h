#pragma once

#include "LevelFile.h"

#include <QByteArray>
#include <vector>

// Level NUMBER (counted from 0, as the editor counts) as `skd show` prints
// it: the name, the three fields row by row and the parameters.
QByteArray LevelText(const LevelRecord& record, int number);

// One line per problem of level NUMBER, without the file's name, its rows,
// columns and bytes counted from 0: "level 0: enemies row 0 column 0: code 7
// has no picture".
std::vector<QByteArray> LevelProblems(const LevelRecord& record, int number);

// The name as `skd show` prints it: a JSON string, or "(bytes) 97 98 0 ...".
QByteArray NameText(const LevelRecord& record);

// One line per byte that differs between A and B, level NUMBER of both:
// "level 0: bricks row 0 column 2: 3 -> 4", a differing name as one line.
std::vector<QByteArray> LevelDifferences(const LevelRecord& a, const LevelRecord& b, int number);
