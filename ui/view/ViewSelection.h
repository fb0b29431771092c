#pragma once

#include <QObject>
#include <QRect>

class CellSelection;
class QPainter;
class QWidget;
class Tool;
class ToolContext;
class ViewScale;

// The picture view's selection with its keys (Ctrl+A, Delete, Ctrl+C,
// Ctrl+X, Ctrl+V, acting wherever the focus is in the view) and its frame.
class ViewSelection : public QObject {
    Q_OBJECT
public:
    // SCALE places the frame in the view's window pixels.
    ViewSelection(QWidget* view, ToolContext& context, const ViewScale& scale);

    CellSelection& Selection() const { return *selection_; }
    // The selection on the shown layer of the current level while that
    // layer is drawn, else an empty rectangle: what flips and shifts act on.
    QRect SelectedCells() const;
    // Drops the selection and any drag; true when there was either.
    bool Drop();
    // Shift+arrows: the cursor went from cell FROM to TO.
    void Extend(int from, int to);
    // The frame's part inside AREA (window pixels).
    void Paint(QPainter& painter, const QRect& area);
    // Repaints the frame where it was and where it is now.
    void ShowFrame();

    void SelectAll();
    void DeleteSelection();
    void CopySelection();
    void CutSelection();
    void PasteSelection();

private:
    Tool* SelectTool() const;
    QRect Frame() const;

    QWidget* view_;
    ToolContext& context_;
    const ViewScale& scale_;
    CellSelection* selection_;
    QRect frame_; // the frame as last painted
};
