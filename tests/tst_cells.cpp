#include <QTest>

class Test_cells : public QObject {
    Q_OBJECT
};

QTEST_GUILESS_MAIN(Test_cells)
#include "tst_cells.moc"
