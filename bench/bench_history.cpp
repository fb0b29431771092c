// 100,000 one-cell steps in the history, no window: the heap they take
// against the 16 MB goal, and the heap per step against 64 bytes. Then
// 100,000 undos and redos, which must not make it grow.
#include "BenchSupport.h"
#include "CellLayout.h"
#include "Commands.h"
#include "LevelStore.h"

#include <QCoreApplication>
#include <malloc.h>

namespace {

double HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    LevelDocument document;
    LevelCommands commands(document);
    const int steps = 100000;
    // One step first, so that what the history sets up once is not counted.
    commands.cells.ClickCell(3, BricksLayer, 0);
    commands.Reset();

    const double start = HeapBytes();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < steps; ++i)
        commands.cells.ClickCell(3, BricksLayer, i * 37 % 256);
    const double clicks = timer.nsecsElapsed() / 1000.0 / steps;
    const double grown = HeapBytes() - start;
    if (commands.document.History().count() != steps) {
        std::fprintf(stderr, "the history does not hold %d steps\n", steps);
        return 1;
    }
    timer.restart();
    for (int i = 0; i < steps; ++i)
        commands.document.Undo();
    for (int i = 0; i < steps; ++i)
        commands.document.Redo();
    const double moves = timer.nsecsElapsed() / 1000.0 / (2 * steps);
    const double afterMoves = HeapBytes() - start;

    const double megabytes = grown / (1024.0 * 1024.0);
    const double goal = 16.0;
    std::printf("%d one-cell steps of the bricks, no window\n", steps);
    std::printf("%-36s %10.2f us\n", "one click made a step", clicks);
    std::printf("%-36s %10.2f us\n", "one undo or redo", moves);
    const double perStep = grown / steps;
    const double stepGoal = 64.0;
    std::printf("%-36s %10.1f bytes %5.2fx goal of %.0f bytes\n", "heap per step", perStep,
                perStep / stepGoal, stepGoal);
    std::printf("%-36s %+10.2f MB\n", "heap after the undos and redos",
                afterMoves / (1024.0 * 1024.0));
    std::printf("%-36s %10.2f MB %8.2fx goal of %.0f MB\n", "heap of the whole history", megabytes,
                megabytes / goal, goal);
    if (afterMoves > grown + 64 * 1024) {
        std::fprintf(stderr, "undo and redo made the history grow\n");
        return 1;
    }
    if (megabytes > goal || perStep > stepGoal) {
        std::fprintf(stderr, "the history is over its goal\n");
        return 1;
    }
    return 0;
}
