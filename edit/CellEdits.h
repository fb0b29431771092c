#pragma once

#include "LevelDocument.h"

#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

// The picture view's changes of cells: single cells, the click rule, the
// whole-layer fill, strokes, and the painting tools' fills. A cell is its
// byte index in the layer; each operation takes its slot and layer and is
// one step of the document.
class CellEdits {
public:
    explicit CellEdits(LevelDocument& document) : document_(document) {}

    void SetCell(int slot, int layer, int cell, std::uint8_t code);
    void ClickCell(int slot, int layer, int cell); // the click rule
    // The click rule on the first of CELLS; the others get the code it got,
    // as mirror painting asks. One step named as a click.
    void ClickCells(int slot, int layer, const std::vector<int>& cells);
    void FillLayer(int slot, int layer); // bricks 3, bonuses and enemies 1

    // Painting by dragging: the press applies the click rule to CELL; the
    // stroke then gives the code that cell got to every cell it is extended
    // over, all as the press's one step. False, and no stroke, when the press
    // changed nothing. Any other step, an undo, or another current level ends
    // the stroke; extending an ended one does nothing.
    bool BeginStroke(int slot, int layer, int cell);
    // The brush's stroke: CELL and every cell the stroke is extended over
    // get CODE, all one step named by the brush and the code ("кисть:
    // бонус 37, уровень 3"). It begins on a cell that holds CODE already
    // too; the first cell that changes then makes its step. False, and no
    // stroke, for a cell outside the layer.
    bool BeginStroke(int slot, int layer, int cell, std::uint8_t code);
    // The same from a press that reaches several cells (a cell and its
    // mirror images): the first is the pressed one, the others follow it as
    // ClickCells has them.
    bool BeginStroke(int slot, int layer, const std::vector<int>& cells);
    bool BeginStroke(int slot, int layer, const std::vector<int>& cells, std::uint8_t code);
    // Returns the cells that changed.
    std::vector<int> ExtendStroke(const std::vector<int>& path);
    void EndStroke();
    bool StrokeActive() const { return stroke_.active && stroke_.moves == document_.Moves(); }
    // Escape during a stroke: its step is undone and dropped, press
    // included, so nothing of it is left to undo or redo. False, and
    // nothing changed, when no stroke runs.
    bool CancelStroke();

    // Every cell of RECT (clipped; none when it is empty) gets CODE; the
    // 4-connected area of cells equal to CELL gets CODE. Each is one step
    // named by its tool and the code ("заливка: кирпич 4, уровень 3").
    void FillRectangle(int slot, int layer, const QRect& rect, std::uint8_t code);
    void FloodFill(int slot, int layer, int cell, std::uint8_t code);
    // The same over several rectangles or from several cells, as one step;
    // the areas are those of the layer before the fill.
    void FillRectangles(int slot, int layer, const std::vector<QRect>& rects, std::uint8_t code);
    void FloodFill(int slot, int layer, const std::vector<int>& starts, std::uint8_t code);

private:
    LevelDocument& document_;

    struct Stroke {
        bool active = false;
        int slot = 0;
        int layer = 0;
        std::uint8_t code = 0;
        QString name;
        quint64 step = 0;  // the undo step the stroke grows, 0 until it has one
        quint64 top = 0;   // the step on top while the stroke goes on
        quint64 moves = 0; // the document's undos and redos when it began
    };
    Stroke stroke_;
};
