// 10,000 clicks in the picture view, then 10,000 undos, then 10,000 redos,
// each with the windows repainted: the resident memory the history takes,
// and one undo or redo against one click in the same run. Then a stroke
// across all 256 bricks against 256 single clicks.
#include "BenchSupport.h"
#include "CellLayout.h"
#include "Commands.h"
#include "LevelStore.h"
#include "ViewClick.h"
#include "startup/Application.h"
#include "windows/Unit1.h"
#include "windows/Unit3.h"

#include <QFile>
#include <QMouseEvent>
#include <QPushButton>

namespace {

double ResidentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

void ClickAt(QPoint at) {
    ViewMouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    ViewMouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// Each sample's time in microseconds.
template <class F> std::vector<double> Timed(int count, F&& once) {
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        once(i);
        samples.push_back(timer.nsecsElapsed() / 1000.0);
    }
    return samples;
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<Application> application;
    StartWithView(application, argc, argv);
    Form3->Button1Click();
    LevelCommands& commands = LevelCommands::Instance();
    // Pictures, canvas and the first memo line in place before measuring.
    for (int i = 0; i < 50; ++i) {
        ClickAt(CellCentre(i));
        Settle();
    }
    for (int i = 0; i < 50; ++i) {
        Form3->undoButton->click();
        Settle();
    }
    commands.Reset();

    const int steps = 10000;
    const double start = ResidentMegabytes();
    const double click = Median(Timed(steps, [](int i) {
        ClickAt(CellCentre(i * 37 % 256));
        Settle();
    }));
    const double afterClicks = ResidentMegabytes();
    const double undo = Median(Timed(steps, [](int) {
        Form3->undoButton->click();
        Settle();
    }));
    const double afterUndos = ResidentMegabytes();
    const double redo = Median(Timed(steps, [](int) {
        Form3->redoButton->click();
        Settle();
    }));
    const double afterRedos = ResidentMegabytes();
    if (commands.document.History().count() != steps ||
        commands.document.History().index() != steps) {
        std::fprintf(stderr, "the history does not hold %d steps\n", steps);
        return 1;
    }

    std::printf("%d clicks, undos, redos in the bricks view, windows repainted each time\n", steps);
    std::printf("%-36s %10.1f us\n", "one click with its redraw", click);
    std::printf("%-36s %10.1f us %8.2fx click %s\n", "one undo with its redraw", undo, undo / click,
                Goal(undo / click, 1).c_str());
    std::printf("%-36s %10.1f us %8.2fx click\n", "one redo with its redraw", redo, redo / click);
    std::printf("%-36s %10.1f MB\n", "resident at start", start);
    std::printf("%-36s %+10.2f MB\n", "growth over the clicks", afterClicks - start);
    std::printf("%-36s %+10.2f MB\n", "growth over the undos (memo lines)",
                afterUndos - afterClicks);
    std::printf("%-36s %+10.2f MB\n", "growth over the redos (memo lines)",
                afterRedos - afterUndos);
    std::printf("%-36s %+10.2f MB %8.2fx 16 MB %s\n", "growth over the whole history",
                afterRedos - start, (afterRedos - start) / 16.0,
                Goal((afterRedos - start) / 16.0, 1).c_str());

    // One stroke through every brick of an empty slot, one move a cell, the
    // view repainted after each, against a click on every brick.
    commands.document.SelectLevel(3);
    Form3->Button1Click();
    const std::vector<int> order = BrickSnake();
    // Undone after each run, untimed, to start again from an empty slot.
    const int runs = 21;
    std::vector<double> strokes, clicks;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        ViewMouse(QEvent::MouseButtonPress, CellCentre(order[0]), Qt::LeftButton);
        Settle();
        for (std::size_t i = 1; i < order.size(); ++i) {
            ViewMouse(QEvent::MouseMove, CellCentre(order[i]), Qt::LeftButton);
            Settle();
        }
        ViewMouse(QEvent::MouseButtonRelease, CellCentre(order.back()), Qt::NoButton);
        strokes.push_back(timer.nsecsElapsed() / 1000.0);
        commands.document.Undo();

        timer.restart();
        for (int index : order) {
            ClickAt(CellCentre(index));
            Settle();
        }
        clicks.push_back(timer.nsecsElapsed() / 1000.0);
        for (std::size_t i = 0; i < order.size(); ++i)
            commands.document.Undo();
        Settle();
    }
    const double stroke = Median(strokes);
    const double single = Median(clicks);
    // What the stroke leaves, once more, to see that it painted every brick.
    ViewMouse(QEvent::MouseButtonPress, CellCentre(order[0]), Qt::LeftButton);
    for (std::size_t i = 1; i < order.size(); ++i)
        ViewMouse(QEvent::MouseMove, CellCentre(order[i]), Qt::LeftButton);
    ViewMouse(QEvent::MouseButtonRelease, CellCentre(order.back()), Qt::NoButton);
    const std::uint8_t* painted = LayoutOf(BricksLayer)->SlotCells(3);
    if (std::any_of(painted, painted + BrickBytes, [](std::uint8_t code) { return code != 1; })) {
        std::fprintf(stderr, "the stroke left a brick out\n");
        return 1;
    }
    std::printf("%-36s %10.1f us\n", "256 single clicks, one a brick", single);
    std::printf("%-36s %10.1f us %8.2fx 256 clicks\n", "one stroke over all 256 bricks", stroke,
                stroke / single);
    return GoalsStatus();
}
