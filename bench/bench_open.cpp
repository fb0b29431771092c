// The "Открыть…" dialog's wait in folders of 10, 1,000, 10,000 and 100,000
// level files: from the click to the dialog's file list drawn with every file of
// the folder in it, in name order. The editor's own dialog against the call
// it made before (QFileDialog::getOpenFileName with Qt's default options), in
// turns.
#include "BenchSupport.h"
#include "startup/Application.h"
#include "windows/OpenDialog.h"
#include "windows/Unit1.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

QString FileNameOf(int i) {
    return QStringLiteral("level%1.skd").arg(i, 5, 10, QLatin1Char('0'));
}

// The call as it was, in the folder the editor runs in.
void OpenAsBefore() {
    QFileDialog::getOpenFileName(Form1, QStringLiteral("Открыть файл уровней"), QDir::currentPath(),
                                 QStringLiteral("Файлы уровней (*.skd);;Все файлы (*)"));
}

// Sees every paint of the dialog's file list; notes the first one that
// shows the whole folder in order, then closes the dialog.
class FilledWatch : public QObject {
public:
    FilledWatch(int count, QElapsedTimer& timer) : count_(count), timer_(timer) {
        poll_.setInterval(1);
        connect(&poll_, &QTimer::timeout, this, &FilledWatch::Look);
        poll_.start();
    }
    double filledMs = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && filledMs < 0 && Filled()) {
            filledMs = timer_.nsecsElapsed() / 1e6;
            QTimer::singleShot(0, dialog_, [this] { dialog_->reject(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Look() {
        if (dialog_)
            return;
        dialog_ = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog_)
            return;
        // Qt's dialog lists the folder's children of its file system model;
        // the editor's lists its own model's rows.
        if (qobject_cast<QFileDialog*>(dialog_)) {
            model_ = dialog_->findChild<QFileSystemModel*>();
            folder_ = static_cast<QFileSystemModel*>(model_)->index(QDir::currentPath());
        } else if (auto* view =
                       dialog_->findChild<QAbstractItemView*>(QStringLiteral("treeView"))) {
            model_ = view->model();
        }
        for (QAbstractItemView* view : dialog_->findChildren<QAbstractItemView*>()) {
            if (view->objectName() == QStringLiteral("listView") ||
                view->objectName() == QStringLiteral("treeView"))
                view->viewport()->installEventFilter(this);
        }
    }

    bool Filled() const {
        if (!model_)
            return false;
        const int rows = model_->rowCount(folder_);
        if (rows != count_)
            return false;
        // Sorted: the first and last names are the folder's first and last.
        return model_->index(0, 0, folder_).data().toString() == FileNameOf(0) &&
               model_->index(rows - 1, 0, folder_).data().toString() == FileNameOf(count_ - 1);
    }

    int count_;
    QElapsedTimer& timer_;
    QTimer poll_;
    QDialog* dialog_ = nullptr;
    QAbstractItemModel* model_ = nullptr;
    QPersistentModelIndex folder_;
};

double MsToFilled(int count, const std::function<void()>& open) {
    QElapsedTimer timer;
    FilledWatch watch(count, timer);
    timer.start();
    open();
    if (watch.filledMs < 0) {
        std::fprintf(stderr, "the dialog closed before its list was filled\n");
        std::exit(1);
    }
    return watch.filledMs;
}

} // namespace

int main(int argc, char** argv) {
    QuietPlatformNotes();
    std::unique_ptr<Application> application;
    Application::Start(application, argc, argv);
    QCoreApplication::processEvents();
    const QString home = QDir::currentPath();

    std::printf("%-14s %8s %16s %16s %8s\n", "level files", "runs", "before (ms)", "now (ms)",
                "ratio");
    // Folder sizes to measure: the arguments, or all three.
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(std::max(1, std::atoi(argv[i])));
    if (counts.empty())
        counts = {10, 1000, 10000, 100000};
    std::string goal;
    for (const int count : counts) {
        QTemporaryDir dir(QDir(home).filePath(QStringLiteral("bench_open-XXXXXX")));
        if (!dir.isValid())
            return 1;
        const QByteArray record(416, '\0');
        for (int i = 0; i < count; ++i) {
            QFile file(dir.filePath(FileNameOf(i)));
            if (!file.open(QIODevice::WriteOnly) || file.write(record) != record.size())
                return 1;
        }
        QDir::setCurrent(dir.path());
        const int runs = count >= 100000 ? 3 : count >= 10000 ? 5 : count >= 1000 ? 11 : 21;
        std::vector<double> before, now;
        MsToFilled(count, [] { Form1->openButton->click(); }); // the folder in the cache
        for (int i = 0; i < runs; ++i) {
            before.push_back(MsToFilled(count, OpenAsBefore));
            now.push_back(MsToFilled(count, [] { Form1->openButton->click(); }));
        }
        std::sort(before.begin(), before.end());
        std::sort(now.begin(), now.end());
        const double b = before[before.size() / 2], n = now[now.size() / 2];
        std::printf("%-14d %8d %16.1f %16.1f %7.2fx\n", count, runs, b, n, n / b);
        if (count == 100000)
            goal = Goal(n / 1000, 0.3, " s");
        QDir::setCurrent(home);
    }
    if (!goal.empty())
        std::printf("100000 level files listed in %s\n", goal.c_str());
    return GoalsStatus();
}
