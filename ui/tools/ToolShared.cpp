#include "tools/ToolShared.h"

#include "CellLayout.h"
#include "Commands.h"
#include "tools/PaintTools.h"

std::optional<std::uint8_t> PaintCode(ToolContext& context, const ToolPress& press) {
    const int layer = context.Layer();
    if (press.cell < 0 || !LayoutOf(layer))
        return std::nullopt;
    // Alt+press is the picker's chord, and the middle button one that window
    // managers moving windows with Alt+drag leave to the program.
    if (press.keys.testFlag(Qt::AltModifier) || press.button == Qt::MiddleButton) {
        context.Tools().Pick(context.Slot(), layer, press.cell);
        return std::nullopt;
    }
    if (press.button != Qt::LeftButton && press.button != Qt::RightButton)
        return std::nullopt;
    return std::uint8_t(press.button == Qt::RightButton ? 0 : context.Tools().Code(layer));
}

bool DragStroke(ToolContext& context, const ToolDrag& drag) {
    LevelCommands& commands = context.Commands();
    if (!commands.cells.StrokeActive() || drag.held == Qt::NoButton)
        return false;
    if (!context.DrawsLayer() || !context.DrawsSlot()) {
        commands.cells.EndStroke();
        return true;
    }
    const int layer = context.Layer();
    const std::vector<int> path =
        CellsAlong(layer, drag.from.x(), drag.from.y(), drag.to.x(), drag.to.y());
    // Only the cells that changed are drawn: mirrored ones lie far apart.
    context.RedrawCells(commands.cells.ExtendStroke(context.Tools().Mirrored(layer, path)));
    return true;
}
