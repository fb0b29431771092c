#pragma once

#include <cstdint>
#include <vector>

// The layers the picture view shows. ViewMode holds one of these values.
enum Layer : int { NoLayer = 0, BricksLayer = 1, BonusesLayer = 2, EnemiesLayer = 3 };

// The layer the picture view shows; only the view's show buttons change it.
extern int ViewMode;

// Back to no layer, as at start.
void ResetViewMode();

// Everything about one layer: its names, where its cells lie in the view,
// which table and which part of the record hold them, and its pictures. The
// one table of the layers: a fact about a layer is a field here. The sizes
// and pitches it holds are written in LayerSizes.h, the record's offsets in
// LevelRecord.h.
struct CellLayout {
    const char* key;       // as the level tool and its JSON name it: "bricks"
    const char* title;     // as the windows name it: "кирпичи"
    const char* cellTitle; // one cell of it: "кирпич"
    // What the history's steps call the cells: "изменение кирпича",
    // "заливка кирпичей".
    const char* ofCell;
    const char* ofCells;
    int columns;
    int rows;
    int pitchX; // a cell's offset to its right neighbour
    int pitchY;
    int pictureWidth; // size of one picture of the layer's set
    int pictureHeight;
    std::uint8_t* table; // first byte of slot 0; the slots' rows follow back to back
    int recordOffset;    // of the layer's first cell in a level record
    // The layer's picture sheet among the resources: one row of equal frames,
    // frame k the picture of code k, PICTURES frames.
    const char* sheet;
    int pictures;
    std::uint8_t fillCode; // what the whole-layer fill puts in every cell

    // The highest code that has a picture; higher ones show as placeholders.
    int LastPictureCode() const { return pictures - 1; }
    int CellCount() const { return columns * rows; }
    // Clicks reach a cell when X < AreaWidth() and Y < AreaHeight().
    int AreaWidth() const { return columns * pitchX; }
    int AreaHeight() const { return rows * pitchY; }
    int CellX(int index) const { return index % columns * pitchX; }
    int CellY(int index) const { return index / columns * pitchY; }
    // The slot's row of the table, or nullptr for a slot outside the store.
    std::uint8_t* SlotCells(int slot) const;
};

// The layout of a layer; nullptr for NoLayer and anything else unknown.
const CellLayout* LayoutOf(int mode);

// The byte index within a slot's row of the cell under (X, Y), or -1 when the
// point reaches no cell in that mode.
int CellAt(int mode, int x, int y);

// The code a cell takes when clicked: bricks cycle 0..6, the others toggle 0/1.
std::uint8_t ClickedCode(int mode, std::uint8_t code);

// Applies the click rule to the cell at byte INDEX of the slot's layer.
// Returns false for a cell, mode or slot outside the store.
bool ClickSlotCell(int slot, int mode, int index);

// Sets the cell at byte INDEX of the slot's layer to CODE. Returns true when
// the byte changed; false too for a cell, mode or slot outside the store.
bool SetSlotCell(int slot, int mode, int index, std::uint8_t code);

// The cells of layer MODE under the straight path from (X0, Y0) to (X1, Y1),
// pixel by pixel as a slow movement would report them: in order, both ends
// included, a cell listed again only when the path comes back to it. Points
// outside the layer's area reach none.
std::vector<int> CellsAlong(int mode, int x0, int y0, int x1, int y1);

// Whole-layer fills: every cell of the slot's layer to the layer's fillCode
// (bricks 3, bonuses and enemies 1); nothing for a slot or mode outside.
void FillLayer(int slot, int mode);
void FillBricks(int slot);
void FillBonuses(int slot);
void FillEnemies(int slot);
