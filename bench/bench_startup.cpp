// Start-up as the X server sees it, for the built editor against a program
// that shows one QLabel, started in turns: from the process start to its
// window's map, and to its first frame, the moment every pixel of the window
// has been drawn once (XDamage reports each drawing the server does; a Qt
// window has no background of its own, so mapping it draws nothing and the
// first drawing is the program's own painted buffer). Peak resident memory is
// read then. Further arguments are more editors to run in the same turns, an
// older build for instance. Needs an X server ($DISPLAY).
#include "BenchSupport.h"
#include "startup/Application.h"
#include "windows/Unit1.h"
#include "windows/Unit4.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// Last: Xlib's macros would break Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

extern char** environ;

namespace {

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

long StatusKilobytes(const QString& path, const char* field) {
    QFile status(path);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(std::strlen(field))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

long PeakKilobytes(pid_t pid) {
    return StatusKilobytes(QStringLiteral("/proc/%1/status").arg(pid), "VmHWM:");
}

// The editor's own start-up with the overview opened at once: what the
// editor holds once all its windows have been seen.
int OverviewChild(int argc, char** argv) {
    std::unique_ptr<Application> application;
    Application::Start(application, argc, argv);
    auto waitExposed = [](QWidget* window) {
        while (!window->windowHandle() || !window->windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::processEvents();
    };
    waitExposed(Form1);
    const long atStart = StatusKilobytes(QStringLiteral("/proc/self/status"), "VmHWM:");
    Form1->ShowLevelsClick();
    waitExposed(Form4);
    std::printf("%ld %ld\n", atStart,
                StatusKilobytes(QStringLiteral("/proc/self/status"), "VmHWM:"));
    std::fflush(stdout);
    return 0;
}

struct Sample {
    double mapMs = 0;
    double frameMs = 0;
    long peakKilobytes = 0;
};

class Observer {
public:
    Observer() {
        display_ = XOpenDisplay(nullptr);
        if (!display_) {
            std::fprintf(stderr, "no X server: set DISPLAY\n");
            std::exit(1);
        }
        int error = 0;
        if (!XDamageQueryExtension(display_, &damageEvent_, &error)) {
            std::fprintf(stderr, "the X server has no DAMAGE extension\n");
            std::exit(1);
        }
        const Window root = DefaultRootWindow(display_);
        XSelectInput(display_, root, SubstructureNotifyMask);
        // Drawing into any window on the screen is drawing into the root's area.
        damage_ = XDamageCreate(display_, root, XDamageReportRawRectangles);
        XSync(display_, False);
    }
    ~Observer() {
        XDamageDestroy(display_, damage_);
        XCloseDisplay(display_);
    }

    Sample Run(const std::string& program) {
        Drain();
        Sample sample;
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        const double start = NowMs();
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv, environ) != 0) {
            std::fprintf(stderr, "cannot start %s\n", program.c_str());
            std::exit(1);
        }
        posix_spawn_file_actions_destroy(&quiet);

        Window shown = 0;
        XRectangle area{};
        Region painted = XCreateRegion();
        while (sample.frameMs == 0) {
            XEvent event;
            if (!Next(&event, start + 30000)) {
                std::fprintf(stderr, "%s showed no painted window in 30 s\n", program.c_str());
                std::exit(1);
            }
            if (event.type == MapNotify && !shown) {
                sample.mapMs = NowMs() - start;
                shown = event.xmap.window;
                XWindowAttributes attributes;
                XGetWindowAttributes(display_, shown, &attributes);
                area = {short(attributes.x), short(attributes.y),
                        static_cast<unsigned short>(attributes.width),
                        static_cast<unsigned short>(attributes.height)};
            } else if (event.type == damageEvent_ + XDamageNotify && shown) {
                auto* drawn = reinterpret_cast<XDamageNotifyEvent*>(&event);
                XUnionRectWithRegion(&drawn->area, painted, painted);
                if (XRectInRegion(painted, area.x, area.y, area.width, area.height) == RectangleIn)
                    sample.frameMs = NowMs() - start;
            }
        }
        XDestroyRegion(painted);
        sample.peakKilobytes = PeakKilobytes(pid);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return sample;
    }

private:
    bool Next(XEvent* event, double deadline) {
        while (!XPending(display_)) {
            const double left = deadline - NowMs();
            if (left <= 0)
                return false;
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, int(left) + 1);
        }
        XNextEvent(display_, event);
        return true;
    }

    // What the last program left behind: its unmap and destroy events.
    void Drain() {
        XSync(display_, False);
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }

    Display* display_ = nullptr;
    Damage damage_ = 0;
    int damageEvent_ = 0;
};

template <class T> T Median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Program {
    std::string path;
    std::string name;
    std::vector<double> map, frame;
    std::vector<long> peak;
};

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--overview") == 0)
        return OverviewChild(argc, argv);

    QCoreApplication app(argc, argv);
    int rounds = 41;
    std::vector<Program> programs{{LABEL_PATH, "one QLabel", {}, {}, {}},
                                  {EDITOR_PATH, "editor", {}, {}, {}}};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else
            programs.push_back({argv[i], argv[i], {}, {}, {}});
    }
    // Every child draws on the real X server, whatever the benches run on.
    qputenv("QT_QPA_PLATFORM", "xcb");

    Observer observer;
    observer.Run(programs[0].path); // warm the file cache
    for (int round = 0; round < rounds; ++round) {
        // Each round in the other order, so neither is always first.
        for (std::size_t k = 0; k < programs.size(); ++k) {
            Program& p = programs[round % 2 ? programs.size() - 1 - k : k];
            const Sample s = observer.Run(p.path);
            p.map.push_back(s.mapMs);
            p.frame.push_back(s.frameMs);
            p.peak.push_back(s.peakKilobytes);
        }
    }

    std::vector<long> overviewStart, overviewOpen;
    for (int round = 0; round < std::min(rounds, 11); ++round) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--overview")});
        child.waitForFinished(30000);
        const QList<QByteArray> numbers = child.readAllStandardOutput().trimmed().split(' ');
        if (numbers.size() == 2) {
            overviewStart.push_back(numbers[0].toLong());
            overviewOpen.push_back(numbers[1].toLong());
        }
    }

    const Program& base = programs[0];
    const double baseMap = Median(base.map), baseFrame = Median(base.frame);
    const long basePeak = Median(base.peak);
    std::printf("start-up under X, %d rounds, medians; ratios against one QLabel\n", rounds);
    std::printf("%-24s %10s %8s %13s %8s %11s %8s\n", "", "map (ms)", "ratio", "1st frame (ms)",
                "ratio", "peak (KiB)", "ratio");
    for (const Program& p : programs) {
        const double map = Median(p.map), frame = Median(p.frame);
        const long peak = Median(p.peak);
        std::printf("%-24s %10.1f %7.2fx %13.1f %8.2fx %11ld %7.2fx\n", p.name.c_str(), map,
                    map / baseMap, frame, frame / baseFrame, peak, double(peak) / basePeak);
    }
    if (!overviewOpen.empty()) {
        const long start = Median(overviewStart), open = Median(overviewOpen);
        std::printf("editor started by this bench: peak %ld KiB (%.2fx one QLabel), "
                    "with the overview open %ld KiB (%.2fx)\n",
                    start, double(start) / basePeak, open, double(open) / basePeak);
    }
    // The goals are the built editor's, the first program after the label.
    const Program& editor = programs[1];
    const double frame = Median(editor.frame) / baseFrame;
    const double peak = double(Median(editor.peak)) / basePeak;
    std::printf("editor's first frame %.2fx one QLabel's %s\n", frame, Goal(frame, 1.1).c_str());
    std::printf("editor's peak memory %.3fx one QLabel's %s\n", peak, Goal(peak, 1.15).c_str());
    return GoalsStatus();
}
