/*
 * Turns a navigation key into the place or cell it leads to by plain arithmetic on the current
 * one. An empty result means the key is not one of these, so a caller can tell that apart from a
 * target past the edge, which comes back as a number out of range.
 */
#include "widgets/GridKeys.h"

#include <Qt>

std::optional<int> ListKeyTarget(int key, int place, int columns, int count) {
    switch (key) {
    case Qt::Key_Left:
        return place - 1;
    case Qt::Key_Right:
        return place + 1;
    // With 10 columns, Up from place 3 gives -7.
    case Qt::Key_Up:
        return place - columns;
    case Qt::Key_Down:
        return place + columns;
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return count - 1;
    default:
        return std::nullopt;
    }
}

std::optional<QPoint> GridKeyTarget(int key, QPoint at, int columns, int rows) {
    switch (key) {
    case Qt::Key_Left:
        return at - QPoint(1, 0);
    case Qt::Key_Right:
        return at + QPoint(1, 0);
    case Qt::Key_Up:
        return at - QPoint(0, 1);
    case Qt::Key_Down:
        return at + QPoint(0, 1);
    case Qt::Key_Home:
        return QPoint(0, at.y());
    case Qt::Key_End:
        return QPoint(columns - 1, at.y());
    case Qt::Key_PageUp:
        return QPoint(at.x(), 0);
    case Qt::Key_PageDown:
        return QPoint(at.x(), rows - 1);
    default:
        return std::nullopt;
    }
}
