#pragma once

#include <QApplication>
#include <exception>

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    // The start-up, in this order: the store's built-in data; the application
    // object, made from ARGC and ARGV on the first call and kept from then
    // on; new windows in start-up order, after deleting any earlier ones
    // (the overview's too, made on first use); the main window shown. A
    // later call is a fresh run in the same process, as the tests make.
    static Application& Start(int& argc, char** argv);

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
