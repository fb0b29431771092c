// The help dialog: its text, its buttons and keys, and that it keeps edits.
#include "TestSupport.h"

#include "windows/Unit1.h"
#include "windows/Unit2.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Clicks "ПОМОЩЬ!" and runs ACT on the dialog once it is up; returns the
// dialog's result.
int RunHelp(const std::function<void()>& act) {
    // The result tells the outcomes apart: 1 is Accepted, 0 is Rejected, -1 means the dialog was
    // still open after ACT, and -2 that it was not the active modal window when the timer fired.
    bool seen = false;
    // Queued before the click, because the click returns only once the modal dialog has closed;
    // the timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        seen = QApplication::activeModalWidget() == OKRightDlg;
        act();
        // An ACT that only reads, as in layout(), leaves the dialog open, and the click below
        // would then wait forever.
        if (OKRightDlg->isVisible()) // make sure the test goes on
            OKRightDlg->done(-1);
    });
    QTest::mouseClick(Form1->Button8, Qt::LeftButton);
    return seen ? OKRightDlg->result() : -2;
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each row of closing_data().
    void init() { StartEditor(); }

    void layout() {
        QCOMPARE(OKRightDlg->windowTitle(), QStringLiteral("ПОМОЩЬ"));
        QCOMPARE(OKRightDlg->size(), QSize(389, 190));
        // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
        QCOMPARE(OKRightDlg->minimumSize(), OKRightDlg->maximumSize());
        QVERIFY(!(OKRightDlg->windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(OKRightDlg->OKBtn->geometry(), QRect(300, 8, 75, 25));
        QCOMPARE(OKRightDlg->CancelBtn->geometry(), QRect(300, 38, 75, 25));
        QCOMPARE(OKRightDlg->Memo1->geometry(), QRect(8, 8, 289, 169));
        QCOMPARE(OKRightDlg->OKBtn->text(), QStringLiteral("OK"));
        QCOMPARE(OKRightDlg->CancelBtn->text(), QStringLiteral("Cancel"));
        QVERIFY(OKRightDlg->OKBtn->isDefault());
        QVERIFY(!OKRightDlg->Memo1->isReadOnly());
        // Compared to the letter, so the spaces that end two of the lines count as well.
        QCOMPARE(OKRightDlg->Memo1->toPlainText(),
                 QStringLiteral("Содержание файла уровней:\n"
                                "название - 16 байт\n"
                                "кирпичи - 256 байт (16 строк)\n"
                                "бонусы - 64 байта\n"
                                "враги -64 байта\n"
                                "дополнительные параметры (физика) - 16 байт   \n"
                                "название следующего уровня - 16 байт....\n"
                                "если вы используете HEX редактор, то один \n"
                                "уровень занимает 26 quad word, или 26 строк"));
        // First shown as a fresh text: the caret at its start, nothing to undo.
        QTextCursor caret;
        // Both start as the opposite of what is expected, and a default cursor has position -1,
        // not 0, so the checks below fail if the lambda never ran.
        bool modified = true, undoable = true;
        RunHelp([&] {
            caret = OKRightDlg->Memo1->textCursor();
            modified = OKRightDlg->Memo1->document()->isModified();
            undoable = OKRightDlg->Memo1->document()->isUndoAvailable();
        });
        QCOMPARE(caret.position(), 0);
        QVERIFY(!caret.hasSelection());
        QVERIFY(!modified);
        QVERIFY(!undoable);
    }

    void closing_data() {
        QTest::addColumn<int>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("Enter") << 0 << int(QDialog::Accepted);
        QTest::newRow("Escape") << 1 << int(QDialog::Rejected);
        QTest::newRow("OK") << 2 << int(QDialog::Accepted);
        QTest::newRow("Cancel") << 3 << int(QDialog::Rejected);
        QTest::newRow("close box") << 4 << int(QDialog::Rejected);
    }
    void closing() {
        QFETCH(int, how);
        QFETCH(int, result);
        // Both keys are sent to the OK button: it presses itself on Return, but passes Escape on
        // to the dialog, which rejects.
        const int got = RunHelp([how] {
            switch (how) {
            case 0:
                QTest::keyClick(OKRightDlg->OKBtn, Qt::Key_Return);
                break;
            case 1:
                QTest::keyClick(OKRightDlg->OKBtn, Qt::Key_Escape);
                break;
            case 2:
                QTest::mouseClick(OKRightDlg->OKBtn, Qt::LeftButton);
                break;
            case 3:
                QTest::mouseClick(OKRightDlg->CancelBtn, Qt::LeftButton);
                break;
            default:
                // QDialog treats closing its window as a rejection, so this row expects the same
                // result as Cancel.
                OKRightDlg->close();
            }
        });
        QCOMPARE(got, result);
        QVERIFY(!OKRightDlg->isVisible());
        // Centred on the screen.
        QCOMPARE(OKRightDlg->frameGeometry().center(),
                 OKRightDlg->screen()->availableGeometry().center());
    }

    // Tab and Shift+Tab leave the text, as in every other field.
    void tabLeavesTheText() {
        QString text;
        QWidget* afterTab = nullptr;
        QWidget* afterBacktab = nullptr;
        // Focus is recorded while the dialog is up and compared after it has closed.
        RunHelp([&] {
            text = OKRightDlg->Memo1->toPlainText();
            OKRightDlg->Memo1->setFocus();
            QTest::keyClick(OKRightDlg->Memo1, Qt::Key_Tab);
            afterTab = OKRightDlg->focusWidget();
            // The Tab above moved the focus away, so Shift+Tab needs its own start from the text.
            OKRightDlg->Memo1->setFocus();
            QTest::keyClick(OKRightDlg->Memo1, Qt::Key_Backtab, Qt::ShiftModifier);
            afterBacktab = OKRightDlg->focusWidget();
            // A failure here returns from the lambda only, so RunHelp still closes the dialog.
            QCOMPARE(OKRightDlg->Memo1->toPlainText(), text);
        });
        // The tab order is a ring of text, OK, Cancel: forward from the text comes OK, backward
        // comes Cancel.
        QCOMPARE(afterTab, OKRightDlg->OKBtn);
        QCOMPARE(afterBacktab, OKRightDlg->CancelBtn);
    }

    // The first showing types and leaves by Escape, the second reads the text back, so even a
    // rejected dialog must keep what was typed.
    void keepsEdits() {
        RunHelp([] {
            OKRightDlg->Memo1->setFocus();
            // The caret of a fresh text is at its start, where the typed words would otherwise
            // land.
            OKRightDlg->Memo1->moveCursor(QTextCursor::End);
            QTest::keyClicks(OKRightDlg->Memo1, QStringLiteral(" note"));
            QTest::keyClick(OKRightDlg->Memo1, Qt::Key_Escape);
        });
        QString text;
        RunHelp([&] {
            text = OKRightDlg->Memo1->toPlainText();
            QTest::keyClick(OKRightDlg->OKBtn, Qt::Key_Return);
        });
        QVERIFY2(text.endsWith(QStringLiteral("26 строк note")), qPrintable(text));
    }
};

EDITOR_TEST_MAIN(TestHelp)
#include "tst_help.moc"
