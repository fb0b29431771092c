#pragma once

#include <QDialog>

class NameEdit;
class QLabel;
class QPushButton;

// Asks for a level's new name: Return stores it as one step, Escape drops it.
class TRenameDlg : public QDialog {
    Q_OBJECT
public:
    explicit TRenameDlg(int slot, QWidget* parent = nullptr);

    void OKBtnClick();

    QLabel* Label1;
    NameEdit* Edit1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

private:
    int slot_;
};
