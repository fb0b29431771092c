// Time from process start to the main window shown, and resident memory then,
// for the editor and for a bare window built the same way.
#include "Application.h"
#include "BenchSupport.h"
#include "Unit1.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QWidget>
#include <QWindow>
#include <cstring>

namespace {

long ResidentKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

void WaitShown(QWidget* window) {
    while (!window->windowHandle() || !window->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
}

enum class Mode { Editor, Bare, Label };

int Child(int argc, char** argv, Mode mode) {
    if (mode == Mode::Editor) {
        std::unique_ptr<Application> application;
        Application::Start(application, argc, argv);
        WaitShown(Form1);
        std::printf("shown %ld\n", ResidentKilobytes());
    } else {
        QApplication app(argc, argv);
        QWidget bare;
        bare.resize(688, 484);
        // One line of text: what the font system costs any window that shows some.
        QLabel label(QStringLiteral("Редактор уровней"), &bare);
        label.setVisible(mode == Mode::Label);
        bare.show();
        WaitShown(&bare);
        std::printf("shown %ld\n", ResidentKilobytes());
    }
    std::fflush(stdout);
    return 0;
}

struct Sample {
    double micros;
    long kilobytes;
};

Sample Run(const QString& self, const char* mode) {
    QProcess child;
    QElapsedTimer timer;
    timer.start();
    child.start(self, {QString::fromLatin1(mode)});
    child.waitForReadyRead(30000);
    const double micros = timer.nsecsElapsed() / 1000.0;
    const QByteArray line = child.readAll();
    child.waitForFinished(30000);
    return {micros, line.mid(6).trimmed().toLong()};
}

template <class T> T Median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--editor") == 0)
        return Child(argc, argv, Mode::Editor);
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0)
        return Child(argc, argv, Mode::Bare);
    if (argc > 1 && std::strcmp(argv[1], "--label") == 0)
        return Child(argc, argv, Mode::Label);

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> editorTime, bareTime, labelTime;
    std::vector<long> editorMemory, bareMemory, labelMemory;
    Run(self, "--bare"); // warm the file cache
    for (int i = 0; i < 15; ++i) {
        const Sample b = Run(self, "--bare");
        const Sample e = Run(self, "--editor");
        const Sample l = Run(self, "--label");
        labelTime.push_back(l.micros);
        labelMemory.push_back(l.kilobytes);
        bareTime.push_back(b.micros);
        bareMemory.push_back(b.kilobytes);
        editorTime.push_back(e.micros);
        editorMemory.push_back(e.kilobytes);
    }
    const double et = Median(editorTime), bt = Median(bareTime);
    const long em = Median(editorMemory), bm = Median(bareMemory);
    const double lt = Median(labelTime);
    const long lm = Median(labelMemory);
    std::printf("start to window shown: editor %.1f ms, bare window %.1f ms, ratio %.2fx\n",
                et / 1000, bt / 1000, et / bt);
    std::printf("resident memory then:  editor %ld KiB, bare window %ld KiB, ratio %.2fx\n", em, bm,
                double(em) / double(bm));
    std::printf("bare window with one label: %.1f ms (editor %.2fx), %ld KiB (editor %.2fx)\n",
                lt / 1000, et / lt, lm, double(em) / double(lm));
    return 0;
}
