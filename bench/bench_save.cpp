// One save with its data and directory syncs, against the save as it was
// before them: a QSaveFile written unbuffered and committed (its commit
// syncs the data too, but goes on when that fails). Both write the
// same 416-byte record into the same folder, taking turns, so that they
// meet the same disk. The folder lies beside the build, not in memory.
#include "BenchSupport.h"
#include "LevelFile.h"
#include "SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <sys/vfs.h>

namespace {

void SaveAsBefore(const QString& fileName, const QByteArray& data) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(data) != data.size() || !file.commit()) {
        std::fprintf(stderr, "QSaveFile failed: %s\n", qPrintable(file.errorString()));
        std::exit(1);
    }
}

template <class F> double Microseconds(F&& once) {
    QElapsedTimer timer;
    timer.start();
    once();
    return timer.nsecsElapsed() / 1000.0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    PrepareLevelData();
    const QByteArray record = LevelRecordBytes(0, 1);
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("bench_save-XXXXXX")));
    if (!dir.isValid())
        return 1;
    struct statfs fs {};
    statfs(QFile::encodeName(dir.path()).constData(), &fs);
    const bool inMemory = fs.f_type == 0x01021994; // tmpfs
    std::printf("folder %s%s\n", qPrintable(dir.path()),
                inMemory ? " (in memory: syncs cost nothing here)" : "");

    const QString before = dir.filePath(QStringLiteral("before.skd"));
    const QString now = dir.filePath(QStringLiteral("now.skd"));
    const int runs = 41;
    std::printf("%-28s %14s %14s %8s\n", "", "before (us)", "now (us)", "ratio");
    // A save over the file the last one wrote, then a first save.
    for (bool replacing : {true, false}) {
        std::vector<double> old, synced;
        for (int i = 0; i < runs; ++i) {
            if (!replacing) {
                QFile::remove(before);
                QFile::remove(now);
            }
            old.push_back(Microseconds([&] { SaveAsBefore(before, record); }));
            synced.push_back(Microseconds([&] { WriteFileSafely(now, record); }));
        }
        std::sort(old.begin(), old.end());
        std::sort(synced.begin(), synced.end());
        const double a = old[old.size() / 2];
        const double b = synced[synced.size() / 2];
        std::printf("%-28s %14.1f %14.1f %7.1fx\n",
                    replacing ? "save over an existing file" : "first save", a, b, b / a);
    }
    return 0;
}
