/*
 * Builds a dialog that picks a layer, two codes and a span of levels, and hands them to the level
 * commands in a single ReplaceCode call. The widgets themselves hold the choices until
 * ReplaceClick reads them. Beside that path, SayLayer announces the layer, reached both from the
 * box's index change and, through the event filter, when the box takes the focus.
 */
#include "windows/ReplaceDlg.h"

#include "CellLayout.h"
#include "Commands.h"
#include "LevelStore.h"
#include "accessibility/AccessibleNotices.h"
#include "shared/ErrorBox.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Returns the widget with its own type, so that creating, naming and storing it fit one
// expression.
template <class T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QSpinBox* CodeBox(QWidget* parent, const char* name, int value) {
    auto* box = Named(new QSpinBox(parent), name);
    // This range is what makes the casts to std::uint8_t in ReplaceClick lossless.
    box->setRange(0, 255);
    // A code reads and shows as the editor's other numbers, not in the locale's form.
    box->setLocale(QLocale::c());
    box->setValue(value);
    return box;
}

} // namespace

TReplaceDlg::TReplaceDlg(LevelCommands& commands, int slot, QWidget* parent)
    : QDialog(parent), commands_(commands), slot_(slot) {
    setObjectName(QStringLiteral("ReplaceDlg"));
    setWindowTitle(QStringLiteral("Заменить код"));
    setFixedSize(281, 149);

    layerLabel = Named(new QLabel(QStringLiteral("Слой:"), this), "layerLabel");
    layerLabel->setGeometry(8, 12, 97, 13);
    layerBox = Named(new QComboBox(this), "layerBox");
    layerBox->setGeometry(112, 8, 121, 21);
    // Each item carries its layer number as data, so ReplaceClick does not depend on the row's
    // position. The first item added becomes current and emits currentIndexChanged; SayLayer is
    // connected after the loop, so filling the box announces nothing.
    for (int layer = BricksLayer; layer <= EnemiesLayer; ++layer)
        layerBox->addItem(QString::fromUtf8(LayoutOf(layer)->title), layer);
    layerLabel->setBuddy(layerBox);
    // A screen reader speaks the box's label but not its value, on the focus
    // and as it changes: the value is announced then.
    connect(layerBox, &QComboBox::currentIndexChanged, this, &TReplaceDlg::SayLayer);
    layerBox->installEventFilter(this);

    fromLabel = Named(new QLabel(QStringLiteral("Заменить код:"), this), "fromLabel");
    fromLabel->setGeometry(8, 40, 97, 13);
    fromCodeBox = CodeBox(this, "fromCodeBox", 1);
    fromCodeBox->setGeometry(112, 36, 57, 21);
    fromLabel->setBuddy(fromCodeBox);
    toLabel = Named(new QLabel(QStringLiteral("на:"), this), "toLabel");
    toLabel->setGeometry(176, 40, 25, 13);
    toCodeBox = CodeBox(this, "toCodeBox", 2);
    toCodeBox->setGeometry(208, 36, 57, 21);
    toLabel->setBuddy(toCodeBox);

    thisLevelButton =
        Named(new QRadioButton(QStringLiteral("в уровне %1").arg(slot), this), "thisLevelButton");
    thisLevelButton->setGeometry(8, 68, 265, 17);
    // Radio buttons of one parent exclude each other, so ReplaceClick needs to ask only
    // allLevelsButton.
    thisLevelButton->setChecked(true);
    allLevelsButton =
        Named(new QRadioButton(QStringLiteral("во всех уровнях"), this), "allLevelsButton");
    allLevelsButton->setGeometry(8, 88, 265, 17);

    okButton = Named(new QPushButton(QStringLiteral("Заменить"), this), "okButton");
    okButton->setGeometry(112, 116, 75, 25);
    okButton->setDefault(true);
    cancelButton = Named(new QPushButton(QStringLiteral("Отмена"), this), "cancelButton");
    cancelButton->setGeometry(196, 116, 75, 25);

    connect(okButton, &QPushButton::clicked, this, Handler(this, &TReplaceDlg::ReplaceClick));
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TReplaceDlg::SayLayer() {
    Announce(this, QStringLiteral("Слой: ") + layerBox->currentText());
}

bool TReplaceDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == layerBox && event->type() == QEvent::FocusIn)
        SayLayer();
    // The filter only listens: the focus event is passed on, not swallowed.
    return QDialog::eventFilter(watched, event);
}

void TReplaceDlg::ReplaceClick() {
    const bool all = allLevelsButton->isChecked();
    // The last two arguments are the first and last slot, both included: level 3 alone is 3 to 3,
    // all levels are 0 to LevelSlots - 1.
    const LevelEdits::Replaced replaced = commands_.levels.ReplaceCode(
        layerBox->currentData().toInt(), std::uint8_t(fromCodeBox->value()),
        std::uint8_t(toCodeBox->value()), all ? 0 : slot_, all ? LevelSlots - 1 : slot_);
    // The dialog closes first, and the message then goes to its parent window. If ReplaceCode
    // throws, neither happens.
    accept();
    TellUser(parentWidget(), replaced.cells == 0
                                 ? QStringLiteral("Ни одна клетка не изменилась.")
                                 : QStringLiteral("Заменено клеток: %1, уровней: %2.")
                                       .arg(replaced.cells)
                                       .arg(replaced.levels));
}
