#include "windows/Unit2.h"

#include <QScreen>
#include <QTextDocument>

TOKRightDlg* OKRightDlg = nullptr;

namespace {

// Lines 6 and 8 end in blanks, as the level file's description always had.
const char HelpText[] = "Содержание файла уровней:\n"
                        "название - 16 байт\n"
                        "кирпичи - 256 байт (16 строк)\n"
                        "бонусы - 64 байта\n"
                        "враги -64 байта\n"
                        "дополнительные параметры (физика) - 16 байт   \n"
                        "название следующего уровня - 16 байт....\n"
                        "если вы используете HEX редактор, то один \n"
                        "уровень занимает 26 quad word, или 26 строк";

} // namespace

TOKRightDlg::TOKRightDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setupUi(this);
    // Into the document itself: the text field would lay the lines out at
    // once, and nobody sees them before the dialog is first shown.
    Memo1->document()->setPlainText(QString::fromUtf8(HelpText));
    Memo1->document()->setModified(false);
    setFixedSize(size());
    setAttribute(Qt::WA_QuitOnClose, false);
}

void TOKRightDlg::showEvent(QShowEvent* event) {
    // A fresh text shows with the caret at its start.
    if (!shownBefore_) {
        shownBefore_ = true;
        Memo1->setTextCursor(QTextCursor(Memo1->document()));
    }
    if (const QScreen* shown = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(shown->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}
