// Levels files both ways: the reader's refusals, opening and saving whole
// sets through the real windows, and the questions that keep unsaved work
// and another program's.
#include "BuiltInRecord.h"
#include "TestSupport.h"

#include "Commands.h"
#include "Errors.h"
#include "LevelFile.h"
#include "LevelStore.h"
#include "windows/Unit1.h"
#include "windows/Unit3.h"

#include <QAccessible>
#include <QApplicationStateChangeEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QWindow>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The result is the text of the error box the open raised, and tests compare it with an empty
// string where the open should succeed. The path goes in through the file dialog, so callers build
// it with scratch->path() rather than pass a bare name.
QString OpenBox(const QString& path) {
    return ErrorBoxText([&] { ChooseFile([] { Click(Form1->openButton); }, path); });
}

// What this process has read so far, as the kernel counts it.
qint64 BytesRead() {
    // The kernel adds to rchar for each read call, whether the bytes come from a disk, a cache or
    // a device, so reads of /dev/zero and of a sparse file count too. Reading this file also adds
    // to the count, which the limit in reader() allows for.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        // In a line such as "rchar: 5120" the first six characters are the label; what remains is
        // trimmed and read as 5120. The type is 64-bit because the count covers the whole life of
        // the process.
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// Asks the native window, not the widget: windowTitle() would give the text as it was set, with
// any "[*]" placeholder still in it. windowHandle() is null until the native window exists, so the
// form must have been shown first.
QString ShownTitle() {
    return Form1->windowHandle()->title();
}

// Another program writes the file as `skd import` does: a new file renamed
// over the old one.
void ReplaceFromOutside(const QString& path, const QByteArray& bytes) {
    // The new bytes are written under a second name first, so PATH never names a half-written file
    // and ends up on another inode. A failed QVERIFY returns from this helper only: the calling
    // test is marked as failed but runs on.
    WriteFile(path + QStringLiteral(".new"), bytes);
    QVERIFY(::rename(qPrintable(path + QStringLiteral(".new")), qPrintable(path)) == 0);
}

// The user switches to another program and back to the editor.
void ReturnToEditor() {
    // Inactive has to come first, so that Active arrives as a return and not as a repeat of the
    // present state. sendEvent delivers each event before it returns.
    for (const Qt::ApplicationState state : {Qt::ApplicationInactive, Qt::ApplicationActive}) {
        QApplicationStateChangeEvent event(state);
        QCoreApplication::sendEvent(qApp, &event);
    }
    // Runs whatever the state change posted for later, so that its effects come inside this call,
    // while a helper such as AnswerQuestion is still watching.
    QCoreApplication::processEvents();
}

// The text holds the file's name, so a test that compares with it must call its file set.skd.
// otherWriterLongName builds its own text for that reason.
const QString ChangedQuestion = QStringLiteral("Файл «set.skd» изменён другой программой");

// Runs ACTION and presses Return in the question it raises: the text of the
// button that takes it.
QString PressReturnInQuestion(const std::function<void()>& action) {
    // A modal question blocks ACTION in a nested event loop, so the answer has to come from a
    // timer that the same loop runs. An empty result means that no question came; "?" means that a
    // box came without a default button.
    QString pressed;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // The button's text is taken before the key is sent, because Return closes the box.
            pressed = box->defaultButton() ? box->defaultButton()->text() : QStringLiteral("?");
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    watcher.start();
    action();
    watcher.stop();
    return pressed;
}

// A tooltip as it is shown: text that looks like markup is markup.
QString ShownTip(const QString& tip) {
    // Example: the tip "&lt;b&gt;x" counts as rich text and comes out as "<b>x", while a tip
    // without markup is returned as it is. Tests can so compare what the user reads, however the
    // tip was escaped.
    return Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
}

} // namespace

// Tests act through the real windows and check three things against each other: the store's bytes,
// the file on disk and the texts shown. They write files by bare name and open the same files
// through scratch->path(), which relies on the scratch folder being the current directory.
// DistinctLevels(n, count) gives count records numbered from n, so DistinctLevels(3, 1) equals the
// third record of DistinctLevels(1, 3); otherWriterOnReturn relies on this.
class TestLevelFiles : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each data row, not just each function, so no row sees the slots,
    // undo history or files another one left.
    void init() {
        StartEditor();
        scratch = std::make_unique<ScratchDir>();
    }
    // Runs after failed and skipped rows as well. Dropping the folder here keeps two from
    // overlapping: the assignment in init() builds the new ScratchDir before it would destroy an
    // old one.
    void cleanup() { scratch.reset(); }

    // What the reader makes of each kind of file, into slot 0 and slot 99.
    void reader_data() {
        // KIND is either a word that reader() turns into a special file, or a byte count in digits
        // that it cuts an ordinary file to.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("firstSlot");
        QTest::addColumn<QString>("message"); // empty: the records are taken
        const QString f = QStringLiteral("«levels.skd»");
        // %1 is the quoted name, %2 the size. Chained arg() calls fill the lowest number left, so
        // size.arg(f).arg(415) puts 415 into %2.
        const QString size =
            QStringLiteral("Файл %1 не является файлом уровней: его размер %2 байт "
                           "не кратен 416");
        const QString fits =
            QStringLiteral("Уровни файла %1 (%2) не помещаются в слоты с %3 по 99");
        const QString open = QStringLiteral("Не удалось открыть файл %1: %2");
        // The two-argument arg() fills both places in one pass. The reason after the colon is the
        // system's own English error text, so these rows depend on the messages not being
        // translated.
        QTest::newRow("missing") << "missing" << 0 << open.arg(f, "No such file or directory");
        QTest::newRow("directory") << "directory" << 0 << open.arg(f, "Is a directory");
        QTest::newRow("unreadable") << "unreadable" << 0 << open.arg(f, "Permission denied");
        // Zero is a multiple of 416, yet an empty file must be refused, with the same message as
        // an odd size.
        QTest::newRow("0 bytes") << "0" << 0 << size.arg(f).arg(0);
        QTest::newRow("415 bytes") << "415" << 0 << size.arg(f).arg(415);
        QTest::newRow("416 bytes") << "416" << 0 << QString();
        // The last slot is still a valid place for one level: 99 + 1 = 100, the number of slots.
        // Two levels there would need slot 100, so the 832-byte row below is refused.
        QTest::newRow("416 bytes into 99") << "416" << 99 << QString();
        QTest::newRow("417 bytes") << "417" << 0 << size.arg(f).arg(417);
        QTest::newRow("832 bytes") << "832" << 0 << QString();
        QTest::newRow("832 bytes into 99") << "832" << 99 << fits.arg(f).arg(2).arg(99);
        // 41600 / 416 = 100 records, just enough to fill the store from slot 0. One byte more is
        // refused for its size, not for lack of room.
        QTest::newRow("41600 bytes") << "41600" << 0 << QString();
        QTest::newRow("41600 bytes into 99") << "41600" << 99 << fits.arg(f).arg(100).arg(99);
        QTest::newRow("41601 bytes") << "41601" << 0 << size.arg(f).arg(41601);
        // A fifo nobody writes to ends at once, so it reads as an empty file and gets the message
        // for 0 bytes. With a writer that stays silent there is no end to see, and the reader has
        // to give up after 500 ms.
        QTest::newRow("fifo without writer") << "fifo" << 0 << size.arg(f).arg(0);
        QTest::newRow("fifo with a silent writer")
            << "silent fifo" << 0 << open.arg(f, "за 500 мс не пришло ни одного байта");
        // The message gives the exact number of levels although reader() limits the bytes read, so
        // the count has to come from the file's size.
        QTest::newRow("sparse 10 GB") << "sparse" << 0 << fits.arg(f).arg(25811601).arg(0);
        QTest::newRow("sparse 10 GB into 99")
            << "sparse" << 99 << fits.arg(f).arg(25811601).arg(99);
        // A device has no size to divide, so the message can only say that there are more than 100
        // levels. It names the full path, as the device lies outside the current folder.
        QTest::newRow("endless device")
            << "zero" << 0 << fits.arg("«/dev/zero»", "более 100").arg(0);
    }
    void reader() {
        QFETCH(QString, kind);
        QFETCH(int, firstSlot);
        QFETCH(QString, message);
        QString path = QStringLiteral("levels.skd");
        bool ok = true;
        int writer = -1;
        // A failed check returns from the test at once, so the descriptor is closed by a guard and
        // not at the end. The value -1 marks the rows that open no writer.
        const auto closeWriter = qScopeGuard([&] {
            if (writer >= 0)
                ::close(writer);
        });
        if (kind == QLatin1String("directory")) {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == QLatin1String("unreadable")) {
            // Permission bits do not stop root from reading, so the refusal this row expects could
            // not occur.
            if (::geteuid() == 0)
                QSKIP("root reads files whatever their mode");
            WriteFile(path, DistinctLevels(1, 1));
            QVERIFY(::chmod(qPrintable(path), 0) == 0);
        } else if (kind == QLatin1String("fifo")) {
            QVERIFY(::mkfifo(qPrintable(path), 0600) == 0);
        } else if (kind == QLatin1String("silent fifo")) {
            QVERIFY(::mkfifo(qPrintable(path), 0600) == 0);
            // Held open and never written to: the read gives up waiting.
            writer = ::open(qPrintable(path), O_RDWR | O_NONBLOCK);
            // O_RDWR lets the open succeed with no reader yet, where a write-only open would fail
            // or wait for one. The descriptor counts as a writer, so the reader under test sees no
            // end of file.
            QVERIFY(writer >= 0);
        } else if (kind == QLatin1String("sparse")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 10 GB, a multiple of the record, all holes.
            QVERIFY(file.resize(qint64(25811601) * LevelRecordSize));
        } else if (kind == QLatin1String("zero")) {
            path = QStringLiteral("/dev/zero");
        } else if (kind != QLatin1String("missing")) {
            // 101 records are 42016 bytes, enough to cut the longest row, 41601, out of them. A
            // mistyped KIND is no number, so toInt() clears ok and the check below fails the row.
            WriteFile(path, DistinctLevels(1, 1).repeated(101).left(kind.toInt(&ok)));
        }
        QVERIFY(ok);
        const QByteArray before = Store();
        const qint64 sizeBefore = QFileInfo(path).size();

        QString thrown;
        int count = -1;
        // Taken after the file is prepared, so that only the reading itself is measured.
        const qint64 readBefore = BytesRead();
        try {
            // Reading comes before the store is touched: when ReadLevelFile throws, OpenRecords is
            // never reached and count stays -1.
            const std::vector<LevelRecord> records = ReadLevelFile(path, firstSlot);
            LevelCommands::Instance().document.OpenRecords(path, firstSlot, records);
            count = int(records.size());
        } catch (const LoadError& e) {
            thrown = e.message();
        }
        // Whatever the file, no more than a whole store and one byte is read
        // (beside the few hundred bytes of the count itself).
        const qint64 read = BytesRead() - readBefore;
        // 41600 bytes fill the store and one more is enough to tell that the file goes on; 4096 is
        // the allowance for reading the count. The limit is 45697 bytes, far below the 10 GB row
        // and the endless device.
        QVERIFY2(read <= 100 * 416 + 1 + 4096, qPrintable(QString::number(read)));
        QCOMPARE(thrown, message);
        if (!message.isEmpty()) {
            // The whole store is compared, so a refused file must not have filled even a few slots
            // before the refusal.
            QVERIFY(Store() == before);
        } else {
            // Read only now, after the measured part, since these bytes would otherwise count
            // against the limit.
            const QByteArray file = ReadFile(path);
            QCOMPARE(count, int(file.size() / LevelRecordSize));
            QCOMPARE(LevelRecordBytes(firstSlot, count), file);
            // Slots outside the file's range stay as they were.
            QCOMPARE(LevelRecordBytes(0, firstSlot), before.left(firstSlot * LevelRecordSize));
        }
        // Reading never changes the file.
        QCOMPARE(QFileInfo(path).size(), sizeBefore);
    }

    // Edit slots 0, 2 and 5, save the set, start again, open: every slot back.
    void roundTripThroughTheWindows() {
        // Three slots are changed by three routes: the grid, the parameter line and the picture
        // view. Slots 1, 3 and 4 are left alone between them, to show that gaps survive.
        EnterLevelNumber(2);
        Click(Form1->Button1); // the grid's 1s into slot 2
        EnterLevelNumber(5);
        TypeInto(Form1->Edit3, QStringLiteral("9,8,7"));
        Click(Form1->Button5);
        EnterLevelNumber(0);
        Click(Form1->Button9);
        Click(Form3->Button11); // every brick of slot 0 to 3
        const QByteArray edited = Store();

        TypeInto(Form1->Edit2, QStringLiteral("set"));
        QCOMPARE(ErrorBoxText([] { Click(Form1->saveAllButton); }), QString());
        // Slot 5 is the last in use, so the file holds 6 * 416 = 2496 bytes. It has no slot
        // numbers, only records in order, so the unused slots in between must be written too.
        QCOMPARE(ReadFile(QStringLiteral("set.skd")), edited.left(6 * LevelRecordSize));
        QVERIFY(Form1->Memo1->toPlainText().endsWith(
            QStringLiteral("\nСохранено уровней: 6 в «set.skd»")));
        QVERIFY(!Form1->isWindowModified());

        StartEditor();
        // Proves that the restart dropped the edits; without it the comparison after the open
        // could pass on slots still in memory.
        QVERIFY(Store() != edited);
        QCOMPARE(OpenBox(scratch->path(QStringLiteral("set.skd"))), QString());
        QVERIFY(Store() == edited);
        QCOMPARE(Form1->Edit2->text(), QStringLiteral("set"));
        QVERIFY(Form1->Memo1->toPlainText().endsWith(
            QStringLiteral("\nОткрыт файл «set.skd»: уровней 6, слоты 0–5")));
        QVERIFY(!Form1->isWindowModified());
        // The grid and the line show the current slot.
        QCOMPARE(Form1->StringGrid1->item(0, 0)->text(), QStringLiteral("3"));
        // The typed "9,8,7" went to slot 5, so the line must show slot 0's own values after the
        // open.
        QCOMPARE(Form1->Edit3->text(), QStringLiteral("1,50,0,0,1,0,0,0,0,0,0,0,0,0,0,0,"));
    }

    // A single level goes into the current slot; the picture view redraws.
    void openIntoCurrentSlot() {
        WriteFile(QStringLiteral("one.skd"), DistinctLevels(4, 1));
        Click(Form1->Button9);
        Click(Form3->Button1);
        EnterLevelNumber(7);
        const QByteArray before = Store();
        QCOMPARE(OpenBox(scratch->path(QStringLiteral("one.skd"))), QString());
        // The next three checks cover the store between them: 7 slots before the opened one, the
        // slot itself and 92 after it make 100.
        QCOMPARE(LevelRecordBytes(7, 1), DistinctLevels(4, 1));
        QCOMPARE(LevelRecordBytes(0, 7), before.left(7 * LevelRecordSize));
        QCOMPARE(LevelRecordBytes(8, 92), before.mid(8 * LevelRecordSize));
        QCOMPARE(CurrentLevel, 7);
        // The layer was shown before the open and must still be on view after it.
        QVERIFY(Form3->ShowsLayer());
        QVERIFY(Form1->Memo1->toPlainText().endsWith(QStringLiteral("слоты 7–7")));
    }

    // Another ending leaves the file-name field; a file elsewhere keeps its full path.
    void fileNameFieldAfterOpen_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("field");
        QTest::newRow("here") << "here.skd"
                              << "here";
        QTest::newRow("folder") << "sub/inner.skd"
                                << "sub/inner";
        // The field holds a name without its ending, and saving adds .skd. A name for data.bin
        // would therefore point at another file, so the field keeps its starting value, levels1.
        QTest::newRow("other ending") << "data.bin"
                                      << "levels1";
        QTest::newRow("elsewhere") << ""
                                   << "";
    }
    void fileNameFieldAfterOpen() {
        QFETCH(QString, file);
        QFETCH(QString, field);
        QTemporaryDir other;
        QString path = scratch->path(file);
        // An empty FILE stands for the row outside the scratch folder. Its path is known only once
        // the temporary folder exists, so both the path and the expected field are made here.
        if (file.isEmpty()) {
            path = other.filePath(QStringLiteral("away.skd"));
            field = other.filePath(QStringLiteral("away"));
        }
        // Makes the folder "sub" for the row that needs it; for the other rows the folder is there
        // already.
        QDir().mkpath(QFileInfo(path).path());
        WriteFile(path, DistinctLevels(1, 2));
        QCOMPARE(OpenBox(path), QString());
        QCOMPARE(Form1->Edit2->text(), field);
        QCOMPARE(LevelRecordBytes(0, 2), DistinctLevels(1, 2));
    }

    // A refused file changes nothing: no slot, no field, no grid text, no file.
    void refusedOpenChangesNothing() {
        WriteFile(QStringLiteral("odd.skd"), QByteArray(417, '\1'));
        // A typed name differs from the starting levels1, so the later check would notice a field
        // that was reset as well as one that took the refused name.
        TypeInto(Form1->Edit2, QStringLiteral("mine"));
        const QByteArray before = Store();
        const QString memo = Form1->Memo1->toPlainText();
        QCOMPARE(OpenBox(scratch->path(QStringLiteral("odd.skd"))),
                 QStringLiteral("Файл «odd.skd» не является файлом уровней: его размер 417 байт "
                                "не кратен 416"));
        QVERIFY(Store() == before);
        QCOMPARE(Form1->Edit2->text(), QStringLiteral("mine"));
        QCOMPARE(Form1->StringGrid1->item(0, 0)->text(), QStringLiteral("1"));
        QCOMPARE(Form1->Memo1->toPlainText(), memo);
        QCOMPARE(ReadFile(QStringLiteral("odd.skd")), QByteArray(417, '\1'));
        // A refused open must not leave an undo step that does nothing.
        QVERIFY(!LevelCommands::Instance().document.History().canUndo());

        // Cancelling the dialog does nothing either.
        ChooseFile([] { Click(Form1->openButton); }, QString());
        // The null path given to ChooseFile above stands for a cancelled dialog.
        QVERIFY(Store() == before);
    }

    // Opening over unsaved slots asks; cancelling changes nothing.
    void openOverUnsavedSlots_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("cancel") << "Отмена";
        QTest::newRow("open") << "Открыть";
    }
    void openOverUnsavedSlots() {
        QFETCH(QString, answer);
        // Three levels opened at slot 3 cover slots 3 to 5. Only 3 and 4 have unsaved edits, so
        // the question must name those two and leave out 5.
        WriteFile(QStringLiteral("pair.skd"), DistinctLevels(1, 3));
        // Slot 4 is edited before slot 3 to show that the question lists slots by number, not in
        // the order of the edits. Ending on 3 also makes it the slot the file opens into.
        EnterLevelNumber(4);
        Click(Form1->Button1);
        EnterLevelNumber(3);
        Click(Form1->Button1);
        const QByteArray before = Store();
        QVERIFY(Form1->isWindowModified());

        // The question comes up while ChooseFile is still running its click, so the helper that
        // answers it has to wrap the one that picks the file.
        const QString asked = AnswerQuestion(
            [&] { ChooseFile([] { Click(Form1->openButton); }, scratch->path("pair.skd")); },
            answer);
        QCOMPARE(asked, QStringLiteral("Уровни 3, 4 не сохранены и будут заменены. Открыть файл?"));
        if (answer == QStringLiteral("Отмена")) {
            QVERIFY(Store() == before);
            QCOMPARE(Form1->Edit2->text(), QStringLiteral("levels1"));
        } else {
            QCOMPARE(LevelRecordBytes(3, 3), DistinctLevels(1, 3));
            QCOMPARE(Form1->Edit2->text(), QStringLiteral("pair"));
            // Both unsaved slots were replaced by the file's records, so nothing is left to save.
            QVERIFY(!Form1->isWindowModified());
        }
    }

    // One level over a file that holds more asks first.
    void saveOneOverASet_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("answer");
        QTest::newRow("set, cancel") << 832 << "Отмена";
        QTest::newRow("set, replace") << 832 << "Заменить";
        // 100 bytes hold no whole level: 100 / 416 gives 0, and the question must say so instead
        // of treating the file as a single level.
        QTest::newRow("odd size, cancel") << 100 << "Отмена";
    }
    void saveOneOverASet() {
        QFETCH(int, size);
        QFETCH(QString, answer);
        const QByteArray old = DistinctLevels(1, 2).left(size);
        WriteFile(QStringLiteral("levels1.skd"), old);
        const QString asked = AnswerQuestion([] { Click(Form1->BitBtn1); }, answer);
        QCOMPARE(asked, QStringLiteral("Файл «levels1.skd» содержит %1 байт (уровней: %2). "
                                       "Заменить его одним уровнем?")
                            .arg(size)
                            .arg(size / 416));
        QCOMPARE(ReadFile(QStringLiteral("levels1.skd")),
                 answer == QStringLiteral("Отмена") ? old : BuiltInRecord());
        // Hidden files are listed too, so a temporary or backup file left by the save would show
        // up here, after a cancel as well as after a replacement.
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{"levels1.skd"});

        // A one-level file is replaced without a word.
        WriteFile(QStringLiteral("single.skd"), DistinctLevels(1, 1));
        TypeInto(Form1->Edit2, QStringLiteral("single"));
        // The answer passed is the cancelling one: a question raised by mistake would return its
        // text and also keep the old file, so either check would catch it.
        QCOMPARE(AnswerQuestion([] { Click(Form1->BitBtn1); }, QStringLiteral("Отмена")),
                 QString());
        QCOMPARE(ReadFile(QStringLiteral("single.skd")), BuiltInRecord());
    }

    // "Сохранить все" over a file the editor neither opened nor saved in this
    // run asks first; Return keeps the file.
    void saveSetOverAnUnknownFile_data() {
        QTest::addColumn<QString>("answer"); // empty: Return
        QTest::newRow("cancel") << "Отмена";
        QTest::newRow("replace") << "Заменить";
        QTest::newRow("return") << "";
    }
    void saveSetOverAnUnknownFile() {
        QFETCH(QString, answer);
        const QByteArray theirs = DistinctLevels(1, 5);
        WriteFile(QStringLiteral("x.skd"), theirs);
        TypeInto(Form1->Edit2, QStringLiteral("x"));
        const auto save = [] { Click(Form1->saveAllButton); };
        if (answer.isEmpty())
            QCOMPARE(PressReturnInQuestion(save), QStringLiteral("Отмена"));
        else
            QCOMPARE(AnswerQuestion(save, answer),
                     QStringLiteral("Файл «x.skd» уже есть (уровней: 5). Заменить?"));
        // An empty answer counts as not replaced, because Return has to land on "Отмена".
        const bool replaced = answer == QStringLiteral("Заменить");
        // Only slot 0 is in use in a fresh editor, so the set written over the five levels is a
        // single record.
        QCOMPARE(ReadFile(QStringLiteral("x.skd")), replaced ? BuiltInRecord() : theirs);
        QCOMPARE(
            Form1->Memo1->toPlainText().endsWith(QStringLiteral("Сохранено уровней: 1 в «x.skd»")),
            replaced);
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{"x.skd"});

        // Once written, it is the editor's: no question again.
        QCOMPARE(AnswerQuestion(save, QStringLiteral("Отмена")),
                 replaced ? QString()
                          : QStringLiteral("Файл «x.skd» уже есть (уровней: 5). Заменить?"));
    }

    // A file opened or saved in this run, or none at all, is written
    // without a word.
    void saveSetOverAKnownFile_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("opened") << "opened";
        QTest::newRow("saved as one level") << "saved";
        QTest::newRow("new") << "new";
    }
    void saveSetOverAKnownFile() {
        QFETCH(QString, how);
        if (how == QLatin1String("opened")) {
            WriteFile(QStringLiteral("x.skd"), DistinctLevels(1, 5));
            QCOMPARE(OpenBox(scratch->path(QStringLiteral("x.skd"))), QString());
        } else {
            TypeInto(Form1->Edit2, QStringLiteral("x"));
            if (how == QLatin1String("saved"))
                QCOMPARE(AnswerQuestion([] { Click(Form1->BitBtn1); }, "Отмена"), QString());
        }
        QCOMPARE(AnswerQuestion([] { Click(Form1->saveAllButton); }, "Отмена"), QString());
        // LastUsedSlot() is an index, so one is added to get a count: after opening the five
        // levels it is 4, and the file must hold 5 records.
        QCOMPARE(ReadFile(QStringLiteral("x.skd")), LevelRecordBytes(0, LastUsedSlot() + 1));
    }

    // The set is slots 0 to the last that holds anything. Its failed saves
    // are tst_faults' failedSaveOfTheSet.
    void saveSet() {
        QCOMPARE(ErrorBoxText([] { Click(Form1->saveAllButton); }), QString());
        QCOMPARE(ReadFile(QStringLiteral("levels1.skd")), BuiltInRecord());

        // A single value in the last slot stretches the set to all 100 slots, 41600 bytes. It is
        // written straight into the store, without a command. The save raises no question because
        // the first one has made levels1.skd the editor's own file.
        Bricks[99][255] = 1;
        QCOMPARE(ErrorBoxText([] { Click(Form1->saveAllButton); }), QString());
        QCOMPARE(ReadFile(QStringLiteral("levels1.skd")), Store());
    }

    // The mark follows the slots' records, not the edits made.
    void unsavedMark() {
        QCOMPARE(ShownTitle(), QStringLiteral("Редактор уровней"));
        Click(Form1->Button9);
        Click(Form3->Button1);
        QTest::mouseClick(Form3, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10)); // 1 -> 2
        QVERIFY(Form1->isWindowModified());
        // The list holds one element, slot number 0; it is not an empty list.
        QCOMPARE(LevelCommands::Instance().document.UnsavedSlots(), std::vector<int>{0});
        // With the click above this makes seven, a full turn through the values 0 to 6. The record
        // is back to its saved bytes although seven edits were made, so the mark must go.
        for (int i = 0; i < 6; ++i) // 2 -> 3 -> 4 -> 5 -> 6 -> 0 -> 1
            QTest::mouseClick(Form3, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(!Form1->isWindowModified());

        QTest::mouseClick(Form3, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(Form1->isWindowModified());
        // The slot differs from the saved one again at this point, so it is the save that has to
        // clear the mark.
        QCOMPARE(ErrorBoxText([] { Click(Form1->BitBtn1); }), QString());
        QVERIFY(!Form1->isWindowModified());
    }

    // Closing with unsaved slots asks; with none it closes at once.
    void closeQuestion_data() {
        QTest::addColumn<int>("unsavedCount");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("question");
        QTest::newRow("nothing unsaved") << 0 << ""
                                         << "";
        QTest::newRow("cancel") << 3 << "Отмена"
                                << "Не сохранены уровни: 1, 3, 5. Закрыть редактор без сохранения?";
        QTest::newRow("close") << 3 << "Закрыть без сохранения"
                               << "Не сохранены уровни: 1, 3, 5. Закрыть редактор без сохранения?";
        // The question names at most ten slots: of 1, 3, … 23 it stops at 19 and adds an ellipsis.
        // The full stop after the ellipsis ends the sentence.
        QTest::newRow("many") << 12 << "Отмена"
                              << "Не сохранены уровни: 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, …. "
                                 "Закрыть редактор без сохранения?";
    }
    void closeQuestion() {
        QFETCH(int, unsavedCount);
        QFETCH(QString, answer);
        QFETCH(QString, question);
        for (int i = 0; i < unsavedCount; ++i) {
            // Odd slots only: i = 0, 1, 2 gives 1, 3, 5. The gaps show that the question lists
            // single slots and not a range.
            EnterLevelNumber(2 * i + 1);
            Click(Form1->Button1);
        }
        bool closed = false;
        const QString asked = AnswerQuestion([&] { closed = Form1->close(); }, answer);
        QCOMPARE(asked, question);
        // With nothing unsaved the answer is empty, which is not "Отмена", so that row also
        // expects the window to close.
        QCOMPARE(closed, answer != QStringLiteral("Отмена"));
        QCOMPARE(Form1->isVisible(), !closed);
    }

    // Another program replaced the set between opening and saving it: the
    // save asks, and does only what the answer says.
    void otherWriterBeforeSave_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("replace") << "Заменить";
        QTest::newRow("open again") << "Открыть заново";
        QTest::newRow("cancel") << "Отмена";
    }
    void otherWriterBeforeSave() {
        QFETCH(QString, answer);
        WriteFile(QStringLiteral("set.skd"), DistinctLevels(1, 3));
        QCOMPARE(OpenBox(scratch->path(QStringLiteral("set.skd"))), QString());
        EnterLevelNumber(1);
        Click(Form1->Button1); // the grid's 1s into slot 1
        const QByteArray edited = Store();
        // Two levels against the three that were opened, so that opening again must leave the
        // third slot alone.
        const QByteArray theirs = DistinctLevels(7, 2);
        ReplaceFromOutside(QStringLiteral("set.skd"), theirs);
        const QString memo = Form1->Memo1->toPlainText();

        QCOMPARE(AnswerQuestion([] { Click(Form1->saveAllButton); }, answer), ChangedQuestion);
        if (answer == QStringLiteral("Заменить")) {
            QCOMPARE(ReadFile(QStringLiteral("set.skd")), edited.left(3 * LevelRecordSize));
            QVERIFY(Store() == edited);
            QVERIFY(!Form1->isWindowModified());
        } else if (answer == QStringLiteral("Открыть заново")) {
            QCOMPARE(ReadFile(QStringLiteral("set.skd")), theirs);
            QCOMPARE(LevelRecordBytes(0, 2), theirs);
            // Reopening touches slots 0 and 1 only; the other 98 begin at byte 2 * 416 = 832 of
            // the store.
            QCOMPARE(LevelRecordBytes(2, 98), edited.mid(2 * LevelRecordSize));
            // One step, which gives back what was edited.
            QCOMPARE(LevelCommands::Instance().document.History().undoText(),
                     QStringLiteral("открытие файла «set.skd», уровни 0–1"));
            Click(Form1->undoButton);
            QVERIFY(Store() == edited);
            // Puts the reopened levels back, so that the final save below starts from the state
            // the answer led to.
            Click(Form1->redoButton);
        } else {
            QCOMPARE(ReadFile(QStringLiteral("set.skd")), theirs);
            QVERIFY(Store() == edited);
            // A cancelled save must not report anything either.
            QCOMPARE(Form1->Memo1->toPlainText(), memo);
        }
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{"set.skd"});

        // The next save asks only while the file is still not the one the
        // editor last read or wrote.
        const QString again = AnswerQuestion([] { Click(Form1->saveAllButton); }, "Отмена");
        // Replacing and opening again both leave the editor knowing the file as it now is.
        // Cancelling does not, so the same question comes back.
        QCOMPARE(again, answer == QStringLiteral("Отмена") ? ChangedQuestion : QString());
    }

    // Back in the editor after such a change, the question comes once.
    void otherWriterOnReturn() {
        WriteFile(QStringLiteral("set.skd"), DistinctLevels(1, 3));
        QCOMPARE(OpenBox(scratch->path(QStringLiteral("set.skd"))), QString());
        // A return with the file untouched must stay silent, or every switch between programs
        // would raise a question.
        QCOMPARE(AnswerQuestion(ReturnToEditor, "Отмена"), QString());

        ReplaceFromOutside(QStringLiteral("set.skd"), DistinctLevels(7, 2));
        QCOMPARE(AnswerQuestion(ReturnToEditor, "Отмена"), ChangedQuestion);
        // The change was already answered with a cancel, so returning again must not repeat it.
        // The next replacement is a new change and asks once more.
        QCOMPARE(AnswerQuestion(ReturnToEditor, "Отмена"), QString());
        QCOMPARE(LevelRecordBytes(0, 3), DistinctLevels(1, 3));

        ReplaceFromOutside(QStringLiteral("set.skd"), DistinctLevels(9, 2));
        QCOMPARE(AnswerQuestion(ReturnToEditor, "Открыть заново"), ChangedQuestion);
        QCOMPARE(LevelRecordBytes(0, 2), DistinctLevels(9, 2));
        // The new file has two levels, so slot 2 keeps the third record of the set opened first.
        QCOMPARE(LevelRecordBytes(2, 1), DistinctLevels(3, 1));
        QCOMPARE(AnswerQuestion(ReturnToEditor, "Отмена"), QString());

        // Replacing writes the set back, as "Сохранить все" would.
        ReplaceFromOutside(QStringLiteral("set.skd"), DistinctLevels(5, 1));
        QCOMPARE(AnswerQuestion(ReturnToEditor, "Заменить"), ChangedQuestion);
        // The other program left one level, but the set in the editor still reaches slot 2, so
        // three records are written back.
        QCOMPARE(ReadFile(QStringLiteral("set.skd")), LevelRecordBytes(0, 3));
        QVERIFY(Form1->Memo1->toPlainText().endsWith(
            QStringLiteral("\nСохранено уровней: 3 в «set.skd»")));
        QCOMPARE(AnswerQuestion(ReturnToEditor, "Отмена"), QString());
        QCOMPARE(AnswerQuestion([] { Click(Form1->saveAllButton); }, "Отмена"), QString());
    }

    // A long name is cut in the question as in every other message.
    void otherWriterLongName() {
        // Each of these letters takes two bytes in UTF-8, so the folder's name has 240 bytes and
        // the file's 244, both under the usual limit of 255 for a name. The path shown has 120 + 1
        // + 124 = 245 characters, long enough to be cut.
        const QString folder(120, u'д');
        QVERIFY(QDir().mkdir(folder));
        const QString name = folder + u'/' + folder + QStringLiteral(".skd");
        WriteFile(name, DistinctLevels(1, 2));
        QCOMPARE(OpenBox(scratch->path(name)), QString());
        ReplaceFromOutside(name, DistinctLevels(7, 2));
        const QString question = AnswerQuestion(ReturnToEditor, "Отмена");
        QCOMPARE(question,
                 QStringLiteral("Файл «%1» изменён другой программой").arg(NameInMessage(name)));
        QVERIFY(!question.contains(name));
    }

    // Another program that rewrites the file in place and sets its
    // modification time back is caught by the change time, on return to the
    // editor and at the next save.
    void otherWriterInPlace() {
        WriteFile(QStringLiteral("set.skd"), DistinctLevels(1, 3));
        QCOMPARE(OpenBox(scratch->path(QStringLiteral("set.skd"))), QString());
        // The times are noted before the rewrite, to be put back after it.
        struct stat before {};
        QCOMPARE(::stat("set.skd", &before), 0);
        QFile file(QStringLiteral("set.skd"));
        // ReadWrite keeps the old contents, where WriteOnly alone would empty the file. The three
        // new records cover the old ones exactly, so size and inode stay the same.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.write(DistinctLevels(7, 3)), qint64(3 * LevelRecordSize));
        // Closing flushes the buffered bytes; a write after the times were set back would change
        // the modification time again.
        file.close();
        const timespec times[2] = {before.st_atim, before.st_mtim};
        // Access and modification time can be set by a program, but the kernel stamps the change
        // time itself, and this very call renews it.
        QCOMPARE(::utimensat(AT_FDCWD, "set.skd", times, 0), 0);

        QCOMPARE(AnswerQuestion(ReturnToEditor, "Отмена"), ChangedQuestion);
        // Cancelling on return does not accept the other program's file, so the save must ask
        // again.
        QCOMPARE(AnswerQuestion([] { Click(Form1->saveAllButton); }, "Отмена"), ChangedQuestion);
        QCOMPARE(ReadFile(QStringLiteral("set.skd")), DistinctLevels(7, 3));
    }

    // A file with another name: replacing parts the names, the other one
    // keeping the old level.
    void hardLinkedFile_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("replace and split") << "Заменить и разделить";
        QTest::newRow("cancel") << "Отмена";
    }
    void hardLinkedFile() {
        QFETCH(QString, answer);
        const QByteArray old = DistinctLevels(4, 1);
        WriteFile(QStringLiteral("levels1.skd"), old);
        // Both names now share one inode, with a link count of 2, the number the question quotes.
        QVERIFY(::link("levels1.skd", "twin.skd") == 0);
        Click(Form1->Button1); // the grid's 1s into slot 0
        QCOMPARE(AnswerQuestion([] { Click(Form1->BitBtn1); }, answer),
                 QStringLiteral("У файла «levels1.skd» есть другие имена (жёстких ссылок: 2). "
                                "Сохранение заменит файл только под этим именем, другие имена "
                                "сохранят старое содержимое."));
        const bool replaced = answer != QStringLiteral("Отмена");
        QCOMPARE(ReadFile(QStringLiteral("levels1.skd")), replaced ? LevelRecordBytes(0, 1) : old);
        // The old bytes under the second name show that the save put a new file in place of
        // levels1.skd and did not write into the shared one.
        QCOMPARE(ReadFile(QStringLiteral("twin.skd")), old);
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"levels1.skd", "twin.skd"}));
        QCOMPARE(Form1->isWindowModified(), !replaced);
    }

    // A file named with markup shows as it is named in every tooltip, label
    // and accessible text, before and after an undo; none reads a picture.
    void markupInNamesAsText_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("bold") << "<b>x.skd";
        // The slashes make this a path: folder "<img src=", in it "dev", and there the file
        // "zero>.skd". Taken as rich text, the name would ask for a picture read from a device
        // that never ends.
        QTest::newRow("endless picture") << "<img src=/dev/zero>.skd";
        // This name holds the escapes themselves. Put into rich text without further escaping it
        // would be shown as "<i>.skd".
        QTest::newRow("escaped markup") << "&lt;i&gt;.skd";
    }
    void markupInNamesAsText() {
        QFETCH(QString, name);
        QVERIFY(QDir().mkpath(QFileInfo(name).path()));
        WriteFile(name, DistinctLevels(2, 1));
        QCOMPARE(OpenBox(scratch->path(name)), QString());
        Click(Form1->levelsButton); // the overview's widgets too
        const QString step = QStringLiteral("открытие файла «%1», уровень 0").arg(name);
        // In the first pass the open can be undone and the undo button names it. The click at the
        // end of the pass undoes it, so in the second the redo button does.
        for (int pass = 0; pass < 2; ++pass) {
            for (QWidget* widget : QApplication::allWidgets()) {
                const QString where = widget->objectName();
                const QString tip = widget->toolTip();
                // A tip that counts as rich text may hold the name only in escaped form; the raw
                // name is allowed in plain tips.
                QVERIFY2(!Qt::mightBeRichText(tip) || !tip.contains(name), qPrintable(where));
                // Some widgets may have no accessible interface, hence the test for null.
                if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget)) {
                    for (const QAccessible::Text role :
                         {QAccessible::Name, QAccessible::Description})
                        QVERIFY2(!a->text(role).contains(QStringLiteral("&lt;")) ||
                                     a->text(role).contains(name),
                                 qPrintable(where));
                }
                if (auto* label = qobject_cast<QLabel*>(widget);
                    label && label->text().contains(name))
                    QCOMPARE(label->textFormat(), Qt::PlainText);
            }
            QPushButton* tipped = pass == 0 ? Form1->undoButton : Form1->redoButton;
            QCOMPARE(ShownTip(tipped->toolTip()),
                     (pass == 0 ? QStringLiteral("Отменить: ") : QStringLiteral("Вернуть: ")) +
                         step);
            // The picture view has undo and redo buttons of its own, which must show the same step
            // as the main window's.
            QCOMPARE(ShownTip((pass == 0 ? Form3->undoButton : Form3->redoButton)->toolTip()),
                     ShownTip(tipped->toolTip()));
            Click(Form1->undoButton);
        }
    }

private:
    // Made in init() and dropped in cleanup(), so it is set only while a test runs.
    std::unique_ptr<ScratchDir> scratch;
};

// The moc file included next has to follow the class, because it defines the meta-object of a
// Q_OBJECT class declared in this source file and needs the declaration above it.
EDITOR_TEST_MAIN(TestLevelFiles)
#include "tst_levelfiles.moc"
