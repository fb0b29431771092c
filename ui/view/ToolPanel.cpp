/*
 * Builds the tool buttons, the code field and the palette, and keeps them in step with PaintTools,
 * which holds the active tool and a code for each layer. Input goes to the tools; codeChanged and
 * toolChanged bring the result back to the controls. The field and the palette both speak for
 * layer_, which SetLayer changes; until it is given a layer, the field is disabled and the palette
 * empty.
 */
#include "view/ToolPanel.h"

#include "CellLayout.h"
#include "ResourceImage.h"
#include "tools/PaintTools.h"
#include "tools/Tool.h"
#include "view/Palette.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QImage>
#include <QKeySequence>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

constexpr int ToolPicture = 16;
constexpr int ButtonWidth = 160;
constexpr int ButtonHeight = 22;
constexpr int Top = 4;
constexpr int Pitch = 24; // between the rows of buttons

} // namespace

ToolPanel::ToolPanel(QWidget* window, PaintTools* tools)
    : QObject(window), tools_(tools), buttons_(new QButtonGroup(this)) {
    const QImage pictures = ReadPng(QStringLiteral(":/ImageList4.png"));
    // Two to a row, in the order of the tools.
    int k = 0;
    for (const std::unique_ptr<Tool>& tool : tools_->List()) {
        auto* button = new QPushButton(window);
        button->setObjectName(tool->Name() + QStringLiteral("ToolButton"));
        // The second column ends at the panel's right edge. Tool 3 has k % 2 = 1 and k / 2 = 1, so
        // it stands there at 4 + 24 = 28.
        button->setGeometry(Left + k % 2 * (Width - ButtonWidth), Top + k / 2 * Pitch, ButtonWidth,
                            ButtonHeight);
        button->setText(tool->Caption());
        // The pictures lie side by side in one strip, 16 pixels each.
        button->setIcon(QPixmap::fromImage(
            pictures.copy(tool->Picture() * ToolPicture, 0, ToolPicture, ToolPicture)));
        button->setIconSize(QSize(ToolPicture, ToolPicture));
        button->setCheckable(true);
        // One tool at a time: an exclusive push button is what screen
        // readers are told is a radio button (a tool button stays a check box).
        button->setAutoExclusive(true);
        const QString key = QKeySequence(tool->Key()).toString();
        button->setToolTip(QStringLiteral("%1 (%2)").arg(button->text(), key));
        button->setAccessibleName(button->text());
        button->setAccessibleDescription(
            QStringLiteral("%1 (клавиша %2)").arg(tool->Description(), key));
        // The id is the tool's index in List(); the click handler and ShowTool both rely on that
        // order staying as it was here.
        buttons_->addButton(button, k++);
    }
    // idClicked comes from clicks, not from setChecked, so ShowTool does not choose the tool
    // again.
    connect(buttons_, &QButtonGroup::idClicked, this,
            [this](int id) { tools_->Choose(tools_->List()[std::size_t(id)].get()); });

    // Made after the buttons, so that Tab comes to them in this order.
    field_ = new QSpinBox(window);
    field_->setObjectName(QStringLiteral("codeField"));
    field_->setGeometry(Left + Width - ButtonWidth, Top + 3 * Pitch, ButtonWidth, ButtonHeight);
    field_->setRange(0, 255);
    // A code reads and shows as the editor's other numbers, not in the locale's form.
    field_->setLocale(QLocale::c());
    field_->setPrefix(QStringLiteral("Код: "));
    field_->setAccessibleName(QStringLiteral("Код"));
    field_->setAccessibleDescription(
        QStringLiteral("Код, которым рисуют инструменты, от 0 до 255"));
    // layer_ is read when the value changes, so the code goes to the layer shown at that moment.
    connect(field_, &QSpinBox::valueChanged, this,
            [this](int code) { tools_->ChooseCode(layer_, code); });

    palette_ = new Palette(window);
    palette_->setObjectName(QStringLiteral("palette"));
    palette_->move(Left, PaletteTop);
    palette_->setAccessibleName(QStringLiteral("Палитра"));
    palette_->setAccessibleDescription(
        QStringLiteral("Картинки слоя с их кодами; щелчок или стрелки выбирают код"));
    connect(palette_, &Palette::chosen, this,
            [this](int code) { tools_->ChooseCode(layer_, code); });

    connect(tools_, &PaintTools::codeChanged, this, &ToolPanel::ShowCode);
    connect(tools_, &PaintTools::toolChanged, this, &ToolPanel::ShowTool);
    ShowTool();
    SetLayer(NoLayer);
}

void ToolPanel::SetLayer(int layer) {
    // Set before ShowCode, which ignores every layer but this one.
    layer_ = LayoutOf(layer) ? layer : NoLayer;
    // Code() is asked for NoLayer too, from the constructor on, and must have an answer for it.
    palette_->SetLayer(layer_, tools_->Code(layer_));
    field_->setEnabled(layer_ != NoLayer);
    ShowCode(layer_);
}

void ToolPanel::ShowCode(int layer) {
    // A code changed on another layer is not lost: SetLayer fetches it when that layer is shown.
    if (layer != layer_)
        return;
    palette_->SetActive(tools_->Code(layer));
    // Otherwise setValue would send the code back to the tools as if it had been typed.
    const QSignalBlocker quiet(field_);
    field_->setValue(tools_->Code(layer));
}

void ToolPanel::ShowTool() {
    const auto& list = tools_->List();
    for (std::size_t k = 0; k < list.size(); ++k) {
        if (list[k].get() == &tools_->Active())
            buttons_->button(int(k))->setChecked(true);
    }
}
