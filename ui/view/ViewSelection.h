#pragma once

#include <QObject>
#include <QRect>

class CellSelection;
class QPainter;
class QWidget;
class Tool;
class ToolContext;

// The picture view's selection with its keys (Ctrl+A, Delete, Ctrl+C,
// Ctrl+X, Ctrl+V, acting wherever the focus is in the view) and its frame.
class ViewSelection : public QObject {
    Q_OBJECT
public:
    ViewSelection(QWidget* view, ToolContext& context);

    CellSelection& Selection() const { return *selection_; }
    // The selection on the shown layer of the current level while that
    // layer is drawn, else an empty rectangle: what flips and shifts act on.
    QRect SelectedCells() const;
    // Drops the selection and any drag; true when there was either.
    bool Drop();
    // Shift+arrows: the cursor went from cell FROM to TO.
    void Extend(int from, int to);
    // The frame's part inside AREA.
    void Paint(QPainter& painter, const QRect& area);

    void SelectAll();
    void DeleteSelection();
    void CopySelection();
    void CutSelection();
    void PasteSelection();

private:
    Tool* SelectTool() const;
    QRect Frame() const;
    void ShowFrame();

    QWidget* view_;
    ToolContext& context_;
    CellSelection* selection_;
    QRect frame_; // the frame as last painted
};
