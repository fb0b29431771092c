#pragma once

#include <QString>
#include <QStringView>
#include <array>

// The parameter line: numbers separated by commas, the first sixteen stored
// as the level's parameters. The split keeps a fixed list of twenty fields,
// room for a line that holds more fields than there are bytes; fields past
// the twentieth are dropped, never written past the list.
constexpr int ParamFieldCount = 20;
using ParamFieldList = std::array<QString, ParamFieldCount>;

// Splits the line at its commas into the fields; a line that ends in a comma
// ends with an empty field. Fields past the list are dropped.
ParamFieldList SplitParamLine(QStringView line);

// What entering a line leaves in the trace, piece by piece.
struct ParamTrace {
    QString echo;   // the line itself
    QString fields; // the fields looked at, run together
    QString values; // the sixteen stored bytes, each followed by a blank
};

// Stores the line's fields into the slot's parameters, from the first on,
// until a field is no whole number: that byte becomes 0 and storing ends.
ParamTrace EnterParamLine(QStringView line, int slot);

// True when entering the line into the slot would leave its parameters as
// they are.
bool ParamLineHoldsSlot(QStringView line, int slot);

// The slot's parameters as the line shows them: every number followed by ','.
QString ParamLineText(int slot);
