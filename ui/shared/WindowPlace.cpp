/*
 * Picks a spot for a window next to another one. PlaceBeside works on rectangles alone, trying
 * four sides in order and pulling each into the screen before measuring the overlap; MoveBeside
 * supplies the real frames and moves the window.
 */
#include "shared/WindowPlace.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

qint64 Area(const QRect& r) {
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

// AT moved the least into SCREEN; a frame larger than the screen keeps its
// top left in it.
QPoint Inside(QPoint at, QSize frame, const QRect& screen) {
    // right() is the last column inside, hence the + 1: on a screen of 0 to 1919 a frame 400 wide
    // goes no further than x = 1520. The outer max wins when the frame is too wide.
    const int x = std::max(screen.left(), std::min(at.x(), screen.right() + 1 - frame.width()));
    const int y = std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - frame.height()));
    return {x, y};
}

} // namespace

QPoint PlaceBeside(const QRect& main, QSize frame, const QRect& screen) {
    const QPoint candidates[] = {
        {main.right() + 1, main.top()},
        {main.left() - frame.width(), main.top()},
        {main.left(), main.bottom() + 1},
        {main.left(), main.top() - frame.height()},
    };
    const qint64 tenth = Area(main) / 10;
    QPoint best;
    qint64 bestCover = -1;
    for (const QPoint& candidate : candidates) {
        const QPoint at = Inside(candidate, frame, screen);
        const qint64 cover = Area(QRect(at, frame).intersected(main));
        if (cover <= tenth)
            return at;
        // Only a smaller cover replaces the best, so on a tie the earlier side stays.
        if (bestCover < 0 || cover < bestCover) {
            best = at;
            bestCover = cover;
        }
    }
    return best;
}

void MoveBeside(QWidget* window, const QWidget* main) {
    const QRect mainFrame = main->frameGeometry();
    QSize frame = window->frameGeometry().size();
    if (frame == window->size())
        frame += mainFrame.size() - main->size();
    const QScreen* screen = main->screen();
    window->move(PlaceBeside(mainFrame, frame, screen->availableGeometry()));
}
