/*
 * Edits a level name in one of two modes, text or read-only bytes. ShowName picks the mode from
 * the name; in byte mode, key and input method events go through TakeNewName, which switches back
 * to text only for a valid name. Two free functions format text for labels and tooltips.
 */
#include "widgets/NameEdit.h"

#include "LevelName.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QValidator>

namespace {

class NameValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Never answers Intermediate, so an edit that breaks the rule is refused at once.
    State validate(QString& input, int&) const override {
        return IsNameText(input) ? Acceptable : Invalid;
    }
};

// A name of sixteen wide letters fits; only a name shown as bytes is cut.
constexpr int NamePieceWidth = 180;

} // namespace

NameEdit::NameEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new NameValidator(this));
}

void NameEdit::ShowName(const std::uint8_t* name) {
    const QString shown = DisplayedName(name);
    SetShowsBytes(!NameAsText(name));
    // Setting equal text again would still reset the cursor and undo history.
    if (text() != shown)
        setText(shown);
}

void NameEdit::SetShowsBytes(bool bytes) {
    showsBytes_ = bytes;
    setReadOnly(bytes);
    // Read-only fields take no composed text; this one waits for a new name.
    setAttribute(Qt::WA_InputMethodEnabled, true);
}

bool NameEdit::TakeNewName(const QString& text) {
    if (text.isEmpty() || !IsNameText(text))
        return false;
    SetShowsBytes(false);
    // As typed, so that leaving the field stores it.
    clear();
    insert(text);
    return true;
}

void NameEdit::keyPressEvent(QKeyEvent* event) {
    if (showsBytes_) {
        const Qt::KeyboardModifiers commands =
            Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
        if (event->matches(QKeySequence::Paste)) {
            TakeNewName(QApplication::clipboard()->text());
            event->accept();
            return;
        }
        // Shift is not in the mask, so capitals start a name. Ctrl+C and arrow keys, whose text is
        // empty, reach the base class.
        if (!(event->modifiers() & commands) && TakeNewName(event->text())) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void NameEdit::inputMethodEvent(QInputMethodEvent* event) {
    // While composing, the commit string is empty and refused, so the bytes stay.
    if (showsBytes_) {
        TakeNewName(event->commitString());
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

QString NamePiece(const std::uint8_t* name, const QFont& font) {
    return QFontMetrics(font).elidedText(NameInLine(name), Qt::ElideRight, NamePieceWidth);
}

QString PlainToolTip(const QString& text) {
    // Escaping turns "<b>" into "&lt;b&gt;"; pre keeps runs of spaces.
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}
