#pragma once

#include "LayerSizes.h"

#include <QString>
#include <QStringView>
#include <functional>

// The text grid shows a brick layer transposed: grid column c, row r is the
// layer's row c, column r.
constexpr int GridColumns = LayerSize::BrickRows;
constexpr int GridRows = LayerSize::BrickColumns;

inline int GridCellByte(int column, int row) {
    return column * GridRows + row;
}

// Stores the cell's number, low eight bits, into the slot's bricks.
// Throws ConvertError for text that is no whole number, storing nothing.
void StoreGridCell(int slot, int column, int row, QStringView text);

QString GridCellText(int slot, int column, int row);

// True when every cell's text is a number whose low eight bits the slot's
// brick there holds already: converting the grid would change nothing.
bool GridHoldsSlot(int slot, const std::function<QString(int column, int row)>& cellText);

// Slot 0's 256 bricks as one run of decimal numbers with no separator.
QString BrickTrace();
