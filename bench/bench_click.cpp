// What a user waits for after a click on a brick of the picture view, and
// after an undo: from the event to the windows' pixels handed to the window
// system (the main window with its memo and labels too), against one
// redraw of the whole view with its repaint, in turns in the same run.
// Started with a number, it makes that many clicks and undos only, for a
// profiler.
#include "BenchSupport.h"
#include "CellLayout.h"
#include "Commands.h"
#include "LevelStore.h"
#include "ViewClick.h"
#include "startup/Application.h"
#include "windows/Unit1.h"
#include "windows/Unit3.h"

#include <QGuiApplication>
#include <QPushButton>
#include <cstdlib>

namespace {

// Every update the events asked for painted and flushed, and the window
// system through with what it was given.
void Flushed() {
    Settle();
    QGuiApplication::sync();
}

[[gnu::noinline]] void ClickBrick(int index) {
    ViewMouse(QEvent::MouseButtonPress, CellCentre(index), Qt::LeftButton);
    ViewMouse(QEvent::MouseButtonRelease, CellCentre(index), Qt::NoButton);
    Flushed();
}

[[gnu::noinline]] void UndoOnce() {
    Form3->undoButton->click();
    Flushed();
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<Application> application;
    StartWithView(application, argc, argv);
    // The bricks of a slot whose every cell is a picture, so a full
    // redraw draws no fewer pixels than it might.
    FillBricks(2);
    ShowBricks(2);
    Flushed();
    int next = 0;
    const auto click = [&] { ClickBrick(next++ * 37 % 256); };
    const auto undo = UndoOnce;
    // The full redraw's place: the view drawn again and the window repainted.
    const auto redraw = [] {
        Form3->DrawLayer(BricksLayer);
        Flushed();
    };
    // Pictures, canvas and the memo's first lines in place.
    for (int i = 0; i < 50; ++i)
        click();
    for (int i = 0; i < 50; ++i)
        undo();

    if (argc > 1) {
        const int count = std::max(1, std::atoi(argv[1]));
        for (int i = 0; i < count; ++i)
            click();
        for (int i = 0; i < count; ++i)
            undo();
        return 0;
    }

    const int runs = 2001;
    const auto [full, clicked] = InTurns(runs, redraw, click);
    std::vector<double> undos;
    for (int i = 0; i < runs; ++i)
        undos.push_back(Micros(undo));
    const double undone = Median(undos);
    std::printf("%-46s %10.1f us\n", "all 256 bricks drawn and repainted", full);
    std::printf("%-46s %10.1f us %8.2fx redraw %s\n", "click on a brick, event to flushed pixels",
                clicked, clicked / full, Goal(clicked / full, 0.5).c_str());
    std::printf("%-46s %10.1f us %8.2fx click %s\n", "undo of a click, to flushed pixels", undone,
                undone / clicked, Goal(undone / clicked, 1).c_str());
    return GoalsStatus();
}
