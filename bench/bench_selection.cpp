// The selection against the picture view's own refresh, in the same run: a
// 16 x 16 selection of bricks moved by a drag of 10 cells (one step) against
// 10 single clicks of the rule, the windows repainted after every event; a
// whole layer pasted from the system clipboard (read, put down, one step)
// against one bricks redraw.
#include "BenchSupport.h"
#include "CellLayout.h"
#include "Commands.h"
#include "LevelStore.h"
#include "ViewClick.h"
#include "shared/Clipboard.h"
#include "startup/Application.h"
#include "tools/PaintTools.h"
#include "view/CellSelection.h"
#include "windows/Unit3.h"

#include <QMouseEvent>
#include <functional>

namespace {

// The centre of the brick in COLUMN of ROW.
QPoint BrickCentre(int column, int row) {
    return CellCentre(row * LayoutOf(BricksLayer)->columns + column);
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<Application> application;
    StartWithView(application, argc, argv);
    LevelCommands& commands = LevelCommands::Instance();
    FillBricks(3);
    ShowBricks(3);

    const int runs = 21;
    std::vector<double> drags, clicks;
    for (int run = 0; run < runs; ++run) {
        Form3->Tools()->Choose(QStringLiteral("select"));
        Form3->Selection()->Select(3, BricksLayer, LayerRect(BricksLayer));
        Settle();
        drags.push_back(Micros([&] {
            ViewMouse(QEvent::MouseButtonPress, BrickCentre(0, 0), Qt::LeftButton);
            Settle();
            for (int column = 1; column <= 10; ++column) {
                ViewMouse(QEvent::MouseMove, BrickCentre(column, 0), Qt::LeftButton);
                Settle();
            }
            ViewMouse(QEvent::MouseButtonRelease, BrickCentre(10, 0), Qt::NoButton);
            Settle();
        }));
        if (commands.document.History().count() != 1 ||
            LayoutOf(BricksLayer)->SlotCells(3)[10] != 3 ||
            LayoutOf(BricksLayer)->SlotCells(3)[0] != 0) {
            std::fprintf(stderr, "the drag did not move the selection as one step\n");
            return 1;
        }
        commands.document.Undo();
        Form3->Tools()->Choose(QStringLiteral("rule"));
        Settle();
        clicks.push_back(Micros([&] {
            for (int column = 0; column < 10; ++column) {
                ViewMouse(QEvent::MouseButtonPress, BrickCentre(column, 0), Qt::LeftButton);
                ViewMouse(QEvent::MouseButtonRelease, BrickCentre(column, 0), Qt::NoButton);
                Settle();
            }
        }));
        while (commands.document.History().canUndo())
            commands.document.Undo();
        commands.Reset();
        Settle();
    }
    const double drag = Median(drags);
    const double single = Median(clicks);

    // A whole layer of other codes on the clipboard, pasted over the slot.
    CellPiece piece = CopyPiece(3, BricksLayer, LayerRect(BricksLayer));
    std::fill(piece.codes.begin(), piece.codes.end(), std::uint8_t(4));
    PutPieceOnClipboard(piece);
    const int pasteRuns = 501;
    std::vector<double> redraws, pastes;
    for (int run = 0; run < pasteRuns; ++run) {
        redraws.push_back(Micros([] { Form3->DrawLayer(BricksLayer); }));
        pastes.push_back(Micros([&] {
            LevelCommands::Instance().pieces.PutPiece(3, BricksLayer, PieceFromClipboard(),
                                                      QPoint());
        }));
        commands.document.Undo();
    }
    const double redraw = Median(redraws);
    const double paste = Median(pastes);

    std::printf("%-48s %10.1f us\n", "10 single clicks of the rule, bricks", single);
    std::printf("%-48s %10.1f us %8.2fx 10 clicks %s\n",
                "16 x 16 selection moved by a drag of 10 cells", drag, drag / single,
                Goal(drag / single, 1).c_str());
    std::printf("%-48s %10.1f us\n", "DrawLayer, bricks (the baseline)", redraw);
    std::printf("%-48s %10.1f us %8.2fx redraw %s\n",
                "whole layer pasted from the clipboard, a step", paste, paste / redraw,
                Goal(paste / redraw, 1).c_str());
    return GoalsStatus();
}
