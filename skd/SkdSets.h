#pragma once

#include <QString>

// The file `skd split` writes level NUMBER (from 0) of a set to: SET's name
// without its ending, a dash and the number in two digits, ".skd", so that
// the names sort in order: NAME-00.skd to NAME-99.skd.
QString PartFileName(const QString& setPath, int number);
