/*
 * Builds the editor's message boxes in one function, with the error, question and note boxes as
 * thin calls of it. Text goes through Wrappable first, and the chosen button comes back as its
 * place in the list. Guard in the header leads a handler's exception to the overload that picks
 * the words by the exception's type.
 */
#include "shared/ErrorBox.h"

#include "Errors.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <new>

namespace {

// A box wraps its text at spaces only and cuts a longer run off unseen, or
// grows as wide as the screen for it: runs longer than this get invisible
// break opportunities (U+200B).
constexpr int LongestRun = 32;

QString Wrappable(const QString& text) {
    QString out;
    out.reserve(text.size());
    int run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            run = 0;
        } else if (run >= LongestRun && !c.isLowSurrogate()) {
            // Placed before the character that would be the 33rd of a run, so 40 letters become 32
            // and 8. A low surrogate is let through first, since a break between the halves of a
            // pair would spoil the character.
            out += QChar(0x200b);
            run = 0;
        }
        out += c;
        if (!c.isSpace())
            ++run;
    }
    return out;
}

} // namespace

QString BoxTitle() {
    return QStringLiteral("Редактор уровней");
}

int ShowBox(QWidget* parent, BoxIcon icon, const QString& text, const QStringList& buttons,
            bool cancel) {
    // In the order of BoxIcon, whose value is the index.
    static constexpr QMessageBox::Icon Icons[] = {QMessageBox::Critical, QMessageBox::Question,
                                                  QMessageBox::Information, QMessageBox::Warning};
    QMessageBox box(Icons[int(icon)], BoxTitle(), Wrappable(text),
                    buttons.isEmpty() ? QMessageBox::Ok : QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    QList<QPushButton*> made;
    for (int i = 0; i < buttons.size(); ++i) {
        const bool last = cancel && i == buttons.size() - 1;
        made.append(
            box.addButton(buttons[i], last ? QMessageBox::RejectRole : QMessageBox::AcceptRole));
        if (last) {
            box.setDefaultButton(made.back());
            box.setEscapeButton(made.back());
        }
    }
    box.exec();
    if (made.isEmpty())
        return box.clickedButton() ? 0 : -1;
    // No clicked button is a null pointer, which the list never holds, so indexOf gives -1.
    return int(made.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
}

void ShowErrorBox(const QString& message) {
    // A modal dialog comes first, so the error box belongs to the one taking input.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    ShowBox(parent, BoxIcon::Critical, message);
}

// The library's words for a lack of memory are no message for the user.
void ShowErrorBox(const std::exception& error) {
    if (auto* known = dynamic_cast<const EditorError*>(&error))
        ShowErrorBox(known->message());
    else if (dynamic_cast<const std::bad_alloc*>(&error))
        ShowErrorBox(QStringLiteral("Не хватает памяти"));
    else
        ShowErrorBox(QString::fromLocal8Bit(error.what()));
}

bool AskUser(QWidget* parent, const QString& question, const QString& accept) {
    // Cancel gives 1 and no choice -1, so both count as a refusal.
    return ShowBox(parent, BoxIcon::Question, question, {accept, QStringLiteral("Отмена")}, true) ==
           0;
}

void TellUser(QWidget* parent, const QString& text) {
    ShowBox(parent, BoxIcon::Information, text);
}
