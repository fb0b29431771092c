// The start-up bench's baseline: the least a Qt Widgets program does to show
// a window of the main window's size with one line of text in it.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Редактор уровней"));
    label.resize(688, 484);
    label.show();
    return QApplication::exec();
}
