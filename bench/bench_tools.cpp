// The painting tools against one brick redraw of the picture view, in turns
// in the same run: a flood fill of all 256 bricks and a 16 x 16 rectangle
// (each an undo step), the bonus palette's 51 pictures drawn. Then a brush
// drag over all 256 bricks against 256 single brush clicks, the windows
// repainted after every event.
#include "BenchSupport.h"
#include "CellLayout.h"
#include "Commands.h"
#include "LevelStore.h"
#include "ViewClick.h"
#include "startup/Application.h"
#include "tools/PaintTools.h"
#include "view/Palette.h"
#include "windows/Unit3.h"

#include <QMouseEvent>
#include <functional>

namespace {

bool AllBricks(int slot, std::uint8_t code) {
    const std::uint8_t* cells = LayoutOf(BricksLayer)->SlotCells(slot);
    return std::all_of(cells, cells + BrickBytes, [&](std::uint8_t c) { return c == code; });
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<Application> application;
    StartWithView(application, argc, argv);
    LevelCommands& commands = LevelCommands::Instance();
    // Every brick a real picture, so the redraw draws no fewer pixels than it might.
    FillBricks(3);
    ShowBricks(3);

    const int runs = 501;
    const auto redraw = [] { Form3->RedrawView(BricksLayer); };
    // Each run changes every brick: the codes take turns.
    std::uint8_t code = 3;
    const auto flood = [&] {
        code = code == 3 ? 4 : 3;
        commands.FloodFill(3, BricksLayer, 0, code);
    };
    const auto [base1, fill] = InTurns(runs, redraw, flood);
    const bool floodFilled = AllBricks(3, code);
    const auto rectangle = [&] {
        code = code == 3 ? 4 : 3;
        commands.FillRectangle(3, BricksLayer, QRect(0, 0, 16, 16), code);
    };
    const auto [base2, square] = InTurns(runs, redraw, rectangle);
    const bool rectangleFilled = AllBricks(3, code);
    if (!floodFilled || !rectangleFilled || commands.Stack().count() != 2 * runs) {
        std::fprintf(stderr, "a fill left a brick out or made no step\n");
        return 1;
    }

    // The palette as the view shows it for the bonuses, its pictures and
    // numbers made at the first showing.
    auto* palette = Form3->findChild<Palette*>(QStringLiteral("palette"));
    Form3->Button3Click();
    if (!palette || palette->EntryCount() != 51) {
        std::fprintf(stderr, "the bonus palette does not show 51 pictures\n");
        return 1;
    }
    const auto [base3, pictures] = InTurns(runs, redraw, [&] { palette->RedrawPalette(); });
    const auto [base4, repaint] = InTurns(runs, redraw, [&] {
        palette->RedrawPalette();
        palette->repaint();
    });

    std::printf("%-44s %10.1f us\n", "RedrawView, bricks (the baseline)", base1);
    std::printf("%-44s %10.1f us %8.2fx redraw (goal <= 1x)\n", "flood fill of 256 bricks, a step",
                fill, fill / base1);
    std::printf("%-44s %10.1f us %8.2fx redraw (goal <= 1x)\n", "16 x 16 rectangle, a step", square,
                square / base2);
    std::printf("%-44s %10.1f us %8.2fx redraw (goal <= 1x)\n", "bonus palette drawn, 51 pictures",
                pictures, pictures / base3);
    std::printf("%-44s %10.1f us %8.2fx redraw\n", "the same with the palette repainted", repaint,
                repaint / base4);

    // One drag of the brush through every brick of an empty slot, one move a
    // cell, against a press and release of the brush on every brick; each
    // event settles the windows' repaints. Undone after each run, untimed.
    BrushOver(4, 5);
    const std::vector<int> order = BrickSnake();
    const int strokeRuns = 21;
    std::vector<double> drags, clicks;
    for (int run = 0; run < strokeRuns; ++run) {
        drags.push_back(Micros([&] { DragThrough(order); }));
        if (!AllBricks(4, 5) || commands.Stack().count() != 1) {
            std::fprintf(stderr, "the drag left a brick out or made more than one step\n");
            return 1;
        }
        commands.Undo();
        clicks.push_back(Micros([&] {
            for (int index : order) {
                ViewMouse(QEvent::MouseButtonPress, CellCentre(index), Qt::LeftButton);
                ViewMouse(QEvent::MouseButtonRelease, CellCentre(index), Qt::NoButton);
                Settle();
            }
        }));
        for (std::size_t i = 0; i < order.size(); ++i)
            commands.Undo();
        Settle();
    }
    const double drag = Median(drags);
    const double single = Median(clicks);
    std::printf("%-44s %10.1f us\n", "256 single brush clicks, one a brick", single);
    std::printf("%-44s %10.1f us %8.2fx 256 clicks (goal <= 0.1x)\n",
                "one brush drag over all 256 bricks", drag, drag / single);
    return 0;
}
