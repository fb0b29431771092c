// The brick grid as it reaches the screen, pixel for pixel the same as a
// plain QTableWidget of the same settings showing the same texts.
#include "TestSupport.h"

#include "windows/Unit1.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QTableWidget>
#include <QWindow>

namespace {

// What the window's backing store holds at the grid's viewport.
QImage Shown(QWidget* window, QAbstractItemView* grid) {
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return {};
    grid->viewport()->repaint();
    const QRect area(grid->viewport()->mapTo(window, QPoint(0, 0)), grid->viewport()->size());
    return window->screen()
        ->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestGridPaint : public QObject {
    Q_OBJECT
private slots:
    void init() { StartEditor(); }

    void sameAsPlainTable_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("selected");
        QTest::newRow("at start") << QStringList{QStringLiteral("1")} << false;
        QStringList numbers;
        for (int i = 0; i < 256; ++i)
            numbers.append(QString::number(i));
        QTest::newRow("every byte") << numbers << false;
        QTest::newRow("empty, long, Cyrillic")
            << QStringList{QString(), QStringLiteral("123456789012"), QStringLiteral("кирпич"),
                           QStringLiteral("-7")}
            << false;
        QTest::newRow("a selected block") << QStringList{QStringLiteral("3")} << true;
    }

    void sameAsPlainTable() {
        QFETCH(QStringList, texts);
        QFETCH(bool, selected);
        TextGrid* grid = Form1->StringGrid1;
        // What the grid must look like: a plain table with its settings, in a
        // window with the main window's font.
        QWidget host;
        host.setFont(Form1->font());
        host.resize(Form1->size());
        // Beside the main window, not over it: a real screen shows what is on top.
        host.move(Form1->x(), Form1->frameGeometry().bottom() + 20);
        QTableWidget plain(grid->rowCount(), grid->columnCount(), &host);
        plain.setGeometry(grid->geometry());
        plain.setSelectionMode(grid->selectionMode());
        plain.horizontalHeader()->setVisible(false);
        plain.verticalHeader()->setVisible(false);
        plain.horizontalHeader()->setMinimumSectionSize(
            grid->horizontalHeader()->minimumSectionSize());
        plain.verticalHeader()->setMinimumSectionSize(grid->verticalHeader()->minimumSectionSize());
        plain.horizontalHeader()->setDefaultSectionSize(
            grid->horizontalHeader()->defaultSectionSize());
        plain.verticalHeader()->setDefaultSectionSize(grid->verticalHeader()->defaultSectionSize());
        for (int r = 0; r < grid->rowCount(); ++r) {
            for (int c = 0; c < grid->columnCount(); ++c) {
                const QString text = texts[(r * grid->columnCount() + c) % texts.size()];
                grid->SetCellText(r, c, text);
                plain.setItem(r, c, new QTableWidgetItem(text));
            }
        }
        // Neither grid has the focus: its current cell would be framed.
        QLineEdit elsewhere(&host);
        elsewhere.move(Form1->Edit1->pos());
        elsewhere.setFocus();
        Form1->Edit1->setFocus();
        if (selected) {
            const QTableWidgetSelectionRange block(2, 3, 6, 9);
            grid->setRangeSelected(block, true);
            plain.setRangeSelected(block, true);
        }
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        const QImage fromGrid = Shown(Form1, grid);
        const QImage fromPlain = Shown(&host, &plain);
        QVERIFY(!fromGrid.isNull());
        QCOMPARE(fromGrid.size(), fromPlain.size());
        QVERIFY(fromGrid == fromPlain);
        // Drawn twice, from what the first drawing kept, it is still the same.
        QVERIFY(Shown(Form1, grid) == fromPlain);
    }
};

EDITOR_TEST_MAIN(TestGridPaint)
#include "tst_gridpaint.moc"
