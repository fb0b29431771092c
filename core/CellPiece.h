#pragma once

#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

// A rectangle of cells lifted out of one layer, to be put down again in any
// level: what a selection copies, cuts, moves and pastes. Rectangles are in
// cells: x a column, y a row.
struct CellPiece {
    int layer = 0; // the kind of layer it came from; 0 for text of no kind
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> codes; // row by row

    bool IsEmpty() const { return columns == 0 || rows == 0; }
    std::uint8_t At(int column, int row) const {
        return codes[std::size_t(row * columns + column)];
    }
};

// The whole layer's rectangle of cells; empty for a layer that is none.
QRect LayerRect(int layer);

// The cells of RECT (clipped to the layer) of the slot's layer; empty for a
// slot or layer outside the store.
CellPiece CopyPiece(int slot, int layer, const QRect& rect);

// Puts PIECE with its top left at AT into the slot's layer, whatever kind it
// came from; cells past the layer's edges are dropped. Returns the rectangle
// it covers in the layer (empty when none).
QRect PutPiece(int slot, int layer, const CellPiece& piece, QPoint at);

// Every cell of RECT (clipped) becomes CODE.
void FillRect(int slot, int layer, const QRect& rect, std::uint8_t code);

// The piece as plain text: one line per row of codes separated by tabs, each
// line ending in "\n", as spreadsheets and text editors take it.
QString PieceText(const CellPiece& piece);

// Reads such text back, as a piece of no kind. Lines may end in "\r\n", the
// last may lack its line break, blanks around a code are allowed; every row
// must hold as many codes as the first, each a whole number from 0 to 255.
// Throws PieceTextError naming the line and column.
CellPiece PieceFromText(const QString& text);
