#include "windows/RenameDlg.h"

#include "Commands.h"
#include "LevelStore.h"
#include "shared/ErrorBox.h"
#include "widgets/NameEdit.h"

#include <QLabel>
#include <QPushButton>

TRenameDlg::TRenameDlg(int slot, QWidget* parent) : QDialog(parent), slot_(slot) {
    setObjectName(QStringLiteral("RenameDlg"));
    setWindowTitle(QStringLiteral("Переименовать уровень"));
    setFixedSize(281, 89);

    Label1 = new QLabel(QStringLiteral("Название уровня %1:").arg(slot), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 8, 265, 13);
    Edit1 = new NameEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(8, 24, 265, 21);
    Edit1->setAccessibleName(QStringLiteral("Название уровня %1").arg(slot));
    Edit1->setAccessibleDescription(QStringLiteral("До 16 байт в UTF-8; Enter сохраняет, "
                                                   "Escape отменяет"));
    Edit1->ShowName(LevelNames[slot]);
    Label1->setBuddy(Edit1);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(112, 56, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Отмена"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(196, 56, 75, 25);

    connect(OKBtn, &QPushButton::clicked, this, Handler(this, &TRenameDlg::OKBtnClick));
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    Edit1->selectAll();
    Edit1->setFocus();
}

// A name shown as bytes and not typed over stays as it was.
void TRenameDlg::OKBtnClick() {
    if (!Edit1->ShowsBytes())
        LevelCommands::Instance().RenameLevel(slot_, Edit1->text());
    accept();
}
