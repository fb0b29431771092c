#pragma once

#include <QString>

// The file `skd split` writes level NUMBER (from 1) of a set of COUNT levels
// to: SET's name without its ending, a dash and the number, ".skd". Two
// digits, or three for a full set of 100, so that the names sort in order.
QString PartFileName(const QString& setPath, int number, int count);
