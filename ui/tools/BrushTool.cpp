// The brush: the cells a press and its drag pass get the active code, or 0
// with the right button.
#include "tools/Tool.h"
#include "tools/ToolShared.h"

#include "CellLayout.h"
#include "Commands.h"
#include "tools/PaintTools.h"

namespace {

// Holds nothing between calls: the stroke a press begins is kept by the context's commands, not by
// the tool.
class BrushTool : public Tool {
public:
    QString Name() const override { return QStringLiteral("brush"); }
    QString Caption() const override { return QStringLiteral("Кисть"); }
    bool Paints() const override { return true; }
    QString Description() const override {
        return QStringLiteral(
            "Клетки, по которым ведёте, получают выбранный код; правой кнопкой — 0");
    }
    int Key() const override { return Qt::Key_B; }
    int Picture() const override { return 1; }

    void Press(ToolContext& context, const ToolPress& press) override {
        if (const std::optional<std::uint8_t> code = PaintCode(context, press)) {
            LevelCommands& commands = context.Commands();
            const int layer = context.Layer();
            commands.cells.BeginStroke(context.Slot(), layer,
                                       context.Tools().Mirrored(layer, {press.cell}), *code);
            // The stroke stays open only when a drag may go on from this press and the view has
            // drawn the layer; otherwise it ends here, so that one click is a whole stroke.
            if (!press.stroke || !context.DrawsLayer())
                commands.cells.EndStroke();
        }
        context.Redraw();
    }
    bool Drag(ToolContext& context, const ToolDrag& drag) override {
        return DragStroke(context, drag);
    }
    // A key press has no button, so this takes the layer's active code where Press may get 0, and
    // it begins and ends the stroke in one go because no drag follows.
    void Apply(ToolContext& context, int cell) override {
        const int layer = context.Layer();
        // Code answers 0 for a layer without a layout, so going on would paint with a code nobody
        // chose.
        if (cell < 0 || !LayoutOf(layer))
            return;
        LevelCommands& commands = context.Commands();
        commands.cells.BeginStroke(context.Slot(), layer, context.Tools().Mirrored(layer, {cell}),
                                   std::uint8_t(context.Tools().Code(layer)));
        commands.cells.EndStroke();
    }
};

} // namespace

std::unique_ptr<Tool> MakeBrushTool() {
    return std::make_unique<BrushTool>();
}
