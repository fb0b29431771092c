// The rectangle: from the pressed cell to the released one, every cell gets
// the active code, or 0 with the right button. By keys, the first marks a
// corner and the second fills to the cursor.
#include "tools/Tool.h"
#include "tools/ToolShared.h"

#include "CellLayout.h"
#include "CellMirror.h"
#include "Commands.h"
#include "tools/PaintTools.h"

#include <algorithm>

namespace {

// The rectangle of cells (columns x, rows y) with corners A and B.
QRect Between(int layer, int a, int b) {
    const int columns = LayoutOf(layer)->columns;
    const QPoint first(a % columns, a / columns);
    const QPoint second(b % columns, b / columns);
    return QRect(QPoint(std::min(first.x(), second.x()), std::min(first.y(), second.y())),
                 QPoint(std::max(first.x(), second.x()), std::max(first.y(), second.y())));
}

class RectangleTool : public Tool {
public:
    QString Name() const override { return QStringLiteral("rectangle"); }
    QString Caption() const override { return QStringLiteral("Прямоугольник"); }
    bool Paints() const override { return true; }
    QString Description() const override {
        return QStringLiteral(
            "Прямоугольник от нажатия до отпускания получает выбранный код; правой кнопкой — 0");
    }
    int Key() const override { return Qt::Key_R; }
    int Picture() const override { return 2; }

    void Press(ToolContext& context, const ToolPress& press) override {
        Drop();
        if (const std::optional<std::uint8_t> code = PaintCode(context, press)) {
            anchor_ = corner_ = press.cell;
            anchorLayer_ = context.Layer();
            code_ = *code;
            dragging_ = true;
            emit frameChanged();
        }
        context.Redraw();
    }
    // The far corner follows the pointer's cell.
    bool Drag(ToolContext&, const ToolDrag& drag) override {
        if (!dragging_)
            return false;
        if (drag.cell >= 0 && drag.cell != corner_) {
            corner_ = drag.cell;
            emit frameChanged();
        }
        return true;
    }
    void Release(ToolContext& context, int cell) override {
        if (!dragging_)
            return;
        ToolDrag to;
        to.cell = cell;
        Drag(context, to);
        const int a = anchor_;
        const int b = corner_;
        const bool sameLayer = context.Layer() == anchorLayer_;
        Drop();
        if (sameLayer)
            Fill(context, a, b, code_);
        context.Redraw();
    }
    void Apply(ToolContext& context, int cell) override {
        const int layer = context.Layer();
        if (cell < 0 || !LayoutOf(layer))
            return;
        if (anchor_ < 0 || anchorLayer_ != layer) {
            Drop();
            anchor_ = cell;
            anchorLayer_ = layer;
            emit frameChanged();
        } else {
            const int a = anchor_;
            Drop();
            Fill(context, a, cell, std::uint8_t(context.Tools().Code(layer)));
        }
    }

    // The rectangle being dragged, or from its marked corner to the cursor;
    // else the cell under the pointer.
    QRect Frame(int layer, int hover, int cursor) const override {
        if (anchor_ < 0)
            return Tool::Frame(layer, hover, cursor);
        return CellsFrame(layer, anchor_, dragging_ ? corner_ : cursor);
    }
    bool Drop() override {
        if (anchor_ < 0)
            return false;
        anchor_ = corner_ = -1;
        dragging_ = false;
        emit frameChanged();
        return true;
    }

private:
    static void Fill(ToolContext& context, int a, int b, std::uint8_t code) {
        const int layer = context.Layer();
        context.Commands().cells.FillRectangles(
            context.Slot(), layer,
            MirrorRects(layer, Between(layer, a, b), context.Tools().Mirror()), code);
    }

    int anchor_ = -1; // the marked or pressed cell
    int corner_ = -1; // while dragging, the cell the pointer is at
    int anchorLayer_ = 0;
    bool dragging_ = false;
    std::uint8_t code_ = 0;
};

} // namespace

std::unique_ptr<Tool> MakeRectangleTool() {
    return std::make_unique<RectangleTool>();
}
