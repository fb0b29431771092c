// The selection: a drag selects a rectangle of cells; a drag inside it moves
// its cells, with Ctrl a copy of them. The selection itself is the view's.
#include "tools/Tool.h"

#include "view/CellSelection.h"

namespace {

class SelectTool : public Tool {
public:
    QString Name() const override { return QStringLiteral("select"); }
    QString Caption() const override { return QStringLiteral("Выделение"); }
    QString Description() const override {
        return QStringLiteral(
            "Перетаскивание выделяет прямоугольник клеток; перетаскивание внутри него переносит "
            "клетки, с Ctrl — их копию");
    }
    int Key() const override { return Qt::Key_S; }
    int Picture() const override { return 5; }

    void Press(ToolContext& context, const ToolPress& press) override {
        CellSelection& selection = context.Selection();
        if (!context.DrawsLayer()) {
            selection.Drop();
            return;
        }
        selection.Press(context.Slot(), context.Layer(), press.cell, press.keys);
    }
    bool Drag(ToolContext& context, const ToolDrag& drag) override {
        CellSelection& selection = context.Selection();
        if (!selection.Dragging())
            return false;
        selection.DragTo(drag.cell);
        return true;
    }
    void Release(ToolContext& context, int cell) override {
        CellSelection& selection = context.Selection();
        if (!selection.Dragging())
            return;
        selection.DragTo(cell);
        selection.Release(context.Slot(), context.Layer());
        context.Redraw();
    }
    // The view's keys select.
    void Apply(ToolContext&, int) override {}
    QRect Frame(int, int, int) const override { return {}; }
};

} // namespace

std::unique_ptr<Tool> MakeSelectTool() {
    return std::make_unique<SelectTool>();
}
