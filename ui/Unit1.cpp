#include "Unit1.h"

#include "Application.h"
#include "LevelFile.h"
#include "LevelStore.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QCloseEvent>
#include <QStyle>

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    move(231, 111);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));

    for (int c = 0; c < StringGrid1->columnCount(); ++c) {
        for (int r = 0; r < StringGrid1->rowCount(); ++r)
            StringGrid1->setItem(r, c, new QTableWidgetItem(QStringLiteral("1")));
    }

    connect(Button1, &QPushButton::clicked, this, Handler(this, &TForm1::Button1Click));
    connect(Button3, &QPushButton::clicked, this, Handler(this, &TForm1::Button3Click));
    connect(Button4, &QPushButton::clicked, this, Handler(this, &TForm1::Button4Click));
    connect(Button5, &QPushButton::clicked, this, Handler(this, &TForm1::Button5Click));
    connect(Button6, &QPushButton::clicked, this, Handler(this, &TForm1::Button6Click));
    connect(Button8, &QPushButton::clicked, this, Handler(this, &TForm1::Button8Click));
    connect(Button9, &QPushButton::clicked, this, Handler(this, &TForm1::Button9Click));
    connect(BitBtn1, &QPushButton::clicked, this, Handler(this, &TForm1::BitBtn1Click));
}

void TForm1::Button1Click() {}

void TForm1::Button3Click() {}

void TForm1::Button4Click() {
    EnterLevel(Edit1->text());
}

void TForm1::Button5Click() {}

void TForm1::Button6Click() {}

void TForm1::Button8Click() {
    OKRightDlg->exec();
}

void TForm1::Button9Click() {
    Form3->show();
    Form3->raise();
    Form3->activateWindow();
}

void TForm1::BitBtn1Click() {
    SaveLevelFile(Edit2->text());
}

// The main window ends the program, whatever else is open.
void TForm1::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    QCoreApplication::quit();
}
