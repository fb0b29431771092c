/*
 * Lays out the fields of one level on the window and keeps them and the document in step both
 * ways. Show() copies the current level into the fields; a user's change goes to the document's
 * commands through StoreName and StoreParam, and the document's signals bring Show() round again.
 * Both store to shownSlot_, the level last shown. The panel does not change the current level
 * itself: it emits levelChosen and follows currentSlotChanged.
 */
#include "view/LevelPanel.h"

#include "Commands.h"
#include "LevelStore.h"
#include "shared/ErrorBox.h"
#include "widgets/NameEdit.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

constexpr int RowHeight = 22;
constexpr int Pitch = 24; // between the rows
constexpr int StepWidth = 96;
constexpr int NameLabelWidth = 64;
// Four columns of 81 fill the panel's width of 324. Label, gap and field take 18 + 2 + 57 = 77 of
// each, which leaves 4 pixels between neighbours.
constexpr int ParamColumns = 4;
constexpr int ParamPitch = 81;
constexpr int ParamLabelWidth = 18;
constexpr int ParamFieldWidth = 57;

// A number as the editor's other numbers read and show, not in the locale's form.
QSpinBox* NumberField(QWidget* window, int maximum) {
    auto* field = new QSpinBox(window);
    field->setRange(0, maximum);
    field->setLocale(QLocale::c());
    // A number typed in counts once it is whole: Return, Tab or a click away.
    field->setKeyboardTracking(false);
    return field;
}

QString KeyText(QKeyCombination key) {
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

} // namespace

LevelPanel::LevelPanel(QWidget* window, LevelCommands& commands)
    : QObject(window), commands_(commands) {
    const int right = Left + Width;
    previous_ = new QPushButton(QStringLiteral("◀ Предыдущий"), window);
    previous_->setObjectName(QStringLiteral("previousLevelButton"));
    previous_->setGeometry(Left, Top, StepWidth, RowHeight);
    number_ = NumberField(window, LevelSlots - 1);
    number_->setObjectName(QStringLiteral("levelField"));
    // The step buttons take 96 and a gap of 4 at each end, so the field gets 324 - 200 = 124
    // pixels.
    number_->setGeometry(Left + StepWidth + 4, Top, Width - 2 * (StepWidth + 4), RowHeight);
    number_->setPrefix(QStringLiteral("Уровень "));
    number_->setAccessibleName(QStringLiteral("Номер уровня"));
    number_->setAccessibleDescription(
        QStringLiteral("Текущий уровень, от 0 до %1; Return переходит к нему").arg(LevelSlots - 1));
    next_ = new QPushButton(QStringLiteral("Следующий ▶"), window);
    next_->setObjectName(QStringLiteral("nextLevelButton"));
    next_->setGeometry(right - StepWidth, Top, StepWidth, RowHeight);
    const struct {
        QPushButton* button;
        const char* name;
        QKeyCombination key;
    } steps[] = {{previous_, "Предыдущий уровень", Qt::CTRL | Qt::Key_PageUp},
                 {next_, "Следующий уровень", Qt::CTRL | Qt::Key_PageDown}};
    for (const auto& step : steps) {
        const QString name = QString::fromUtf8(step.name);
        step.button->setAccessibleName(name);
        // The key is only named here, in the system's own notation; the panel binds no shortcut.
        step.button->setToolTip(QStringLiteral("%1 (%2)").arg(name, KeyText(step.key)));
        step.button->setAccessibleDescription(step.button->toolTip());
        // Lets Return press the button while it has the focus, which a push button outside a
        // dialog does not do by default.
        step.button->setAutoDefault(true);
    }
    // The neighbour is not checked here: Show() enables each button only while IsValidSlot accepts
    // the level it leads to.
    connect(previous_, &QPushButton::clicked, this, [this] { emit levelChosen(CurrentLevel - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { emit levelChosen(CurrentLevel + 1); });
    connect(number_, &QSpinBox::valueChanged, this, [this](int slot) {
        if (slot != CurrentLevel)
            emit levelChosen(slot);
    });

    auto* nameLabel = new QLabel(QStringLiteral("Название:"), window);
    nameLabel->setObjectName(QStringLiteral("levelNameLabel"));
    nameLabel->setGeometry(Left, Top + Pitch, NameLabelWidth, RowHeight);
    name_ = new NameEdit(window);
    name_->setObjectName(QStringLiteral("levelNameEdit"));
    name_->setGeometry(Left + NameLabelWidth + 4, Top + Pitch, Width - NameLabelWidth - 4,
                       RowHeight);
    name_->setAccessibleName(QStringLiteral("Название уровня"));
    name_->setAccessibleDescription(
        QStringLiteral("Название текущего уровня, до 16 байт; Return сохраняет (F2)"));
    nameLabel->setAccessibleDescription(QStringLiteral("Подпись поля названия уровня"));
    nameLabel->setBuddy(name_);
    // The event filter takes Return before the line edit sees it, so this signal serves names left
    // by Tab or a click.
    connect(name_, &QLineEdit::editingFinished, this, Handler(this, &LevelPanel::StoreName));
    name_->installEventFilter(this);

    for (int k = 0; k < ParamBytes; ++k) {
        // Parameter 5 lands in column 1 of the second parameter row: x = 816 + 81 = 897, y = 484 +
        // 3 * 24 = 556. The 2 skips the rows of the number and the name.
        const int x = Left + k % ParamColumns * ParamPitch;
        const int y = Top + (2 + k / ParamColumns) * Pitch;
        auto* label = new QLabel(QString::number(k), window);
        label->setObjectName(QStringLiteral("paramLabel%1").arg(k));
        label->setGeometry(x, y, ParamLabelWidth, RowHeight);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QSpinBox* field = NumberField(window, 255);
        field->setObjectName(QStringLiteral("paramField%1").arg(k));
        field->setGeometry(x + ParamLabelWidth + 2, y, ParamFieldWidth, RowHeight);
        field->setAccessibleName(QStringLiteral("параметр %1").arg(k));
        field->setAccessibleDescription(
            QStringLiteral("Параметр %1 текущего уровня, от 0 до 255").arg(k));
        label->setAccessibleDescription(QStringLiteral("Подпись поля «параметр %1»").arg(k));
        label->setBuddy(field);
        connect(field, &QSpinBox::valueChanged, this,
                [this, k](int value) { Guard([&] { StoreParam(k, value); }); });
        params_[std::size_t(k)] = field;
    }

    // Whatever changed the level or selected another, the fields show it;
    // an undo, a redo and an open tell of the slots they changed too.
    LevelDocument& document = commands_.document;
    connect(&document, &LevelDocument::currentSlotChanged, this, &LevelPanel::Show);
    connect(&document, &LevelDocument::levelChanged, this, [this](const LevelChange& change) {
        // Changes that carry a layer are passed over: the panel shows no cells.
        if (change.slot == CurrentLevel && change.layer == NoLayer)
            Show();
    });
    Show();
}

void LevelPanel::EditName() {
    name_->setFocus(Qt::ShortcutFocusReason);
    name_->selectAll();
}

// Return and Escape end the name's editing here: the line edit would pass
// them on to the window, whose drawing takes Return as a click.
bool LevelPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != name_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Guard([this] { StoreName(); });
    } else if (key == Qt::Key_Escape) {
        // Puts the stored name back before nameDone lets the focus go; leaving the field fires
        // editingFinished, which would otherwise store the abandoned text.
        Show();
    } else {
        return false;
    }
    emit nameDone();
    return true;
}

void LevelPanel::Show() {
    // Edits go to this level even when CurrentLevel has moved on before the name field loses the
    // focus and stores.
    shownSlot_ = CurrentLevel;
    previous_->setEnabled(IsValidSlot(shownSlot_ - 1));
    next_->setEnabled(IsValidSlot(shownSlot_ + 1));
    {
        const QSignalBlocker quiet(number_);
        number_->setValue(shownSlot_);
    }
    // The names and parameters are indexed by slot, so an invalid current level leaves those
    // fields as they were.
    if (!IsValidSlot(shownSlot_))
        return;
    name_->ShowName(LevelNames[shownSlot_]);
    for (int k = 0; k < ParamBytes; ++k) {
        QSpinBox* field = params_[std::size_t(k)];
        // Unblocked, filling the field would run StoreParam as if the user had typed the value.
        const QSignalBlocker quiet(field);
        field->setValue(Params[shownSlot_][k]);
    }
}

// A name shown as bytes is stored only once the user typed a new one.
void LevelPanel::StoreName() {
    if (name_->ShowsBytes())
        return;
    commands_.entries.RenameLevel(shownSlot_, name_->text());
}

void LevelPanel::StoreParam(int index, int value) {
    commands_.entries.SetParam(shownSlot_, index, value);
}
