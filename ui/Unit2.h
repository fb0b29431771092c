#pragma once

#include "ui_Unit2.h"

#include <QDialog>

// The help dialog: the level file's layout, for users of a hex editor.
class TOKRightDlg : public QDialog, public Ui::TOKRightDlg {
    Q_OBJECT
public:
    explicit TOKRightDlg(QWidget* parent = nullptr);
};

extern TOKRightDlg* OKRightDlg;
