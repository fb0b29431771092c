// The painting tools against one whole redraw of the picture view's bricks
// with its repaint, in turns in the same run: a flood fill of all 256 bricks
// and a 16 x 16 rectangle (each an undo step), each with the redraw and
// repaint the view makes after it; the bonus palette's 51 pictures drawn
// and repainted. Then a brush drag over all 256 bricks against 256 single
// brush clicks, the windows repainted after every event.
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
    // What the user waits for after each: the operation, the view's redraw
    // and the windows' repaint, from the event on; each run changes every
    // brick, the codes taking turns, chosen untimed before.
    const auto redraw = [] {
        Form3->DrawLayer(BricksLayer);
        Settle();
    };
    std::uint8_t code = 3;
    const auto choose = [&](const char* tool) {
        code = code == 3 ? 4 : 3;
        Form3->Tools()->Choose(QString::fromLatin1(tool));
        Form3->Tools()->SetCode(BricksLayer, code);
        Settle();
    };
    const int last = BrickBytes - 1;
    const auto flood = [&] {
        ViewMouse(QEvent::MouseButtonPress, CellCentre(0), Qt::LeftButton);
        ViewMouse(QEvent::MouseButtonRelease, CellCentre(0), Qt::NoButton);
        Settle();
    };
    const auto [base1, fill] = InTurns(
        runs, redraw, flood, [] {}, [&] { choose("fill"); });
    const bool floodFilled = AllBricks(3, code);
    // The corner pressed and the pointer moved to the other one untimed;
    // the release fills.
    const auto dragged = [&] {
        choose("rectangle");
        ViewMouse(QEvent::MouseButtonPress, CellCentre(0), Qt::LeftButton);
        ViewMouse(QEvent::MouseMove, CellCentre(last), Qt::LeftButton);
        Settle();
    };
    const auto rectangle = [&] {
        ViewMouse(QEvent::MouseButtonRelease, CellCentre(last), Qt::NoButton);
        Settle();
    };
    const auto [base2, square] = InTurns(
        runs, redraw, rectangle, [] {}, dragged);
    const bool rectangleFilled = AllBricks(3, code);
    if (!floodFilled || !rectangleFilled || commands.document.History().count() != 2 * runs) {
        std::fprintf(stderr, "a fill left a brick out or made no step\n");
        return 1;
    }
    Form3->Tools()->Choose(QStringLiteral("rule"));

    // The palette as the view shows it for the bonuses, its pictures and
    // numbers made at the first showing.
    auto* palette = Form3->findChild<Palette*>(QStringLiteral("palette"));
    Form3->Button3Click();
    if (!palette || palette->EntryCount() != 51) {
        std::fprintf(stderr, "the bonus palette does not show 51 pictures\n");
        return 1;
    }
    const auto [base3, pictures] = InTurns(runs, redraw, [&] {
        palette->RedrawPalette();
        Settle();
    });

    std::printf("%-44s %10.1f us\n", "bricks drawn and repainted (the baseline)", base1);
    std::printf("%-44s %10.1f us %8.2fx redraw %s\n", "flood fill of 256 bricks, shown", fill,
                fill / base1, Goal(fill / base1, 1).c_str());
    std::printf("%-44s %10.1f us %8.2fx redraw %s\n", "16 x 16 rectangle, shown", square,
                square / base2, Goal(square / base2, 1).c_str());
    std::printf("%-44s %10.1f us %8.2fx redraw %s\n", "bonus palette drawn and repainted", pictures,
                pictures / base3, Goal(pictures / base3, 1).c_str());

    // One drag of the brush through every brick of an empty slot, one move a
    // cell, against a move to every brick and a press and release of the
    // brush there; each brick settles the windows' repaints. Undone after
    // each run, untimed.
    BrushOver(4, 5);
    const std::vector<int> order = BrickSnake();
    const int strokeRuns = 21;
    std::vector<double> drags, clicks;
    for (int run = 0; run < strokeRuns; ++run) {
        drags.push_back(Micros([&] { DragThrough(order); }));
        if (!AllBricks(4, 5) || commands.document.History().count() != 1) {
            std::fprintf(stderr, "the drag left a brick out or made more than one step\n");
            return 1;
        }
        commands.document.Undo();
        clicks.push_back(Micros([&] {
            for (int index : order) {
                // The pointer comes to the brick first, as a user's does.
                ViewMouse(QEvent::MouseMove, CellCentre(index), Qt::NoButton);
                ViewMouse(QEvent::MouseButtonPress, CellCentre(index), Qt::LeftButton);
                ViewMouse(QEvent::MouseButtonRelease, CellCentre(index), Qt::NoButton);
                Settle();
            }
        }));
        for (std::size_t i = 0; i < order.size(); ++i)
            commands.document.Undo();
        Settle();
    }
    const double drag = Median(drags);
    const double single = Median(clicks);
    std::printf("%-44s %10.1f us\n", "256 single brush clicks, one a brick", single);
    // Each click draws and repaints only its brick, as each move of the drag
    // does; the drag saves the releases and the steps of their own.
    std::printf("%-44s %10.1f us %8.2fx 256 clicks %s\n", "one brush drag over all 256 bricks",
                drag, drag / single, Goal(drag / single, 0.75).c_str());
    return GoalsStatus();
}
