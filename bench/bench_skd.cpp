// The level tool as a build runs it: `skd check` over 1,000 level files in one
// call against `cat` of the same files, its peak memory over 1,000 files
// against over one, `skd export` of a 100-level set against `xxd` of it, and
// `skd render` of the set's sheet and of one level against `skd export -o` of
// the set (both write a file through the safe writer). No display is needed
// or used.
#include "BenchSupport.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Sample {
    double micros = 0;
    long peakKilobytes = 0;
};

// Runs ARGS with standard output to /dev/null; the time to its end and its
// peak resident memory, from the kernel's account of the child.
Sample RunChild(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    Sample s;
    s.micros = timer.nsecsElapsed() / 1000.0;
    s.peakKilobytes = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        std::fprintf(stderr, "%s failed\n", args[0].c_str());
        std::exit(1);
    }
    return s;
}

template <class T> T Median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A clean level that differs from file to file.
QByteArray Level(int i) {
    QByteArray r(416, '\0');
    r.replace(0, 8, QByteArray("lvl") + QByteArray::number(i).rightJustified(5, '0'));
    for (int c = 0; c < 256; ++c)
        r[16 + c] = char((c * 7 + i) % 7);
    for (int c = 0; c < 64; ++c) {
        r[272 + c] = char((c + i) % 2);
        r[336 + c] = char((c * 3 + i) % 4);
    }
    r[400] = char(i);
    return r;
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

} // namespace

int main() {
    // What a build server has: no display of any kind.
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("QT_QPA_PLATFORM");
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const std::string skd = SKD_PATH;
    std::vector<std::string> files;
    QByteArray set;
    for (int i = 0; i < 1000; ++i) {
        const QString name = dir.filePath(QStringLiteral("level%1.skd").arg(i, 4, 10, QChar(u'0')));
        Write(name, Level(i));
        files.push_back(name.toStdString());
        if (i < 100)
            set += Level(i);
    }
    const std::string setFile = dir.filePath(QStringLiteral("set.skd")).toStdString();
    Write(QString::fromStdString(setFile), set);

    std::vector<std::string> check = {skd, "check"}, cat = {"cat"};
    check.insert(check.end(), files.begin(), files.end());
    cat.insert(cat.end(), files.begin(), files.end());
    const std::vector<std::string> checkOne = {skd, "check", files.front()};
    const std::vector<std::string> exportSet = {skd, "export", setFile};
    const std::vector<std::string> xxd = {"xxd", setFile};
    const std::string out = dir.filePath(QStringLiteral("out")).toStdString();
    const std::vector<std::string> exportFile = {skd, "export", setFile, "-o", out + ".json"};
    const std::vector<std::string> renderSheet = {skd, "render", setFile, "-o", out + ".png"};
    const std::vector<std::string> renderLevel = {skd, "render", setFile,       "--level",
                                                  "0", "-o",     out + "-0.png"};

    // Warm the file cache and the loader.
    RunChild(check);
    RunChild(cat);
    RunChild(xxd);
    RunChild(renderSheet);
    std::vector<double> checkTime, catTime, exportTime, xxdTime;
    std::vector<double> exportFileTime, sheetTime, levelTime;
    std::vector<long> checkPeak, checkOnePeak;
    for (int i = 0; i < 21; ++i) {
        const Sample c = RunChild(check);
        checkTime.push_back(c.micros);
        checkPeak.push_back(c.peakKilobytes);
        catTime.push_back(RunChild(cat).micros);
        checkOnePeak.push_back(RunChild(checkOne).peakKilobytes);
        exportTime.push_back(RunChild(exportSet).micros);
        xxdTime.push_back(RunChild(xxd).micros);
        exportFileTime.push_back(RunChild(exportFile).micros);
        sheetTime.push_back(RunChild(renderSheet).micros);
        levelTime.push_back(RunChild(renderLevel).micros);
    }
    const double ct = Median(checkTime), kt = Median(catTime);
    const long cp = Median(checkPeak), op = Median(checkOnePeak);
    const double et = Median(exportTime), xt = Median(xxdTime);
    std::printf("skd check of 1000 files: %.2f ms, cat of them %.2f ms, ratio %.2fx %s\n",
                ct / 1000, kt / 1000, ct / kt, Goal(ct / kt, 2).c_str());
    std::printf("skd check peak memory: 1000 files %ld KiB, one file %ld KiB, ratio %.3fx %s\n", cp,
                op, double(cp) / double(op), Goal(double(cp) / double(op), 1.2).c_str());
    std::printf("skd export of 100 levels: %.2f ms, xxd of the file %.2f ms, ratio %.2fx\n",
                et / 1000, xt / 1000, et / xt);
    const double ft = Median(exportFileTime), st = Median(sheetTime), lt = Median(levelTime);
    std::printf("skd render of the 100-level sheet: %.2f ms, skd export -o of the set %.2f ms, "
                "ratio %.2fx\n",
                st / 1000, ft / 1000, st / ft);
    std::printf("skd render of one level: %.2f ms, skd export -o of the set %.2f ms, ratio "
                "%.2fx\n",
                lt / 1000, ft / 1000, lt / ft);
    std::printf("skd render of one level against the sheet: ratio %.2fx %s\n", lt / st,
                Goal(lt / st, 1).c_str());
    return GoalsStatus();
}
