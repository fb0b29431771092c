/*
 * Shows a fixed-size help dialog, centred on its screen's available area on every show event.
 */
#include "Unit2.h"

#include <QScreen>

TOKRightDlg* OKRightDlg = nullptr;

TOKRightDlg::TOKRightDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setupUi(this);
    setFixedSize(size());
    setAttribute(Qt::WA_QuitOnClose, false);
}

void TOKRightDlg::showEvent(QShowEvent* event) {
    if (const QScreen* shown = screen()) {
        // The whole frame is centred, title bar included, because move() places the frame's
        // corner.
        QRect frame = frameGeometry();
        frame.moveCenter(shown->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}
