#pragma once

#include "shared/ErrorBox.h"
#include "startup/FontWarmUp.h"

#include <QApplication>
#include <exception>
#include <memory>

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    // When the windows the start-up does not show are made: at once, or
    // once the main window has painted its first frame (and before any
    // input reaches a window), so that the user sees it sooner.
    enum class HiddenWindows { AtOnce, AfterFirstFrame };

    // The start-up, in this order: the store's built-in data; the application
    // object, made from ARGC and ARGV into APPLICATION when it holds none
    // yet (the caller keeps it to the end of main, as Qt wants); new windows
    // in start-up order, after deleting any earlier ones (the overview's
    // too, made on first use), the main window shown before the hidden ones
    // are made when WHEN says so. A later call with the same APPLICATION is
    // a fresh run in the same process, as tests make.
    static void Start(std::unique_ptr<Application>& application, int& argc, char** argv,
                      HiddenWindows when = HiddenWindows::AtOnce);

    // The event loop's error box (ErrorBox.h).
    static void ShowException(const QString& message) { ShowErrorBox(message); }
    static void ShowException(const std::exception& error) { ShowErrorBox(error); }

    // Last net only: handlers are guarded where they are connected, since
    // exceptions must not unwind through Qt's own frames.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    // From the application's construction to its end; the first window that
    // needs the fonts waits in Qt for the load, should it still run.
    FontWarmUp fonts_;
    static bool MakeHiddenWindowsOrEnd();
    static bool hiddenFailed_;
};
