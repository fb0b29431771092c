#pragma once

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
