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

void ShowErrorBox(const QString& message) {
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, BoxTitle(), Wrappable(message), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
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
    QMessageBox box(QMessageBox::Question, BoxTitle(), Wrappable(question), QMessageBox::NoButton,
                    parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton* go = box.addButton(accept, QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == go;
}

void TellUser(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), text,
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
