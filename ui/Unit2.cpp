#include "Unit2.h"

TOKRightDlg* OKRightDlg = nullptr;

TOKRightDlg::TOKRightDlg(QWidget* parent) : QDialog(parent) {
    setupUi(this);
    setAttribute(Qt::WA_QuitOnClose, false);
}
