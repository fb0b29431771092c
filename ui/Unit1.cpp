#include "Unit1.h"

#include "Application.h"
#include "BrickGrid.h"
#include "LevelFile.h"
#include "LevelStore.h"
#include "ParamLine.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPixmap>

TForm1* Form1 = nullptr;

namespace {

// The save button's glyph, a diskette. Drawn here: asking the style for
// its save icon searches the icon themes, a good part of start-up time.
QIcon SaveGlyph() {
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setPen(QColor(0x10, 0x20, 0x60));
    p.setBrush(QColor(0x30, 0x50, 0xa0));
    p.drawRect(1, 1, 13, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(4, 2, 8, 5);
    p.setBrush(QColor(0xc0, 0xc0, 0xc0));
    p.drawRect(5, 10, 6, 4);
    p.setBrush(QColor(0x30, 0x50, 0xa0));
    p.drawRect(9, 11, 1, 2);
    return QIcon(glyph);
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    move(231, 111);
    BitBtn1->setIcon(SaveGlyph());

    for (int c = 0; c < GridColumns; ++c) {
        for (int r = 0; r < GridRows; ++r)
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

// Stores the grid into the current slot, column by column; a bad cell stops
// it there, with the cells before it kept.
void TForm1::Button1Click() {
    for (int c = 0; c < GridColumns; ++c) {
        for (int r = 0; r < GridRows; ++r) {
            const QTableWidgetItem* cell = StringGrid1->item(r, c);
            StoreGridCell(CurrentLevel, c, r, cell ? cell->text() : QString());
        }
    }
    Memo1->appendText(BrickTrace());
}

void TForm1::Button3Click() {
    for (int c = 0; c < GridColumns; ++c) {
        for (int r = 0; r < GridRows; ++r) {
            const QString text = GridCellText(CurrentLevel, c, r);
            if (QTableWidgetItem* cell = StringGrid1->item(r, c))
                cell->setText(text);
            else
                StringGrid1->setItem(r, c, new QTableWidgetItem(text));
        }
    }
}

void TForm1::Button4Click() {
    EnterLevel(Edit1->text());
}

void TForm1::Button5Click() {
    const ParamTrace trace = EnterParamLine(Edit3->text(), CurrentLevel);
    Memo1->appendText(trace.echo);
    Memo1->appendLine();
    Memo1->appendText(trace.fields);
    Memo1->appendLine();
    Memo1->appendText(trace.values);
}

void TForm1::Button6Click() {
    Edit3->setText(ParamLineText(CurrentLevel));
}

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
