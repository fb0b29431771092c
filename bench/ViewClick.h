#pragma once

#include "CellLayout.h"
#include "Unit3.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <vector>

// A left click at (120, 60) of the picture view, as a user's click runs it:
// press, redraw, release, then the window's repaint.
inline void ClickView() {
    const QPointF at(120, 60);
    QMouseEvent press(QEvent::MouseButtonPress, at, Form3->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form3, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Form3->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form3, &release);
    Form3->repaint();
}

// The centre of brick INDEX in the view.
inline QPoint BrickCentre(int index) {
    const CellLayout* bricks = LayoutOf(BricksLayer);
    return {bricks->CellX(index) + bricks->pitchX / 2, bricks->CellY(index) + bricks->pitchY / 2};
}

// A press, a move with HELD or a release of the left button at AT.
inline void SendMouse(QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const QPointF point(at);
    QMouseEvent event(type, point, Form3->mapToGlobal(point),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(Form3, &event);
}

// One drag of the left button through the bricks' centres in ORDER, the
// windows' repaints settled after every event.
inline void DragThroughBricks(const std::vector<int>& order) {
    SendMouse(QEvent::MouseButtonPress, BrickCentre(order[0]), Qt::LeftButton);
    QCoreApplication::processEvents();
    for (std::size_t i = 1; i < order.size(); ++i) {
        SendMouse(QEvent::MouseMove, BrickCentre(order[i]), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    SendMouse(QEvent::MouseButtonRelease, BrickCentre(order.back()), Qt::NoButton);
    QCoreApplication::processEvents();
}
