// The fill: the 4-connected area of the pressed cell's code gets the active
// code, or 0 with the right button.
#include "tools/Tool.h"
#include "tools/ToolShared.h"

#include "CellLayout.h"
#include "Commands.h"
#include "tools/PaintTools.h"

namespace {

class FillTool : public Tool {
public:
    QString Name() const override { return QStringLiteral("fill"); }
    QString Caption() const override { return QStringLiteral("Заливка"); }
    bool Paints() const override { return true; }
    QString Description() const override {
        return QStringLiteral(
            "Связная область одинаковых клеток получает выбранный код; правой кнопкой — 0");
    }
    int Key() const override { return Qt::Key_F; }
    int Picture() const override { return 3; }

    void Press(ToolContext& context, const ToolPress& press) override {
        // When PaintCode yields no code nothing is filled, yet the view is still redrawn below.
        if (const std::optional<std::uint8_t> code = PaintCode(context, press))
            Fill(context, press.cell, *code);
        context.Redraw();
    }
    void Apply(ToolContext& context, int cell) override {
        // The cast loses nothing, since PaintTools keeps each code within 0 to 255.
        if (cell >= 0 && LayoutOf(context.Layer()))
            Fill(context, cell, std::uint8_t(context.Tools().Code(context.Layer())));
    }

private:
    // Press and Apply both end here, differing only in where the code comes from. The cell and its
    // mirror images go to FloodFill in a single call as starting cells, so the mirrored areas are
    // filled together with the pressed one; with the mirror off the list comes from that cell
    // alone.
    static void Fill(ToolContext& context, int cell, std::uint8_t code) {
        const int layer = context.Layer();
        context.Commands().cells.FloodFill(context.Slot(), layer,
                                           context.Tools().Mirrored(layer, {cell}), code);
    }
};

} // namespace

std::unique_ptr<Tool> MakeFillTool() {
    return std::make_unique<FillTool>();
}
