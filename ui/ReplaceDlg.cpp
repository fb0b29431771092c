/*
 * Builds a small dialog that asks for a layer, two codes and the reach of the change, and leaves
 * the replacement itself to LevelCommands. The constructor lays out the controls and stores each
 * layer's number beside its title; OKBtnClick reads the choices back, runs the command, closes the
 * dialog and reports the counts. SayLayer speaks the chosen layer, called both by the combo box's
 * change signal and by the event filter on focus.
 */
#include "ReplaceDlg.h"

#include "AccessibleNotices.h"
#include "CellLayout.h"
#include "Commands.h"
#include "ErrorBox.h"
#include "LevelStore.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Returns the widget with its own type, so creating, naming and assigning to a typed field fit in
// one expression.
template <class T> T* Named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QSpinBox* CodeBox(QWidget* parent, const char* name, int value) {
    auto* box = Named(new QSpinBox(parent), name);
    // The range of one byte, so the casts to std::uint8_t in OKBtnClick lose nothing.
    box->setRange(0, 255);
    box->setValue(value);
    return box;
}

} // namespace

TReplaceDlg::TReplaceDlg(int slot, QWidget* parent) : QDialog(parent), slot_(slot) {
    setObjectName(QStringLiteral("ReplaceDlg"));
    setWindowTitle(QStringLiteral("Заменить код"));
    setFixedSize(281, 149);

    Label1 = Named(new QLabel(QStringLiteral("Слой:"), this), "Label1");
    Label1->setGeometry(8, 12, 81, 13);
    ComboBox1 = Named(new QComboBox(this), "ComboBox1");
    ComboBox1->setGeometry(96, 8, 121, 21);
    // Filled before the change signal is connected: the first item added to an empty box becomes
    // current and would be announced.
    for (int layer = BricksLayer; layer <= EnemiesLayer; ++layer)
        ComboBox1->addItem(QString::fromUtf8(LayoutOf(layer)->title), layer);
    Label1->setBuddy(ComboBox1);
    // A screen reader speaks the box's label but not its value, on the focus
    // and as it changes: the value is announced then.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TReplaceDlg::SayLayer);
    ComboBox1->installEventFilter(this);

    Label2 = Named(new QLabel(QStringLiteral("Заменить код:"), this), "Label2");
    Label2->setGeometry(8, 40, 81, 13);
    SpinBox1 = CodeBox(this, "SpinBox1", 1);
    SpinBox1->setGeometry(96, 36, 57, 21);
    Label2->setBuddy(SpinBox1);
    Label3 = Named(new QLabel(QStringLiteral("на:"), this), "Label3");
    Label3->setGeometry(160, 40, 25, 13);
    SpinBox2 = CodeBox(this, "SpinBox2", 2);
    SpinBox2->setGeometry(192, 36, 57, 21);
    Label3->setBuddy(SpinBox2);

    RadioButton1 =
        Named(new QRadioButton(QStringLiteral("в уровне %1").arg(slot), this), "RadioButton1");
    RadioButton1->setGeometry(8, 68, 265, 17);
    RadioButton1->setChecked(true);
    RadioButton2 = Named(new QRadioButton(QStringLiteral("во всех уровнях"), this), "RadioButton2");
    RadioButton2->setGeometry(8, 88, 265, 17);

    OKBtn = Named(new QPushButton(QStringLiteral("Заменить"), this), "OKBtn");
    OKBtn->setGeometry(112, 116, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = Named(new QPushButton(QStringLiteral("Отмена"), this), "CancelBtn");
    CancelBtn->setGeometry(196, 116, 75, 25);

    connect(OKBtn, &QPushButton::clicked, this, Handler(this, &TReplaceDlg::OKBtnClick));
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TReplaceDlg::SayLayer() {
    Announce(this, QStringLiteral("Слой: ") + ComboBox1->currentText());
}

bool TReplaceDlg::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed; it goes on to the box, which still takes the focus as usual.
    if (watched == ComboBox1 && event->type() == QEvent::FocusIn)
        SayLayer();
    return QDialog::eventFilter(watched, event);
}

void TReplaceDlg::OKBtnClick() {
    // Radio buttons with the same parent exclude each other, so one of the two tells the choice.
    // The command takes a first and a last slot: for slot 7 alone that is 7 to 7, for all levels 0
    // to LevelSlots - 1.
    const bool all = RadioButton2->isChecked();
    const LevelCommands::Replaced replaced = LevelCommands::Instance().ReplaceCode(
        ComboBox1->currentData().toInt(), std::uint8_t(SpinBox1->value()),
        std::uint8_t(SpinBox2->value()), all ? 0 : slot_, all ? LevelSlots - 1 : slot_);
    accept();
    // The dialog is already closed, so the message belongs to its parent window.
    TellUser(parentWidget(), replaced.cells == 0
                                 ? QStringLiteral("Ни одна клетка не изменилась.")
                                 : QStringLiteral("Заменено клеток: %1, уровней: %2.")
                                       .arg(replaced.cells)
                                       .arg(replaced.levels));
}
