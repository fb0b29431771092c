/*
 * A fixed-size dialog that edits the name of the level slot given at construction. The field
 * starts with the name from LevelNames; OK runs RenameClick, which passes the field's text to the
 * level commands and closes the dialog, while the cancel button only rejects it. The slot is kept
 * in slot_, so the rename goes to that level even if another becomes current meanwhile.
 */
#include "windows/RenameDlg.h"

#include "Commands.h"
#include "LevelStore.h"
#include "shared/ErrorBox.h"
#include "widgets/NameEdit.h"

#include <QLabel>
#include <QPushButton>

TRenameDlg::TRenameDlg(LevelCommands& commands, int slot, QWidget* parent)
    : QDialog(parent), commands_(commands), slot_(slot) {
    setObjectName(QStringLiteral("RenameDlg"));
    setWindowTitle(QStringLiteral("Переименовать уровень"));
    setFixedSize(281, 89);

    nameLabel = new QLabel(QStringLiteral("Название уровня %1:").arg(slot), this);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameLabel->setGeometry(8, 8, 265, 13);
    nameEdit = new NameEdit(this);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    nameEdit->setGeometry(8, 24, 265, 21);
    nameEdit->setAccessibleName(QStringLiteral("Название уровня %1").arg(slot));
    nameEdit->setAccessibleDescription(QStringLiteral("До 16 байт в UTF-8; Enter сохраняет, "
                                                      "Escape отменяет"));
    nameEdit->ShowName(LevelNames[slot]);
    nameLabel->setBuddy(nameEdit);
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(112, 56, 75, 25);
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(196, 56, 75, 25);

    connect(okButton, &QPushButton::clicked, this, Handler(this, &TRenameDlg::RenameClick));
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // With the whole name selected, the first typed character replaces it.
    nameEdit->selectAll();
    nameEdit->setFocus();
}

// A name shown as bytes and not typed over stays as it was.
void TRenameDlg::RenameClick() {
    if (!nameEdit->ShowsBytes())
        commands_.entries.RenameLevel(slot_, nameEdit->text());
    // Reached only when the rename did not throw; otherwise the dialog is not accepted.
    accept();
}
