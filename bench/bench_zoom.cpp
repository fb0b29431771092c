// A zoom step of the picture view, from the key to the repainted window (the
// drawing area at the new scale, the controls moved, the window resized),
// against the view's whole bricks redraw with its repaint at the scale the
// step goes to, which paints the same area, in the same run; and a layer key
// against one bricks redraw with its repaint. On an offscreen screen of
// 3840 x 2160, where no step scrolls, unless the platform is given another.
#include "BenchSupport.h"
#include "CellLayout.h"
#include "LevelStore.h"
#include "ViewClick.h"
#include "startup/Application.h"
#include "view/ViewZoom.h"
#include "windows/Unit3.h"

#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <iterator>

namespace {

// What Ctrl+= or Ctrl+- runs, then the repaint it asked for.
void ZoomKey(int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::ControlModifier);
    QCoreApplication::sendEvent(Form3, &event);
    Settle();
}

// Alt+1, as the view's shortcut gets it.
void LayerKey() {
    QKeyEvent event(QEvent::KeyPress, Qt::Key_1, Qt::AltModifier);
    QCoreApplication::sendEvent(Form3, &event);
    Settle();
}

// A screen with room for the view at every step.
bool LargeScreen(const QTemporaryDir& dir) {
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return true;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write("{\"screens\": [{\"name\": \"large\", \"x\": 0, \"y\": 0, \"width\": 3840, "
                   "\"height\": 2160, \"logicalDpi\": 96}]}") < 0)
        return false;
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const QTemporaryDir dir;
    if (!LargeScreen(dir))
        return 2;
    std::unique_ptr<Application> application;
    StartWithView(application, argc, argv);
    FillBricks(0);
    Form3->Button1Click();
    Form3->setFocus();
    Settle();

    const int runs = 201;
    const auto redraw = [] {
        Form3->DrawLayer(BricksLayer);
        Settle();
    };
    std::printf("%s\n", "a zoom step to the repainted window, against the whole bricks redraw "
                        "with its repaint at the scale the step goes to");
    for (const int percent : ViewScale::Steps) {
        if (percent == ViewScale::Steps[std::size(ViewScale::Steps) - 1])
            break;
        // In turns: up from PERCENT, and the redraw at the scale it goes
        // to, which repaints the same area.
        const int next =
            *(std::find(std::begin(ViewScale::Steps), std::end(ViewScale::Steps), percent) + 1);
        const auto [step, whole] = InTurns(
            runs,
            [] {
                Form3->Zoom()->ZoomIn();
                Settle();
            },
            redraw, [percent] { Form3->Zoom()->SetPercent(percent), Settle(); },
            [next] { Form3->Zoom()->SetPercent(next), Settle(); });
        char name[64];
        std::snprintf(name, sizeof name, "%d %% to the next step", percent);
        std::printf("%-40s %10.1f us %8.2fx redraw %s\n", name, step, step / whole,
                    Goal(step / whole, 1).c_str());
    }
    Form3->Zoom()->ZoomReset();
    Settle();
    // The key itself, through the window's shortcut.
    const auto [key, whole] = InTurns(
        runs, [] { ZoomKey(Qt::Key_Equal); }, redraw, [] { Form3->Zoom()->ZoomReset(), Settle(); },
        [] { Form3->Zoom()->SetPercent(150), Settle(); });
    std::printf("%-40s %10.1f us %8.2fx redraw %s\n", "Ctrl+= from 100 %, the key's event", key,
                key / whole, Goal(key / whole, 1).c_str());
    // A layer key from the bonuses: the bricks drawn, the palette's pictures
    // and the line made again.
    Form3->Zoom()->ZoomReset();
    Settle();
    const auto [layer, one] = InTurns(
        runs, LayerKey, redraw,
        [] {
            Form3->Button3Click();
            Settle();
        },
        [] {
            Form3->Button1Click();
            Settle();
        });
    std::printf("%-40s %10.1f us %8.2fx redraw %s\n", "Alt+1 from the bonuses, at 100 %", layer,
                layer / one, Goal(layer / one, 1).c_str());
    // What a step adds to a redraw: every control moved is painted again,
    // as when the whole window is repainted.
    Form3->Zoom()->ZoomReset();
    Settle();
    const auto [all, area] = InTurns(
        runs,
        [] {
            Form3->update();
            Settle();
        },
        redraw);
    std::printf("%-40s %10.1f us %8.2fx redraw\n", "the whole window repainted, at 100 %", all,
                all / area);
    return GoalsStatus();
}
