#pragma once

#include <QByteArray>

// The file `skd split` writes level NUMBER (from 1) of a set of COUNT levels
// to: SET's name without its folder and ending, a dash and the number,
// ".skd", byte for byte. Two digits, or three for a full set of 100, so that
// the names sort in order.
QByteArray PartFileName(const QByteArray& setPath, int number, int count);
