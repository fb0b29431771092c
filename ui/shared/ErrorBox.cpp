#include "shared/ErrorBox.h"

#include "Errors.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

QString BoxTitle() {
    return QStringLiteral("Редактор уровней");
}

void ShowErrorBox(const QString& message) {
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, BoxTitle(), message, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ShowErrorBox(const std::exception& error) {
    if (auto* known = dynamic_cast<const EditorError*>(&error))
        ShowErrorBox(known->message());
    else
        ShowErrorBox(QString::fromLocal8Bit(error.what()));
}

bool AskUser(QWidget* parent, const QString& question, const QString& accept) {
    QMessageBox box(QMessageBox::Question, BoxTitle(), question, QMessageBox::NoButton, parent);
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
