#include "Unit3.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    move(171, 114);
    setAttribute(Qt::WA_QuitOnClose, false);
}
