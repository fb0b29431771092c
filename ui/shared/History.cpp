#include "shared/History.h"

#include "Commands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>

namespace {

// Marks a window whose keys reach the levels.
constexpr char HistoryKeysProperty[] = "editorHistoryKeys";

// A tooltip takes text that looks like markup as markup, and a step's name
// may quote a file name ("<b>x.skd", "<img src=...>"): such text is given as
// markup that shows it as it is.
QString Tip(const char* verb, const QString& step) {
    if (step.isEmpty())
        return QString();
    QString tip = QString::fromUtf8(verb) + QStringLiteral(": ") + step;
    if (!Qt::mightBeRichText(tip))
        return tip;
    return QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(tip.toHtmlEscaped());
}

// The field whose text the keys belong to, if one is being edited.
QLineEdit* EditedField(QWidget* focus) {
    auto* field = qobject_cast<QLineEdit*>(focus);
    return field && field->isVisible() && !field->isReadOnly() ? field : nullptr;
}

enum class HistoryKey { None, Undo, Redo };

HistoryKey KeyOf(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() &
        (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event->key() == Qt::Key_Z && modifiers == Qt::ControlModifier)
        return HistoryKey::Undo;
    if ((event->key() == Qt::Key_Z && modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) ||
        (event->key() == Qt::Key_Y && modifiers == Qt::ControlModifier))
        return HistoryKey::Redo;
    return HistoryKey::None;
}

bool HasTypingFor(const QLineEdit* field, HistoryKey key) {
    return key == HistoryKey::Undo ? field->isUndoAvailable() : field->isRedoAvailable();
}

// A line edit claims the undo keys before any shortcut sees them, even with
// nothing of its own to undo. Where it has nothing, this leaves them to the
// window's shortcuts, which take the level's step.
class TypingHistoryFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        QLineEdit* field = EditedField(qobject_cast<QWidget*>(watched));
        if (!field || !field->window()->property(HistoryKeysProperty).toBool())
            return false;
        const HistoryKey key = KeyOf(static_cast<QKeyEvent*>(event));
        if (key == HistoryKey::None || HasTypingFor(field, key))
            return false;
        event->ignore();
        return true;
    }
};

void WatchFields() {
    static QPointer<QObject> filter;
    if (filter)
        return;
    filter = new TypingHistoryFilter(qApp);
    qApp->installEventFilter(filter);
}

void AddKeys(QWidget* window, const QList<QKeySequence>& keys, HistoryKey key,
             const std::function<void()>& step) {
    auto* shortcut = new QShortcut(window);
    shortcut->setKeys(keys);
    QObject::connect(shortcut, &QShortcut::activated, window, [window, key, step] {
        // Ctrl+Y is not a field's own key on X11, so it arrives here even
        // while a field has typing to redo.
        if (QLineEdit* field = EditedField(window->focusWidget())) {
            if (HasTypingFor(field, key)) {
                if (key == HistoryKey::Redo)
                    field->redo();
                else
                    field->undo();
                return;
            }
        }
        step();
    });
}

// The button's tooltip follows a step's title, made into a tip only when it
// changed: steps in a row mostly share their title, and a tooltip given
// again is told to the button and its accessible object all the same.
void FollowTitle(LevelHistory& stack, void (LevelHistory::*changed)(const QString&),
                 QPushButton* button, const char* verb, const QString& now) {
    button->setToolTip(Tip(verb, now));
    QObject::connect(&stack, changed, button,
                     [button, verb, shown = now](const QString& step) mutable {
                         if (step == shown)
                             return;
                         shown = step;
                         button->setToolTip(Tip(verb, step));
                     });
}

} // namespace

void FollowHistory(LevelHistory& stack, QPushButton* undo, QPushButton* redo) {
    QObject::connect(&stack, &LevelHistory::canUndoChanged, undo, &QWidget::setEnabled);
    QObject::connect(&stack, &LevelHistory::canRedoChanged, redo, &QWidget::setEnabled);
    undo->setEnabled(stack.canUndo());
    redo->setEnabled(stack.canRedo());
    FollowTitle(stack, &LevelHistory::undoTextChanged, undo, "Отменить", stack.undoText());
    FollowTitle(stack, &LevelHistory::redoTextChanged, redo, "Вернуть", stack.redoText());
}

void AddHistoryKeys(QWidget* window, const std::function<void()>& undo,
                    const std::function<void()>& redo) {
    WatchFields();
    window->setProperty(HistoryKeysProperty, true);
    AddKeys(window, {QKeySequence(Qt::CTRL | Qt::Key_Z)}, HistoryKey::Undo, undo);
    AddKeys(window,
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
            HistoryKey::Redo, redo);
}

// Setting the text is the one way a line edit forgets its typing.
void EndTypingHistory(QLineEdit* field) {
    if (!field->isUndoAvailable() && !field->isRedoAvailable())
        return;
    const int cursor = field->cursorPosition();
    const int start = field->selectionStart();
    const int length = field->selectionLength();
    field->setText(field->text());
    if (length <= 0)
        field->setCursorPosition(cursor);
    else if (cursor == start)
        field->setSelection(start + length, -length);
    else
        field->setSelection(start, length);
}
