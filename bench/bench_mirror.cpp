// Mirror painting's price: a brush drag over the 64 top left bricks of an
// empty slot with four-way mirroring, which paints all 256, against the same
// drag with mirroring off, in turns in the same run, the windows repainted
// after every event: the same events, each painting four cells instead of
// one. A second pair drags over all 256 bricks, where the mirrored drag's
// later moves find their cells painted already, so it does less.
#include "BenchSupport.h"
#include "CellLayout.h"
#include "CellMirror.h"
#include "Commands.h"
#include "LevelStore.h"
#include "ViewClick.h"
#include "startup/Application.h"
#include "tools/PaintTools.h"
#include "windows/Unit3.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// One drag along ORDER in MODE, timed; then checked and undone, untimed.
double Drag(const std::vector<int>& order, MirrorMode mode, int painted, bool& ok) {
    LevelCommands& commands = LevelCommands::Instance();
    Form3->Tools()->SetMirror(mode);
    Settle();
    QElapsedTimer timer;
    timer.start();
    DragThrough(order);
    const double micros = timer.nsecsElapsed() / 1000.0;
    const std::uint8_t* cells = LayoutOf(BricksLayer)->SlotCells(4);
    ok = ok && std::count(cells, cells + BrickBytes, 5) == painted &&
         commands.document.History().count() == 1;
    commands.document.Undo();
    commands.Reset();
    Settle();
    return micros;
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<Application> application;
    StartWithView(application, argc, argv);
    BrushOver(4, 5);

    const int runs = 41;
    bool ok = true;
    const std::vector<int> whole = BrickSnake();
    const std::vector<int> quarter = BrickSnake(8, 8);
    std::vector<double> plain, mirrored, plainQuarter, mirroredQuarter;
    for (int run = 0; run < runs; ++run) {
        plain.push_back(Drag(whole, MirrorMode::Off, 256, ok));
        mirrored.push_back(Drag(whole, MirrorMode::Both, 256, ok));
        plainQuarter.push_back(Drag(quarter, MirrorMode::Off, 64, ok));
        mirroredQuarter.push_back(Drag(quarter, MirrorMode::Both, 256, ok));
    }
    if (!ok) {
        std::fprintf(stderr, "a drag left a brick out or made more than one step\n");
        return 1;
    }
    const double base = Median(plain);
    const double four = Median(mirrored);
    const double baseQuarter = Median(plainQuarter);
    const double fourQuarter = Median(mirroredQuarter);
    std::printf("%-52s %10.1f us\n", "brush drag over the 64 top left bricks, no mirror",
                baseQuarter);
    std::printf("%-52s %10.1f us %8.2fx %s\n", "the same drag, four-way mirror (256 painted)",
                fourQuarter, fourQuarter / baseQuarter,
                Goal(fourQuarter / baseQuarter, 1.3).c_str());
    std::printf("%-52s %10.1f us\n", "brush drag over 256 bricks, no mirror", base);
    std::printf("%-52s %10.1f us %8.2fx\n", "the same drag, four-way mirror (less to paint)", four,
                four / base);
    return GoalsStatus();
}
