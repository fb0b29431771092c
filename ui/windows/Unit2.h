#pragma once

#include "ui_Unit2.h"

#include <QDialog>

// The help dialog: the level file's layout, for users of a hex editor.
// Closing only hides it, so what the user typed into its text stays.
class TOKRightDlg : public QDialog, public Ui::TOKRightDlg {
    Q_OBJECT
public:
    explicit TOKRightDlg(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool shownBefore_ = false;
};

extern TOKRightDlg* OKRightDlg;
