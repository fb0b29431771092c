// The overview's cost: its first open, from "Уровни…" to the window painted,
// against a plain window of the same size appearing; all 100 thumbnails
// drawn again against one brick redraw of the picture view; and a click in
// the picture view with the overview open against with it closed. Each pair
// is measured in turns, so a machine busy with something else slows both
// alike.
#include "BenchSupport.h"
#include "CellLayout.h"
#include "LevelStore.h"
#include "ViewClick.h"
#include "startup/Application.h"
#include "windows/Unit1.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"

#include <QMouseEvent>
#include <QWindow>

namespace {

void WaitShown(QWidget* window) {
    while (!window->windowHandle() || !window->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
}

// Paint events that reach one widget, to see the overview really repaints.
class PaintCount : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Runs events until WINDOW has been painted once, from now on.
void WaitPainted(QWidget* window) {
    PaintCount painted;
    window->installEventFilter(&painted);
    while (painted.count == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    window->removeEventFilter(&painted);
}

// "Уровни…" with no overview made yet, to the overview painted.
void OpenOverviewFirstTime() {
    delete Form4;
    Form4 = nullptr;
    Form1->ShowLevelsClick();
    WaitPainted(Form4->levelsPaintBox);
}

// The same for a window with nothing in it.
void OpenPlainWindow(std::unique_ptr<QWidget>& plain) {
    plain = std::make_unique<QWidget>();
    plain->resize(Form4->size());
    plain->show();
    WaitPainted(plain.get());
}

// A click, then whatever else it made due (the overview's repaint).
void ClickAndSettle() {
    ClickView();
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    QuietPlatformNotes();
    std::unique_ptr<Application> application;
    Application::Start(application, argc, argv);
    // Every slot holds bricks of every code, so no thumbnail is the plain
    // background and every cell of the view a real picture.
    for (int slot = 0; slot < LevelSlots; ++slot) {
        for (int i = 0; i < BrickBytes; ++i)
            Bricks[slot][i] = static_cast<std::uint8_t>((i + slot) % 6 + 1);
    }
    // The session's first open also reads the bricks' picture sheet.
    const double veryFirst = Micros([] { OpenOverviewFirstTime(); });
    std::unique_ptr<QWidget> plain;
    const auto [overview, bare] = InTurns(
        41, OpenOverviewFirstTime, [&] { OpenPlainWindow(plain); }, [] {}, [&] { plain.reset(); });
    std::printf("%-46s %10.1f us\n", "plain window of the overview's size, shown", bare);
    std::printf("%-46s %10.1f us %8.2fx plain window\n", "overview's first open, to painted",
                overview, overview / bare);
    std::printf("%-46s %10.1f us %8.2fx plain window\n", "  the session's first, sheet read too",
                veryFirst, veryFirst / bare);
    plain.reset();

    Form3->show();
    WaitShown(Form3);
    Form3->Button1Click();
    WaitShown(Form4);
    LevelThumbnails* area = Form4->levelsPaintBox;
    const int runs = 501;

    // Into the kept places, as DrawLayer draws into the view's canvas.
    const auto [redraw, all] = InTurns(
        runs, [] { Form3->DrawLayer(BricksLayer); },
        [&] {
            for (int slot = 0; slot < LevelSlots; ++slot)
                area->DrawSlot(slot);
        });
    std::printf("%-46s %10.1f us\n", "DrawLayer, bricks (256 cells)", redraw);
    std::printf("%-46s %10.1f us %8.2fx DrawLayer\n", "all 100 thumbnails drawn", all,
                all / redraw);

    // The same, each painted to its window.
    const auto [viewWindow, window] = InTurns(
        runs,
        [] {
            Form3->DrawLayer(BricksLayer);
            Form3->repaint();
        },
        [&] {
            for (int slot = 0; slot < LevelSlots; ++slot)
                area->SlotChanged(slot);
            area->repaint();
        });
    std::printf("%-46s %10.1f us\n", "DrawLayer to the window", viewWindow);
    std::printf("%-46s %10.1f us %8.2fx DrawLayer to the window\n",
                "all 100 thumbnails to the window", window, window / viewWindow);

    // A click with the overview closed (hidden after use) and shown.
    PaintCount painted;
    area->installEventFilter(&painted);
    int openPaints = 0;
    const auto [closed, open] = InTurns(
        runs, ClickAndSettle,
        [&] {
            const int before = painted.count;
            ClickAndSettle();
            openPaints += painted.count - before;
        },
        [] {
            Form4->close();
            QCoreApplication::processEvents();
        },
        [] {
            Form4->show();
            WaitShown(Form4);
        });
    std::printf("%-46s %10.1f us\n", "click to repainted view, overview closed", closed);
    std::printf("%-46s %10.1f us %8.2fx closed (overview paints per click: %.2f)\n",
                "click to repainted view, overview open", open, open / closed,
                double(openPaints) / runs);
    return 0;
}
