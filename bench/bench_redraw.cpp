// The picture view's whole redraw of each layer, and a click through to the
// repainted cells, against one fill of the view's canvas: the bricks' area,
// the largest.
#include "BenchSupport.h"
#include "CellLayout.h"
#include "LevelStore.h"
#include "ViewClick.h"
#include "startup/Application.h"
#include "windows/Unit3.h"

#include <QImage>
#include <QMouseEvent>

int main(int argc, char** argv) {
    std::unique_ptr<Application> application;
    Application::Start(application, argc, argv);
    Form3->show();
    QCoreApplication::processEvents();
    // Every cell of slot 0, the one shown, a real picture, so no layer
    // draws fewer pixels than it might.
    FillBricks(0);
    FillBonuses(0);
    FillEnemies(0);

    const int runs = 501;
    const CellLayout* bricks = LayoutOf(BricksLayer);
    QImage canvas(bricks->AreaWidth(), bricks->AreaHeight(), QImage::Format_ARGB32_Premultiplied);
    int shade = 0;
    const double fill = MedianMicroseconds(runs, [&] { canvas.fill(QColor(shade++ & 255, 0, 0)); });
    const QByteArray fillName =
        QStringLiteral("one fill of %1 x %2").arg(canvas.width()).arg(canvas.height()).toUtf8();
    std::printf("%-34s %10.1f us\n", fillName.constData(), fill);

    const char* const names[] = {"DrawLayer, bricks (256 cells)", "DrawLayer, bonuses (64 cells)",
                                 "DrawLayer, enemies (64 cells)"};
    for (const int layer : {BricksLayer, BonusesLayer, EnemiesLayer}) {
        const double cost = MedianMicroseconds(runs, [&] { Form3->DrawLayer(layer); });
        std::printf("%-34s %10.1f us %8.2fx fill\n", names[layer - BricksLayer], cost, cost / fill);
    }

    // Press, redraw and the view's repaint, as a user's click runs them.
    Form3->Button1Click();
    const double click = MedianMicroseconds(runs, ClickView);
    std::printf("%-34s %10.1f us %8.2fx fill\n", "click to repainted cells, bricks", click,
                click / fill);
    return 0;
}
