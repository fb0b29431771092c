#pragma once

#include "LevelDocument.h"
#include "ParamLine.h"

#include <QString>
#include <QStringView>
#include <functional>

// What is typed into the windows' fields: the brick grid, the parameter
// line and a level's name, each one step of the document.
class EntryEdits {
public:
    explicit EntryEdits(LevelDocument& document) : document_(document) {}

    // Grid cell (column, row) text into the slot's bricks, stopping at a
    // text that is no number (ConvertError, what was stored before it kept
    // as the step); and the parameter line.
    void StoreGrid(int slot, const std::function<QString(int column, int row)>& cellText);
    ParamTrace EnterParams(int slot, QStringView line);

    // The slot's name from TEXT, one step "название": NameError for a text
    // that is no name (IsNameText), LevelRangeError for a slot outside the
    // store, nothing changed either way.
    void RenameLevel(int slot, QStringView text);

    // Parameter INDEX (0..15) of the slot set to VALUE (0..255), one step
    // "параметр INDEX": LevelRangeError for a slot outside the store,
    // std::out_of_range for an index or value outside the parameter's.
    void SetParam(int slot, int index, int value);

private:
    LevelDocument& document_;
};
