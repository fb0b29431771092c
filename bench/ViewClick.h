#pragma once

#include "CellLayout.h"
#include "Unit3.h"

#include <QCoreApplication>
#include <QMouseEvent>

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

// The centre of brick INDEX in the picture view.
inline QPoint CellCentre(int index) {
    const CellLayout* bricks = LayoutOf(BricksLayer);
    return {bricks->CellX(index) + bricks->pitchX / 2, bricks->CellY(index) + bricks->pitchY / 2};
}

// A press, release (left button) or move of the mouse at AT of the view,
// HELD the buttons down after it.
inline void ViewMouse(QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const QPointF point(at);
    QMouseEvent event(type, point, Form3->mapToGlobal(point),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(Form3, &event);
}
