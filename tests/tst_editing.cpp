#include <QTest>

class Test_editing : public QObject {
    Q_OBJECT
};

QTEST_GUILESS_MAIN(Test_editing)
#include "tst_editing.moc"
