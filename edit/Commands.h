#pragma once

#include "CellEdits.h"
#include "EntryEdits.h"
#include "LayerEdits.h"
#include "LevelDocument.h"
#include "LevelEdits.h"
#include "PieceEdits.h"
#include "StepNames.h"

// The operations over one document, grouped by what they change. Every
// change to level bytes goes through one of them as one undo step; the
// windows listen to the document's signals and never change level bytes
// themselves.
class LevelCommands {
public:
    explicit LevelCommands(LevelDocument& document)
        : document(document), cells(document), pieces(document), layers(document), levels(document),
          entries(document) {}

    // The editor's one set of commands, over the store.
    static LevelCommands& Instance();

    // Back to a new run: no history, no stroke, every slot as saved.
    void Reset() {
        cells.EndStroke();
        document.Reset();
    }

    LevelDocument& document;
    CellEdits cells;
    PieceEdits pieces;
    LayerEdits layers;
    LevelEdits levels;
    EntryEdits entries;
};
