#pragma once

#include "BenchSupport.h"
#include "CellLayout.h"
#include "Commands.h"
#include "startup/Application.h"
#include "tools/PaintTools.h"
#include "windows/Unit3.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <memory>
#include <vector>

// Until the windows have painted what the events so far asked for.
inline void Settle() {
    QCoreApplication::processEvents();
}

// The editor started, its picture view shown and painted once.
inline void StartWithView(std::unique_ptr<Application>& application, int& argc, char** argv) {
    Application::Start(application, argc, argv);
    QuietPlatformNotes();
    Form3->show();
    Settle();
}

// SLOT entered and its bricks drawn in the view.
inline void ShowBricks(int slot) {
    LevelCommands::Instance().document.SelectLevel(slot);
    Form3->Button1Click();
    Settle();
}

// An empty history, SLOT's bricks drawn and the brush chosen with brick CODE.
inline void BrushOver(int slot, int code) {
    LevelCommands::Instance().Reset();
    LevelCommands::Instance().document.SelectLevel(slot);
    Form3->Button1Click();
    Form3->Tools()->Choose(QStringLiteral("brush"));
    Form3->Tools()->SetCode(BricksLayer, code);
    Settle();
}

// A left click at (120, 60) of the picture view, as a user's click runs it:
// press, redraw, release, then the repaint of what they changed.
inline void ClickView() {
    const QPointF at(120, 60);
    QMouseEvent press(QEvent::MouseButtonPress, at, Form3->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form3, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Form3->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form3, &release);
    Settle();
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

// The bricks of the first COLUMNS of the first ROWS (all of them unless
// told), row by row, each row the other way from the one before: a path
// with one move a cell.
inline std::vector<int> BrickSnake(int columns = LayoutOf(BricksLayer)->columns,
                                   int rows = LayoutOf(BricksLayer)->rows) {
    const int pitch = LayoutOf(BricksLayer)->columns;
    std::vector<int> order;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            order.push_back(row * pitch + (row % 2 ? columns - 1 - column : column));
    }
    return order;
}

// A press on the first cell, a move to each next one and the release, the
// events of each handled (and the windows repainted) before the next.
inline void DragThrough(const std::vector<int>& order) {
    ViewMouse(QEvent::MouseButtonPress, CellCentre(order[0]), Qt::LeftButton);
    QCoreApplication::processEvents();
    for (std::size_t i = 1; i < order.size(); ++i) {
        ViewMouse(QEvent::MouseMove, CellCentre(order[i]), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    ViewMouse(QEvent::MouseButtonRelease, CellCentre(order.back()), Qt::NoButton);
    QCoreApplication::processEvents();
}
