// A flip of a whole level (bricks, bonuses and enemies, one undo step with
// its notifications) against one redraw of the picture view's bricks, in the
// same run; then the same flip as its key runs it, through to the repainted
// view, against a click there.
#include "BenchSupport.h"
#include "CellLayout.h"
#include "Commands.h"
#include "LayerMoves.h"
#include "LevelStore.h"
#include "ViewClick.h"
#include "startup/Application.h"
#include "view/ViewMoves.h"
#include "windows/Unit3.h"

namespace {

// Every cell of slot 0 a picture and no layer its own mirror image, so that
// every flip changes every row.
void FillSlot() {
    for (int layer = BricksLayer; layer <= EnemiesLayer; ++layer) {
        const CellLayout* layout = LayoutOf(layer);
        std::uint8_t* cells = layout->SlotCells(0);
        for (int i = 0; i < layout->CellCount(); ++i)
            cells[i] = std::uint8_t(1 + (i * 7 + i / layout->columns) % layout->LastPictureCode());
    }
}

// What Shift+X and its button run, then the repaint of what changed.
void FlipShown() {
    Form3->Moves()->FlipLevelAcrossClick();
    Settle();
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<Application> application;
    Application::Start(application, argc, argv);
    Form3->show();
    QCoreApplication::processEvents();
    FillSlot();
    Form3->Button1Click();

    const int runs = 501;
    const double redraw = MedianMicroseconds(runs, [] { Form3->DrawLayer(BricksLayer); });
    std::printf("%-40s %10.1f us\n", "DrawLayer, bricks (256 cells)", redraw);

    LevelCommands& commands = LevelCommands::Instance();
    const double level =
        MedianMicroseconds(runs, [&] { commands.layers.FlipLevel(0, FlipAxis::LeftRight); });
    std::printf("%-40s %10.1f us %8.2fx redraw %s\n", "whole-level flip, one undo step", level,
                level / redraw, Goal(level / redraw, 1).c_str());

    const double bytes = MedianMicroseconds(runs, [] {
        for (int layer = BricksLayer; layer <= EnemiesLayer; ++layer)
            FlipCells(layer, LayoutOf(layer)->SlotCells(0), FlipAxis::TopBottom);
    });
    std::printf("%-40s %10.1f us %8.2fx redraw\n", "  of it the bytes of the three layers", bytes,
                bytes / redraw);

    // A click runs the same redraw and repaint.
    const double click = MedianMicroseconds(runs, ClickView);
    std::printf("%-40s %10.1f us %8.2fx redraw\n", "click to the repainted view", click,
                click / redraw);
    const double key = MedianMicroseconds(runs, FlipShown);
    std::printf("%-40s %10.1f us %8.2fx redraw %6.2fx click\n", "Shift+X to the repainted view",
                key, key / redraw, key / click);
    return GoalsStatus();
}
