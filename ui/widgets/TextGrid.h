#pragma once

#include <QTableWidget>

// The main window's brick grid: a table of text cells that tells a screen
// reader which brick each cell stands for, leaves the grid on Tab even while
// a cell is edited, and copies and pastes blocks of cells as tab-separated
// lines. It is a text buffer only: it never touches the store.
class TextGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TextGrid(QWidget* parent = nullptr);

    // The cell's text; an empty text for a cell never set.
    QString CellText(int row, int column) const;
    void SetCellText(int row, int column, const QString& text);

    // The selection (or the current cell) as tab-separated lines, and such a
    // block put in at the current cell, selected afterwards.
    void CopyCells();
    void PasteCells();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The grid tells a screen reader of its cells itself (Accessibility.h):
    // the table view's own events count hidden headers among them.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    QTableWidgetItem* Cell(int row, int column);
};
