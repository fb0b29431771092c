#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// Replaces one code of a layer by another, in one level or in all of them,
// as one step, and tells how many cells changed.
class TReplaceDlg : public QDialog {
    Q_OBJECT
public:
    explicit TReplaceDlg(int slot, QWidget* parent = nullptr);

    void OKBtnClick();

    QLabel* Label1;
    QComboBox* ComboBox1; // the layer
    QLabel* Label2;
    QSpinBox* SpinBox1; // the code replaced
    QLabel* Label3;
    QSpinBox* SpinBox2;         // the code it becomes
    QRadioButton* RadioButton1; // in level SLOT
    QRadioButton* RadioButton2; // in every level
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SayLayer();
    int slot_;
};
