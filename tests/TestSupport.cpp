#include "TestSupport.h"

#include "Unit1.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {
int* programArgc = nullptr;
char** programArgv = nullptr;
} // namespace

void StartTestProgram(int& argc, char** argv) {
    programArgc = &argc;
    programArgv = argv;
    Application::Start(argc, argv);
}

void StartEditor() {
    Application::Start(*programArgc, programArgv);
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

QString ErrorBoxText(const std::function<void()>& action) {
    QString text;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        text = box->text();
        if (box->icon() != QMessageBox::Critical)
            text.prepend(QStringLiteral("(not an error box) "));
        if (box->textFormat() != Qt::PlainText)
            text.prepend(QStringLiteral("(not plain text) "));
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    });
    watcher.start();
    action();
    watcher.stop();
    return text;
}

QString AnswerQuestion(const std::function<void()>& action, const QString& button) {
    QString text;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        text = box->text();
        if (box->icon() != QMessageBox::Question || box->textFormat() != Qt::PlainText)
            text.prepend(QStringLiteral("(not a plain question) "));
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == button) {
                b->click();
                return;
            }
        }
        text.prepend(QStringLiteral("(no button %1) ").arg(button));
        box->reject();
    });
    watcher.start();
    action();
    watcher.stop();
    return text;
}

void ChooseFile(const std::function<void()>& action, const QString& path) {
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    watcher.start();
    action();
    watcher.stop();
}

void TypeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // keyClicks knows ASCII only; other letters come as key events with text,
    // as a keyboard layout sends them.
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClick(edit, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

void Click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}
