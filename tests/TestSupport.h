#pragma once

#include "StoreSupport.h"
#include "TestFiles.h"
#include "startup/Application.h"

#include <QAccessible>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>

// The editor's own start-up for a test program's main, which keeps
// APPLICATION; the later starts reuse it.
void StartTestProgram(std::unique_ptr<Application>& application, int& argc, char** argv);

// A fresh run of the editor: its start-up again, the main window active.
void StartEditor();

// The start-up as the editor's own program makes it: the main window shown,
// the hidden windows left to its first frame; no event handled yet.
void StartEditorAsProgram();

// Runs ACTION and closes the error box it raises with its OK button.
// Returns the box's text, or a null string when no box came up; marked when
// the box is no error box or would read its text as markup.
QString ErrorBoxText(const std::function<void()>& action);

// What ErrorBoxText reads, and whether the box lay within the screen with
// every line of its text whole.
struct ShownBox {
    QString text;
    bool fits = false;
};
ShownBox ShownErrorBox(const std::function<void()>& action);

// Runs ACTION and closes the note it shows (an information box) with OK.
// Returns the note's text, or a null string; marked like ErrorBoxText's.
QString NoteBoxText(const std::function<void()>& action);

// Runs ACTION and answers the question box it raises with the button whose
// text is BUTTON. Returns the box's text, or a null string when none came up.
QString AnswerQuestion(const std::function<void()>& action, const QString& button);

// Runs ACTION and closes the modal window it raises, as Escape does. Returns
// the window's title, then the texts of its push buttons and labels in
// creation order; an empty list when none came up.
QStringList ModalWindowTexts(const std::function<void()>& action);

// Runs ACTION and gives the first dialog of our own it opens (no message box,
// no file dialog) to ANSWER, once; ANSWER must close it.
class QDialog;
void AnswerDialog(const std::function<void()>& action, const std::function<void(QDialog*)>& answer);

// Runs ACTION and picks PATH in the file dialog it opens; an empty PATH cancels.
void ChooseFile(const std::function<void()>& action, const QString& path);

// Runs ACTION while every few milliseconds LOOK sees the modal dialog that is
// up, if any, until one of them closes it.
void WhileFileDialog(const std::function<void()>& action,
                     const std::function<void(QDialog*)>& look);

// Sets a line edit's text the way a user does: select all, type.
class QLineEdit;
void TypeInto(QLineEdit* edit, const QString& text);

// Sets it by pasting, the way control characters come into a field.
void PasteInto(QLineEdit* edit, const QString& text);

// Edits grid column COLUMN, row ROW in place, the way a user does: F2, type
// (or paste a long or non-ASCII text), Return.
void TypeIntoCell(int column, int row, const QString& text);

// A left click on the button, as the user makes it.
class QPushButton;
void Click(QPushButton* button);

// The level number typed into the main window's field and entered.
void EnterLevelNumber(int level);

// The picture view opened with its button, shown and active.
void OpenView();

QPushButton* ShowButton(int layer);

// Where the view draws: the bricks' area, the largest of the layers.
QRect ViewArea();

// What the view shows there. The keyboard cursor's frame is left out: it
// shows only while the view has the focus, which this takes away.
QImage ViewPixels();

// The pointer moved to AT (the view's pixels) with no button held, as the
// view gets it.
void Hover(QPoint at);

// The view at PERCENT by its keys, from 100 %.
void ZoomTo(int percent);

QImage SheetPicture(int layer, int code);

// The offscreen platform with one screen of SIZE, before the application
// is made; the screen's file lasts until the program ends.
void UseOffscreenScreen(const QSize& size);

// A screen reader takes the editor's accessibility events, through HANDLER,
// while this lives. Qt passes them on only while the platform's
// accessibility is active, which only its private interface can switch on
// here.
class ScreenReader {
public:
    explicit ScreenReader(QAccessible::UpdateHandler handler);
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

private:
    QAccessible::UpdateHandler previous_;
};

// Offscreen platform, the editor's start-up, then the test object.
#define EDITOR_TEST_MAIN(TestObject)                                                               \
    int main(int argc, char** argv) {                                                              \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                                   \
        std::unique_ptr<Application> application;                                                  \
        StartTestProgram(application, argc, argv);                                                 \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

// The same on one offscreen screen of WIDTH x HEIGHT.
#define EDITOR_TEST_MAIN_ON_SCREEN(TestObject, width, height)                                      \
    int main(int argc, char** argv) {                                                              \
        UseOffscreenScreen(QSize(width, height));                                                  \
        std::unique_ptr<Application> application;                                                  \
        StartTestProgram(application, argc, argv);                                                 \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
