// The picture view's redraw of each layer, and a click through to the
// repainted window, against one fill of the view's 800 x 400 canvas.
#include "Application.h"
#include "BenchSupport.h"
#include "CellLayout.h"
#include "LevelStore.h"
#include "Unit3.h"

#include <QImage>
#include <QMouseEvent>

int main(int argc, char** argv) {
    Application::Start(argc, argv);
    Form3->show();
    QCoreApplication::processEvents();
    // Every cell a real picture, so no layer draws fewer pixels than it might.
    FillBricks();
    FillBonuses();
    FillEnemies();

    const int runs = 501;
    QImage canvas(800, 400, QImage::Format_ARGB32_Premultiplied);
    int shade = 0;
    const double fill = MedianMicroseconds(runs, [&] { canvas.fill(QColor(shade++ & 255, 0, 0)); });
    std::printf("%-34s %10.1f us\n", "one fill of 800 x 400", fill);

    const char* names[] = {"", "RedrawView, bricks (256 cells)", "RedrawView, bonuses (64 cells)",
                           "RedrawView, enemies (64 cells)"};
    for (int mode = 1; mode <= 3; ++mode) {
        const double cost = MedianMicroseconds(runs, [&] { Form3->RedrawView(mode); });
        std::printf("%-34s %10.1f us %8.2fx fill\n", names[mode], cost, cost / fill);
    }

    // Press, redraw and the window's repaint, as a user's click runs them.
    Form3->Button1Click();
    const QPointF at(120, 60);
    const double click = MedianMicroseconds(runs, [&] {
        QMouseEvent press(QEvent::MouseButtonPress, at, Form3->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Form3, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, Form3->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Form3, &release);
        Form3->repaint();
    });
    std::printf("%-34s %10.1f us %8.2fx fill\n", "click to repainted view, bricks", click,
                click / fill);
    return 0;
}
