#pragma once

#include "CellMirror.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <vector>

class PaintTools;
class QRect;
class QToolButton;
class QWidget;

// The mode as the toggle's caption shows it: "Зеркало: нет", "Зеркало: ↔",
// "Зеркало: ↕", "Зеркало: ↔↕"; in words for its name and tooltip:
// "Зеркало: слева направо".
QString MirrorCaption(MirrorMode mode);
QString MirrorName(MirrorMode mode);

// The view's line with the mode after it while mirroring: "…, бонусы;
// зеркало ↔" (the piece alone for an empty line).
QString WithMirror(const QString& line, MirrorMode mode);

// The mirror axes of LAYER's drawn cells as thin lines: a line between the
// middle columns, a line between the middle rows, or both; none when off.
std::vector<QRect> MirrorAxes(int layer, MirrorMode mode);

// The picture view's mirror toggle, in its tool panel: each click (or the
// key M, which the view hands to TOOLS) steps the mode on; the button shows
// it in its picture and caption, and is down while mirroring.
class MirrorToggle : public QObject {
    Q_OBJECT
public:
    // In the tool panel's third row of buttons, beside the code field.
    static constexpr int Left = 816;
    static constexpr int Top = 76;

    // The button comes after TABAFTER in the window's Tab order.
    MirrorToggle(QWidget* window, PaintTools* tools, QWidget* tabAfter);

private:
    void ShowMode();

    PaintTools* tools_;
    QToolButton* button_;
};
