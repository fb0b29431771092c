#include "History.h"

#include "Commands.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>
#include <QUndoStack>

namespace {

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
QLineEdit* EditedField(QWidget* window) {
    auto* field = qobject_cast<QLineEdit*>(window->focusWidget());
    return field && field->isVisible() && !field->isReadOnly() ? field : nullptr;
}

void AddKeys(QWidget* window, const QList<QKeySequence>& keys, bool redo,
             const std::function<void()>& step) {
    auto* shortcut = new QShortcut(window);
    shortcut->setKeys(keys);
    QObject::connect(shortcut, &QShortcut::activated, window, [window, redo, step] {
        // A field takes the keys its platform counts as its own before any
        // shortcut sees them; Ctrl+Y is not one of them on X11, so it is
        // passed on here.
        if (QLineEdit* field = EditedField(window)) {
            if (redo)
                field->redo();
            else
                field->undo();
            return;
        }
        step();
    });
}

} // namespace

void FollowHistory(QPushButton* undo, QPushButton* redo) {
    QUndoStack& stack = LevelCommands::Instance().Stack();
    QObject::connect(&stack, &QUndoStack::canUndoChanged, undo, &QWidget::setEnabled);
    QObject::connect(&stack, &QUndoStack::canRedoChanged, redo, &QWidget::setEnabled);
    QObject::connect(&stack, &QUndoStack::undoTextChanged, undo,
                     [undo](const QString& step) { undo->setToolTip(Tip("Отменить", step)); });
    QObject::connect(&stack, &QUndoStack::redoTextChanged, redo,
                     [redo](const QString& step) { redo->setToolTip(Tip("Вернуть", step)); });
    undo->setEnabled(stack.canUndo());
    redo->setEnabled(stack.canRedo());
    undo->setToolTip(Tip("Отменить", stack.undoText()));
    redo->setToolTip(Tip("Вернуть", stack.redoText()));
}

void AddHistoryKeys(QWidget* window, const std::function<void()>& undo,
                    const std::function<void()>& redo) {
    AddKeys(window, {QKeySequence(Qt::CTRL | Qt::Key_Z)}, false, undo);
    AddKeys(window,
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
            true, redo);
}
