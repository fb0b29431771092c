// A save as the editor makes it (temporary file, data sync, rename, folder
// sync) against two baselines writing the same bytes into the same folder:
// a plain QFile write, which syncs nothing, and a QSaveFile written
// unbuffered and committed, which syncs the data but not the folder. All
// three take turns, so that they meet the same disk. The folder lies beside
// the build, not in memory.
#include "BenchSupport.h"
#include "LevelFile.h"
#include "LevelRecord.h"
#include "LevelStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <functional>
#include <sys/vfs.h>

namespace {

void Fail(const QString& what, const QString& why) {
    std::fprintf(stderr, "%s failed: %s\n", qPrintable(what), qPrintable(why));
    std::exit(1);
}

void WriteWithQFile(const QString& fileName, const QByteArray& data) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        Fail(QStringLiteral("QFile"), file.errorString());
    file.close();
}

void WriteWithQSaveFile(const QString& fileName, const QByteArray& data) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(data) != data.size() || !file.commit())
        Fail(QStringLiteral("QSaveFile"), file.errorString());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    PrepareLevelData();
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("bench_save-XXXXXX")));
    if (!dir.isValid())
        return 1;
    struct statfs fs {};
    statfs(QFile::encodeName(dir.path()).constData(), &fs);
    const bool inMemory = fs.f_type == 0x01021994; // tmpfs
    std::printf("folder %s%s\n", qPrintable(dir.path()),
                inMemory ? " (in memory: syncs cost nothing here)" : "");

    const QString plain = dir.filePath(QStringLiteral("qfile.skd"));
    const QString saveFile = dir.filePath(QStringLiteral("qsavefile.skd"));
    const QString base = dir.filePath(QStringLiteral("editor"));
    const QString saved = base + LevelFileSuffix();
    const int runs = 41;
    std::printf("%-34s %12s %15s %12s %8s %11s\n", "", "QFile (us)", "QSaveFile (us)", "save (us)",
                "x QFile", "x QSaveFile");

    struct Case {
        const char* name;
        bool replacing;
        bool wholeSet;
    };
    for (const Case& c :
         {Case{"save over an existing file", true, false}, Case{"first save", false, false},
          Case{"save all, 100 levels, over a set", true, true}}) {
        // A set that reaches the last slot, so that all 100 levels are written.
        Bricks[LevelSlots - 1][0] = c.wholeSet ? 1 : 0;
        const QByteArray bytes =
            c.wholeSet ? LevelRecordBytes(0, LevelSlots) : LevelRecordBytes(0, 1);
        std::vector<double> viaQFile, viaQSaveFile, viaEditor;
        for (int i = 0; i < runs; ++i) {
            if (!c.replacing) {
                QFile::remove(plain);
                QFile::remove(saveFile);
                QFile::remove(saved);
            }
            viaQFile.push_back(Micros([&] { WriteWithQFile(plain, bytes); }));
            viaQSaveFile.push_back(Micros([&] { WriteWithQSaveFile(saveFile, bytes); }));
            viaEditor.push_back(Micros([&] {
                if (c.wholeSet)
                    SaveLevelSet(base);
                else
                    SaveLevelFile(base, 0);
            }));
        }
        if (QFileInfo(saved).size() != bytes.size())
            Fail(QStringLiteral("the editor's save"), QStringLiteral("wrong size"));
        const double a = Median(viaQFile), b = Median(viaQSaveFile), s = Median(viaEditor);
        std::printf("%-34s %12.1f %15.1f %12.1f %7.1fx %10.1fx\n", c.name, a, b, s, s / a, s / b);
    }
    return 0;
}
