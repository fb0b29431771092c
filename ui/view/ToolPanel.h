#pragma once

#include <QObject>

class Palette;
class PaintTools;
class QButtonGroup;
class QSpinBox;
class QWidget;

// The picture view's panel right of its drawing area: a button for each
// tool, the number field of the active code (any code 0..255) and the
// palette of the layer the view shows, all bound to the view's tools.
class ToolPanel : public QObject {
    Q_OBJECT
public:
    static constexpr int Left = 816;
    static constexpr int Width = 324;
    static constexpr int PaletteTop = 100;

    ToolPanel(QWidget* window, PaintTools* tools);

    // The layer whose codes the palette and the field show; NoLayer: none.
    void SetLayer(int layer);

private:
    void ShowCode(int layer);
    void ShowTool();

    PaintTools* tools_;
    QButtonGroup* buttons_;
    QSpinBox* field_ = nullptr;
    Palette* palette_ = nullptr;
    int layer_ = 0;
};
