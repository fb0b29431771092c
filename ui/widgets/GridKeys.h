#pragma once

#include <QPoint>
#include <optional>

// The arrows, Home and End over places laid out in rows, shared by the
// widgets that are walked by keys. Neither function clamps: the caller
// decides what a step past the edge does.

// Places numbered row by row, COLUMNS to a row and COUNT in all: the arrows
// step one place or one row (Left from a row's first place goes to the
// previous row's last), Home and End go to the first and the last place.
// Nothing for any other key.
std::optional<int> ListKeyTarget(int key, int place, int columns, int count);

// A grid of COLUMNS x ROWS cells, AT.x() a column and AT.y() a row: the
// arrows step one cell, Home and End go to the row's ends, Page Up and Page
// Down to the column's. Nothing for any other key.
std::optional<QPoint> GridKeyTarget(int key, QPoint at, int columns, int rows);
