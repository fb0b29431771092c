#pragma once

#include <QByteArray>

// The file `skd split` writes level NUMBER (from 0) of a set to: SET's name
// without its folder and ending, a dash and the number in two digits,
// ".skd", byte for byte, so that the names sort in order: NAME-00.skd to
// NAME-99.skd.
QByteArray PartFileName(const QByteArray& setPath, int number);
