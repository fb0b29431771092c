// The editor's fixed Russian locale reaches only what Qt formats itself: the
// numbers the editor writes keep their plain form, and the picture dialogs
// name their file after the levels file last opened or saved.
#include "TestSupport.h"

#include "windows/Unit1.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

void WriteZeros(const QString& path, int bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, '\0'));
}

// Runs ACTION and cancels the file dialog it opens; the name it offered.
QString OfferedName(const std::function<void()>& action) {
    QString offered = QStringLiteral("(no dialog)");
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            dialog->reject();
        }
    });
    watcher.start();
    action();
    return offered;
}

QString PictureViewOffer() {
    return OfferedName([] { Click(Form3->savePictureButton); });
}

// The overview's menu on level 0's picture, its "Сохранить картинку всех уровней…".
QString OverviewOffer() {
    return OfferedName([] {
        QWidget* area = Form4->levelsPaintBox;
        const QPoint at(8 + 32, 8 + 16);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, area->mapToGlobal(at));
        QApplication::sendEvent(area, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("Сохранить картинку всех уровней…"))
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                  menu->actionGeometry(action).center());
        }
    });
}

} // namespace

class TestLocale : public QObject {
    Q_OBJECT
private slots:
    void init() { StartEditor(); }

    void russianByDefault() {
        QCOMPARE(QLocale().language(), QLocale::Russian);
        QCOMPARE(QLocale().territory(), QLocale::Russia);
    }

    // Sizes past a thousand, where the Russian form would group the digits.
    void numbersKeepTheirForm() {
        ScratchDir dir;
        WriteZeros(dir.path(QStringLiteral("set10.skd")), 10 * 416);
        TypeInto(Form1->Edit2, QStringLiteral("set10"));
        QCOMPARE(AnswerQuestion([] { Click(Form1->BitBtn1); }, QStringLiteral("Отмена")),
                 QStringLiteral("Файл «set10.skd» содержит 4160 байт (уровней: 10). Заменить "
                                "его одним уровнем?"));
        WriteZeros(dir.path(QStringLiteral("odd.skd")), 4161);
        QString box;
        ChooseFile([&] { box = ErrorBoxText([] { Click(Form1->openButton); }); },
                   dir.path(QStringLiteral("odd.skd")));
        QVERIFY2(box.contains(QStringLiteral("4161")), qPrintable(box));
        QVERIFY2(!box.contains(QStringLiteral("4\u00a0161")), qPrintable(box));
    }

    void picturesNamedAfterTheLastFile() {
        ScratchDir dir;
        OpenView();
        Click(Form1->levelsButton); // "Уровни…"
        QVERIFY(QTest::qWaitForWindowExposed(Form4));
        QCOMPARE(PictureViewOffer(), QStringLiteral("levels1-0.png"));
        QCOMPARE(OverviewOffer(), QStringLiteral("levels1.png"));

        WriteZeros(dir.path(QStringLiteral("set10.skd")), 2 * 416);
        ChooseFile([] { Click(Form1->openButton); }, dir.path(QStringLiteral("set10.skd")));
        QCOMPARE(PictureViewOffer(), QStringLiteral("set10-0.png"));
        QCOMPARE(OverviewOffer(), QStringLiteral("set10.png"));

        TypeInto(Form1->Edit2, QStringLiteral("mine"));
        Click(Form1->saveAllButton); // "Сохранить все"
        QVERIFY(QFile::exists(dir.path(QStringLiteral("mine.skd"))));
        QCOMPARE(PictureViewOffer(), QStringLiteral("mine-0.png"));
        QCOMPARE(OverviewOffer(), QStringLiteral("mine.png"));
    }
};

EDITOR_TEST_MAIN(TestLocale)
#include "tst_locale.moc"
