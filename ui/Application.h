#pragma once

#include <QApplication>
#include <exception>
#include <memory>

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    // The start-up, in this order: the store's built-in data; the application
    // object, made from ARGC and ARGV into APPLICATION when it holds none
    // yet (the caller keeps it to the end of main, as Qt wants); new windows
    // in start-up order, after deleting any earlier ones (the overview's
    // too, made on first use); the main window shown. A later call with the
    // same APPLICATION is a fresh run in the same process, as tests make.
    static void Start(std::unique_ptr<Application>& application, int& argc, char** argv);

    // The error box: the failure's message, a stop icon and OK. Modal; the
    // program goes on afterwards.
    static void ShowException(const QString& message);
    static void ShowException(const std::exception& error);

    // A question with one button that goes on (ACCEPT) and "Отмена", which is
    // the default and Escape. True when the user chose to go on.
    static bool Ask(QWidget* parent, const QString& question, const QString& accept);

    // Last net only: handlers are guarded where they are connected, since
    // exceptions must not unwind through Qt's own frames.
    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs a command handler and shows whatever it throws in the error box.
template <class F> void Guard(F&& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        Application::ShowException(error);
    } catch (...) {
        Application::ShowException(QString());
    }
}

// A guarded slot for a handler method, for connect().
template <class T> auto Handler(T* object, void (T::*method)()) {
    return [object, method] { Guard([&] { (object->*method)(); }); };
}
