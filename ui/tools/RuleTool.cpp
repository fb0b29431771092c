// The rule, the tool the view starts with: every press applies the layer's
// click rule once, whatever the button or modifier, and a drag goes on with
// it over the cells it passes.
#include "tools/Tool.h"
#include "tools/ToolShared.h"

#include "CellLayout.h"
#include "Commands.h"
#include "tools/PaintTools.h"

namespace {

class RuleTool : public Tool {
public:
    QString Name() const override { return QStringLiteral("rule"); }
    QString Caption() const override { return QStringLiteral("Правило"); }
    bool InLine() const override { return false; }
    QString Description() const override {
        return QStringLiteral("Нажатие меняет клетку по правилу слоя, как без инструментов");
    }
    int Key() const override { return Qt::Key_C; }
    int Picture() const override { return 0; }

    void Press(ToolContext& context, const ToolPress& press) override {
        if (press.cell >= 0) {
            LevelCommands& commands = context.Commands();
            const std::vector<int> cells = context.Tools().Mirrored(context.Layer(), {press.cell});
            // A drag goes on from the press only over the layer it drew.
            if (press.stroke && context.DrawsLayer())
                commands.cells.BeginStroke(context.Slot(), context.Layer(), cells);
            else
                commands.cells.ClickCells(context.Slot(), context.Layer(), cells);
        }
        context.Redraw();
    }
    bool Drag(ToolContext& context, const ToolDrag& drag) override {
        return DragStroke(context, drag);
    }
    void Apply(ToolContext& context, int cell) override {
        if (cell >= 0 && LayoutOf(context.Layer()))
            context.Commands().cells.ClickCells(context.Slot(), context.Layer(),
                                                context.Tools().Mirrored(context.Layer(), {cell}));
    }
    QRect Frame(int, int, int) const override { return {}; }
};

} // namespace

std::unique_ptr<Tool> MakeRuleTool() {
    return std::make_unique<RuleTool>();
}
