// The picker: the pressed cell's code becomes the active one, and the tool
// before it is chosen again.
#include "tools/Tool.h"

#include "CellLayout.h"
#include "tools/PaintTools.h"

namespace {

class PickerTool : public Tool {
public:
    QString Name() const override { return QStringLiteral("picker"); }
    QString Caption() const override { return QStringLiteral("Пипетка"); }
    QString Description() const override {
        return QStringLiteral(
            "Код нажатой клетки становится выбранным, затем снова прежний инструмент");
    }
    int Key() const override { return Qt::Key_I; }
    int Picture() const override { return 4; }
    // PaintTools tests this twice: Choose remembers the tool being left for the picker, and Pick
    // returns to it.
    bool Picks() const override { return true; }

    // The button is not looked at, so a right press picks as well. By the time of the redraw the
    // earlier tool is normally active again, since Pick switches tools before it returns.
    void Press(ToolContext& context, const ToolPress& press) override {
        Apply(context, press.cell);
        context.Redraw();
    }
    void Apply(ToolContext& context, int cell) override {
        if (cell >= 0 && LayoutOf(context.Layer()))
            context.Tools().Pick(context.Slot(), context.Layer(), cell);
    }
};

} // namespace

std::unique_ptr<Tool> MakePickerTool() {
    return std::make_unique<PickerTool>();
}
