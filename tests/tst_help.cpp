#include <QTest>

class Test_help : public QObject {
    Q_OBJECT
};

QTEST_GUILESS_MAIN(Test_help)
#include "tst_help.moc"
