#pragma once

#include "LayerSizes.h"

#include <QString>
#include <QStringView>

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

// Slot 0's 256 bricks as one run of decimal numbers with no separator.
QString BrickTrace();
