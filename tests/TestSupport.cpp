/*
 * Drives the editor's windows from a test as a user would, with keys, clicks and pastes, and reads
 * the results back from the widgets. StartTestProgram must run first: it keeps the pointers that
 * StartEditor and StartEditorAsProgram use for later starts. A modal window blocks the action that
 * opens it, so the helpers that answer one share WhileModal, whose timer still fires inside the
 * window's own event loop and hands the window to a callback. What the callback gathers is
 * returned once the action ends.
 */
#include "TestSupport.h"

#include "CellLayout.h"
#include "LevelStore.h"
#include "view/ViewZoom.h"
#include "windows/OpenDialog.h"
#include "windows/Unit1.h"
#include "windows/Unit3.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <cstdlib>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {
// Borrowed from the test program's main, whose variables outlive the tests. Null until
// StartTestProgram runs, so no other start may come before it.
std::unique_ptr<Application>* programApplication = nullptr;
int* programArgc = nullptr;
char** programArgv = nullptr;
} // namespace

// The offscreen platform reads its screens from the JSON file named after "configfile=". It does
// so only when the application is made, after this has returned, hence the static folder.
void UseOffscreenScreen(const QSize& size) {
    static QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    // No test runs yet that could record a failure, so the program ends with code 2.
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) ||
        file.write(QStringLiteral("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, "
                                  "\"width\": %1, \"height\": %2, \"logicalDpi\": 96}]}")
                       .arg(size.width())
                       .arg(size.height())
                       .toUtf8()) < 0)
        std::exit(2);
    // Flushes the buffered text, so that the platform finds the whole file when it opens it by
    // name.
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
}

void StartTestProgram(std::unique_ptr<Application>& application, int& argc, char** argv) {
    programApplication = &application;
    programArgc = &argc;
    programArgv = argv;
    Application::Start(application, argc, argv);
}

void StartEditor() {
    Application::Start(*programApplication, *programArgc, programArgv);
    Form1->activateWindow();
    // Keyboard focus needs an active window; keys sent to the focus widget would otherwise have no
    // target.
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

// Doesn't wait for activation as StartEditor does: waiting would run the event loop, and with it
// the first frame.
void StartEditorAsProgram() {
    Application::Start(*programApplication, *programArgc, programArgv,
                       Application::HiddenWindows::AfterFirstFrame);
}

namespace {

// Runs ACTION while every few milliseconds HANDLE sees the modal window of
// type T that is up, if any: modal boxes and dialogs wait for a user.
template <class T>
void WhileModal(const std::function<void()>& action, const std::function<void(T*)>& handle) {
    // HANDLE runs again at each tick while the window is up, so it must close the window or bear
    // being repeated. ACTION returns only when its modal window has closed. If none comes up,
    // HANDLE is never called.
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        // The cast gives null both for no window and for one of another type. Derived types match
        // too: a watch for QDialog also sees message boxes.
        if (auto* modal = qobject_cast<T*>(QApplication::activeModalWidget()))
            handle(modal);
    });
    watcher.start();
    action();
    watcher.stop();
}

} // namespace

namespace {

// A box's text as it reads: without the invisible break opportunities the
// box puts into long runs.
QString ReadText(const QMessageBox* box) {
    return box->text().remove(QChar(0x200b));
}

// Runs ACTION and closes the box it raises with OK, once LOOK has seen it;
// its text, marked when the box has another icon than ICON or would read its
// text as markup.
QString ClosedBoxText(const std::function<void()>& action, QMessageBox::Icon icon,
                      const QString& otherIcon,
                      const std::function<void(const QMessageBox*)>& look = {}) {
    // Stays null unless a box comes up. When ACTION raises several in turn, each is closed and the
    // last one's text is kept.
    QString text;
    WhileModal<QMessageBox>(action, [&](QMessageBox* box) {
        // Has to come before the click, while the box is still laid out on the screen.
        if (look)
            look(box);
        text = ReadText(box);
        // The marks make a comparison with the expected text fail and say why. Both can apply, the
        // one for markup then standing first.
        if (box->icon() != icon)
            text.prepend(otherIcon);
        if (box->textFormat() != Qt::PlainText)
            text.prepend(QStringLiteral("(not plain text) "));
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    });
    return text;
}

} // namespace

QString ErrorBoxText(const std::function<void()>& action) {
    return ClosedBoxText(action, QMessageBox::Critical, QStringLiteral("(not an error box) "));
}

ShownBox ShownErrorBox(const std::function<void()>& action) {
    ShownBox shown;
    shown.text = ClosedBoxText(
        action, QMessageBox::Critical, QStringLiteral("(not an error box) "),
        [&](const QMessageBox* box) {
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            // Stays false when no box came up or its label isn't found. The label's minimum width
            // covers its longest unbreakable piece; the height needed at its present width shows
            // whether lines are cut off.
            shown.fits =
                label &&
                box->frameGeometry().width() <= box->screen()->availableGeometry().width() &&
                label->minimumSizeHint().width() <= label->width() &&
                label->heightForWidth(label->width()) <= label->height();
        });
    return shown;
}

QString NoteBoxText(const std::function<void()>& action) {
    return ClosedBoxText(action, QMessageBox::Information, QStringLiteral("(not a note) "));
}

QString AnswerQuestion(const std::function<void()>& action, const QString& button) {
    QString text;
    WhileModal<QMessageBox>(action, [&](QMessageBox* box) {
        text = ReadText(box);
        if (box->icon() != QMessageBox::Question || box->textFormat() != Qt::PlainText)
            text.prepend(QStringLiteral("(not a plain question) "));
        for (QAbstractButton* b : box->buttons()) {
            // The text must match exactly, mnemonic mark included: "Yes" doesn't find a button
            // whose text is "&Yes".
            if (b->text() == button) {
                b->click();
                return;
            }
        }
        // Rejecting the box lets ACTION return, so a wrong button name shows in the result instead
        // of hanging the test.
        text.prepend(QStringLiteral("(no button %1) ").arg(button));
        box->reject();
    });
    return text;
}

QStringList ModalWindowTexts(const std::function<void()>& action) {
    QStringList texts;
    WhileModal<QDialog>(action, [&](QDialog* dialog) {
        texts.append(dialog->windowTitle());
        for (QWidget* child : dialog->findChildren<QWidget*>()) {
            if (!child->isVisible())
                continue;
            if (auto* button = qobject_cast<QPushButton*>(child))
                texts.append(button->text());
            else if (auto* label = qobject_cast<QLabel*>(child))
                texts.append(label->text());
        }
        dialog->reject();
    });
    return texts;
}

void AnswerDialog(const std::function<void()>& action,
                  const std::function<void(QDialog*)>& answer) {
    QDialog* answered = nullptr;
    WhileModal<QDialog>(action, [&](QDialog* dialog) {
        // Message boxes and file dialogs stay open for another helper's watcher, such as
        // ErrorBoxText or ChooseFile wrapped around this call. The pointer keeps later ticks from
        // answering the same dialog again.
        if (dialog == answered || qobject_cast<QMessageBox*>(dialog) ||
            qobject_cast<QFileDialog*>(dialog) || qobject_cast<OpenFileDialog*>(dialog))
            return;
        answered = dialog;
        answer(dialog);
    });
}

void ChooseFile(const std::function<void()>& action, const QString& path) {
    WhileModal<QDialog>(action, [&](QDialog* modal) {
        if (auto* dialog = qobject_cast<OpenFileDialog*>(modal)) {
            // As a user does: the path typed into the name line, and Return.
            if (path.isEmpty()) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            TypeInto(name, path);
            QTest::keyClick(name, Qt::Key_Return);
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return;
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        // QFileDialog's accept is protected, but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
}

// LOOK gets the same dialog again at each tick, so one that works in steps has to keep its own
// state.
void WhileFileDialog(const std::function<void()>& action,
                     const std::function<void(QDialog*)>& look) {
    WhileModal<QDialog>(action, look);
}

ScreenReader::ScreenReader(QAccessible::UpdateHandler handler)
    : previous_(QAccessible::installUpdateHandler(handler)) {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
}

// Switches accessibility off rather than back to its earlier state, so only one reader may live at
// a time.
ScreenReader::~ScreenReader() {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    QAccessible::installUpdateHandler(previous_);
}

// Each letter meets the field's limits by itself, so a refused one leaves those before it in
// place. The result isn't compared with TEXT here; that is left to the caller.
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

void PasteInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    if (!text.isEmpty()) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
    // Unlike TypeInto, requires that the field took the whole text unchanged.
    QCOMPARE(edit->text(), text);
}

namespace {

// Counts the delete character, 127, as outside ASCII, so TypeIntoCell pastes it.
bool IsAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 126)
            return false;
    return true;
}

} // namespace

void TypeIntoCell(int column, int row, const QString& text) {
    QTableWidget* grid = Form1->StringGrid1;
    grid->setFocus();
    // Qt takes the row first, this helper the column.
    grid->setCurrentCell(row, column);
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor && editor->isVisible());
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    // A paste is cut at the field's maximum length, so that is raised first where TEXT is longer.
    if (text.size() > 200 || !IsAscii(text)) {
        // Pasted, as nobody types that much.
        editor->setMaxLength(qMax(editor->maxLength(), int(text.size())));
        QApplication::clipboard()->setText(text);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    } else if (!text.isEmpty()) {
        QTest::keyClicks(editor, text);
    }
    QCOMPARE(editor->text(), text);
    QTest::keyClick(editor, Qt::Key_Return);
    // Return commits the editor's text through a queued call, so the cell is polled until it
    // changes.
    QTRY_COMPARE(grid->item(row, column)->text(), text);
}

void Click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

void EnterLevelNumber(int level) {
    TypeInto(Form1->Edit1, QString::number(level));
    Click(Form1->Button4);
    // Fails the test for a number the editor refuses, so this serves only 0 to 99.
    QCOMPARE(CurrentLevel, level);
}

void OpenView() {
    Click(Form1->Button9);
    QVERIFY(QTest::qWaitForWindowActive(Form3));
}

QPushButton* ShowButton(int layer) {
    switch (layer) {
    case BricksLayer:
        return Form3->Button1;
    case BonusesLayer:
        return Form3->Button3;
    case EnemiesLayer:
        return Form3->Button5;
    default:
        return nullptr;
    }
}

QRect ViewArea() {
    const CellLayout* bricks = LayoutOf(BricksLayer);
    return QRect(0, 0, bricks->AreaWidth(), bricks->AreaHeight());
}

QImage ViewPixels() {
    Form3->clearFocus();
    // One fixed pixel format lets pictures be compared whatever format the grab gave.
    return Form3->grab(ViewArea()).toImage().convertToFormat(QImage::Format_RGB32);
}

void Hover(QPoint at) {
    const QPointF point(at);
    QMouseEvent move(QEvent::MouseMove, point, Form3->mapToGlobal(point), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Form3, &move);
}

void ZoomTo(int percent) {
    const auto key = [](QKeyCombination combination) {
        QTest::keyClick(QApplication::focusWidget(), combination.key(),
                        combination.keyboardModifiers());
    };
    const auto shown = [] { return Form3->Zoom()->Scale().Percent(); };
    key(Qt::CTRL | Qt::Key_0);
    // Steps up until PERCENT is reached or passed, then back down. If the steps were 100, 125 and
    // 150, asking for 130 would go to 150, return to 125 and fail the comparison. PERCENT must lie
    // within the zoom's range, or a loop would not end.
    while (shown() < percent)
        key(Qt::CTRL | Qt::Key_Equal);
    while (shown() > percent)
        key(Qt::CTRL | Qt::Key_Minus);
    QCOMPARE(shown(), percent);
}

QImage SheetPicture(int layer, int code) {
    const CellLayout* layout = LayoutOf(layer);
    // The sheet holds its pictures side by side in one row: at a width of 16, code 3 covers x 48
    // to 63.
    return QImage(QString::fromLatin1(layout->sheet))
        .copy(code * layout->pictureWidth, 0, layout->pictureWidth, layout->pictureHeight);
}
