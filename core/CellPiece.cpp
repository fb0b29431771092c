/*
 * Copies rectangles of cells between level slots and a free-standing CellPiece, and converts
 * pieces to and from tab-separated text. Copying, putting and filling share one pattern: find the
 * slot's cells, cut the rectangle to LayerRect, and stop if either gives nothing. Because a piece
 * owns its codes, it can be put over the place it was copied from. PieceFromText collects codes
 * line by line and throws at the first bad field or row, so a caller never gets a half-read block.
 */
#include "CellPiece.h"

#include "CellLayout.h"
#include "Errors.h"
#include "StrToInt.h"

#include <QStringList>

QRect LayerRect(int layer) {
    const CellLayout* layout = LayoutOf(layer);
    return layout ? QRect(0, 0, layout->columns, layout->rows) : QRect();
}

CellPiece CopyPiece(int slot, int layer, const QRect& rect) {
    CellPiece piece;
    const CellLayout* layout = LayoutOf(layer);
    const std::uint8_t* cells = layout ? layout->SlotCells(slot) : nullptr;
    const QRect area = rect & LayerRect(layer);
    if (!cells || area.isEmpty())
        return piece;
    piece.layer = layer;
    piece.columns = area.width();
    piece.rows = area.height();
    piece.codes.reserve(std::size_t(area.width() * area.height()));
    // bottom() and right() are the last row and column inside the rectangle, hence <= in both
    // loops.
    for (int row = area.top(); row <= area.bottom(); ++row) {
        for (int column = area.left(); column <= area.right(); ++column)
            piece.codes.push_back(cells[row * layout->columns + column]);
    }
    return piece;
}

QRect PutPiece(int slot, int layer, const CellPiece& piece, QPoint at) {
    const CellLayout* layout = LayoutOf(layer);
    std::uint8_t* cells = layout ? layout->SlotCells(slot) : nullptr;
    const QRect area = QRect(at, QSize(piece.columns, piece.rows)) & LayerRect(layer);
    if (!cells || area.isEmpty())
        return {};
    for (int row = area.top(); row <= area.bottom(); ++row) {
        // Piece coordinates count from AT, not from the cut area: with AT at column -1, layer
        // column 0 takes piece column 1.
        for (int column = area.left(); column <= area.right(); ++column)
            cells[row * layout->columns + column] = piece.At(column - at.x(), row - at.y());
    }
    return area;
}

void FillRect(int slot, int layer, const QRect& rect, std::uint8_t code) {
    const CellLayout* layout = LayoutOf(layer);
    std::uint8_t* cells = layout ? layout->SlotCells(slot) : nullptr;
    const QRect area = rect & LayerRect(layer);
    if (!cells || area.isEmpty())
        return;
    for (int row = area.top(); row <= area.bottom(); ++row) {
        for (int column = area.left(); column <= area.right(); ++column)
            cells[row * layout->columns + column] = code;
    }
}

QString PieceText(const CellPiece& piece) {
    QString text;
    for (int row = 0; row < piece.rows; ++row) {
        for (int column = 0; column < piece.columns; ++column) {
            if (column)
                text += u'\t';
            text += QString::number(piece.At(column, row));
        }
        text += u'\n';
    }
    return text;
}

namespace {

// The blanks a spreadsheet may put around a cell.
bool IsBlank(QChar c) {
    return c == u' ' || c == u'\r';
}

} // namespace

CellPiece PieceFromText(const QString& text) {
    CellPiece piece;
    if (text.trimmed().isEmpty())
        throw PieceTextError::NoCodes();
    QStringList lines = text.split(u'\n');
    // One line break at the end closes the last row; it starts none.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const QString& line = lines[l];
        int count = 0;
        qsizetype start = 0;
        for (;;) {
            qsizetype end = line.indexOf(u'\t', start);
            if (end < 0)
                end = line.size();
            QStringView field = QStringView(line).mid(start, end - start);
            qsizetype lead = 0;
            while (lead < field.size() && IsBlank(field[lead]))
                ++lead;
            field = field.mid(lead);
            while (!field.isEmpty() && IsBlank(field.back()))
                field.chop(1);
            const int line1 = int(l) + 1;
            // Counted in characters from 1, past the leading blanks, a tab being one character: in
            // "1", tab, blank, "x" the x is at column 4.
            const int column1 = int(start + lead) + 1;
            // -1 stands for text that is no number, so that it falls under the range check below
            // and gets the same error, with its place, as 256 would.
            int value = -1;
            try {
                value = StrToInt(field);
            } catch (const ConvertError&) {
            }
            if (value < 0 || value > 255)
                throw PieceTextError::BadCode(line1, column1, field.toString());
            piece.codes.push_back(std::uint8_t(value));
            ++count;
            // Tested after the field is stored: a line without tabs is one field, and a tab at the
            // very end opens one more, empty field.
            if (end == line.size())
                break;
            start = end + 1;
        }
        // The first line sets the width that the later ones are held to.
        if (l == 0)
            piece.columns = count;
        else if (count != piece.columns)
            throw PieceTextError::Ragged(int(l) + 1, 1, count, piece.columns);
    }
    piece.rows = int(lines.size());
    if (piece.codes.empty())
        throw PieceTextError::NoCodes();
    return piece;
}
