#pragma once

#include "LevelFile.h"

#include <QByteArray>
#include <vector>

// Level NUMBER (counted from 1) as `skd show` prints it: the name, the three
// fields row by row and the parameters.
QByteArray LevelText(const LevelRecord& record, int number);

// One line per problem of level NUMBER, without the file's name:
// "level 1: enemies row 1 column 1: code 7 has no picture".
std::vector<QByteArray> LevelProblems(const LevelRecord& record, int number);
